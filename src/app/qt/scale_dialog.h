#pragma once
// The custom scale dialog "グループ名と縮尺": the write group's name and scale denominator.
#include <QDialog>
#include <QLineEdit>

namespace planovix::app::qt {

class CDlgScale : public QDialog {
  Q_OBJECT
 public:
  CDlgScale(const QString& name, const QString& scale, QWidget* parent = nullptr);
  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* scaleEdit() const { return scale_; }

 private:
  QLineEdit* name_;
  QLineEdit* scale_;
};

}  // namespace planovix::app::qt
