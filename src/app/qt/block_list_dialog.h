#pragma once
// The block list: the block definitions the drawing inserts, with their names and how often;
// choosing a row selects that definition's insertions at once, a double click closes the list.
#include <QDialog>
#include <functional>
#include <vector>

#include "edit/selection.h"

class QTableWidget;

namespace planovix::app::qt {

class CBlockListDialog : public QDialog {
  Q_OBJECT
 public:
  // `choose` is called with a definition's number whenever a row becomes the current one.
  CBlockListDialog(const std::vector<edit::BlockListRow>& rows, std::function<void(uint32_t)> choose,
                   QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }

 private:
  QTableWidget* table_;
};

}  // namespace planovix::app::qt
