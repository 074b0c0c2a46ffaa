/*
 * Locates the album files shipped with the program and copies to the data folder what is not there
 * yet. The filesystem calls take an error_code, so a failure ends in a returned message or an
 * empty result rather than a filesystem exception.
 */
#include "album/album_resources.h"

#include <algorithm>
#include <system_error>

#include "album/album_pages.h"
#include "album/categories.h"

namespace planovix::album {
namespace {

namespace fs = std::filesystem;

// The page template folder serves as the mark of an album folder; an error counts as not found.
bool HoldsAlbumFiles(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / std::string(kPageTemplateFolder), ec);
}

// Needed because copy_file carries over the read-only permissions of the shipped file. Adding the
// bits leaves the others as they are.
void MakeWritable(const fs::path& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace

fs::path ShippedAlbumFolder(const fs::path& programFolder) {
  for (const fs::path& candidate : {programFolder / ".." / "share" / "planovix" / "album",
                                    programFolder / ".." / "resources" / "album",
                                    programFolder / "resources" / "album"}) {
    // The first match wins, and "bin/.." is folded out of the returned path.
    if (HoldsAlbumFiles(candidate)) return candidate.lexically_normal();
  }
  return {};
}

std::vector<std::string> EnsureAlbumFiles(const fs::path& dataFolder, const fs::path& shippedFolder) {
  std::vector<std::string> failures;
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  for (std::string_view name : {kCoverTemplateFolder, kPageTemplateFolder}) {
    const fs::path target = dataFolder / std::string(name);
    // symlink_status looks at the name itself, so even a dangling link counts as present. A folder
    // that exists is skipped whole: a template the user deleted from it does not come back.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    fs::create_directories(target, ec);
    for (const std::string& file : ListTemplates(shippedFolder / std::string(name))) {
      const fs::path copy = target / file;
      if (!fs::copy_file(shippedFolder / std::string(name) / file, copy, ec)) {
        failures.push_back(copy.string() + ": " + ec.message());
        continue;
      }
      MakeWritable(copy);
    }
  }
  const fs::path categories = dataFolder / std::string(kCategoryFileName);
  if (!fs::exists(fs::symlink_status(categories, ec))) {
    if (fs::copy_file(shippedFolder / std::string(kCategoryFileName), categories, ec)) {
      MakeWritable(categories);
    } else {
      failures.push_back(categories.string() + ": " + ec.message());
    }
  }
  return failures;
}

std::vector<std::string> ListTemplates(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder gives an empty list; an error on the way keeps the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The extension is compared exactly, so "A.JWW" is not listed.
    if (it->is_regular_file(ec) && it->path().extension() == ".jww") {
      names.push_back(it->path().filename().string());
    }
  }
  // Directory order is unspecified; sorting makes the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace planovix::album
