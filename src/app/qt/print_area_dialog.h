#pragma once
// The print area dialog "印刷範囲": the print scale (seven presets and a free scale typed in
// percent), the print base point at the centre of the printed area, and the six header and
// footer texts. It closes with OK, Cancel or "原点変更" (kChangeOrigin), after which the user
// picks the base point on the drawing. When the drawing's paper is larger than what the
// printer prints, it offers the scale that fits the whole paper on the sheet.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

#include "model/geometry.h"
#include "print/print_settings.h"

namespace planovix::app::qt {

class UserPrompts;

class CSetPrintAreaDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kChangeOrigin = 1045;

  // `fitScale`: the scale at which the drawing's paper fits the printer (FittingScale), when
  // it does not fit at 100 %.
  CSetPrintAreaDlg(int presetIndex, double scale, model::Point2 origin,
                   const std::array<std::string, print::kSlotCount>& texts, UserPrompts& prompts,
                   QWidget* parent = nullptr, std::optional<double> fitScale = std::nullopt);

  // What the dialog holds now: scale, base point and the six texts in slot order.
  print::PrintAreaChoice Choice() const;

  QComboBox* scaleCombo() const { return scaleCombo_; }
  QLineEdit* originEdit() const { return originEdit_; }
  QPushButton* zeroButton() const { return zeroButton_; }
  QPushButton* changeOriginButton() const { return changeOriginButton_; }
  // The offer of the scale that fits; none when the paper fits as it is.
  QPushButton* fitButton() const { return fitButton_; }
  QComboBox* slotCombo(int slot) const { return slotCombos_[static_cast<size_t>(slot)]; }

 private:
  void FillScaleCombo(int index);
  void OnScaleChosen(int index);
  void OnOriginEdited(const QString& text);

  UserPrompts& prompts_;
  double scale_;
  model::Point2 origin_;
  QString acceptedOriginText_;
  QComboBox* scaleCombo_;
  QLineEdit* originEdit_;
  QPushButton* zeroButton_;
  QPushButton* changeOriginButton_;
  QPushButton* fitButton_ = nullptr;
  std::array<QComboBox*, print::kSlotCount> slotCombos_{};
};

}  // namespace planovix::app::qt
