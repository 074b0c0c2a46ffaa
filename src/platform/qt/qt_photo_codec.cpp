#include "platform/qt/qt_photo_codec.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <span>

#include "album/exif_thumbnail.h"
#include "album/jpeg_end.h"
#include "platform/qt/png_writer.h"
#include "util/file_bytes.h"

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

bool Turned(const QImageReader& reader) {
  return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// The file opened as util::OpenForReading opens it (a regular file only; a name in a folder
// never through a link; a named pipe never waited on), as a device Qt reads.
std::unique_ptr<QFile> OpenPictureFile(const util::FileRef& file, std::string& note) {
  std::string error;
  const int fd = util::OpenForReading(file, nullptr, &error);
  if (fd < 0) {
    note = "画像を開けません (" + error + ")";
    return nullptr;
  }
  auto device = std::make_unique<QFile>();
  if (!device->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    note = "画像を開けません (" + device->errorString().toStdString() + ")";
    return nullptr;
  }
  return device;
}

// A picture being read: the reader and the file it reads (the reader goes first).
struct OpenPicture {
  std::unique_ptr<QFile> file;
  std::unique_ptr<QImageReader> reader;
  explicit operator bool() const { return reader != nullptr; }
  QImageReader* operator->() const { return reader.get(); }
  QImageReader& operator*() const { return *reader; }
};

// Opens `file` for reading upright and checks its header: a picture Qt can read, of a size
// the program can hold. `stored` is the size as stored, `upright` as meant to be seen.
OpenPicture OpenChecked(const util::FileRef& file, QSize& stored, album::PhotoSize& upright, std::string& note) {
  OpenPicture picture;
  picture.file = OpenPictureFile(file, note);
  if (!picture.file) return picture;
  auto reader = std::make_unique<QImageReader>(picture.file.get());
  reader->setAutoTransform(true);
  reader->setAllocationLimit(kAllocationLimitMb);
  stored = reader->size();
  if (!reader->canRead() || !stored.isValid() || stored.isEmpty()) {
    note = "画像として読めません (" + reader->errorString().toStdString() + ")";
    return picture;
  }
  const uint64_t pixels = uint64_t(stored.width()) * uint64_t(stored.height());
  if (pixels > album::kMaxPhotoPixels) {
    note = "画像が大きすぎます (" + std::to_string(stored.width()) + " × " +
           std::to_string(stored.height()) + ")";
    return picture;
  }
  const bool turned = Turned(*reader);
  upright.width = static_cast<unsigned>(turned ? stored.height() : stored.width());
  upright.height = static_cast<unsigned>(turned ? stored.width() : stored.height());
  picture.reader = std::move(reader);
  return picture;
}

// Qt's image writers write into an atomic save of the target, front to back.
class AtomicWriterDevice final : public QIODevice {
 public:
  explicit AtomicWriterDevice(util::AtomicFileWriter& writer) : writer_(writer) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    writer_.Write(std::span(reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(size)));
    return size;
  }

 private:
  util::AtomicFileWriter& writer_;
};

// The thumbnail a JPEG file carries in its EXIF block, as stored (not yet upright), when it
// decodes, has the proportions of the photograph's `stored` size and is at least `wanted`
// large; else a null image. Thumbnails of another shape carry bars or are squeezed.
QImage EmbeddedThumbnail(const util::FileRef& path, QSize stored, QSize wanted) {
  std::string note;
  std::unique_ptr<QFile> file = OpenPictureFile(path, note);
  if (!file) return {};
  const QByteArray head = file->read(qint64(album::kExifSearchBytes));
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
OpenPicture OpenWhole(const util::FileRef& file, QSize& stored, album::PhotoSize& upright, std::string& note) {
  auto picture = OpenChecked(file, stored, upright, note);
  if (picture && picture->format() == "jpeg" && !album::JpegPictureComplete(file, note)) {
    upright = {};
    return {};
  }
  return picture;
}

}  // namespace

bool QtPhotoCodec::ReadSize(const util::FileRef& path, album::PhotoSize& size, std::string& note) {
  QSize stored;
  return static_cast<bool>(OpenWhole(path, stored, size, note));
}

bool QtPhotoCodec::MakeThumbnail(const util::FileRef& path, int side, uint32_t background,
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

bool QtPhotoCodec::ConvertImageFile(const util::FileRef& source, const util::FileRef& target,
                                    album::ImageFormat format, std::string& note) {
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
  // The target is replaced only once complete, and never through a link in the folder.
  util::AtomicFileWriter saved;
  if (!saved.Open(target)) {
    note = saved.error();
    return false;
  }
  AtomicWriterDevice file(saved);
  if (format == album::ImageFormat::Png && WritePngTakes(picture)) {
    QString error;
    if (!WritePng(std::move(picture), file, error)) {
      note = error.toStdString();
      return false;
    }
  } else {
    QImageWriter writer(&file, FormatName(format));
    if (format == album::ImageFormat::Jpeg) writer.setQuality(kJpegQuality);
    if (format == album::ImageFormat::Png) writer.setQuality(kPngQuality);
    if (!writer.write(picture)) {
      note = writer.errorString().toStdString();
      return false;
    }
  }
  if (!saved.Commit()) {
    note = saved.error();
    return false;
  }
  return true;
}

}  // namespace planovix::platform
