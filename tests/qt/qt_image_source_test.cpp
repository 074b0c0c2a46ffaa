// Image files: decoded to ARGB, kept until the file changes, within a bounded cache.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>

#include "model/image_reference.h"
#include "platform/qt/qt_image_source.h"
#include "render/image_lookup.h"
#include "support/test_support.h"

namespace planovix::platform {
namespace {

// Writes a 2 × 1 PNG of the two ARGB colours.
void WritePng(const std::filesystem::path& path, uint32_t left, uint32_t right) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, left);
  image.setPixel(1, 0, right);
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

TEST(QtImageSource, DecodesToArgbWords) {
  test::TempDir dir;
  WritePng(dir / "a.png", 0xFFFF0000, 0x8000FF00);
  QtImageSource images;
  EXPECT_TRUE(images.Exists(dir / "a.png"));
  auto image = images.Load(dir / "a.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->pixels, (std::vector<uint32_t>{0xFFFF0000, 0x8000FF00}));
  // Missing files and bytes that are no picture give nothing.
  EXPECT_FALSE(images.Exists(dir / "none.png"));
  EXPECT_FALSE(images.Load(dir / "none.png"));
  std::ofstream(dir / "text.png") << "not a picture";
  EXPECT_FALSE(images.Load(dir / "text.png"));
  EXPECT_FALSE(images.Load(dir.path()));
}

TEST(QtImageSource, KeepsTheDecodedImageUntilTheFileChanges) {
  test::TempDir dir;
  const auto path = dir / "a.png";
  WritePng(path, 0xFFFF0000, 0xFF0000FF);
  QtImageSource images;
  auto first = images.Load(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(images.Load(path), first);
  // New contents with a later time: decoded again.
  WritePng(path, 0xFF00FF00, 0xFF00FF00);
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(10));
  auto second = images.Load(path);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->pixels[0], 0xFF00FF00u);
  EXPECT_EQ(images.Load(path), second);
}

TEST(QtImageSource, DropsTheLeastRecentlyUsedImagesBeyondItsBound) {
  test::TempDir dir;
  for (const char* name : {"a.png", "b.png", "c.png"}) WritePng(dir / name, 0xFF000000, 0xFFFFFFFF);
  // Room for two images of 2 × 1 pixels.
  QtImageSource images(2 * 2 * sizeof(uint32_t));
  auto a = images.Load(dir / "a.png");
  auto b = images.Load(dir / "b.png");
  EXPECT_EQ(images.Load(dir / "a.png"), a);  // a is now the most recent
  auto c = images.Load(dir / "c.png");       // b goes
  EXPECT_EQ(images.Load(dir / "a.png"), a);
  EXPECT_EQ(images.Load(dir / "c.png"), c);
  EXPECT_NE(images.Load(dir / "b.png"), b);
}

TEST(QtImageSource, DecodesOnlyTheRasterFormatsOfPicturesByTheirContents) {
  test::TempDir dir;
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  struct Case {
    const char* name;
    const char* format;  // written by Qt; none: the file holds `text`
    const char* text;
    bool decoded;
  };
  const Case cases[] = {
      {"a.jpg", "JPEG", nullptr, true},
      {"a.bmp", "BMP", nullptr, true},
      {"b.png", "PNG", nullptr, true},
      {"jpeg-named.png", "JPEG", nullptr, true},
      // A vector drawing under a picture's name is no picture of a drawing.
      {"drawing.png", nullptr,
       "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'><rect width='200' "
       "height='200' fill='red'/></svg>",
       false},
      {"c.png", "PPM", nullptr, false},
  };
  QtImageSource images;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir / c.name;
    if (c.format) {
      ASSERT_TRUE(image.save(QString::fromStdString(path.string()), c.format));
    } else {
      std::ofstream(path) << c.text;
    }
    const auto decoded = images.Load(path);
    EXPECT_EQ(decoded != nullptr, c.decoded);
    if (decoded) EXPECT_EQ(decoded->width, 4);
  }
}

TEST(QtImageSource, AFileIsDecodedOnceUnderEverySpellingOfItsPath) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "sub");
  WritePng(dir / "a.png", 0xFFFF0000, 0xFF0000FF);
  std::filesystem::create_symlink(dir / "a.png", dir / "link.png");
  std::filesystem::create_hard_link(dir / "a.png", dir / "sub" / "hard.png");
  QtImageSource images;
  const auto first = images.Load(dir / "a.png");
  ASSERT_TRUE(first);
  for (const std::filesystem::path& spelling :
       {dir / "." / "a.png", dir / "sub" / ".." / "a.png", dir / "link.png", dir / "sub" / "hard.png",
        dir / "sub" / ".." / "." / "link.png"}) {
    SCOPED_TRACE(spelling);
    EXPECT_EQ(images.Load(spelling), first);
  }
}

TEST(QtImageSource, FilesBeyondTheSizeLimitAreRefusedBeforeTheyAreRead) {
  test::TempDir dir;
  // A picture that decodes, then a hole up to one byte past the limit: nothing of it is
  // read. (A sparse file of 40 GB once ended the program for want of memory.)
  const auto path = dir / "huge.png";
  WritePng(path, 0xFFFF0000, 0xFF0000FF);
  QtImageSource images;
  ASSERT_TRUE(images.Load(path));
  std::filesystem::resize_file(path, QtImageSource::kMaxImageFileBytes + 1);
  EXPECT_FALSE(images.Load(path));
  std::filesystem::resize_file(path, uint64_t{40} << 30);
  EXPECT_FALSE(images.Load(path));
}

// A picture referenced by a relative folder belongs to the drawing: it is found in the
// drawing's folder, whatever folder the program was started from.
TEST(ImageLookup, RelativeFoldersAreFoundBesideTheDrawingFirst) {
  test::TempDir drawing, elsewhere;
  std::filesystem::create_directories(drawing / "sub");
  std::filesystem::create_directories(elsewhere / "sub");
  WritePng(drawing / "sub" / "a.png", 0xFFFF0000, 0xFFFF0000);
  WritePng(elsewhere / "sub" / "a.png", 0xFF0000FF, 0xFF0000FF);
  WritePng(elsewhere / "sub" / "b.png", 0xFF0000FF, 0xFF0000FF);
  const std::filesystem::path startedIn = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  QtImageSource images;
  auto find = [&](const std::string& reference) {
    model::ImageReferenceFields fields;
    model::ParseImageReference("^@BM" + reference + ",80,60", fields);
    return render::FindImageFile(fields, drawing.path(), images);
  };
  const auto slash = find("sub/a.png"), backslash = find("sub\\a.png");
  // A picture only the working folder has is still found there.
  const auto onlyThere = find("sub/b.png");
  const bool foundThere = onlyThere && std::filesystem::equivalent(elsewhere / "sub" / "b.png", *onlyThere);
  std::filesystem::current_path(startedIn);
  EXPECT_EQ(slash, drawing / "sub" / "a.png");
  EXPECT_EQ(backslash, drawing / "sub" / "a.png");
  EXPECT_TRUE(foundThere);
}

}  // namespace
}  // namespace planovix::platform
