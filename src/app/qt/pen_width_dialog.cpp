/*
 * Joins two sources by row number: the pen list grid gives the number of rows, their labels and
 * tints, and PenWidthRows gives names, widths and radii from the document. The table is filled
 * once in the constructor and nothing is written back, so OK and Cancel differ only in the
 * dialog's result.
 */
#include "app/qt/pen_width_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/pen_width_table.h"

namespace planovix::app::qt {

namespace {
// The lowest byte is red: 0x0000FF is pure red.
QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

CPenWidthDialog::CPenWidthDialog(const model::CJwwDoc& doc, const model::PenListGrid& grid, double resolution,
                                 QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("印刷ペン幅の設定"));
  // The grid alone sets the row count, whatever number of values the document yields.
  table_ = new QTableWidget(static_cast<int>(grid.rows.size()), 4, this);
  table_->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("名前"), QStringLiteral("線幅"), QStringLiteral("点半径")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // The grid's first row names the columns: here it is the table's header, in that row's tint.
  if (grid.headerTint) {
    table_->horizontalHeaderItem(1)->setBackground(FromColorRef(*grid.headerTint));
  }
  std::vector<PenWidthRow> values = PenWidthRows(doc, resolution);
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    int row = static_cast<int>(r);
    table_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(grid.rows[r].label)));
    auto* name = new QTableWidgetItem;
    if (grid.rows[r].tint) name->setBackground(FromColorRef(*grid.rows[r].tint));
    table_->setItem(row, 1, name);
    // Values for rows the file did not make are dropped.
    if (r < values.size()) {
      name->setText(QString::fromStdString(values[r].name));
      table_->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(values[r].width)));
      table_->setItem(row, 3, new QTableWidgetItem(QString::fromStdString(values[r].radius)));
    }
  }
  table_->resizeColumnsToContents();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(420, 480);
}

}  // namespace planovix::app::qt
