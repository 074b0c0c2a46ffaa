#pragma once
// Album pages made from template drawings: the cover is the cover template as it is; the
// content pages are the content template filled page by page, one photograph and its table
// row per image slot, and saved in the photo folder as "<template name><page, 3 digits>.jww".
// The photo folder is worked on as a whole (util/folder_file.h): a page or cover name there
// that is a link, a pipe, a device or a folder is refused, never written through.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "album/album_data.h"
#include "util/folder_file.h"
#include "util/progress.h"

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::album {

// The template folders in the data folder.
inline constexpr std::string_view kCoverTemplateFolder = "TempCover";
inline constexpr std::string_view kPageTemplateFolder = "TempFiles";

struct AlbumOptions {
  bool fileNames = false;  // "ファイル名を出力": the file-name placeholder shows the name too
  bool dates = true;       // "日付を出力": the date placeholder is filled
};

// The document the pages are made in: the window's own (so the last page is shown), or a
// plain drawing for the command line and the tests.
class AlbumDocument {
 public:
  virtual ~AlbumDocument() = default;
  virtual model::CJwwDoc& Document() = 0;
  // Replaces the drawing with the file; false (having told the user, or with `error`) when
  // it could not be read.
  virtual bool Open(const std::filesystem::path& path, std::string& error) = 0;
  virtual bool Save(const util::FileRef& file, std::string& error) = 0;
};

class PlainAlbumDocument final : public AlbumDocument {
 public:
  PlainAlbumDocument();
  ~PlainAlbumDocument() override;
  model::CJwwDoc& Document() override { return *doc_; }
  bool Open(const std::filesystem::path& path, std::string& error) override;
  bool Save(const util::FileRef& file, std::string& error) override;

 private:
  std::unique_ptr<model::CJwwDoc> doc_;
};

std::filesystem::path PageFilePath(const std::filesystem::path& photoFolder,
                                   const std::filesystem::path& templatePath, int page);
std::filesystem::path CoverFilePath(const std::filesystem::path& photoFolder,
                                    const std::filesystem::path& templatePath);

// The text a text placeholder of table column `column` (1-11) gets for the photograph of
// table row `row` (1 for the first photograph): the row number (and file name) for column 1,
// else the cell; each followed by a space; the date column is empty when dates are off.
std::string PlaceholderValue(int column, int row, const PhotoEntry& photo, AlbumOptions options);

struct AlbumRun {
  bool started = false;  // false: the template was refused, nothing was written
  int pages = 0;         // pages the photographs need
  int written = 0;       // pages saved
  bool cancelled = false;
  std::vector<std::filesystem::path> files;  // saved, in page order
  std::vector<std::string> failures;         // pages that could not be saved
  // Photographs that cannot be placed: without a readable picture, or with a name the
  // drawing cannot refer to (no Shift-JIS form, or a comma, which ends a picture reference).
  std::vector<std::string> leftOut;
};

// Copies the cover template into the photo folder under its own name (an earlier cover of
// that name is replaced). False when the template could not be read or the cover not saved;
// the user has been told.
bool BuildAlbumCover(AlbumDocument& document, const std::filesystem::path& templatePath,
                     const std::filesystem::path& photoFolder);

// Makes the content pages. The template's image slots take the photographs whose pictures
// could be read, in order; the table row numbers stay those of `photos`. A template without
// image placeholders makes one page with its "??" texts blanked; one that cannot be read is
// refused with a message. Cancel stops before the next page; the pages written stay.
AlbumRun BuildAlbumPages(AlbumDocument& document, const std::filesystem::path& templatePath,
                         const std::filesystem::path& photoFolder,
                         const std::vector<PhotoEntry>& photos, AlbumOptions options,
                         util::ProgressHost& progress);

}  // namespace planovix::album
