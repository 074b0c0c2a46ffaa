#include "app/command_ids.h"
#include "app/status_panes.h"
#include "frame_fixture.h"
#include "model/entities.h"
#include "model/paper_size.h"
#include "app/qt/scale_dialog.h"

namespace planovix::test {
namespace {

using namespace app;

TEST_F(FrameTest, PaperPopupChangesThePaperAndRefits) {
  log.menuChoice = QStringLiteral("A0");
  frame->OnPaneClicked(cmd::kPanePaper);
  ASSERT_EQ(log.menus.size(), 1);
  EXPECT_TRUE(log.menus[0].startsWith(QStringLiteral("A0|A1*|A2")));
  EXPECT_EQ(frame->Document().drawingSettings.paperSize, 0u);
  EXPECT_EQ(Pane(1), QStringLiteral("A0-1189x841 "));
  EXPECT_NEAR(frame->View().Canvas().GetWindow().ymax, 841 / 2.0, 1e-9);
  EXPECT_NEAR(frame->View().Canvas().GetWindow().xmin, -1189 / 2.0, 1e-9);
}

TEST_F(FrameTest, ScaleChangeRescalesTheWriteGroupAndIsNotUndoable) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("Test2.jww"));
  CPLANOVIXDoc& doc = frame->Document();
  uint32_t g = doc.drawingSettings.writeGroup & 0xF;
  double old = doc.drawingSettings.groupScale[g];
  ASSERT_NE(old, 1000);
  // A line of the write group, and where it should go.
  model::CDataSen* line = nullptr;
  for (auto& e : doc.entities) {
    if ((e->layerGroup & 0xF) == g && e->GetRuntimeClass() == model::EntityClass::Sen) {
      line = static_cast<model::CDataSen*>(e.get());
      break;
    }
  }
  ASSERT_NE(line, nullptr) << "the drawing has a line in its write group";
  double expected = line->endX * old / 1000;
  log.menuChoice = QStringLiteral("1/1000");
  frame->OnPaneClicked(cmd::kPaneScale);
  EXPECT_EQ(doc.drawingSettings.groupScale[g], 1000);
  EXPECT_NEAR(line->endX, expected, 1e-9);
  EXPECT_EQ(Pane(3), QStringLiteral("S=1/1000 "));
  EXPECT_FALSE(doc.CanUndo()) << "a scale change takes no checkpoint";

  // The custom scale: the dialog offers the integer part; a text of 0 or less is refused.
  log.menuChoice = QStringLiteral("カスタム");
  QString offered;
  log.fillDialog = [&](QDialog& dialog) {
    auto& scale = static_cast<app::qt::CDlgScale&>(dialog);
    offered = scale.scaleEdit()->text();
    scale.scaleEdit()->setText(QStringLiteral("5-5"));
  };
  frame->OnPaneClicked(cmd::kPaneScale);
  EXPECT_EQ(offered, QStringLiteral("1000"));
  EXPECT_EQ(log.messages, QStringList{QStringLiteral("縮尺が不正です。元の縮尺に戻します")});
  EXPECT_EQ(doc.drawingSettings.groupScale[g], 1000);
}

TEST_F(FrameTest, GroupAndLayerPopupsSkipProtectedOnes) {
  model::DrawingSettings& s = frame->Document().drawingSettings;
  s.groupProtect[2] = 2;
  log.menuChoice = QStringLiteral("2 - ");
  frame->OnPaneClicked(cmd::kPaneGroup);
  EXPECT_EQ(s.writeGroup, 0u) << "a protected group is disabled in the popup";
  EXPECT_TRUE(log.menus.back().contains(QStringLiteral(" ﾌﾟﾛﾃｸﾄ(固定)-")));
  EXPECT_TRUE(log.menus.back().endsWith(QStringLiteral("0 ～ Fｸﾞﾙｰﾌﾟ ...")));
  log.menuChoice = QStringLiteral("3 - ");
  frame->OnPaneClicked(cmd::kPaneGroup);
  EXPECT_EQ(s.writeGroup, 3u);
  EXPECT_TRUE(Pane(2).startsWith(QStringLiteral("G 3-")));
  log.menuChoice = QStringLiteral("[3-A]");
  frame->OnPaneClicked(cmd::kPaneLayer);
  EXPECT_EQ(s.groupWriteLayer[3], 3u * 16 + 10);
  EXPECT_TRUE(Pane(4).startsWith(QStringLiteral("L A-")));
}

}  // namespace
}  // namespace planovix::test
