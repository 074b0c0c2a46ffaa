#pragma once
// The folder tools: every picture of one kind in a folder converted to another kind beside
// it, and every page file of a folder deleted. Both report to a progress window and stop
// between two files when the user cancels. Both work only on regular files lying in the
// folder, checked again as each file is read, written or removed: links, pipes, devices and
// subfolders are left alone and named in the run's report.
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
  std::string source, target;  // names in the folder
  bool targetExists = false;
};
struct ConversionPlan {
  std::filesystem::path folder;
  std::vector<ConversionItem> items;
  // "name: why" for what the conversion leaves alone: names ending in ".<source>" that are no
  // regular files, targets that exist and are no regular files, and every pair of sources that
  // would write one target (a.jpg and a.JPG both to a.bmp): neither is converted.
  std::vector<std::string> leftOut;
};
// The files of `folder` the conversion takes (regular files whose names end in ".<source>",
// letter case ignored, sorted by name), each with the file it writes.
ConversionPlan PlanImageConversion(const std::filesystem::path& folder, const ImageConversion& conversion);

struct FolderRun {
  int done = 0;          // files converted or deleted
  int skipped = 0;       // targets that existed and were kept
  bool cancelled = false;
  std::vector<std::string> failures;  // "path: why"
  std::vector<std::string> leftAlone;  // "name: why", never touched
};

// Converts the planned files; a target that exists is replaced only with `replaceExisting`.
// Progress text per file as it starts: "変換中 <path>(->Bmp) [ i / n ]". One file per core is
// converted at once (`codec` must allow that); Cancel stops the files not started yet, those
// started are finished.
FolderRun ConvertImageFiles(const ConversionPlan& plan, const ImageConversion& conversion, bool replaceExisting,
                            PhotoCodec& codec, util::ProgressHost& progress);

struct DeletionPlan {
  std::filesystem::path folder;
  std::vector<std::string> files;     // names in the folder
  std::vector<std::string> leftOut;   // "name: what it is" for page names that are no regular files
};
// The page files deletion may remove: the regular files directly in `folder` whose names
// end in ".jww" (letter case ignored), sorted by name. Symbolic links, whatever they point at,
// and subfolders are never among them: they are left out and named.
DeletionPlan ListDeletablePageFiles(const std::filesystem::path& folder);

// Deletes the listed files, each only if it is still a regular file (never through a link).
// Progress text: "<folder> [ d / n ]".
FolderRun DeletePageFiles(const DeletionPlan& plan, util::ProgressHost& progress);

}  // namespace planovix::album
