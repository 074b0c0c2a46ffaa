#include "album/exif_thumbnail.h"

#include <string_view>

namespace planovix::album {
namespace {

constexpr uint8_t kMarkerStart = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;  // the picture's data follows: no EXIF block after it
constexpr uint8_t kApp1 = 0xE1;
constexpr std::string_view kExifSignature{"Exif\0\0", 6};
// Segments before the picture's data are a handful; a file with more is not looked at further.
constexpr int kMaxSegments = 64;

constexpr uint16_t kTiffMagic = 42;
constexpr size_t kTiffHeaderSize = 8;
constexpr size_t kIfdEntrySize = 12;
constexpr uint16_t kTagCompression = 0x0103;
constexpr uint16_t kTagThumbnailOffset = 0x0201;  // JPEGInterchangeFormat
constexpr uint16_t kTagThumbnailLength = 0x0202;  // JPEGInterchangeFormatLength
constexpr uint32_t kCompressionJpeg = 6;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;

// The TIFF structure inside the EXIF block, in its byte order.
class TiffView {
 public:
  explicit TiffView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ReadHeader(uint32_t& firstIfd) {
    if (bytes_.size() < kTiffHeaderSize) return false;
    if (bytes_[0] == 'I' && bytes_[1] == 'I') {
      littleEndian_ = true;
    } else if (bytes_[0] == 'M' && bytes_[1] == 'M') {
      littleEndian_ = false;
    } else {
      return false;
    }
    uint16_t magic = 0;
    return U16(2, magic) && magic == kTiffMagic && U32(4, firstIfd);
  }

  bool U16(size_t at, uint16_t& value) const {
    if (at > bytes_.size() || bytes_.size() - at < 2) return false;
    value = littleEndian_ ? uint16_t(bytes_[at] | bytes_[at + 1] << 8)
                          : uint16_t(bytes_[at] << 8 | bytes_[at + 1]);
    return true;
  }

  bool U32(size_t at, uint32_t& value) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t byte = bytes_[at + size_t(littleEndian_ ? 3 - i : i)];
      value = value << 8 | byte;
    }
    return true;
  }

  // The number of entries of the directory at `at`, when the directory and the offset of
  // the next one after its entries lie within the bytes.
  bool DirectoryEntries(size_t at, uint16_t& count) const {
    return U16(at, count) && bytes_.size() - at - 2 >= size_t{count} * kIfdEntrySize + 4;
  }

  // The value of a one-element SHORT or LONG entry, stored in the entry itself.
  bool EntryValue(size_t entry, uint32_t& value) const {
    uint16_t type = 0;
    uint32_t count = 0;
    if (!U16(entry + 2, type) || !U32(entry + 4, count) || count != 1) return false;
    if (type == kTypeLong) return U32(entry + 8, value);
    uint16_t shortValue = 0;
    if (type != kTypeShort || !U16(entry + 8, shortValue)) return false;
    value = shortValue;
    return true;
  }

  size_t size() const { return bytes_.size(); }
  uint8_t operator[](size_t at) const { return bytes_[at]; }

 private:
  std::span<const uint8_t> bytes_;
  bool littleEndian_ = true;
};

// The thumbnail named by the second directory of the TIFF structure, relative to its start.
std::optional<ByteRange> ThumbnailInTiff(std::span<const uint8_t> bytes) {
  TiffView tiff(bytes);
  uint32_t first = 0;
  uint16_t count = 0;
  if (!tiff.ReadHeader(first) || !tiff.DirectoryEntries(first, count)) return std::nullopt;
  uint32_t second = 0;
  if (!tiff.U32(size_t{first} + 2 + size_t{count} * kIfdEntrySize, second) || second == 0 ||
      !tiff.DirectoryEntries(second, count)) {
    return std::nullopt;
  }
  uint32_t offset = 0, length = 0, compression = kCompressionJpeg;
  bool hasOffset = false, hasLength = false;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = size_t{second} + 2 + i * kIfdEntrySize;
    uint16_t tag = 0;
    tiff.U16(entry, tag);
    if (tag == kTagThumbnailOffset) hasOffset = tiff.EntryValue(entry, offset);
    if (tag == kTagThumbnailLength) hasLength = tiff.EntryValue(entry, length);
    if (tag == kTagCompression && !tiff.EntryValue(entry, compression)) return std::nullopt;
  }
  if (!hasOffset || !hasLength || compression != kCompressionJpeg || length < 4) return std::nullopt;
  if (offset > tiff.size() || tiff.size() - offset < length) return std::nullopt;
  // A JPEG starts with its start-of-image marker.
  if (tiff[offset] != kMarkerStart || tiff[size_t{offset} + 1] != kStartOfImage) return std::nullopt;
  return ByteRange{offset, length};
}

}  // namespace

std::optional<ByteRange> FindExifThumbnail(std::span<const uint8_t> head) {
  if (head.size() < 4 || head[0] != kMarkerStart || head[1] != kStartOfImage) return std::nullopt;
  size_t at = 2;
  for (int segment = 0; segment < kMaxSegments; ++segment) {
    // A marker may be preceded by any number of fill bytes 0xFF.
    while (at + 1 < head.size() && head[at] == kMarkerStart && head[at + 1] == kMarkerStart) ++at;
    if (head.size() - at < 4 || head[at] != kMarkerStart) return std::nullopt;
    const uint8_t marker = head[at + 1];
    if (marker == kStartOfScan || marker == kEndOfImage) return std::nullopt;
    const size_t length = size_t{head[at + 2]} << 8 | head[at + 3];  // counts itself, not the marker
    if (length < 2 || head.size() - at - 2 < length) return std::nullopt;
    const std::span<const uint8_t> data = head.subspan(at + 4, length - 2);
    if (marker == kApp1 && data.size() >= kExifSignature.size() &&
        std::string_view(reinterpret_cast<const char*>(data.data()), kExifSignature.size()) ==
            kExifSignature) {
      const size_t tiffStart = at + 4 + kExifSignature.size();
      auto found = ThumbnailInTiff(data.subspan(kExifSignature.size()));
      if (found) found->offset += tiffStart;
      return found;
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace planovix::album
