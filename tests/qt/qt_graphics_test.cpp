// The QPainter surface on an image: dash lengths, caps, fills, clipping, images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "platform/qt/qt_surfaces.h"
#include "qt/qt_test_support.h"

namespace planovix::platform {
namespace {

using render::Argb;
using render::PointF;
using test::IsNotWhite;

constexpr Argb kBlack{255, 0, 0, 0};
constexpr Argb kRed{255, 255, 0, 0};
constexpr Argb kBlue{255, 0, 0, 255};

TEST(QtGraphics, DashesAreMultiplesOfThePenWidth) {
  struct Case {
    float width;
    std::vector<float> dashes;
    int dashPixels, gapPixels;
  };
  const Case cases[] = {
      {1, {5, 5}, 5, 5},
      {2, {3, 2}, 6, 4},
      {4, {1.5f, 1}, 6, 4},
      // Thinner than a pixel: Qt's thin-line stroker would read the pattern in pixels.
      {0.5f, {10, 10}, 5, 5},
      {0.25f, {12, 28}, 3, 7},
  };
  for (const Case& c : cases) {
    ImageSurface surface(200, 40, 96);
    // A line centred on pixel row 20 from x = 10 to x = 190: 18 whole periods.
    const float y = c.width <= 1 ? 20.5f : 20.0f;
    const PointF line[] = {{10, y}, {190, y}};
    surface.graphics().DrawPolyline(line, {kBlack, c.width, c.dashes});
    const QImage& image = surface.Finish();
    std::vector<int> runs = test::Runs(image, 20, 0, 200, IsNotWhite);
    const int period = c.dashPixels + c.gapPixels;
    SCOPED_TRACE(testing::Message() << "width " << c.width << " first dash " << c.dashes[0]);
    ASSERT_EQ(runs.size(), size_t(180 / period));
    for (int r : runs) EXPECT_EQ(r, c.dashPixels);
    // Flat dash ends: the first dash starts exactly at the line's start.
    EXPECT_FALSE(IsNotWhite(image.pixelColor(9, 20)));
    EXPECT_TRUE(IsNotWhite(image.pixelColor(10, 20)));
  }
}

// The distance along the line from one dash start to the next, averaged over a line of many
// periods: every ink pixel is projected onto the line, and a jump wider than any step inside
// a dash starts a new dash.
double MeasuredPeriod(const QImage& image, PointF from, PointF to, double width) {
  const double length = std::hypot(double(to.x) - from.x, double(to.y) - from.y);
  const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
  // The line's box, with room for its width.
  const int margin = static_cast<int>(width) + 2;
  const QRect box = QRect(QPoint(int(std::min(from.x, to.x)) - margin, int(std::min(from.y, to.y)) - margin),
                          QPoint(int(std::max(from.x, to.x)) + margin, int(std::max(from.y, to.y)) + margin))
                        .intersected(image.rect());
  std::vector<double> along;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!IsNotWhite(image.pixelColor(x, y))) continue;
      const double px = x + 0.5 - from.x, py = y + 0.5 - from.y;
      if (std::abs(px * uy - py * ux) <= width + 1) along.push_back(px * ux + py * uy);
    }
  }
  std::sort(along.begin(), along.end());
  std::vector<double> starts;
  for (size_t i = 0; i < along.size(); ++i)
    if (i == 0 || along[i] - along[i - 1] > 3) starts.push_back(along[i]);
  if (starts.size() < 2) return 0;
  return (starts.back() - starts.front()) / double(starts.size() - 1);
}

TEST(QtGraphics, DashPeriodAlongTheLineIsTheSameAtEveryAngle) {
  // Both pens repeat every 18 pixels along the line: 12 on, 6 off.
  struct Case {
    float width;
    std::vector<float> dashes;
  };
  const Case pens[] = {{1, {12, 6}}, {2, {6, 3}}};
  constexpr double kPeriod = 18, kLength = 600;
  for (const Case& pen : pens) {
    for (double angle : {0.0, 20.0, 45.0, 60.0}) {
      // A straight line, and the same line as a polyline of two segments; aliased and
      // antialiased (as the window draws).
      for (size_t points : {2, 3}) {
        for (bool antialias : {false, true}) {
          SCOPED_TRACE(testing::Message() << "pen " << pen.width << " px at " << angle << " degrees, " << points
                                          << " points, antialias " << antialias);
          ImageSurface surface(700, 700, 96, antialias);
          const double a = angle * std::numbers::pi / 180;
          const PointF from{50, 650};
          auto along = [&](double d) {
            return PointF{float(from.x + d * std::cos(a)), float(from.y - d * std::sin(a))};
          };
          const PointF line[] = {from, along(kLength / 3), along(kLength)};
          const std::vector<PointF> drawn = points == 2 ? std::vector<PointF>{line[0], line[2]}
                                                        : std::vector<PointF>(std::begin(line), std::end(line));
          surface.graphics().DrawPolyline(drawn, {kBlack, pen.width, pen.dashes});
          EXPECT_NEAR(MeasuredPeriod(surface.Finish(), from, line[2], pen.width), kPeriod, 0.4);
        }
      }
    }
  }
}

// A screen frame inks short dashed lines straight into its pixels: the dashes come out where
// the surface's own dashing puts them, flat-ended, level or slanting.
TEST(QtGraphics, DashedLinesInkedIntoAScreenFrameKeepTheirDashes) {
  for (bool frame : {false, true}) {
    SCOPED_TRACE(frame ? "inked into the frame" : "drawn by the surface");
    ImageSurface surface(200, 200, 96, true, ImageSurface::Pixels::FourBytes, frame);
    const PointF level[] = {{10, 20.5f}, {110, 20.5f}};
    surface.graphics().DrawPolyline(level, {kBlack, 1, {5, 5}});
    const PointF slanting[] = {{20, 180}, {20 + 90 * 0.8f, 180 - 90 * 0.6f}};
    surface.graphics().DrawPolyline(slanting, {kBlack, 1, {12, 6}});
    const QImage& image = surface.Finish();
    EXPECT_EQ(test::Runs(image, 20, 0, 200, IsNotWhite), std::vector<int>(10, 5));
    EXPECT_NEAR(MeasuredPeriod(image, slanting[0], slanting[1], 1), 18, 0.4);
  }
}

TEST(QtGraphics, SolidLinesEndRoundAndDashedLinesFlat) {
  ImageSurface surface(100, 100, 96);
  const PointF solid[] = {{20, 30}, {60, 30}};
  const PointF dashed[] = {{20, 70}, {80, 70}};
  surface.graphics().DrawPolyline(solid, {kBlack, 10, {}});
  surface.graphics().DrawPolyline(dashed, {kBlack, 10, {2, 1}});
  const QImage& image = surface.Finish();
  // The round cap reaches half the width beyond the end on the axis, not at the corners.
  EXPECT_TRUE(IsNotWhite(image.pixelColor(16, 30)));
  EXPECT_TRUE(IsNotWhite(image.pixelColor(63, 30)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(15, 25)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(64, 34)));
  // The dashed line starts flat, and its dashes (20 px) and gaps (10 px) are not lengthened.
  EXPECT_FALSE(IsNotWhite(image.pixelColor(18, 70)));
  EXPECT_TRUE(IsNotWhite(image.pixelColor(21, 70)));
  EXPECT_TRUE(IsNotWhite(image.pixelColor(38, 70)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(41, 70)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(48, 70)));
}

TEST(QtGraphics, FillsClipsAndKeepsThePenAcrossFills) {
  ImageSurface surface(100, 100, 96);
  render::Graphics& g = surface.graphics();
  const PointF line[] = {{0, 5.5f}, {100, 5.5f}};
  const PointF square[] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
  const PointF band[] = {{0, 50}, {100, 50}, {100, 60}, {0, 60}};
  const PointF lower[] = {{0, 90.5f}, {100, 90.5f}};
  const render::Pen pen{kBlack, 1, {}};
  g.FillPolygon(square, kRed);
  g.DrawPolyline(line, pen);
  g.SetClip({0, 0, 50, 100});
  g.FillPolygon(band, kBlue);
  g.ResetClip();
  g.FillEllipse({75, 30}, 20, 10, kRed);
  // The same pen after fills must still draw.
  g.DrawPolyline(lower, pen);
  const QImage& image = surface.Finish();
  EXPECT_TRUE(test::IsDark(image.pixelColor(50, 5)));
  EXPECT_TRUE(test::IsRed(image.pixelColor(20, 30)));
  // Fills have no outline, not even the first one on a fresh surface.
  EXPECT_TRUE(test::IsRed(image.pixelColor(10, 30)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(9, 30)));
  EXPECT_TRUE(test::IsBlue(image.pixelColor(25, 55)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(75, 55)));
  EXPECT_TRUE(test::IsRed(image.pixelColor(75, 30)));
  EXPECT_TRUE(test::IsRed(image.pixelColor(83, 30)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(75, 37)));
  EXPECT_TRUE(test::IsDark(image.pixelColor(50, 90)));
}

TEST(QtGraphics, GlyphPathsFillByTheNonZeroRule) {
  ImageSurface surface(100, 100, 96);
  // Two overlapping squares turning the same way: the overlap stays filled.
  render::Path path;
  for (float o : {10.0f, 30.0f}) {
    path.MoveTo({o, o});
    path.LineTo({o + 40, o});
    path.LineTo({o + 40, o + 40});
    path.LineTo({o, o + 40});
    path.Close();
  }
  surface.graphics().FillPath(path, kBlack);
  const QImage& image = surface.Finish();
  EXPECT_TRUE(test::IsDark(image.pixelColor(40, 40)));
  EXPECT_TRUE(test::IsDark(image.pixelColor(15, 15)));
  EXPECT_TRUE(test::IsDark(image.pixelColor(65, 65)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(65, 15)));
}

// A 2 × 2 picture: red, green / blue, white.
render::ImageData Quadrants() {
  return {2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}};
}

TEST(QtGraphics, ImagesAreCutScaledAndTurnedByTheTransform) {
  ImageSurface surface(200, 200, 96);
  render::Graphics& g = surface.graphics();
  // Turned a quarter clockwise about (100, 100): red goes to the left of the lower right area.
  g.DrawImage(Quadrants(), {0, 0, 2, 2}, {0, 0, 40, 40},
              render::Affine::Rotation(90).Then(render::Affine::Translation(100, 100)));
  // Only the right column of the picture (green over white), stretched over 20 × 40.
  g.DrawImage(Quadrants(), {1, 0, 1, 2}, {0, 0, 20, 40}, render::Affine::Translation(20, 20));
  const QImage& image = surface.Finish();
  EXPECT_TRUE(test::IsRed(image.pixelColor(90, 110)));
  EXPECT_TRUE(test::IsGreen(image.pixelColor(90, 130)));
  EXPECT_TRUE(test::IsBlue(image.pixelColor(70, 110)));
  EXPECT_TRUE(test::IsGreen(image.pixelColor(30, 30)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(30, 50)));
  EXPECT_FALSE(IsNotWhite(image.pixelColor(45, 30)));
}

}  // namespace
}  // namespace planovix::platform
