/*
 * Fills a read-only table from the line colour records once, in the constructor, and puts it above
 * OK and Cancel. The rows are copied into table items as text, so the dialog does not refer to the
 * records afterwards.
 */
#include "app/qt/line_colour_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/qt/dialog_size.h"

namespace planovix::app::qt {

CLineColourDlg::CLineColourDlg(const LineColourTable& rows, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("線色の設定"));
  table_ = new QTableWidget(static_cast<int>(rows.rows.size()), rows.itemColumns, this);
  table_->setObjectName(QStringLiteral("lineColourTable"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(true);
  table_->setTextElideMode(Qt::ElideRight);
  QStringList keys;
  for (int r = 0; r < static_cast<int>(rows.rows.size()); ++r) {
    const LineColourTable::Row& row = rows.rows[static_cast<size_t>(r)];
    keys << QString::fromStdString(row.key);
    // Both limits are needed: items beyond itemColumns are dropped, and a shorter row leaves its
    // last cells without an item. With 3 columns, a row of 5 items shows 3 and a row of 2 leaves
    // column 2 empty.
    for (int i = 0; i < static_cast<int>(row.items.size()) && i < rows.itemColumns; ++i) {
      // Plain text: an ampersand in a value is shown as it is.
      table_->setItem(r, i, new QTableWidgetItem(QString::fromStdString(row.items[static_cast<size_t>(i)])));
    }
  }
  table_->setVerticalHeaderLabels(keys);
  // Widths are measured from the cells, so this has to follow the filling loop.
  table_->resizeColumnsToContents();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  layout->addWidget(buttons);
  FitDialogToContents(*this, *table_);
}

}  // namespace planovix::app::qt
