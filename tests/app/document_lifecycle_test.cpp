// Unsaved changes and failed reads and saves in the window: nothing is lost without a
// question, and nothing fails in silence.
#include <QTreeWidget>
#include <filesystem>

#include "app/command_ids.h"
#include "app/qt/page_file_list_bar.h"
#include "frame_fixture.h"

namespace planovix::test {
namespace {

using namespace app;
using SaveAnswer = app::qt::UserPrompts::SaveAnswer;

const QString kOpenQuestion = QStringLiteral("データが変更されています。保存しますか？");

TEST_F(FrameTest, ChangesFromTheStatusPanesAreNotLostWithoutAQuestion) {
  PLANOVIX_REQUIRE_FIXTURES();
  Fixture("Test2.jww", "b.jww");
  QString a = Fixture("Test2.jww", "a.jww");
  enum class Exit { Close, New, Open, PageClick };
  struct Case {
    const char* what;
    int pane;
    Exit exit;
  };
  const Case cases[] = {
      {"paper, then close", cmd::kPanePaper, Exit::Close},
      {"scale, then New", cmd::kPaneScale, Exit::New},
      {"write group, then open", cmd::kPaneGroup, Exit::Open},
      {"write layer, then a page-list click", cmd::kPaneLayer, Exit::PageClick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenThroughMenu(a);
    ASSERT_EQ(frame->windowTitle(), QStringLiteral("a.jww - PLANOVIX"));
    const model::DrawingSettings& s = frame->Document().drawingSettings;
    uint32_t g = s.writeGroup & 0xF;
    switch (c.pane) {
      case cmd::kPanePaper: log.menuChoice = s.paperSize == 12 ? QStringLiteral("A0") : QStringLiteral("10m"); break;
      case cmd::kPaneScale: log.menuChoice = QStringLiteral("1/1000"); break;
      case cmd::kPaneGroup: log.menuChoice = QStringLiteral("%1 - ").arg((g + 1) % 16, 0, 16).toUpper(); break;
      case cmd::kPaneLayer:
        log.menuChoice = QStringLiteral("[%1-%2]").arg(g, 0, 16).arg(((s.groupWriteLayer[g] & 0xF) + 1) % 16, 0, 16).toUpper();
        break;
    }
    QString panes = Pane(1) + Pane(2) + Pane(3) + Pane(4);
    frame->OnPaneClicked(c.pane);
    ASSERT_NE(Pane(1) + Pane(2) + Pane(3) + Pane(4), panes) << "the popup changed the drawing";
    log.questions.clear();
    log.saveAnswer = SaveAnswer::Cancel;
    log.okCancelAnswer = false;  // go on without saving
    switch (c.exit) {
      case Exit::Close:
        EXPECT_FALSE(frame->close());
        EXPECT_EQ(log.questions, QStringList{QStringLiteral("a.jww")});
        break;
      case Exit::New:
        frame->Action(cmd::kFileNew)->trigger();
        EXPECT_EQ(log.questions, QStringList{QStringLiteral("a.jww")});
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("a.jww - PLANOVIX")) << "Cancel keeps the drawing";
        break;
      case Exit::Open:
        OpenThroughMenu(QString::fromStdString((dir / "b.jww").string()));
        EXPECT_EQ(log.questions, QStringList{kOpenQuestion});
        break;
      case Exit::PageClick: {
        QTreeWidget& list = *frame->PageBar().list();
        list.setCurrentItem(list.topLevelItem(1));
        EXPECT_EQ(log.questions, QStringList{kOpenQuestion});
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("b.jww - PLANOVIX"));
        break;
      }
    }
    frame->Document().SetModifiedFlag(false);
  }
}

TEST_F(FrameTest, OpenNewAndCloseStopWhenTheSaveAskedForDoesNotHappen) {
  PLANOVIX_REQUIRE_FIXTURES();
  QString other = Fixture("Test2.jww", "other.jww");
  log.okCancelAnswer = true;
  log.saveAnswer = SaveAnswer::Yes;

  // An untitled drawing whose Save As is cancelled.
  log.menuChoice = QStringLiteral("A0");
  frame->OnPaneClicked(cmd::kPanePaper);
  log.saveFile.clear();
  OpenThroughMenu(other);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - PLANOVIX"));
  EXPECT_EQ(frame->Document().drawingSettings.paperSize, 0u);

  // A drawing whose folder has gone, so that its save fails.
  frame->Document().SetModifiedFlag(false);
  std::filesystem::create_directory(dir / "gone");
  QString kept = QString::fromStdString((dir / "gone" / "kept.jww").string());
  std::filesystem::copy_file(dir / "other.jww", dir / "gone" / "kept.jww");
  OpenThroughMenu(kept);
  ASSERT_EQ(frame->windowTitle(), QStringLiteral("kept.jww - PLANOVIX"));
  log.menuChoice = frame->Document().drawingSettings.paperSize == 0 ? QStringLiteral("A1") : QStringLiteral("A0");
  frame->OnPaneClicked(cmd::kPanePaper);
  ASSERT_TRUE(frame->Document().IsModified());
  std::filesystem::remove_all(dir / "gone");
  log.messages.clear();
  OpenThroughMenu(other);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("kept.jww - PLANOVIX")) << "open";
  frame->Action(cmd::kFileNew)->trigger();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("kept.jww - PLANOVIX")) << "New";
  EXPECT_FALSE(frame->close()) << "close";
  ASSERT_EQ(log.messages.size(), 3) << "each failed save is told";
  EXPECT_TRUE(log.messages[0].startsWith(kept + QStringLiteral(" に保存できませんでした。\n"))) << log.messages[0].toStdString();
  EXPECT_GT(log.messages[0].size(), kept.size() + 16) << "with the reason";
  EXPECT_TRUE(frame->Document().IsModified());
}

TEST_F(FrameTest, AFileThatCannotBeReadIsToldWithTheReason) {
  PLANOVIX_REQUIRE_FIXTURES();
  QString good = Fixture("Test2.jww");
  QString cut = Fixture("Test2.jww", "cut.jww");
  std::filesystem::resize_file(cut.toStdString(), 300);
  OpenThroughMenu(good);
  log.messages.clear();
  OpenThroughMenu(cut);
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_TRUE(log.messages[0].startsWith(cut + QStringLiteral(" を開けません。\n"))) << log.messages[0].toStdString();
  EXPECT_GT(log.messages[0].size(), cut.size() + 12) << "with the reason";
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Test2.jww - PLANOVIX"));
  EXPECT_EQ(frame->Document().entities.size(), 71u);

  // Clicked in the page list: the list's own words and the reason; the list goes back to the
  // drawing shown, so that the row can be clicked again.
  log.messages.clear();
  QTreeWidget& list = *frame->PageBar().list();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  list.setCurrentItem(list.topLevelItem(1));
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_TRUE(log.messages[0].startsWith(QStringLiteral("ファイル読み込み中にエラーが発生しました。ファイルを変更できません。\n")))
      << log.messages[0].toStdString();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Test2.jww - PLANOVIX"));
  EXPECT_EQ(list.currentItem(), list.topLevelItem(0));

  // Named on the command line: the message, then the window with a new drawing.
  log.messages.clear();
  frame->StartWith(cut);
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_TRUE(log.messages[0].startsWith(cut + QStringLiteral(" を開けません。\n")));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - PLANOVIX"));
  EXPECT_TRUE(Pane(0).startsWith(QStringLiteral("【ﾄﾞｷｭﾒﾝﾄ】 PLNV")));
}

}  // namespace
}  // namespace planovix::test
