#pragma once
// Where the file of an image reference is. References hold Shift-JIS paths, often written on
// Windows with a drive and backslashes; a drawing moved to another machine keeps its pictures
// beside it, so a path that does not exist as written is also tried as a bare file name in
// the drawing's folder, and a relative path is looked up from the drawing's folder first.
#include <filesystem>
#include <optional>

#include "model/image_reference.h"
#include "render/image_source.h"

namespace planovix::render {

// The first existing candidate: for a reference without a folder, the file in the drawing's
// folder; for a relative folder ("sub\a.jpg"), that folder in the drawing's folder, then the
// path as written (from the working folder); for any other folder, the path as written; and
// last the file name alone in the drawing's folder. nullopt when none exists.
std::optional<std::filesystem::path> FindImageFile(const model::ImageReferenceFields& reference,
                                                   const std::filesystem::path& drawingFolder,
                                                   ImageSource& images);

}  // namespace planovix::render
