/*
 * Keeps the scale and rotation for pasting in public members that follow two editable combos and a
 * button. Each change of a combo's text is parsed into the members at once, and the parser's
 * version of the text is written back where it differs. The parser's rewrite flag is true when an
 * entry is chosen or the focus leaves, and false while the text is being edited.
 */
#include "app/qt/edit_dialogbar.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/status_panes.h"

namespace planovix::app::qt {

namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

CEditDialogbar::CEditDialogbar(QWidget* parent) : QToolBar(QStringLiteral("編集補助"), parent) {
  setObjectName(QStringLiteral("editAidBar"));
  setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  addWidget(new QLabel(QStringLiteral("倍率"), this));
  scale_ = new QComboBox(this);
  scale_->setObjectName(QStringLiteral("scaleCombo"));
  scale_->setEditable(true);
  scale_->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view item : kScaleComboItems) scale_->addItem(Q(item));
  scale_->setMinimumContentsLength(10);
  addWidget(scale_);
  addWidget(new QLabel(QStringLiteral("回転角"), this));
  angle_ = new QComboBox(this);
  angle_->setObjectName(QStringLiteral("angleCombo"));
  angle_->setEditable(true);
  angle_->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view item : kAngleComboItems) angle_->addItem(Q(item));
  angle_->setMinimumContentsLength(6);
  addWidget(angle_);
  rightAngle_ = new QPushButton(QStringLiteral("90度毎"), this);
  rightAngle_->setObjectName(QStringLiteral("rightAngleButton"));
  addWidget(rightAngle_);

  connect(scale_, &QComboBox::activated, this, [this] { ReadScale(true); });
  connect(scale_, &QComboBox::editTextChanged, this, [this] { ReadScale(false); });
  connect(angle_, &QComboBox::activated, this, [this] { ReadAngle(true); });
  connect(angle_, &QComboBox::editTextChanged, this, [this] { ReadAngle(false); });
  connect(rightAngle_, &QPushButton::clicked, this, &CEditDialogbar::OnRightAngle);
  // The focus leaves the line edit inside the combo, so the filter is installed there and not on
  // the combo.
  scale_->lineEdit()->installEventFilter(this);
  angle_->lineEdit()->installEventFilter(this);
  // The combo texts start from the members, so what the bar shows and what paste uses agree
  // from the first show.
  SetText(scale_, "");
  SetText(angle_, "");
}

// Signals are blocked because setEditText() would emit editTextChanged and start another read from
// within the current one.
void CEditDialogbar::SetText(QComboBox* combo, const std::string& text) {
  QSignalBlocker block(combo);
  combo->setEditText(QString::fromStdString(text));
}

// The event is passed on after the read, so the line edit still handles its loss of focus.
bool CEditDialogbar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == scale_->lineEdit()) ReadScale(true);
    if (watched == angle_->lineEdit()) ReadAngle(true);
  }
  return QToolBar::eventFilter(watched, event);
}

void CEditDialogbar::ReadScale(bool rewrite) {
  std::string before = scale_->currentText().toStdString();
  PasteScale s = ParseScaleCombo(before, rewrite);
  pasteScaleX = s.x;
  pasteScaleY = s.y;
  // Text that is already as the parser wants it is left alone, which keeps the cursor in place
  // while the user types.
  if (s.text != before) SetText(scale_, s.text);
}

void CEditDialogbar::ReadAngle(bool rewrite) {
  std::string before = angle_->currentText().toStdString();
  PasteAngle a = ParseAngleCombo(before, rewrite);
  pasteAngle = a.degrees;
  if (a.text != before) SetText(angle_, a.text);
}

// Continues from the current angle, typed ones included. The members are set here directly because
// SetText() triggers no read.
void CEditDialogbar::OnRightAngle() {
  PasteAngle a = NextRightAngle(pasteAngle);
  pasteAngle = lastRightAngle = a.degrees;
  SetText(angle_, a.text);
}

}  // namespace planovix::app::qt
