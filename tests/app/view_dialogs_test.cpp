/*
 * Opens three of the program's dialogs and checks what they show and what they change. The grid
 * and pen width dialogs are reached through frame commands: the callback put in log.fillDialog
 * receives the dialog, copies what it shows into locals and may edit it, and the expectations run
 * once the command has returned. The template chooser is built directly over a temporary folder,
 * and its preview is examined pixel by pixel.
 */
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QTableWidget>
#include <fstream>

#include "app/command_ids.h"
#include "app/qt/grid_dialog.h"
#include "app/qt/pen_width_dialog.h"
#include "app/qt/template_dialog.h"
#include "frame_fixture.h"
#include "model/pen_list_file.h"
#include "support/entity_makers.h"

namespace planovix::test {
namespace {

TEST_F(FrameTest, GridDialogShowsTheGridAndOkAppliesIt) {
  QString originShown;
  log.fillDialog = [&](QDialog& dialog) {
    auto& grid = static_cast<app::qt::CGridDialog&>(dialog);
    originShown = grid.originEdit()->text() + " / " + grid.spacingEdit()->text();
    grid.originEdit()->setText(QStringLiteral("5, -5"));
    grid.spacingEdit()->setText(QStringLiteral("20, 25"));
    grid.visibleCheck()->setChecked(false);
  };
  frame->OnCommand(app::cmd::kViewGrid);
  EXPECT_EQ(originShown, QStringLiteral("0, 0 / 10, 10"));
  // The edits hold pairs with Y as the second number: "5, -5" gives originY -5 and "20, 25" gives
  // spacingY 25.
  edit::GridSettings g = frame->View().Canvas().GetGrid();
  EXPECT_EQ(g.originY, -5);
  EXPECT_EQ(g.spacingY, 25);
  EXPECT_FALSE(g.visible);
  EXPECT_FALSE(frame->Action(app::cmd::kViewGrid)->isChecked());
}

// The pen list file makes the rows; without one (a fresh install) every pen has its row,
// tinted with the colour it prints in.
TEST_F(FrameTest, PenWidthTableHasTheRowsThePenListFileMakesOrEveryPen) {
  std::filesystem::path file = model::PenListFilePath();
  std::filesystem::create_directories(file.parent_path());
  frame->Document().drawingSettings.printPenWidth[2] = 50;
  const uint32_t pen1 = frame->Document().drawingSettings.printPenColor[1];
  struct Case {
    const char* file;  // none: no pen list file
    int rows;
    QString first, second;
    QColor firstTint;
  };
  // Colours are packed with red in the low byte, so 65280 (0x00FF00) is pure green. With the file
  // the row numbers start at 0 and its three lines give three rows; without it they start at 1 and
  // there are 264 rows.
  const Case cases[] = {
      {"bg,255\r\npen1,65280\r\npen2,16711680\r\n", 3, QStringLiteral("0 ペン1"), QStringLiteral("1 ペン2 2.12"),
       QColor(0, 255, 0)},
      {nullptr, 9 + 255, QStringLiteral("1 ペン1"), QStringLiteral("2 ペン2 2.12"),
       QColor(pen1 & 0xFF, (pen1 >> 8) & 0xFF, (pen1 >> 16) & 0xFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? "with a pen list file" : "without one");
    if (c.file) {
      std::ofstream(file, std::ios::binary) << c.file;
    } else {
      // The case before this one wrote the file, so it has to go before the dialog is opened
      // again.
      std::filesystem::remove(file);
    }
    // Starting at -1 makes the row check fail if the command opens no dialog.
    int rows = -1;
    QString first, second;
    QColor tint;
    log.fillDialog = [&](QDialog& dialog) {
      QTableWidget* table = static_cast<app::qt::CPenWidthDialog&>(dialog).table();
      rows = table->rowCount();
      first = table->item(0, 0)->text() + " " + table->item(0, 1)->text();
      second = table->item(1, 0)->text() + " " + table->item(1, 1)->text() + " " + table->item(1, 2)->text();
      tint = table->item(0, 1)->background().color();
    };
    frame->OnCommand(app::cmd::kPrintPenWidths);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);  // 50 dots at 600 dpi
    EXPECT_EQ(tint, c.firstTint);
  }
}

// The album's template chooser shows the paper in the middle of its preview, on grey.
TEST_F(FrameTest, TemplatePreviewCentresThePaperOnGrey) {
  model::CJwwDoc page;
  page.drawingSettings.paperSize = 4;  // A4, 297 x 210, in a portrait preview
  page.entities.push_back(Line(-100, -70, 100, -70));
  page.entities.push_back(Line(100, -70, 100, 70));
  page.entities.push_back(Line(100, 70, -100, 70));
  page.entities.push_back(Line(-100, 70, -100, -70));
  ASSERT_TRUE(page.WriteFile(dir / "frame.jww"));
  app::qt::CSelectListBoxDlg chooser(dir.path());
  chooser.list()->setCurrentRow(0);
  const QImage preview = chooser.preview()->pixmap().toImage();
  ASSERT_FALSE(preview.isNull());
  const QRgb grey = app::qt::CSelectListBoxDlg::kPreviewBackground;
  EXPECT_EQ(preview.pixel(0, 0) & 0xFFFFFF, grey & 0xFFFFFF);
  EXPECT_EQ(preview.pixel(preview.width() - 1, preview.height() - 1) & 0xFFFFFF, grey & 0xFFFFFF);
  // Grows to the bounding box of the pixels that differ from the grey; the masks leave alpha out
  // of the comparison.
  QRect drawn;
  for (int y = 0; y < preview.height(); ++y) {
    for (int x = 0; x < preview.width(); ++x) {
      if ((preview.pixel(x, y) & 0xFFFFFF) != (grey & 0xFFFFFF)) drawn |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(drawn.isEmpty());
  // QRect::right() is the last column inside the box, so width - 1 - right counts the free columns
  // beside it. In a preview 297 pixels wide the 200 mm frame takes about 200, leaving about 48 on
  // either side.
  EXPECT_NEAR(drawn.left(), preview.width() - 1 - drawn.right(), 2) << "centred across";
  EXPECT_NEAR(drawn.top(), preview.height() - 1 - drawn.bottom(), 2) << "centred down";
  EXPECT_NEAR(drawn.width(), preview.width() * 200.0 / 297, 3) << "the paper's width fills the preview";
}

}  // namespace
}  // namespace planovix::test
