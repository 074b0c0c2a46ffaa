#pragma once
// Photographs read and written by Qt's image plugins: sizes from the header alone, pictures
// turned upright by their orientation tag, thumbnails decoded at reduced size (a JPEG is then
// decoded at 1/2 to 1/8 of its size for almost nothing), and conversions written through a
// temporary file so a failed write never leaves half a picture.
#include "album/photo_codec.h"

namespace planovix::platform {

class QtPhotoCodec final : public album::PhotoCodec {
 public:
  static constexpr int kJpegQuality = 90;

  bool ReadSize(const std::filesystem::path& path, album::PhotoSize& size, std::string& note) override;
  bool MakeThumbnail(const std::filesystem::path& path, int side, uint32_t background,
                     album::Thumbnail& thumbnail, album::PhotoSize& size, std::string& note) override;
  bool ConvertImageFile(const std::filesystem::path& source, const std::filesystem::path& target,
                        album::ImageFormat format, std::string& note) override;
};

}  // namespace planovix::platform
