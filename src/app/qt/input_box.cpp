/*
 * A label, a one-line edit and the OK and Cancel buttons stacked in a column; the buttons only end
 * the dialog, so the typed text stays in the edit for the caller.
 */
#include "app/qt/input_box.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QVBoxLayout>

namespace planovix::app::qt {

CInputBox::CInputBox(const QString& value, const QString& label, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("入力ダイアログ"));
  label_ = new QLabel(label, this);
  value_ = new QLineEdit(value, this);
  value_->setObjectName(QStringLiteral("value"));
  label_->setBuddy(value_);
  // With the whole value selected, the first key typed replaces it.
  value_->selectAll();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(value_);
  layout->addWidget(buttons);
  value_->setFocus();
}

// ActivationChange arrives on losing activity as well as on gaining it, hence the isActiveWindow()
// test.
void CInputBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) value_->setFocus();
  QDialog::changeEvent(event);
}

}  // namespace planovix::app::qt
