#pragma once
// An image file saved again in another format beside itself: same folder and name, the
// extension of the format, the encoder's default settings. Used by the image conversions over
// a folder.
#include <filesystem>

namespace planovix::platform {

enum class ImageFormat { Png, Jpeg, Bmp };

// False when the file could not be read or the copy not written; nothing is told (the caller
// decides what a folder-wide run reports).
bool ConvertImageFile(const std::filesystem::path& path, ImageFormat format);

}  // namespace planovix::platform
