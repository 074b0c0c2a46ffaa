#include "app/qt/input_box.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QVBoxLayout>

namespace planovix::app::qt {

CInputBox::CInputBox(const QString& label, const QString& text, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("入力ダイアログ"));
  label_ = new QLabel(label, this);
  text_ = new QLineEdit(text, this);
  text_->setObjectName(QStringLiteral("inputText"));
  label_->setBuddy(text_);
  text_->selectAll();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  text_->setFocus();
}

void CInputBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) text_->setFocus();
  QDialog::changeEvent(event);
}

}  // namespace planovix::app::qt
