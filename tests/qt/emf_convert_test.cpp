// Metafiles as real players show them: LibreOffice and Inkscape convert a written EMF to PNG,
// and the picture must be there and in place. Skipped where those programs are not installed.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "platform/emf/emf_graphics.h"
#include "platform/qt/qt_font_source.h"
#include "qt/qt_test_support.h"
#include "support/test_support.h"

namespace planovix::platform {
namespace {

using render::Argb;
using render::PointF;

constexpr float kDpi = 300;
constexpr float kWidthMm = 100, kHeightMm = 60;
float Dots(float mm) { return mm * kDpi / 25.4f; }
PointF At(float xMm, float yMm) { return {Dots(xMm), Dots(yMm)}; }

// Where the turned picture goes: 20 × 12 mm, its lower left corner at (70, 55) mm, turned
// 30 degrees counter-clockwise.
render::Affine PictureTransform() {
  return render::Affine::Rotation(-30).Then(render::Affine::Translation(Dots(70), Dots(55)));
}

// A page with a frame at its edges (so that the page can be found in any player's output), a
// red block, a blue dashed line, a glyph, a turned green picture and a clipped blue ellipse.
std::filesystem::path WritePage(const test::TempDir& dir, const char* name, emf::EmfOptions options) {
  emf::EmfGraphics emf(static_cast<int>(std::lround(Dots(kWidthMm))), static_cast<int>(std::lround(Dots(kHeightMm))),
                       kDpi, options);
  const PointF frame[] = {At(0.2f, 0.2f), At(99.8f, 0.2f), At(99.8f, 59.8f), At(0.2f, 59.8f), At(0.2f, 0.2f)};
  emf.DrawPolyline(frame, {Argb{255, 0, 0, 0}, Dots(0.4f), {}});
  const PointF block[] = {At(10, 10), At(30, 10), At(30, 50), At(10, 50)};
  emf.FillPolygon(block, Argb{255, 255, 0, 0});
  const PointF dashed[] = {At(40, 15), At(90, 15)};
  emf.DrawPolyline(dashed, {Argb{255, 0, 0, 255}, Dots(1), {2, 1}});
  QtFontSource fonts;
  render::Path glyph = fonts.Outline(u"図", u"ＭＳ ゴシック", {}, Dots(15), false);
  glyph.Transform(render::Affine::Translation(Dots(38), Dots(22)));
  emf.FillPath(glyph, Argb{255, 0, 0, 0});
  const render::ImageData green{2, 2, {0xFF00C000, 0xFF00C000, 0xFF00C000, 0xFF00C000}};
  emf.DrawImage(green, {0, 0, 2, 2}, {0, -Dots(12), Dots(20), Dots(12)}, PictureTransform());
  emf.SetClip({Dots(40), Dots(50), Dots(20), Dots(10)});
  emf.FillEllipse(At(50, 50), Dots(30), Dots(8), Argb{255, 0, 0, 255});
  emf.ResetClip();
  const auto path = dir / name;
  std::string error;
  EXPECT_TRUE(emf.WriteFile(path, &error)) << error;
  return path;
}

// Checks the converted picture: the frame's box is the page.
void CheckPicture(const QImage& picture) {
  ASSERT_FALSE(picture.isNull());
  QRect page;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (test::IsNotWhite(picture.pixelColor(x, y))) page |= QRect(x, y, 1, 1);
  ASSERT_GT(page.width(), 100) << "the picture is blank or tiny";
  EXPECT_NEAR(double(page.width()) / page.height(), kWidthMm / kHeightMm, 0.05);
  const double scale = page.width() / kWidthMm;
  auto at = [&](double xMm, double yMm) {
    return picture.pixelColor(page.left() + static_cast<int>(std::lround(xMm * scale)),
                              page.top() + static_cast<int>(std::lround(yMm * scale)));
  };
  auto px = [&](double mm) { return static_cast<int>(std::lround(mm * scale)); };
  EXPECT_TRUE(test::IsRed(at(20, 30)));
  // Dashed, not solid: about 50 / 3 dashes.
  const auto dashes = test::Runs(picture, page.top() + px(15), page.left() + px(38), page.left() + px(92), test::IsBlue);
  EXPECT_GE(dashes.size(), 14u);
  EXPECT_LE(dashes.size(), 18u);
  const int dark = test::CountPixels(picture, QRect(page.left() + px(38), page.top() + px(22), px(16), px(16)),
                                     test::IsDark);
  EXPECT_GT(dark, px(15) * px(15) / 8) << "the glyph is missing";
  // The picture turned, and nothing of it beyond its edges.
  const PointF middle = PictureTransform().Map({Dots(10), -Dots(6)});
  EXPECT_TRUE(test::IsGreen(at(middle.x * 25.4 / kDpi, middle.y * 25.4 / kDpi)));
  const PointF outside = PictureTransform().Map({Dots(2), -Dots(14)});
  EXPECT_FALSE(test::IsNotWhite(at(outside.x * 25.4 / kDpi, outside.y * 25.4 / kDpi)));
  // The ellipse inside the clip only.
  EXPECT_TRUE(test::IsBlue(at(50, 52)));
  EXPECT_FALSE(test::IsNotWhite(at(50, 48)));
}

TEST(EmfConversion, LibreOfficeShowsThePicture) {
  const QString office = test::FindProgram("libreoffice");
  if (office.isEmpty())
    GTEST_SKIP() << "LibreOffice (Debian package libreoffice-draw) is not installed; "
                    "install it to check metafiles in a real player";
  test::TempDir dir;
  const auto emf = WritePage(dir, "page.emf", {});
  // A profile of its own, so that no running office and no other test interferes.
  const QString profile = "-env:UserInstallation=file://" + QString::fromStdString((dir / "profile").string());
  const auto run = test::RunProgram(office, {profile, "--headless", "--convert-to", "png", "--outdir",
                                             QString::fromStdString(dir.path().string()),
                                             QString::fromStdString(emf.string())});
  ASSERT_TRUE(run.ran && run.exitCode == 0) << run.output.toStdString();
  CheckPicture(QImage(QString::fromStdString((dir / "page.png").string())));
}

TEST(EmfConversion, InkscapeShowsThePictureWithEitherEncoding) {
  const QString inkscape = test::FindProgram("inkscape");
  if (inkscape.isEmpty())
    GTEST_SKIP() << "Inkscape is not installed; install it to check metafiles in a real player";
  // Inkscape also follows dash entries of pens and world transforms of bitmaps.
  const std::pair<const char*, emf::EmfOptions> encodings[] = {
      {"pieces.emf", {}}, {"pens.emf", {.dashesAsPieces = false, .turnImagesHere = false}}};
  for (const auto& [name, options] : encodings) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    const auto emf = WritePage(dir, name, options);
    const auto png = dir / "page.png";
    const auto run = test::RunProgram(inkscape, {"--export-type=png", "--export-dpi=150",
                                                 "--export-filename=" + QString::fromStdString(png.string()),
                                                 QString::fromStdString(emf.string())},
                                      dir.path());
    ASSERT_TRUE(run.ran && run.exitCode == 0) << run.output.toStdString();
    CheckPicture(QImage(QString::fromStdString(png.string())));
  }
}

}  // namespace
}  // namespace planovix::platform
