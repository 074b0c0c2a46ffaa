#pragma once
// The group table "グループレイヤの設定" and the layer table of the write group "レイヤの設定":
// a list of sixteen rows changed by clicks on its cells, on a working copy the caller applies
// after OK. From the keyboard: Space is a left click on the current cell, Enter or F2 a double
// click, the menu key or Shift+F10 a right click.
#include <QDialog>
#include <QTableWidget>

#include "app/group_layer_table.h"

namespace planovix::app::qt {

class UserPrompts;

class CGroupLayerDialog : public QDialog {
  Q_OBJECT
 public:
  CGroupLayerDialog(TableKind kind, const GroupLayerCopy& copy, const RowCounts& counts, UserPrompts& prompts,
                    QWidget* parent = nullptr);
  const GroupLayerCopy& Copy() const { return copy_; }
  QTableWidget* table() const { return table_; }
  // A click on a cell as the mouse or the keyboard gives it.
  void Click(int row, int column, ClickKind click);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refill();
  // Column widths as shares of the table's width (ColumnShares): wide enough for every cell
  // at first, then following the list's client width.
  void WidenToContents();
  void SizeColumns();
  void SetColumnShares(int width);
  void AskName(int row);
  void AskScale(int row);

  TableKind kind_;
  GroupLayerCopy copy_;
  RowCounts counts_;
  UserPrompts& prompts_;
  QTableWidget* table_;
};

}  // namespace planovix::app::qt
