#include "app/qt/block_list_dialog.h"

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
  connect(table_, &QTableWidget::currentCellChanged, this, [numbers, choose](int row) {
    if (row >= 0 && row < static_cast<int>(numbers.size())) choose(numbers[static_cast<size_t>(row)]);
  });
  connect(table_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  move(0, 0);  // the list opens at the screen's top-left corner
}

}  // namespace planovix::app::qt
