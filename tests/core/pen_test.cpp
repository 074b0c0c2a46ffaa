#include <gtest/gtest.h>

#include <cmath>

#include "model/builtin_palette.h"
#include "render/canvas.h"
#include "render/line_types.h"
#include "support/recording_graphics.h"

namespace planovix::render {
namespace {

using test::DrawCall;
using test::RecordingGraphics;

TEST(PenWidth, DeviceWidthFollowsThePenAndPrintScalesOnPaperOnly) {
  struct Case {
    bool printing;
    double w, penScale, printScale;
    float expected;
  };
  const Case cases[] = {
      {false, 0.5, 3, 2, 1},  // the screen draws every line one pixel wide
      {true, 0.5, 3, 2, 3},     {true, -0.5, 3, 2, 3},
      {true, 0, 1, 1, 0.02f},    // nothing to draw with: a hairline
      {true, 101, 1, 1, 0.02f},  // a blot: a hairline too
      {true, 100, 1, 1, 100},
      // Raster pages count in dots (600 dpi: pen scale 600/25.4): the limits hold on paper, so
      // a 5 mm line is 118 dots, not a damaged width, and the hairline is 0.02 mm of dots.
      {true, 5, 600 / 25.4, 1, static_cast<float>(5 * 600 / 25.4)},
      {true, 0, 600 / 25.4, 1, static_cast<float>(0.02 * 600 / 25.4)},
      {true, 101, 600 / 25.4, 1, static_cast<float>(0.02 * 600 / 25.4)},
  };
  for (const Case& c : cases) {
    TDPrnCanvas2d canvas(model::BuiltinPalette());
    canvas.SetPrinting(c.printing);
    canvas.SetPenScale(c.penScale);
    canvas.SetPrintScale(c.printScale);
    canvas.SetPenWidth(c.w);
    EXPECT_FLOAT_EQ(canvas.pen().width, c.expected) << c.w;
    EXPECT_EQ(canvas.currentWidth(), c.w);
  }
}

TEST(LineTypes, DashesAreInPenWidthsAndKeepTheirLengthInMillimetresOnPaper) {
  TDPrnCanvas2d screen(model::BuiltinPalette());
  screen.SetPenWidth(0.7);
  screen.SetLineType(33);
  // 5 units of 96/25.4 pixels: 18.9-pixel dashes and gaps.
  ASSERT_EQ(screen.pen().dashes.size(), 2u);
  EXPECT_NEAR(screen.pen().dashes[0], 18.8976f, 1e-3);
  EXPECT_NEAR(screen.pen().dashes[1], 18.8976f, 1e-3);

  struct Case {
    int lineType;
    double width, penScale, printScale;
  };
  const Case cases[] = {{45, 0.5, 1, 1}, {5, 0.25, 23.6, 0.5}, {9, 0.1, 1, 2}};
  for (const Case& c : cases) {
    TDPrnCanvas2d paper(model::BuiltinPalette());
    paper.SetPrinting(true);
    paper.SetPenScale(c.penScale);
    paper.SetPrintScale(c.printScale);
    paper.SetPenWidth(c.width);
    paper.SetLineType(c.lineType);
    const std::span<const float> pattern = LineTypePattern(c.lineType);
    ASSERT_EQ(paper.pen().dashes.size(), pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
      // In device units a unit of the pattern is pen scale x print scale, whatever the width.
      EXPECT_NEAR(paper.pen().dashes[i] * paper.pen().width, pattern[i] * c.penScale * c.printScale,
                  1e-4);
    }
  }
  EXPECT_EQ(LineTypePattern(45).size(), 10u);
  EXPECT_EQ(LineTypePattern(36)[6], 1.0f);
}

TEST(LineTypes, SolidTypesClearTheDashesAndAZeroWidthStillGivesAFinitePattern) {
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  for (int solid : {1, 10, 15, 20, 31, 46, 0, -3}) {
    canvas.SetLineType(2);
    canvas.SetLineType(solid);
    EXPECT_TRUE(canvas.pen().dashes.empty()) << solid;
  }
  canvas.SetPrinting(true);
  canvas.SetPenWidth(0);
  canvas.SetLineType(33);
  ASSERT_EQ(canvas.pen().dashes.size(), 2u);
  // On the 0.02 hairline the 5-unit dash stays 5 device units (pen and print scale 1).
  EXPECT_NEAR(canvas.pen().dashes[0] * canvas.pen().width, 5, 1e-4);
}

TEST(PenColour, MonochromeBlackensPensButNotFills) {
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetPenColorNumber(25);
  EXPECT_EQ(canvas.pen().color, (Argb{255, 255, 0, 0}));
  canvas.SetPenColorNumber(5000);  // beyond the palette
  EXPECT_EQ(canvas.pen().color, (Argb{255, 255, 255, 255}));
  canvas.SetMonochrome(true);
  canvas.SetPenColorNumber(25);
  EXPECT_EQ(canvas.pen().color, (Argb{255, 0, 0, 0}));
  canvas.SetPenRGB(0x00FF00);
  EXPECT_EQ(canvas.pen().color, (Argb{255, 0, 0, 0}));
  canvas.SetBrushColorNumber(25);
  EXPECT_EQ(canvas.brush(), (Argb{255, 255, 0, 0}));
  canvas.SetBrushRGB(0x00FF00);
  EXPECT_EQ(canvas.brush(), (Argb{255, 0, 255, 0}));
}

TEST(Zigzag, TeethAlternateAcrossTheLineHalfASpacingOut) {
  RecordingGraphics g;
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetGraphics(&g);
  canvas.SetDeviceRect(0, 0, 100, 100);
  canvas.SetWindow(0, -50, 0, 50);  // one pixel per millimetre, y up from the middle
  canvas.SetLineType(2);
  canvas.SetZigzagSpacing(3);
  canvas.DrawZigzagLine(0, 0, 10, 0);

  const std::vector<model::Point2> expected = {{0, 0},      {0, 0},      {1.5, -1.5}, {4.5, 1.5},
                                               {7.5, -1.5}, {10.5, 1.5}, {10, 0}};
  const std::vector<model::Point2> vertices = canvas.ZigzagVertices(0, 0, 10, 0);
  ASSERT_EQ(vertices.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(vertices[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(vertices[i].y, expected[i].y, 1e-12) << i;
  }
  ASSERT_EQ(g.calls.size(), 1u);
  EXPECT_EQ(g.calls[0].points.size(), expected.size());
  EXPECT_EQ(g.calls[0].points[2],
            (PointF{1.5f, 51.5f}));  // right of the direction is down the page
  EXPECT_TRUE(g.calls[0].pen.dashes.empty());
  EXPECT_EQ(canvas.lastPoint(), (model::Point2{10, 0}));

  // Along another direction the teeth stay on the same sides.
  const std::vector<model::Point2> up = canvas.ZigzagVertices(0, 0, 0, 10);
  EXPECT_NEAR(up[2].x, 1.5, 1e-12);
  EXPECT_NEAR(up[2].y, 1.5, 1e-12);
}

TEST(Zigzag, ShortLinesAreLeftOutAndAZeroSpacingDrawsTheStraightLine) {
  RecordingGraphics g;
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetGraphics(&g);
  canvas.SetZigzagSpacing(3);
  canvas.DrawZigzagLine(0, 0, 2.9, 0);
  canvas.DrawZigzagLine(0, 0, 0.001, 0.001);
  EXPECT_TRUE(g.calls.empty());

  for (double spacing : {0.0, -1.0}) {
    canvas.SetZigzagSpacing(spacing);
    EXPECT_EQ(canvas.ZigzagVertices(0, 0, 10, 0), (std::vector<model::Point2>{{0, 0}, {10, 0}}));
  }
  // A step that divides the length ends exactly on the end point.
  canvas.SetZigzagSpacing(2);
  EXPECT_EQ(canvas.ZigzagVertices(0, 0, 10, 0).size(), 2u + 6u);
}

}  // namespace
}  // namespace planovix::render
