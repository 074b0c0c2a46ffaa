// Drawing costs what the output shows, whatever the drawing holds: absurd shapes reach the
// surface cut to the output's neighbourhood or not at all, block insertions spend a budget of
// work (points, not only entities), and insertions find their definitions by number.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/block_index.h"
#include "model/builtin_palette.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "render/device_clip.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/block_chains.h"
#include "support/fake_sources.h"
#include "support/hostile_solids.h"
#include "support/recording_graphics.h"

namespace planovix::render {
namespace {

using test::DrawCall;

// Whether `p` lies inside the polygon, by the alternate rule.
bool Inside(const std::vector<PointF>& polygon, PointF p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PointF a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

class DrawingBounds : public testing::Test {
 protected:
  DrawingBounds() : canvas(model::BuiltinPalette()) {
    canvas.SetGraphics(&g);
    canvas.SetFontSource(&fonts);
    canvas.SetImageSource(&images);
  }

  // The screen at 3 pixels per millimetre, or a vector page at 600 dots per inch.
  void Configure(bool paper) {
    if (paper) {
      ConfigureVectorPrint(canvas, 300, 300, 600, {1, 0, 0, true});
    } else {
      ResetScreen(canvas, 300, 300, 4);
      canvas.SetWindow(-50, -50, 50, 50);
    }
  }

  test::RecordingGraphics g;
  test::FakeFontSource fonts;
  test::FakeImageSource images;
  TDPrnCanvas2d canvas;
  model::CJwwDoc doc;
};

TEST_F(DrawingBounds, AbsurdArcSolidsReachTheSurfaceAsFiniteShapesNearTheOutput) {
  test::AddHostileArcSolids(doc, 0, 0, 0x0000FF);
  for (bool paper : {false, true}) {
    SCOPED_TRACE(paper ? "paper" : "screen");
    Configure(paper);
    g.Clear();
    DrawEntities(doc, canvas, {});
    // The output's own extent, in the units the surface gets.
    const PointF a = canvas.Map(canvas.GetWindow().xMin, canvas.GetWindow().yMax);
    const PointF b = canvas.Map(canvas.GetWindow().xMax, canvas.GetWindow().yMin);
    const double size = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    size_t shapes = 0;
    for (const DrawCall& call : g.calls) {
      for (PointF p : call.points) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_LE(std::abs(p.x - (a.x + b.x) / 2), 2 * size);
        EXPECT_LE(std::abs(p.y - (a.y + b.y) / 2), 2 * size);
      }
      ++shapes;
    }
    // The flatness of ±1e12 still draws, cut where it does not show.
    EXPECT_GT(shapes, 0u);
  }
}

TEST_F(DrawingBounds, AShapeCutToTheOutputCoversWhatItCoveredThere) {
  test::AddTallSector(doc, 0, 0, 0x00FF00);
  Configure(false);
  DrawEntities(doc, canvas, {});
  const std::vector<DrawCall> fills = g.Of(DrawCall::Kind::Polygon);
  ASSERT_EQ(fills.size(), 1u);
  // The sector runs from (20, 0) to 2e13 straight above its centre: on the screen, the strip
  // above the centre from x = 0 to 20.
  for (auto [x, y, covered] : {std::tuple{10.0, 10.0, true}, {10.0, 45.0, true}, {19.0, 1.0, true},
                               {-10.0, 10.0, false}, {25.0, 10.0, false}, {10.0, -5.0, false}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    EXPECT_EQ(Inside(fills[0].points, canvas.Map(x, y)), covered);
  }
}

TEST(DeviceClip, APolylineCutToTheBoxKeepsItsDashPhase) {
  const DeviceBox box{0, 0, 100, 100};
  // From far left across the box and out, back in from below.
  const std::vector<PointF> line{{-1e7f, 50}, {200, 50}, {50, 300}, {50, -300}};
  constexpr double kPeriod = 7;
  const auto pieces = ClipPolyline(line, box, kPeriod);
  ASSERT_EQ(pieces.size(), 2u);
  // The first piece begins a whole number of periods from the line's start, less than one
  // period before the box, and ends where the line leaves the box.
  const PointF start = pieces[0].front();
  EXPECT_FLOAT_EQ(start.y, 50);
  EXPECT_LE(start.x, 0);
  EXPECT_GT(start.x, -kPeriod - 1);
  const double along = double(start.x) + 1e7;
  EXPECT_NEAR(std::remainder(along, kPeriod), 0, 1e-3);
  EXPECT_FLOAT_EQ(pieces[0].back().x, 100);
  // The second piece enters from below, past the corner (200, 50) and (50, 300).
  const PointF back = pieces[1].front();
  EXPECT_FLOAT_EQ(back.x, 50);
  EXPECT_GE(back.y, 100);
  EXPECT_FLOAT_EQ(pieces[1].back().y, 0);
  // Without a period the pieces begin on the box.
  EXPECT_FLOAT_EQ(ClipPolyline(line, box, 0)[0].front().x, 0);
  // Wholly outside: nothing.
  EXPECT_TRUE(ClipPolyline(std::vector<PointF>{{-5, -5}, {-5, 500}}, box, kPeriod).empty());
}

TEST(DeviceClip, APolygonCutToTheBoxStaysWithinIt) {
  const DeviceBox box{0, 0, 100, 100};
  const std::vector<PointF> triangle{{50, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}};
  const std::vector<PointF> cut = ClipPolygon(triangle, box);
  ASSERT_GE(cut.size(), 3u);
  for (PointF p : cut) EXPECT_TRUE(box.Contains(p)) << p.x << ", " << p.y;
  EXPECT_TRUE(Inside(cut, {50, 50}));
  EXPECT_TRUE(ClipPolygon(std::vector<PointF>{{200, 200}, {300, 200}, {300, 300}}, box).empty());
}

TEST_F(DrawingBounds, InsertionsSpendTheirBudgetByThePointsTheyDraw) {
  // 2^12 circles if drawn in full, each of hundreds of points on paper.
  test::MakeDoublingChain(doc, 12);
  model::EntityList& leaf = doc.blockDefinitions.back()->entities;
  leaf.clear();
  auto circle = std::make_unique<model::CDataEnko>();
  circle->radius = 0.4;
  circle->sweepAngle = 2 * std::numbers::pi;
  leaf.push_back(std::move(circle));
  Configure(true);
  DrawContext ctx = MakeDrawContext(canvas, doc, {});
  ctx.blockWorkBudget = 200 * kEntityWork;  // two hundred entities' worth
  DrawEntities(doc, ctx);
  size_t circles = 0, circlePoints = 0;
  for (const DrawCall& line : g.Of(DrawCall::Kind::Polyline)) {
    if (line.points.size() <= 2) continue;  // the sides of boxes
    ++circles;
    circlePoints = line.points.size();
  }
  ASSERT_GT(circles, 0u);
  ASSERT_GT(circlePoints, 100u);
  // The points count: far fewer circles than two hundred, and no more than the budget holds.
  EXPECT_LE((circles - 1) * (circlePoints + kEntityWork), ctx.blockWorkBudget);
  EXPECT_GT(ctx.insertionsBoxed, 0u);
}

TEST(BlockIndex, FindsEveryDefinitionOfANumberInListOrder) {
  model::BlockList definitions;
  for (uint32_t number : {3u, 1u, 3u, 2u, 3u}) {
    definitions.push_back(std::make_unique<model::CDataList>());
    definitions.back()->blockNumber = number;
  }
  const model::BlockIndex index(definitions);
  struct Case {
    uint32_t number;
    std::vector<size_t> indices;
  };
  for (const Case& c : {Case{3, {0, 2, 4}}, Case{1, {1}}, Case{2, {3}}, Case{7, {}}}) {
    SCOPED_TRACE(c.number);
    std::vector<size_t> found;
    for (const model::BlockIndex::Entry& e : index.WithNumber(c.number)) found.push_back(e.index);
    EXPECT_EQ(found, c.indices);
    EXPECT_EQ(index.LastWithNumber(c.number),
              c.indices.empty() ? std::nullopt : std::optional<size_t>(c.indices.back()));
  }
}

}  // namespace
}  // namespace planovix::render
