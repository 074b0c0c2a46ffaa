// The output surfaces as files: PDF (rasterised by pdftoppm), SVG (read back by Qt), and
// the image files.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_surfaces.h"
#include "qt/qt_test_support.h"
#include "support/test_support.h"

namespace planovix::platform {
namespace {

using render::Argb;
using render::PointF;

// A landscape page of 100 × 50 mm drawn in millimetres: a dashed line 0.5 mm wide with 2 mm
// dashes at y = 10, a glyph, a red block and a green picture drawn right after a half
// transparent fill (whose brush must not make the picture translucent).
void DrawPage(render::Graphics& g, QtFontSource& fonts) {
  const PointF dashed[] = {{10, 10}, {90, 10}};
  g.DrawPolyline(dashed, {Argb{255, 0, 0, 0}, 0.5f, {4, 4}});
  render::Path glyph = fonts.Outline(u"図", u"ＭＳ ゴシック", {}, 15, false);
  glyph.Transform(render::Affine::Translation(8, 20));
  g.FillPath(glyph, Argb{255, 0, 0, 0});
  const PointF block[] = {{40, 20}, {55, 20}, {55, 45}, {40, 45}};
  g.FillPolygon(block, Argb{255, 255, 0, 0});
  const PointF corner[] = {{0, 0}, {1, 0}, {1, 1}};
  g.FillPolygon(corner, Argb{128, 0, 0, 255});
  const render::ImageData green{2, 2, {0xFF00C000, 0xFF00C000, 0xFF00C000, 0xFF00C000}};
  // The target rectangle lies above its own origin, and the translation brings it to x 60 to 90
  // and y 20 to 45, the area CheckPage probes.
  g.DrawImage(green, {0, 0, 2, 2}, {0, -25, 30, 25}, render::Affine::Translation(60, 45));
}

// What a person would check on the page rendered at `pxPerMm`.
void CheckPage(const QImage& page, double pxPerMm) {
  ASSERT_NEAR(page.width(), 100 * pxPerMm, 2);
  ASSERT_NEAR(page.height(), 50 * pxPerMm, 2);
  auto px = [pxPerMm](double mm) { return static_cast<int>(std::lround(mm * pxPerMm)); };
  // A 2 mm dash and a 2 mm gap repeat every 4 mm, so the 80 mm line shows 80 / 4 = 20 dashes.
  // Scanning from 5 to 95 mm takes in both ends, and a solid line would come back as one run.
  const std::vector<int> dashes = test::Runs(page, px(10), px(5), px(95), test::IsNotWhite);
  ASSERT_EQ(dashes.size(), 20u) << "the dashed line must stay dashed";
  for (int d : dashes) EXPECT_NEAR(d, 2 * pxPerMm, 2);
  EXPECT_TRUE(test::IsRed(page.pixelColor(px(47), px(32))));
  EXPECT_TRUE(test::IsGreen(page.pixelColor(px(75), px(32))));
  // This point is 2 mm above the picture's top edge at y = 20, so ink here means the picture was
  // misplaced or stretched.
  EXPECT_FALSE(test::IsNotWhite(page.pixelColor(px(75), px(18))));
  // The window is a little larger than the 15 mm glyph and stops short of the red block at x = 40.
  // At 10 pixels per mm the bounds are 22500 / 8 = 2812 and 22500 dark pixels, so both an empty
  // window and a solidly filled one of 32400 fail.
  const int dark = test::CountPixels(page, QRect(px(8), px(20), px(18), px(18)), test::IsDark);
  EXPECT_GT(dark, px(15) * px(15) / 8) << "the glyph is missing";
  EXPECT_LT(dark, px(15) * px(15));
}

TEST(PdfSurface, APrintedPageRasterisesAsDrawn) {
  const QString pdftoppm = test::FindProgram("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  test::TempDir dir;
  QtFontSource fonts;
  {
    PdfSurface pdf(dir / "page.pdf", 100, 50, 600);
    ASSERT_TRUE(pdf.ok());
    EXPECT_EQ(pdf.graphics().DpiY(), 600);
    DrawPage(pdf.graphics(), fonts);
    std::string error;
    ASSERT_TRUE(pdf.Finish(&error)) << error;
  }
  // 254 dpi is exactly 10 pixels per millimetre, the scale given to CheckPage. With -singlefile
  // the output is page.png without a page number, and the relative names resolve in the temporary
  // directory.
  const auto run = test::RunProgram(pdftoppm, {"-r", "254", "-png", "-singlefile", "page.pdf", "page"}, dir.path());
  ASSERT_TRUE(run.ran && run.exitCode == 0) << run.output.toStdString();
  QImage page(QString::fromStdString((dir / "page.png").string()));
  ASSERT_FALSE(page.isNull());
  CheckPage(page, 10);
}

TEST(SvgSurface, APictureReadsBackAsDrawn) {
  test::TempDir dir;
  QtFontSource fonts;
  {
    SvgSurface svg(dir / "page.svg", 100, 50, 300);
    DrawPage(svg.graphics(), fonts);
    std::string error;
    ASSERT_TRUE(svg.Finish(&error)) << error;
  }
  QSvgRenderer renderer(QString::fromStdString((dir / "page.svg").string()));
  ASSERT_TRUE(renderer.isValid());
  QImage page(1000, 500, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, and the checks for bare paper need white wherever the
  // picture paints nothing.
  page.fill(Qt::white);
  QPainter painter(&page);
  // Rendering without a target rectangle scales to the whole image, so 100 mm across 1000 pixels
  // again gives 10 per mm.
  renderer.render(&painter);
  painter.end();
  CheckPage(page, 10);
}

TEST(ImageSurface, SavesPngJpegAndBmpWithTheirResolution) {
  test::TempDir dir;
  ImageSurface surface(200, 100, 150);
  const PointF block[] = {{20, 20}, {120, 20}, {120, 80}, {20, 80}};
  surface.graphics().FillPolygon(block, Argb{255, 255, 0, 0});
  const QImage& image = surface.Finish();
  EXPECT_FALSE(image.hasAlphaChannel()) << "opaque from the start: no copy laid on white for the encoders";
  for (const char* name : {"out.png", "out.jpg", "out.bmp"}) {
    SCOPED_TRACE(name);
    std::string error;
    ASSERT_TRUE(SaveImageFile(image, dir / name, 80, &error)) << error;
    QImage back(QString::fromStdString((dir / name).string()));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(200, 100));
    EXPECT_TRUE(test::IsRed(back.pixelColor(70, 50)));
    EXPECT_FALSE(test::IsNotWhite(back.pixelColor(160, 50)));
    // QImage keeps whole dots per metre, and 150 dpi is 5905.5 of them, hence the tolerance.
    EXPECT_NEAR(back.dotsPerMeterX() * 0.0254, 150, 1);
  }
  std::string error;
  EXPECT_FALSE(SaveImageFile(image, dir / "out.tiff", -1, &error));
  EXPECT_FALSE(error.empty());
}

TEST(ImageSurface, JpegQualityIsPassedToTheEncoder) {
  test::TempDir dir;
  ImageSurface surface(64, 64, 96);
  // Fine detail, which a low quality blurs away into a smaller file.
  for (int i = 0; i < 64; i += 2) {
    // The 32 lines all cross at (32, 32), and their colour runs from blue to red; the last i is
    // 62, and 62 * 4 = 248 still fits a byte.
    const PointF line[] = {{float(i), 0}, {float(64 - i), 64}};
    surface.graphics().DrawPolyline(line, {Argb{255, uint8_t(i * 4), 0, uint8_t(255 - i * 4)}, 1, {}});
  }
  const QImage& image = surface.Finish();
  ASSERT_TRUE(SaveImageFile(image, dir / "low.jpg", 10));
  ASSERT_TRUE(SaveImageFile(image, dir / "high.jpg", 95));
  // Doubling the smaller file demands a clear gap; an ignored quality would give equal sizes and
  // fail.
  EXPECT_LT(std::filesystem::file_size(dir / "low.jpg") * 2, std::filesystem::file_size(dir / "high.jpg"));
}

}  // namespace
}  // namespace planovix::platform
