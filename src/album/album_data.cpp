#include "album/album_data.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>

namespace planovix::album {
namespace {

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (suffix.empty() || name.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) {
                      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                      return lower(a) == lower(b);
                    });
}

}  // namespace

std::vector<PhotoEntry> ListPhotos(const std::filesystem::path& folder, std::string_view extension) {
  std::vector<PhotoEntry> entries;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!it->is_regular_file(ec) || !EndsWithIgnoringCase(name, extension)) continue;
    PhotoEntry entry;
    entry.fileName = std::move(name);
    entry.lastWrite = it->last_write_time(ec);
    entry.texts[TextIndex(kDateColumn)] = FormatFileDate(entry.lastWrite);
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const PhotoEntry& a, const PhotoEntry& b) { return a.fileName < b.fileName; });
  return entries;
}

std::string FormatFileDate(std::filesystem::file_time_type time) {
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(time));
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (!localtime_r(&t, &local)) return {};
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

bool LoadAlbumData(const std::filesystem::path& folder, std::vector<PhotoEntry>& entries,
                   std::vector<std::string>* errors) {
  bool all = true;
  for (PhotoEntry& entry : entries) {
    const std::filesystem::path path = FimPathFor(folder, entry.fileName);
    std::string error;
    const FimResult result = ReadFimFile(path, entry.texts, &error);
    if (result == FimResult::Done) continue;
    all = false;
    if (result == FimResult::Failed && errors) errors->push_back(path.string() + ": " + error);
  }
  return all;
}

bool SaveAlbumData(const std::filesystem::path& folder, const std::vector<PhotoEntry>& entries,
                   std::vector<std::string>* errors) {
  bool all = true;
  for (const PhotoEntry& entry : entries) {
    const std::filesystem::path path = FimPathFor(folder, entry.fileName);
    std::string error;
    if (WriteFimFile(path, entry.texts, &error)) continue;
    all = false;
    if (errors) errors->push_back(path.string() + ": " + error);
  }
  return all;
}

}  // namespace planovix::album
