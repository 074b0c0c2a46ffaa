#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "model/archive.h"
#include "model/builtin_palette.h"
#include "model/drawing_settings.h"
#include "render/canvas.h"
#include "render/output_config.h"
#include "support/recording_graphics.h"
#include "support/test_support.h"

namespace planovix::render {
namespace {

using test::DrawCall;
using test::RecordingGraphics;

TEST(CanvasWindow, FitsTheWindowToTheDeviceHeightAndMapsBothWays) {
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetDeviceRect(0, 0, 800, 400);
  canvas.SetWindow(-100, -50, 900, 50);
  // x2 decides nothing: the device shape makes the window 200 wide.
  EXPECT_EQ(canvas.GetWindow(), (WindowExtent{-100, 50, 100, -50}));
  EXPECT_DOUBLE_EQ(canvas.ky(), -4);
  EXPECT_DOUBLE_EQ(canvas.kx(), 4);
  EXPECT_EQ(canvas.Map(-100, 50), (PointF{0, 0}));
  EXPECT_EQ(canvas.Map(100, -50), (PointF{800, 400}));
  const model::Point2 back = canvas.DeviceToModel(200, 100);
  EXPECT_DOUBLE_EQ(back.x, -50);
  EXPECT_DOUBLE_EQ(back.y, 25);

  canvas.SetMagnification(2);
  EXPECT_EQ(canvas.Map(100, -50), (PointF{1600, 800}));
  EXPECT_EQ(canvas.ModelToDevice(100, -50), (model::Point2{800, 400}));
}

// A band of a bitmap drawn in passes shows only its rows, counted in drawn units (with the
// magnification); across the device's columns nothing changes.
TEST(CanvasWindow, MayShowKeepsToTheShownRowsOfABand) {
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetDeviceRect(0, 0, 800, 400);
  canvas.SetWindow(-100, -50, 900, 50);  // model y 50 is row 0, y -50 row 400
  canvas.SetMagnification(2);            // drawn rows 0..800
  struct Case {
    double yLow, yHigh;  // the model box's vertical span, across the whole width
    bool shown;
  };
  const Case cases[] = {
      {30, 40, false},   // drawn rows 80..160: above the band
      {20, 40, true},    // rows 80..240 reach its top row
      {0, 10, true},     // rows 320..400 inside
      {-40, -20, true},  // rows 560..720 from its bottom row on
      {-45, -42, false}, // rows 736..760 below it
  };
  canvas.LimitShownRows(240, 560);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yLow);
    EXPECT_EQ(canvas.MayShow(-100, c.yLow, 100, c.yHigh), c.shown);
    EXPECT_FALSE(canvas.MayShow(150, c.yLow, 200, c.yHigh)) << "beyond the right edge";
  }
  canvas.ShowAllRows();
  for (const Case& c : cases) EXPECT_TRUE(canvas.MayShow(-100, c.yLow, 100, c.yHigh)) << c.yLow;
}

// Arcs whose box (with the pen's half width) misses the device, or the rows of a band, are
// not drawn; any that may reach it are, whole.
TEST(CanvasWindow, ArcsOffTheDeviceOrTheBandAreLeftOut) {
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  RecordingGraphics g(96);
  canvas.SetGraphics(&g);
  canvas.SetDeviceRect(0, 0, 800, 400);
  canvas.SetWindow(-100, -50, 900, 50);  // 4 pixels per millimetre, x from -100 to 100
  struct Case {
    double cx, r, flatness, tilt;
    bool limitRows;  // to drawn rows 0..100 (model y 50 down to 25)
    bool drawn;
  };
  constexpr double kUpright = std::numbers::pi / 2;
  const Case cases[] = {
      {0, 10, 1, 0, false, true},
      {130, 29, 1, 0, false, false},       // ends 1 mm short of the right edge
      {130, 31, 1, 0, false, true},        // crosses it
      {125, 10, 3, kUpright, false, true}, // its long axis turned across reaches x = 95
      {0, 10, 1, 0, true, false},          // top about row 160: below the band
      {0, 40, 1, 0, true, true},           // top about row 40
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << " r " << c.r << " band " << c.limitRows);
    g.Clear();
    if (c.limitRows) canvas.LimitShownRows(0, 100);
    canvas.DrawArc(c.cx, 0, c.r, c.flatness, 0, 2 * std::numbers::pi, c.tilt);
    canvas.ShowAllRows();
    EXPECT_EQ(g.Of(DrawCall::Kind::Polyline).size(), c.drawn ? 1u : 0u);
  }
  canvas.SetGraphics(nullptr);
}

TEST(CanvasWindow, RefusesZoomsOutsideTheLimitsAndKeepsTheOldWindow) {
  struct Case {
    double height;  // of the window on a 400-pixel-high device
    bool accepted;
  };
  const Case cases[] = {
      {400.0 / 500, false},  // exactly 500 pixels per millimetre
      {400.0 / 499.9, true},
      {400.0 / 0.0011, true},
      {400.0 / 0.00099, false},
  };
  for (const Case& c : cases) {
    test::MessageRecorder messages;
    TDPrnCanvas2d canvas(model::BuiltinPalette());
    canvas.SetDeviceRect(0, 0, 800, 400);
    canvas.SetWindow(0, 0, 0, 100);
    canvas.SetWindow(10, 0, 10, c.height);
    if (c.accepted) {
      EXPECT_TRUE(messages.messages.empty()) << c.height;
      EXPECT_NEAR(canvas.ky(), -400 / c.height, 1e-9);
    } else {
      ASSERT_EQ(messages.messages.size(), 1u) << c.height;
      const double zoom = 400 / c.height;
      char expected[200];
      std::snprintf(expected, sizeof expected,
                    "Window:表示倍率 %f が、最大(500) 最小値(0.001)を越えています。", zoom);
      EXPECT_EQ(messages.messages[0], expected);
      EXPECT_EQ(canvas.GetWindow(), (WindowExtent{0, 100, 200, 0}));
      EXPECT_DOUBLE_EQ(canvas.ky(), -4);
      EXPECT_DOUBLE_EQ(canvas.kx(), 4);
    }
  }
}

TEST(CanvasWindow, DegenerateWindowsAndDevices) {
  test::MessageRecorder messages;
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetDeviceRect(0, 0, 800, 400);
  canvas.SetWindow(5, 7, 9, 7);  // no height
  EXPECT_EQ(canvas.kx(), 1);
  EXPECT_EQ(canvas.ky(), 1);

  canvas.SetWindow(0, 0, 0, 100);
  canvas.SetDeviceRect(0, 0, 0, 400);  // unusable: the window stays
  canvas.SetWindow(-1, -1, 1, 1);
  EXPECT_EQ(canvas.GetWindow(), (WindowExtent{0, 100, 200, 0}));
  EXPECT_TRUE(messages.messages.empty());
}

TEST(CanvasWindow, SerializesTheHomeAndPreviousWindows) {
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetHomeWindow(1, 2, 3, 4);
  canvas.SetPreviousWindow(5, 6, 7, 8);
  model::ArchiveWriter writer;
  canvas.Serialize(writer);
  const std::vector<uint8_t> bytes = writer.TakeBytes();
  ASSERT_EQ(bytes.size(), 64u);
  double third;
  std::memcpy(&third, bytes.data() + 16, 8);
  EXPECT_EQ(third, 3);

  TDPrnCanvas2d loaded(model::BuiltinPalette());
  model::ArchiveReader reader(bytes, 600);
  loaded.Serialize(reader);
  EXPECT_EQ(loaded.GetHomeWindow(), (WindowRect{1, 2, 3, 4}));
  EXPECT_EQ(loaded.GetPreviousWindow(), (WindowRect{5, 6, 7, 8}));
}

TEST(CanvasOutputs, ScreenResetShowsThePaperAndLaterResizesKeepTheZoom) {
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  ResetScreen(canvas, 594, 420, 99);  // an unknown paper is A4
  EXPECT_EQ(TDPrnCanvas2d::GetPaperSize(99).name, "A4");
  EXPECT_EQ(canvas.GetHomeWindow(), (WindowRect{-148.5, -105, 148.5, 105}));
  EXPECT_EQ(canvas.GetPreviousWindow(), canvas.GetHomeWindow());
  EXPECT_DOUBLE_EQ(canvas.ky(), -2);
  EXPECT_DOUBLE_EQ(canvas.GetWindow().xMin, -148.5);

  canvas.SetWindow(0, 0, 0, 50);
  ConfigureScreen(canvas, 1000, 500);
  EXPECT_EQ(canvas.GetWindow(), (WindowExtent{0, 50, 100, 0}));
  EXPECT_DOUBLE_EQ(canvas.ky(), -10);
}

TEST(CanvasOutputs, EachPaperOutputSetsItsDeviceWindowAndSettings) {
  struct Case {
    const char* name;
    void (*configure)(TDPrnCanvas2d&, const PrintPlacement&);
    int deviceWidth, deviceHeight;
    double magnification, penScale;
    bool baselineShift;
  };
  // Printable 200.6 x 150.4 mm at 300 x 600 dpi (vector print: the reported size).
  const Case cases[] = {
      {"vector",
       [](TDPrnCanvas2d& c, const PrintPlacement& p) {
         ConfigureVectorPrint(c, 200.6, 150.4, 600, p);
       },
       201, 150, 1, 1, true},
      {"raster",
       [](TDPrnCanvas2d& c, const PrintPlacement& p) {
         ConfigureRasterPrint(c, 200.6, 150.4, 300, 600, p);
       },
       201, 150, 300 / 25.4, 300 / 25.4, false},
      {"jpeg",
       [](TDPrnCanvas2d& c, const PrintPlacement& p) {
         ConfigureJpeg(c, 200.6, 150.4, 300, 600, p);
       },
       200, 150, 300 / 25.4, 300 / 25.4, false},
      {"metafile",
       [](TDPrnCanvas2d& c, const PrintPlacement& p) {
         ConfigureMetafile(c, 200.6, 150.4, 300, 600, p);
       },
       200, 150, 300 / 25.4, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDPrnCanvas2d canvas(model::BuiltinPalette());
    c.configure(canvas, {0.5, 10, 20, false});
    EXPECT_TRUE(canvas.printing());
    EXPECT_TRUE(canvas.monochrome());
    EXPECT_EQ(canvas.deviceWidth(), c.deviceWidth);
    EXPECT_EQ(canvas.deviceHeight(), c.deviceHeight);
    EXPECT_DOUBLE_EQ(canvas.magnification(), c.magnification);
    EXPECT_DOUBLE_EQ(canvas.penScale(), c.penScale);
    EXPECT_DOUBLE_EQ(canvas.printScale(), 0.5);
    EXPECT_EQ(canvas.baselineShift(), c.baselineShift);
    EXPECT_DOUBLE_EQ(canvas.resolution(), 600);
    // The window is the unrounded size over the print scale, centred on the base point in
    // height and starting at its left edge.
    const WindowExtent w = canvas.GetWindow();
    EXPECT_DOUBLE_EQ(w.yMax, 20 + 150.4);
    EXPECT_DOUBLE_EQ(w.yMin, 20 - 150.4);
    EXPECT_DOUBLE_EQ(w.xMin, 10 - 200.6);
  }
  TDPrnCanvas2d colour(model::BuiltinPalette());
  ConfigureJpeg(colour, 100, 100, 150, 150, {1, 0, 0, true});
  EXPECT_FALSE(colour.monochrome());
  ConfigureScreen(colour, 100, 100);
  EXPECT_FALSE(colour.printing());
  EXPECT_DOUBLE_EQ(colour.magnification(), 1);
}

// Vertical grid lines of a recording, as model x positions with their colours.
std::vector<std::pair<double, Argb>> VerticalLines(const RecordingGraphics& g,
                                                   const TDPrnCanvas2d& canvas) {
  std::vector<std::pair<double, Argb>> lines;
  for (const DrawCall& call : g.Of(DrawCall::Kind::Polyline)) {
    if (call.points[0].x != call.points[1].x) continue;
    lines.push_back(
        {std::round(canvas.DeviceToModel(call.points[0].x, 0).x * 1000) / 1000, call.pen.color});
  }
  return lines;
}

TEST(CanvasGrid, CountsLinesFromTheOriginAndDrawsTheAxesLast) {
  RecordingGraphics g(96);
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetGraphics(&g);
  canvas.SetDeviceRect(0, 0, 400, 400);
  canvas.SetWindow(-7, -7, -7, 13);  // 20 pixels per millimetre, x from -7 to 13
  canvas.SetGrid(1, 0, 10, 10, 0);   // subdivisions below 1 draw as 5
  canvas.DrawGrid();

  const Argb major = kDarkGridColors.major, minor = kDarkGridColors.minor,
             axis = kDarkGridColors.axis;
  const std::vector<std::pair<double, Argb>> expected = {
      {1, major},  {3, minor},  {5, minor},  {7, minor},
      {9, minor},  {11, major},                            // right of the origin
      {1, major},  {-1, minor}, {-3, minor}, {-5, minor},  // left of it
      {-7, minor}, {1, axis}};
  EXPECT_EQ(VerticalLines(g, canvas), expected);
  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  // The horizontal axis comes just before the vertical one.
  const DrawCall& horizontalAxis = lines[lines.size() - 2];
  EXPECT_EQ(horizontalAxis.pen.color, axis);
  EXPECT_EQ(horizontalAxis.points[0].y, horizontalAxis.points[1].y);
  EXPECT_EQ(canvas.pen().dashes, std::vector<float>{});
}

TEST(CanvasGrid, IsLeftOutWhenTheMajorSpacingIsTooShortOrOnPaper) {
  struct Case {
    double pixelsPerMajor;
    bool printing;
    bool visible;
    bool drawn;
  };
  const Case cases[] = {
      {30.2, false, true, false},  // below 8 x 96 / 25.4 = 30.24 pixels
      {30.3, false, true, true},
      {100, true, true, false},
      {100, false, false, false},
  };
  for (const Case& c : cases) {
    RecordingGraphics g(96);
    TDPrnCanvas2d canvas(model::BuiltinPalette());
    canvas.SetGraphics(&g);
    canvas.SetDeviceRect(0, 0, 100, 100);
    canvas.SetWindow(0, 0, 0, 100 * 10 / c.pixelsPerMajor);
    canvas.SetGrid(0, 0, 10, 20, 5);
    canvas.SetPrinting(c.printing);
    canvas.SetGridVisible(c.visible);
    canvas.DrawGrid();
    EXPECT_EQ(!g.calls.empty(), c.drawn) << c.pixelsPerMajor;
  }
}

TEST(CanvasGrid, ScreenColoursStandOutFromTheBackground) {
  struct Case {
    uint32_t background;
    GridColors expected;
  };
  const Case cases[] = {
      {model::MakeColorRef(255, 255, 255), kLightGridColors},
      {model::MakeColorRef(230, 230, 230), kLightGridColors},  // luminance 0.902
      {model::MakeColorRef(229, 229, 229), kMidGridColors},
      {model::MakeColorRef(26, 26, 26), kMidGridColors},  // 0.102
      {model::MakeColorRef(25, 25, 25), kDarkGridColors},
  };
  for (const Case& c : cases) {
    model::TDPalette palette = model::BuiltinPalette();
    palette.Set(0, "bg", c.background);
    TDPrnCanvas2d canvas(std::move(palette));
    canvas.SelectGridColorsForBackground();
    EXPECT_EQ(canvas.gridColors(), c.expected) << c.background;
  }
}

}  // namespace
}  // namespace planovix::render
