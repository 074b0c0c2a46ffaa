/*
 * Tests the logic behind two dialogs without showing either. Typed grid text is applied to a fake
 * canvas and read back from it, while a document's pen settings are turned into rows of display
 * text and compared as strings.
 */
#include <gtest/gtest.h>

#include "app/grid_dialog_logic.h"
#include "app/pen_width_table.h"
#include "support/fake_view.h"
#include "util/sjis.h"

namespace planovix::app {
namespace {

TEST(GridDialogLogic, PairsAreTypedNumbersAndOkSetsFiveSubdivisions) {
  test::FakeCanvas canvas;
  canvas.SetGrid({1, 2, 3, 4, 7, false});
  EXPECT_EQ(FormatPair(0.5, -10), "0.5, -10");
  EXPECT_TRUE(ApplyGridSettings(canvas, "10/4, 2*3", "5,5", true));
  edit::GridSettings g = canvas.GetGrid();
  EXPECT_EQ(g.originX, 2.5);
  EXPECT_EQ(g.originY, 6);
  EXPECT_EQ(g.spacingX, 5);
  EXPECT_EQ(g.subdivisions, 5);
  EXPECT_TRUE(g.visible);
  // A malformed pair changes nothing.
  EXPECT_FALSE(ApplyGridSettings(canvas, "7", "5,5", false));
  // The refused call asked for a hidden grid, so a grid still visible shows that its flag was not
  // stored.
  EXPECT_TRUE(canvas.GetGrid().visible);
}

TEST(PenWidthTable, StandardPensConvertByResolutionOrRealWidthExtendedOnesByHundredths) {
  model::CJwwDoc doc;
  doc.drawingSettings.printPenWidth[1] = 35;
  doc.drawingSettings.pointRadius[1] = 0.25;
  doc.drawingSettings.printPenWidth[105] = 35;
  doc.drawingSettings.pointRadius[105] = 0.126;
  doc.drawingSettings.extColorName[5] = util::Utf8ToSjis("赤");
  std::vector<PenWidthRow> rows = PenWidthRows(doc, 600);
  ASSERT_EQ(rows.size(), 9u + 255u);
  EXPECT_EQ(rows[0].name, "ペン1");
  // 35 / 600 * 25.4 = 1.4817 mm, shown with two decimals.
  EXPECT_EQ(rows[0].width, "1.48");  // 35 dots at 600 dpi
  EXPECT_EQ(rows[0].radius, "0.2");
  EXPECT_EQ(rows[9 + 4].name, "赤");   // pen 105
  EXPECT_EQ(rows[9 + 4].width, "0.35");
  EXPECT_EQ(rows[9 + 4].radius, "0.13");
  doc.realWidthMode = true;
  EXPECT_EQ(PenWidthRows(doc, 0)[0].width, "0.35");
  doc.realWidthMode = false;
  // With one dot per inch, 35 dots are 35 * 25.4 = 889 mm.
  EXPECT_EQ(PenWidthRows(doc, 0)[0].width, "889.00") << "a resolution of 0 counts as 1";
}

}  // namespace
}  // namespace planovix::app
