#include "app/page_list.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "util/folder_file.h"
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

std::vector<std::string> ListPageFiles(const std::filesystem::path& folder,
                                       std::vector<texttools::PageFailure>* notRegular) {
  // Each name with its Shift-JIS form first, the sort key. std::string compares as unsigned
  // bytes, which is the code order; names whose Shift-JIS forms are alike (characters the
  // code page lacks) keep an order by their own bytes.
  std::vector<std::pair<std::string, std::string>> keyed, others;
  util::Folder open;
  if (folder.empty() || !open.Open(folder)) return {};
  for (util::FolderEntry& entry : open.Entries()) {
    if (!HasJwwExtension(entry.name)) continue;
    if (entry.kind == util::EntryKind::Regular) {
      keyed.emplace_back(util::Utf8ToSjis(entry.name), std::move(entry.name));
    } else if (notRegular) {
      others.emplace_back(entry.name, util::NotRegularText(entry.kind));
    }
  }
  std::sort(keyed.begin(), keyed.end());
  if (notRegular) {
    std::sort(others.begin(), others.end());
    for (auto& [name, reason] : others) notRegular->push_back({std::move(name), std::move(reason)});
  }
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (auto& entry : keyed) names.push_back(std::move(entry.second));
  return names;
}

std::string PageRowName(const std::string& fileName) {
  return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

}  // namespace planovix::app
