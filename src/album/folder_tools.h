#pragma once
// The folder tools: every picture of one kind in a folder converted to another kind beside
// it, and every page file of a folder deleted. Both report to a progress window and stop
// between two files when the user cancels.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "album/photo_codec.h"
#include "util/progress.h"

namespace planovix::album {

struct ImageConversion {
  std::string_view source;  // extension converted, without the dot
  ImageFormat target;
  std::string_view targetExtension;
  std::string_view targetWord;  // in the progress text: "(->Bmp)"
};
// JPEG→BMP, JPEG→PNG, BMP→JPEG, BMP→PNG, PNG→BMP, PNG→JPEG.
extern const std::array<ImageConversion, 6> kImageConversions;
const ImageConversion* FindImageConversion(std::string_view source, ImageFormat target);

struct ConversionItem {
  std::filesystem::path source, target;
  bool targetExists = false;
};
// The files of `folder` the conversion takes (regular files whose names end in ".<source>",
// letter case ignored, sorted by name), each with the file it writes.
std::vector<ConversionItem> PlanImageConversion(const std::filesystem::path& folder,
                                                const ImageConversion& conversion);

struct FolderRun {
  int done = 0;          // files converted or deleted
  int skipped = 0;       // targets that existed and were kept
  bool cancelled = false;
  std::vector<std::string> failures;  // "path: why"
};

// Converts the planned files; a target that exists is replaced only with `replaceExisting`.
// Progress text per file as it starts: "変換中 <path>(->Bmp) [ i / n ]". One file per core is
// converted at once (`codec` must allow that); Cancel stops the files not started yet, those
// started are finished.
FolderRun ConvertImageFiles(const std::vector<ConversionItem>& items,
                            const ImageConversion& conversion, bool replaceExisting,
                            PhotoCodec& codec, util::ProgressHost& progress);

// The page files deletion may remove: the regular files directly in `folder` whose names
// end in ".jww" (letter case ignored), sorted by name. Symbolic links, whatever they point at,
// and subfolders are never among them.
std::vector<std::filesystem::path> ListDeletablePageFiles(const std::filesystem::path& folder);

// Deletes the listed files, each only if it is still a regular file (never through a link).
// Progress text: "<folder> [ d / n ]".
FolderRun DeletePageFiles(const std::filesystem::path& folder,
                          const std::vector<std::filesystem::path>& files,
                          util::ProgressHost& progress);

}  // namespace planovix::album
