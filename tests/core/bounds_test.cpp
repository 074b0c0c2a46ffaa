// Bounds of every entity class and the extent of whole drawings.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "model/ellipse_transform.h"
#include "model/entities.h"
#include "model/extent.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "model/text_string.h"
#include "support/block_chains.h"
#include "support/test_support.h"

namespace planovix::model {
namespace {

// Tests the box each entity works out for itself and the drawing extent united from those boxes.
// The first tests build entities by hand and compare ComputeBounds with numbers worked out on
// paper, including insertions that nest, loop or go very deep. The later ones read fixture files
// and compare the extent with ReferenceExtent, a second calculation that maps raw coordinates
// through its own matrices and never uses the entities' stored bounds. The last test runs the
// command line tool and expects the same numbers in its output.
constexpr double kPi = std::numbers::pi;

// The tolerance is absolute, not relative to the size of the box. The default suits small
// hand-made numbers; the tests on fixture files pass 1e-9, because their two calculations round
// differently. EXPECT rather than ASSERT, so one failure still shows all four values.
void ExpectBounds(const Bounds& got, const Bounds& expected, const std::string& what,
                  double tolerance = 1e-12) {
  EXPECT_NEAR(got.x, expected.x, tolerance) << what;
  EXPECT_NEAR(got.y, expected.y, tolerance) << what;
  EXPECT_NEAR(got.width, expected.width, tolerance) << what;
  EXPECT_NEAR(got.height, expected.height, tolerance) << what;
}

std::unique_ptr<CDataSen> Line(double x1, double y1, double x2, double y2) {
  auto line = std::make_unique<CDataSen>();
  line->startX = x1, line->startY = y1, line->endX = x2, line->endY = y2;
  return line;
}

std::unique_ptr<CDataList> Definition(uint32_t number) {
  auto d = std::make_unique<CDataList>();
  d->blockNumber = number;
  return d;
}

// The angle is in radians, unlike the degrees of CDataMoji::textAngle.
std::unique_ptr<CDataBlock> Insertion(uint32_t number, double x, double y, double sx = 1,
                                      double sy = 1, double angle = 0) {
  auto b = std::make_unique<CDataBlock>();
  b->blockNumber = number;
  b->insertX = x, b->insertY = y, b->scaleX = sx, b->scaleY = sy, b->blockAngle = angle;
  return b;
}

TEST(Bounds, PerClass) {
  BlockList none;
  // The end lies left of and below the start, so the box has to sort the coordinates: x from -2 to
  // 1 and y from 3 to 5 give width 3 and height 2.
  auto line = Line(1, 5, -2, 3);
  line->ComputeBounds(none);
  ExpectBounds(line->bounds, {-2, 3, 3, 2}, "line");

  CDataEnko arc;  // the whole circle's box, whatever flatness, tilt and swept part
  arc.centerX = 10, arc.centerY = 20, arc.radius = 5;
  arc.flatness = 0.3, arc.tiltAngle = 1, arc.startAngle = 0.2, arc.sweepAngle = 0.1;
  arc.ComputeBounds(none);
  ExpectBounds(arc.bounds, {5, 15, 10, 10}, "arc");

  CDataTen point;
  point.x = 3, point.y = -4;
  point.ComputeBounds(none);
  ExpectBounds(point.bounds, {3, -4, 0, 0}, "point");

  CDataSolid quad;
  // Four corners as x, y pairs. No single corner holds both minima: x runs from -2 to 6 and y from
  // -1 to 3, hence 8 by 4.
  quad.values = {0, 0, 4, -1, 6, 3, -2, 2};
  quad.ComputeBounds(none);
  ExpectBounds(quad.bounds, {-2, -1, 8, 4}, "quadrilateral");

  CDataSolid sector;  // an arc kind: its values are no corners
  sector.penStyle = 101;
  // With this penStyle the first three values are centre and radius, so the box is 100 - 5, 200 -
  // 5 and 10 each way. Read as corners, the same numbers would give a box reaching down to 0.
  sector.values = {100, 200, 5, 0.5, 0.3, 0, 1, 0};
  sector.ComputeBounds(none);
  ExpectBounds(sector.bounds, {95, 195, 10, 10}, "arc-kind solid");

  CDataSunpou dim;
  // The line spans x 1 to 11 and y 0 to 2. The text at (50, 50) and the sub point at x -100 are
  // placed far outside, so that either one would visibly widen the box if it were counted.
  dim.dimLine.startX = 1, dim.dimLine.endX = 11, dim.dimLine.endY = 2;
  dim.dimText.startX = 50, dim.dimText.startY = 50, dim.dimText.text = "10";
  dim.subPoint1.x = -100;
  dim.ComputeBounds(none);
  ExpectBounds(dim.bounds, {1, 0, 10, 2}, "dimension: its line only");

  CDataList empty;
  // Filled beforehand so that the zeros can only come from ComputeBounds, not from a fresh object.
  empty.bounds = {1, 2, 3, 4};
  empty.ComputeBounds(none);
  ExpectBounds(empty.bounds, {0, 0, 0, 0}, "empty definition");

  CDataList definition;
  definition.entities.push_back(Line(1, 1, 2, 2));
  definition.entities.push_back(Line(-3, 5, 0, 4));
  definition.ComputeBounds(none);
  ExpectBounds(definition.bounds, {-3, 1, 5, 4}, "definition: the union");
}

// The box is a square around the centre whose half side is the longest semi-axis the shape draws,
// whatever the tilt. Radius 5 at flatness 3 reaches 15, so centre (10, 20) gives {-5, 5, 30, 30}.
// For the band with r 2, f 3 and r2 5 the half side is 2·3 - (2 - 5) = 9, longer than r·f = 6 and
// r2 = 5.
TEST(Bounds, CurvesHoldEveryEllipseTheyDraw) {
  struct Case {
    const char* name;
    int penStyle;  // 0: an arc; otherwise a solid of that shape
    // centre x, centre y, radius, flatness, tilt, start, sweep, shape value
    std::array<double, 8> values;
    Bounds expected;
  };
  const Case cases[] = {
      {"arc flatter than a circle: the circle of its radius", 0,
       {10, 20, 5, 0.3, 1, 0.2, 0.1, 0}, {5, 15, 10, 10}},
      {"arc taller than wide: the circle of its minor semi-axis", 0,
       {10, 20, 5, 3, 0, 0, 2 * kPi, 0}, {-5, 5, 30, 30}},
      {"tilted ellipse of flatness 2", 0, {0, 0, 2, 2, 0.7, 0, kPi, 0}, {-4, -4, 8, 8}},
      {"negative radius", 0, {0, 0, -3, 1, 0, 0, kPi, 0}, {-3, -3, 6, 6}},
      {"sector of flatness 1.5", 101, {0, 0, 4, 1.5, 0, 0, kPi, 0}, {-6, -6, 12, 12}},
      {"ring whose second radius is the larger", 105, {1, 1, 2, 0.5, 0, 0, kPi, 7},
       {-6, -6, 14, 14}},
      {"ring of flatness 2: the second radius at the same flatness", 105,
       {0, 0, 2, 2, 0, 0, kPi, 3}, {-6, -6, 12, 12}},
      {"band whose second radius is the larger", 106, {0, 0, 2, 0.5, 0, 0, kPi, 9},
       {-9, -9, 18, 18}},
      {"band: the inner minor semi-axis r·f - (r - r2) the longest", 106,
       {0, 0, 2, 3, 0, 0, kPi, 5}, {-9, -9, 18, 18}},
      {"arc outline of flatness 4", 111, {0, 0, 1, 4, 0, 0, kPi, 0}, {-4, -4, 8, 8}},
  };
  for (const Case& c : cases) {
    // The names follow the order given in Case. An arc has no use for the shape value; a solid
    // takes the whole array as it stands, since its own values use the same order.
    const auto& [x, y, radius, flatness, tilt, start, sweep, shape] = c.values;
    if (c.penStyle == 0) {
      CDataEnko arc;
      arc.centerX = x, arc.centerY = y, arc.radius = radius, arc.flatness = flatness;
      arc.tiltAngle = tilt, arc.startAngle = start, arc.sweepAngle = sweep;
      arc.ComputeBounds({});
      ExpectBounds(arc.bounds, c.expected, c.name);
    } else {
      CDataSolid solid;
      solid.penStyle = static_cast<uint8_t>(c.penStyle);
      solid.values = c.values;
      solid.ComputeBounds({});
      ExpectBounds(solid.bounds, c.expected, c.name);
    }
  }
}

TEST(Bounds, TextsRecomputeTheirEndPointFirst) {
  struct Case {
    const char* name;
    const char* text;
    double angle;
    Bounds expected;
  };
  // "ABC" is three half cells of width 3: 4.5 long.
  const Case cases[] = {
      {"along x", "ABC", 0, {1, 2, 4.5, 0}},
      {"turned a quarter: the box of start and end has no width", "ABC", 90, {1, 2, 0, 4.5}},
      {"turned a half", "ABC", 180, {-3.5, 2, 4.5, 0}},
  };
  for (const Case& c : cases) {
    CDataMoji m;
    m.text = c.text;
    m.charWidth = 3;
    m.startX = 1, m.startY = 2;
    m.textAngle = c.angle;
    m.endX = 100, m.endY = 100;  // stale: bounds put it back on the text rectangle
    m.ComputeBounds({});
    ExpectBounds(m.bounds, c.expected, c.name, 1e-12);
    // Compared exactly: the end point must be the same value as corner 3 of the text box, not
    // merely close to it.
    EXPECT_EQ(m.endX, m.textBox[3].x) << c.name;
    EXPECT_EQ(m.endY, m.textBox[3].y) << c.name;
  }
}

TEST(Bounds, InsertionsTakeTheirDefinitionAsDrawn) {
  BlockList definitions;
  definitions.push_back(Definition(1));
  definitions[0]->entities.push_back(Line(0, 0, 10, 0));
  definitions.push_back(Definition(2));
  definitions[1]->entities.push_back(Line(0, 0, 1, 1));
  definitions.push_back(Definition(1));  // a second definition 1: the last one wins
  definitions[2]->entities.push_back(Line(0, 0, 0, 4));
  definitions.push_back(Definition(3));  // nests an insertion of 2
  definitions[3]->entities.push_back(Insertion(2, 5, 5, 3, 3));

  struct Case {
    const char* name;
    std::unique_ptr<CDataBlock> insertion;
    Bounds expected;
  };
  // The second case traces as follows: the line to (0, 4) is scaled to (0, 8), turned to (-8, 0)
  // and moved to (92, 50), which leaves a box 8 wide and 0 high. In the third, definition 3 holds
  // the line from (5, 5) to (8, 8); doubled and moved by 10 in x it runs from (20, 10) to (26,
  // 16).
  Case cases[] = {
      {"moved", Insertion(1, 100, 50), {100, 50, 0, 4}},
      {"scaled and turned a quarter", Insertion(1, 100, 50, 1, 2, kPi / 2), {92, 50, 8, 0}},
      {"nested insertion resolved through its own definition", Insertion(3, 10, 0, 2, 2),
       {20, 10, 6, 6}},
  };
  for (Case& c : cases) {
    c.insertion->ComputeBounds(definitions);
    ExpectBounds(c.insertion->bounds, c.expected, c.name, 1e-12);
  }

  auto missing = Insertion(9, 100, 50);
  missing->ComputeBounds(definitions);
  ExpectBounds(missing->bounds, {0, 0, 0, 0}, "no definition: a new insertion keeps zeros");
  // After the first call, zeros could mean either reset or untouched; values other than zero tell
  // the two apart.
  missing->bounds = {1, 2, 3, 4};
  missing->ComputeBounds(definitions);
  ExpectBounds(missing->bounds, {1, 2, 3, 4}, "no definition: the old bounds stay");
}

TEST(Bounds, ADefinitionInsertingItselfIsNotFollowedRoundAgain) {
  BlockList definitions;
  definitions.push_back(Definition(1));
  definitions[0]->entities.push_back(Line(5, 5, 6, 6));
  definitions[0]->entities.push_back(Insertion(1, 0, 0));
  auto insertion = Insertion(1, 10, 10);
  // The line from (5, 5) to (6, 6) moves by 10 to {15, 15, 1, 1}. Adding nothing differs from
  // adding a zero box: that would sit at the insertion point (10, 10) and stretch the result to
  // {10, 10, 6, 6}.
  insertion->ComputeBounds(definitions);
  // The inner insertion, which leads back into the definition, adds nothing.
  ExpectBounds(insertion->bounds, {15, 15, 1, 1}, "cycle");
}

TEST(Bounds, LongChainsOfInsertionsResolveWithoutRecursion) {
  CJwwDoc doc;  // a 4.7 MB file when written
  // At this depth, a call per level could use up the stack, so the test guards against a crash as
  // much as against a wrong box.
  test::MakeInsertionChain(doc, 50'000);
  doc.ComputeExtent();
  ExpectBounds(doc.drawExtent, {0, 0, 50'000, 50'000}, "chain");
}

TEST(Bounds, DefinitionsInsertedTwicePerLevelAreWorkedOutOnce) {
  CJwwDoc doc;  // 2^60 lines if every insertion were followed
  test::MakeDoublingChain(doc, 60);
  doc.ComputeExtent();
  ExpectBounds(doc.drawExtent, {0, 0, 61, 1}, "doubling");
  // Here the work starts from a single insertion's ComputeBounds instead of the document's
  // ComputeExtent, and this way in must avoid the repeated work too. The cast is unchecked and
  // relies on the first entity being an insertion.
  auto insertion = static_cast<CDataBlock&>(*doc.entities[0]).Clone();
  insertion->ComputeBounds(doc.blockDefinitions);
  ExpectBounds(insertion->bounds, {0, 0, 61, 1}, "one insertion alone");
}

TEST(Extent, IsTheUnionOfAllBounds) {
  CJwwDoc doc;
  // A leftover extent must be replaced even when there is nothing to unite.
  doc.drawExtent = {1, 2, 3, 4};
  doc.ComputeExtent();
  ExpectBounds(doc.drawExtent, {0, 0, 0, 0}, "empty drawing");

  doc.entities.push_back(Line(10, 10, 12, 11));
  doc.ComputeExtent();
  ExpectBounds(doc.drawExtent, {10, 10, 2, 1}, "one line: no origin pulled in");

  auto arc = std::make_unique<CDataEnko>();
  // The arc's box is {18, -2, 4, 4}. United with the line's {10, 10, 2, 1} it spans x 10 to 22 and
  // y -2 to 11, hence 12 by 13.
  arc->centerX = 20, arc->centerY = 0, arc->radius = 2;
  doc.entities.push_back(std::move(arc));
  doc.drawingSettings.groupState[0] = 0;  // hidden entities count too
  doc.ComputeExtent();
  ExpectBounds(doc.drawExtent, {10, -2, 12, 13}, "line and arc");
}

// An affine map as a matrix, to follow insertions into their definitions independently of the
// entity transforms.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + b y + e, y' = c x + d y + f
  Point2 operator()(double x, double y) const { return {a * x + b * y + e, c * x + d * y + f}; }
  // Applies this map first and outer second; the order matters. Doubling and then moving by 10
  // takes x = 3 to 16, the other way round to 26.
  Affine Then(const Affine& outer) const {
    return {outer.a * a + outer.b * c, outer.a * b + outer.b * d,
            outer.c * a + outer.d * c, outer.c * b + outer.d * d,
            outer.a * e + outer.b * f + outer.e, outer.c * e + outer.d * f + outer.f};
  }
};

// Scales, then turns, then moves to the insertion point. With scaleY 2, a quarter turn and
// insertion at (100, 50), the point (0, 4) lands on (92, 50).
Affine InsertionMap(const CDataBlock& b) {
  double c = std::cos(b.blockAngle), s = std::sin(b.blockAngle);
  return {c * b.scaleX, -s * b.scaleY, s * b.scaleX, c * b.scaleY, b.insertX, b.insertY};
}

// The extent worked out from raw coordinates with the rules for each class: end points of
// lines, points, circle boxes of arcs, start and measured end of texts, the last definition of
// an insertion's number mapped as drawn.
void ReferenceExtent(const EntityList& list, const BlockList& definitions, const Affine* map,
                     std::vector<Bounds>& boxes) {
  Affine identity;
  // A null map means the entities lie directly in the drawing. The identity serves their points,
  // but the text case still asks whether map is null to choose its angle.
  const Affine& m = map ? *map : identity;
  for (const auto& entity : list) {
    switch (entity->GetRuntimeClass()) {
      case EntityClass::Sen: {
        const auto& l = static_cast<const CDataSen&>(*entity);
        boxes.push_back(BoxOf({m(l.startX, l.startY), m(l.endX, l.endY)}));
        break;
      }
      case EntityClass::Ten: {
        const auto& p = static_cast<const CDataTen&>(*entity);
        boxes.push_back(BoxOf({m(p.x, p.y)}));
        break;
      }
      case EntityClass::Enko: {
        const auto& a = static_cast<const CDataEnko&>(*entity);
        // The drawings' insertions scale equally in x and y, so a circle stays a circle.
        ASSERT_NEAR(m.a, m.d, 1e-12);
        // The square root of the determinant is the scale whatever the turn: scale 3 at a quarter
        // turn gives |0·0 - (-3)·3| = 9, hence 3. Flatness is not looked at, so this agrees with
        // an arc's own box only up to flatness 1.
        double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
        Point2 c = m(a.centerX, a.centerY);
        double r = a.radius * scale;
        boxes.push_back({c.x - r, c.y - r, 2 * r, 2 * r});
        break;
      }
      case EntityClass::Moji: {
        const auto& t = static_cast<const CDataMoji&>(*entity);
        Point2 start = m(t.startX, t.startY), end = m(t.endX, t.endY);
        // Inside an insertion the mapped start and end points give the direction, which then
        // includes every turn on the way out. Outside, the text's own angle is used, converted
        // from degrees.
        double angle = map ? Direction(start.x, start.y, end.x, end.y) : t.textAngle * kPi / 180;
        // The length is measured from the text, and the stored end point serves at most for the
        // direction. Character sizes go in unscaled, so a text keeps its length inside a scaled
        // insertion.
        double w = MeasureTextSjis(t.text, t.charWidth, t.charHeight, t.charSpacing,
                                   t.isImage ? angle * 180 / kPi : 0);
        Point2 end2{start.x + w * std::cos(angle), start.y + w * std::sin(angle)};
        boxes.push_back(BoxOf({start, end2}));
        break;
      }
      case EntityClass::Block: {
        const auto& b = static_cast<const CDataBlock&>(*entity);
        // The loop runs through to the end without a break, so that the last definition with the
        // number wins, as InsertionsTakeTheirDefinitionAsDrawn expects.
        const CDataList* last = nullptr;
        for (const auto& d : definitions) {
          if (d->blockNumber == b.blockNumber) last = d.get();
        }
        ASSERT_NE(last, nullptr) << "the drawings resolve every insertion";
        // A point goes through the innermost insertion first and then outwards through m. Nothing
        // here stops a definition that inserts itself, so the walk needs drawings without such
        // loops.
        Affine inner = InsertionMap(b).Then(m);
        ReferenceExtent(last->entities, definitions, &inner, boxes);
        break;
      }
      case EntityClass::List:
        // A list has no placement of its own, so the map, null or not, is passed on unchanged.
        ReferenceExtent(static_cast<const CDataList&>(*entity).entities, definitions, map, boxes);
        break;
      default:
        // An entity class without a rule here fails the test instead of being silently left out of
        // the reference. FAIL and ASSERT return from the function and need it to be void, so the
        // boxes go out through a parameter.
        FAIL() << "the drawings hold no " << ClassName(entity->GetRuntimeClass());
    }
  }
}

Bounds ReferenceExtent(const EntityList& list, const BlockList& definitions) {
  std::vector<Bounds> boxes;
  ReferenceExtent(list, definitions, nullptr, boxes);
  if (boxes.empty()) return {};
  // Starts from the first box, because a zero box would pull the origin into the extent.
  Bounds extent = boxes[0];
  for (const Bounds& b : boxes) extent = Unite(extent, b);
  return extent;
}

// Directory order is unspecified; sorting keeps runs and their messages in the same order. The
// iterator throws if a folder is missing, so callers need the fixtures in place first.
std::vector<std::filesystem::path> FixtureFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"jww", "jws"}) {
    for (const auto& entry : std::filesystem::directory_iterator(test::FixturesDir() / folder)) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Reads a drawing or a figure and computes its extent.
Bounds ExtentOf(const std::filesystem::path& path, Bounds* reference) {
  // Only the exact extension .jws is read as a figure; any other file is taken for a drawing. Read
  // failures are reported, but the calculation goes on. A null reference skips the second walk.
  if (path.extension() == ".jws") {
    CJwsDoc figure;
    EXPECT_TRUE(figure.ReadFile(path)) << path;
    if (reference) *reference = ReferenceExtent(figure.entities, figure.blockDefinitions);
    return ComputeExtent(figure.entities, figure.blockDefinitions);
  }
  CJwwDoc doc;
  EXPECT_TRUE(doc.ReadFile(path)) << path;
  // Worked out before ComputeExtent, so that it sees the coordinates as read: ComputeBounds
  // rewrites the end points of texts.
  if (reference) *reference = ReferenceExtent(doc.entities, doc.blockDefinitions);
  doc.ComputeExtent();
  return doc.drawExtent;
}

TEST(Extent, OfTheRealDrawingsAgreesWithAWalkOverTheirCoordinates) {
  PLANOVIX_REQUIRE_FIXTURES();
  for (const auto& path : FixtureFiles()) {
    Bounds reference;
    Bounds extent = ExtentOf(path, &reference);
    // Without this, two empty results would agree and pass.
    EXPECT_GT(extent.width, 0) << path;
    ExpectBounds(extent, reference, path.filename().string(), 1e-9);
  }
}

TEST(Extent, MovesWithTheDrawing) {
  PLANOVIX_REQUIRE_FIXTURES();
  CJwwDoc doc;
  ASSERT_TRUE(doc.ReadFile(test::FixturesDir() / "jww" / "sqr-circle-blocks.jww"));
  // Calculated here so that both sides of the comparison come from the same calculation and not
  // from what reading left in drawExtent.
  doc.ComputeExtent();
  Bounds before = doc.drawExtent;
  doc.TransformAll(0, 0, 250, -40, 1, 1, 0);
  doc.ComputeExtent();
  ExpectBounds(doc.drawExtent, {before.x + 250, before.y - 40, before.width, before.height},
               "moved", 1e-9);
}

TEST(Extent, InfoReportsIt) {
  PLANOVIX_REQUIRE_FIXTURES();
  for (const auto& path : FixtureFiles()) {
    test::CommandResult result = test::RunCli({"info", path.string()});
    ASSERT_EQ(result.exitCode, 0) << path << result.err;
    size_t at = result.out.find("\"extent\":[");
    ASSERT_NE(at, std::string::npos) << result.out;
    EXPECT_LT(at, result.out.find("\"paper\":")) << "the extent comes before the paper";
    // Skips the 10 characters of the key, its colon and the opening bracket. from_chars skips no
    // white space, so each number must follow the bracket or comma directly.
    const char* p = result.out.c_str() + at + 10;
    const char* end = result.out.c_str() + result.out.size();
    double values[4];
    for (double& v : values) {
      auto parsed = std::from_chars(p, end, v);
      ASSERT_EQ(parsed.ec, std::errc()) << result.out;
      p = parsed.ptr + 1;  // the comma or the closing bracket
    }
    Bounds extent = ExtentOf(path, nullptr);
    // Written to read back exactly.
    EXPECT_EQ((Bounds{values[0], values[1], values[2], values[3]}), extent) << path;
  }
}

}  // namespace
}  // namespace planovix::model
