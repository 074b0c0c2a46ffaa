#pragma once
// The one view: renders the drawing into an off-screen image kept as the cached frame,
// repaints from that cache, and hands every mouse and key event to the current command.
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/command_base_editer.h"
#include "app/qt/render_frame.h"

namespace planovix::app {
class CPLANOVIXDoc;
}
namespace planovix::print {
struct PrintSettings;
}

namespace planovix::app::qt {

class CPLANOVIXView : public QWidget, public CommandView {
  Q_OBJECT

 public:
  CPLANOVIXView(CPLANOVIXDoc& doc, QWidget* parent = nullptr);
  ~CPLANOVIXView() override;

  // The update hints: 0 repaint from the cache (then render afresh), 1 and 21 refit to the
  // paper, 20 render at the current window, anything else invalidates.
  void OnUpdate(int hint);

  // CommandView
  ViewCanvas& Canvas() override;
  void UpdateView(int hint) override { OnUpdate(hint); }
  void InvalidateView(bool erase) override;
  void SetMessageLine(const std::string& text) override;
  void ShowRubberBand(std::optional<PixelRect> band) override;
  int64_t NowMilliseconds() const override { return clock_.elapsed(); }

  MouseListener& CurrentCommand() { return *current_; }
  const QImage& CachedFrame() const { return cache_; }
  const QString& MessageLine() const { return messageLine_; }
  bool blockPositionDisplay = false;
  // The print settings whose print area the frame shows while it is known.
  const print::PrintSettings* printSettings = nullptr;

  // Picks the print base point on the drawing; the current command comes back afterwards.
  void StartPrintBasePoint();

  // Renders at once at the current window and keeps the frame.
  void Render();

 signals:
  // The view changed what the status panes or the command states show.
  void viewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }  // the arrow and tab keys stay here

 private:
  QSize DeviceSize() const;
  // Client pixels of the device (the frame is rendered at the screen's own resolution).
  QPoint DevicePoint(const QPointF& logical) const;
  bool InsideClient(const QPoint& device) const;

  CPLANOVIXDoc& doc_;
  std::unique_ptr<ScreenCanvas> canvas_;
  QImage cache_;
  bool stale_ = true;  // the next paint renders afresh
  QString messageLine_;
  std::optional<PixelRect> band_;
  QElapsedTimer clock_;
  std::unique_ptr<MouseListener> idle_;
  std::unique_ptr<CommandBaseEditer> baseEditer_;
  MouseListener* current_ = nullptr;
  std::unique_ptr<MouseListener> passing_;  // a command that hands the view back when done
};

}  // namespace planovix::app::qt
