#pragma once
// The edit-aid bar: the scale and rotation paste placement uses, typed or chosen in two
// combos, and the "90度毎" button.
#include <QComboBox>
#include <QPushButton>
#include <QToolBar>

namespace planovix::app::qt {

class CEditDialogbar : public QToolBar {
  Q_OBJECT
 public:
  explicit CEditDialogbar(QWidget* parent = nullptr);

  double pasteScaleX = 1.0, pasteScaleY = 1.0;
  double pasteAngle = 0;
  double lastRightAngle = 0;

  QComboBox* scaleCombo() const { return scale_; }
  QComboBox* angleCombo() const { return angle_; }
  QPushButton* rightAngleButton() const { return rightAngle_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReadScale(bool rewrite);
  void ReadAngle(bool rewrite);
  void OnRightAngle();
  static void SetText(QComboBox* combo, const std::string& text);

  QComboBox* scale_;
  QComboBox* angle_;
  QPushButton* rightAngle_;
};

}  // namespace planovix::app::qt
