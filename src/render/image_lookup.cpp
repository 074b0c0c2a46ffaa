#include "render/image_lookup.h"

#include "util/sjis.h"

namespace planovix::render {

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
  const std::filesystem::path asWritten(util::SjisToUtf8(path));
  if (images.Exists(asWritten)) return asWritten;
  if (!fileName.empty() && images.Exists(inFolder)) return inFolder;
  return std::nullopt;
}

}  // namespace planovix::render
