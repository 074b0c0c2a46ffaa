#pragma once
// JPEG files as cameras and phones write them: an EXIF block right after the start marker
// with the orientation in the first directory and a small JPEG of the picture in the second.
#include <cstdint>
#include <string>
#include <string_view>

namespace planovix::test {

struct ExifBlock {
  uint16_t orientation = 1;     // 0: no orientation entry
  std::string thumbnail;        // JPEG bytes; empty: no second directory
  bool bigEndian = false;       // "MM" byte order instead of "II"
};

// The APP1 segment, marker and length included.
std::string ExifSegment(const ExifBlock& block);

// `jpeg` with `segment` inserted right after its start-of-image marker.
std::string WithSegment(std::string jpeg, std::string_view segment);

}  // namespace planovix::test
