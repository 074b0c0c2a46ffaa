#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "edit/entity_index.h"
#include "edit/point_search.h"
#include "model/jww_doc.h"
#include "support/entity_makers.h"
#include "support/fake_view.h"

namespace planovix::test {
namespace {

using edit::Point2;

// Two lines crossing at (50, 0), a line through a circle's left edge, two crossing circles,
// an arc, an ellipse with a line through it, a text, and an insertion of a line turned by 90°.
model::CJwwDoc SnapDrawing() {
  model::CJwwDoc doc;
  doc.entities.push_back(Line(5, 0, 100, 0));
  doc.entities.push_back(Line(50, -50, 50, 50));
  doc.entities.push_back(Line(170, 0, 190, 0));
  doc.entities.push_back(Arc(200, 0, 20));
  doc.entities.push_back(Arc(230, 60, 20));
  doc.entities.push_back(Arc(230, 90, 20));
  doc.entities.push_back(Arc(0, 100, 10, 0, std::numbers::pi / 2));
  doc.entities.push_back(Arc(0, -100, 20, std::numbers::pi / 2, 2 * std::numbers::pi, 0.5));
  doc.entities.push_back(Line(-30, -100, 30, -100));
  doc.entities.push_back(Text(-80, 40, -60, 40));
  doc.entities.push_back(Insertion(1, 100, 100, 2, std::numbers::pi / 2));
  doc.blockDefinitions.push_back(Definition(1, Line(0, 0, 10, 0)));
  return doc;
}

struct SnapCase {
  const char* what;
  Point2 mouse;
  std::optional<Point2> expected;
};

TEST(PointSearch, FindsTheNearestSignificantPointWithinTheTolerance) {
  const model::CJwwDoc doc = SnapDrawing();
  const edit::EntityIndex index(doc);
  const SnapCase cases[] = {
      {"line end", {99.5, 0.6}, Point2{100, 0}},
      {"crossing of two lines", {50.8, 0.9}, Point2{50, 0}},
      {"line through a circle", {180.3, 0.4}, Point2{180, 0}},
      {"two circles", {243.0, 75.4}, Point2{230 + std::sqrt(400 - 225.0), 75}},
      {"arc end", {0.5, 109.5}, Point2{0, 110}},
      {"line through an ellipse", {19.5, -99.6}, Point2{20, -100}},
      {"text start", {-79.2, 40.5}, Point2{-80, 40}},
      {"end of a line a turned, scaled insertion draws", {100.4, 119.6}, Point2{100, 120}},
      {"the origin when nothing else is near", {-1, 1.2}, Point2{0, 0}},
      {"a reference corner", {639, 399}, Point2{640, 400}},
      {"nothing near", {300, 300}, std::nullopt},
  };
  for (const SnapCase& c : cases) {
    std::optional<Point2> found = edit::SearchPoint(doc, index, {c.mouse, 2, 5, std::nullopt, {-400, 500, 700, -500}});
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.what;
    if (!found) continue;
    EXPECT_NEAR(found->x, c.expected->x, 1e-6) << c.what;
    EXPECT_NEAR(found->y, c.expected->y, 1e-6) << c.what;
  }
}

TEST(PointSearch, TheGridLatticeBeatsANearerEntityPointAndItsLinesCrossLines) {
  model::CJwwDoc doc;
  doc.entities.push_back(Point(30.5, 0));
  doc.entities.push_back(Line(-7, 33, 77, 41));
  const edit::EntityIndex index(doc);
  edit::GridSettings grid{0, 0, 10, 10, 1, true};
  auto search = [&](Point2 m, double scale) {
    return edit::SearchPoint(doc, index, {m, 10 / scale, scale, grid, {-100, 100, 100, -100}});
  };
  // 5 pixels per unit: the lattice shows wide enough and (30, 0) is within a third of it.
  std::optional<Point2> p = search({30.4, 0.9}, 5);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (Point2{30, 0}));
  // Too fine on screen for the lattice: the point wins.
  p = search({30.4, 0.9}, 2);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (Point2{30.5, 0}));
  // Beyond a third of the spacing from any lattice point, a vertical lattice line crosses the
  // sloping line.
  p = search({40.2, 35.8}, 2.5);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 40, 1e-9);
  EXPECT_NEAR(p->y, 33 + 8 * 47.0 / 84, 1e-9);
}

TEST(HitGeometry, SegmentsCrossWithinTheirEndsLinesCrossWholeCurves) {
  using edit::Segment;
  const edit::Curve circle{{0, 0}, 10, 1, 0, 90, 0};  // a quarter arc: its range does not count
  const edit::Curve whole{{0, 0}, 10, 1, 0, 360, 0};
  const edit::Curve flat{{0, 0}, 20, 0.25, 0, 360, 0};      // semi-axes 20 and 5
  const edit::Curve upright{{0, 0}, 20, 0.25, 0, 360, 90};  // the same turned a quarter
  struct Case {
    const char* what;
    std::optional<Point2> found, expected;
  } cases[] = {
      {"crossing segments", edit::CrossSegments({{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}), Point2{5, 5}},
      {"segments that would cross beyond their ends",
       edit::CrossSegments({{0, 10}, {46, 10}}, {{50, -40}, {50, 6}}), std::nullopt},
      {"parallel segments", edit::CrossSegments({{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}), std::nullopt},
      {"a line beyond its end and outside the arc's range",
       edit::CrossLineCurve({{-30, 0}, {-20, 0}}, circle, {-11, 0}), Point2{-10, 0}},
      {"a tangent gives its foot", edit::CrossLineCurve({{-5, 10}, {5, 10}}, circle, {0, 9}), Point2{0, 10}},
      {"a line that misses", edit::CrossLineCurve({{-5, 11}, {5, 11}}, circle, {0, 9}), std::nullopt},
      {"a circle and an ellipse", edit::CrossCurves(flat, whole, {8.8, 4.6}, 1), Point2{std::sqrt(80.0), std::sqrt(20.0)}},
      {"two ellipses turned against each other", edit::CrossCurves(flat, upright, {4.7, 5.0}, 1),
       Point2{std::sqrt(400 / 17.0), std::sqrt(400 / 17.0)}},
      {"curves crossing beyond the tolerance", edit::CrossCurves(flat, whole, {0, 10}, 1), std::nullopt},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.found.has_value(), c.expected.has_value()) << c.what;
    if (!c.found) continue;
    EXPECT_NEAR(c.found->x, c.expected->x, 1e-7) << c.what;
    EXPECT_NEAR(c.found->y, c.expected->y, 1e-7) << c.what;
  }
}

// Each curve is crossed with itself too. An ellipse walked against its own equation meets it
// wherever the rounding of the equation changes sign: a right click near a closed ellipse,
// far from its end points and from anything else, snaps to a point of it.
TEST(PointSearch, AnEllipseCrossedWithItselfOffersItsOwnPoints) {
  struct Case {
    double flatness, tiltDegrees, atDegrees;
  } const cases[] = {{0.5, 0, 70}, {0.5, 30, 200}, {0.3, -60, 310}};
  for (const Case& c : cases) {
    model::CJwwDoc doc;
    auto ellipse = Arc(100, 100, 20, 0, 2 * std::numbers::pi, c.flatness);
    ellipse->tiltAngle = c.tiltDegrees * std::numbers::pi / 180;
    doc.entities.push_back(std::move(ellipse));
    const edit::EntityIndex index(doc);
    const edit::Curve curve{{100, 100}, 20, c.flatness, 0, 360, c.tiltDegrees};
    const Point2 on = curve.At(c.atDegrees);
    const Point2 mouse{on.x + 0.3, on.y - 0.2};
    std::optional<Point2> found = edit::SearchPoint(doc, index, {mouse, 5, 2, std::nullopt, {0, 200, 200, 0}});
    ASSERT_TRUE(found) << c.atDegrees;
    EXPECT_LT(edit::Distance(*found, mouse), 5) << c.atDegrees;
    // On the ellipse: in its own frame (x / a)² + (y / b)² = 1.
    const double tilt = c.tiltDegrees * std::numbers::pi / 180;
    const double dx = found->x - 100, dy = found->y - 100;
    const double u = dx * std::cos(tilt) + dy * std::sin(tilt), v = -dx * std::sin(tilt) + dy * std::cos(tilt);
    EXPECT_NEAR(u * u / 400 + v * v / (400 * c.flatness * c.flatness), 1, 1e-9) << c.atDegrees;
  }
}

TEST(PointSearch, ThePixelFormUsesTenPixelsAndRefusesADegenerateScale) {
  model::CJwwDoc doc;
  doc.entities.push_back(Line(10, 10, 60, 10));
  const edit::EntityIndex index(doc);
  FakeCanvas canvas;  // one unit per pixel, (-320, 200) at the top left
  edit::ModelPoint end = canvas.ModelToDevice(60, 10);
  std::optional<Point2> p = edit::SearchPointAt(doc, index, canvas, int(end.x) + 6, int(end.y) + 6);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (Point2{60, 10}));
  EXPECT_FALSE(edit::SearchPointAt(doc, index, canvas, int(end.x) + 8, int(end.y) + 8));
}

TEST(EntityIndex, FindsExactlyTheEntitiesWhoseBoxesComeNear) {
  model::CJwwDoc doc;
  for (int i = 0; i < 400; ++i) doc.entities.push_back(Line(i * 10, 0, i * 10 + 5, 5));
  doc.entities.push_back(Line(-10000, -1, 10000, -1));  // across many cells
  doc.entities.push_back(Insertion(9, 0, 0));           // no definition: found nowhere
  const edit::EntityIndex index(doc);
  EXPECT_EQ(index.Near({1000, 0}, 1), (std::vector<uint32_t>{100, 400}));
  EXPECT_EQ(index.Near({1007, 10}, 1), (std::vector<uint32_t>{}));
  EXPECT_EQ(index.Near({1007, 10}, 5), (std::vector<uint32_t>{100, 101}));
  // Where a frame may draw: the boxes met, and the insertion whatever its box; asking stops past
  // the number the caller would take.
  EXPECT_EQ(index.MayDrawIn({995, 0, 10, 1}, 100), (std::vector<uint32_t>{99, 100, 401}));
  EXPECT_FALSE(index.MayDrawIn({-10000, -10, 20000, 20}, 100));
}

}  // namespace
}  // namespace planovix::test
