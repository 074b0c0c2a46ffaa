/*
 * Drives the settings dialogs through the frame's own commands. Each test puts a function in
 * log.fillDialog, which runs inside OnCommand in the user's place, and afterwards checks what
 * reached the document, the view's pixels or the palette file. Values shown by a dialog are copied
 * out within that function, because the dialog is out of reach once the command returns. The
 * palette tests change the palette file the view uses, so their fixture saves and restores its
 * bytes. The closing tests measure column widths and dialog sizes.
 */
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTreeWidget>
#include <fstream>

#include "app/command_ids.h"
#include "app/group_layer_table.h"
#include "app/line_colour_table.h"
#include "app/palette_editor.h"
#include "app/qt/group_layer_dialog.h"
#include "app/qt/input_box.h"
#include "app/qt/line_colour_dialog.h"
#include "app/qt/palette_editor_dialog.h"
#include "app/qt/pen_kinds_dialog.h"
#include "frame_fixture.h"
#include "model/builtin_palette.h"
#include "model/jwf_file.h"
#include "model/palette_file.h"
#include "util/sjis.h"

namespace planovix::test {
namespace {

// The squares are drawn in this pen and the palette tests recolour it, so a change of palette
// shows up in the pixel counts.
constexpr int kPen = 5;

class SettingsDialogsTest : public FrameTest {
 protected:
  // A filled square of pen colour 5 about the paper's centre, in group `group`, layer `layer`,
  // added as an edit would (with its undo checkpoint).
  void AddSquare(int group, int layer) {
    // The entity goes straight into the list without passing through an editing command, so the
    // view update and the checkpoint have to be done here by hand.
    auto solid = std::make_unique<model::CDataSolid>();
    solid->layerGroup = static_cast<uint16_t>(group);
    solid->layer = static_cast<uint16_t>(layer);
    solid->penColor = kPen;
    solid->values = {-40, -40, 40, -40, 40, 40, -40, 40};
    frame->Document().entities.push_back(std::move(solid));
    frame->UpdateAllViews(app::hints::kShowPaper);
    // Taken after the square is in, so that one undo of a later edit returns to a document that
    // still holds it.
    frame->Document().CheckPoint();
  }
  // Pixels of the view's current frame drawn in `colorRef`.
  int PixelsOf(uint32_t colorRef) const {
    // Reads the last frame rendered and does not draw a new one; after a change that has not yet
    // been painted, the caller must render first.
    const QImage& image = frame->View().CachedFrame();
    QRgb wanted = qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    }
    return count;
  }
  // Looked up at each call, so after an applied palette edit this is the new colour; a test that
  // needs the old one must keep it beforehand.
  uint32_t PenColour() const { return frame->View().Palette().ColorAt(kPen); }
};

TEST_F(SettingsDialogsTest, HidingAGroupInTheTableRedrawsWithoutIt) {
  AddSquare(1, 0);
  const int before = PixelsOf(PenColour());
  // Makes sure the square is really visible, as otherwise the count of 0 expected later would
  // prove nothing.
  ASSERT_GT(before, 1000);
  QString stateShown;
  log.fillDialog = [&](QDialog& dialog) {
    // The cast to a reference throws if some other dialog was opened, which fails the test instead
    // of clicking in the wrong table.
    auto& table = dynamic_cast<app::qt::CGroupLayerDialog&>(dialog);
    table.Click(1, app::kStateColumn, app::ClickKind::Left);  // editable → hidden
    stateShown = table.table()->item(1, app::kStateColumn)->text();
  };
  // Matches the start of the popup item that leads from the group pane to the table of all groups.
  log.menuChoice = QStringLiteral("0 ～ Fｸﾞﾙｰﾌﾟ");
  frame->OnPaneClicked(app::cmd::kPaneGroup);
  EXPECT_EQ(stateShown, QStringLiteral("非表示"));
  EXPECT_EQ(frame->Document().drawingSettings.groupState[1], model::kHidden);
  EXPECT_EQ(PixelsOf(PenColour()), 0) << "the hidden group is no longer drawn";
  EXPECT_TRUE(frame->Document().IsModified());
  frame->OnCommand(app::cmd::kEditUndo);
  frame->View().Render();  // as the next paint does
  EXPECT_EQ(PixelsOf(PenColour()), before) << "one undo brings the group back";
}

TEST_F(SettingsDialogsTest, LayerTableNamesThroughTheInputBoxAndCancelChangesNothing) {
  AddSquare(0, 3);
  // A reference into the document, so the checks after each command see what that command left
  // there.
  model::DrawingSettings& s = frame->Document().drawingSettings;
  QString label, count;
  // Runs twice, one call inside the other: first for the table, then for the input box that the
  // double click opens. The type of the dialog tells the calls apart.
  log.fillDialog = [&](QDialog& dialog) {
    if (auto* box = dynamic_cast<app::qt::CInputBox*>(&dialog)) {
      label = box->label()->text();
      box->valueEdit()->setText(QStringLiteral("壁"));
      return;
    }
    auto& table = dynamic_cast<app::qt::CGroupLayerDialog&>(dialog);
    count = table.table()->item(3, app::kCountColumn)->text();
    table.Click(3, app::kNameColumn, app::ClickKind::Double);
    // A right click on the name makes layer 3 the write layer, as the check of groupWriteLayer
    // shows.
    table.Click(3, app::kNameColumn, app::ClickKind::Right);
  };
  frame->OnCommand(app::cmd::kLayerDialog);
  EXPECT_EQ(label, QStringLiteral("レイヤ名を入力してください"));
  EXPECT_EQ(count, QStringLiteral("1"));
  // Names are stored as Shift-JIS and must be converted before they are compared with the UTF-8
  // literal.
  EXPECT_EQ(util::SjisToUtf8(s.layerName[0][3]), "壁");
  // The value is group * 16 + layer, here 0 * 16 + 3.
  EXPECT_EQ(s.groupWriteLayer[0], 3u);
  EXPECT_TRUE(Pane(4).startsWith(QStringLiteral("L 3-壁")));

  // Cancel: the clicks made in the table are dropped.
  log.cancelAfterFill = true;
  log.fillDialog = [&](QDialog& dialog) {
    auto& table = dynamic_cast<app::qt::CGroupLayerDialog&>(dialog);
    table.Click(5, app::kNameColumn, app::ClickKind::Right);
    table.Click(6, app::kStateColumn, app::ClickKind::Left);
  };
  frame->OnCommand(app::cmd::kLayerDialog);
  EXPECT_EQ(s.groupWriteLayer[0], 3u);
  EXPECT_EQ(s.layerState[0][6], model::kEditable);
}

TEST_F(SettingsDialogsTest, TableKeysActAsClicks) {
  int hiddenAfterSpace = -1;
  log.fillDialog = [&](QDialog& dialog) {
    auto& table = dynamic_cast<app::qt::CGroupLayerDialog&>(dialog);
    table.table()->setCurrentCell(2, app::kStateColumn);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent delivers the key before it returns, so the table's copy can be read on the next
    // line.
    QApplication::sendEvent(table.table(), &space);
    // Copy is the dialog's own working state; the document is compared only after the command has
    // returned.
    hiddenAfterSpace = static_cast<int>(table.Copy().groupState[2]);
    table.table()->setCurrentCell(2, app::kNameColumn);
    QKeyEvent menu(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::sendEvent(table.table(), &menu);
  };
  frame->OnCommand(app::cmd::kGroupDialog);
  EXPECT_EQ(hiddenAfterSpace, static_cast<int>(model::kHidden));
  EXPECT_EQ(frame->Document().drawingSettings.writeGroup, 2u);
}

TEST_F(SettingsDialogsTest, PenKindsTreeListsEntitiesUnderTheirLayer) {
  EXPECT_FALSE(frame->Action(app::cmd::kPenKinds)->isEnabled()) << "no entities yet";
  AddSquare(2, 7);
  // AddSquare does not go through a command, so the enabled state of the actions is brought up to
  // date here.
  frame->RefreshUi();
  ASSERT_TRUE(frame->Action(app::cmd::kPenKinds)->isEnabled());
  QStringList shown;
  log.fillDialog = [&](QDialog& dialog) {
    QTreeWidget* tree = static_cast<app::qt::CBaseTreeDlg&>(dialog).tree();
    QTreeWidgetItem* group = tree->topLevelItem(2);
    QTreeWidgetItem* layer = group->child(7);
    // Group 2 and its layer 7 each count one entity, whose row shows pen 5. Layer 0 of group 0 is
    // listed as well, with a count of 0 and no children, which gives 1, 1, 5, 0, 0.
    shown << group->text(4) << layer->text(4) << layer->child(0)->text(2) << tree->topLevelItem(0)->child(0)->text(4);
    shown << QString::number(tree->topLevelItem(0)->child(0)->childCount());
  };
  frame->OnCommand(app::cmd::kPenKinds);
  EXPECT_EQ(shown, (QStringList{"1", "1", "5", "0", "0"}));
}

class PaletteEditorTest : public SettingsDialogsTest {
 protected:
  void SetUp() override {
    // The base set-up must come first: it builds the view, and with it the palette file that is
    // read below.
    SettingsDialogsTest::SetUp();
    file = model::PaletteFilePath();
    saved = ReadBytes(file);  // the view made it when its canvas was built
  }
  void TearDown() override {
    // Binary mode puts the bytes back unchanged, and the temporary stream closes at the end of the
    // statement, before the frame is torn down.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size()));
    SettingsDialogsTest::TearDown();
  }
  // Opens the editor, picks (1, 2, 3) for pen 5 and answers the question with `apply`.
  void EditPenFive(bool apply) {
    log.colorAnswer = QColor(1, 2, 3);
    log.yesNoAnswer = apply;
    // The function stays in the log after this method returns, so it may use members such as
    // rowLabel but must not refer to the parameter or to locals.
    log.fillDialog = [&](QDialog& dialog) {
      auto& editor = static_cast<app::qt::CPaletteEditorDlg&>(dialog);
      rowLabel = editor.table()->item(0, 0)->text();
      editor.EditRowColor(kPen);
    };
    frame->OnCommand(app::cmd::kViewPaletteEditor);
  }
  std::filesystem::path file;
  std::vector<uint8_t> saved;
  QString rowLabel;
};

TEST_F(PaletteEditorTest, AnEditedColourAppliedShowsInTheView) {
  AddSquare(0, 0);
  EditPenFive(true);
  EXPECT_EQ(rowLabel, QStringLiteral("背景"));
  EXPECT_EQ(PenColour(), app::ColorRef(1, 2, 3));
  EXPECT_GT(PixelsOf(app::ColorRef(1, 2, 3)), 1000);
  // Loading the file into a palette of its own shows that the edit was saved as well as applied to
  // the view.
  model::TDPalette fromFile;
  model::LoadPalette(fromFile, file);
  EXPECT_EQ(fromFile.ColorAt(kPen), app::ColorRef(1, 2, 3));
  // An edited entry is named after its channels in hexadecimal: 1, 2, 3 gives "010203".
  EXPECT_EQ(fromFile.NameAt(kPen), "010203");
}

TEST_F(PaletteEditorTest, AnsweringNoKeepsTheViewAndAFileThatCannotBeWrittenStaysWhole) {
  AddSquare(0, 0);
  const uint32_t before = PenColour();
  EditPenFive(false);
  EXPECT_EQ(PenColour(), before) << "until the next start";
  EXPECT_EQ(log.questions.size(), 1);
  std::vector<uint8_t> written = ReadBytes(file);
  // Answering no keeps the colour from the view but still writes the file.
  EXPECT_NE(written, saved);

  log.colorAnswer = QColor(9, 9, 9);
  {
    // Half the size of the present file makes the write fail part way. The limit ends with this
    // block, so that the checks and the restoring in TearDown run without it.
    ScopedFileSizeLimit full(written.size() / 2);  // too little room for the new file
    EditPenFive(true);
  }
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_TRUE(log.messages[0].startsWith(QStringLiteral("パレットファイルの書き込みに失敗しました")));
  // The failed write must leave the earlier file as it was, byte for byte, with no shortened
  // version in its place.
  EXPECT_EQ(ReadBytes(file), written);
  EXPECT_EQ(PenColour(), before) << "nothing is applied that was not saved";
}

TEST_F(PaletteEditorTest, ItsMenuStartsTheTableAfresh) {
  QStringList shown;
  log.fillDialog = [&](QDialog& dialog) {
    auto& editor = static_cast<app::qt::CPaletteEditorDlg&>(dialog);
    // Menu entries carry their command number as data, so the action is found without relying on
    // its text or position.
    for (QAction* action : editor.menu()->findChildren<QAction*>()) {
      if (action->data().toInt() == app::palette_cmd::kJwwOnBlack) action->trigger();
    }
    shown << editor.table()->item(6, 2)->text() << editor.table()->item(6, 5)->text()
          << editor.table()->item(13, 2)->text();
  };
  // Answering no leaves the view's palette alone; the test is about the table's cells.
  log.yesNoAnswer = false;
  frame->OnCommand(app::cmd::kViewPaletteEditor);
  EXPECT_EQ(shown, (QStringList{"blue", "255", "Dark Teal"})) << "rows beyond the thirteen keep their colours";
}

TEST_F(SettingsDialogsTest, LineColourViewerShowsTheLineColourRecords) {
  std::filesystem::path jwf = dir / "env.jwf";
  // The PEN line must be passed over, leaving one row, and the quoted name must stay one cell in
  // spite of its space. The temporary stream is closed before the command opens the file.
  std::ofstream(jwf, std::ios::binary) << util::Utf8ToSjis("PEN = 1 2 3 4\r\nLCOLLOR_1 = 0 255 0 \"細 線\"\r\n");
  log.openFile = QString::fromStdString(jwf.string());
  QStringList shown;
  log.fillDialog = [&](QDialog& dialog) {
    QTableWidget* table = static_cast<app::qt::CLineColourDlg&>(dialog).table();
    shown << QString::number(table->rowCount()) << QString::number(table->columnCount())
          << table->verticalHeaderItem(0)->text() << table->item(0, 3)->text();
  };
  frame->OnCommand(app::cmd::kLineColourViewer);
  EXPECT_EQ(shown, (QStringList{"1", "4", "LCOLLOR_1", "細 線"}));
  EXPECT_EQ(log.questions.last(), QStringLiteral("Jww 環境ファイルを選択してください"));
}

// At first open every title and every cell of the group and layer tables reads whole, and the
// columns keep their shares: the name four parts, the others two.
TEST_F(SettingsDialogsTest, GroupAndLayerTablesOpenWideEnoughToReadEveryCell) {
  AddSquare(0, 0);
  frame->Document().drawingSettings.groupProtect[3] = 2;  // "－固定－", the widest protection
  for (int command : {app::cmd::kGroupDialog, app::cmd::kLayerDialog}) {
    SCOPED_TRACE(command);
    // Without this flag the test would pass if the dialog never opened, since the checks are
    // inside the function.
    bool seen = false;
    log.fillDialog = [&](QDialog& dialog) {
      seen = true;
      // Column widths settle once the dialog is shown and its events have been handled; reading
      // them earlier would measure the wrong layout.
      dialog.show();
      QApplication::processEvents();
      QTableWidget& table = *static_cast<app::qt::CGroupLayerDialog&>(dialog).table();
      std::vector<int> opened;
      int used = 0;
      for (int c = 0; c < table.columnCount(); ++c) {
        opened.push_back(table.columnWidth(c));
        // With a name column of 400 pixels the others should be 200; 2 pixels are allowed for
        // rounding.
        EXPECT_NEAR(table.columnWidth(c), table.columnWidth(0) * (c == 0 ? 4 : 2) / 4.0, 2) << c;
        used += table.columnWidth(c);
      }
      EXPECT_LE(used, table.viewport()->width()) << "no column runs past the list";
      // This overwrites the opening widths, so they must have been recorded first.
      table.resizeColumnsToContents();  // what the widest title or cell of each column needs
      for (int c = 0; c < table.columnCount(); ++c) {
        EXPECT_LE(table.columnWidth(c), opened[static_cast<size_t>(c)])
            << table.horizontalHeaderItem(c)->text().toStdString();
      }
      dialog.hide();
    };
    frame->OnCommand(command);
    EXPECT_TRUE(seen);
  }
}

TEST_F(SettingsDialogsTest, EveryDialogFitsTheScreenAtTwiceTheScale) {
  AddSquare(0, 0);
  // These dialogs are built directly, not by the frame, so they need prompts of their own.
  // Declared before the list of dialogs, the object is destroyed after them.
  ScriptedPrompts prompts(log);
  const app::CPLANOVIXDoc& doc = frame->Document();
  model::CJwfText jwf;
  jwf.Parse("LCOLLOR_1 = 1 2 3\nLCOLLOR_2 = 4 5 6\n");
  std::vector<std::unique_ptr<QDialog>> dialogs;
  dialogs.push_back(std::make_unique<app::qt::CGroupLayerDialog>(
      app::TableKind::Groups, app::CopyGroupLayers(doc.drawingSettings), app::GroupEntityCounts(doc), prompts));
  dialogs.push_back(std::make_unique<app::qt::CGroupLayerDialog>(
      app::TableKind::Layers, app::CopyGroupLayers(doc.drawingSettings), app::LayerEntityCounts(doc, 0), prompts));
  dialogs.push_back(std::make_unique<app::qt::CBaseTreeDlg>(doc));
  dialogs.push_back(std::make_unique<app::qt::CPaletteEditorDlg>(model::BuiltinPalette().entries(), doc.drawingSettings, prompts));
  dialogs.push_back(std::make_unique<app::qt::CLineColourDlg>(app::LineColourRows(jwf)));
  dialogs.push_back(std::make_unique<app::qt::CInputBox>(QStringLiteral("壁"), QStringLiteral("レイヤ名を入力してください")));
  for (auto& dialog : dialogs) {
    SCOPED_TRACE(dialog->windowTitle().toStdString() + " " + std::to_string(dialog->minimumSizeHint().width()) + "x" +
                 std::to_string(dialog->minimumSizeHint().height()));
    QSize screen = dialog->screen()->availableGeometry().size();
    // expandedTo takes the larger width and the larger height, so the result equals the screen
    // only if neither side is exceeded: an 800 by 800 screen with a 600 by 900 dialog gives 800 by
    // 900 and fails.
    EXPECT_TRUE(screen.expandedTo(dialog->size()) == screen) << "opens within the screen";
    EXPECT_TRUE(screen.expandedTo(dialog->minimumSizeHint() * 2) == screen) << "fits at twice the scale";
  }
}

}  // namespace
}  // namespace planovix::test
