/*
 * Shows the grid settings passed in as two text fields and a check box. The settings are only read
 * here: OK closes the dialog without parsing the texts, and the caller fetches the input through
 * the accessors.
 */
#include "app/qt/grid_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "app/grid_dialog_logic.h"

namespace planovix::app::qt {

CGridDialog::CGridDialog(const edit::GridSettings& grid, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("目盛 設定"));
  // One field holds both the x and the y value, so the text has to be read back as a pair.
  origin_ = new QLineEdit(QString::fromStdString(FormatPair(grid.originX, grid.originY)), this);
  spacing_ = new QLineEdit(QString::fromStdString(FormatPair(grid.spacingX, grid.spacingY)), this);
  visible_ = new QCheckBox(QStringLiteral("目盛線を表示する"), this);
  visible_->setChecked(grid.visible);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("基準点"), origin_);
  form->addRow(QStringLiteral("間隔"), spacing_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(visible_);
  layout->addWidget(buttons);
}

}  // namespace planovix::app::qt
