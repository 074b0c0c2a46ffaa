#pragma once
// The one view: renders the drawing into an off-screen image kept as the cached frame,
// repaints from that cache, and hands every mouse and key event to the current command.
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/command_base_editer.h"
#include "app/edit_commands.h"
#include "app/qt/render_frame.h"

class QPainter;

namespace planovix::app {
class CPLANOVIXDoc;
class CommandPrintBasePoint;
}
namespace planovix::edit {
class EntityIndex;
}
namespace planovix::model {
class TDPalette;
}
namespace planovix::print {
struct PrintSettings;
}

namespace planovix::app::qt {

class CPLANOVIXView : public QWidget, public EditView {
  Q_OBJECT

 public:
  CPLANOVIXView(CPLANOVIXDoc& doc, QWidget* parent = nullptr);
  ~CPLANOVIXView() override;

  // The update hints: 0 repaint from the cache (then render afresh), 1 and 21 refit to the
  // paper, 20 render at the current window, anything else invalidates.
  void OnUpdate(int hint);

  // CommandView
  edit::ViewCanvas& Canvas() override;
  void UpdateView(int hint) override { OnUpdate(hint); }
  void InvalidateView(bool erase) override;
  void SetMessageLine(const std::string& text) override;
  void ShowRubberBand(std::optional<PixelRect> band) override;
  int64_t NowMilliseconds() const override { return clock_.elapsed(); }

  // The colours the view draws with (the palette editor may change them while it lives).
  model::TDPalette& Palette();
  // EditView
  CPLANOVIXDoc& Document() override { return doc_; }
  const edit::EntityIndex& Index() override;
  void EntitiesChanged(const edit::EntityListChange& change) override;
  void ShowMarks(std::vector<ViewMark> marks) override;
  void ShowPastePreview(std::optional<edit::ModelPoint> at) override;
  PasteSettings EditAid() const override { return editAid ? editAid() : PasteSettings{}; }
  void MakeCurrent(MouseListener& command, int state) override;
  MouseListener& AreaSelection() override { return *selectArea_; }
  MouseListener& DefaultCommand() override { return *baseEditer_; }
  std::optional<std::string> AskText(const std::string& label, const std::string& text) override {
    return askText ? askText(label, text) : std::nullopt;
  }
  void SetWaitCursor(bool on) override;
  std::optional<std::pair<double, double>> PrintAreaSize() const override;

  // What the window around the view supplies: the edit-aid bar's values and the input box.
  std::function<PasteSettings()> editAid;
  std::function<std::optional<std::string>(const std::string&, const std::string&)> askText;
  // The printed area to preview while the print settings give none.
  std::optional<std::pair<double, double>> printAreaSize;

  // The editing commands the window switches to.
  CommandAddPolygon& AddPolygonCommand() { return *addPolygon_; }
  CommandEditSelectArea& SelectAreaCommand() { return *selectArea_; }
  CommandEditPaste& PasteCommand() { return *paste_; }
  CommandEditBasePoint& EditBasePointCommand() { return *editBasePoint_; }
  CommandPrintBasePoint& PrintBasePointCommand() { return *printBasePoint_; }
  CommandEditText& EditTextCommand() { return *editText_; }
  // Makes `command` current, remembering the current one as where it returns to.
  void StartBasePointCommand(MouseListener& command);

  MouseListener& CurrentCommand() { return *current_; }
  const QImage& CachedFrame() const { return cache_; }
  const QString& MessageLine() const { return messageLine_; }
  bool blockPositionDisplay = false;
  // The print settings whose print area the frame shows while it is known.
  const print::PrintSettings* printSettings = nullptr;

  // Picks the print base point on the drawing; the current command comes back afterwards.
  void StartPrintBasePoint();
  // Zooms by `factor` about the centre of the window (0.5 shows half as much), within the
  // limits the mouse gestures keep.
  void ZoomAboutCentre(double factor);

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
  void PaintMarks(QPainter& painter);

  CPLANOVIXDoc& doc_;
  std::unique_ptr<ScreenCanvas> canvas_;
  QImage cache_;
  QImage spare_;  // the frame before, whose memory the next frame is drawn in
  bool stale_ = true;  // the next paint renders afresh
  QString messageLine_;
  std::optional<PixelRect> band_;
  QElapsedTimer clock_;
  std::unique_ptr<MouseListener> idle_;
  std::unique_ptr<CommandBaseEditer> baseEditer_;
  std::unique_ptr<CommandAddPolygon> addPolygon_;
  std::unique_ptr<CommandEditSelectArea> selectArea_;
  std::unique_ptr<CommandEditPaste> paste_;
  std::unique_ptr<CommandEditBasePoint> editBasePoint_;
  std::unique_ptr<CommandPrintBasePoint> printBasePoint_;
  std::unique_ptr<CommandEditText> editText_;
  MouseListener* current_ = nullptr;
  // Made on first use after each update of the view, unless the update follows changes the
  // index was brought up to date with (EntitiesChanged).
  std::unique_ptr<edit::EntityIndex> index_;
  bool indexFollowed_ = false;
  std::vector<ViewMark> marks_;
  std::optional<edit::ModelPoint> pasteAt_;
  bool waiting_ = false;
};

}  // namespace planovix::app::qt
