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
