#include "platform/qt/qt_photo_codec.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <cstring>
#include <memory>
#include <span>

#include "album/exif_thumbnail.h"
#include "album/jpeg_end.h"
#include "platform/qt/png_writer.h"

namespace planovix::platform {
namespace {

// Below 50 Qt's JPEG reader takes its fast path (fast DCT, plain upsampling).
constexpr int kThumbnailDecodeQuality = 25;
// PNG files are written by WritePng; the pictures it does not take go to Qt's writer, which
// maps the quality to the compression level: 80 gives zlib level 1, several times faster than
// the default for files about a fifth larger. Nothing of the picture is lost either way.
constexpr int kPngQuality = 80;
// An embedded thumbnail larger than this on a side is no thumbnail: the photograph is decoded.
constexpr int kMaxEmbeddedThumbnailSide = 1024;

// Enough for the largest picture the program takes, in 32-bit pixels.
constexpr int kAllocationLimitMb = static_cast<int>(album::kMaxPhotoPixels * 4 / (1024 * 1024)) + 1;

QString ToQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

bool Turned(const QImageReader& reader) {
  return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// Opens `path` for reading upright and checks its header: a picture Qt can read, of a size
// the program can hold. `stored` is the size as stored, `upright` as meant to be seen.
std::unique_ptr<QImageReader> OpenChecked(const std::filesystem::path& path, QSize& stored,
                                          album::PhotoSize& upright, std::string& note) {
  auto reader = std::make_unique<QImageReader>(ToQString(path));
  reader->setAutoTransform(true);
  reader->setAllocationLimit(kAllocationLimitMb);
  stored = reader->size();
  if (!reader->canRead() || !stored.isValid() || stored.isEmpty()) {
    note = "画像として読めません (" + reader->errorString().toStdString() + ")";
    return nullptr;
  }
  const uint64_t pixels = uint64_t(stored.width()) * uint64_t(stored.height());
  if (pixels > album::kMaxPhotoPixels) {
    note = "画像が大きすぎます (" + std::to_string(stored.width()) + " × " +
           std::to_string(stored.height()) + ")";
    return nullptr;
  }
  const bool turned = Turned(*reader);
  upright.width = static_cast<unsigned>(turned ? stored.height() : stored.width());
  upright.height = static_cast<unsigned>(turned ? stored.width() : stored.height());
  return reader;
}

// The thumbnail a JPEG file carries in its EXIF block, as stored (not yet upright), when it
// decodes, has the proportions of the photograph's `stored` size and is at least `wanted`
// large; else a null image. Thumbnails of another shape carry bars or are squeezed.
QImage EmbeddedThumbnail(const std::filesystem::path& path, QSize stored, QSize wanted) {
  QFile file(ToQString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(qint64(album::kExifSearchBytes));
  const auto range = album::FindExifThumbnail(
      std::span(reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size())));
  if (!range) return {};
  QByteArray bytes = head.sliced(qsizetype(range->offset), qsizetype(range->length));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "jpeg");
  const QSize size = reader.size();
  if (size.width() < wanted.width() || size.height() < wanted.height() ||
      size.width() > kMaxEmbeddedThumbnailSide || size.height() > kMaxEmbeddedThumbnailSide) {
    return {};
  }
  // Rounding to whole pixels leaves the proportions off by less than a thumbnail pixel.
  const qint64 skew = qAbs(qint64(size.width()) * stored.height() - qint64(size.height()) * stored.width());
  if (skew > qMax(stored.width(), stored.height())) return {};
  return reader.read();
}

// `image` turned as an orientation tag says: mirrored first, then turned a quarter clockwise.
QImage Upright(QImage image, QImageIOHandler::Transformations transformation) {
  image = image.mirrored(transformation.testFlag(QImageIOHandler::TransformationMirror),
                         transformation.testFlag(QImageIOHandler::TransformationFlip));
  if (transformation.testFlag(QImageIOHandler::TransformationRotate90)) {
    image = image.transformed(QTransform().rotate(90));
  }
  return image;
}

const char* FormatName(album::ImageFormat format) {
  switch (format) {
    case album::ImageFormat::Jpeg: return "jpg";
    case album::ImageFormat::Bmp: return "bmp";
    case album::ImageFormat::Png: return "png";
  }
  return "png";
}

// The photograph's size when it can go into an album: readable, of a size the program can
// hold, and, for a JPEG, not cut short (its header would still give the size and a decoder
// would fill the missing part with grey).
std::unique_ptr<QImageReader> OpenWhole(const std::filesystem::path& path, QSize& stored,
                                        album::PhotoSize& upright, std::string& note) {
  auto reader = OpenChecked(path, stored, upright, note);
  if (reader && reader->format() == "jpeg" && !album::JpegPictureComplete(path, note)) {
    upright = {};
    return nullptr;
  }
  return reader;
}

}  // namespace

bool QtPhotoCodec::ReadSize(const std::filesystem::path& path, album::PhotoSize& size,
                            std::string& note) {
  QSize stored;
  return OpenWhole(path, stored, size, note) != nullptr;
}

bool QtPhotoCodec::MakeThumbnail(const std::filesystem::path& path, int side, uint32_t background,
                                 album::Thumbnail& thumbnail, album::PhotoSize& size,
                                 std::string& note) {
  thumbnail.side = side;
  thumbnail.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side),
                          background | 0xFF000000u);
  QSize stored;
  auto reader = OpenWhole(path, stored, size, note);
  if (!reader) return false;
  album::ThumbnailRect place = album::ThumbnailPlacement(side, size.width, size.height);
  place.width = std::max(place.width, 1);
  place.height = std::max(place.height, 1);
  // Sizes as stored, before the picture is turned upright.
  const QSize wanted = Turned(*reader) ? QSize(place.height, place.width) : QSize(place.width, place.height);
  QImage picture;
  if (reader->format() == "jpeg") picture = EmbeddedThumbnail(path, stored, wanted);
  if (!picture.isNull()) {
    picture = Upright(picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                      reader->transformation());
  } else {
    // A thumbnail needs no careful decoding: the faster DCT, no fancy upsampling.
    reader->setQuality(kThumbnailDecodeQuality);
    reader->setScaledSize(wanted);
    picture = reader->read();
  }
  if (picture.isNull()) {
    note = "画像を読み込めません (" + reader->errorString().toStdString() + ")";
    return false;
  }
  QImage square(side, side, QImage::Format_RGB32);
  square.fill(QColor::fromRgb(background));
  {
    QPainter painter(&square);
    painter.drawImage(QRect(place.x, place.y, place.width, place.height), picture);
  }
  for (int y = 0; y < side; ++y) {
    std::memcpy(thumbnail.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(side),
                square.constScanLine(y), static_cast<size_t>(side) * sizeof(uint32_t));
  }
  return true;
}

bool QtPhotoCodec::ConvertImageFile(const std::filesystem::path& source,
                                    const std::filesystem::path& target, album::ImageFormat format,
                                    std::string& note) {
  QSize stored;
  album::PhotoSize upright;
  auto reader = OpenChecked(source, stored, upright, note);
  if (!reader) return false;
  QImage picture = reader->read();
  if (picture.isNull()) {
    note = "画像を読み込めません (" + reader->errorString().toStdString() + ")";
    return false;
  }
  // JPEG and BMP hold no transparency: the picture is put on white, as it would be shown.
  if (format != album::ImageFormat::Png && picture.hasAlphaChannel()) {
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, picture);
    picture = opaque;
  }
  QSaveFile file(ToQString(target));
  if (!file.open(QIODevice::WriteOnly)) {
    note = file.errorString().toStdString();
    return false;
  }
  if (format == album::ImageFormat::Png && WritePngTakes(picture)) {
    QString error;
    if (!WritePng(std::move(picture), file, error)) {
      note = error.toStdString();
      file.cancelWriting();
      return false;
    }
  } else {
    QImageWriter writer(&file, FormatName(format));
    if (format == album::ImageFormat::Jpeg) writer.setQuality(kJpegQuality);
    if (format == album::ImageFormat::Png) writer.setQuality(kPngQuality);
    if (!writer.write(picture)) {
      note = writer.errorString().toStdString();
      file.cancelWriting();
      return false;
    }
  }
  if (!file.commit()) {
    note = file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace planovix::platform
