#pragma once
// The one-line input box "入力ダイアログ": a label and a text field that has the focus whenever
// the box is active. The caller sets both and reads the text after OK.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace planovix::app::qt {

class CInputBox : public QDialog {
  Q_OBJECT
 public:
  CInputBox(const QString& label, const QString& text, QWidget* parent = nullptr);
  QLabel* label() const { return label_; }
  QLineEdit* textEdit() const { return text_; }
  QString text() const { return text_->text(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QLabel* label_;
  QLineEdit* text_;
};

}  // namespace planovix::app::qt
