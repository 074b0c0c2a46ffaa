#pragma once
// The print dialog "印刷" asked before every print or export: vector, raster, metafile or
// JPEG file, and colour. It opens on "ベクトル"; the metafile and JPEG choices are disabled
// where only paper can come out (a page-continuous run).
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <array>

#include "print/print_settings.h"

namespace planovix::app::qt {

class CSetPrnBefore : public QDialog {
  Q_OBJECT
 public:
  CSetPrnBefore(int colourPrinting, bool fileOutputsAllowed, QWidget* parent = nullptr);
  print::OutputKind outputKind() const { return kind_; }
  int colourPrinting() const { return colour_; }
  QRadioButton* kindButton(print::OutputKind kind) const { return buttons_[static_cast<size_t>(kind) - 1]; }
  QCheckBox* colourCheck() const { return colourCheck_; }

 private:
  // Every click stores what the controls show.
  void TakeControls();

  std::array<QRadioButton*, 4> buttons_{};
  QCheckBox* colourCheck_ = nullptr;
  print::OutputKind kind_ = print::OutputKind::Vector;
  int colour_ = 0;
};

}  // namespace planovix::app::qt
