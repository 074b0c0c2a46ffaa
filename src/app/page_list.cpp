#include "app/page_list.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "util/sjis.h"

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
  // Each name with its Shift-JIS form first, the sort key. std::string compares as unsigned
  // bytes, which is the code order; names whose Shift-JIS forms are alike (characters the
  // code page lacks) keep an order by their own bytes.
  std::vector<std::pair<std::string, std::string>> keyed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    std::string name = it->path().filename().string();
    if (HasJwwExtension(name)) keyed.emplace_back(util::Utf8ToSjis(name), std::move(name));
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (auto& entry : keyed) names.push_back(std::move(entry.second));
  return names;
}

std::string PageRowName(const std::string& fileName) {
  return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

}  // namespace planovix::app
