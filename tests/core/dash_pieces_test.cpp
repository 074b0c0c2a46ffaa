// Dashed strokes cut into their solid pieces, whole or only where they can be seen.
#include <gtest/gtest.h>

#include "render/dash_pieces.h"

namespace planovix::render {
namespace {

void ExpectPieces(const std::vector<DashPiece>& actual, const std::vector<DashPiece>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].size(), expected[i].size()) << "piece " << i;
    for (size_t k = 0; k < actual[i].size(); ++k) {
      EXPECT_NEAR(actual[i][k].x, expected[i][k].x, 1e-3) << "piece " << i << " point " << k;
      EXPECT_NEAR(actual[i][k].y, expected[i][k].y, 1e-3) << "piece " << i << " point " << k;
    }
  }
}

TEST(DashPieces, OnlyTheVisiblePiecesAreMadeWithThePatternCountedFromTheStart) {
  // 8 on, 2 off (a pen 2 wide), over a rectangle 100 × 100 at the origin.
  const Pen pen{{}, 2, {4, 1}};
  const RectF visible{0, 0, 100, 100};
  struct Case {
    const char* name;
    std::vector<PointF> line;
    std::vector<DashPiece> pieces;
  };
  const Case cases[] = {
      // Far longer than the rectangle: the pattern has run 100 000 dots before it enters.
      {"long line",
       {{-100000, 5}, {100000, 5}},
       {{{0, 5}, {8, 5}}, {{10, 5}, {18, 5}}, {{20, 5}, {28, 5}}, {{30, 5}, {38, 5}}, {{40, 5}, {48, 5}},
        {{50, 5}, {58, 5}}, {{60, 5}, {68, 5}}, {{70, 5}, {78, 5}}, {{80, 5}, {88, 5}}, {{90, 5}, {98, 5}}}},
      // A dash cut by the edge, and one that goes round a corner inside the rectangle.
      {"corner",
       {{-3, 50}, {10, 50}, {10, 200}},
       {{{0, 50}, {5, 50}}, {{7, 50}, {10, 50}, {10, 55}}, {{10, 57}, {10, 65}}, {{10, 67}, {10, 75}},
        {{10, 77}, {10, 85}}, {{10, 87}, {10, 95}}, {{10, 97}, {10, 100}}}},
      // A segment wholly outside still moves the pattern on.
      {"outside first",
       {{-20, -20}, {-20, 10}, {0, 10}, {20, 10}},
       {{{0, 10}, {8, 10}}, {{10, 10}, {18, 10}}}},
  };
  for (const Case& c : cases) {
    const auto pieces = DashPieces(c.line, pen, 1000, &visible);
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(pieces);
    ExpectPieces(*pieces, c.pieces);
  }
  // The whole line would be 20 000 dashes: too many only when nothing is cut away.
  const PointF line[] = {{-100000, 5}, {100000, 5}};
  EXPECT_FALSE(DashPieces(line, pen, 1000));
}

}  // namespace
}  // namespace planovix::render
