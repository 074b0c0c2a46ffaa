#pragma once
// The one-line input box "入力ダイアログ": a value with its label. The value's field has the
// focus whenever the box is active; the caller reads the value after OK.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace planovix::app::qt {

class CInputBox : public QDialog {
  Q_OBJECT
 public:
  CInputBox(const QString& value, const QString& label, QWidget* parent = nullptr);
  QLineEdit* valueEdit() const { return value_; }
  QLabel* label() const { return label_; }
  QString value() const { return value_->text(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QLabel* label_;
  QLineEdit* value_;
};

}  // namespace planovix::app::qt
