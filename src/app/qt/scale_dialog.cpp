/*
 * Lays out two line edits, filled with the given name and scale, above OK and Cancel; the texts
 * are neither parsed nor checked here.
 */
#include "app/qt/scale_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace planovix::app::qt {

CDlgScale::CDlgScale(const QString& name, const QString& scale, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("グループ名と縮尺"));
  name_ = new QLineEdit(name, this);
  name_->setObjectName(QStringLiteral("groupName"));
  scale_ = new QLineEdit(scale, this);
  scale_->setObjectName(QStringLiteral("scale"));
  auto* row = new QHBoxLayout;
  // The stretch factors 2 and 1 give the name twice the scale's share of the spare width.
  row->addWidget(name_, 2);
  row->addWidget(new QLabel(QStringLiteral("1 /"), this));
  row->addWidget(scale_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Both buttons leave the typed texts in the edits, so the dialog's result tells whether to use
  // them.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

}  // namespace planovix::app::qt
