#pragma once
// Image files decoded by Qt into 32-bit ARGB: JPEG, PNG and BMP, the raster formats a
// drawing's pictures come in, told by their contents (a file of another kind under a picture's
// name, say a vector drawing, is not decoded at all). Files larger than kMaxImageFileBytes are
// refused before they are read. Decoded images are kept by the file itself (its device and
// inode, whatever path names it), its modification time and size: a file drawn again, under
// any spelling of its path, is not decoded again until it changes. The cache holds at most a
// given number of pixel bytes, dropping the images used longest ago. Use from one thread.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <utility>

#include "render/image_source.h"

namespace planovix::platform {

class QtImageSource final : public render::ImageSource {
 public:
  static constexpr size_t kDefaultCacheBytes = size_t{256} << 20;
  // As large as the decoded pixels Qt allows itself by default: a larger file could not
  // become a picture anyway, and a sparse file of 40 GB must not be read into memory.
  static constexpr uint64_t kMaxImageFileBytes = uint64_t{256} << 20;
  explicit QtImageSource(size_t cacheBytes = kDefaultCacheBytes);

  bool Exists(const std::filesystem::path& path) override;
  std::shared_ptr<const render::ImageData> Load(const std::filesystem::path& path) override;

 private:
  using FileId = std::pair<uint64_t, uint64_t>;  // device, inode
  struct Entry {
    FileId file;
    timespec time{};
    uint64_t size = 0;
    std::shared_ptr<const render::ImageData> image;
  };
  void Drop(std::list<Entry>::iterator entry);

  size_t cacheBytes_;
  size_t heldBytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::map<FileId, std::list<Entry>::iterator> byFile_;
};

// Decodes image file bytes; nullptr when they hold no JPEG, PNG or BMP picture Qt can read.
std::shared_ptr<render::ImageData> DecodeImage(std::span<const uint8_t> bytes);

}  // namespace planovix::platform
