#pragma once
// "色の設定": the palette file as a table with colour swatches, started afresh from the
// menu, single colours picked with the colour dialog (a double click, or Enter on a row).
#include <QDialog>
#include <QTableWidget>
#include <vector>

#include "model/drawing_settings.h"
#include "model/palette.h"

class QMenuBar;

namespace planovix::app::qt {

class UserPrompts;

class CPaletteEditorDlg : public QDialog {
  Q_OBJECT
 public:
  CPaletteEditorDlg(std::vector<model::PaletteEntry> rows, const model::DrawingSettings& settings,
                    UserPrompts& prompts, QWidget* parent = nullptr);
  const std::vector<model::PaletteEntry>& Rows() const { return rows_; }
  QTableWidget* table() const { return table_; }
  QMenuBar* menu() const { return menu_; }
  // A command of the dialog's menu (the palette_cmd numbers).
  void RunMenuCommand(int command);
  // Picks a new colour for `row` with the colour dialog.
  void EditRowColor(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refill();

  std::vector<model::PaletteEntry> rows_;
  const model::DrawingSettings& settings_;
  UserPrompts& prompts_;
  QTableWidget* table_;
  QMenuBar* menu_;
};

}  // namespace planovix::app::qt
