// The screen frame's level of detail (marks within a pixel as dots, short strokes inked
// straight into the pixels, polylines simplified) against every primitive drawn in full by
// Qt: on the real drawings shown whole, at frame sizes where many of their marks are smaller
// than a pixel, the two pictures may differ only in what lies within a pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "model/jww_doc.h"
#include "model/palette_file.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_image_source.h"
#include "platform/qt/qt_surfaces.h"
#include "render/canvas.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/test_support.h"

namespace planovix::platform {
namespace {

// A pixel is off when a channel differs by more than this.
constexpr int kTolerance = 48;
// At most this share of the frame's pixels may be off.
constexpr double kMostOff = 0.005;

QImage DrawFrame(const model::CJwwDoc& doc, render::TDPrnCanvas2d& canvas, int width, int height, bool detail) {
  render::ResetScreen(canvas, width, height, doc.drawingSettings.paperSize);
  const model::Bounds& e = doc.drawExtent;
  const double h = std::max(e.height, e.width * height / width) * 1.02;
  canvas.SetWindow(e.x, e.y - (h - e.height) / 2, e.x + e.width, e.y + e.height + (h - e.height) / 2);
  canvas.SetLevelOfDetail(detail);
  ImageSurface surface(width, height, 96, true, ImageSurface::Pixels::FourBytes, detail);
  canvas.SetGraphics(&surface.graphics());
  render::DrawEntities(doc, canvas, {});
  canvas.SetGraphics(nullptr);
  return surface.Finish().copy();
}

int PixelsOff(const QImage& a, const QImage& b) {
  int off = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                              std::abs(qBlue(p[x]) - qBlue(q[x]))});
      off += d > kTolerance ? 1 : 0;
    }
  }
  return off;
}

TEST(LevelOfDetail, FramesOfTheRealDrawingsDifferOnlyWithinPixels) {
  PLANOVIX_REQUIRE_FIXTURES();
  model::TDPalette palette;
  model::LoadPalette(palette, "");
  render::TDPrnCanvas2d canvas(std::move(palette));
  QtFontSource fonts;
  QtImageSource images;
  canvas.SetFontSource(&fonts);
  canvas.SetImageSource(&images);
  int drawings = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::FixturesDir() / "jww")) {
    model::CJwwDoc doc;
    ASSERT_TRUE(doc.ReadFile(entry.path())) << entry.path();
    doc.ComputeExtent();
    if (!(doc.drawExtent.width > 0 && doc.drawExtent.height > 0)) continue;
    ++drawings;
    for (const auto& [width, height] : {std::pair{800, 560}, std::pair{320, 224}}) {
      SCOPED_TRACE(entry.path().filename().string() + " at " + std::to_string(width));
      const QImage exact = DrawFrame(doc, canvas, width, height, false);
      const QImage detailed = DrawFrame(doc, canvas, width, height, true);
      EXPECT_LE(PixelsOff(exact, detailed), kMostOff * width * height);
    }
  }
  EXPECT_GT(drawings, 0);
}

}  // namespace
}  // namespace planovix::platform
