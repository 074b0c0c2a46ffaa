/*
 * Shows page names as numbered rows and reports the row a user picks through pageChosen. User and
 * program both change the tree's current item, so the program's changes run with the tree's
 * signals blocked; otherwise filling the list would open a page. currentRow_ follows both ways and
 * is -1 while no row is selected.
 */
#include "app/qt/page_file_list_bar.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include "app/page_list.h"

namespace planovix::app::qt {

CPageFileListBar::CPageFileListBar(QWidget* parent) : QDockWidget(QStringLiteral("ページファイル"), parent) {
  setObjectName(QStringLiteral("pageFileListBar"));
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("pageFileList"));
  list_->setColumnCount(2);
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setColumnWidth(0, 30);
  list_->setColumnWidth(1, 200);
  list_->setFrameShape(QFrame::Box);
  setWidget(list_);
  // A row that becomes current opens its page; rows set by the program block this.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The current item becomes null when no row is current, and that opens nothing.
    if (!item) return;
    currentRow_ = list_->indexOfTopLevelItem(item);
    emit pageChosen(currentRow_);
  });
}

bool CPageFileListBar::FillPageList(const std::vector<std::string>& pages, int current) {
  // Both clear() and the selection below can change the current item.
  QSignalBlocker block(list_);
  list_->clear();
  for (size_t i = 0; i < pages.size(); ++i) {
    // Rows count from 0 but show from 1: row 0 reads "1".
    auto* item = new QTreeWidgetItem({QString::number(i + 1), QString::fromStdString(PageRowName(pages[i]))});
    list_->addTopLevelItem(item);
  }
  SelectRow(current);
  return true;
}

void CPageFileListBar::SelectRow(int row) {
  // Nested under FillPageList's blocker, this one restores the blocked state it found, so the
  // signals stay off until the outer one ends.
  QSignalBlocker block(list_);
  if (row >= 0 && row < list_->topLevelItemCount()) {
    list_->setCurrentItem(list_->topLevelItem(row));
    currentRow_ = row;
  } else {
    list_->setCurrentItem(nullptr);
    list_->clearSelection();
    currentRow_ = -1;
  }
}

}  // namespace planovix::app::qt
