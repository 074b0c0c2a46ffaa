#pragma once
// Image files for image references: decoded by the platform layer, which may cache them by
// path and modification time.
#include <filesystem>
#include <memory>

#include "render/graphics.h"

namespace planovix::render {

class ImageSource {
 public:
  virtual ~ImageSource() = default;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // nullptr when the file cannot be read or decoded.
  virtual std::shared_ptr<const ImageData> Load(const std::filesystem::path& path) = 0;
};

}  // namespace planovix::render
