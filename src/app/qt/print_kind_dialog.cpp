/*
 * Builds the output choices and the colour check box, and keeps the answer in kind_ and colour_.
 * Clicking a radio button or the check box runs TakeControls, which reads all of them again, so
 * the getters are current before the dialog closes. Cancel does not undo those clicks, so only the
 * dialog's result tells whether to use the values.
 */
#include "app/qt/print_kind_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace planovix::app::qt {

CSetPrnBefore::CSetPrnBefore(int colourPrinting, bool fileOutputsAllowed, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("印刷"));
  // The order matters: TakeControls and kindButton map button i to output kind i + 1, so the third
  // row is kind 3.
  const struct {
    int id;
    const char* text;
  } kinds[] = {{1038, "ベクトル"}, {1039, "ラスタ"}, {1040, "メタファイル"}, {1041, "Jpegファイル"}};
  auto* group = new QGroupBox(this);
  auto* groupLayout = new QVBoxLayout(group);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = new QRadioButton(QString::fromUtf8(kinds[i].text), group);
    buttons_[i]->setObjectName(QStringLiteral("control%1").arg(kinds[i].id));
    groupLayout->addWidget(buttons_[i]);
    connect(buttons_[i], &QRadioButton::clicked, this, &CSetPrnBefore::TakeControls);
  }
  buttons_[0]->setChecked(true);
  buttons_[2]->setEnabled(fileOutputsAllowed);
  buttons_[3]->setEnabled(fileOutputsAllowed);
  colourCheck_ = new QCheckBox(QStringLiteral("カラー印刷"), this);
  colourCheck_->setObjectName(QStringLiteral("control1074"));
  colourCheck_->setChecked(colourPrinting == 1);
  connect(colourCheck_, &QCheckBox::clicked, this, &CSetPrnBefore::TakeControls);
  // setChecked emits no clicked signal, so the starting value is stored by hand.
  colour_ = colourPrinting;
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(colourCheck_);
  layout->addWidget(box);
}

void CSetPrnBefore::TakeControls() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->isChecked()) kind_ = static_cast<print::OutputKind>(i + 1);
  }
  colour_ = colourCheck_->isChecked() ? 1 : 0;
}

}  // namespace planovix::app::qt
