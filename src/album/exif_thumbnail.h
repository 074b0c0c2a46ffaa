#pragma once
// Phone and camera photographs carry a small JPEG of themselves in their EXIF block (about
// 160 × 120). Decoding it costs a fraction of decoding the photograph even at 1/8 of its size,
// which still has to read every block of the file. This finds it in the first bytes of a JPEG
// file; every offset, count and length is checked against the bytes given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace planovix::album {

// How much of a file's start is read to look for the block: it is among the segments before
// the picture's data, each of which holds at most 64 KiB.
inline constexpr size_t kExifSearchBytes = 256 * 1024;

struct ByteRange {
  size_t offset = 0, length = 0;
  bool operator==(const ByteRange&) const = default;
};

// Where the embedded thumbnail lies in `head`, the start of a JPEG file: nothing when the
// file has no EXIF block, the block no second directory with a JPEG thumbnail, or when any
// part of the way to it or the thumbnail itself is not wholly within `head`.
std::optional<ByteRange> FindExifThumbnail(std::span<const uint8_t> head);

}  // namespace planovix::album
