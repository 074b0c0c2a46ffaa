#pragma once
// The status bar: eight panes with tooltips; clickable panes report their pane id.
#include <QLabel>
#include <QStatusBar>
#include <array>

#include "app/status_panes.h"

namespace planovix::app::qt {

class PaneLabel : public QLabel {
  Q_OBJECT
 public:
  PaneLabel(const PaneInfo& info, QWidget* parent);
  int id() const { return id_; }
  uint32_t flags() const { return flags_; }

 signals:
  void clicked(int id);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool Reacts(Qt::MouseButton button, bool doubleClick) const;
  int id_;
  uint32_t flags_;
};

class CStatusBar2 : public QStatusBar {
  Q_OBJECT
 public:
  explicit CStatusBar2(QWidget* parent = nullptr);
  // Sets pane `index`'s text; a line feed in it starts a new tooltip.
  void SetPaneText(int index, const QString& text);
  QString PaneText(int index) const { return panes_[static_cast<size_t>(index)]->text(); }
  PaneLabel* Pane(int index) const { return panes_[static_cast<size_t>(index)]; }
  // The pane with id `id`, or nullptr.
  PaneLabel* PaneById(int id) const;

 signals:
  void paneClicked(int id);

 private:
  std::array<PaneLabel*, kPaneCount> panes_{};
};

}  // namespace planovix::app::qt
