// The editing commands in the real window: selecting, deleting, undoing, copying between page
// files, pasting with the edit-aid bar's scale and angle, snapping and importing figures.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>
#include <QUrl>
#include <cmath>
#include <numbers>

#include "app/command_ids.h"
#include "app/qt/block_list_dialog.h"
#include "app/qt/edit_dialogbar.h"
#include "app/qt/page_file_list_bar.h"
#include "edit/selection.h"
#include "frame_fixture.h"
#include "model/copy_buffer.h"
#include "model/jws_figure.h"
#include "support/entity_makers.h"
#include "util/sjis.h"

namespace planovix::test {
namespace {

namespace cmd = app::cmd;

// Drives the real frame by mouse events and menu actions, then reads the outcome from the
// document, the message line and the cached picture. Pixel turns a drawing position into a widget
// position, Click sends it to the view and Selected counts the resulting marks. The accessors ask
// the frame on each call, so after a page switch or an opened file doc() must be called again, not
// remembered by value.
class EditingWindowTest : public FrameTest {
 protected:
  // The base set-up runs first because the override reaches into the frame's document. Tests here
  // also rely on the new buffer path having no file at the start: they expect kEditPaste to be
  // disabled until something is copied.
  void SetUp() override {
    FrameTest::SetUp();
    // The copy buffer of these tests lives in their own folder.
    frame->Document().copyBufferPath = dir / "PLANOVI$.BUF";
  }
  app::qt::CPLANOVIXView& view() { return frame->View(); }
  model::CJwwDoc& doc() { return frame->Document(); }
  // ModelToDevice answers in device pixels while mouse events carry logical widget positions,
  // hence the division: at a ratio of 2, device (300, 200) becomes (150, 100). Rounding to whole
  // pixels moves the point slightly, so a test of a free point either allows a tolerance or
  // converts the clicked pixel back.
  QPoint Pixel(double x, double y) {
    edit::ModelPoint p = view().Canvas().ModelToDevice(x, y);
    const double ratio = view().devicePixelRatioF();
    return QPoint(qRound(p.x / ratio), qRound(p.y / ratio));
  }
  // Follows Qt's convention: `button` is the one that changed and `held` is the state after the
  // event, so a press includes its own button and a release leaves it out. sendEvent delivers
  // synchronously, so the result can be checked as soon as this returns.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(view().mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&view(), &event);
  }
  // The pointer is moved to the spot before the press, so the view gets the same move, press,
  // release sequence as from a real mouse.
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, at, button, button);
    Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
  }
  void Command(int id) { frame->Action(id)->trigger(); }
  // Any nonzero mark counts. Only the drawing's own entities are looked at, so an insertion counts
  // as one and the entities inside its definition are not counted.
  size_t Selected() {
    return std::count_if(doc().entities.begin(), doc().entities.end(), [](const auto& e) { return e->selected != 0; });
  }
  // Shows `entities` on a new drawing with the grid off, so nothing but them is snapped to.
  void ShowEntities(model::EntityList entities) {
    // Entities are moved to the end of the list, after any already there, so indexes from 0 hold
    // only on an empty drawing. Tests with insertions add the definitions before calling this, so
    // that they exist when the views are updated below.
    for (auto& e : entities) doc().entities.push_back(std::move(e));
    // This is a copy of the settings; the view's grid changes only when SetGrid puts it back.
    edit::GridSettings grid = view().Canvas().GetGrid();
    grid.visible = false;
    view().Canvas().SetGrid(grid);
    frame->UpdateAllViews(app::hints::kShowPaper);
  }
  // Counts strong red with little green and blue: (255, 0, 0) counts, white and magenta do not. It
  // reads the cached frame, so a caller that has changed marks must call Render() first or it will
  // count the old picture.
  int RedPixels() {
    const QImage& image = view().CachedFrame();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        red += qRed(c) > 160 && qGreen(c) < 90 && qBlue(c) < 90;
      }
    }
    return red;
  }
};

// One selection is followed through delete, undo, redo and save, with the same two numbers,
// `total` and `selected`, checked at each stage.
TEST_F(EditingWindowTest, AreaSelectDeleteUndoRedoAndSaveTheFewerEntities) {
  PLANOVIX_REQUIRE_FIXTURES();
  OpenThroughMenu(Fixture("Test1.jww"));
  const size_t total = doc().entities.size();
  // The baseline is needed because the drawing may have red of its own; the later check looks for
  // a rise of more than 100 pixels over it.
  const int redBefore = RedPixels();
  EXPECT_FALSE(frame->Action(cmd::kEditClear)->isEnabled());
  Command(cmd::kSelectArea);
  EXPECT_EQ(view().MessageLine(), QStringLiteral("【範囲選択】 始点を指定してください <L>任意点 <R>検索点"));
  // These are widget pixels, not drawing positions. The rectangle must catch some entities but not
  // all of them, which the two asserts on `selected` confirm before the counts below are relied
  // on.
  Click(QPoint(150, 120));
  EXPECT_EQ(view().MessageLine(), QStringLiteral("【範囲選択】 終点を指定してください <L>任意点 <R>検索点"));
  Click(QPoint(450, 380));
  EXPECT_EQ(view().MessageLine(), QStringLiteral("【範囲選択】 追加・除外図形指示　<L>線・円・点、<R>文字"));
  const size_t selected = Selected();
  ASSERT_GT(selected, 0u);
  ASSERT_LT(selected, total);
  // Redraws the cached frame with the new marks, which RedPixels then reads.
  view().Render();
  EXPECT_GT(RedPixels(), redBefore + 100) << "selected entities draw red: " << redBefore;
  EXPECT_TRUE(frame->Action(cmd::kEditClear)->isEnabled());

  Command(cmd::kEditClear);
  EXPECT_EQ(doc().entities.size(), total - selected);
  EXPECT_TRUE(frame->Document().IsModified());
  // Undo brings the entities back but not their marks, so the redo that follows has to remove them
  // without depending on a current selection.
  Command(cmd::kEditUndo);
  EXPECT_EQ(doc().entities.size(), total);
  EXPECT_EQ(Selected(), 0u) << "a restored drawing has no marks";
  Command(cmd::kEditRedo);
  EXPECT_EQ(doc().entities.size(), total - selected);

  // The file name must be in place before the command runs. The result is read back into a
  // separate document, so the count comes from the file and not from memory.
  log.saveFile = QString::fromStdString((dir / "fewer.jww").string());
  Command(cmd::kFileSaveAs);
  model::CJwwDoc saved;
  ASSERT_TRUE(saved.ReadFile(dir / "fewer.jww"));
  EXPECT_EQ(saved.entities.size(), total - selected);
}

// Copies from a.jww, switches page to b.jww and places the buffer there twice with one paste
// command. The expected result is worked out independently, by transforming clones of the buffered
// entities.
TEST_F(EditingWindowTest, CopyInOnePageFilePasteTwiceInAnotherWithTheEditAidScaleAndAngle) {
  PLANOVIX_REQUIRE_FIXTURES();
  Fixture("Test2.jww", "b.jww");
  OpenThroughMenu(Fixture("2blocks.jww", "a.jww"));
  EXPECT_FALSE(frame->Action(cmd::kEditPaste)->isEnabled()) << "no copy buffer file yet";
  Command(cmd::kSelectArea);
  // The corners lie 3 pixels inside the view's edges, so the rectangle covers nearly all that is
  // shown.
  Click(QPoint(3, 3));
  Click(QPoint(view().width() - 3, view().height() - 3));
  const size_t copied = Selected();
  ASSERT_GT(copied, 0u);
  Command(cmd::kEditCopy);
  EXPECT_TRUE(frame->Action(cmd::kEditPaste)->isEnabled());
  // The reference is still used after the page switch, so the test depends on the frame keeping
  // the same document object and on the switch leaving the buffer alone.
  const model::CopyBuffer& buffer = frame->Document().copyBuffer;
  ASSERT_EQ(buffer.entities.size(), copied);

  frame->PageBar().list()->setCurrentItem(frame->PageBar().list()->topLevelItem(1));
  ASSERT_EQ(frame->Document().GetTitle(), "b.jww");
  // Taken after the switch, so these are the counts of b.jww before the paste. The later checks
  // are offsets from them.
  const size_t entities = doc().entities.size(), definitions = doc().blockDefinitions.size();
  // The two numbers are separate factors for x and y; together with the 90 degrees they must match
  // the 2, 3 and pi / 2 given to Transform below.
  frame->EditBar().scaleCombo()->setEditText(QStringLiteral("2,3"));
  frame->EditBar().angleCombo()->setEditText(QStringLiteral("90"));
  Command(cmd::kEditPaste);
  EXPECT_EQ(view().MessageLine(), QStringLiteral("【貼り付け】 配置点を指定してください <L>任意点 <R>検索点"));
  EXPECT_FALSE(frame->Action(cmd::kEditBasePoint)->isEnabled());
  Send(QEvent::MouseMove, QPoint(300, 200), Qt::NoButton, Qt::NoButton);
  view().repaint();  // the preview over the cached frame
  // The command is triggered once and clicked twice: paste stays current after a placement and
  // takes the next point as another copy. The entities are added again but the definitions only
  // once.
  const QPoint first(300, 200), second(500, 300);
  Click(first);
  Click(second);
  ASSERT_EQ(doc().entities.size(), entities + 2 * copied);
  EXPECT_EQ(doc().blockDefinitions.size(), definitions + buffer.definitions.size()) << "added once";
  // Each placed copy is the buffered entity scaled by (2, 3), turned a quarter, moved to the click.
  for (int k = 0; k < 2; ++k) {
    // The inverse of Pixel: the logical click is multiplied by the ratio to get device pixels,
    // then converted to the drawing. Starting from the clicked pixel keeps rounding out of the
    // 1e-6 comparison.
    const edit::ModelPoint at = view().Canvas().DeviceToModel(
        (k ? second : first).x() * view().devicePixelRatioF(), (k ? second : first).y() * view().devicePixelRatioF());
    for (size_t i = 0; i < copied; ++i) {
      // Cloned so that the buffer stays unchanged for the second copy. Copies are expected at the
      // end of the list in buffer order: with 8 copied, item 2 of the second copy is at entities +
      // 8 + 2.
      std::unique_ptr<model::CData> expected = buffer.entities[i]->Clone();
      expected->Transform(0, 0, at.x, at.y, 2, 3, std::numbers::pi / 2, doc().blockDefinitions);
      expected->ComputeBounds(doc().blockDefinitions);
      model::CData& placed = *doc().entities[entities + k * copied + i];
      placed.ComputeBounds(doc().blockDefinitions);
      EXPECT_NEAR(placed.bounds.x, expected->bounds.x, 1e-6);
      EXPECT_NEAR(placed.bounds.y, expected->bounds.y, 1e-6);
      EXPECT_NEAR(placed.bounds.width, expected->bounds.width, 1e-6);
      EXPECT_EQ(placed.selected, 1);
    }
  }
  // One undo step covers one placement, so the first copy remains.
  Command(cmd::kEditUndo);
  EXPECT_EQ(doc().entities.size(), entities + copied);
}

// The first case is an end of the horizontal line, the second the point where both lines cross,
// which is an end of neither.
TEST_F(EditingWindowTest, RightClicksSnapToALineEndAndToACrossing) {
  model::EntityList lines;
  lines.push_back(Line(-50, 20.7, 50.3, 20.7));
  lines.push_back(Line(10.3, -50, 10.3, 50));
  ShowEntities(std::move(lines));
  struct Case {
    double x, y;
  } cases[] = {{50.3, 20.7}, {10.3, 20.7}};
  for (const Case& c : cases) {
    Command(cmd::kEditBasePoint);
    EXPECT_EQ(view().MessageLine(), QStringLiteral("【編集基準点】 編集基準点を指定してください <L>任意点 <R>検索点"));
    // The click is 4 pixels right and 3 up, 5 pixels from the target. A free point there could not
    // meet the 1e-9 tolerance, so passing means the right button snapped.
    Click(Pixel(c.x, c.y) + QPoint(4, -3), Qt::RightButton);
    EXPECT_NEAR(doc().drawingSettings.editBaseX, c.x, 1e-9);
    EXPECT_NEAR(doc().drawingSettings.editBaseY, c.y, 1e-9);
    EXPECT_EQ(view().MessageLine(), QStringLiteral("【範囲】 ")) << "back to the command before";
  }
}

// Runs one command on top of another that is half finished: the area selection already has its
// first corner, and must still be waiting for the second once the base point is taken.
TEST_F(EditingWindowTest, ThePrintBasePointTakesTheFreePointAndGivesTheViewBack) {
  Command(cmd::kSelectArea);
  Click(Pixel(-100, -100));  // area selection waits for its second corner
  view().printAreaSize = std::pair{100.0, 70.0};
  Command(cmd::kPrintBasePoint);
  EXPECT_EQ(view().MessageLine(), QStringLiteral("【印刷基準点】 印刷基準点を指定してください <L>任意点 <R>検索点"));
  const QPoint at = Pixel(40, -30);
  Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  view().repaint();  // the printed area previewed around the mouse
  Click(at);
  // A left click takes the point as it is, so the expected value is the clicked pixel converted
  // back, not (40, -30), which rounding to a pixel has shifted.
  const edit::ModelPoint expected = view().Canvas().DeviceToModel(at.x() * view().devicePixelRatioF(),
                                                                 at.y() * view().devicePixelRatioF());
  EXPECT_NEAR(doc().drawingSettings.printOriginX, expected.x, 1e-9);
  EXPECT_NEAR(doc().drawingSettings.printOriginY, expected.y, 1e-9);
  EXPECT_EQ(view().MessageLine(), QStringLiteral("【範囲選択】 終点を指定してください <L>任意点 <R>検索点"))
      << "back to the command before, in its state";
}

// Left then right is pressed, dragged with both held, and released one at a time. Neither release
// may count as a click for the area selection: state 0 means it still waits for its first corner.
TEST_F(EditingWindowTest, TheReleasesOfAZoomGestureTakeNoPoint) {
  Command(cmd::kSelectArea);
  const edit::ModelWindow before = view().Canvas().GetWindow();
  const QPoint from(100, 100), to(400, 300);
  Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
  Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
  Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::RightButton);
  Send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
  EXPECT_LT(view().Canvas().GetWindow().Width(), before.Width()) << "zoomed to the dragged rectangle";
  EXPECT_EQ(view().CurrentCommand().GetState(), 0);
}

// The figure is also read directly from its file as a reference, and the imported entities are
// compared with it.
TEST_F(EditingWindowTest, AFigureIsImportedAtTheEditBasePointAndUndoTakesItBack) {
  PLANOVIX_REQUIRE_FIXTURES();
  model::CJwsDoc figure;
  const std::filesystem::path file = FixturesDir() / "jws" / "jGL.jws";
  ASSERT_TRUE(figure.ReadFile(file));
  // Import shifts the figure by this base point: an entity whose bounds start at x = 5 in the file
  // ends up at 35 in the drawing.
  doc().drawingSettings.editBaseX = 30;
  doc().drawingSettings.editBaseY = -20;
  log.figureFile = QString::fromStdString(file.string());
  Command(cmd::kInsertFigure);
  ASSERT_EQ(doc().entities.size(), figure.entities.size());
  EXPECT_EQ(doc().blockDefinitions.size(), figure.blockDefinitions.size());
  figure.entities[0]->ComputeBounds(figure.blockDefinitions);
  doc().entities[0]->ComputeBounds(doc().blockDefinitions);
  EXPECT_NEAR(doc().entities[0]->bounds.x, figure.entities[0]->bounds.x + 30, 1e-6);
  EXPECT_NEAR(doc().entities[0]->bounds.y, figure.entities[0]->bounds.y - 20, 1e-6);
  EXPECT_TRUE(frame->Document().IsModified());
  Command(cmd::kEditUndo);
  EXPECT_TRUE(doc().entities.empty());

  // A drawing file is offered in place of a figure. The undo above has emptied the drawing, so an
  // empty list afterwards shows that the refused file added nothing.
  log.figureFile = QString::fromStdString((FixturesDir() / "jww" / "Test2.jww").string());
  Command(cmd::kInsertFigure);
  EXPECT_TRUE(doc().entities.empty());
  EXPECT_EQ(log.errors, QStringList{QStringLiteral("JW_CAD の図形ファイル(JWS)ではありません\n") + log.figureFile});
}

TEST_F(EditingWindowTest, CutAndPasteInOneDrawingAddNoDefinitionsAndPicksToggleMarks) {
  model::EntityList entities;
  entities.push_back(Insertion(1, 20, 20));
  entities.push_back(Line(-40, -10, -20, -10));
  entities.push_back(Text(-40, 10, -20, 10, 5));
  doc().blockDefinitions.push_back(Definition(1, Line(0, 0, 10, 10)));
  ShowEntities(std::move(entities));
  Command(cmd::kSelectArea);
  // The rectangle from (-50, -30) to (40, 40) holds all three entities: the insertion's line runs
  // from (20, 20) to (30, 30).
  Click(Pixel(-50, -30));
  Click(Pixel(40, 40));
  EXPECT_EQ(Selected(), 3u);
  Click(Pixel(-38, 12), Qt::RightButton);  // state 2: the right button flips texts only
  EXPECT_EQ(Selected(), 2u);
  Click(Pixel(-30, -10));  // the left button flips lines
  EXPECT_EQ(Selected(), 1u);
  // The commands that need marked entities follow every flip, the last mark taken off included.
  const auto clearFollowsMarks = [&] { EXPECT_EQ(frame->Action(cmd::kEditClear)->isEnabled(), Selected() > 0); };
  clearFollowsMarks();
  Click(Pixel(25, 25));  // the insertion's line
  EXPECT_EQ(Selected(), 0u);
  clearFollowsMarks();
  // Marks the insertion again, now alone, so the cut takes only it and leaves the line and the
  // text.
  Click(Pixel(25, 25));
  EXPECT_EQ(Selected(), 1u);
  clearFollowsMarks();
  Command(cmd::kEditCut);
  EXPECT_EQ(doc().entities.size(), 2u);
  clearFollowsMarks();
  Command(cmd::kEditPaste);
  Click(Pixel(0, 0));
  EXPECT_EQ(doc().entities.size(), 3u);
  // The cut leaves the definition in the drawing, and the paste uses it again instead of adding a
  // second one.
  EXPECT_EQ(doc().blockDefinitions.size(), 1u);
  clearFollowsMarks();
}

TEST_F(EditingWindowTest, PolygonTextEditAndBlockList) {
  model::EntityList entities;
  entities.push_back(Text(-40, 10, -20, 10, 5));
  entities.push_back(Insertion(1, 20, 20));
  entities.push_back(Insertion(1, 60, 20));
  doc().blockDefinitions.push_back(Definition(1, Line(0, 0, 10, 10)));
  ShowEntities(std::move(entities));

  Command(cmd::kAddPolygon);
  EXPECT_EQ(view().MessageLine(), QStringLiteral("【ポリゴン追加】 始点を指定してください <L>任意点 <R>検索点"));
  Click(Pixel(0, -40));
  Click(Pixel(30, -40));
  // Takes back only the last point, (30, -40), leaving the command in state 1 with its start
  // point. The polygon then goes on through (40, -40) and (40, -10).
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&view(), &escape);
  EXPECT_EQ(view().CurrentCommand().GetState(), 1);
  Click(Pixel(40, -40));
  Click(Pixel(40, -10));
  // Three points give one solid beside the three entities already there. values[2] near 40 shows
  // that the point taken back at x = 30 is not in it; the 0.5 tolerance covers pixel rounding.
  ASSERT_EQ(doc().entities.size(), 4u);
  const auto& solid = static_cast<const model::CDataSolid&>(*doc().entities.back());
  EXPECT_NEAR(solid.values[2], 40, 0.5);
  EXPECT_NEAR(solid.values[7], -10, 0.5);
  EXPECT_TRUE(frame->Action(cmd::kEditUndo)->isEnabled());

  Command(cmd::kEditText);
  // The answer is set before the click because the click itself raises the prompt. The text is
  // replaced in place, so it stays entity 0, and is stored as Shift JIS.
  log.textAnswer = QStringLiteral("新しい文字");
  Click(Pixel(-38, 12));
  EXPECT_EQ(log.textPrompts, QStringList{QStringLiteral("編集:AB")});
  EXPECT_EQ(static_cast<const model::CDataMoji&>(*doc().entities[0]).text, util::Utf8ToSjis("新しい文字"));

  // Set before the command, which opens the dialog. Two insertions of one definition make a single
  // row with a 2 in its third column, and choosing that row marks both.
  log.fillDialog = [](QDialog& dialog) {
    auto& list = static_cast<app::qt::CBlockListDialog&>(dialog);
    ASSERT_EQ(list.table()->rowCount(), 1);
    EXPECT_EQ(list.table()->item(0, 2)->text(), QStringLiteral("2"));
    list.table()->setCurrentCell(0, 1);
  };
  Command(cmd::kSelectBlock);
  EXPECT_EQ(doc().entities[1]->selected, 1);
  EXPECT_EQ(doc().entities[2]->selected, 1);
  EXPECT_TRUE(view().blockPositionDisplay);
}

// Figure import has its File menu item, the polygon its key; a figure file dropped on the
// window joins the drawing at the edit base point, a drawing dropped opens.
TEST_F(EditingWindowTest, FigureImportAndPolygonAreReachableAndDroppedFiguresAreImported) {
  PLANOVIX_REQUIRE_FIXTURES();
  QMenu* file = nullptr;
  for (QAction* menu : frame->menuBar()->actions()) {
    if (menu->text() == QStringLiteral("ファイル(&F)")) file = menu->menu();
  }
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->actions().contains(frame->Action(cmd::kInsertFigure)));
  EXPECT_EQ(frame->Action(cmd::kInsertFigure)->text(), QStringLiteral("図形読込...(&I)"));
  EXPECT_FALSE(frame->Action(cmd::kAddPolygon)->shortcut().isEmpty());
  EXPECT_TRUE(frame->Action(cmd::kAddPolygon)->isEnabled());

  model::CJwsDoc figure;
  const std::filesystem::path jws = FixturesDir() / "jws" / "jGL.jws";
  ASSERT_TRUE(figure.ReadFile(jws));
  figure.entities[0]->ComputeBounds(figure.blockDefinitions);
  doc().drawingSettings.editBaseX = 30;
  doc().drawingSettings.editBaseY = -20;
  struct Drop {
    QString file;
    size_t entities;
    QString title;
  };
  // A dropped figure joins the untitled drawing and leaves it modified, hence the asterisk. A
  // dropped drawing replaces the contents, so exactly 8 entities are expected, not 8 more.
  const Drop drops[] = {
      {QString::fromStdString(jws.string()), figure.entities.size(), QStringLiteral("無題* - PLANOVIX")},
      {Fixture("2blocks.jww"), 8, QStringLiteral("2blocks.jww - PLANOVIX")},
  };
  // The first drop leaves unsaved changes, so opening the second file can ask about saving.
  log.saveAnswer = app::qt::UserPrompts::SaveAnswer::No;
  for (const Drop& drop : drops) {
    SCOPED_TRACE(drop.file.toStdString());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(drop.file)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &event);
    EXPECT_EQ(doc().entities.size(), drop.entities);
    EXPECT_EQ(frame->windowTitle(), drop.title);
    if (&drop == &drops[0]) {
      doc().entities[0]->ComputeBounds(doc().blockDefinitions);
      EXPECT_NEAR(doc().entities[0]->bounds.x, figure.entities[0]->bounds.x + 30, 1e-6) << "at the edit base point";
      EXPECT_TRUE(frame->Action(cmd::kEditUndo)->isEnabled());
    }
  }
  EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join('\n').toStdString();
}

// Esc ends every editing command and gives the view back to the default command, stepping
// back first over a point taken; the arrow keys pan whichever command is current.
TEST_F(EditingWindowTest, EscEndsEveryCommandAndTheArrowKeysPanInEach) {
  model::EntityList entities;
  entities.push_back(Line(-40, -10, -20, -10));
  ShowEntities(std::move(entities));
  // The mark is set directly in the document rather than by a click, so RefreshUi is called to
  // bring the actions up to date before copying.
  doc().entities[0]->selected = 1;
  frame->RefreshUi();
  Command(cmd::kEditCopy);
  auto key = [&](Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&view(), &press);
  };
  struct Case {
    const char* what;
    int command;
    int clicks;  // points taken before Esc
    int escapes;  // the presses that end it
  };
  // The number of presses follows from the points still open: a begun rectangle needs one to drop
  // its corner and one to end, a polygon with two points needs three. With two clicks the area
  // selection is complete, so one press ends it.
  const Case cases[] = {
      {"paste", cmd::kEditPaste, 0, 1},          {"area selection", cmd::kSelectArea, 0, 1},
      {"a rectangle begun", cmd::kSelectArea, 1, 2}, {"area selection picking", cmd::kSelectArea, 2, 1},
      {"text edit", cmd::kEditText, 0, 1},         {"polygon", cmd::kAddPolygon, 2, 3},
      {"edit base point", cmd::kEditBasePoint, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Command(c.command);
    for (int i = 0; i < c.clicks; ++i) Click(QPoint(100 + 50 * i, 100 + 40 * i));
    ASSERT_NE(&view().CurrentCommand(), &view().DefaultCommand());
    const edit::ModelWindow before = view().Canvas().GetWindow();
    // Right moves the window by half its width: an xmin of -200 with a width of 400 becomes 0.
    // Left then pans the opposite way, before the Esc presses.
    key(Qt::Key_Right);
    EXPECT_NEAR(view().Canvas().GetWindow().xmin, before.xmin + before.Width() / 2, 1e-6) << "panned";
    key(Qt::Key_Left);
    for (int i = 0; i < c.escapes; ++i) {
      // Checked before each press, so a command that ends too early fails as well as one that ends
      // too late.
      EXPECT_NE(&view().CurrentCommand(), &view().DefaultCommand()) << "Esc " << i;
      key(Qt::Key_Escape);
    }
    EXPECT_EQ(&view().CurrentCommand(), &view().DefaultCommand());
    EXPECT_EQ(view().MessageLine(), QStringLiteral("【範囲】 "));
  }
  EXPECT_EQ(doc().entities.size(), 1u) << "nothing was placed or added";
}

TEST_F(EditingWindowTest, TheViewMenuShowsTheWholePaperAndZoomsInAndOut) {
  struct Case {
    int command;
    const char* key;
    double widthFactor;
  };
  // The order matters: after the zoom in below, the steps take the window to a quarter of the
  // paper's width, back to a half, then to the whole. A factor of 0 marks the case that is
  // compared with the `paper` window and not with the previous one.
  const Case cases[] = {{cmd::kViewZoomIn, "+", 0.5}, {cmd::kViewZoomOut, "-", 2}, {cmd::kViewWholePaper, "Home", 0}};
  Command(cmd::kSelectArea);
  const edit::ModelWindow paper = view().Canvas().GetWindow();
  Command(cmd::kViewZoomIn);  // away from the paper first, so that each step shows
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QAction* action = frame->Action(c.command);
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
    const edit::ModelWindow before = view().Canvas().GetWindow();
    action->trigger();
    const edit::ModelWindow after = view().Canvas().GetWindow();
    if (c.widthFactor > 0) {
      EXPECT_NEAR(after.Width(), before.Width() * c.widthFactor, 1e-6);
      EXPECT_NEAR(after.xmin + after.Width() / 2, before.xmin + before.Width() / 2, 1e-6) << "about the centre";
      EXPECT_NEAR(after.ymin + after.Height() / 2, before.ymin + before.Height() / 2, 1e-6);
    } else {
      EXPECT_NEAR(after.xmin, paper.xmin, 1e-6);
      EXPECT_NEAR(after.ymax, paper.ymax, 1e-6);
    }
    EXPECT_EQ(view().MessageLine(), QStringLiteral("【範囲選択】 始点を指定してください <L>任意点 <R>検索点"))
        << "the command goes on";
  }
}

// Paste follows the copy buffer file at once: a copy made in another window enables it.
TEST_F(EditingWindowTest, PasteFollowsTheCopyBufferFileWrittenElsewhere) {
  const std::filesystem::path buffer = frame->Document().copyBufferPath;
  frame->RefreshUi();
  ASSERT_FALSE(frame->Action(cmd::kEditPaste)->isEnabled());
  // Runs the event loop until the action reaches the wanted state or ten seconds pass. It returns
  // the final comparison, so a timeout gives false and not a hang.
  auto settles = [&](bool enabled) {
    QDeadlineTimer patience(10000);  // the file system's notice, not a measure of speed
    while (frame->Action(cmd::kEditPaste)->isEnabled() != enabled && !patience.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return frame->Action(cmd::kEditPaste)->isEnabled() == enabled;
  };
  // A buffer with no entities put in it is enough: the file's presence enables paste and its
  // removal disables it.
  model::CopyBuffer other;
  ASSERT_TRUE(other.Write(buffer));
  EXPECT_TRUE(settles(true));
  std::filesystem::remove(buffer);
  EXPECT_TRUE(settles(false));
}

// The block list selects only what the user picks in it; キャンセル puts the marks back. It
// opens over the drawing with buttons of its own.
TEST_F(EditingWindowTest, TheBlockListSelectsOnThePickOnlyAndCancelRestoresTheMarks) {
  model::EntityList entities;
  entities.push_back(Line(-40, -10, -20, -10));
  entities.push_back(Insertion(1, 20, 20));
  entities.push_back(Insertion(2, 60, 20));
  doc().blockDefinitions.push_back(Definition(1, Line(0, 0, 10, 10)));
  doc().blockDefinitions.push_back(Definition(2, Line(0, 0, 5, 10)));
  ShowEntities(std::move(entities));
  doc().entities[0]->selected = 1;
  doc().entities[2]->selected = 1;
  const std::vector<int> marks = {1, 0, 1};
  auto current = [&] {
    std::vector<int> now;
    for (const auto& e : doc().entities) now.push_back(e->selected);
    return now;
  };
  // Cancel goes first because it must restore the marks; the second pass starts from the same
  // `marks` and ends by keeping the pick.
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "キャンセル" : "閉じる");
    std::vector<int> beforePick, afterPick;
    QStringList buttons;
    QPoint at;
    log.fillDialog = [&](QDialog& dialog) {
      auto& list = static_cast<app::qt::CBlockListDialog&>(dialog);
      // A Qt item view without a current cell makes one current when it gets the focus. That must
      // not count as a pick, so the marks are recorded after this event and compared with the
      // original ones.
      QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);  // the list taking the focus
      QApplication::sendEvent(list.table(), &focus);
      beforePick = current();
      // Picks the row of definition 1: its insertion becomes marked and that of definition 2 loses
      // its mark, while the plain line keeps its own, giving {1, 1, 0}.
      list.table()->setCurrentCell(0, 1);
      afterPick = current();
      for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) buttons << b->text();
      at = dialog.pos();
    };
    log.cancelAfterFill = cancel;
    Command(cmd::kSelectBlock);
    EXPECT_EQ(beforePick, marks) << "nothing selected before the pick";
    EXPECT_EQ(afterPick, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(current(), cancel ? marks : afterPick);
    EXPECT_TRUE(buttons.contains(QStringLiteral("閉じる")) && buttons.contains(QStringLiteral("キャンセル")));
    EXPECT_EQ(at, view().mapToGlobal(QPoint(0, 0))) << "over the drawing";
  }
  log.cancelAfterFill = false;
}

// The rectangle from (-50, -30) to (0, 10) holds the first two lines and misses the third, which
// starts at x = 100. The reported count must agree with the marks actually set.
TEST_F(EditingWindowTest, AreaSelectionTellsHowManyItMarked) {
  model::EntityList entities;
  entities.push_back(Line(-40, -10, -20, -10));
  entities.push_back(Line(-30, 0, -10, 0));
  entities.push_back(Line(100, 0, 120, 0));
  ShowEntities(std::move(entities));
  Command(cmd::kSelectArea);
  Click(Pixel(-50, -30));
  Click(Pixel(0, 10));
  EXPECT_EQ(Pane(0), QStringLiteral("【範囲選択】2 個の図形を選択しました"));
  EXPECT_EQ(Selected(), 2u);
}

}  // namespace
}  // namespace planovix::test
