// Transforms of every entity class but arcs (see ellipse_transform_test.cpp), and the document
// operations that walk the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/entities.h"
#include "model/jww_doc.h"
#include "model/point_transform.h"

namespace planovix::model {
namespace {

// Applies scalings, mirrorings, turns and moves to small hand-built entities and compares the
// resulting fields with worked numbers or with PointTransform. PointTransform is checked against
// plain numbers first, then serves as the yardstick for lines, points, quadrilaterals and block
// insertions. The tests share no data: SetText and Line build fresh input, and DrawnPoints expands
// a block insertion into the points it draws. The document tests fill a CJwwDoc in memory and
// check which entities an operation reaches and which it leaves alone. Transform takes its angle
// in radians, while a text's angle is kept in degrees.
constexpr double kPi = std::numbers::pi;

TEST(PointTransform, ScalesAboutTheCentreThenTurnsThenMoves) {
  // (5, 6) scaled by (2, -1) about (1, 2) is (9, -2); a quarter turn about (1, 2) gives (5, 10);
  // the move gives (8, 14).
  PointTransform t(1, 2, 3, 4, 2, -1, kPi / 2);
  // The comparison needs a tolerance because the cosine of the double nearest to a quarter turn is
  // not exactly zero.
  Point2 p = t.Apply(Point2{5, 6});
  EXPECT_NEAR(p.x, 8, 1e-12);
  EXPECT_NEAR(p.y, 14, 1e-12);
}

TEST(EntityTransform, PointsOfLinesPointsAndQuadrilateralsFollowTheMap) {
  // The factors have opposite signs, so this map mirrors as well as turns, and a swapped order of
  // steps would show. For instance (-1, 7) scales to (-3, -3), turns to (6, -2) and moves to (9,
  // 2).
  const PointTransform t(1, 2, 3, 4, 2, -1, kPi / 2);
  // Takes the untransformed coordinates and maps them through t itself, so an entity is held to
  // PointTransform and not to numbers worked by hand. The arguments given to Transform below must
  // therefore stay the same as those of t.
  auto expect = [&](double x, double y, double gotX, double gotY, const char* what) {
    Point2 p = t.Apply(Point2{x, y});
    EXPECT_NEAR(gotX, p.x, 1e-12) << what;
    EXPECT_NEAR(gotY, p.y, 1e-12) << what;
  };
  CDataSen line;
  line.startX = 5, line.startY = 6, line.endX = -1, line.endY = 7;
  line.Transform(1, 2, 3, 4, 2, -1, kPi / 2, {});
  expect(5, 6, line.startX, line.startY, "line start");
  expect(-1, 7, line.endX, line.endY, "line end");

  CDataTen point;
  point.x = 5, point.y = 6;
  point.markerAngle = 0.25;
  point.Transform(1, 2, 3, 4, 2, -1, kPi / 2, {});
  expect(5, 6, point.x, point.y, "point");
  EXPECT_EQ(point.markerAngle, 0.25);  // carried, never interpreted

  CDataSolid quad;  // pen style 1: four corners
  // The values are x, y pairs, one pair per corner in order round the rectangle.
  quad.values = {0, 0, 10, 0, 10, 5, 0, 5};
  quad.Transform(1, 2, 3, 4, 2, -1, kPi / 2, {});
  expect(0, 0, quad.values[0], quad.values[1], "corner 1");
  expect(10, 0, quad.values[2], quad.values[3], "corner 2");
  expect(10, 5, quad.values[4], quad.values[5], "corner 3");
  expect(0, 5, quad.values[6], quad.values[7], "corner 4");
}

void SetText(CDataMoji& m, const char* text, double x, double y, double angle) {
  m.text = text;
  m.startX = x;
  m.startY = y;
  m.textAngle = angle;
  m.charWidth = 3;
  m.charHeight = 4;
  m.charSpacing = 0.5;
  // Has to come last: it works from the fields set above. For plain text it places the end of the
  // baseline along textAngle, and for an image reference it sets the image flag.
  m.UpdateFromText();
}

TEST(TextTransform, AMovedTextKeepsItsSizesAndAngle) {
  CDataMoji m;
    SetText(m, "ABC", 1, 2, 30);
  double width = std::hypot(m.endX - m.startX, m.endY - m.startY);
  m.Transform(0, 0, 10, 20, 1, 1, 0, {});
  EXPECT_EQ(m.charWidth, 3);
  EXPECT_EQ(m.charHeight, 4);
  EXPECT_EQ(m.charSpacing, 0.5);
  EXPECT_EQ(m.startX, 11);
  EXPECT_EQ(m.startY, 22);
  // The angle is worked out again from the baseline even for a pure move, hence a tolerance here,
  // while the sizes and the start point are compared exactly.
  EXPECT_NEAR(m.textAngle, 30, 1e-9);
  // Corner 3 of the text box is the one at the end of the baseline.
  EXPECT_NEAR(m.textBox[3].x, m.endX, 1e-12);
  EXPECT_NEAR(m.textBox[3].y, m.endY, 1e-12);
  EXPECT_NEAR(std::hypot(m.endX - m.startX, m.endY - m.startY), width, 1e-12);
}

TEST(TextTransform, AngleIsTheDirectionFromStartToEnd) {
  struct Case {
    const char* name;
    double sx, sy, angle;
    double expectedDegrees;
  };
  // The baseline starts out pointing along (1, 0). Mirrored in x it points along (-1, 0), which is
  // 180 degrees; turned back a quarter it points along (0, -1), which is given as 270 and not -90.
  const Case cases[] = {
      {"mirrored in x reads from right to left", -1, 1, 0, 180},
      {"mirrored in y keeps the baseline", 1, -1, 0, 0},
      {"turned a quarter", 1, 1, kPi / 2, 90},
      {"turned back below zero comes out from 0 up to 360", 1, 1, -kPi / 2, 270},
      {"stretched keeps the angle", 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    CDataMoji m;
    SetText(m, "ABC", 1, 2, 0);
    m.Transform(0, 0, 0, 0, c.sx, c.sy, c.angle, {});
    EXPECT_NEAR(m.textAngle, c.expectedDegrees, 1e-9) << c.name;
    // The rectangle is built on the transformed baseline, glyph height unchanged.
    double length = std::hypot(m.endX - m.startX, m.endY - m.startY);
    EXPECT_NEAR(std::hypot(m.textBox[3].x - m.startX, m.textBox[3].y - m.startY), length, 1e-12)
        << c.name;
    // Corner 1 stands one glyph height from the start. It stays at 4 even in the stretched case,
    // where the baseline doubles in length.
    EXPECT_NEAR(std::hypot(m.textBox[1].x - m.startX, m.textBox[1].y - m.startY), 4, 1e-12)
        << c.name;
  }
}

TEST(TextTransform, ATextWithoutLengthGetsAngleZero) {
  CDataMoji m;
    SetText(m, "", 1, 2, 45);
  // With no characters the start and end coincide and there is no direction to measure, so neither
  // the 45 degrees set before nor the turn of 0.5 survives.
  m.Transform(0, 0, 5, 5, 1, 1, 0.5, {});
  EXPECT_EQ(m.textAngle, 0);
}

TEST(TextTransform, ImageReferencesAreRescaledAndWrittenInTheFullForm) {
  struct Case {
    const char* name;
    const char* text;
    double sx, sy;
    const char* expected;
  };
  // Sizes are multiplied by the factors, so 80 by 60 under (2, 0.5) becomes 160 by 30. The
  // rewritten text has six numbers with six decimals: missing ones are filled in as zero, and the
  // trailing 7 and 8 are left out.
  const Case cases[] = {
      {"moved", "^@BMphoto.jpg,80,60", 1, 1,
       "^@BMphoto.jpg,80.000000,60.000000,0.000000,0.000000,0.000000,0.000000"},
      {"scaled, the two further numbers dropped", "^@BMdir\\photo.jpg,80,60,1.5,2,0.5,0,7,8",
       2, 0.5, "^@BMdir\\photo.jpg,160.000000,30.000000,1.500000,2.000000,0.500000,0.000000"},
  };
  for (const Case& c : cases) {
    CDataMoji m;
    SetText(m, c.text, 0, 0, 0);
    ASSERT_EQ(m.isImage, 1) << c.name;
    m.endX = 10;  // an image's end point is kept as read; this one lies on its baseline
    m.Transform(0, 0, 10, 0, c.sx, c.sy, 0, {});
    EXPECT_EQ(m.text, c.expected) << c.name;
    // The parsed sizes must agree with the rewritten text, since both describe the same image.
    EXPECT_EQ(m.imageWidth, 80 * c.sx) << c.name;
    EXPECT_EQ(m.imageHeight, 60 * c.sy) << c.name;
  }
}

TEST(TextTransform, ATurnedImageReferenceCarriesItsNewAngle) {
  CDataMoji m;
    SetText(m, "^@BMa.png,40,30,0,0,1,0", 0, 0, 0);
  // Gives the baseline a direction to turn: the end goes from (10, 0) to (0, 10), and the angle
  // measured from the start is then 90 degrees.
  m.endX = 10;
  m.Transform(0, 0, 0, 0, 1, 1, kPi / 2, {});
  EXPECT_NEAR(m.textAngle, 90, 1e-9);
  EXPECT_EQ(m.imageAngle, m.textAngle);
  // The sixth number is the image's angle in degrees. The other numbers keep their values and only
  // take on the six-decimal form.
  EXPECT_EQ(m.text, "^@BMa.png,40.000000,30.000000,0.000000,0.000000,1.000000,90.000000");
}

// The points a block insertion puts on the drawing: its definitions' lines, as drawn.
std::vector<Point2> DrawnPoints(const CDataBlock& insertion, const BlockList& definitions) {
  std::vector<Point2> points;
  for (const auto& d : definitions) {
    if (d->blockNumber != insertion.blockNumber) continue;
    // Works on a copy because Transform writes into the lines, and the same definitions are
    // expanded again after the insertion has been transformed.
    auto copy = d->CloneDefinition();
    // The definition's own origin is the centre of scaling and turning, and it lands on the
    // insertion point.
    copy->Transform(0, 0, insertion.insertX, insertion.insertY, insertion.scaleX,
                    insertion.scaleY, insertion.blockAngle, definitions);
    for (const auto& e : copy->entities) {
      // The cast is unchecked, so the definitions passed in may hold nothing but lines.
      const auto& line = static_cast<const CDataSen&>(*e);
      points.push_back({line.startX, line.startY});
      points.push_back({line.endX, line.endY});
    }
  }
  return points;
}

TEST(BlockTransform, TheInsertionDrawsTheImageOfWhatItDrewBefore) {
  BlockList definitions;
  definitions.push_back(std::make_unique<CDataList>());
  definitions[0]->blockNumber = 7;
  auto line = std::make_unique<CDataSen>();
  line->startX = 1, line->startY = 0.5, line->endX = 3, line->endY = 2;
  definitions[0]->entities.push_back(std::move(line));

  struct Case {
    const char* name;
    PointTransform t;
  };
  // Both factors have the same magnitude in each case. Unequal ones would shear a block standing
  // at an angle, which two factors and one angle cannot express. A mirroring reverses the sense of
  // the turn: mirrored in x, the block's 0.6 has to become the equivalent of -0.6, while two
  // negative factors leave it at 0.6.
  const Case cases[] = {
      {"moved", {0, 0, 4, -2, 1, 1, 0}},
      {"scaled and turned", {1, 1, 0, 0, 2, 2, 0.4}},
      {"mirrored in x", {0, 0, 0, 0, -1, 1, 0}},
      {"mirrored in y about a point, turned", {2, 3, 1, 1, 1.5, -1.5, 1.1}},
      {"turned a half by negative factors", {0, 0, 0, 0, -2, -2, 0}},
  };
  for (const Case& c : cases) {
    CDataBlock insertion;
    insertion.blockNumber = 7;
    insertion.insertX = 10, insertion.insertY = 5;
    insertion.scaleX = 2, insertion.scaleY = 0.5;
    insertion.blockAngle = 0.6;
    // Must be taken first, as Transform changes the insertion in place.
    std::vector<Point2> before = DrawnPoints(insertion, definitions);
    insertion.Transform(c.t.cx, c.t.cy, c.t.dx, c.t.dy, c.t.sx, c.t.sy, c.t.angle, definitions);
    // Comparing points alone would not settle the signs: negating both factors and adding a half
    // turn draws the same picture. These two checks require the signs to stay in the factors.
    EXPECT_NEAR(insertion.scaleX, 2 * c.t.sx, 1e-12) << c.name;
    EXPECT_NEAR(insertion.scaleY, 0.5 * c.t.sy, 1e-12) << c.name;
    std::vector<Point2> after = DrawnPoints(insertion, definitions);
    // Stops the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      Point2 expected = c.t.Apply(before[i]);
      EXPECT_NEAR(after[i].x, expected.x, 1e-9) << c.name << " point " << i;
      EXPECT_NEAR(after[i].y, expected.y, 1e-9) << c.name << " point " << i;
    }
  }
}

TEST(DimensionTransform, EveryPartMoves) {
  CDataSunpou dim;
  // Only some coordinates are set; the rest stay at zero, so a part that moved shows the bare
  // offset of 100 or 200.
  dim.dimLine.endX = 10;
  SetText(dim.dimText, "10", 4, 1, 0);
  dim.subLine1.endY = 3;
  dim.subLine2.startX = 10;
  dim.subPoint4.x = 10;
  dim.Transform(0, 0, 100, 200, 1, 1, 0, {});
  EXPECT_EQ(dim.dimLine.startX, 100);
  EXPECT_EQ(dim.dimLine.endX, 110);
  EXPECT_EQ(dim.dimText.startX, 104);
  EXPECT_EQ(dim.dimText.startY, 201);
  EXPECT_EQ(dim.subLine1.endY, 203);
  EXPECT_EQ(dim.subLine2.startX, 110);
  EXPECT_EQ(dim.subPoint1.y, 200);
  EXPECT_EQ(dim.subPoint4.x, 110);
}

// The line is one unit long, and the group and layer are stored as given, so numbers above 15 can
// be tried too.
std::unique_ptr<CDataSen> Line(double x, uint16_t group = 0, uint16_t layer = 0) {
  auto line = std::make_unique<CDataSen>();
  line->startX = x;
  line->endX = x + 1;
  line->layerGroup = group;
  line->layer = layer;
  return line;
}

TEST(DocumentTransform, AllMovesEveryEntityButNoDefinition) {
  CJwwDoc doc;
  doc.entities.push_back(Line(1));
  doc.entities.push_back(Line(2, 5, 3));
  doc.blockDefinitions.push_back(std::make_unique<CDataList>());
  doc.blockDefinitions[0]->entities.push_back(Line(3));
  doc.TransformAll(0, 0, 10, 0, 1, 1, 0);
  EXPECT_EQ(static_cast<CDataSen&>(*doc.entities[0]).startX, 11);
  EXPECT_EQ(static_cast<CDataSen&>(*doc.entities[1]).startX, 12);
  // A definition is placed through its insertions, so moving it as well would shift the drawn
  // block twice.
  EXPECT_EQ(static_cast<CDataSen&>(*doc.blockDefinitions[0]->entities[0]).startX, 3);
}

TEST(DocumentTransform, GroupMovesOnlyThatGroupsEntities) {
  CJwwDoc doc;
  doc.entities.push_back(Line(1, 2));
  doc.entities.push_back(Line(1, 3));
  doc.entities.push_back(Line(1, 18));  // shown as group 2: numbers are taken modulo 16
  // Doubling about the origin takes x from 1 to 2 in groups 2 and 18 and leaves the line in group
  // 3 at 1.
  doc.TransformGroup(2, 0, 0, 0, 0, 2, 2, 0);
  EXPECT_EQ(static_cast<CDataSen&>(*doc.entities[0]).startX, 2);
  EXPECT_EQ(static_cast<CDataSen&>(*doc.entities[1]).startX, 1);
  EXPECT_EQ(static_cast<CDataSen&>(*doc.entities[2]).startX, 2);
}

TEST(RenumberBlocks, EveryNumberMovesByTheOffsetAtEveryDepth) {
  CJwwDoc doc;
  auto insertion = std::make_unique<CDataBlock>();
  insertion->blockNumber = 3;
  doc.entities.push_back(std::move(insertion));
  doc.entities.push_back(Line(0));
  auto outer = std::make_unique<CDataList>();
  outer->blockNumber = 3;
  auto nested = std::make_unique<CDataBlock>();
  nested->blockNumber = 4;
  outer->entities.push_back(std::move(nested));
  doc.blockDefinitions.push_back(std::move(outer));
  doc.blockDefinitions.push_back(std::make_unique<CDataList>());
  doc.blockDefinitions[1]->blockNumber = 4;

  // Insertions find their definition by number, so both sides have to shift together: 3 becomes 13
  // and 4 becomes 14. An insertion nested in a definition that was passed over would still point
  // at 4, which no definition carries any more.
  doc.RenumberAllBlocks(10);
  EXPECT_EQ(static_cast<CDataBlock&>(*doc.entities[0]).blockNumber, 13u);
  EXPECT_EQ(doc.blockDefinitions[0]->blockNumber, 13u);
  EXPECT_EQ(static_cast<CDataBlock&>(*doc.blockDefinitions[0]->entities[0]).blockNumber, 14u);
  EXPECT_EQ(doc.blockDefinitions[1]->blockNumber, 14u);
}

TEST(SelectAll, MarksVisibleEntitiesAndEveryDefinition) {
  CJwwDoc doc;
  doc.drawingSettings.groupState[1] = 0;     // group 1 hidden
  doc.drawingSettings.layerState[0][2] = 0;  // layer 2 of group 0 hidden
  doc.entities.push_back(Line(0, 0, 0));
  doc.entities.push_back(Line(0, 1, 0));
  doc.entities.push_back(Line(0, 0, 2));
  doc.entities.push_back(Line(0, 16, 18));  // group 0, layer 2 by their low four bits
  auto dim = std::make_unique<CDataSunpou>();
  doc.entities.push_back(std::move(dim));
  doc.blockDefinitions.push_back(std::make_unique<CDataList>());
  doc.blockDefinitions[0]->entities.push_back(Line(0, 1, 0));
  // Starting from a mark that is neither 0 nor 1 shows that hidden entities are actively cleared
  // and not merely skipped.
  for (auto& e : doc.entities) e->selected = 5;

  doc.SetSelectAll(1);
  EXPECT_EQ(doc.entities[0]->selected, 1);
  EXPECT_EQ(doc.entities[1]->selected, 0);
  EXPECT_EQ(doc.entities[2]->selected, 0);
  EXPECT_EQ(doc.entities[3]->selected, 0);
  // The reference stays valid for the second call below, since selecting does not replace the
  // entities.
  auto& marked = static_cast<CDataSunpou&>(*doc.entities[4]);
  EXPECT_EQ(marked.selected, 1);
  EXPECT_EQ(marked.dimLine.selected, 1);
  EXPECT_EQ(marked.dimText.selected, 1);
  EXPECT_EQ(doc.blockDefinitions[0]->selected, 1);
  EXPECT_EQ(doc.blockDefinitions[0]->entities[0]->selected, 1);  // members follow, hidden or not

  // Clearing has to reach as deep as marking did, into the parts of a dimension and the members of
  // a definition.
  doc.SetSelectAll(0);
  EXPECT_EQ(marked.dimLine.selected, 0);
  EXPECT_EQ(doc.blockDefinitions[0]->entities[0]->selected, 0);
}

}  // namespace
}  // namespace planovix::model
