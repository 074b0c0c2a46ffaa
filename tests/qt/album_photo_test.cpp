// Photographs made here as files: sizes and thumbnails upright by their orientation tag,
// damaged and oversized files refused with a note, conversions between the kinds, and album
// pages from the shipped templates that refer to the photographs with fitted sizes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <fstream>
#include <random>

#include "album/album_data.h"
#include "album/album_pages.h"
#include "album/folder_tools.h"
#include "model/data_moji.h"
#include "model/jww_doc.h"
#include "platform/qt/qt_image_source.h"
#include "platform/qt/qt_photo_codec.h"
#include "qt/qt_test_support.h"
#include "support/exif_jpeg.h"
#include "support/recording_progress.h"
#include "support/test_support.h"

namespace planovix::album {
namespace {

namespace fs = std::filesystem;

QByteArray JpegOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 95);
  return bytes;
}

// A picture whose left half is red and right half blue, as JPEG bytes.
QByteArray RedBlueJpeg(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 2, height, Qt::red);
  painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
  painter.end();
  return JpegOf(image);
}

// A picture whose top left quarter is `topLeft`, top right quarter `topRight` and lower half
// green: every way of turning or mirroring it looks different.
QImage Quarters(int width, int height, QColor topLeft, QColor topRight) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::green);
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 2, height / 2, topLeft);
  painter.fillRect(width / 2, 0, width - width / 2, height / 2, topRight);
  return image;
}

// The JPEG with an EXIF block holding `orientation` and, unless empty, `thumbnail`.
QByteArray WithExif(const QByteArray& jpeg, uint16_t orientation, const QByteArray& thumbnail) {
  return QByteArray::fromStdString(test::WithSegment(
      jpeg.toStdString(), test::ExifSegment({orientation, thumbnail.toStdString()})));
}

// The JPEG with an orientation tag right after its start: 6 says "turn 90° clockwise to see
// it upright", as a phone held upright writes it.
QByteArray WithOrientation(QByteArray jpeg, uint8_t orientation) {
  const char exif[] = {'\xFF', '\xE1', 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0,
                       'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00,   // TIFF header
                       0x01, 0x00,                                     // one entry
                       0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,  // 0x0112 SHORT ×1
                       static_cast<char>(orientation), 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00};  // no next directory
  jpeg.insert(2, QByteArray(exif, sizeof exif));
  return jpeg;
}

// The JPEG claiming `width` × `height` in its frame header.
QByteArray WithHeaderSize(QByteArray jpeg, int width, int height) {
  const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  EXPECT_GT(sof, 0);
  jpeg[sof + 5] = char(height >> 8);
  jpeg[sof + 6] = char(height & 0xFF);
  jpeg[sof + 7] = char(width >> 8);
  jpeg[sof + 8] = char(width & 0xFF);
  return jpeg;
}

void Write(const fs::path& path, const QByteArray& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

// A phone's photograph cut off after two thirds of its picture data, as a broken copy leaves
// it: the header and the EXIF thumbnail in front are whole, so its size reads as usual.
QByteArray CutJpeg() {
  const QByteArray whole = RedBlueJpeg(400, 300);
  return WithExif(whole.left(whole.size() * 2 / 3), 1, RedBlueJpeg(160, 120));
}

// The test folder of photographs: landscape, portrait, turned, one with a trailer after its
// picture (as some phones write), and five that are no whole picture.
void MakePhotos(const fs::path& dir) {
  Write(dir / "a_landscape.jpg", RedBlueJpeg(400, 300));
  Write(dir / "b_portrait.jpg", RedBlueJpeg(300, 400));
  Write(dir / "c_turned.jpg", WithOrientation(RedBlueJpeg(400, 300), 6));
  Write(dir / "d_corrupt.jpg", RedBlueJpeg(400, 300).left(200));
  Write(dir / "e_empty.jpg", QByteArray());
  Write(dir / "f_text.jpg", QByteArray("not a picture at all"));
  Write(dir / "g_huge.jpg", WithHeaderSize(RedBlueJpeg(40, 30), 30000, 30000));
  Write(dir / "h_cut.jpg", CutJpeg());
  Write(dir / "i_trailer.jpg", RedBlueJpeg(400, 300) + QByteArray(5000, '\x5A'));
}

constexpr uint32_t kBackground = 0xFF00FF00;  // green: no photograph is green

QRgb Pixel(const Thumbnail& t, int x, int y) { return t.pixels[size_t(y * t.side + x)]; }

TEST(PhotoCodec, ThumbnailsAreUprightAndUnreadableFilesGetANote) {
  test::TempDir dir;
  MakePhotos(dir.path());
  struct Case {
    std::string name;
    bool ok;
    PhotoSize size;
    QPoint red, blue, background;  // pixels of the thumbnail
  } const cases[] = {
      {"a_landscape.jpg", true, {400, 300}, {10, 32}, {54, 32}, {32, 2}},
      {"b_portrait.jpg", true, {300, 400}, {14, 32}, {50, 32}, {2, 32}},
      {"c_turned.jpg", true, {300, 400}, {32, 10}, {32, 54}, {2, 32}},
      {"i_trailer.jpg", true, {400, 300}, {10, 32}, {54, 32}, {32, 2}},
  };
  platform::QtPhotoCodec codec;
  for (const Case& c : cases) {
    Thumbnail thumbnail;
    PhotoSize size, headerSize;
    std::string note;
    ASSERT_TRUE(codec.MakeThumbnail(dir / c.name, 64, kBackground, thumbnail, size, note)) << c.name << note;
    ASSERT_TRUE(codec.ReadSize(dir / c.name, headerSize, note));
    EXPECT_EQ(size.width, c.size.width) << c.name;
    EXPECT_EQ(size.height, c.size.height) << c.name;
    EXPECT_EQ(headerSize.width, c.size.width) << c.name;
    EXPECT_TRUE(test::IsRed(QColor(Pixel(thumbnail, c.red.x(), c.red.y())))) << c.name;
    EXPECT_TRUE(test::IsBlue(QColor(Pixel(thumbnail, c.blue.x(), c.blue.y())))) << c.name;
    EXPECT_EQ(Pixel(thumbnail, c.background.x(), c.background.y()), kBackground) << c.name;
  }
  for (const char* name : {"d_corrupt.jpg", "e_empty.jpg", "f_text.jpg", "g_huge.jpg", "h_cut.jpg"}) {
    Thumbnail thumbnail;
    PhotoSize size;
    std::string note;
    EXPECT_FALSE(codec.MakeThumbnail(dir / name, 64, kBackground, thumbnail, size, note)) << name;
    EXPECT_FALSE(note.empty()) << name;
    EXPECT_FALSE(size.Known()) << name;
    EXPECT_EQ(thumbnail.pixels, std::vector<uint32_t>(64 * 64, kBackground)) << name;
  }
  std::string note;
  PhotoSize size;
  EXPECT_FALSE(codec.ReadSize(dir / "g_huge.jpg", size, note));
  EXPECT_NE(note.find("30000"), std::string::npos) << note;
  // The cut photograph's header is whole: only following its data to the end tells.
  EXPECT_EQ(QImageReader(QString::fromStdString((dir / "h_cut.jpg").string())).size(), QSize(400, 300));
  EXPECT_FALSE(codec.ReadSize(dir / "h_cut.jpg", size, note));
  EXPECT_NE(note.find("途中で切れています"), std::string::npos) << note;
}

enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

// The colour in the middle of the quarter of a picture placed at `place` in `thumbnail`.
std::string ColourAt(const Thumbnail& thumbnail, const ThumbnailRect& place, Corner corner) {
  const int x = place.x + place.width * (corner == kTopRight || corner == kBottomRight ? 3 : 1) / 4;
  const int y = place.y + place.height * (corner == kBottomLeft || corner == kBottomRight ? 3 : 1) / 4;
  const QColor colour(Pixel(thumbnail, x, y));
  return test::IsRed(colour) ? "red" : test::IsBlue(colour) ? "blue" : test::IsGreen(colour) ? "green" : "other";
}

// The photograph's top corners are red and blue; its embedded thumbnail has them the other
// way round, so the pixels tell which was decoded.
const QImage kQuartersPhoto = Quarters(400, 300, Qt::red, Qt::blue);
const QImage kQuartersThumbnail = Quarters(160, 120, Qt::blue, Qt::red);

TEST(PhotoCodec, EmbeddedThumbnailsAreUsedAndTurnedUprightInEveryOrientation) {
  // Where the stored picture's top left and top right corners are seen once it is upright.
  struct Case {
    uint16_t orientation;
    Corner topLeft, topRight;
  } const cases[] = {
      {1, kTopLeft, kTopRight},    {2, kTopRight, kTopLeft},     {3, kBottomRight, kBottomLeft},
      {4, kBottomLeft, kBottomRight}, {5, kTopLeft, kBottomLeft}, {6, kTopRight, kBottomRight},
      {7, kBottomRight, kTopRight}, {8, kBottomLeft, kTopLeft},
  };
  test::TempDir dir;
  platform::QtPhotoCodec codec;
  for (const Case& c : cases) {
    for (bool embedded : {false, true}) {
      const fs::path path = dir / ("photo" + std::to_string(c.orientation) + (embedded ? "t" : "") + ".jpg");
      Write(path, WithExif(JpegOf(kQuartersPhoto), c.orientation,
                           embedded ? JpegOf(kQuartersThumbnail) : QByteArray()));
      Thumbnail thumbnail;
      PhotoSize size;
      std::string note;
      ASSERT_TRUE(codec.MakeThumbnail(path, 64, kBackground, thumbnail, size, note)) << path << note;
      const bool turned = c.orientation >= 5;
      EXPECT_EQ(size.width, turned ? 300u : 400u) << path;
      EXPECT_EQ(size.height, turned ? 400u : 300u) << path;
      const ThumbnailRect place = ThumbnailPlacement(64, size.width, size.height);
      EXPECT_EQ(ColourAt(thumbnail, place, c.topLeft), embedded ? "blue" : "red") << path;
      EXPECT_EQ(ColourAt(thumbnail, place, c.topRight), embedded ? "red" : "blue") << path;
    }
  }
}

TEST(PhotoCodec, EmbeddedThumbnailsThatDoNotServeAreLeftForThePhotograph) {
  const QByteArray thumbnail = JpegOf(kQuartersThumbnail);
  const struct {
    const char* what;
    QByteArray thumbnail;
  } cases[] = {
      {"smaller than the thumbnail made", JpegOf(Quarters(32, 24, Qt::blue, Qt::red))},
      {"of another shape (bars)", JpegOf(Quarters(160, 90, Qt::blue, Qt::red))},
      {"cut in its header", thumbnail.left(100)},
      {"no picture", QByteArray("\xFF\xD8 not a picture")},
  };
  test::TempDir dir;
  platform::QtPhotoCodec codec;
  for (const auto& c : cases) {
    Write(dir / "photo.jpg", WithExif(JpegOf(kQuartersPhoto), 1, c.thumbnail));
    Thumbnail made;
    PhotoSize size;
    std::string note;
    ASSERT_TRUE(codec.MakeThumbnail(dir / "photo.jpg", 64, kBackground, made, size, note)) << c.what << note;
    const ThumbnailRect place = ThumbnailPlacement(64, size.width, size.height);
    EXPECT_EQ(ColourAt(made, place, kTopLeft), "red") << c.what;
    EXPECT_EQ(ColourAt(made, place, kBottomRight), "green") << c.what;
  }
}

TEST(PhotoCodec, PngConversionKeepsEveryPixelOfTheDecodedPhotograph) {
  // Grain in every channel, on an odd size, so every byte of every row counts.
  QImage grain(257, 131, QImage::Format_RGB32);
  std::mt19937 random(11);
  for (int y = 0; y < grain.height(); ++y) {
    for (int x = 0; x < grain.width(); ++x) grain.setPixel(x, y, random() | 0xFF000000u);
  }
  grain.setDotsPerMeterX(11811);  // 300 dots per inch
  grain.setDotsPerMeterY(11811);
  test::TempDir dir;
  Write(dir / "grain.jpg", JpegOf(grain));
  Write(dir / "turned.jpg", WithExif(JpegOf(grain), 6, {}));
  platform::QtPhotoCodec codec;
  for (const char* name : {"grain", "turned"}) {
    const fs::path jpeg = dir / (std::string(name) + ".jpg"), png = dir / (std::string(name) + ".png");
    std::string note;
    ASSERT_TRUE(codec.ConvertImageFile(jpeg, png, ImageFormat::Png, note)) << name << note;
    QImageReader jpegReader(QString::fromStdString(jpeg.string()));
    jpegReader.setAutoTransform(true);
    const QImage expected = jpegReader.read().convertToFormat(QImage::Format_RGB32);
    QImageReader pngReader(QString::fromStdString(png.string()));
    EXPECT_EQ(pngReader.format(), "png") << name;
    const QImage written = pngReader.read();
    ASSERT_FALSE(written.isNull()) << name << pngReader.errorString().toStdString();
    EXPECT_FALSE(written.hasAlphaChannel()) << name;
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected) << name;
    EXPECT_EQ(written.dotsPerMeterX(), expected.dotsPerMeterX()) << name;
  }
  // Another program's decoders (ImageMagick's libjpeg and libpng) see the same pixels.
  const QString compare = test::FindProgram("compare");
  if (compare.isEmpty()) return;
  const test::ProgramResult same = test::RunProgram(
      compare, {"-metric", "AE", QString::fromStdString((dir / "grain.jpg").string()),
                QString::fromStdString((dir / "grain.png").string()), "null:"});
  EXPECT_EQ(same.exitCode, 0) << same.output.toStdString();
  EXPECT_EQ(same.output.trimmed(), "0");
}

TEST(PhotoCodec, PngConversionKeepsColourSpaceAndTexts) {
  test::TempDir dir;
  struct Case {
    const char* name;
    QColorSpace space;
  } const cases[] = {{"wide", QColorSpace(QColorSpace::DisplayP3)}, {"srgb", QColorSpace(QColorSpace::SRgb)}};
  platform::QtPhotoCodec codec;
  for (const Case& c : cases) {
    QImage picture = Quarters(64, 48, Qt::red, Qt::blue);
    picture.setColorSpace(c.space);
    picture.setText("Description", QString::fromUtf8("工事写真"));
    const fs::path jpeg = dir / (std::string(c.name) + ".jpg"), png = dir / (std::string(c.name) + ".png");
    Write(jpeg, JpegOf(picture));
    std::string note;
    ASSERT_TRUE(codec.ConvertImageFile(jpeg, png, ImageFormat::Png, note)) << note;
    const QImage written(QString::fromStdString(png.string()));
    EXPECT_EQ(written.colorSpace(), c.space) << c.name;
    EXPECT_EQ(written.text("Description"), QString::fromUtf8("工事写真")) << c.name;
  }
}

TEST(PhotoCodec, ConversionsWriteUprightPicturesOfTheTargetKind) {
  test::TempDir dir;
  MakePhotos(dir.path());
  platform::QtPhotoCodec codec;
  struct Case {
    std::string source, target;
    ImageFormat format;
    const char* kind;
  } const cases[] = {
      {"c_turned.jpg", "c_turned.png", ImageFormat::Png, "png"},
      {"c_turned.png", "c_turned.bmp", ImageFormat::Bmp, "bmp"},
      {"c_turned.bmp", "back.jpg", ImageFormat::Jpeg, "jpeg"},
  };
  for (const Case& c : cases) {
    std::string note;
    ASSERT_TRUE(codec.ConvertImageFile(dir / c.source, dir / c.target, c.format, note)) << note;
    QImageReader reader(QString::fromStdString((dir / c.target).string()));
    EXPECT_EQ(reader.format(), QByteArray(c.kind)) << c.target;
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), QSize(300, 400)) << c.target;
    EXPECT_TRUE(test::IsRed(image.pixelColor(150, 50))) << c.target;
  }
  std::string note;
  EXPECT_FALSE(codec.ConvertImageFile(dir / "f_text.jpg", dir / "f_text.png", ImageFormat::Png, note));
  EXPECT_FALSE(fs::exists(dir / "f_text.png"));
}

// A photo folder is someone else's to prepare: a target planted as a link is not written
// through (the file it names stays), and a named pipe under a photograph's name is refused at
// once, never waited on, by every reading.
TEST(PhotoCodec, NothingIsReadOrWrittenThroughLinksOrPipesInThePhotoFolder) {
  test::TempDir dir, elsewhere;
  {
    std::ofstream out(dir / "a.jpg", std::ios::binary);
    const QByteArray bytes = RedBlueJpeg(40, 30);
    out.write(bytes.constData(), bytes.size());
  }
  std::ofstream(elsewhere / "victim.png", std::ios::binary) << "keep me";
  fs::create_symlink(elsewhere / "victim.png", dir / "a.png");
  ASSERT_EQ(mkfifo((dir / "p.jpg").c_str(), 0644), 0);
  util::Folder folder;
  ASSERT_TRUE(folder.Open(dir.path()));
  platform::QtPhotoCodec codec;
  std::string note;
  EXPECT_FALSE(codec.ConvertImageFile(util::FileRef(folder, "a.jpg"), util::FileRef(folder, "a.png"), ImageFormat::Png, note));
  EXPECT_NE(note.find("not a regular file"), std::string::npos) << note;
  EXPECT_TRUE(fs::is_symlink(dir / "a.png"));
  const std::vector<uint8_t> kept = test::ReadBytes(elsewhere / "victim.png");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");

  PhotoSize size;
  Thumbnail thumbnail;
  EXPECT_FALSE(codec.ReadSize(util::FileRef(folder, "p.jpg"), size, note));
  EXPECT_NE(note.find("a named pipe"), std::string::npos) << note;
  EXPECT_FALSE(codec.MakeThumbnail(util::FileRef(folder, "p.jpg"), 64, 0, thumbnail, size, note));
  EXPECT_FALSE(codec.ConvertImageFile(util::FileRef(folder, "p.jpg"), util::FileRef(folder, "p.png"), ImageFormat::Png, note));
  EXPECT_FALSE(fs::exists(dir / "p.png"));
  EXPECT_TRUE(fs::is_fifo(dir / "p.jpg"));
}

TEST(PhotoCodec, PicturesInDrawingsAreDrawnUpright) {
  test::TempDir dir;
  Write(dir / "turned.jpg", WithOrientation(RedBlueJpeg(400, 300), 6));
  platform::QtImageSource images;
  const auto image = images.Load(dir / "turned.jpg");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 300);
  EXPECT_EQ(image->height, 400);
}

TEST(AlbumPages, PhotoFolderToPagesFromTheShippedTemplate) {
  test::TempDir dir;
  MakePhotos(dir.path());
  std::vector<PhotoEntry> photos = ListPhotos(dir.path(), "jpg");
  ASSERT_EQ(photos.size(), 9u);
  photos[1].texts[TextIndex(6)] = "portrait title";
  ASSERT_TRUE(SaveAlbumData(dir.path(), photos));
  for (PhotoEntry& p : photos) p.texts = {};
  ASSERT_TRUE(LoadAlbumData(dir.path(), photos));
  platform::QtPhotoCodec codec;
  for (PhotoEntry& p : photos) codec.ReadSize(dir / p.fileName, p.size, p.note);

  const fs::path tmpl = fs::path(PLANOVIX_ALBUM_FILES) / "TempFiles" / "album2p.jww";
  PlainAlbumDocument document;
  test::RecordingProgressHost progress;
  const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), photos, {}, progress);
  ASSERT_EQ(run.leftOut.size(), 5u);
  EXPECT_TRUE(run.leftOut[4].starts_with("h_cut.jpg: ")) << run.leftOut[4];
  ASSERT_EQ(run.written, 2);
  model::CJwwDoc page;
  ASSERT_TRUE(page.ReadFile(dir / "album2p001.jww"));
  std::vector<std::pair<std::string, double>> pictures;
  bool titled = false;
  for (const auto& e : page.entities) {
    if (e->GetRuntimeClass() != model::EntityClass::Moji) continue;
    const auto& text = static_cast<const model::CDataMoji&>(*e);
    if (text.isImage) pictures.emplace_back(text.imagePath, text.imageWidth / text.imageHeight);
    titled = titled || text.text == "portrait title ";
  }
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].first, "a_landscape.jpg");
  EXPECT_NEAR(pictures[0].second, 4.0 / 3, 1e-6);
  EXPECT_EQ(pictures[1].first, "b_portrait.jpg");
  EXPECT_NEAR(pictures[1].second, 3.0 / 4, 1e-6);
  EXPECT_TRUE(titled);
}

}  // namespace
}  // namespace planovix::album
