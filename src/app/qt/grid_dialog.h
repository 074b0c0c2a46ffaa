#pragma once
// The grid settings dialog "目盛 設定": origin, spacing and visibility of the grid.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include "edit/view_canvas.h"

namespace planovix::app::qt {

class CGridDialog : public QDialog {
  Q_OBJECT
 public:
  CGridDialog(const edit::GridSettings& grid, QWidget* parent = nullptr);
  QLineEdit* originEdit() const { return origin_; }
  QLineEdit* spacingEdit() const { return spacing_; }
  QCheckBox* visibleCheck() const { return visible_; }

 private:
  QLineEdit* origin_;
  QLineEdit* spacing_;
  QCheckBox* visible_;
};

}  // namespace planovix::app::qt
