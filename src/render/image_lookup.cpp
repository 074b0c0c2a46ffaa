#include "render/image_lookup.h"

#include <algorithm>

#include "util/sjis.h"

namespace planovix::render {
namespace {

// A path with neither a drive ("C:") nor a leading separator is relative to a folder.
bool IsRelative(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return false;
  return !(path.size() >= 2 && path[1] == ':');
}

}  // namespace

std::optional<std::filesystem::path> FindImageFile(const model::ImageReferenceFields& reference,
                                                   const std::filesystem::path& drawingFolder,
                                                   ImageSource& images) {
  const std::string& path = reference.imagePath;
  if (path.empty()) return std::nullopt;
  // The folder part ends at the last separator, so the rest is the file name (Shift-JIS
  // aware: a trail byte 0x5C is no separator).
  const std::string_view fileName = std::string_view(path).substr(reference.imageFolder.size());
  const std::filesystem::path inFolder = drawingFolder / util::SjisToUtf8(fileName);
  if (reference.imageFolder.empty()) {
    if (images.Exists(inFolder)) return inFolder;
    return std::nullopt;
  }
  const std::string written = util::SjisToUtf8(path);
  // A relative folder belongs to the drawing, wherever the program was started: after the
  // conversion every backslash is a separator.
  if (IsRelative(written)) {
    std::string portable = written;
    std::replace(portable.begin(), portable.end(), '\\', '/');
    const std::filesystem::path beside = drawingFolder / portable;
    if (images.Exists(beside)) return beside;
  }
  const std::filesystem::path asWritten(written);
  if (images.Exists(asWritten)) return asWritten;
  if (!fileName.empty() && images.Exists(inFolder)) return inFolder;
  return std::nullopt;
}

}  // namespace planovix::render
