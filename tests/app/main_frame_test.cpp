/*
 * Drives the main window through its menu actions, page list, drop events and edit bar, and checks
 * what the user would see: title, status panes, enabled commands and page rows. The answers to
 * dialogs are put into `log` before an action is triggered, because the script replies while
 * trigger() runs; the questions and errors it was shown are read from there afterwards. Drawings
 * are copied into the test's own folder, whose files the page list then shows. Counts such as 8 or
 * 71 entities belong to the copied drawings and tell which one is loaded.
 */
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <fstream>
#include <QMimeData>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include "app/command_ids.h"
#include "app/qt/edit_dialogbar.h"
#include "app/qt/page_file_list_bar.h"
#include "frame_fixture.h"

namespace planovix::test {
namespace {

using namespace app;

// Joins the first two columns of each top-level row with a blank, such as "1 A", so that one
// comparison covers numbers, names and order.
QStringList Rows(const QTreeWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) rows << list.topLevelItem(i)->text(0) + " " + list.topLevelItem(i)->text(1);
  return rows;
}

TEST_F(FrameTest, StartsUntitledWithTheBarsAndTheBuiltCommandsOnly) {
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - PLANOVIX"));
  EXPECT_EQ(Pane(0), QStringLiteral("【ﾄﾞｷｭﾒﾝﾄ】 無題"));
  EXPECT_EQ(Pane(1), QStringLiteral("A1-841x594 "));
  EXPECT_EQ(frame->ToolBar().actions().size(), 26);
  EXPECT_EQ(frame->StatusBar2().Pane(1)->toolTip(), QStringLiteral("用紙サイズ. \n左クリックで用紙サイズを変更"));
  EXPECT_TRUE(frame->Action(cmd::kFileOpen)->isEnabled());
  EXPECT_EQ(frame->Action(cmd::kFileOpen)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(frame->Action(cmd::kSelectArea)->statusTip(), QStringLiteral("範囲を指定し図形を選択する"));
  EXPECT_EQ(frame->Action(cmd::kSelectArea)->toolTip(), QStringLiteral("範囲選択"));
  // Features not built yet are there, disabled, and do nothing when sent.
  EXPECT_TRUE(frame->Action(cmd::kPhotoAlbum)->isEnabled());
  EXPECT_TRUE(frame->Action(cmd::kSelectArea)->isEnabled());
  EXPECT_TRUE(frame->Action(cmd::kFilePrint)->isEnabled()) << "printing is built";
  EXPECT_FALSE(frame->Action(cmd::kEditUndo)->isEnabled());
  EXPECT_EQ(frame->View().MessageLine(), QStringLiteral("【範囲】 "));
  EXPECT_FALSE(frame->View().CachedFrame().isNull()) << "a new document renders at once";
}

TEST_F(FrameTest, OpenThroughTheMenuReportsInPaneZeroAndFillsThePageList) {
  PLANOVIX_REQUIRE_FIXTURES();
  Fixture("Test2.jww", "b.jww");
  // A.jww is made after b.jww, so the expected rows, A before b, do not follow the order in which
  // the files were made.
  QString path = Fixture("2blocks.jww", "A.jww");
  OpenThroughMenu(path);
  EXPECT_TRUE(Pane(0).startsWith(QStringLiteral("【ﾌｧｲﾙ/開く】") + path))
      << Pane(0).toStdString();
  EXPECT_TRUE(Pane(0).endsWith(QStringLiteral(" 用紙 A3 (420.0×297.0) 図形ﾃﾞｰﾀ 8 個, ﾌﾞﾛｯｸﾃﾞｰﾀ 2 個を読み込みました. ver=700")))
      << Pane(0).toStdString();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("A.jww - PLANOVIX"));
  EXPECT_EQ(Pane(1), QStringLiteral("A3-420x297 "));
  QTreeWidget& list = *frame->PageBar().list();
  EXPECT_EQ(Rows(list), (QStringList{"1 A", "2 b"}));
  EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
  EXPECT_EQ(frame->RecentFiles().value(0), path);
  EXPECT_TRUE(frame->Action(cmd::kViewBlockPositions)->isEnabled()) << "the drawing has block definitions";

  // A click on the other row opens it in place; the list stays.
  list.setCurrentItem(list.topLevelItem(1));
  // Selecting the row from code is enough to open its file; no click is simulated.
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("b.jww - PLANOVIX"));
  EXPECT_TRUE(Pane(0).contains(QStringLiteral("図形ﾃﾞｰﾀ 71 個")));
  EXPECT_EQ(Rows(list), (QStringList{"1 A", "2 b"}));
}

TEST_F(FrameTest, SaveAsReportsAndRefreshesThePageList) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("2blocks.jww"));
  // The name has no extension, so the checks below also prove that saving adds ".jww".
  QString target = QString::fromStdString((dir / "copy").string());
  log.saveFile = target;
  frame->Action(cmd::kFileSaveAs)->trigger();
  EXPECT_TRUE(Pane(0).startsWith(QStringLiteral("【ﾌｧｲﾙ/保存】"))) << Pane(0).toStdString();
  EXPECT_TRUE(Pane(0).contains(target + ".jww 用紙 A3"));
  // The same drawing reports ver=700 when opened; it is written as ver=600.
  EXPECT_TRUE(Pane(0).endsWith(QStringLiteral("を保存しました. ver=600")));
  EXPECT_EQ(Rows(*frame->PageBar().list()), (QStringList{"1 2blocks", "2 copy"}));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("copy.jww - PLANOVIX"));
  // A separate document reads the file back, so the 8 entities come from the disk and not from the
  // window's memory.
  model::CJwwDoc reread;
  ASSERT_TRUE(reread.ReadFile((dir / "copy.jww")));
  EXPECT_EQ(reread.entities.size(), 8u);
}

TEST_F(FrameTest, ModifiedDrawingAsksBeforeAnotherOpens) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("2blocks.jww"));
  frame->Document().SetModifiedFlag();
  // No drops the change: the next drawing opens and the modified flag is clear again.
  log.saveAnswer = app::qt::UserPrompts::SaveAnswer::No;
  OpenThroughMenu(Fixture("Test2.jww"));
  EXPECT_EQ(log.questions, QStringList{QStringLiteral("データが変更されています。保存しますか？")});
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Test2.jww - PLANOVIX"));
  EXPECT_FALSE(frame->Document().IsModified());
}

TEST_F(FrameTest, FilesThatCannotBeOpenedLeaveTheDrawing) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("Test2.jww"));
  const QString missing = QString::fromStdString((dir / "missing.jww").string());
  OpenThroughMenu(missing);
  EXPECT_EQ(log.errors, QStringList{missing + QStringLiteral(" を開けません。\nファイルがありません")});
  // The stream on the next line is a temporary, so the text is flushed and the file closed before
  // the window reads it.
  std::filesystem::path bad = dir / "bad.jww";
  { std::ofstream(bad) << "not a drawing"; }
  OpenThroughMenu(QString::fromStdString(bad.string()));
  // Entry 0 is still the message about the missing file; this failure is the second one.
  EXPECT_EQ(log.errors.value(1), QStringLiteral("JW_CAD のファイルではありません\n") + QString::fromStdString(bad.string()))
      << "the reader's message, in the window's words, with the file";
  EXPECT_TRUE(log.messages.isEmpty());
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Test2.jww - PLANOVIX"));
  EXPECT_EQ(frame->Document().entities.size(), 71u);
}

TEST_F(FrameTest, DroppedFileOpens) {
  PLANOVIX_REQUIRE_FIXTURES();
  QString path = Fixture("2blocks.jww");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  // Both events hold a pointer to `data`, which therefore has to outlive them. They are sent
  // straight to the window, the enter event first, as in a real drag.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame.get(), &drop);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("2blocks.jww - PLANOVIX"));
}

TEST_F(FrameTest, UndoAndRedoGoThroughTheHistory) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("Test2.jww"));
  CPLANOVIXDoc& doc = frame->Document();
  // The entity list is changed directly, so the test has to do what a command would: CheckPoint()
  // records the new state, and RefreshUi() brings the actions up to date. Without an enabled
  // action trigger() does nothing. The count goes from 71 to 70, back to 71 with undo and to 70
  // again with redo.
  doc.entities.pop_back();
  doc.CheckPoint();
  frame->RefreshUi();
  ASSERT_TRUE(frame->Action(cmd::kEditUndo)->isEnabled());
  frame->Action(cmd::kEditUndo)->trigger();
  EXPECT_EQ(doc.entities.size(), 71u);
  EXPECT_FALSE(frame->Action(cmd::kEditUndo)->isEnabled());
  EXPECT_TRUE(frame->Action(cmd::kEditRedo)->isEnabled());
  frame->Action(cmd::kEditRedo)->trigger();
  EXPECT_EQ(doc.entities.size(), 70u);
}

TEST_F(FrameTest, NewAsksAboutAModifiedDrawingAndCancelKeepsIt) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("Test2.jww"));
  frame->Document().SetModifiedFlag();
  log.saveAnswer = app::qt::UserPrompts::SaveAnswer::Cancel;
  frame->Action(cmd::kFileNew)->trigger();
  // The new command asks under the drawing's name, while opening another file asks with a whole
  // sentence.
  EXPECT_EQ(log.questions, QStringList{QStringLiteral("Test2.jww")});
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Test2.jww* - PLANOVIX"));
  log.saveAnswer = app::qt::UserPrompts::SaveAnswer::No;
  frame->Action(cmd::kFileNew)->trigger();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - PLANOVIX"));
}

TEST_F(FrameTest, EditAidBarCombosAndRightAngleButton) {
  app::qt::CEditDialogbar& bar = frame->EditBar();
  // Two dots part the horizontal and the vertical scale, so "2..3" is read as 2 and 3.
  bar.scaleCombo()->setEditText(QStringLiteral("2..3"));
  EXPECT_EQ(bar.pasteScaleX, 2);
  EXPECT_EQ(bar.pasteScaleY, 3);
  bar.scaleCombo()->setCurrentIndex(5);
  // setCurrentIndex() does not emit activated, the signal of a user's choice, so the test emits
  // it.
  emit bar.scaleCombo()->activated(5);
  EXPECT_EQ(bar.scaleCombo()->currentText(), QStringLiteral("2 , 2"));
  bar.angleCombo()->setEditText(QStringLiteral("-15"));
  bar.rightAngleButton()->click();
  // The button adds a right angle to the typed one: -15 + 90 = 75.
  EXPECT_EQ(bar.pasteAngle, 75);
  EXPECT_EQ(bar.angleCombo()->currentText(), QStringLiteral("75"));
}

}  // namespace
}  // namespace planovix::test

namespace planovix::test {
namespace {

// The window object has to outlive a successful close(), because TearDown() still clears the flag
// of its document before the frame is destroyed.
TEST_F(FrameTest, ClosingAModifiedDrawingAsksAndCancelKeepsTheWindow) {
  frame->Document().SetModifiedFlag();
  log.saveAnswer = app::qt::UserPrompts::SaveAnswer::Cancel;
  EXPECT_FALSE(frame->close());
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(log.questions, QStringList{QStringLiteral("無題")});
  log.saveAnswer = app::qt::UserPrompts::SaveAnswer::No;
  EXPECT_TRUE(frame->close());
}

}  // namespace
}  // namespace planovix::test
