#pragma once
// Image files decoded by Qt (JPEG, PNG, BMP, ...) into 32-bit ARGB. Decoded images are kept
// by path, modification time and size: a file drawn again is not decoded again until it
// changes. The cache holds at most a given number of pixel bytes, dropping the images used
// longest ago. Use from one thread.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <unordered_map>

#include "render/image_source.h"

namespace planovix::platform {

class QtImageSource final : public render::ImageSource {
 public:
  static constexpr size_t kDefaultCacheBytes = size_t{256} << 20;
  explicit QtImageSource(size_t cacheBytes = kDefaultCacheBytes);

  bool Exists(const std::filesystem::path& path) override;
  std::shared_ptr<const render::ImageData> Load(const std::filesystem::path& path) override;

 private:
  struct Entry {
    std::filesystem::path path;
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    std::shared_ptr<const render::ImageData> image;
  };
  size_t cacheBytes_;
  size_t heldBytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> byPath_;
};

// Decodes image file bytes; nullptr when they are no image Qt can read.
std::shared_ptr<render::ImageData> DecodeImage(std::span<const uint8_t> bytes);

}  // namespace planovix::platform
