#pragma once
// The print pen width dialog "印刷ペン幅の設定": a read-only table of the print widths and
// point radii, its rows made by the pen list file.
#include <QDialog>
#include <QTableWidget>

#include "model/jww_doc.h"
#include "model/pen_list_file.h"

namespace planovix::app::qt {

class CPenWidthDialog : public QDialog {
  Q_OBJECT
 public:
  CPenWidthDialog(const model::CJwwDoc& doc, const model::PenListGrid& grid, double resolution,
                  QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }

 private:
  QTableWidget* table_;
};

}  // namespace planovix::app::qt
