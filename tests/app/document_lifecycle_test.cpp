// Unsaved changes and failed reads and saves in the window: nothing is lost without a
// question, and nothing fails in silence.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "app/command_ids.h"
#include "app/qt/input_box.h"
#include "app/qt/page_file_list_bar.h"
#include "edit/selection.h"
#include "frame_fixture.h"

namespace planovix::test {
namespace {

using namespace app;
using SaveAnswer = app::qt::UserPrompts::SaveAnswer;

// The question logged when another drawing is about to take the place of a changed one. Close and
// New are logged by the drawing's name instead, so the expected text also tells which question was
// asked.
const QString kOpenQuestion = QStringLiteral("データが変更されています。保存しますか？");

// Each case changes a.jww through one status pane and then tries one way out with Cancel as the
// answer. The drawing must still be there, marked as changed, after exactly one question.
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
      // The paper chosen has to differ from the present one, or nothing changes and the ASSERT
      // below ends the test: at paper size 12 it is A0, otherwise 10m.
      case cmd::kPanePaper: log.menuChoice = s.paperSize == 12 ? QStringLiteral("A0") : QStringLiteral("10m"); break;
      case cmd::kPaneScale: log.menuChoice = QStringLiteral("1/1000"); break;
      // The next group, wrapping after 15, as the popup writes it: group 9 gives "A - ", group 15
      // gives "0 - ".
      case cmd::kPaneGroup: log.menuChoice = QStringLiteral("%1 - ").arg((g + 1) % 16, 0, 16).toUpper(); break;
      case cmd::kPaneLayer:
        log.menuChoice = QStringLiteral("[%1-%2]").arg(g, 0, 16).arg(((s.groupWriteLayer[g] & 0xF) + 1) % 16, 0, 16).toUpper();
        break;
    }
    QString panes = Pane(1) + Pane(2) + Pane(3) + Pane(4);
    frame->OnPaneClicked(c.pane);
    ASSERT_NE(Pane(1) + Pane(2) + Pane(3) + Pane(4), panes) << "the popup changed the drawing";
    // Whatever was logged up to here is dropped, so the lists below hold this exit's question
    // alone.
    log.questions.clear();
    log.saveAnswer = SaveAnswer::Cancel;
    switch (c.exit) {
      case Exit::Close:
        EXPECT_FALSE(frame->close());
        EXPECT_EQ(log.questions, QStringList{QStringLiteral("a.jww")});
        break;
      case Exit::New:
        frame->Action(cmd::kFileNew)->trigger();
        EXPECT_EQ(log.questions, QStringList{QStringLiteral("a.jww")});
        break;
      case Exit::Open:
        OpenThroughMenu(QString::fromStdString((dir / "b.jww").string()));
        EXPECT_EQ(log.questions, QStringList{kOpenQuestion});
        break;
      case Exit::PageClick: {
        QTreeWidget& list = *frame->PageBar().list();
        list.setCurrentItem(list.topLevelItem(1));
        EXPECT_EQ(log.questions, QStringList{kOpenQuestion});
        break;
      }
    }
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("a.jww* - PLANOVIX")) << "Cancel keeps the changed drawing";
    // The next round reopens a.jww with Cancel still set; a drawing left modified would ask again
    // and not be replaced.
    frame->Document().SetModifiedFlag(false);
  }
}

// The answer is Yes throughout, but the save behind it fails or is called off. Open, New and close
// must then stop, since going on would drop the changes the user asked to keep.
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
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題* - PLANOVIX"));
  EXPECT_EQ(frame->Document().drawingSettings.paperSize, 0u);

  // A drawing whose folder has gone, so that its save fails.
  frame->Document().SetModifiedFlag(false);
  // A folder of its own can be removed later without touching other.jww, which the open below
  // still needs.
  std::filesystem::create_directory(dir / "gone");
  QString kept = QString::fromStdString((dir / "gone" / "kept.jww").string());
  std::filesystem::copy_file(dir / "other.jww", dir / "gone" / "kept.jww");
  OpenThroughMenu(kept);
  ASSERT_EQ(frame->windowTitle(), QStringLiteral("kept.jww - PLANOVIX"));
  // Size 0 is A0, as the first half showed, so a drawing already on A0 takes A1 and is changed
  // either way.
  log.menuChoice = frame->Document().drawingSettings.paperSize == 0 ? QStringLiteral("A1") : QStringLiteral("A0");
  frame->OnPaneClicked(cmd::kPanePaper);
  ASSERT_TRUE(frame->Document().IsModified());
  std::filesystem::remove_all(dir / "gone");
  log.errors.clear();
  OpenThroughMenu(other);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("kept.jww* - PLANOVIX")) << "open";
  frame->Action(cmd::kFileNew)->trigger();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("kept.jww* - PLANOVIX")) << "New";
  EXPECT_FALSE(frame->close()) << "close";
  ASSERT_EQ(log.errors.size(), 3) << "each failed save is told";
  EXPECT_TRUE(log.errors[0].startsWith(kept + QStringLiteral(" に保存できませんでした。\n"))) << log.errors[0].toStdString();
  // The fixed words after the path are 14 characters with the line break, so more than 16 leaves
  // at least three for the reason.
  EXPECT_GT(log.errors[0].size(), kept.size() + 16) << "with the reason";
  EXPECT_TRUE(frame->Document().IsModified());
}

// A good drawing is opened first and must survive each failed read from the menu and the page
// list, which needs something on screen to lose. Only the start with a named file ends in a new
// drawing.
TEST_F(FrameTest, AFileThatCannotBeReadIsToldWithTheReason) {
  PLANOVIX_REQUIRE_FIXTURES();
  QString good = Fixture("Test2.jww");
  QString cut = Fixture("Test2.jww", "cut.jww");
  std::filesystem::resize_file(cut.toStdString(), 300);
  OpenThroughMenu(good);
  OpenThroughMenu(cut);
  ASSERT_EQ(log.errors.size(), 1);
  EXPECT_EQ(log.errors[0], cut + QStringLiteral(" を開けません。\nファイルが途中で終わっています"));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Test2.jww - PLANOVIX"));
  EXPECT_EQ(frame->Document().entities.size(), 71u);

  // Clicked in the page list: the list's own words, the reason and the file; the list goes
  // back to the drawing shown, so that the row can be clicked again.
  log.errors.clear();
  QTreeWidget& list = *frame->PageBar().list();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  list.setCurrentItem(list.topLevelItem(1));
  EXPECT_EQ(log.errors, QStringList{QStringLiteral("ファイル読み込み中にエラーが発生しました。ファイルを変更できません。\n"
                                                   "ファイルが途中で終わっています\n") + cut});
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Test2.jww - PLANOVIX"));
  EXPECT_EQ(list.currentItem(), list.topLevelItem(0));

  // Named on the command line: the message, then the window with a new drawing.
  log.errors.clear();
  frame->StartWith(cut);
  ASSERT_EQ(log.errors.size(), 1);
  EXPECT_TRUE(log.errors[0].startsWith(cut + QStringLiteral(" を開けません。\n")));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - PLANOVIX"));
  EXPECT_EQ(Pane(0), QStringLiteral("【ﾄﾞｷｭﾒﾝﾄ】 無題")) << "no stamp of the document's own";
  EXPECT_TRUE(log.messages.isEmpty());
}

// A failure is an error box in Japanese that names its file, whichever way the file came.
TEST_F(FrameTest, FailuresAreErrorsInJapaneseNamingTheirFile) {
  PLANOVIX_REQUIRE_FIXTURES();
  const QString cut = Fixture("Test2.jww", "cut.jww");
  std::filesystem::resize_file(cut.toStdString(), 300);
  const QString figure = QString::fromStdString((dir / "cut.jws").string());
  std::filesystem::copy_file(FixturesDir() / "jws" / "jGL.jws", figure.toStdString());
  std::filesystem::resize_file(figure.toStdString(), 200);
  // A folder with a drawing's suffix: its name does not show that it cannot be read as one.
  std::filesystem::create_directory(dir / "folder.jww");
  const QString folder = QString::fromStdString((dir / "folder.jww").string());
  const QString gone = QString::fromStdString((dir / "gone" / "x.jww").string());
  struct Case {
    const char* what;
    QString file;
    // Holds the whole action, run only at take(): where a dialog would ask for a file, the lambda
    // sets the answer just before giving the command.
    std::function<void()> take;
  };
  const Case cases[] = {
      {"a drawing that ends early", cut, [&] { OpenThroughMenu(cut); }},
      {"a folder", folder, [&] { OpenThroughMenu(folder); }},
      {"a figure that ends early", figure, [&] {
         log.figureFile = figure;
         frame->OnCommand(cmd::kInsertFigure);
       }},
      {"a save into a folder that is not there", gone, [&] {
         log.saveFile = gone;
         frame->OnCommand(cmd::kFileSaveAs);
       }},
  };
  // Three Latin letters in a row count as English. Shorter runs pass, and the path is cut out
  // first, as its own letters would match.
  static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.errors.clear();
    c.take();
    ASSERT_EQ(log.errors.size(), 1);
    EXPECT_TRUE(log.errors[0].contains(c.file)) << log.errors[0].toStdString();
    QString words = log.errors[0];
    words.remove(c.file);
    EXPECT_FALSE(words.contains(english)) << "one language: " << log.errors[0].toStdString();
  }
  EXPECT_TRUE(log.messages.isEmpty());
}

// Every way out of a changed drawing asks はい/いいえ/キャンセル; キャンセル stays on the drawing
// with its changes and its undo history, and the file is as it was.
TEST_F(FrameTest, CancelAtEverySaveQuestionKeepsTheChangedDrawingAndItsHistory) {
  PLANOVIX_REQUIRE_FIXTURES();
  const QString b = Fixture("Test2.jww", "b.jww");
  const QString a = Fixture("Test2.jww", "a.jww");
  OpenThroughMenu(b);  // the recent files: a, then b
  OpenThroughMenu(a);
  CPLANOVIXDoc& doc = frame->Document();
  // Taken off by hand, 71 entities to 70. The calls after it bring the views, the undo history and
  // the title up to date, which the loop relies on.
  doc.entities.pop_back();
  frame->UpdateAllViews(app::hints::kInvalidate);
  doc.CheckPoint();
  frame->RefreshUi();
  ASSERT_EQ(frame->windowTitle(), QStringLiteral("a.jww* - PLANOVIX"));
  const QString named = QStringLiteral("a.jww");
  struct Exit {
    const char* what;
    QString question;
    std::function<void()> take;
  };
  const Exit exits[] = {
      {"close", named, [&] { EXPECT_FALSE(frame->close()); }},
      {"New", named, [&] { frame->Action(cmd::kFileNew)->trigger(); }},
      {"open", kOpenQuestion, [&] { OpenThroughMenu(b); }},
      {"recent file", kOpenQuestion, [&] { frame->findChild<QMenu*>(QStringLiteral("recentFiles"))->actions().value(1)->trigger(); }},
      {"drop", kOpenQuestion, [&] {
         // The events only point to this data, so it has to outlive both. The enter goes before
         // the drop, as in a real drag.
         QMimeData data;
         data.setUrls({QUrl::fromLocalFile(b)});
         QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(frame.get(), &enter);
         QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(frame.get(), &drop);
       }},
      {"page click", kOpenQuestion, [&] {
         // A real click: the press selects its row after the question has been answered.
         QTreeWidget& list = *frame->PageBar().list();
         // The rectangle is in viewport coordinates, so the click is sent to the viewport and not
         // to the list.
         const QPoint at = list.visualItemRect(list.topLevelItem(1)).center();
         for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
           // The buttons held after the event: left on the press, none on the release.
           QMouseEvent click(type, QPointF(at), QPointF(list.viewport()->mapToGlobal(at)), Qt::LeftButton,
                             type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
           QApplication::sendEvent(list.viewport(), &click);
         }
         // Work the click left queued runs now, before the list is checked.
         QCoreApplication::processEvents();
         EXPECT_EQ(list.currentItem(), list.topLevelItem(0)) << "the list goes back to the drawing shown";
         EXPECT_EQ(list.selectedItems(), QList<QTreeWidgetItem*>{list.topLevelItem(0)});
       }},
      {"batch run", kOpenQuestion, [&] {
         // An input box that the command opens is given 0.5; other dialogs are left as they are.
         // The callback is taken away afterwards, so that it does not act in later steps.
         log.fillDialog = [](QDialog& dialog) {
           if (auto* box = dynamic_cast<app::qt::CInputBox*>(&dialog)) box->valueEdit()->setText(QStringLiteral("0.5"));
         };
         frame->OnCommand(cmd::kBatchSpacing);
         log.fillDialog = nullptr;
       }},
  };
  // The drawing is not reopened between exits: each Cancel has to leave it fit for the next, and
  // one that let it go would upset the rounds after it.
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.what);
    log.questions.clear();
    log.saveAnswer = SaveAnswer::Cancel;
    exit.take();
    EXPECT_EQ(log.questions, QStringList{exit.question});
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("a.jww* - PLANOVIX"));
    EXPECT_EQ(doc.entities.size(), 70u);
    EXPECT_TRUE(doc.CanUndo()) << "the undo history stays";
  }
  // Read into a document of its own, so the check sees the file and not the drawing in the window:
  // 71 entities there, 70 here.
  model::CJwwDoc onDisk;
  ASSERT_TRUE(onDisk.ReadFile(a.toStdString()));
  EXPECT_EQ(onDisk.entities.size(), 71u) << "the file is as it was";
  EXPECT_TRUE(log.errors.isEmpty() && log.messages.isEmpty()) << "a Cancel is no failure";

  // いいえ lets the changes go; はい saves them first.
  log.saveAnswer = SaveAnswer::No;
  OpenThroughMenu(b);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("b.jww - PLANOVIX"));
  OpenThroughMenu(a);
  // a.jww has been read afresh with its 71 entities, so the 70 found in the file below show that
  // Yes saved it before b.jww was opened.
  doc.entities.pop_back();
  frame->RefreshUi();
  log.saveAnswer = SaveAnswer::Yes;
  OpenThroughMenu(b);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("b.jww - PLANOVIX"));
  ASSERT_TRUE(onDisk.ReadFile(a.toStdString()));
  EXPECT_EQ(onDisk.entities.size(), 70u);
}

// The title carries the modified mark from the first change until a save; undoing back to the
// saved drawing and drawing it (which counts the block uses) are no change.
TEST_F(FrameTest, TheTitleMarksAChangeUntilTheSave) {
  PLANOVIX_REQUIRE_FIXTURES();
  const QString path = Fixture("2blocks.jww");
  OpenThroughMenu(path);
  // Drawn before the title is looked at, so that a change made by drawing alone would show as a
  // mark.
  frame->View().Render();
  frame->RefreshUi();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("2blocks.jww - PLANOVIX"));
  struct Step {
    const char* what;
    std::function<void()> take;
    bool marked;
  };
  CPLANOVIXDoc& doc = frame->Document();
  // Order counts, as each step starts from what the last one left: undo returns to the drawing as
  // read, redo leads away from it, and the save makes the state after the delete the new unmarked
  // one.
  const Step steps[] = {
      {"delete", [&] {
         edit::SelectArea(doc, -10000, -10000, 10000, 10000);
         frame->OnCommand(cmd::kEditClear);
       }, true},
      {"undo", [&] { frame->OnCommand(cmd::kEditUndo); }, false},
      {"redo", [&] { frame->OnCommand(cmd::kEditRedo); }, true},
      {"save", [&] { frame->OnCommand(cmd::kFileSave); }, false},
      {"paper", [&] {
         log.menuChoice = QStringLiteral("A0");
         frame->OnPaneClicked(cmd::kPanePaper);
       }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.take();
    EXPECT_EQ(frame->windowTitle(), step.marked ? QStringLiteral("2blocks.jww* - PLANOVIX")
                                                : QStringLiteral("2blocks.jww - PLANOVIX"));
  }
}

// Undo and redo give back the drawing, not the status bar's choice of where to write.
TEST_F(FrameTest, UndoAndRedoKeepTheWriteGroupAndLayer) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("Test2.jww"));
  CPLANOVIXDoc& doc = frame->Document();
  // The delete comes before the pane choices. Its undo step thus dates from the old write group
  // and layer, and an undo that restored all settings with the drawing would bring them back.
  const size_t all = doc.entities.size();
  edit::SelectArea(doc, -10000, -10000, 10000, 10000);
  frame->OnCommand(cmd::kEditClear);
  const size_t left = doc.entities.size();
  ASSERT_LT(left, all);
  // A reference, so it follows the pane clicks; the copy called before is the one that stays
  // fixed.
  const model::DrawingSettings& s = doc.drawingSettings;
  const uint32_t g = ((s.writeGroup & 0xF) + 1) % 16;
  log.menuChoice = QStringLiteral("%1 - ").arg(g, 0, 16).toUpper();
  frame->OnPaneClicked(cmd::kPaneGroup);
  // The layer label below is built from g and must name the group now in force.
  ASSERT_EQ(s.writeGroup, g);
  log.menuChoice = QStringLiteral("[%1-%2]").arg(g, 0, 16).arg(((s.groupWriteLayer[g] & 0xF) + 1) % 16, 0, 16).toUpper();
  frame->OnPaneClicked(cmd::kPaneLayer);
  const QString chosen = Pane(2) + Pane(4);
  const model::DrawingSettings before = s;
  for (int command : {cmd::kEditUndo, cmd::kEditRedo}) {
    SCOPED_TRACE(command);
    frame->OnCommand(command);
    EXPECT_EQ(doc.entities.size(), command == cmd::kEditRedo ? left : all) << "the drawing is undone and redone";
    EXPECT_EQ(Pane(2) + Pane(4), chosen);
    // The pane texts tell only of the chosen group and layer; the state of the other groups and
    // layers is compared here.
    EXPECT_EQ(s.groupState, before.groupState);
    EXPECT_EQ(s.groupWriteLayer, before.groupWriteLayer);
    EXPECT_EQ(s.layerState, before.layerState);
  }
}

}  // namespace
}  // namespace planovix::test
