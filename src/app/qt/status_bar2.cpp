/*
 * Builds one label per entry of StatusPanes() and turns mouse events on the labels into pane ids.
 * A label checks its own flags in Reacts and emits clicked, which the bar passes on as
 * paneClicked, so listeners need only the bar. Panes are reached by position for their text and by
 * id for clicks, and the two numbers need not agree.
 */
#include "app/qt/status_bar2.h"

#include <QMouseEvent>

namespace planovix::app::qt {

PaneLabel::PaneLabel(const PaneInfo& info, QWidget* parent)
    : QLabel(QString::fromUtf8(info.initialText.data(), static_cast<qsizetype>(info.initialText.size())), parent),
      id_(info.id),
      flags_(NormalisePaneFlags(info.flags)) {
  setToolTip(QString::fromUtf8(info.tooltip.data(), static_cast<qsizetype>(info.tooltip.size())));
  setTextFormat(Qt::PlainText);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setContentsMargins(2, 0, 2, 0);
  if (flags_ & kPaneHandCursor) setCursor(Qt::PointingHandCursor);
}

// Three tests must pass: the pane is clickable at all, it takes this kind of click, and it takes
// this button. Buttons other than left, right and middle are ignored.
bool PaneLabel::Reacts(Qt::MouseButton button, bool doubleClick) const {
  if (!(flags_ & kPaneClickable)) return false;
  if (!(flags_ & (doubleClick ? kPaneDoubleClick : kPaneSingleClick))) return false;
  switch (button) {
    case Qt::LeftButton: return flags_ & kPaneLeft;
    case Qt::RightButton: return flags_ & kPaneRight;
    case Qt::MiddleButton: return flags_ & kPaneMiddle;
    default: return false;
  }
}

void PaneLabel::mousePressEvent(QMouseEvent* event) {
  if (Reacts(event->button(), false)) emit clicked(id_);
}

void PaneLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the first press of a double click to mousePressEvent and the second here, so a
  // pane with both click flags emits twice.
  if (Reacts(event->button(), true)) emit clicked(id_);
}

CStatusBar2::CStatusBar2(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("statusBar"));
  const auto& infos = StatusPanes();
  // StatusPanes() must fill all kPaneCount slots, no more and no fewer: panes_ has a fixed size
  // and PaneById dereferences each slot.
  for (size_t i = 0; i < infos.size(); ++i) {
    panes_[i] = new PaneLabel(infos[i], this);
    panes_[i]->setObjectName(QStringLiteral("pane%1").arg(i));
    // Pane 0 takes the room the others leave; the rest fit their texts.
    if (i == 0) {
      panes_[i]->setMinimumWidth(50);
      panes_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      addWidget(panes_[i], 1);
    } else {
      addPermanentWidget(panes_[i]);
    }
    connect(panes_[i], &PaneLabel::clicked, this, &CStatusBar2::paneClicked);
  }
}

void CStatusBar2::SetPaneText(int index, const QString& text) {
  if (index < 0 || index >= kPaneCount) return;
  PaneLabel* pane = panes_[static_cast<size_t>(index)];
  qsizetype lf = text.indexOf(QLatin1Char('\n'));
  if (lf < 0) {
    pane->setText(text);
  } else {
    // "A\nB" shows A and makes B the tooltip. Only the first line feed splits, and a text without
    // one leaves the earlier tooltip in place.
    pane->setText(text.left(lf));
    pane->setToolTip(text.mid(lf + 1));
  }
  pane->repaint();  // the status line shows at once, even in the middle of long work
}

PaneLabel* CStatusBar2::PaneById(int id) const {
  for (PaneLabel* pane : panes_) {
    if (pane->id() == id) return pane;
  }
  return nullptr;
}

}  // namespace planovix::app::qt
