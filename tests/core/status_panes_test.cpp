/*
 * Checks the texts that the status bar panes and their popups show for a drawing's settings, and
 * the functions that write a chosen item back into those settings. The tests fill the settings by
 * hand, call a function and compare the text or the changed fields. Write layers depend on the
 * write group: ApplyWriteLayer acts on the group that ApplyWriteGroup made current, so the order
 * of these calls matters. Changing a scale reaches further and moves the entities of the group.
 * The last test turns typed scale and angle texts into numbers and needs no drawing.
 */
#include "app/status_panes.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "support/test_support.h"
#include "util/sjis.h"

namespace planovix::app {
namespace {

TEST(StatusPanes, TextsOfTheWriteGroupAndLayer) {
  model::DrawingSettings s;
  s.paperSize = 3;
  s.writeGroup = 0xB;
  s.groupName[0xB] = util::Utf8ToSjis("平面");
  s.groupScale[0xB] = 2.5;
  // The write layer is stored together with its group as group * 16 + layer, here 0xBC, while the
  // pane shows the layer alone, "C".
  s.groupWriteLayer[0xB] = 0xB * 16 + 0xC;
  s.layerName[0xB][0xC] = util::Utf8ToSjis("壁");
  EXPECT_EQ(PaperPaneText(s), "A3-420x297 ");
  EXPECT_EQ(ScalePaneText(s), "S=1/2 ");
  EXPECT_EQ(GroupPaneText(s), "G B-平面 ");
  EXPECT_EQ(LayerPaneText(s), "L C-壁 ");
  // The scale has to follow directly on the first two blanks of the item. If both texts were
  // absent, npos and npos + 2 would differ, so the check cannot pass by accident.
  EXPECT_EQ(GroupPopup(s)[0xB].text.find("[1/2] "), GroupPopup(s)[0xB].text.find("  ") + 2);
  EXPECT_EQ(ScaleDialogText(2.5), "2");
}

TEST(StatusPanes, PaneTableAndFlags) {
  const auto& panes = StatusPanes();
  EXPECT_EQ(panes[0].initialText, std::string(120, ' '));
  EXPECT_EQ(panes[1].id, cmd::kPanePaper);
  EXPECT_EQ(panes[4].tooltip, "レイヤ番号と名前. \n左クリックでレイヤの変更");
  EXPECT_EQ(NormalisePaneFlags(0x2), 0x2u | kPaneDoubleClick | kPaneLeft);
  EXPECT_EQ(NormalisePaneFlags(0x1207), 0x1207u);
  // Only the first line break divides the text; later ones stay in the tooltip.
  PaneText t = SplitPaneText("A\nB\nC");
  EXPECT_EQ(t.shown, "A");
  EXPECT_EQ(t.tooltip, "B\nC");
}

TEST(StatusPanes, MarkedPaperItem) {
  struct Case {
    // Codes up to 4 are their own item, and codes 5 to 14 lie three above theirs: 8 gives 5 and 14
    // gives 11. A code outside the range marks item 1. Going back, item 5 writes the code 8.
    int64_t code;
    int item;
  } cases[] = {{0, 0}, {4, 4}, {5, 2}, {7, 4}, {8, 5}, {14, 11}, {15, 1}, {-1, 1}};
  for (auto c : cases) EXPECT_EQ(MarkedPaperItem(c.code), c.item) << c.code;
  model::DrawingSettings s;
  ApplyPaperItem(s, 5);
  EXPECT_EQ(s.paperSize, 8u);
}

TEST(StatusPanes, ScalePopupMarksExactDenominatorElseCustom) {
  model::DrawingSettings s;
  s.groupScale[0] = 50;
  auto items = ScalePopup(s);
  ASSERT_EQ(items.size(), 14u);
  EXPECT_TRUE(items[6].checked);
  EXPECT_EQ(items[6].text, "1/50");
  // 50.5 must not be taken for the item 1/50; without an exact match the last item is marked.
  s.groupScale[0] = 50.5;
  EXPECT_TRUE(ScalePopup(s).back().checked);
}

TEST(StatusPanes, ProtectedGroupsAndLayersCannotBecomeWriteTargets) {
  model::DrawingSettings s;
  // State 3 marks the write group and 2 an editable one. Changing the write group moves the 3 and
  // sets the former group to 2, so there is one write group at a time.
  s.groupState = {3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  s.groupProtect[2] = 1;
  EXPECT_FALSE(ApplyWriteGroup(s, 2));
  EXPECT_FALSE(GroupPopup(s)[2].enabled);
  EXPECT_TRUE(GroupPopup(s)[2].text.ends_with(" ﾌﾟﾛﾃｸﾄ(変更可)"));
  EXPECT_TRUE(ApplyWriteGroup(s, 1));
  EXPECT_EQ(s.writeGroup, 1u);
  EXPECT_EQ(s.groupState[0], 2u);
  EXPECT_EQ(s.groupState[1], 3u);
  // Protection 2 refuses a layer just as protection 1 refused the group above.
  s.layerProtect[1][4] = 2;
  s.layerState[1][0] = 3;
  EXPECT_FALSE(ApplyWriteLayer(s, 4));
  EXPECT_TRUE(ApplyWriteLayer(s, 5));
  EXPECT_EQ(s.groupWriteLayer[1], 16u + 5u);
  EXPECT_EQ(s.layerState[1][0], 2u);
  EXPECT_EQ(s.layerState[1][5], 3u);
  EXPECT_TRUE(LayerPopup(s)[5].checked);
}

TEST(StatusPanes, ScaleChangeRescalesTheWriteGroupOnly) {
  model::CJwwDoc doc;
  for (int group : {0, 1}) {
    auto line = std::make_unique<model::CDataSen>();
    line->layerGroup = static_cast<uint16_t>(group);
    line->startX = 10;
    line->endX = 20;
    doc.entities.push_back(std::move(line));
  }
  doc.drawingSettings.groupScale[0] = 2.5;
  auto& first = static_cast<model::CDataSen&>(*doc.entities[0]);
  auto& second = static_cast<model::CDataSen&>(*doc.entities[1]);
  // The coordinates are multiplied by old scale / new scale, 2.5 / 2 = 1.25, so the end at 20
  // moves to 25. The second line is in group 1 and stays.
  EXPECT_EQ(ApplyCustomScale(doc, "図", "2"), ScaleChange::Rescaled);
  EXPECT_DOUBLE_EQ(first.endX, 25);
  EXPECT_DOUBLE_EQ(second.endX, 20);
  EXPECT_EQ(util::SjisToUtf8(doc.drawingSettings.groupName[0]), "図");
  EXPECT_EQ(ApplyGroupScale(doc, 2), ScaleChange::Unchanged);
  test::MessageRecorder recorder;
  // "1-1" is evaluated to 0, which is no scale. The scale 2 and the coordinates remain as they
  // were.
  EXPECT_EQ(ApplyCustomScale(doc, "図", "1-1"), ScaleChange::Refused);
  EXPECT_EQ(recorder.messages, std::vector<std::string>{"縮尺が不正です。元の縮尺に戻します"});
  EXPECT_EQ(doc.drawingSettings.groupScale[0], 2);
  EXPECT_DOUBLE_EQ(first.endX, 25);
}

TEST(EditAidBar, ComboParsing) {
  struct Case {
    const char* text;
    bool rewrite;
    double x, y;
    const char* after;
  } cases[] = {
      {"2..3", false, 2, 3, "2..3"}, {"3", true, 3, 3, "3 , 3"}, {"0", true, 1, 1, ""},
      {"(無指定)", true, 1, 1, ""},   {"-1 , 1", true, -1, 1, "-1 , 1"},
  };
  // A single number serves for both directions, and 0 or a text without a number gives 1, 1. With
  // rewrite on, the text comes back in its normal form, empty for those fallback cases.
  for (const Case& c : cases) {
    PasteScale s = ParseScaleCombo(c.text, c.rewrite);
    EXPECT_EQ(s.x, c.x) << c.text;
    EXPECT_EQ(s.y, c.y) << c.text;
    EXPECT_EQ(s.text, c.after) << c.text;
  }
  EXPECT_EQ(ParseAngleCombo("405", true).degrees, 45);
  EXPECT_EQ(ParseAngleCombo("405", true).text, "45");
  EXPECT_EQ(ParseAngleCombo("-15", false).degrees, -15);
  EXPECT_EQ(ParseAngleCombo("(無指定)", true).text, "");
  // A quarter turn is added and full turns are taken off: 315 + 90 = 405 gives 45.
  EXPECT_EQ(NextRightAngle(315).degrees, 45);
  EXPECT_EQ(NextRightAngle(-15).degrees, 75);
  EXPECT_EQ(NextRightAngle(-15).text, "75");
}

}  // namespace
}  // namespace planovix::app
