#include "platform/qt/qt_image_source.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "util/file_bytes.h"

namespace planovix::platform {
namespace {

size_t PixelBytes(const render::ImageData& image) { return image.pixels.size() * sizeof(uint32_t); }

}  // namespace

std::shared_ptr<render::ImageData> DecodeImage(std::span<const uint8_t> bytes) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Pictures are drawn upright as their orientation tag says: a phone photo taken upright is
  // stored turned, and the album pages size its frame for the upright picture.
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;
  image.convertTo(QImage::Format_ARGB32);
  auto out = std::make_shared<render::ImageData>();
  out->width = image.width();
  out->height = image.height();
  out->pixels.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
  for (int y = 0; y < out->height; ++y)
    std::memcpy(out->pixels.data() + static_cast<size_t>(y) * out->width, image.constScanLine(y),
                static_cast<size_t>(out->width) * sizeof(uint32_t));
  return out;
}

QtImageSource::QtImageSource(size_t cacheBytes) : cacheBytes_(cacheBytes) {}

bool QtImageSource::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::shared_ptr<const render::ImageData> QtImageSource::Load(const std::filesystem::path& path) {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return nullptr;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return nullptr;

  const std::string key = path.string();
  auto found = byPath_.find(key);
  if (found != byPath_.end()) {
    auto it = found->second;
    if (it->time == time && it->size == size) {
      entries_.splice(entries_.begin(), entries_, it);
      return it->image;
    }
    heldBytes_ -= it->image ? PixelBytes(*it->image) : 0;
    entries_.erase(it);
    byPath_.erase(found);
  }

  std::vector<uint8_t> bytes;
  if (!util::ReadFileBytes(path, bytes)) return nullptr;
  std::shared_ptr<const render::ImageData> image = DecodeImage(bytes);
  if (!image) return nullptr;

  const size_t imageBytes = PixelBytes(*image);
  if (imageBytes > cacheBytes_) return image;  // too large to keep; the caller still gets it
  while (!entries_.empty() && heldBytes_ + imageBytes > cacheBytes_) {
    heldBytes_ -= entries_.back().image ? PixelBytes(*entries_.back().image) : 0;
    byPath_.erase(entries_.back().path.string());
    entries_.pop_back();
  }
  entries_.push_front({path, time, size, image});
  byPath_[key] = entries_.begin();
  heldBytes_ += imageBytes;
  return image;
}

}  // namespace planovix::platform
