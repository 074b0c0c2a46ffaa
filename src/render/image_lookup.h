#pragma once
// Where the file of an image reference is. References hold Shift-JIS paths, often written on
// Windows with a drive and backslashes; a drawing moved to another machine keeps its pictures
// beside it, so a path that does not exist as written is also tried as a bare file name in
// the drawing's folder.
#include <filesystem>
#include <optional>

#include "model/image_reference.h"
#include "render/image_source.h"

namespace planovix::render {

// The first existing candidate: for a reference without a folder the drawing's folder and the
// path; otherwise the path as written, then its file name in the drawing's folder. nullopt
// when none exists.
std::optional<std::filesystem::path> FindImageFile(const model::ImageReferenceFields& reference,
                                                   const std::filesystem::path& drawingFolder,
                                                   ImageSource& images);

}  // namespace planovix::render
