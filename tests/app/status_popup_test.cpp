/*
 * Works the popups of the status panes: a test sets log.menuChoice to the start of an item's text,
 * clicks a pane, and checks the document, the pane's text and the recorded menu. The log joins a
 * menu's items with "|", marking a checked one with "*" and a disabled one with "-". The custom
 * scale item also opens a dialog, answered through log.fillDialog.
 */
#include "app/command_ids.h"
#include "app/status_panes.h"
#include "frame_fixture.h"
#include "model/entities.h"
#include "model/paper_size.h"
#include "app/qt/scale_dialog.h"

#include <QLineEdit>
#include <memory>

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
  // The window is centred on the paper, so an A0 sheet of 1189 by 841 reaches from -594.5 on the
  // left to 420.5 at the top.
  EXPECT_NEAR(frame->View().Canvas().GetWindow().ymax, 841 / 2.0, 1e-9);
  EXPECT_NEAR(frame->View().Canvas().GetWindow().xmin, -1189 / 2.0, 1e-9);
}

TEST_F(FrameTest, ScaleChangeRescalesTheWriteGroupAndIsNotUndoable) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("Test2.jww"));
  CPLANOVIXDoc& doc = frame->Document();
  // The mask keeps the number within 0 to 15 before it is used as an index.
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
  // Worked out before the change, because the entity is rescaled in place: with an old scale of
  // 100, an end at 500 moves to 50.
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
    // Taken as a subtraction this comes to 0 and is refused; reading just the leading digit would
    // give 5 and be accepted.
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
  // The scripted menu returns a matching item even when it is disabled, so it is the frame that
  // must ignore the choice.
  EXPECT_EQ(s.writeGroup, 0u) << "a protected group is disabled in the popup";
  EXPECT_TRUE(log.menus.back().contains(QStringLiteral(" ﾌﾟﾛﾃｸﾄ(固定)-")));
  EXPECT_TRUE(log.menus.back().endsWith(QStringLiteral("0 ～ Fｸﾞﾙｰﾌﾟ ...")));
  log.menuChoice = QStringLiteral("3 - ");
  frame->OnPaneClicked(cmd::kPaneGroup);
  EXPECT_EQ(s.writeGroup, 3u);
  EXPECT_TRUE(Pane(2).startsWith(QStringLiteral("G 3-")));
  log.menuChoice = QStringLiteral("[3-A]");
  frame->OnPaneClicked(cmd::kPaneLayer);
  // Group 3 and layer A give 3 * 16 + 10 = 58.
  EXPECT_EQ(s.groupWriteLayer[3], 3u * 16 + 10);
  EXPECT_TRUE(Pane(4).startsWith(QStringLiteral("L A-")));
}

// A scale a file stores as 0 (or below 1) reads sensibly in the pane and the group popup, and
// the custom scale dialog accepts what it offers without collapsing the group's entities.
TEST_F(FrameTest, ScalesStoredAsZeroOrBelowOneShowAndConfirmSensibly) {
  struct Case {
    double stored;
    QString pane, popup, offered;
    double confirmed;  // the scale after OK on the offer
    double lineEnd;    // where the line ending at 10 goes
  };
  // Scales of 0 and -5 cannot be used as a ratio, so confirming the offered 1 leaves the line's
  // end at 10. For 2.5 the dialog offers the integer part 2, and the end moves to 10 * 2.5 / 2 =
  // 12.5. 0.5 is offered unchanged, since its integer part would be 0.
  const Case cases[] = {
      {0, QStringLiteral("S=1/- "), QStringLiteral("[1/-]"), QStringLiteral("1"), 1, 10},
      {-5, QStringLiteral("S=1/- "), QStringLiteral("[1/-]"), QStringLiteral("1"), 1, 10},
      {0.5, QStringLiteral("S=1/0.5 "), QStringLiteral("[1/0.5]"), QStringLiteral("0.5"), 0.5, 10},
      {2.5, QStringLiteral("S=1/2 "), QStringLiteral("[1/2]"), QStringLiteral("2"), 2, 12.5},
  };
  CPLANOVIXDoc& doc = frame->Document();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    frame->NewDocument();
    doc.drawingSettings.groupScale[0] = c.stored;
    auto line = std::make_unique<model::CDataSen>();
    line->endX = 10;
    // The entity stays at its place on the heap when the pointer is moved into the list, so this
    // reference remains good for the last check.
    model::CDataSen& placed = *line;
    doc.entities.push_back(std::move(line));
    frame->RefreshUi();
    EXPECT_EQ(Pane(3), c.pane);
    log.menus.clear();
    // With no choice set, the group popup is recorded and nothing is picked from it.
    log.menuChoice.clear();
    frame->OnPaneClicked(cmd::kPaneGroup);
    ASSERT_EQ(log.menus.size(), 1);
    EXPECT_TRUE(log.menus[0].section('|', 0, 0).contains(c.popup)) << log.menus[0].toStdString();
    QString offered;
    log.menuChoice = QStringLiteral("カスタム");
    // Reads the offer and leaves it as it is, so the dialog is confirmed with its own text.
    log.fillDialog = [&](QDialog& dialog) { offered = static_cast<app::qt::CDlgScale&>(dialog).scaleEdit()->text(); };
    log.messages.clear();
    frame->OnPaneClicked(cmd::kPaneScale);
    EXPECT_EQ(offered, c.offered);
    EXPECT_TRUE(log.messages.isEmpty()) << "the offer is accepted";
    EXPECT_EQ(doc.drawingSettings.groupScale[0], c.confirmed);
    EXPECT_NEAR(placed.endX, c.lineEnd, 1e-9) << "a group without a scale keeps its size";
  }
}

}  // namespace
}  // namespace planovix::test
