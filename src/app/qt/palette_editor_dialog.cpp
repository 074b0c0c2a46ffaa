/*
 * Edits a working copy of palette rows in a table and hands it back through Rows(); nothing here
 * writes a file or touches a live palette. Menu commands and colour picks change rows_ first, then
 * Refill copies all of it into the cells. The cells are output only, so rows_ is the single source
 * of the result. The caller reads Rows() after the dialog is accepted.
 */
#include "app/qt/palette_editor_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <array>

#include "app/palette_editor.h"
#include "app/qt/dialog_size.h"
#include "app/qt/user_prompts.h"
#include "util/sjis.h"

namespace planovix::app::qt {

namespace {

// The order is relied on: SetCell right-aligns every column from kRed onwards, and kColumnWidths
// is indexed by these values.
enum Column : int { kNo = 0, kSwatch, kName, kRed, kGreen, kBlue, kColumnCount };
constexpr std::array<int, kColumnCount> kColumnWidths = {55, 42, 125, 70, 70, 70};

// Red sits in the lowest byte: 0x804020 gives red 32, green 64, blue 128.
QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Creates the item on first use and reuses it afterwards, so repeated refills keep the table's
// items. The table owns them.
void SetCell(QTableWidget* table, int row, int column, const QString& text) {
  QTableWidgetItem* item = table->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    table->setItem(row, column, item);
  }
  item->setText(text);
  if (column >= kRed) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// `rows` is taken over by value, but `settings` and `prompts` are kept as references and must
// outlive the dialog.
CPaletteEditorDlg::CPaletteEditorDlg(std::vector<model::PaletteEntry> rows, const model::DrawingSettings& settings,
                                     UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), settings_(settings), prompts_(prompts) {
  setWindowTitle(QStringLiteral("色の設定"));
  menu_ = new QMenuBar(this);
  QMenu* file = menu_->addMenu(QStringLiteral("ファイル(&F)"));
  auto addItems = [this](QMenu* menu, const std::vector<PaletteMenuItem>& items) {
    for (const PaletteMenuItem& item : items) {
      // The lambda captures this number by value, since `item` is gone by the time the action
      // fires.
      int command = item.command;
      QAction* action = menu->addAction(QString::fromUtf8(item.text));
      action->setData(command);
      connect(action, &QAction::triggered, this, [this, command] { RunMenuCommand(command); });
    }
  };
  addItems(file->addMenu(QStringLiteral("新規(&N)")), PaletteNewItems());
  addItems(file->addMenu(QStringLiteral("開く(&O)")), PaletteOpenItems());

  table_ = new QTableWidget(static_cast<int>(rows_.size()), kColumnCount, this);
  table_->setObjectName(QStringLiteral("paletteTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("色"), QStringLiteral("名前"),
                                     QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With this off, Tab moves on to the buttons instead of stepping from cell to cell.
  table_->setTabKeyNavigation(false);
  for (int c = 0; c < kColumnCount; ++c) table_->setColumnWidth(c, kColumnWidths[static_cast<size_t>(c)]);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Key presses go to the table, which has the focus, so the dialog sees them first only through
  // this filter.
  table_->installEventFilter(this);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditRowColor(row); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu_);
  layout->addWidget(table_, 1);
  layout->addWidget(buttons);
  Refill();
  FitDialogToContents(*this, *table_);
  if (!rows_.empty()) table_->setCurrentCell(0, kName);
  table_->setFocus();
}

// Fills rows the constructor allotted and never changes their number, so rows_ must keep its
// length. Names are held in Shift-JIS and converted for display.
void CPaletteEditorDlg::Refill() {
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const model::PaletteEntry& row = rows_[static_cast<size_t>(r)];
    uint32_t c = row.color;
    SetCell(table_, r, kNo, QString::fromStdString(PaletteRowLabel(r)));
    SetCell(table_, r, kSwatch, QString());
    table_->item(r, kSwatch)->setBackground(FromColorRef(c));
    SetCell(table_, r, kName, QString::fromStdString(util::SjisToUtf8(row.name)));
    SetCell(table_, r, kRed, QString::number(c & 0xFF));
    SetCell(table_, r, kGreen, QString::number((c >> 8) & 0xFF));
    SetCell(table_, r, kBlue, QString::number((c >> 16) & 0xFF));
  }
}

void CPaletteEditorDlg::RunMenuCommand(int command) {
  // Refills only when the command reports that it changed the rows.
  if (StartPaletteAfresh(rows_, command, settings_)) Refill();
}

void CPaletteEditorDlg::EditRowColor(int row) {
  // Also covers the -1 that currentRow() gives when no row is current.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  QColor chosen = prompts_.ChooseColor(this, FromColorRef(rows_[static_cast<size_t>(row)].color));
  // Cancelling the colour dialog yields an invalid colour, and the row keeps its old one.
  if (!chosen.isValid()) return;
  SetRowColor(rows_, row, ColorRef(chosen.red(), chosen.green(), chosen.blue()));
  Refill();
}

// Enter and F2 on the table edit the current row. Returning true swallows the key; passed on,
// Enter would reach the dialog and press its default button, closing it.
bool CPaletteEditorDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
      EditRowColor(table_->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace planovix::app::qt
