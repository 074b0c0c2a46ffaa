/*
 * Builds a three-level tree, groups holding layers holding rows, from the nodes PenKindsTree makes
 * out of the document. All of it is filled once in the constructor, with the texts copied into the
 * items, so later changes of the document do not show. OK and Cancel differ only in the dialog's
 * result.
 */
#include "app/qt/pen_kinds_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/pen_kinds_tree.h"
#include "app/qt/app_icons.h"
#include "app/qt/dialog_size.h"
#include "app/qt/row_icons.h"

namespace planovix::app::qt {

namespace {

// An offset into the row icons: 2 * 16 = 32, so a node with image 3 shows icon 35.
constexpr int kEditableImages = 2 * 16;  // the tiles of editable rows

// The item has no parent yet; the caller must add it to a parent or the tree, which then owns it.
QTreeWidgetItem* MakeItem(const PenKindsNode& node) {
  auto* item = new QTreeWidgetItem;
  for (size_t c = 0; c < node.cells.size(); ++c) item->setText(static_cast<int>(c), QString::fromStdString(node.cells[c]));
  item->setIcon(0, RowStateIcon(kEditableImages + node.image));
  return item;
}

}  // namespace

CBaseTreeDlg::CBaseTreeDlg(const model::CJwwDoc& doc, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("レイヤリスト"));
  setWindowIcon(AppIcon());
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("penKindsTree"));
  QStringList titles;
  for (std::string_view title : kPenKindsColumns) titles << QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
  tree_->setHeaderLabels(titles);
  for (size_t c = 0; c < kPenKindsColumnWidths.size(); ++c) tree_->setColumnWidth(static_cast<int>(c), kPenKindsColumnWidths[c]);
  tree_->setRootIsDecorated(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setUniformRowHeights(true);  // a drawing may hold many thousands of rows
  QList<QTreeWidgetItem*> groups;
  for (const PenKindsNode& group : PenKindsTree(doc)) {
    QTreeWidgetItem* groupItem = MakeItem(group);
    for (const PenKindsNode& layer : group.children) {
      QTreeWidgetItem* layerItem = MakeItem(layer);
      // A layer's rows are collected and added in one call, which is cheaper than adding them
      // singly when there are many.
      QList<QTreeWidgetItem*> rows;
      rows.reserve(static_cast<qsizetype>(layer.children.size()));
      for (const PenKindsNode& row : layer.children) rows << MakeItem(row);
      layerItem->addChildren(rows);
      groupItem->addChild(layerItem);
    }
    groups << groupItem;
  }
  // Attached last, when the branches are complete, so the tree does not have to follow each
  // insertion.
  tree_->addTopLevelItems(groups);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addWidget(buttons);
  FitDialogToContents(*this, *tree_);
}

}  // namespace planovix::app::qt
