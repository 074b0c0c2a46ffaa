/*
 * Checks how entities get and lose their selection marks: through a rectangle, a click on a pixel,
 * the block list and deletion. Each test builds its own drawing, runs the edit functions on it and
 * reads the marks back with Marks, so an expected list holds one number per entity in drawing
 * order. RectangleDrawing supplies the drawing for the three tests that use a rectangle. The marks
 * are kept in the entities themselves, so several calls on one drawing build on each other, which
 * the picking and block list tests rely on.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "edit/entity_index.h"
#include "edit/selection.h"
#include "model/jww_doc.h"
#include "support/entity_makers.h"
#include "support/fake_view.h"

namespace planovix::test {
namespace {

std::vector<int> Marks(const model::CJwwDoc& doc) {
  std::vector<int> marks;
  for (const auto& e : doc.entities) marks.push_back(e->selected);
  return marks;
}

// Each entity with whether the rectangle (0, 0)–(100, 100) selects it.
model::CJwwDoc RectangleDrawing() {
  model::CJwwDoc doc;
  doc.entities.push_back(Line(10, 10, 20, 20));                   // inside
  doc.entities.push_back(Line(10, 10, 200, 20));                  // across the border
  doc.entities.push_back(Point(50, 50));                          // inside
  doc.entities.push_back(Text(30, 30, 40, 30));                   // start and end inside
  doc.entities.push_back(Arc(60, 60, 10));                        // the circle's box inside
  doc.entities.push_back(Arc(0, 0, 50, 0, std::numbers::pi / 2));  // a quarter arc: its box inside
  // This arc runs from pi over a quarter turn, so it covers x and y from -50 to 0 and touches the
  // rectangle only at its edge.
  doc.entities.push_back(Arc(0, 0, 50, std::numbers::pi, std::numbers::pi / 2));  // a quarter below
  // The definition's line makes this insertion reach from 95 to 105. It is selected all the same,
  // so for an insertion the lower-left corner decides and not the whole box.
  doc.entities.push_back(Insertion(1, 95, 95));                   // only the lower-left corner inside
  doc.entities.push_back(Insertion(1, 150, 150));                 // wholly outside
  doc.entities.push_back(Point(40, 40));                          // inside, but on a display-only layer
  doc.entities.back()->layer = 1;
  doc.drawingSettings.layerState[0][1] = model::kDisplayOnly;
  auto dimension = std::make_unique<model::CDataSunpou>();
  auto& line = dimension->dimLine;
  // The dimension line lies inside the rectangle and its text at 200, 200 outside, so the two
  // parts can be told apart after the selection.
  line.startX = 20, line.startY = 80, line.endX = 30, line.endY = 80;
  auto& text = dimension->dimText;
  text.startX = 200, text.startY = 200, text.endX = 210, text.endY = 200;
  doc.entities.push_back(std::move(dimension));
  doc.blockDefinitions.push_back(Definition(1, Line(0, 0, 10, 10)));
  return doc;
}

TEST(Selection, EachKindIsSelectedByItsOwnRuleWhicheverWayTheRectangleIsDrawn) {
  // The order is that of RectangleDrawing. The last 0 is the dimension: its own mark stays off
  // although its line is marked below.
  const std::vector<int> expected = {1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0};
  for (auto [x1, y1, x2, y2] : {std::array{0.0, 0.0, 100.0, 100.0}, std::array{100.0, 100.0, 0.0, 0.0}}) {
    // The drawing is built anew for each direction, so that marks from the first round cannot pass
    // for results of the second.
    model::CJwwDoc doc = RectangleDrawing();
    edit::SelectArea(doc, x1, y1, x2, y2);
    EXPECT_EQ(Marks(doc), expected);
    const auto& dimension = static_cast<const model::CDataSunpou&>(*doc.entities.back());
    EXPECT_EQ(dimension.dimLine.selected, 1);
    EXPECT_EQ(dimension.dimText.selected, 0);
    // 50, 50 is the middle of the rectangle, the same for both ways of drawing it.
    EXPECT_EQ(doc.drawingSettings.editBaseX, 50);
    EXPECT_EQ(doc.drawingSettings.editBaseY, 50);
    EXPECT_TRUE(edit::AnySelected(doc));
  }
}

TEST(Selection, AnEmptyRectangleLeavesTheEditBasePoint) {
  model::CJwwDoc doc = RectangleDrawing();
  doc.drawingSettings.editBaseX = 7;
  // Nothing lies in this rectangle. The base point must keep the 7 and not move to the rectangle's
  // middle, 550.
  edit::SelectArea(doc, 500, 500, 600, 600);
  EXPECT_FALSE(edit::AnySelected(doc));
  EXPECT_EQ(doc.drawingSettings.editBaseX, 7);
}

TEST(Selection, DeleteRemovesTheMarkedEntitiesButNotADimensionShownSelected) {
  model::CJwwDoc doc = RectangleDrawing();
  edit::SelectArea(doc, 0, 0, 100, 100);
  // The six are the entities with a 1 in the expected marks of the rectangle test. Five of the
  // eleven remain, and the dimension, last in the list, is one of them.
  EXPECT_EQ(edit::DeleteSelected(doc), 6u);
  EXPECT_EQ(doc.entities.size(), 5u);
  EXPECT_EQ(doc.entities.back()->GetRuntimeClass(), model::EntityClass::Sunpou);
  EXPECT_FALSE(edit::AnySelected(doc));
  // The definition has to stay, because the insertion at 150, 150 was not selected and still
  // refers to it.
  EXPECT_EQ(doc.blockDefinitions.size(), 1u);
}

TEST(Selection, PickingFlipsWhatIsHitTextsOnlyForTheRightButtonAndHiddenLayersToo) {
  model::CJwwDoc doc;
  doc.entities.push_back(Line(0, 0, 100, 0));
  doc.entities.push_back(Text(0, 10, 20, 10, 3));
  doc.entities.push_back(Line(0, 50, 100, 50));
  doc.entities.back()->layer = 2;
  doc.drawingSettings.layerState[0][2] = model::kHidden;
  doc.entities.push_back(Insertion(1, 200, 0));
  doc.blockDefinitions.push_back(Definition(1, Line(0, 0, 0, 30)));
  // One index serves all the picks, so the flipping of marks between them must not put it out of
  // date.
  const edit::EntityIndex index(doc);
  FakeCanvas canvas;  // one unit per pixel
  auto pixel = [&](double x, double y) { return canvas.ModelToDevice(x, y); };
  // The picks follow each other on the same drawing, so the marks are the state after all picks so
  // far, not the effect of one. The text turned on by the third pick is turned off again by the
  // fourth. A click 2 or 3 units beside a line hits it; the last one, 20 units from the nearest
  // line, changes nothing.
  struct Case {
    double x, y;
    edit::PickKind kind;
    std::vector<int> marks;
  } cases[] = {
      {50, 3, edit::PickKind::Any, {1, 0, 0, 0}},
      {50, 3, edit::PickKind::TextsOnly, {1, 0, 0, 0}},
      {10, 11.5, edit::PickKind::TextsOnly, {1, 1, 0, 0}},
      {10, 11.5, edit::PickKind::Any, {1, 0, 0, 0}},
      {50, 52, edit::PickKind::Any, {1, 0, 1, 0}},
      {202, 20, edit::PickKind::Any, {1, 0, 1, 1}},
      {50, 30, edit::PickKind::Any, {1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    edit::ModelPoint p = pixel(c.x, c.y);
    edit::PickAt(doc, index, canvas, int(p.x), int(p.y), c.kind);
    EXPECT_EQ(Marks(doc), c.marks) << c.x << "," << c.y;
  }
}

TEST(Selection, BlockListShowsTheInsertedDefinitionsAndSelectsTheirInsertions) {
  model::CJwwDoc doc;
  doc.entities.push_back(Insertion(2, 0, 0));
  doc.entities.push_back(Line(0, 0, 1, 1));
  doc.entities.push_back(Insertion(2, 5, 0));
  doc.entities.push_back(Insertion(3, 5, 0));
  doc.blockDefinitions.push_back(Definition(1, Line(0, 0, 1, 0)));
  doc.blockDefinitions.push_back(Definition(2, Line(0, 0, 1, 0)));
  doc.blockDefinitions.back()->blockName = "Door@@SfigorgFlag@@1";
  doc.blockDefinitions.push_back(Definition(3, Line(0, 0, 1, 0)));
  std::vector<edit::BlockListRow> rows = edit::BlockListRows(doc);
  // Definition 1 has no insertion and gets no row; definition 2 has two and gets one row with the
  // count 2. The name shown ends before the first "@@".
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number, 2u);
  EXPECT_EQ(rows[0].name, "Door");
  EXPECT_EQ(rows[0].useCount, 2);
  EXPECT_EQ(rows[1].number, 3u);
  doc.entities[1]->selected = 1;
  edit::SelectBlockInsertions(doc, 2);
  EXPECT_EQ(Marks(doc), (std::vector<int>{1, 1, 1, 0}));
  // Selecting the insertions of 3 takes the marks off those of 2, but the line marked by hand
  // keeps its own.
  edit::SelectBlockInsertions(doc, 3);
  EXPECT_EQ(Marks(doc), (std::vector<int>{0, 1, 0, 1}));
}

}  // namespace
}  // namespace planovix::test
