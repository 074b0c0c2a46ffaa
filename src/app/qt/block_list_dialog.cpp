#include "app/qt/block_list_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "util/sjis.h"

namespace planovix::app::qt {
namespace {

// The columns' widths in pixels: the row number, the name and the count.
constexpr int kNumberWidth = 30, kNameWidth = 150, kCountWidth = 60;

}  // namespace

CBlockListDialog::CBlockListDialog(const std::vector<edit::BlockListRow>& rows, std::function<void(uint32_t)> choose,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("blockListDialog"));
  setWindowTitle(QStringLiteral("ブロックリスト"));
  table_ = new QTableWidget(static_cast<int>(rows.size()), 3, this);
  table_->setObjectName(QStringLiteral("blockList"));
  table_->setHorizontalHeaderLabels({QString(), QStringLiteral("名前"), QStringLiteral("数量")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->setColumnWidth(0, kNumberWidth);
  table_->setColumnWidth(1, kNameWidth);
  table_->setColumnWidth(2, kCountWidth);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    table_->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    table_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(util::SjisToUtf8(rows[i].name))));
    table_->setItem(r, 2, new QTableWidgetItem(QString::number(rows[i].useCount)));
  }
  std::vector<uint32_t> numbers;
  for (const edit::BlockListRow& row : rows) numbers.push_back(row.number);
  // Only a row the user selects (click or keys) picks; the current cell the list takes when it
  // gets the focus selects nothing.
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this, numbers, choose] {
    const QList<QTableWidgetItem*> picked = table_->selectedItems();
    if (picked.isEmpty()) return;
    const int row = picked.first()->row();
    if (row >= 0 && row < static_cast<int>(numbers.size())) choose(numbers[static_cast<size_t>(row)]);
  });
  connect(table_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
  // 閉じる keeps what was picked; キャンセル (and Esc) puts the marks back.
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
}

}  // namespace planovix::app::qt
