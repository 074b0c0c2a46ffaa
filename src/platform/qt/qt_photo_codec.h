#pragma once
// Photographs read and written by Qt's image plugins: sizes from the header alone, pictures
// turned upright by their orientation tag, thumbnails decoded at reduced size (a JPEG is then
// decoded at 1/2 to 1/8 of its size for almost nothing), and conversions written through a
// temporary file so a failed write never leaves half a picture. Files are opened as
// util/folder_file.h says: names in a folder are never read or written through a link.
#include "album/photo_codec.h"

namespace planovix::platform {

class QtPhotoCodec final : public album::PhotoCodec {
 public:
  static constexpr int kJpegQuality = 90;

  bool ReadSize(const util::FileRef& file, album::PhotoSize& size, std::string& note) override;
  bool MakeThumbnail(const util::FileRef& file, int side, uint32_t background, album::Thumbnail& thumbnail,
                     album::PhotoSize& size, std::string& note) override;
  bool ConvertImageFile(const util::FileRef& source, const util::FileRef& target, album::ImageFormat format,
                        std::string& note) override;
};

}  // namespace planovix::platform
