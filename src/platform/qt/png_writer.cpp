#include "platform/qt/png_writer.h"

#include <libdeflate.h>

#include <QColorSpace>
#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace planovix::platform {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourRgb = 2;
constexpr uint8_t kFilterSub = 1;      // each byte minus the same byte of the pixel on its left
constexpr uint8_t kUnitMetre = 1;      // pHYs: pixels per metre
constexpr uint8_t kPerceptualIntent = 0;
constexpr int kFastestLevel = 1;
// The compressed rows go out in chunks of this size, as PNG writers customarily do.
constexpr size_t kIdatChunkBytes = 256 * 1024;
// Keywords of text chunks are 1 to 79 Latin-1 characters.
constexpr qsizetype kMaxKeywordLength = 79;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

// zlib-wrapped DEFLATE of `size` bytes at the fastest level; size 0 when it fails. The
// buffer is sized for the worst case but only the pages written to are ever touched.
struct Packed {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
};
Packed Compress(const uint8_t* data, size_t size) {
  const Compressor compressor(libdeflate_alloc_compressor(kFastestLevel));
  if (!compressor) throw std::bad_alloc();
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), size);
  Packed packed{std::unique_ptr<uint8_t[]>(new uint8_t[bound]), 0};
  packed.size = libdeflate_zlib_compress(compressor.get(), data, size, packed.bytes.get(), bound);
  return packed;
}

// Turns the pixels of `image` into the rows PNG compresses, in the image's own memory: each
// row a filter byte, then R G B of each pixel less those of the pixel on its left. A row of
// 1 + 3·w bytes never outgrows the 4·w bytes of a row of the image, so every byte is written
// only after the pixel it overlaps has been read. Returns the number of bytes.
size_t FilterInPlace(QImage& image) {
  const size_t width = size_t(image.width());
  uint8_t* out = image.bits();
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb left = qRgb(0, 0, 0);
    for (size_t x = 0; x < width; ++x) {
      const QRgb pixel = in[x];
      if (x == 0) *out++ = kFilterSub;
      *out++ = uint8_t(qRed(pixel) - qRed(left));
      *out++ = uint8_t(qGreen(pixel) - qGreen(left));
      *out++ = uint8_t(qBlue(pixel) - qBlue(left));
      left = pixel;
    }
  }
  return size_t(out - image.bits());
}

class ChunkWriter {
 public:
  explicit ChunkWriter(QIODevice& device) : device_(device) {}

  bool Raw(const uint8_t* data, size_t size) {
    if (size == 0) return ok_;
    ok_ = ok_ && device_.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
    return ok_;
  }

  bool Chunk(std::string_view type, const uint8_t* data, size_t size) {
    std::vector<uint8_t> head;
    PutU32(head, uint32_t(size));
    head.insert(head.end(), type.begin(), type.end());
    uint32_t crc = libdeflate_crc32(0, type.data(), type.size());
    // (Given no bytes at all, the function answers its starting value instead.)
    if (size > 0) crc = libdeflate_crc32(crc, data, size);
    std::vector<uint8_t> tail;
    PutU32(tail, crc);
    return Raw(head.data(), head.size()) && Raw(data, size) && Raw(tail.data(), tail.size());
  }

  bool Chunk(std::string_view type, const std::vector<uint8_t>& data) {
    return Chunk(type, data.data(), data.size());
  }

  bool ok() const { return ok_; }

 private:
  QIODevice& device_;
  bool ok_ = true;
};

std::vector<uint8_t> Header(const QImage& image) {
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, uint32_t(image.width()));
  PutU32(ihdr, uint32_t(image.height()));
  ihdr.insert(ihdr.end(), {kBitDepth, kColourRgb, 0, 0, 0});  // deflate, adaptive, no interlace
  return ihdr;
}

// Resolution, colour space and texts, as Qt's own writer keeps them.
void WriteDescription(const QImage& image, ChunkWriter& png) {
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
    std::vector<uint8_t> phys;
    PutU32(phys, uint32_t(image.dotsPerMeterX()));
    PutU32(phys, uint32_t(image.dotsPerMeterY()));
    phys.push_back(kUnitMetre);
    png.Chunk("pHYs", phys);
  }
  const QColorSpace space = image.colorSpace();
  if (space == QColorSpace(QColorSpace::SRgb)) {
    png.Chunk("sRGB", &kPerceptualIntent, 1);
  } else if (space.isValid()) {
    const QByteArray profile = space.iccProfile();
    if (!profile.isEmpty()) {
      std::vector<uint8_t> iccp = {'I', 'C', 'C', ' ', 'P', 'r', 'o', 'f', 'i', 'l', 'e', 0, 0};
      const Packed packed = Compress(reinterpret_cast<const uint8_t*>(profile.constData()), size_t(profile.size()));
      iccp.insert(iccp.end(), packed.bytes.get(), packed.bytes.get() + packed.size);
      if (packed.size > 0) png.Chunk("iCCP", iccp);
    }
  }
  for (const QString& key : image.textKeys()) {
    const QByteArray keyword = key.toLatin1().left(kMaxKeywordLength);
    if (keyword.isEmpty()) continue;
    // iTXt: keyword, no compression, no language, no translated keyword, UTF-8 text.
    std::vector<uint8_t> itxt(keyword.begin(), keyword.end());
    itxt.insert(itxt.end(), {0, 0, 0, 0, 0});
    const QByteArray text = image.text(key).toUtf8();
    itxt.insert(itxt.end(), text.begin(), text.end());
    png.Chunk("iTXt", itxt);
  }
}

}  // namespace

bool WritePngTakes(const QImage& image) {
  return image.format() == QImage::Format_RGB32 && !image.isNull();
}

bool WritePng(QImage image, QIODevice& device, QString& error) {
  try {
    ChunkWriter png(device);
    png.Raw(kSignature.data(), kSignature.size());
    png.Chunk("IHDR", Header(image));
    WriteDescription(image, png);
    const size_t rowBytes = FilterInPlace(image);
    const Packed packed = Compress(image.constBits(), rowBytes);
    image = QImage();
    if (packed.size == 0) {
      error = QStringLiteral("PNG compression failed");
      return false;
    }
    for (size_t at = 0; at < packed.size; at += kIdatChunkBytes) {
      png.Chunk("IDAT", packed.bytes.get() + at, std::min(kIdatChunkBytes, packed.size - at));
    }
    png.Chunk("IEND", nullptr, 0);
    if (!png.ok()) error = device.errorString();
    return png.ok();
  } catch (const std::bad_alloc&) {
    error = QStringLiteral("not enough memory to write the PNG file");
    return false;
  }
}

}  // namespace planovix::platform
