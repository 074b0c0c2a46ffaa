// Arcs as Bézier curves for outputs that keep curves, and the polylines every other output
// gets for the same arcs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/builtin_palette.h"
#include "render/arc_points.h"
#include "render/canvas.h"
#include "support/recording_graphics.h"

namespace planovix::render {
namespace {

using test::DrawCall;
using test::RecordingGraphics;

constexpr double kPi = std::numbers::pi;

model::Point2 Cubic(const model::Point2* p, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// 1 on the ellipse of centre (cx, cy), semi-axes r and f·r, tilt h.
double EllipseLevel(model::Point2 p, double cx, double cy, double r, double f, double h) {
  const double dx = p.x - cx, dy = p.y - cy;
  const double u = dx * std::cos(h) + dy * std::sin(h), v = -dx * std::sin(h) + dy * std::cos(h);
  return std::hypot(u / r, v / (f * r));
}

TEST(ArcCurvePoints, FollowTheEllipseAndEndWhereThePolylineEnds) {
  struct Case {
    double r, f, a0, a1, h;
  };
  const Case cases[] = {
      {10, 1, 0, 2 * kPi, 0},         // a circle: four quarter curves
      {10, 1, 0.2, 0.9, 0},           // a short arc: one curve
      {25, 0.4, 1, 4.5, 0.6},         // flattened and turned
      {5, 2, 5.5, 0.5, -1},           // the end below the start: across angle 0
      {3, 1, 0, 40 * kPi, 0},         // many turns trace one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " from " << c.a0 << " to " << c.a1);
    std::vector<model::Point2> curves, polyline;
    ArcCurvePoints(7, -3, c.r, c.f, c.a0, c.a1, c.h, kPi / 2, curves);
    ArcPoints(500, 7, -3, c.r, c.f, c.a0, c.a1, c.h, 1, polyline);
    ASSERT_GE(curves.size(), 4u);
    ASSERT_EQ((curves.size() - 1) % 3, 0u);
    EXPECT_LE((curves.size() - 1) / 3, 4u) << "a quarter turn or more per curve";
    EXPECT_NEAR(curves.front().x, polyline.front().x, 1e-9);
    EXPECT_NEAR(curves.front().y, polyline.front().y, 1e-9);
    EXPECT_NEAR(curves.back().x, polyline.back().x, 1e-9);
    EXPECT_NEAR(curves.back().y, polyline.back().y, 1e-9);
    for (size_t i = 0; i + 3 < curves.size(); i += 3)
      for (double t : {0.1, 0.25, 0.5, 0.75, 0.9})
        EXPECT_NEAR(EllipseLevel(Cubic(&curves[i], t), 7, -3, c.r, c.f, c.h), 1, 1e-3) << "curve " << i / 3;
  }
  std::vector<model::Point2> none;
  ArcCurvePoints(0, 0, 0, 1, 0, kPi, 0, kPi / 2, none);
  ArcCurvePoints(0, 0, 1, 1, std::numeric_limits<double>::quiet_NaN(), kPi, 0, kPi / 2, none);
  EXPECT_TRUE(none.empty());
}

// Large arcs take more curves, so that none strays half a unit of the arc's size from it.
TEST(ArcCurvePoints, CurvesOfLargeArcsStayWithinHalfAUnit) {
  const struct {
    double size;
    size_t fewestCurves, mostCurves;  // for a full turn
  } cases[] = {{50, 4, 4}, {12'000, 5, 8}, {635'000, 8, 16}, {1e12, 100, 130}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    std::vector<model::Point2> curves;
    ArcCurvePoints(0, 0, c.size, 0.5, 0, 2 * kPi, 0.3, ArcCurveStep(c.size), curves);
    const size_t count = (curves.size() - 1) / 3;
    EXPECT_GE(count, c.fewestCurves);
    EXPECT_LE(count, c.mostCurves);
    double worst = 0;
    for (size_t i = 0; i + 3 < curves.size(); i += 3)
      for (int k = 1; k < 32; ++k) {
        // |level - 1| times the major radius bounds the distance from the ellipse.
        const double level = EllipseLevel(Cubic(&curves[i], k / 32.0), 0, 0, c.size, 0.5, 0.3);
        worst = std::max(worst, std::abs(level - 1) * c.size);
      }
    EXPECT_LT(worst, 0.5);
  }
}

// Records curves as paths where it keeps them.
class CurveRecording : public RecordingGraphics {
 public:
  bool KeepsCurves() const override { return true; }
  void StrokePath(const Path& path, const Pen& pen) override {
    DrawCall call{DrawCall::Kind::Path, path.points(), pen, {}, path, 0, 0, 0, 0, {}, {}, {}};
    calls.push_back(std::move(call));
  }
};

// Keeps curves but leaves stroking them to the interface's own flattening.
class FlatteningGraphics : public RecordingGraphics {
 public:
  bool KeepsCurves() const override { return true; }
};

TEST(CanvasArcs, SurfacesThatKeepCurvesGetThemOthersThePolyline) {
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetDeviceRect(0, 0, 800, 800);
  canvas.SetWindow(-100, -100, 100, 100);  // 4 pixels per millimetre
  RecordingGraphics plain;
  CurveRecording curves;
  FlatteningGraphics flattening;
  auto draw = [&](Graphics& g, double start, double end) {
    canvas.SetGraphics(&g);
    canvas.DrawArc(0, 0, 50, 1, start, end, 0);
    canvas.SetGraphics(nullptr);
  };
  draw(plain, 0, 2 * kPi);
  draw(curves, 0, 2 * kPi);
  draw(flattening, 0, 2 * kPi);
  ASSERT_EQ(plain.Of(DrawCall::Kind::Polyline).size(), 1u);
  const std::vector<PointF> polyline = plain.Of(DrawCall::Kind::Polyline)[0].points;
  EXPECT_GT(polyline.size(), 100u);

  ASSERT_EQ(curves.calls.size(), 1u);
  const Path& path = curves.calls[0].path;
  ASSERT_EQ(path.verbs().size(), 5u);
  EXPECT_EQ(path.verbs()[0], Path::Verb::MoveTo);
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(path.verbs()[i], Path::Verb::CubicTo);
  EXPECT_EQ(path.points().front(), polyline.front());
  EXPECT_NEAR(path.points().back().x, polyline.back().x, 1e-3);
  EXPECT_NEAR(path.points().back().y, polyline.back().y, 1e-3);

  // Flattened by the interface: chords whose ends lie on the circle of 200 pixels.
  const std::vector<DrawCall> flat = flattening.Of(DrawCall::Kind::Polyline);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_GE(flat[0].points.size(), 33u);
  for (PointF p : flat[0].points) EXPECT_NEAR(std::hypot(p.x - 400.0, p.y - 400.0), 200, 0.2);

  // An arc of a single chord is left out on every surface.
  plain.Clear();
  curves.Clear();
  draw(plain, 0, 0.001);
  draw(curves, 0, 0.001);
  EXPECT_TRUE(plain.calls.empty());
  EXPECT_TRUE(curves.calls.empty());
}

}  // namespace
}  // namespace planovix::render
