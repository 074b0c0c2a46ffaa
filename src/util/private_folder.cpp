/*
 * Looks for a folder closed to other users, first the one the environment names, then one per user
 * id under the temp folder; either is returned only after passing IsPrivateFolder.
 */
#include "util/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace planovix::util {
namespace {

// Whether `folder` is a real folder of this user that nobody else may enter.
bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat info {};
  // lstat describes a link itself, so a link fails the folder test below even when its target
  // would pass.
  if (lstat(folder.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::filesystem::path PrivateRuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::filesystem::path folder(runtime);
    if (folder.is_absolute() && IsPrivateFolder(folder)) return folder;
  }
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::filesystem::path folder = temp / ("planovix-" + std::to_string(getuid()));
  // A folder left by an earlier run is expected; the check below decides whether it can be used.
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) return {};
  return IsPrivateFolder(folder) ? folder : std::filesystem::path();
}

}  // namespace planovix::util
