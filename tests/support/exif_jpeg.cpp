/*
 * Assembles an EXIF segment byte by byte: a TIFF header, one or two directories, then the
 * thumbnail, wrapped in a JPEG marker and length. Offsets are computed before the parts they point
 * at are written, so DirectorySize must match what Directory emits.
 */
#include "support/exif_jpeg.h"

#include <vector>

namespace planovix::test {
namespace {

constexpr uint16_t kShort = 3, kLong = 4;

struct Entry {
  uint16_t tag, type;
  uint32_t value;
};

class TiffWriter {
 public:
  // Starts with the byte order mark.
  explicit TiffWriter(bool bigEndian) : bytes(bigEndian ? "MM" : "II"), bigEndian_(bigEndian) {}

  void U16(uint16_t v) { Bytes(v, 2); }
  void U32(uint32_t v) { Bytes(v, 4); }

  // A directory of `entries`, each value stored in its entry, then the next one's offset.
  void Directory(const std::vector<Entry>& entries, uint32_t next) {
    U16(uint16_t(entries.size()));
    for (const Entry& e : entries) {
      U16(e.tag);
      U16(e.type);
      U32(1);
      // A short fills the first two bytes of the four-byte value field in either byte order;
      // written with U32 in big-endian order, 6 would read back as 0.
      if (e.type == kShort) {
        U16(uint16_t(e.value));
        U16(0);
      } else {
        U32(e.value);
      }
    }
    U32(next);
  }

  static uint32_t DirectorySize(size_t entries) { return uint32_t(2 + entries * 12 + 4); }

  std::string bytes;

 private:
  void Bytes(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      const int shift = bigEndian_ ? (n - 1 - i) * 8 : i * 8;
      bytes.push_back(char((v >> shift) & 0xFF));
    }
  }
  bool bigEndian_;
};

}  // namespace

std::string ExifSegment(const ExifBlock& block) {
  TiffWriter tiff(block.bigEndian);
  tiff.U16(42);
  constexpr uint32_t kFirst = 8;
  tiff.U32(kFirst);
  std::vector<Entry> first;
  if (block.orientation != 0) first.push_back({0x0112, kShort, block.orientation});
  // Offsets count from the byte order mark. With an orientation entry the second directory is at 8
  // + 18 = 26 and the thumbnail at 26 + 42 = 68.
  const uint32_t second = kFirst + TiffWriter::DirectorySize(first.size());
  tiff.Directory(first, block.thumbnail.empty() ? 0 : second);
  if (!block.thumbnail.empty()) {
    const uint32_t thumbnailAt = second + TiffWriter::DirectorySize(3);
    tiff.Directory({{0x0103, kShort, 6},
                    {0x0201, kLong, thumbnailAt},
                    {0x0202, kLong, uint32_t(block.thumbnail.size())}},
                   0);
    tiff.bytes += block.thumbnail;
  }
  // The explicit 6 keeps the two zero bytes.
  const std::string data = std::string("Exif\0\0", 6) + tiff.bytes;
  // The length counts its own two bytes but not the marker, and goes high byte first in either
  // TIFF order; data must stay within 65533 bytes to fit.
  const size_t length = data.size() + 2;
  return std::string{char(0xFF), char(0xE1), char(length >> 8), char(length & 0xFF)} + data;
}

std::string WithSegment(std::string jpeg, std::string_view segment) {
  jpeg.insert(2, segment);
  return jpeg;
}

}  // namespace planovix::test
