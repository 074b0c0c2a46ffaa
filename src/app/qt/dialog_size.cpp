/*
 * Computes a first size for a dialog from the contents of its scrollable view, the space the rest
 * of the dialog takes and the screen it is on.
 */
#include "app/qt/dialog_size.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

namespace planovix::app::qt {

namespace {

constexpr int kScreenShareTenths = 9;

// The size the view's contents need, headers and frame included.
QSize ContentsSize(QAbstractScrollArea& view) {
  int frame = 2 * view.frameWidth();
  if (auto* table = qobject_cast<QTableView*>(&view)) {
    int width = table->verticalHeader()->isVisible() ? table->verticalHeader()->sizeHint().width() : 0;
    width += table->horizontalHeader()->length();
    int height = table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length();
    return {width + frame + view.verticalScrollBar()->sizeHint().width(), height + frame};
  }
  if (auto* tree = qobject_cast<QTreeView*>(&view)) {
    int rows = tree->model()->rowCount();
    // The first row's height stands for all, and only top-level rows count.
    int height = tree->header()->sizeHint().height() + (rows > 0 ? rows * tree->sizeHintForRow(0) : 0);
    return {tree->header()->length() + frame + view.verticalScrollBar()->sizeHint().width(), height + frame};
  }
  return view.sizeHint();
}

}  // namespace

void FitDialogToContents(QDialog& dialog, QAbstractScrollArea& view) {
  // What the dialog needs around the view: margins, labels and buttons.
  QSize extra = dialog.sizeHint() - view.sizeHint();
  QSize wanted = ContentsSize(view) + extra.expandedTo(QSize(0, 0));
  QScreen* screen = dialog.screen();
  // An available area of 1920 × 1040 limits the dialog to 1728 × 936.
  if (screen) wanted = wanted.boundedTo(screen->availableGeometry().size() * kScreenShareTenths / 10);
  // The layout's minimum is applied last, so it wins over the screen limit.
  dialog.resize(wanted.expandedTo(dialog.minimumSizeHint()));
}

}  // namespace planovix::app::qt
