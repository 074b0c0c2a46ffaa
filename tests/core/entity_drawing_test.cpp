#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "model/builtin_palette.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "render/entity_drawing.h"
#include "render/entity_pens.h"
#include "render/output_config.h"
#include "stream_builder.h"
#include "support/block_chains.h"
#include "support/fake_sources.h"
#include "support/recording_graphics.h"
#include "support/test_support.h"

namespace planovix::render {
namespace {

using test::DrawCall;
constexpr double kPi = std::numbers::pi;
constexpr Argb kRed{255, 255, 0, 0};
constexpr Argb kGrey{255, 128, 128, 128};

Argb PaletteColor(int n) { return Argb::FromColorRef(model::BuiltinPalette().ColorAt(n)); }

// A canvas on a recording surface, on the screen at 3 pixels per millimetre unless a test
// configures a paper output.
class EntityDrawing : public testing::Test {
 protected:
  EntityDrawing() : canvas(model::BuiltinPalette()) {
    canvas.SetGraphics(&g);
    canvas.SetFontSource(&fonts);
    canvas.SetImageSource(&images);
    ResetScreen(canvas, 300, 300, 4);
    canvas.SetWindow(-50, -50, 50, 50);
  }

  void DrawOne(const model::CData& entity, DrawFlags flags = {}) {
    DrawContext ctx = MakeDrawContext(canvas, doc, folder);
    Draw(entity, ctx, flags);
  }

  // Vector print at 600 dpi: one device unit per millimetre at print scale 1.
  void Print(double scale = 1) { ConfigureVectorPrint(canvas, 300, 300, 600, {scale, 0, 0, true}); }

  test::RecordingGraphics g;
  test::FakeFontSource fonts;
  test::FakeImageSource images;
  TDPrnCanvas2d canvas;
  model::CJwwDoc doc;
  std::filesystem::path folder = "/drawings/site";
};

// Entities cannot be copied; the helpers hand out owned ones.
void SetLine(model::CDataSen& line, double x1, double y1, double x2, double y2) {
  line.startX = x1;
  line.startY = y1;
  line.endX = x2;
  line.endY = y2;
}

std::unique_ptr<model::CDataSen> Line(double x1, double y1, double x2, double y2,
                                      int penStyle = 1) {
  auto line = std::make_unique<model::CDataSen>();
  SetLine(*line, x1, y1, x2, y2);
  line->penStyle = static_cast<uint8_t>(penStyle);
  return line;
}

std::unique_ptr<model::CDataEnko> Circle(double r, double start = 0, double sweep = 2 * kPi) {
  auto arc = std::make_unique<model::CDataEnko>();
  arc->radius = r;
  arc->startAngle = start;
  arc->sweepAngle = sweep;
  return arc;
}

TEST_F(EntityDrawing, PenWidthsComeFromTheTablesOfThePenColour) {
  struct Case {
    bool printing;
    bool realWidthMode;
    int penColor, lineType;
    uint32_t printWidth;
    double expected;  // model millimetres
  };
  const Case cases[] = {
      {true, true, 105, 1, 35, 0.0035},                // 35 / 100 x 0.01
      {true, false, 105, 1, 35, 0.35 / (600 / 25.4)},  // 0.0148 mm at 600 dpi
      {true, false, 100, 1, 35, 35 / (600 / 25.4)},    // only pens above 100 count hundredths
      {true, false, 3, 31, 35, 0.35 / (600 / 25.4)},   // as do line types above 30
      {true, false, 3, 30, 35, 35 / (600 / 25.4)},
      {true, true, 3 + 375, 1, 35, 0.0035},  // tables are indexed modulo 375, 378 is above 100
      {false, true, 105, 1, 35, 7},          // the screen table
  };
  for (const Case& c : cases) {
    doc.realWidthMode = c.realWidthMode;
    doc.drawingSettings.printPenWidth[static_cast<size_t>(c.penColor % 375)] = c.printWidth;
    doc.drawingSettings.screenPenWidth[static_cast<size_t>(c.penColor % 375)] = 7;
    canvas.SetPrinting(c.printing);
    canvas.SetResolution(600);
    DrawContext ctx = MakeDrawContext(canvas, doc, {});
    EXPECT_NEAR(EntityPenWidth(ctx, c.penColor, c.lineType), c.expected, 1e-12)
        << c.penColor << " " << c.lineType << " " << c.realWidthMode;
  }
}

TEST_F(EntityDrawing, PointsAreOnePixelOnScreenAndThePointRadiusOnPaper) {
  doc.drawingSettings.pointRadius[2] = 0.5;
  doc.drawingSettings.pointRadius[3] = 0;
  doc.drawingSettings.pointRadius[4] = 101;
  model::CDataTen point;
  point.x = 10;
  point.penColor = 2;
  DrawOne(point);
  Print();
  for (int pen : {2, 3, 4}) {
    point.penColor = static_cast<uint16_t>(pen);
    DrawOne(point);
  }
  const std::vector<DrawCall> dots = g.Of(DrawCall::Kind::Ellipse);
  ASSERT_EQ(dots.size(), 4u);
  EXPECT_EQ(dots[0].width, 1);
  EXPECT_EQ(dots[0].points[0], (PointF{180, 150}));
  EXPECT_EQ(dots[0].color, PaletteColor(2));
  EXPECT_EQ(dots[1].width, 0.5);
  EXPECT_FLOAT_EQ(dots[2].width, 0.3f);  // unusable radii print 0.3
  EXPECT_FLOAT_EQ(dots[3].width, 0.3f);
}

TEST_F(EntityDrawing, ArcsAreTessellatedByTheirSizeOnTheOutput) {
  struct Case {
    const char* name;
    double printScale;  // 0: the screen at 3 pixels per millimetre
    double radius, sweep;
    size_t chords;  // 0: not drawn
  };
  const Case cases[] = {
      {"circle of 3 pixels", 0, 1, 2 * kPi, 10},
      {"circle printed at 600 dpi", 1, 1, 2 * kPi, 1000},
      {"at print scale 0.5", 0.5, 1, 2 * kPi, 500},
      {"30 degrees at p = 5: two points", 0, 5.0 / 3, kPi / 6, 0},
      {"below a pixel", 0, 0.3, 2 * kPi, 0},
      {"p = 12 on screen", 0, 4, 2 * kPi, 100},
      {"a negative sweep draws the other way round", 0, 1, -kPi, 5},
  };
  for (const Case& c : cases) {
    g.Clear();
    if (c.printScale > 0) Print(c.printScale);
    DrawOne(*Circle(c.radius, 0, c.sweep));
    const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
    if (c.chords == 0) {
      EXPECT_TRUE(lines.empty()) << c.name;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.name;
      EXPECT_EQ(lines[0].points.size(), c.chords + 1) << c.name;
    }
    ResetScreen(canvas, 300, 300, 4);
    canvas.SetWindow(-50, -50, 50, 50);
  }
}

TEST_F(EntityDrawing, TheAuxiliaryLineTypeIsNotPrintedButItsArcsAre) {
  model::CDataTen point;
  point.penStyle = 9;
  const auto line = Line(0, 0, 10, 0, 9);
  const auto arc = Circle(1);
  arc->penStyle = 9;
  for (bool printing : {false, true}) {
    g.Clear();
    if (printing) Print();
    DrawOne(*line);
    DrawOne(*arc);
    DrawOne(point);
    EXPECT_EQ(g.Of(DrawCall::Kind::Polyline).size(), printing ? 1u : 2u);
    EXPECT_EQ(g.Of(DrawCall::Kind::Ellipse).size(), printing ? 0u : 1u);
  }
}

TEST_F(EntityDrawing, SelectedIsRedAndSolidDisplayOnlyIsGreyOnTheScreenOnly) {
  struct Case {
    int selected;
    bool displayOnly, printing;
    Argb color;
    bool dashed;
  };
  const Case cases[] = {
      {0, false, false, PaletteColor(3), true},
      {2, false, false, kRed, false},
      {1, true, true, kRed, false},
      {0, true, false, kGrey, true},
      {0, true, true, PaletteColor(3), true},
  };
  for (const Case& c : cases) {
    g.Clear();
    ResetScreen(canvas, 300, 300, 4);
    if (c.printing) Print();
    const auto line = Line(0, 0, 10, 0, 2);
    line->penColor = 3;
    line->selected = c.selected;
    DrawOne(*line, {false, c.displayOnly, std::nullopt});
    model::CDataTen point;
    point.penColor = 3;
    point.selected = c.selected;
    DrawOne(point, {false, c.displayOnly, std::nullopt});
    const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.color, c.color) << c.selected << c.displayOnly << c.printing;
    EXPECT_EQ(lines[0].pen.dashes.empty(), !c.dashed) << c.selected << c.displayOnly;
    EXPECT_EQ(g.Of(DrawCall::Kind::Ellipse)[0].color, c.color);
  }
}

std::unique_ptr<model::CDataSolid> Solid(int penStyle, std::array<double, 8> values,
                                         int penColor = 3) {
  auto solid = std::make_unique<model::CDataSolid>();
  solid->penStyle = static_cast<uint8_t>(penStyle);
  solid->values = values;
  solid->penColor = static_cast<uint16_t>(penColor);
  return solid;
}

TEST_F(EntityDrawing, SolidsFillWithTheirPenKeepTheLastBrushOrTheirOwnColour) {
  canvas.SetMonochrome(true);  // fills keep their colours
  const std::array<double, 8> square{0, 0, 10, 0, 10, 10, 0, 10};
  DrawOne(*Solid(1, square, 3));
  DrawOne(*Solid(1, square, 120));
  const auto own = Solid(1, square, 10);
  own->solidColor = model::MakeColorRef(1, 2, 3);
  DrawOne(*own);
  const auto selected = Solid(1, square, 3);
  selected->selected = 1;
  DrawOne(*selected);
  DrawOne(*Solid(1, square, 3), {false, true, std::nullopt});

  const std::vector<DrawCall> fills = g.Of(DrawCall::Kind::Polygon);
  ASSERT_EQ(fills.size(), 5u);
  EXPECT_EQ(fills[0].color, PaletteColor(3));
  EXPECT_EQ(fills[1].color, PaletteColor(3));  // pen 120 sets nothing
  EXPECT_EQ(fills[2].color, (Argb{255, 1, 2, 3}));
  EXPECT_EQ(fills[3].color, kRed);
  EXPECT_EQ(fills[4].color, kGrey);
  EXPECT_EQ(fills[0].points, (std::vector<PointF>{{150, 150}, {180, 150}, {180, 120}, {150, 120}}));
}

TEST_F(EntityDrawing, EachSolidKindDrawsItsShape) {
  // A quarter of a circle of radius 10 round the origin (p = 30 pixels: steps of pi/20).
  const double r = 10, tilt = 0, start = 0, sweep = kPi / 2;
  struct Case {
    int penStyle;
    double parameter;
    size_t points;              // of the one polygon; 0: none
    model::Point2 first, last;  // model
  };
  const Case cases[] = {
      {101, 0, 12, {0, 0}, {0, 10}},  // sector: the centre, then 11 arc points
      {101, 100, 12, {0, 0}, {0, 10}},
      {101, 5, 11, {10, 0}, {0, 10}},        // segment: the arc alone
      {101, -1, 1 + 29, {10, 10}, {0, 10}},  // corner: where the end tangents meet (55 steps)
      {101, 7, 0, {}, {}},
      {105, 4, 22, {10, 0}, {4, 0}},  // ring: the outer arc, the inner one backwards
      {106, 4, 22, {10, 0}, {4, 0}},  // band of a circle: the same ring
      {102, 0, 0, {}, {}},
      {112, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    g.Clear();
    DrawOne(*Solid(c.penStyle, {0, 0, r, 1, tilt, start, sweep, c.parameter}));
    const std::vector<DrawCall> fills = g.Of(DrawCall::Kind::Polygon);
    if (c.points == 0) {
      EXPECT_TRUE(g.calls.empty()) << c.penStyle << " " << c.parameter;
      continue;
    }
    ASSERT_EQ(fills.size(), 1u) << c.penStyle << " " << c.parameter;
    const std::vector<PointF>& p = fills[0].points;
    EXPECT_EQ(p.size(), c.points) << c.penStyle << " " << c.parameter;
    const PointF first = canvas.Map(c.first.x, c.first.y), last = canvas.Map(c.last.x, c.last.y);
    EXPECT_NEAR(p.front().x, first.x, 1e-3) << c.penStyle << " " << c.parameter;
    EXPECT_NEAR(p.front().y, first.y, 1e-3) << c.penStyle << " " << c.parameter;
    EXPECT_NEAR(p.back().x, last.x, 1e-3) << c.penStyle << " " << c.parameter;
    EXPECT_NEAR(p.back().y, last.y, 1e-3) << c.penStyle << " " << c.parameter;
  }

  // An outline with the current pen.
  g.Clear();
  DrawOne(*Solid(111, {0, 0, r, 1, tilt, start, sweep, 0}));
  EXPECT_EQ(g.Of(DrawCall::Kind::Polyline).size(), 1u);
  // A corner of more than half a turn has no tangents meeting in front of it.
  g.Clear();
  DrawOne(*Solid(101, {0, 0, r, 1, tilt, start, kPi * 1.01, -1}));
  DrawOne(*Solid(101, {0, 0, r, 1, tilt, start, 0, -1}));
  EXPECT_TRUE(g.calls.empty());
}

TEST_F(EntityDrawing, BandsKeepTheirWidthOnTheFlatAxis) {
  // An ellipse 10 by 5 with a band 2 wide: the inner edge is 8 by 3.
  DrawOne(*Solid(106, {0, 0, 10, 0.5, 0, 0, kPi / 2, 8}));
  const std::vector<PointF> p = g.Of(DrawCall::Kind::Polygon).at(0).points;
  const PointF innerTop = canvas.Map(0, 3);
  EXPECT_NEAR(p[p.size() - 11].x, innerTop.x, 1e-3);  // the inner arc's end, reversed
  EXPECT_NEAR(p[p.size() - 11].y, innerTop.y, 1e-3);
  // Too thin to have an inner edge: the centre closes the band.
  g.Clear();
  DrawOne(*Solid(106, {0, 0, 10, 0.5, 0, 0, kPi / 2, 4}));
  EXPECT_EQ(g.Of(DrawCall::Kind::Polygon).at(0).points.back(), canvas.Map(0, 0));
}

TEST_F(EntityDrawing, DimensionsDrawEveryPartWithTheirOwnMarks) {
  model::CDataSunpou dimension;
  SetLine(dimension.dimLine, 0, 0, 10, 0);
  dimension.dimLine.selected = 1;
  SetLine(dimension.subLine1, 0, 0, 0, 5);
  SetLine(dimension.subLine2, 10, 0, 10, 5);
  dimension.subPoint3.x = 3;
  DrawOne(dimension);
  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 3u);  // the empty text draws nothing
  EXPECT_EQ(lines[0].pen.color, kRed);
  EXPECT_EQ(lines[1].pen.color, PaletteColor(1));
  EXPECT_EQ(lines[2].points[0], canvas.Map(10, 0));
  EXPECT_EQ(g.Of(DrawCall::Kind::Ellipse).size(), 4u);
}

TEST_F(EntityDrawing, DimensionsOfOlderFilesDrawOnlyThePartsTheFileHeld) {
  // Version 400: a dimension line from (10, 10) to (30, 10) and its text, nothing more.
  test::StreamBuilder b;
  b.Header(400).Word(1).NewClass("CDataSunpou").Base(400, 1, 1, 1);
  b.Base(400, 1, 1, 1).Double(10).Double(10).Double(30).Double(10);
  b.Base(400, 1, 1, 1).Double(15).Double(11).Doubles(2, 0).Dword(0).Doubles(2, 2).Doubles(2, 0);
  b.String("font").String("20").Word(0);
  model::CJwwDoc read;
  ASSERT_TRUE(read.ReadBytes(b.bytes));
  // Saved (as an undo snapshot is) and read back, then moved: still nothing of its own.
  model::CJwwDoc saved;
  ASSERT_TRUE(saved.ReadBytes(read.WriteBytes()));
  model::CJwwDoc moved;
  ASSERT_TRUE(moved.ReadBytes(read.WriteBytes()));
  moved.TransformAll(0, 0, 5, 5, 1, 1, 0);
  for (const model::CJwwDoc* drawing : {&read, &saved, &moved}) {
    g.Clear();
    DrawOne(*drawing->entities.at(0));
    EXPECT_EQ(g.Of(DrawCall::Kind::Polyline).size(), 1u);  // the dimension line
    EXPECT_TRUE(g.Of(DrawCall::Kind::Ellipse).empty());    // no sub-points
    EXPECT_FALSE(g.Of(DrawCall::Kind::Path).empty());      // the text
    for (const DrawCall& call : g.calls) {
      for (const PointF& p : call.points) {
        EXPECT_FALSE(p == canvas.Map(0, 0) || p == canvas.Map(5, 5));
      }
    }
  }
}

// A definition of one line from the origin to (1, 0).
std::unique_ptr<model::CDataList> Definition(uint32_t number) {
  auto definition = std::make_unique<model::CDataList>();
  definition->blockNumber = number;
  auto line = Line(0, 0, 1, 0);
  line->penColor = 3;
  definition->entities.push_back(std::move(line));
  return definition;
}

std::unique_ptr<model::CDataBlock> Insertion(uint32_t number, double x, double y) {
  auto insertion = std::make_unique<model::CDataBlock>();
  insertion->blockNumber = number;
  insertion->insertX = x;
  insertion->insertY = y;
  return insertion;
}

TEST_F(EntityDrawing, InsertionsDrawTheirDefinitionsPlacedAndCountThem) {
  doc.blockDefinitions.push_back(Definition(7));
  doc.blockDefinitions.push_back(Definition(7));  // both are drawn
  doc.blockDefinitions.push_back(Definition(8));
  // Definition 9 inserts 8 turned a quarter turn and doubled.
  auto nested = std::make_unique<model::CDataList>();
  nested->blockNumber = 9;
  auto inner = Insertion(8, 0, 0);
  inner->scaleX = inner->scaleY = 2;
  inner->blockAngle = kPi / 2;
  nested->entities.push_back(std::move(inner));
  doc.blockDefinitions.push_back(std::move(nested));

  auto selected = Insertion(7, 10, 20);
  selected->selected = 1;
  doc.entities.push_back(std::move(selected));
  doc.entities.push_back(Insertion(9, -10, 0));
  doc.entities.push_back(Insertion(42, 0, 0));  // no definition: nothing
  doc.blockDefinitions[0]->referenced = 1;
  doc.blockDefinitions[0]->useCount = 5;  // counts start again with every pass
  DrawEntities(doc, canvas, folder);
  doc.CountBlockUse();

  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(lines[i].pen.color, kRed);
    EXPECT_EQ(lines[i].points, (std::vector<PointF>{canvas.Map(10, 20), canvas.Map(11, 20)}));
  }
  EXPECT_EQ(lines[2].pen.color, PaletteColor(3));
  EXPECT_NEAR(lines[2].points[1].x, canvas.Map(-10, 2).x, 1e-3);
  EXPECT_NEAR(lines[2].points[1].y, canvas.Map(-10, 2).y, 1e-3);

  const std::vector<int> useCounts = {1, 1, 0, 1};  // only the document's own entities count
  for (size_t k = 0; k < doc.blockDefinitions.size(); ++k) {
    EXPECT_EQ(doc.blockDefinitions[k]->useCount, useCounts[k]) << k;
    EXPECT_EQ(doc.blockDefinitions[k]->referenced, 1u) << k;
  }
  // The definitions themselves stay at the origin.
  EXPECT_EQ(static_cast<const model::CDataSen&>(*doc.blockDefinitions[0]->entities[0]).endX, 1);
}

TEST_F(EntityDrawing, APassWithADeadlineLeavesOutWhatIsNotDrawnByThen) {
  // Lines of the drawing's own and 2^10 lines inside insertions.
  test::MakeDoublingChain(doc, 10);
  for (int i = 0; i < 1000; ++i) doc.entities.push_back(Line(0, i * 0.01, 1, i * 0.01));
  const size_t everyLine = 1000 + (1u << 10);
  struct Case {
    const char* name;
    std::chrono::steady_clock::duration fromNow;
    size_t lines;
  };
  const Case cases[] = {
      {"already passed", -std::chrono::seconds(1), 0},
      {"far away", std::chrono::hours(1), everyLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.calls.clear();
    DrawContext ctx = MakeDrawContext(canvas, doc, folder);
    ctx.deadline = std::chrono::steady_clock::now() + c.fromNow;
    DrawEntities(doc, ctx);
    EXPECT_EQ(g.Of(DrawCall::Kind::Polyline).size(), c.lines);
    EXPECT_EQ(ctx.stoppedAtDeadline, c.lines == 0);
  }
}

TEST_F(EntityDrawing, ADefinitionThatInsertsItselfIsNotFollowedRoundAgain) {
  auto looping = Definition(1);
  looping->entities.push_back(Insertion(1, 1, 0));
  doc.blockDefinitions.push_back(std::move(looping));
  doc.entities.push_back(Insertion(1, 0, 0));
  DrawEntities(doc, canvas, folder);
  EXPECT_EQ(g.Of(DrawCall::Kind::Polyline).size(), 1u);
}

TEST_F(EntityDrawing, BlockMarkersRingEachInsertionAndNumberItsUses) {
  auto definition = std::make_unique<model::CDataList>();
  definition->blockNumber = 3;
  definition->entities.push_back(Line(0, 0, 6, 3));
  doc.blockDefinitions.push_back(Definition(1));
  doc.blockDefinitions.push_back(std::move(definition));
  doc.entities.push_back(Insertion(3, 10, 0));
  doc.entities.push_back(Insertion(3, -10, 0));
  DrawBlockMarkers(doc, canvas, folder);

  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 6u);  // per insertion: two circles and the leader
  // Radius max(6, 3) and a quarter of it, centred on the insertion point.
  EXPECT_NEAR(lines[0].points[0].x, canvas.Map(16, 0).x, 1e-3);
  EXPECT_NEAR(lines[1].points[0].x, canvas.Map(11.5, 0).x, 1e-3);
  EXPECT_EQ(lines[0].pen.color, PaletteColor(25));
  EXPECT_TRUE(lines[0].pen.dashes.empty());
  EXPECT_EQ(lines[2].points, (std::vector<PointF>{canvas.Map(10, 0), canvas.Map(13, 3)}));
  EXPECT_FALSE(lines[2].pen.dashes.empty());  // line type 5
  // Labels "index-uses" in pen 25 + index: the second insertion is the second use.
  std::u16string labels;
  for (const auto& request : fonts.requests) labels += request.text;
  EXPECT_EQ(labels, u"1-11-2");
  EXPECT_EQ(g.Of(DrawCall::Kind::Path).at(0).color, PaletteColor(26));
  doc.CountBlockUse();
  EXPECT_EQ(doc.blockDefinitions[1]->useCount, 2);
  EXPECT_EQ(doc.blockDefinitions[1]->referenced, 1u);
  EXPECT_EQ(doc.blockDefinitions[0]->referenced, 0u);
}

TEST_F(EntityDrawing, DrawingLeavesTheDocumentAsItWas) {
  doc.blockDefinitions.push_back(Definition(1));
  doc.blockDefinitions.push_back(Definition(2));  // inserted nowhere, marked as read
  doc.blockDefinitions[1]->referenced = 1;
  doc.entities.push_back(Insertion(1, 10, 0));
  doc.entities.push_back(Insertion(1, -10, 0));
  doc.entities.push_back(Line(0, 0, 5, 5));
  const std::vector<uint8_t> before = doc.WriteBytes();
  DrawBlockMarkers(doc, canvas, folder);
  DrawEntities(doc, canvas, folder);
  EXPECT_EQ(doc.WriteBytes(), before);
  EXPECT_EQ(doc.blockDefinitions[0]->referenced, 0u);
  EXPECT_EQ(doc.blockDefinitions[0]->useCount, 0);
}

TEST_F(EntityDrawing, ALongChainOfInsertionsIsDrawnToItsDepthLimitThenAsItsBox) {
  test::MessageRecorder recorder;
  test::MakeInsertionChain(doc, 50'000);
  // The whole chain in view: what lies far off the output is cut there.
  canvas.SetWindow(-10, -10, 50'010, 50'010);
  DrawEntities(doc, canvas, folder);
  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  // A diagonal per level drawn, then the four sides of the box of the rest, which climbs from
  // where the deepest drawn insertion places its definition to the top of the chain.
  ASSERT_EQ(lines.size(), kMaxBlockDepth + 4);
  const model::Point2 corner{kMaxBlockDepth, kMaxBlockDepth};
  EXPECT_EQ(lines[kMaxBlockDepth].points.front(), canvas.Map(corner.x, corner.y));
  EXPECT_EQ(lines[kMaxBlockDepth].points.back(), canvas.Map(50'000, corner.y));
  EXPECT_EQ(lines[kMaxBlockDepth + 1].points.back(), canvas.Map(50'000, 50'000));
  ASSERT_EQ(recorder.status.size(), 1u);
  EXPECT_EQ(recorder.status[0].rfind("【ﾌﾞﾛｯｸ表示】", 0), 0u) << recorder.status[0];
}

TEST_F(EntityDrawing, InsertionsBeyondTheBudgetAreDrawnAsTheirBoxes) {
  test::MessageRecorder recorder;
  test::MakeDoublingChain(doc, 40);  // 2^40 lines if drawn in full
  DrawContext ctx = MakeDrawContext(canvas, doc, folder);
  ctx.blockWorkBudget = 1000 * (kEntityWork + 2);  // a thousand lines' worth
  DrawEntities(doc, ctx);
  EXPECT_GE(ctx.BlockWork(), ctx.blockWorkBudget);
  // Every insertion still open when the budget ran out, and every one after it, is a box:
  // at most two per level and the drawing's own.
  EXPECT_GT(ctx.insertionsBoxed, 0u);
  EXPECT_LE(ctx.insertionsBoxed, 2 * 40u + 1);
  // Diagonals and the sides of boxes, all within the drawing's box.
  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  EXPECT_EQ(lines.size(), g.calls.size());
  EXPECT_LE(lines.size(), 1000 + 4 * ctx.insertionsBoxed);
  // The last line may pass the budget, and so may the boxes' sides.
  EXPECT_LE(ctx.BlockWork(), ctx.blockWorkBudget + kEntityWork + 2 + 8 * ctx.insertionsBoxed);
  const PointF low = canvas.Map(0, 0), high = canvas.Map(41, 1);
  for (const DrawCall& line : lines) {
    for (PointF p : line.points) {
      EXPECT_GE(p.x, low.x - 1e-3);
      EXPECT_LE(p.x, high.x + 1e-3);
      EXPECT_LE(p.y, low.y + 1e-3);  // device y grows downwards
      EXPECT_GE(p.y, high.y - 1e-3);
    }
  }
  ASSERT_EQ(recorder.status.size(), 1u);
  EXPECT_NE(recorder.status[0].find(" " + std::to_string(ctx.insertionsBoxed) + " 個"), std::string::npos)
      << recorder.status[0];
}

TEST_F(EntityDrawing, TheEntityPassSkipsHiddenLayersAndGreysDisplayOnlyOnes) {
  auto& s = doc.drawingSettings;
  s.groupState[1] = model::kHidden;
  s.layerState[2][3] = model::kDisplayOnly;
  s.groupState[4] = model::kDisplayOnly;
  struct Placed {
    int group, layer;
  };
  for (Placed p :
       {Placed{1, 0}, Placed{2, 3}, Placed{2 + 16, 3 + 32}, Placed{4, 0}, Placed{0, 0}}) {
    auto line = Line(0, 0, 1, 0);
    line->layerGroup = static_cast<uint16_t>(p.group);
    line->layer = static_cast<uint16_t>(p.layer);
    doc.entities.push_back(std::move(line));
  }
  DrawEntities(doc, canvas, folder);
  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].pen.color, kGrey);
  EXPECT_EQ(lines[1].pen.color, kGrey);  // numbers above 15 by their low four bits
  EXPECT_EQ(lines[2].pen.color, kGrey);
  EXPECT_EQ(lines[3].pen.color, PaletteColor(1));
}

std::unique_ptr<model::CDataMoji> Text(std::string text, double x, double y, double size) {
  auto moji = std::make_unique<model::CDataMoji>();
  moji->startX = x;
  moji->startY = y;
  moji->charWidth = moji->charHeight = size;
  moji->text = std::move(text);
  moji->UpdateFromText();
  return moji;
}

TEST_F(EntityDrawing, SmallTextsShowTheirBoxOnScreenAndSelectedTextsTheirOutlineToo) {
  struct Case {
    double size;
    int selected;
    bool printing;
    size_t outlineLines, glyphs;
  };
  const Case cases[] = {
      {1.05, 0, false, 4, 0},  // 3.15 pixels: under 12 x 25.4 / 96
      {1.06, 0, false, 0, 2},
      {1.05, 1, false, 4, 2},  // selected: the outline, and the glyphs as they are
      {1.05, 0, true, 0, 2},   // paper has no small-text box
  };
  for (const Case& c : cases) {
    g.Clear();
    if (c.printing) Print(3);
    const auto text = Text("AB", 0, 0, c.size);
    text->selected = c.selected;
    DrawOne(*text);
    EXPECT_EQ(g.Of(DrawCall::Kind::Polyline).size(), c.outlineLines) << c.size << c.selected;
    EXPECT_EQ(g.Of(DrawCall::Kind::Path).size(), c.glyphs) << c.size << c.selected;
    ResetScreen(canvas, 300, 300, 4);
    canvas.SetWindow(-50, -50, 50, 50);
  }
  // The outline runs start to end, start to top, and round the top back to the end.
  g.Clear();
  const auto text = Text("AB", 0, 0, 2);
  text->selected = 1;
  DrawOne(*text);
  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].points, (std::vector<PointF>{canvas.Map(0, 0), canvas.Map(2, 0)}));
  EXPECT_EQ(lines[2].points, (std::vector<PointF>{canvas.Map(0, 2), canvas.Map(2, 2)}));
  EXPECT_EQ(lines[0].pen.color, kRed);
  EXPECT_EQ(g.Of(DrawCall::Kind::Path)[0].color, kRed);
}

// On the screen a line keeps the pen the line before it set, but takes its own again after
// anything else set the pen meanwhile: another colour or line type, a selection, a text, a
// zigzag line, the palette changed.
TEST_F(EntityDrawing, ALineKeepsTheLastLinesPenOnlyWhileNothingElseSetIt) {
  DrawContext ctx = MakeDrawContext(canvas, doc, folder);
  const Argb green{255, 0, 255, 0};
  struct Step {
    const char* what;
    int penColor, penStyle, selected;
    Argb color;
    bool dashed;
    std::function<void()> before;
  };
  const auto text = Text("AB", 0, 0, 1);
  text->penColor = 5;
  const auto zigzag = Line(0, 0, 40, 0, 10);
  const Step steps[] = {
      {"first", 3, 1, 0, PaletteColor(3), false, {}},
      {"again", 3, 1, 0, PaletteColor(3), false, {}},
      {"selected", 3, 1, 1, kRed, false, {}},
      {"after the selected", 3, 1, 0, PaletteColor(3), false, {}},
      {"another type", 3, 2, 0, PaletteColor(3), true, {}},
      {"after a text", 3, 2, 0, PaletteColor(3), true, [&] { Draw(*text, ctx, {}); }},
      {"after a zigzag", 3, 2, 0, PaletteColor(3), true, [&] { Draw(*zigzag, ctx, {}); }},
      {"after the palette changed", 3, 2, 0, green, true,
       [&] { canvas.palette().Set(3, "green", model::MakeColorRef(0, 255, 0)); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.before) step.before();
    g.Clear();
    const auto line = Line(0, 0, 10, 0, step.penStyle);
    line->penColor = static_cast<uint16_t>(step.penColor);
    line->selected = step.selected;
    Draw(*line, ctx, {});
    const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.color, step.color);
    EXPECT_EQ(lines[0].pen.dashes.empty(), !step.dashed);
  }
}

TEST_F(EntityDrawing, TextsOfAMillimetreOrLessAreDrawnOnlyWhereTheOutputMagnifies) {
  struct Case {
    const char* name;
    void (*configure)(TDPrnCanvas2d&);
    bool drawn;
  };
  const PrintPlacement placement{1, 0, 0, true};
  static PrintPlacement p = placement;
  const Case cases[] = {
      {"vector print", [](TDPrnCanvas2d& c) { ConfigureVectorPrint(c, 100, 100, 600, p); }, false},
      {"raster print", [](TDPrnCanvas2d& c) { ConfigureRasterPrint(c, 100, 100, 300, 300, p); },
       true},
      {"jpeg", [](TDPrnCanvas2d& c) { ConfigureJpeg(c, 100, 100, 150, 150, p); }, true},
      {"metafile", [](TDPrnCanvas2d& c) { ConfigureMetafile(c, 100, 100, 300, 300, p); }, true},
  };
  for (const Case& c : cases) {
    g.Clear();
    c.configure(canvas);
    DrawOne(*Text("A", 0, 0, 1));
    EXPECT_EQ(g.Of(DrawCall::Kind::Path).size(), c.drawn ? 1u : 0u) << c.name;
  }
  // On the screen even when zoomed in far.
  g.Clear();
  ResetScreen(canvas, 300, 300, 4);
  canvas.SetWindow(0, 0, 0, 1);
  DrawOne(*Text("A", 0, 0, 1));
  EXPECT_TRUE(g.Of(DrawCall::Kind::Path).empty());
}

TEST_F(EntityDrawing, TextKindsAndTheVerticalFlagReachTheGlyphs) {
  struct Case {
    uint32_t textKind;
    uint16_t flags;
    FontStyle style;
    bool vertical;
  };
  const Case cases[] = {
      {0, 0, {}, false},
      {20001, 0, {true, false, false, false}, false},
      {30001, 0x20, {true, true, false, false}, true},
  };
  for (const Case& c : cases) {
    fonts.requests.clear();
    const auto text = Text("A", 0, 0, 5);
    text->textKind = c.textKind;
    text->attributeFlags = c.flags;
    DrawOne(*text);
    ASSERT_EQ(fonts.requests.size(), 1u);
    EXPECT_EQ(fonts.requests[0].style, c.style) << c.textKind;
    EXPECT_EQ(fonts.requests[0].vertical, c.vertical) << c.textKind;
    EXPECT_EQ(fonts.requests[0].face, kDefaultFontFace);
    EXPECT_FLOAT_EQ(fonts.requests[0].emSize, 15);
  }
}

TEST_F(EntityDrawing, TextsOffTheDeviceSetTheirColoursButLayOutNoGlyphs) {
  struct Case {
    double x, y;
    bool glyphs;
  };
  // The window shows -50..50 in both directions; 5 mm characters.
  const Case cases[] = {
      {0, 0, true},       {200, 0, false},   {0, -200, false},
      {-60, 0, true},     // "AB" reaches back into the window from its left
      {-62, 0, true},     // only a raised or turned glyph could reach it: still laid out
      {-80, 0, false},    {48, 49, true},
  };
  for (const Case& c : cases) {
    fonts.requests.clear();
    const auto text = Text("AB", c.x, c.y, 5);
    text->penColor = 6;
    canvas.SetBrushColorNumber(1);
    DrawOne(*text);
    EXPECT_EQ(!fonts.requests.empty(), c.glyphs) << c.x << "," << c.y;
    // Its colour stays for the next entity either way: a solid of pen 120 sets no brush.
    DrawOne(*Solid(1, {0, 0, 10, 0, 10, 10, 0, 10}, 120));
    EXPECT_EQ(g.Of(DrawCall::Kind::Polygon).back().color, PaletteColor(6)) << c.x;
  }
}

TEST_F(EntityDrawing, MonochromeGlyphsAreBlackWhateverColourTheTextAsksFor) {
  canvas.SetMonochrome(true);
  const auto text = Text("^$3A", 0, 0, 5);
  text->penColor = 5;
  DrawOne(*text);
  canvas.SetMonochrome(false);
  DrawOne(*text);
  const std::vector<DrawCall> glyphs = g.Of(DrawCall::Kind::Path);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].color, (Argb{255, 0, 0, 0}));
  EXPECT_EQ(glyphs[1].color, PaletteColor(3));
}

std::unique_ptr<model::CDataMoji> Picture(std::string reference, double x, double y) {
  return Text("^@BM" + std::move(reference), x, y, 3);
}

TEST_F(EntityDrawing, PicturesAreCutToTheShapeOfTheirRectangle) {
  images.Add(folder / "photo.jpg", 800, 400);
  struct Case {
    std::string reference;
    RectF source;
  };
  const Case cases[] = {
      // Full width (crop scale 0 counts as 1), cut from the top edge to 4:3.
      {"photo.jpg,80,60", {0, 0, 800, 600}},
      // A quarter in from the left, at the top, half the width wide.
      {"photo.jpg,80,60,0.25,0,0.5", {200, 0, 400, 300}},
      // cropY counts up from the bottom edge in image widths.
      {"photo.jpg,80,60,0,0.1,0.5", {0, 400 - 80 - 300, 400, 300}},
  };
  for (const Case& c : cases) {
    g.Clear();
    DrawOne(*Picture(c.reference, 10, 20));
    const std::vector<DrawCall> drawn = g.Of(DrawCall::Kind::Image);
    ASSERT_EQ(drawn.size(), 1u) << c.reference;
    EXPECT_EQ(drawn[0].source, c.source) << c.reference;
    EXPECT_EQ(drawn[0].destination, (RectF{0, -180, 240, 180})) << c.reference;
    const PointF origin = canvas.Map(10, 20);
    EXPECT_EQ(drawn[0].transform, Affine::Translation(origin.x, origin.y)) << c.reference;
  }
  EXPECT_EQ(images.loaded.back(), folder / "photo.jpg");
}

TEST_F(EntityDrawing, PicturesTurnWithTheTextAngleAroundTheirLowerLeftCorner) {
  images.Add(folder / "photo.jpg", 800, 600);
  DrawOne(*Picture("photo.jpg,80,60,0,0,1,30", 10, 20));
  const DrawCall drawn = g.Of(DrawCall::Kind::Image).at(0);
  // The lower right corner of the picture lies 80 mm along 30 degrees from the start point.
  const PointF corner = drawn.transform.Map({drawn.destination.width, 0});
  const PointF expected = canvas.Map(10 + 80 * std::cos(kPi / 6), 20 + 80 * std::sin(kPi / 6));
  EXPECT_NEAR(corner.x, expected.x, 1e-3);
  EXPECT_NEAR(corner.y, expected.y, 1e-3);
}

TEST_F(EntityDrawing, MissingPicturesShowAPlaceholderOnScreenOnly) {
  const auto picture = Picture("missing.jpg,80,60,0,0,1,30", 10, 20);
  picture->penColor = 4;
  DrawOne(*picture);
  std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 4u);
  // Axis-parallel whatever the angle, in the auxiliary line type.
  EXPECT_EQ(lines[0].points, (std::vector<PointF>{canvas.Map(10, 20), canvas.Map(90, 20)}));
  EXPECT_EQ(lines[1].points, (std::vector<PointF>{canvas.Map(90, 20), canvas.Map(90, 80)}));
  EXPECT_EQ(lines[0].pen.color, PaletteColor(4));
  EXPECT_EQ(lines[0].pen.dashes.size(), 2u);
  EXPECT_TRUE(g.Of(DrawCall::Kind::Image).empty());

  g.Clear();
  images.Add(folder / "broken.jpg", 0, 0);  // exists but does not decode
  DrawOne(*Picture("broken.jpg,80,60", 10, 20));
  Print();
  DrawOne(*picture);
  EXPECT_TRUE(g.calls.empty());
}

TEST_F(EntityDrawing, WindowsPathsAreTriedAsWrittenThenByNameBesideTheDrawing) {
  images.Add(folder / "a.jpg", 10, 10);
  DrawOne(*Picture("C:\\photos\\a.jpg,8,6", 0, 0));
  ASSERT_EQ(images.asked.size(), 2u);
  EXPECT_EQ(images.asked[0], std::filesystem::path("C:\\photos\\a.jpg"));
  EXPECT_EQ(images.asked[1], folder / "a.jpg");
  EXPECT_EQ(g.Of(DrawCall::Kind::Image).size(), 1u);

  images.Add("/srv/pictures/b.jpg", 10, 10);
  images.asked.clear();
  DrawOne(*Picture("/srv/pictures/b.jpg,8,6", 0, 0));
  EXPECT_EQ(images.asked, (std::vector<std::filesystem::path>{"/srv/pictures/b.jpg"}));
}

TEST_F(EntityDrawing, SelectedPicturesShowTheirBoxAndFrameInsteadOfThePicture) {
  images.Add(folder / "photo.jpg", 800, 600);
  const auto picture = Picture("photo.jpg,80,60", 10, 20);
  picture->selected = 1;
  DrawOne(*picture);
  EXPECT_TRUE(g.Of(DrawCall::Kind::Image).empty());
  const std::vector<DrawCall> lines = g.Of(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4].points.size(), 5u);
  EXPECT_EQ(lines[4].points[2], canvas.Map(90, 80));
  EXPECT_EQ(lines[4].pen.color, kRed);
}

}  // namespace
}  // namespace planovix::render
