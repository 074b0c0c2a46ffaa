#include "album/album_pages.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "album/placeholders.h"
#include "model/jww_doc.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::album {
namespace {

constexpr const char* kTemplateMissing = "テンプレートファイル%sがありません";
constexpr int kPageDigits = 3;

// A result longer than 1023 bytes is cut at the end, so a very long path costs the caption its
// page counts.
std::string Format(const char* format, const std::string& text, int a, int b) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, format, text.c_str(), a, b);
  return buffer;
}

// The image placeholders by slot number, each slot with its distinct keys.
std::map<int, std::vector<std::string>> SlotsOf(std::vector<std::string> images) {
  // Sorting brings equal keys together; std::unique drops only neighbouring duplicates.
  std::sort(images.begin(), images.end());
  images.erase(std::unique(images.begin(), images.end()), images.end());
  std::map<int, std::vector<std::string>> slots;
  for (std::string& key : images) {
    // Keys without a positive slot number take no photograph. Numbers may have gaps: slots 1 and 3
    // still make two photographs a page, in ascending order.
    if (const int slot = PlaceholderSlot(key); slot > 0) slots[slot].push_back(std::move(key));
  }
  return slots;
}

// Why the drawing cannot refer to a photograph by `fileName`; empty when it can. The name
// must survive the way into Shift-JIS and back, and hold no comma: a picture reference's
// fields are separated by commas, so the name would end at it.
std::string NotWritableInDrawing(const std::string& fileName) {
  // A character that Shift-JIS lacks comes back changed, so comparing after the round trip finds
  // it.
  if (util::SjisToUtf8(util::Utf8ToSjis(fileName)) != fileName) return "ファイル名を Shift-JIS で書けません";
  if (fileName.find(',') != std::string::npos) return "ファイル名にカンマがあります";
  return {};
}

}  // namespace

PlainAlbumDocument::PlainAlbumDocument() : doc_(std::make_unique<model::CJwwDoc>()) {}
// Defined here, where CJwwDoc is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
PlainAlbumDocument::~PlainAlbumDocument() = default;

bool PlainAlbumDocument::Open(const std::filesystem::path& path, std::string& error) {
  return doc_->ReadFile(path, &error);
}

bool PlainAlbumDocument::Save(const util::FileRef& file, std::string& error) {
  return doc_->WriteFile(file, &error);
}

std::filesystem::path PageFilePath(const std::filesystem::path& photoFolder,
                                   const std::filesystem::path& templatePath, int page) {
  char number[16];
  // Page 7 of "album2p.jww" becomes "album2p007.jww". Three digits are the least width, so page
  // 1000 is written with four.
  std::snprintf(number, sizeof number, "%0*d", kPageDigits, page);
  return photoFolder / (templatePath.stem().string() + number + ".jww");
}

std::filesystem::path CoverFilePath(const std::filesystem::path& photoFolder,
                                    const std::filesystem::path& templatePath) {
  return photoFolder / (templatePath.stem().string() + ".jww");
}

// The result is Shift-JIS: the cells are stored so, and only the file name is converted here. Row
// 3 with "a.jpg" gives "3-a.jpg " with file names on and "3 " without.
std::string PlaceholderValue(int column, int row, const PhotoEntry& photo, AlbumOptions options) {
  if (column == kFileNameColumn) {
    std::string value = std::to_string(row);
    if (options.fileNames) value += '-' + util::Utf8ToSjis(photo.fileName);
    return value + ' ';
  }
  if (column == kDateColumn && !options.dates) return {};
  // Keeps TextIndex within the texts; a column below 2 would wrap to a huge index.
  if (column < kFirstTextColumn || column > kLastColumn) return {};
  return photo.texts[TextIndex(column)] + ' ';
}

bool BuildAlbumCover(AlbumDocument& document, const std::filesystem::path& templatePath,
                     const std::filesystem::path& photoFolder) {
  std::string error;
  if (!document.Open(templatePath, error)) {
    util::ShowErrorF(kTemplateMissing, templatePath.c_str());
    return false;
  }
  const std::filesystem::path cover = CoverFilePath(photoFolder, templatePath);
  util::Folder photos;
  // Save runs only when the folder could be opened, so `error` holds the reason of the step that
  // failed.
  if (!photos.Open(photoFolder, &error) || !document.Save(util::FileRef(photos, cover.filename().string()), error)) {
    util::ShowErrorF("%s: %s", cover.c_str(), error.c_str());
    return false;
  }
  return true;
}

AlbumRun BuildAlbumPages(AlbumDocument& document, const std::filesystem::path& templatePath,
                         const std::filesystem::path& photoFolder,
                         const std::vector<PhotoEntry>& photos, AlbumOptions options,
                         util::ProgressHost& progress) {
  AlbumRun run;
  std::string error;
  if (!document.Open(templatePath, error)) {
    util::ShowErrorF(kTemplateMissing, templatePath.c_str());
    return run;
  }
  // The keys are collected before anything is filled and serve all pages, since each starts from
  // the same template. The texts are sorted for the binary search below.
  std::vector<std::string> texts, images;
  CollectPlaceholders(document.Document(), kPlaceholderPrefix, texts, images);
  std::sort(texts.begin(), texts.end());
  const std::map<int, std::vector<std::string>> slots = SlotsOf(std::move(images));
  // From here a failure is listed in `failures`; a photo folder that cannot be opened leaves
  // `started` true with no pages.
  run.started = true;

  // The photographs that can be placed, by their index in `photos` (their row is index + 1).
  // A template without picture slots takes none: it is a page of its own, made once with its
  // "??" texts blanked.
  const size_t perPage = slots.size();
  std::vector<size_t> placed;
  for (size_t i = 0; i < photos.size() && perPage > 0; ++i) {
    const std::string why = photos[i].size.Known() ? NotWritableInDrawing(photos[i].fileName) : photos[i].note;
    // Both conditions are needed: the note of an unreadable picture may be empty, and then the
    // name is listed without a reason.
    if (photos[i].size.Known() && why.empty()) {
      placed.push_back(i);
    } else {
      run.leftOut.push_back(photos[i].fileName + (why.empty() ? "" : ": " + why));
    }
  }
  util::Folder photoFolderOpen;
  if (!photoFolderOpen.Open(photoFolder, &error)) {
    run.failures.push_back(error);
    return run;
  }
  // Rounds up: 7 photographs at 3 a page give (7 + 2) / 3 = 3 pages. With slots but no photograph
  // to place the result is 0 and the loop is not entered.
  run.pages = perPage == 0 ? 1 : static_cast<int>((placed.size() + perPage - 1) / perPage);

  auto window = progress.OpenProgress(util::kDefaultProgressCaption,
                                      Format("%s [ %d / %d ]", templatePath.string(), 1, run.pages));
  for (int a = 1; a <= run.pages; ++a) {
    if (window->Cancelled()) {
      run.cancelled = true;
      break;
    }
    // The first page uses the drawing opened above; later ones need the template again because
    // filling and blanking used up its keys. Without it no further page can be made, so the run
    // ends, whereas a failed save only costs that page.
    if (a > 1 && !document.Open(templatePath, error)) {
      run.failures.push_back(templatePath.string() + ": " + error);
      break;
    }
    model::CJwwDoc& doc = document.Document();
    size_t s = static_cast<size_t>(a - 1) * perPage;
    // Page 2 at 3 a page starts at s = 3. On the last page the photographs may run out before the
    // slots do.
    for (auto slot = slots.begin(); slot != slots.end() && s < placed.size(); ++slot, ++s) {
      const PhotoEntry& photo = photos[placed[s]];
      const std::string name = util::Utf8ToSjis(photo.fileName);
      int filled = 0;
      for (const std::string& key : slot->second) {
        filled += FillPlaceholder(doc, key, name, photo.size.width, photo.size.height);
      }
      // Texts are filled only beside a picture that was placed; otherwise their keys are left for
      // the blanking.
      if (filled == 0) continue;
      // The row comes from the index in `photos`, so photographs left out leave gaps: if the
      // second of three is unreadable, the rows are 1 and 3.
      const int row = static_cast<int>(placed[s]) + 1;
      for (int column = kFileNameColumn; column <= kLastColumn; ++column) {
        const std::string key = "??" + std::to_string(slot->first) + '-' + std::to_string(column);
        if (std::binary_search(texts.begin(), texts.end(), key)) {
          FillPlaceholder(doc, key, PlaceholderValue(column, row, photo, options), 0, 0);
        }
      }
    }
    // Must come after the filling, which finds its places by these keys; it clears the slots that
    // got no photograph.
    BlankPlaceholders(doc, kPlaceholderPrefix);
    const std::filesystem::path page = PageFilePath(photoFolder, templatePath, a);
    if (document.Save(util::FileRef(photoFolderOpen, page.filename().string()), error)) {
      run.files.push_back(page);
      ++run.written;
    } else {
      run.failures.push_back(page.string() + ": " + error);
    }
    window->SetText(Format("%s [ %d / %d ]", page.string(), a, run.pages));
    window->SetPos(util::ProgressPercent(a, run.pages));
    window->Pump();
  }
  window->Close();
  return run;
}

}  // namespace planovix::album
