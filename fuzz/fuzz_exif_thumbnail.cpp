// Any bytes as a JPEG file. Looking for the EXIF thumbnail must end, and what it finds must lie
// wholly within the bytes and start as a JPEG does. Following the file to the end of its
// picture must end too, and give the same answer however the bytes come in pieces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "album/exif_thumbnail.h"
#include "album/jpeg_end.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace planovix::album;
  const std::span<const uint8_t> bytes(data, size);
  JpegEndScanner whole, pieces;
  whole.Feed(bytes);
  const size_t cut = size == 0 ? 0 : data[0] % size;
  pieces.Feed(bytes.first(cut));
  pieces.Feed(bytes.subspan(cut));
  if (whole.Ended() != pieces.Ended() || whole.Broken() != pieces.Broken() || whole.InScan() != pieces.InScan()) {
    std::abort();
  }
  const auto found = FindExifThumbnail(bytes);
  if (!found) return 0;
  if (found->offset > size || size - found->offset < found->length || found->length < 2) std::abort();
  if (data[found->offset] != 0xFF || data[found->offset + 1] != 0xD8) std::abort();
  return 0;
}
