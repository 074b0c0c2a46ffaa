#pragma once
// The album data of a photo folder: one entry per photograph with the ten texts of its table
// row, read from and saved to the FIM files beside the photographs.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "album/fim_file.h"
#include "album/photo_codec.h"

namespace planovix::album {

// The table's columns (UTF-8 headers); columns 2 to 11 are the texts of a FIM file.
inline constexpr std::array<std::string_view, 12> kAlbumColumns = {
    "サムネイル", "ファイル名", "大分類", "区分", "種別", "細別",
    "タイトル", "撮影箇所", "撮影年月日", "施工管理値", "請負者説明文", "コメント"};
inline constexpr int kFileNameColumn = 1;
inline constexpr int kFirstTextColumn = 2;
inline constexpr int kCategoryColumn = 2;
inline constexpr int kDateColumn = 8;
inline constexpr int kLastColumn = 11;
// The text of table column `column` (2-11) in an entry's texts.
constexpr size_t TextIndex(int column) { return static_cast<size_t>(column - kFirstTextColumn); }

struct PhotoEntry {
  std::string fileName;  // without folder, as the file system names it (UTF-8)
  std::filesystem::file_time_type lastWrite{};
  PhotoSize size;        // upright; unknown when the picture could not be read
  std::string note;      // why the picture could not be read
  AlbumTexts texts;      // Shift-JIS, columns 2 to 11
};

// The photographs of `folder`: the regular files lying in it whose names end in `extension`
// (without the dot, letter case ignored), sorted by name. Each entry has its file's date in
// the date column; the picture's size is not read yet. Names that end so but are links,
// pipes, devices or folders are no photographs: they go to `leftOut`, when given, as
// "name: what it is".
std::vector<PhotoEntry> ListPhotos(const std::filesystem::path& folder, std::string_view extension,
                                   std::vector<std::string>* leftOut = nullptr);

// The entries whose FIM file another entry would share (a.jpg and a.JPG both keep theirs in
// a.FIM): true at their index. `messages`, when given, gets a line naming each pair.
std::vector<bool> SharedFimFiles(const std::vector<PhotoEntry>& entries, std::vector<std::string>* messages = nullptr);

// A file time as the local date "%Y-%m-%d".
std::string FormatFileDate(std::filesystem::file_time_type time);

// Reads the FIM file of every entry into its texts. True when every entry's file was read;
// an entry without a FIM file keeps its texts. `errors` gets a line for each file that exists
// but could not be read (a link in its place is not read) and for each pair of entries that
// would share one FIM file: neither is read, their texts stay as they are.
bool LoadAlbumData(const std::filesystem::path& folder, std::vector<PhotoEntry>& entries,
                   std::vector<std::string>* errors = nullptr);
// Writes the FIM file of every entry, replacing what was there. True when all were written;
// the entries after a failure are still written, `errors` gets a line for each failure. Only
// regular files lying in the folder are replaced (never a link's target), and entries that
// would share one FIM file are not written: the second would overwrite the first.
bool SaveAlbumData(const std::filesystem::path& folder, const std::vector<PhotoEntry>& entries,
                   std::vector<std::string>* errors = nullptr);

}  // namespace planovix::album
