#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <fstream>

#include "app/command_ids.h"
#include "app/qt/grid_dialog.h"
#include "app/qt/pen_width_dialog.h"
#include "frame_fixture.h"
#include "model/pen_list_file.h"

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
  edit::GridSettings g = frame->View().Canvas().GetGrid();
  EXPECT_EQ(g.originY, -5);
  EXPECT_EQ(g.spacingY, 25);
  EXPECT_FALSE(g.visible);
  EXPECT_FALSE(frame->Action(app::cmd::kViewGrid)->isChecked());
}

TEST_F(FrameTest, PenWidthTableHasTheRowsThePenListFileMakes) {
  std::filesystem::path file = model::PenListFilePath();
  std::filesystem::create_directories(file.parent_path());
  { std::ofstream(file, std::ios::binary) << "bg,255\r\npen1,65280\r\npen2,16711680\r\n"; }
  frame->Document().drawingSettings.printPenWidth[2] = 50;
  int rows = -1;
  QString second;
  log.fillDialog = [&](QDialog& dialog) {
    QTableWidget* table = static_cast<app::qt::CPenWidthDialog&>(dialog).table();
    rows = table->rowCount();
    second = table->item(1, 1)->text() + " " + table->item(1, 2)->text();
  };
  frame->OnCommand(app::cmd::kPrintPenWidths);
  std::filesystem::remove(file);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(second, QStringLiteral("ペン2 2.12"));  // 50 dots at 600 dpi
}

}  // namespace
}  // namespace planovix::test
