// Any bytes as the start of a JPEG file. Looking for the EXIF thumbnail must end, and what it
// finds must lie wholly within the bytes and start as a JPEG does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "album/exif_thumbnail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto found = planovix::album::FindExifThumbnail(std::span(data, size));
  if (!found) return 0;
  if (found->offset > size || size - found->offset < found->length || found->length < 2) std::abort();
  if (data[found->offset] != 0xFF || data[found->offset + 1] != 0xD8) std::abort();
  return 0;
}
