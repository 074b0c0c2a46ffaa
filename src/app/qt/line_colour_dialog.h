#pragma once
// "線色の設定": the line colour records of an environment file, one row per record with its
// key in the fixed column and its items in the others. Nothing in it can be changed.
#include <QDialog>
#include <QTableWidget>

#include "app/line_colour_table.h"

namespace planovix::app::qt {

class CLineColourDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CLineColourDlg(const LineColourTable& rows, QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }

 private:
  QTableWidget* table_;
};

}  // namespace planovix::app::qt
