/*
 * Collects the scale, base point and six header and footer texts for a print. The constructor
 * builds the widgets and wires their signals to small handlers, which keep `scale_` and `origin_`
 * current while the user works. The slot texts have no such members: they stay in their combo
 * boxes until `Choice()` reads them. `FillScaleCombo` reads `scale_`, so a handler that changes
 * the free scale has to store it before refilling the list.
 */
#include "app/qt/print_area_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/qt/user_prompts.h"
#include "print/header_footer.h"
#include "print/print_area_logic.h"

namespace planovix::app::qt {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

CSetPrintAreaDlg::CSetPrintAreaDlg(int presetIndex, double scale, model::Point2 origin,
                                   const std::array<std::string, print::kSlotCount>& texts, UserPrompts& prompts,
                                   QWidget* parent, std::optional<double> fitScale)
    : QDialog(parent), prompts_(prompts), scale_(scale), origin_(origin) {
  setWindowTitle(QStringLiteral("印刷範囲"));
  scaleCombo_ = new QComboBox(this);
  scaleCombo_->setObjectName(QStringLiteral("control1042"));
  // An index outside 0 to `kFreeScaleIndex` falls back to preset 2. For a preset the table's scale
  // replaces the `scale` argument, which survives only under the free scale item.
  if (presetIndex < 0 || presetIndex > print::kFreeScaleIndex) presetIndex = 2;
  if (presetIndex < print::kFreeScaleIndex) scale_ = print::PresetScale(presetIndex);
  FillScaleCombo(presetIndex);
  // `activated` fires only on a user's choice, and also when the item already current is picked
  // again, so a free scale can be retyped.
  connect(scaleCombo_, &QComboBox::activated, this, &CSetPrintAreaDlg::OnScaleChosen);

  acceptedOriginText_ = Q(print::FormatBasePoint(origin_));
  originEdit_ = new QLineEdit(acceptedOriginText_, this);
  originEdit_->setObjectName(QStringLiteral("control1033"));
  connect(originEdit_, &QLineEdit::textEdited, this, &CSetPrintAreaDlg::OnOriginEdited);
  // Leaving the edit shows the last base point it took.
  connect(originEdit_, &QLineEdit::editingFinished, this, [this] { originEdit_->setText(acceptedOriginText_); });
  zeroButton_ = new QPushButton(QStringLiteral("0, 0"), this);
  zeroButton_->setObjectName(QStringLiteral("control1075"));
  // `setText` does not emit `textEdited`, so `OnOriginEdited` will not run here; the accepted
  // text, the edit and the point are all set by hand.
  connect(zeroButton_, &QPushButton::clicked, this, [this] {
    acceptedOriginText_ = QStringLiteral("0.0, 0.0");
    originEdit_->setText(acceptedOriginText_);
    origin_ = {};
  });
  changeOriginButton_ = new QPushButton(QStringLiteral("原点変更"), this);
  changeOriginButton_->setObjectName(QStringLiteral("control1045"));
  // Closes with a result code of its own, which lets the caller tell this from OK and Cancel.
  connect(changeOriginButton_, &QPushButton::clicked, this, [this] { done(kChangeOrigin); });

  auto* slotGrid = new QGridLayout;
  slotGrid->addWidget(new QLabel(QStringLiteral("ヘッダー"), this), 0, 0);
  slotGrid->addWidget(new QLabel(QStringLiteral("フッター"), this), 1, 0);
  for (int k = 0; k < print::kSlotCount; ++k) {
    auto* combo = new QComboBox(this);
    combo->setEditable(true);
    combo->setObjectName(QStringLiteral("control%1").arg(1078 + k));
    for (std::string_view choice : print::kSlotChoices) combo->addItem(Q(choice));
    // The text is set after the items, because adding the first item to an empty combo box makes
    // it current and would replace the text. Slots fill row by row: slot 4 lands in row 1, column
    // 2.
    combo->setEditText(Q(texts[static_cast<size_t>(k)]));
    slotGrid->addWidget(combo, k / 3, 1 + k % 3);
    slotCombos_[static_cast<size_t>(k)] = combo;
  }

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("倍率(25%～200%)"), scaleCombo_);
  if (fitScale) {
    // The whole paper, centred on the sheet.
    fitButton_ = new QPushButton(QStringLiteral("用紙に合わせる (%1%)").arg(*fitScale * 100, 0, 'f', 1), this);
    fitButton_->setToolTip(QStringLiteral("図面の用紙全体がプリンタの用紙に収まる倍率にし、印刷原点を用紙の中心 (0, 0) にします"));
    // `fit` is captured by value since the constructor's argument is gone when the button is
    // clicked. The click on `zeroButton_` reuses its handler to reset the base point.
    connect(fitButton_, &QPushButton::clicked, this, [this, fit = *fitScale] {
      scale_ = fit;
      FillScaleCombo(print::kFreeScaleIndex);
      zeroButton_->click();
    });
    form->addRow(QStringLiteral("図面の用紙がプリンタの用紙より大きいため"), fitButton_);
  }
  auto* originRow = new QHBoxLayout;
  originRow->addWidget(originEdit_);
  originRow->addWidget(zeroButton_);
  originRow->addWidget(changeOriginButton_);
  form->addRow(QStringLiteral("印刷原点"), originRow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("印刷範囲の原点は範囲の中心で指定してください。"), this));
  layout->addLayout(slotGrid);
  layout->addWidget(buttons);
}

void CSetPrintAreaDlg::FillScaleCombo(int index) {
  // Clearing and refilling would otherwise emit index changes that no user made.
  QSignalBlocker block(scaleCombo_);
  scaleCombo_->clear();
  // The free scale item shows its scale once it is the one chosen.
  const std::optional<double> freeScale =
      index == print::kFreeScaleIndex ? std::optional<double>(scale_) : std::nullopt;
  for (const std::string& item : print::ScaleComboItems(freeScale)) scaleCombo_->addItem(Q(item));
  scaleCombo_->setCurrentIndex(index);
}

void CSetPrintAreaDlg::OnScaleChosen(int index) {
  if (index < print::kFreeScaleIndex) {
    scale_ = print::PresetScale(index);
    return;
  }
  // Cancelling the prompt gives scale 1, that is 100 %, and the free scale item stays selected.
  std::optional<QString> typed = prompts_.AskText(this, Q(print::kFreeScalePrompt), Q(print::kFreeScaleInitialText));
  scale_ = typed ? print::FreeScaleFromText(typed->toStdString()) : 1;
  FillScaleCombo(print::kFreeScaleIndex);
}

// Text that does not parse leaves both the point and the accepted text alone, so the two always
// describe the same base point.
void CSetPrintAreaDlg::OnOriginEdited(const QString& text) {
  if (std::optional<model::Point2> p = print::ParseBasePoint(text.toStdString())) {
    origin_ = *p;
    acceptedOriginText_ = text;
  }
}

// Reads only members and child widgets, so it also works after the dialog has closed, as long as
// the object lives.
print::PrintAreaChoice CSetPrintAreaDlg::Choice() const {
  print::PrintAreaChoice choice;
  choice.scale = scale_;
  choice.originX = origin_.x;
  choice.originY = origin_.y;
  for (int k = 0; k < print::kSlotCount; ++k) {
    choice.texts[static_cast<size_t>(k)] = slotCombos_[static_cast<size_t>(k)]->currentText().toStdString();
  }
  return choice;
}

}  // namespace planovix::app::qt
