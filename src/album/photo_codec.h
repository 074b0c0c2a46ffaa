#pragma once
// What the album needs of image files: their upright size, small pictures for the table, and
// conversion between JPEG, BMP and PNG. Decoding is the platform's (platform/qt); the album
// logic is written against this interface and tested with a fake.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "util/folder_file.h"

namespace planovix::album {

// Pictures larger than this many pixels are refused before their pixels are decoded: a
// 30 000 × 30 000 header must not make the program allocate gigabytes.
inline constexpr uint64_t kMaxPhotoPixels = uint64_t{100} * 1000 * 1000;

// The size of a photograph as it is meant to be seen: a picture whose orientation tag says
// it was taken turned has its width and height swapped.
struct PhotoSize {
  unsigned width = 0, height = 0;
  bool Known() const { return width > 0 && height > 0; }
};

// A square thumbnail, 32-bit 0xAARRGGBB pixels row by row.
struct Thumbnail {
  int side = 0;
  std::vector<uint32_t> pixels;
};

enum class ImageFormat { Jpeg, Bmp, Png };

// Files are read and written as util::FileRef: the album and the folder tools give names in
// the photo folder, which are read only when they are regular files lying there, and
// replaced without ever writing through a link.
class PhotoCodec {
 public:
  virtual ~PhotoCodec() = default;
  // The upright size from the file's header, without decoding pixels; false with a note for
  // a file that is no picture, is damaged, too large, or a JPEG cut short (jpeg_end.h).
  virtual bool ReadSize(const util::FileRef& file, PhotoSize& size, std::string& note) = 0;
  // The picture upright, decoded at reduced size and fitted into a `side` square cleared to
  // `background` (see ThumbnailPlacement); `size` gets the upright full size. False with a
  // note, as ReadSize. Safe to call from several threads at once.
  virtual bool MakeThumbnail(const util::FileRef& file, int side, uint32_t background, Thumbnail& thumbnail,
                             PhotoSize& size, std::string& note) = 0;
  // Writes the picture of `source` to `target` in `format` (JPEG at the default quality);
  // the target is replaced only once it is complete. Safe to call from several threads.
  virtual bool ConvertImageFile(const util::FileRef& source, const util::FileRef& target, ImageFormat format,
                                std::string& note) = 0;
};

// Where a picture of `width` × `height` pixels stands in a `side` square: the longer side
// fills it, the shorter is centred.
struct ThumbnailRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ThumbnailRect&) const = default;
};
ThumbnailRect ThumbnailPlacement(int side, unsigned width, unsigned height);

}  // namespace planovix::album
