/*
 * Lists the photographs of a folder and carries their album texts between memory and the FIM files
 * named after them. Listing yields entries sorted by name with the date column filled from the
 * file time; loading and saving then take those entries. Both run through one loop, which passes
 * over photographs whose names lead to the same FIM file and goes on after a single failure.
 */
#include "album/album_data.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <system_error>

#include "util/folder_file.h"

namespace planovix::album {
namespace {

// An empty suffix matches nothing, so listing with an empty extension finds no photograph. The
// size check keeps the start of the comparison inside the name: "A.JPG" against ".jpg" compares
// from index 1.
bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (suffix.empty() || name.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) {
                      // Folds A to Z only, whatever the locale; other bytes must match exactly.
                      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                      return lower(a) == lower(b);
                    });
}

}  // namespace

// A folder that cannot be opened gives an empty list and leaves `leftOut` untouched, just as an
// empty folder does.
std::vector<PhotoEntry> ListPhotos(const std::filesystem::path& folder, std::string_view extension,
                                   std::vector<std::string>* leftOut) {
  std::vector<PhotoEntry> entries;
  util::Folder open;
  if (!open.Open(folder)) return entries;
  std::vector<std::string> others;
  for (util::FolderEntry& found : open.Entries()) {
    if (!EndsWithIgnoringCase(found.name, extension)) continue;
    // Tested after the extension, so only names that look like photographs are reported as left
    // out.
    if (found.kind != util::EntryKind::Regular) {
      others.push_back(found.name + ": " + std::string(util::EntryKindText(found.kind)));
      continue;
    }
    PhotoEntry entry;
    std::error_code ec;
    entry.lastWrite = std::filesystem::last_write_time(open.PathOf(found.name), ec);
    // Moved only now, because PathOf above still needs the name.
    entry.fileName = std::move(found.name);
    entry.texts[TextIndex(kDateColumn)] = FormatFileDate(entry.lastWrite);
    entries.push_back(std::move(entry));
  }
  // Plain byte order: "p10.jpg" comes before "p2.jpg".
  std::sort(entries.begin(), entries.end(),
            [](const PhotoEntry& a, const PhotoEntry& b) { return a.fileName < b.fileName; });
  if (leftOut) {
    std::sort(others.begin(), others.end());
    leftOut->insert(leftOut->end(), others.begin(), others.end());
  }
  return entries;
}

// Every entry of a clash is flagged, the first included, and each later one adds a message naming
// the first: three entries on one FIM name give three flags and two messages.
std::vector<bool> SharedFimFiles(const std::vector<PhotoEntry>& entries, std::vector<std::string>* messages) {
  std::vector<bool> shared(entries.size(), false);
  std::map<std::string, size_t> first;  // FIM name → the first entry that keeps its data there
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string fim = FimName(entries[i].fileName);
    auto [it, added] = first.emplace(fim, i);
    if (added) continue;
    shared[it->second] = shared[i] = true;
    if (messages) {
      messages->push_back(entries[it->second].fileName + " と " + entries[i].fileName + " は同じアルバムデータファイル " +
                          fim + " を使うため、どちらのデータも読み書きしません");
    }
  }
  return shared;
}

// The day is that of the local time zone; the text is empty if the conversion to local time fails.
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

namespace {

// Runs `step` on the FIM file of every photograph that has one of its own, reached through the
// photo folder opened once. `step` answers whether it succeeded and leaves `error` empty when
// the failure needs no message (a photograph without data yet). Photographs sharing a FIM file
// and a folder that cannot be opened are reported in `errors`. Whether every step succeeded.
template <typename Step>
bool EachOwnFimFile(const std::filesystem::path& folder, const std::vector<PhotoEntry>& entries,
                    std::vector<std::string>* errors, Step step) {
  // Collected even when `errors` is null, since the result depends on whether any clash was found.
  std::vector<std::string> messages;
  const std::vector<bool> shared = SharedFimFiles(entries, &messages);
  bool all = messages.empty();
  if (errors) errors->insert(errors->end(), messages.begin(), messages.end());
  util::Folder open;
  std::string error;
  if (!open.Open(folder, &error)) {
    if (errors) errors->push_back(error);
    return false;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (shared[i]) continue;
    const std::string name = FimName(entries[i].fileName);
    // Keeps one photograph's message from being reported for the next.
    error.clear();
    if (step(i, util::FileRef(open, name), error)) continue;
    all = false;
    if (errors && !error.empty()) errors->push_back(open.PathOf(name).string() + ": " + error);
  }
  return all;
}

}  // namespace

bool LoadAlbumData(const std::filesystem::path& folder, std::vector<PhotoEntry>& entries,
                   std::vector<std::string>* errors) {
  return EachOwnFimFile(folder, entries, errors, [&](size_t i, const util::FileRef& file, std::string& error) {
    const FimResult result = ReadFimFile(file, entries[i].texts, &error);
    // A photograph without data still makes the result false but adds no message, so false with
    // empty `errors` is possible.
    if (result != FimResult::Failed) error.clear();
    return result == FimResult::Done;
  });
}

bool SaveAlbumData(const std::filesystem::path& folder, const std::vector<PhotoEntry>& entries,
                   std::vector<std::string>* errors) {
  return EachOwnFimFile(folder, entries, errors, [&](size_t i, const util::FileRef& file, std::string& error) {
    if (WriteFimFile(file, entries[i].texts, &error)) return true;
    // The loop reports only non-empty errors, so without this text the failure would go
    // unmentioned.
    if (error.empty()) error = "書き込めません";
    return false;
  });
}

}  // namespace planovix::album
