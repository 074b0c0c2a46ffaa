/*
 * Shows groups or layers as a table and edits a copy of their data held by the dialog, so the
 * caller's data stays as it is. Mouse and keyboard input both end in Click(), which lets the table
 * logic decide what the cell does, asks for a name or scale if needed and then refills the table
 * from the copy. Column widths follow fixed shares of the available width.
 */
#include "app/qt/group_layer_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "app/qt/dialog_size.h"
#include "app/qt/input_box.h"
#include "app/qt/row_icons.h"
#include "app/qt/user_prompts.h"

namespace planovix::app::qt {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

CGroupLayerDialog::CGroupLayerDialog(TableKind kind, const GroupLayerCopy& copy, const RowCounts& counts,
                                     UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), kind_(kind), copy_(copy), counts_(counts), prompts_(prompts) {
  setWindowTitle(Q(TableTitle(kind)));
  table_ = new QTableWidget(kTableRows, ColumnCount(kind), this);
  table_->setObjectName(QStringLiteral("groupLayerTable"));
  QStringList titles;
  for (const std::string& title : ColumnTitles(kind)) titles << Q(title);
  table_->setHorizontalHeaderLabels(titles);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);  // names change through the input box only
  table_->setSelectionMode(QAbstractItemView::NoSelection);    // no row stays highlighted
  table_->setShowGrid(true);
  table_->setTabKeyNavigation(false);  // Tab leaves the list for the buttons
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->installEventFilter(this);
  // Mouse presses and resizes arrive at the viewport, key presses at the table itself, so the
  // filter is needed on both.
  table_->viewport()->installEventFilter(this);
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) { Click(row, column, ClickKind::Left); });
  connect(table_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { Click(row, column, ClickKind::Double); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  for (const std::string& line : TableHelp(kind)) {
    auto* help = new QLabel(Q(line), this);
    help->setWordWrap(true);  // narrow screens and large scales wrap the help instead of widening the dialog
    layout->addWidget(help);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // The order matters: the cells must have their texts before the columns are measured, and the
  // dialog is fitted once column widths and row heights are final.
  Refill();
  WidenToContents();
  table_->resizeRowsToContents();
  FitDialogToContents(*this, *table_);
  // Gives the keyboard a cell to act on from the start.
  table_->setCurrentCell(0, kNameColumn);
  table_->setFocus();
}

void CGroupLayerDialog::Refill() {
  std::vector<TableRow> rows = TableRows(kind_, copy_, counts_);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TableRow& row = rows[static_cast<size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
      QTableWidgetItem* item = table_->item(r, c);
      // Items are created on the first fill and reused later, so a refill changes only their
      // contents and the current cell stays where it is.
      if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(r, c, item);
      }
      item->setText(Q(row.cells[static_cast<size_t>(c)]));
      if (c == kCountColumn) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    table_->item(r, kNameColumn)->setIcon(RowStateIcon(row.image));
  }
}

void CGroupLayerDialog::WidenToContents() {
  // The narrowest table whose shares give every column its widest cell or title: the dialog
  // is then fitted to it, so every state, protection and title reads when the dialog opens.
  table_->resizeColumnsToContents();
  const std::vector<int> shares = ColumnShares(kind_);
  const int total = std::accumulate(shares.begin(), shares.end(), 0);
  int width = 0;
  for (int c = 0; c < static_cast<int>(shares.size()); ++c) {
    const int share = shares[static_cast<size_t>(c)];
    // The smallest total width that gives this column its need, rounded up. A column of 50 pixels
    // with share 3 of 10 needs (500 + 2) / 3 = 167, and 167 * 3 / 10 is 50 again, while 166 would
    // give 49. The share is the divisor, so it must not be zero.
    width = std::max(width, (table_->columnWidth(c) * total + share - 1) / share);
  }
  SetColumnShares(width);
}

void CGroupLayerDialog::SizeColumns() { SetColumnShares(table_->viewport()->width()); }

// The division rounds down, so the columns together never exceed the width: 100 pixels in three
// equal shares give 33 each, with one left over.
void CGroupLayerDialog::SetColumnShares(int width) {
  const std::vector<int> shares = ColumnShares(kind_);
  const int total = std::accumulate(shares.begin(), shares.end(), 0);
  for (int c = 0; c < static_cast<int>(shares.size()); ++c) {
    table_->setColumnWidth(c, width * shares[static_cast<size_t>(c)] / total);
  }
}

// Qt reports the first click of a double click on its own, so a double click arrives here as Left
// and then as Double. The whole table is refilled afterwards, so a change that affects other rows
// shows as well.
void CGroupLayerDialog::Click(int row, int column, ClickKind click) {
  switch (ClickCell(kind_, copy_, row, column, click)) {
    case ClickResult::Nothing:
    case ClickResult::Changed: break;
    case ClickResult::EditName: AskName(row); break;
    case ClickResult::EditScale: AskScale(row); break;
  }
  Refill();
  table_->clearSelection();
  table_->setFocus();
}

void CGroupLayerDialog::AskName(int row) {
  CInputBox box(Q(RowName(kind_, copy_, row)), Q(NameInputLabel(kind_)), this);
  // A cancelled box leaves the copy unchanged.
  if (prompts_.RunDialog(box)) SetRowName(kind_, copy_, row, box.value().toStdString());
}

void CGroupLayerDialog::AskScale(int row) {
  // The row is used directly as the group's index, so this may only be reached for rows that have
  // a group scale.
  CInputBox box(Q(ScaleInputText(copy_.groupScale[static_cast<size_t>(row)])),
                QString::fromUtf8(kScaleInputLabel.data(), static_cast<qsizetype>(kScaleInputLabel.size())), this);
  if (prompts_.RunDialog(box)) SetGroupScale(copy_, row, box.value().toStdString());
}

bool CGroupLayerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport()) {
    // Does not return, so the table still handles the resize itself.
    if (event->type() == QEvent::Resize) SizeColumns();
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        QModelIndex index = table_->indexAt(mouse->position().toPoint());
        if (index.isValid()) Click(index.row(), index.column(), ClickKind::Right);
        // The right press stops here, on empty space too, so the table does not act on it.
        return true;
      }
    }
  } else if (watched == table_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    int row = table_->currentRow(), column = table_->currentColumn();
    // The modifiers must be exactly Shift; Ctrl+Shift+F10 is passed on.
    bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    switch (key->key()) {
      case Qt::Key_Space: Click(row, column, ClickKind::Left); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      // Returning true keeps Enter from reaching the dialog, where it would press the default
      // button.
      case Qt::Key_F2: Click(row, column, ClickKind::Double); return true;
      case Qt::Key_Menu: Click(row, column, ClickKind::Right); return true;
      default:
        if (shiftF10) {
          Click(row, column, ClickKind::Right);
          return true;
        }
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace planovix::app::qt
