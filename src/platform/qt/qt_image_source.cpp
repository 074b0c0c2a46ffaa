/*
 * Decodes pictures through Qt into packed 32-bit pixels and keeps the results for reuse. Load
 * takes a file's identity, time and size from the file system first, so a hit costs no read; a
 * miss reads the bytes, hands them to DecodeImage and puts the result at the front of the list.
 * List, map and byte count describe the same entries and have to change together.
 */
#include "platform/qt/qt_image_source.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <sys/stat.h>

#include <cstring>

#include "util/file_bytes.h"

namespace planovix::platform {
namespace {

size_t PixelBytes(const render::ImageData& image) { return image.pixels.size() * sizeof(uint32_t); }

// The raster formats of pictures, by the names Qt gives the formats it recognises by content.
bool IsPictureFormat(const QByteArray& format) {
  return format == "jpeg" || format == "png" || format == "bmp";
}

}  // namespace

std::shared_ptr<render::ImageData> DecodeImage(std::span<const uint8_t> bytes) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray format = QImageReader::imageFormat(&buffer);
  if (!IsPictureFormat(format)) return nullptr;
  QImageReader reader(&buffer, format);
  // Pictures are drawn upright as their orientation tag says: a phone photo taken upright is
  // stored turned, and the album pages size its frame for the upright picture.
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;
  // Rows in this format are exactly width × 4 bytes, without padding, so each can be copied whole:
  // at width 100, row 2 goes to pixel 200 and takes 400 bytes.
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

// The map is cleared first because its key is read from the list node that the last line destroys.
// A caller still holding the image keeps its pixels alive.
void QtImageSource::Drop(std::list<Entry>::iterator entry) {
  heldBytes_ -= entry->image ? PixelBytes(*entry->image) : 0;
  byFile_.erase(entry->file);
  entries_.erase(entry);
}

std::shared_ptr<const render::ImageData> QtImageSource::Load(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  if (size > kMaxImageFileBytes) return nullptr;
  const FileId file{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};

  if (auto found = byFile_.find(file); found != byFile_.end()) {
    auto it = found->second;
    if (it->time.tv_sec == info.st_mtim.tv_sec && it->time.tv_nsec == info.st_mtim.tv_nsec && it->size == size) {
      // splice relinks the node without invalidating iterators, so the map needs no update.
      entries_.splice(entries_.begin(), entries_, it);
      return it->image;
    }
    // Left in the list, the stale entry would later take its successor's map entry with it when
    // dropped.
    Drop(it);
  }

  std::vector<uint8_t> bytes;
  if (!util::ReadFileBytes(path, bytes, nullptr, kMaxImageFileBytes)) return nullptr;
  std::shared_ptr<const render::ImageData> image = DecodeImage(bytes);
  if (!image) return nullptr;

  const size_t imageBytes = PixelBytes(*image);
  // Past this check the image fits an empty cache, so the eviction below always ends with enough
  // room.
  if (imageBytes > cacheBytes_) return image;  // too large to keep; the caller still gets it
  while (!entries_.empty() && heldBytes_ + imageBytes > cacheBytes_) Drop(std::prev(entries_.end()));
  // Time and size date from before the read: if the file was rewritten meanwhile, the next Load
  // sees a mismatch and decodes again.
  entries_.push_front({file, info.st_mtim, size, image});
  byFile_[file] = entries_.begin();
  heldBytes_ += imageBytes;
  return image;
}

}  // namespace planovix::platform
