#pragma once
// The block list: the block definitions the drawing inserts, with their names and how often;
// choosing a row selects that definition's insertions at once, a double click or 閉じる closes
// the list keeping them, キャンセル closes it for the caller to put the marks back.
#include <QDialog>
#include <functional>
#include <vector>

#include "edit/selection.h"

class QTableWidget;

namespace planovix::app::qt {

class CBlockListDialog : public QDialog {
  Q_OBJECT
 public:
  // `choose` is called with a definition's number whenever the user selects its row.
  CBlockListDialog(const std::vector<edit::BlockListRow>& rows, std::function<void(uint32_t)> choose,
                   QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }

 private:
  QTableWidget* table_;
};

}  // namespace planovix::app::qt
