#include "app/page_list.h"

#include <algorithm>
#include <system_error>

namespace planovix::app {

namespace {
bool HasJwwExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jww";
}
}  // namespace

std::vector<std::string> ListPageFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    std::string name = it->path().filename().string();
    if (HasJwwExtension(name)) names.push_back(std::move(name));
  }
  // std::string compares as unsigned bytes: the byte order of the names.
  std::sort(names.begin(), names.end());
  return names;
}

std::string PageRowName(const std::string& fileName) {
  return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

}  // namespace planovix::app
