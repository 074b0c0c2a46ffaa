/*
 * Loads an image through Qt and saves it under a path that differs only in its extension.
 */
#include "platform/qt/convert_image_file.h"

#include <QImage>

#include "platform/qt/qt_surfaces.h"

namespace planovix::platform {

bool ConvertImageFile(const std::filesystem::path& path, ImageFormat format) {
  const QImage image(QString::fromStdString(path.string()));
  if (image.isNull()) return false;
  // Only the last extension is replaced: plan.v2.tif becomes plan.v2.png for ImageFormat::Png.
  std::filesystem::path target = path;
  switch (format) {
    case ImageFormat::Png: target.replace_extension(".png"); break;
    case ImageFormat::Jpeg: target.replace_extension(".jpg"); break;
    case ImageFormat::Bmp: target.replace_extension(".bmp"); break;
  }
  return SaveImageFile(image, target);
}

}  // namespace planovix::platform
