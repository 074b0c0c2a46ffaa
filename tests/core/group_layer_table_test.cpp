/*
 * Checks the table that edits a drawing's groups and layers on a copy of the settings: what clicks
 * do, what rows show, which scales are taken and how the copy reaches a document. The first three
 * tests start from the state that Sample() builds. The last takes its copy from a document, edits
 * it with the same functions and hands it to ApplyGroupLayers, the step that changes the document
 * and takes the undo checkpoint. Layer rows belong to the copy's write group, so that group is
 * chosen before its layers are edited.
 */
#include "app/group_layer_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/planovix_doc.h"
#include "model/entities.h"
#include "support/test_support.h"
#include "util/sjis.h"

namespace planovix::app {
namespace {

// Not 0, so that a stored write layer (group × 16 + layer) differs from the bare layer number:
// layer 0 of group 5 is stored as 80.
constexpr uint32_t kWriteGroup = 5;

// Rows 0 … 3 of either table: 0 the write target, 1 editable, 2 fixed and display-only,
// 3 protected (changeable) and hidden. The write group is 5, its write layer 0.
GroupLayerCopy Sample() {
  // Default settings give the fields not set below the same values on each call. In the group
  // table the write target ends up at row 5 and row 0 is plain editable; row 0 is the write target
  // in the layer table only.
  GroupLayerCopy c = CopyGroupLayers(model::DrawingSettings());
  c.writeGroup = kWriteGroup;
  c.groupState.fill(model::kEditable);
  // Set after the fill, which would overwrite it. This state and writeGroup must name the same
  // group.
  c.groupState[kWriteGroup] = model::kWriteTarget;
  // Protection 2 stops state clicks. Protection 1 lets the state step but keeps the row from
  // becoming the write target.
  c.groupState[2] = model::kDisplayOnly, c.groupProtect[2] = 2;
  c.groupState[3] = model::kHidden, c.groupProtect[3] = 1;
  auto& layers = c.layerState[kWriteGroup];
  layers.fill(model::kEditable);
  layers[0] = model::kWriteTarget;
  layers[2] = model::kDisplayOnly, c.layerProtect[kWriteGroup][2] = 2;
  layers[3] = model::kHidden, c.layerProtect[kWriteGroup][3] = 1;
  c.groupWriteLayer[kWriteGroup] = kWriteGroup * 16;
  return c;
}

// States are 0 hidden, 1 display only, 2 editable, 3 write target. A left click steps row 1 from 2
// to 0 and row 3 from 0 to 1; protection steps from 1 to 2 and from 2 to 0. The write target's own
// row refuses both.
TEST(GroupLayerTable, ClicksFollowTheStateAndProtectionRules) {
  using enum ClickKind;
  using R = ClickResult;
  constexpr auto G = TableKind::Groups, L = TableKind::Layers;
  struct Case {
    const char* what;
    TableKind kind;
    int row, column;
    ClickKind click;
    R result;
    uint32_t state, protect;  // of the clicked row afterwards
    uint32_t target;          // the write group, or the write group's stored write layer
  };
  const uint32_t wl = kWriteGroup * 16;
  const Case cases[] = {
      {"the write group's state stays", G, 5, kStateColumn, Left, R::Nothing, 3, 0, 5},
      {"editable steps to hidden", G, 1, kStateColumn, Left, R::Changed, 0, 0, 5},
      {"hidden steps to display only", G, 3, kStateColumn, Left, R::Changed, 1, 1, 5},
      {"a fixed group's state stays", G, 2, kStateColumn, Left, R::Nothing, 1, 2, 5},
      {"fixed steps back to no protection", G, 2, kProtectColumn, Left, R::Changed, 1, 0, 5},
      {"changeable steps to fixed", G, 3, kProtectColumn, Left, R::Changed, 0, 2, 5},
      {"the write group's protection stays", G, 5, kProtectColumn, Left, R::Nothing, 3, 0, 5},
      {"a protected group cannot be written to", G, 3, kNameColumn, Right, R::Nothing, 0, 1, 5},
      {"right on a name makes the write group", G, 1, kNameColumn, Right, R::Changed, 3, 0, 1},
      {"right elsewhere does nothing", G, 1, kStateColumn, Right, R::Nothing, 2, 0, 5},
      {"left on a name does nothing", G, 1, kNameColumn, Left, R::Nothing, 2, 0, 5},
      {"double on a name asks for it", G, 1, kNameColumn, Double, R::EditName, 2, 0, 5},
      {"double on a scale asks for it", G, 1, kScaleColumn, Double, R::EditScale, 2, 0, 5},
      {"the count has no action", G, 1, kCountColumn, Left, R::Nothing, 2, 0, 5},
      {"a column beyond the table", G, 1, kScaleColumn + 1, Left, R::Nothing, 2, 0, 5},
      {"the write layer's state stays", L, 0, kStateColumn, Left, R::Nothing, 3, 0, wl},
      {"a layer steps like a group", L, 1, kStateColumn, Left, R::Changed, 0, 0, wl},
      {"a fixed layer's state stays", L, 2, kStateColumn, Left, R::Nothing, 1, 2, wl},
      {"a fixed layer's protection steps to none", L, 2, kProtectColumn, Left, R::Changed, 1, 0, wl},
      {"a protected layer cannot be written to", L, 3, kNameColumn, Right, R::Nothing, 0, 1, wl},
      {"right on a layer name makes the write layer", L, 1, kNameColumn, Right, R::Changed, 3, 0, wl + 1},
      {"layers have no scale", L, 1, kScaleColumn, Double, R::Nothing, 2, 0, wl},
      {"double on a layer name asks for it", L, 1, kNameColumn, Double, R::EditName, 2, 0, wl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so no click builds on an earlier one and the order of the cases
    // is free.
    GroupLayerCopy copy = Sample();
    EXPECT_EQ(ClickCell(c.kind, copy, c.row, c.column, c.click), c.result);
    auto r = static_cast<size_t>(c.row);
    bool groups = c.kind == TableKind::Groups;
    // Layer clicks leave writeGroup at 5, so indexing by kWriteGroup still finds the clicked layer
    // row.
    EXPECT_EQ(groups ? copy.groupState[r] : copy.layerState[kWriteGroup][r], c.state);
    EXPECT_EQ(groups ? copy.groupProtect[r] : copy.layerProtect[kWriteGroup][r], c.protect);
    EXPECT_EQ(groups ? copy.writeGroup : copy.groupWriteLayer[kWriteGroup], c.target);
    // A new write target demotes the old one to editable; nothing else changes.
    const uint32_t oldTarget = groups ? copy.groupState[kWriteGroup] : copy.layerState[kWriteGroup][0];
    // The comparison is the condition of the ?:. After a right click on group 1 the target is 1,
    // not 5, so row 5 must read editable; where the target is still 5, row 5 must still be the
    // write target.
    EXPECT_EQ(oldTarget, c.target == (groups ? kWriteGroup : wl) ? model::kWriteTarget : model::kEditable);
  }
  // Rows run from 0 to 15, so 16 and -1 lie just outside at either end. Comparing the whole copy
  // with a new Sample() shows a change in any row, not just the clicked one.
  GroupLayerCopy copy = Sample();
  EXPECT_EQ(ClickCell(TableKind::Groups, copy, 16, kStateColumn, ClickKind::Left), ClickResult::Nothing);
  EXPECT_EQ(ClickCell(TableKind::Layers, copy, -1, kStateColumn, ClickKind::Left), ClickResult::Nothing);
  EXPECT_EQ(copy, Sample());
}

TEST(GroupLayerTable, RowsShowNamesStatesCountsAndScales) {
  model::CJwwDoc doc;
  // Two lines in group 5 and one in group 1, all on layer 3. Group 5 counts 2, and so does its
  // layer 3, because the line in group 1 must not enter the layer counts of group 5.
  for (int g : {5, 5, 1}) {
    auto line = std::make_unique<model::CDataSen>();
    line->layerGroup = static_cast<uint16_t>(g);
    line->layer = 3;
    doc.entities.push_back(std::move(line));
  }
  GroupLayerCopy copy = Sample();
  copy.groupName[5] = util::Utf8ToSjis("平面");
  copy.groupScale[5] = 2.5;
  copy.layerName[kWriteGroup][3] = util::Utf8ToSjis("壁");
  std::vector<TableRow> groups = TableRows(TableKind::Groups, copy, GroupEntityCounts(doc));
  EXPECT_EQ(groups[5].cells, (std::vector<std::string>{"平面", "【書込】", "無指定", "2", "1/2.5"}));
  EXPECT_EQ(groups[2].cells[1] + groups[2].cells[2], "表示のみ－固定－");
  // Row 5 in state 3 gives image 5 + 48 = 53.
  EXPECT_EQ(groups[5].image, 5 + 16 * 3);
  std::vector<TableRow> layers = TableRows(TableKind::Layers, copy, LayerEntityCounts(doc, kWriteGroup));
  EXPECT_EQ(layers[3].cells, (std::vector<std::string>{"壁", "非表示", "変更可能", "2"}));
  EXPECT_EQ(layers[0].cells[3], "0");
  EXPECT_EQ(ColumnTitles(TableKind::Layers), (std::vector<std::string>{"ﾚｲﾔ名", "表示状態", "ﾚｲﾔ状態", "ﾃﾞｰﾀ数"}));
}

TEST(GroupLayerTable, ScalesAreTypedNumbersAboveZero) {
  struct Case {
    const char* text;
    bool taken;
    double scale;
  } const cases[] = {{"50", true, 50}, {"2×50", true, 100}, {"2.5", true, 2.5},
                     {"0", false, 100}, {"-3", false, 100}, {"なに", false, 100}, {"1÷0", false, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::MessageRecorder recorder;
    GroupLayerCopy copy = Sample();
    // A refused text must leave this 100 in place. An accepted one may be a calculation: "2×50" is
    // taken as 100, while "1÷0" is refused.
    copy.groupScale[1] = 100;
    EXPECT_EQ(SetGroupScale(copy, 1, c.text), c.taken);
    EXPECT_EQ(copy.groupScale[1], c.scale);
    EXPECT_EQ(recorder.messages.size(), c.taken ? 0u : 1u);
  }
}

TEST(GroupLayerTable, OkAppliesEverythingAtOnceWithOneCheckpoint) {
  CPLANOVIXDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  auto line = std::make_unique<model::CDataSen>();
  line->layerGroup = 1;
  line->endX = 10;
  doc.entities.push_back(std::move(line));
  // Set before the copy is taken, so the copy matches the document and the first apply finds
  // nothing to do.
  doc.drawingSettings.groupScale[1] = 100;
  doc.SetModifiedFlag(false);

  GroupLayerCopy copy = CopyGroupLayers(doc.drawingSettings);
  EXPECT_FALSE(ApplyGroupLayers(doc, copy)) << "an unchanged table takes no checkpoint";
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.IsModified());

  SetRowName(TableKind::Groups, copy, 1, "立面");
  ASSERT_TRUE(SetGroupScale(copy, 1, "50"));
  ASSERT_EQ(ClickCell(TableKind::Groups, copy, 1, kNameColumn, ClickKind::Right), ClickResult::Changed);
  // Group 1 is the write group by now, so row 4 is its layer 4 and is stored as 16 + 4 = 20.
  // Clicked before the group, it would have set a layer of another group.
  ASSERT_EQ(ClickCell(TableKind::Layers, copy, 4, kNameColumn, ClickKind::Right), ClickResult::Changed);
  EXPECT_TRUE(ApplyGroupLayers(doc, copy));
  const model::DrawingSettings& s = doc.drawingSettings;
  EXPECT_EQ(util::SjisToUtf8(s.groupName[1]), "立面");
  EXPECT_EQ(s.writeGroup, 1u);
  EXPECT_EQ(s.groupWriteLayer[1], 1u * 16 + 4);
  EXPECT_EQ(s.layerState[1][4], model::kWriteTarget);
  EXPECT_EQ(static_cast<model::CDataSen&>(*doc.entities[0]).endX, 20) << "rescaled by 100 ÷ 50";
  EXPECT_TRUE(doc.IsModified());
  ASSERT_TRUE(doc.CanUndo());
  // Undo brings back the name but not the write group or write layer.
  doc.Undo();
  EXPECT_EQ(util::SjisToUtf8(doc.drawingSettings.groupName[1]), "Group01");
  EXPECT_EQ(doc.drawingSettings.writeGroup, 1u) << "where to write stays the user's choice";
  EXPECT_EQ(doc.drawingSettings.groupWriteLayer[1], 1u * 16 + 4);
  EXPECT_FALSE(doc.CanUndo()) << "one checkpoint for the whole table";
}

}  // namespace
}  // namespace planovix::app
