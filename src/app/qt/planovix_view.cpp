/*
 * Keeps a rendered frame of the drawing and passes mouse and key input to the one current command.
 * Changes reach OnUpdate, which renders at once or marks the frame stale for the next paint;
 * paintEvent then copies the frame and lays the paste preview, marks and rubber band over it.
 * Input positions are turned into device pixels first, the unit of the canvas, the frame and the
 * commands. The entity index lives beside the frame and survives an update only if EntitiesChanged
 * has just brought it up to date.
 */
#include "app/qt/planovix_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <QApplication>

#include "app/command_ids.h"
#include "app/command_print_base_point.h"
#include "edit/entity_index.h"
#include "app/planovix_doc.h"
#include "app/qt/paste_preview.h"
#include "app/qt/screen_canvas.h"
#include "model/paper_size.h"
#include "print/print_settings.h"

namespace planovix::app::qt {

CPLANOVIXView::CPLANOVIXView(CPLANOVIXDoc& doc, QWidget* parent)
    : QWidget(parent), doc_(doc), canvas_(MakeScreenCanvas()) {
  clock_.start();
  setAttribute(Qt::WA_OpaquePaintEvent);  // the frame covers the whole client area
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(64, 64);
  idle_ = std::make_unique<MouseListener>(*this, "ﾚﾃﾞｨ", std::vector<std::string>{""});
  baseEditer_ = std::make_unique<CommandBaseEditer>(*this);
  addPolygon_ = std::make_unique<CommandAddPolygon>(*this);
  selectArea_ = std::make_unique<CommandEditSelectArea>(*this);
  paste_ = std::make_unique<CommandEditPaste>(*this);
  editBasePoint_ = std::make_unique<CommandEditBasePoint>(*this);
  printBasePoint_ = std::make_unique<CommandPrintBasePoint>(*this);
  editText_ = std::make_unique<CommandEditText>(*this);
  // current_ only points at a command; the unique_ptr members own them all, so switching commands
  // destroys nothing.
  current_ = baseEditer_.get();
  current_->SetState(0);
}

CPLANOVIXView::~CPLANOVIXView() = default;

edit::ViewCanvas& CPLANOVIXView::Canvas() { return AsViewCanvas(*canvas_); }

model::TDPalette& CPLANOVIXView::Palette() { return canvas_->canvas.palette(); }

// Rounds to whole device pixels: at ratio 1.25 a width of 801 is 1001.25 and gives 1001. Render
// and paintEvent both use this size, so their comparison with the frame is exact.
QSize CPLANOVIXView::DeviceSize() const {
  qreal ratio = devicePixelRatioF();
  return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

// Rounds down to the pixel holding the point: 10.6 at ratio 1.5 is 15.9 and gives 15. Just left of
// the view, -0.4 gives -1 and so counts as outside, where cutting off the fraction would give 0.
QPoint CPLANOVIXView::DevicePoint(const QPointF& p) const {
  qreal ratio = devicePixelRatioF();
  return QPoint(qFloor(p.x() * ratio), qFloor(p.y() * ratio));
}

bool CPLANOVIXView::InsideClient(const QPoint& device) const { return QRect(QPoint(0, 0), DeviceSize()).contains(device); }

void CPLANOVIXView::OnUpdate(int hint) {
  // Every update may follow a change of the drawing, unless the index followed it.
  if (!indexFollowed_) index_.reset();
  // The flag counts for one update only: the next one drops the index unless EntitiesChanged has
  // been called again.
  indexFollowed_ = false;
  switch (hint) {
    case hints::kInvalidate:
      // Without a frame there is nothing to copy; the invalidation alone renders later.
      InvalidateView(true);
      break;
    case hints::kShowPaper:
    case hints::kShowPrintPaper: {
      QSize size = DeviceSize();
      edit::ViewCanvas& canvas = Canvas();
      canvas.SetDeviceRect(0, 0, size.width(), size.height());
      model::PaperSize paper = model::GetPaperSize(doc_.drawingSettings.paperSize);
      // The paper is centred on the model's origin: a width of 420 gives a window from -210 to
      // 210. The home and previous windows get the same bounds, so no earlier zoom remains in
      // them.
      double w = paper.width / 2, h = paper.height / 2;
      canvas.SetWindow(-w, -h, w, h);
      canvas.SetHomeWindow(-w, -h, w, h);
      canvas.SetPreviousWindow(-w, -h, w, h);
      doc_.ComputeExtent();
      Render();
      break;
    }
    case hints::kRender: Render(); break;
    default: InvalidateView(true); break;
  }
  emit viewChanged();
}

// The argument is ignored; both values mark the frame stale.
void CPLANOVIXView::InvalidateView(bool) {
  // Every paint after an invalidation renders afresh, so the view never shows a drawing older
  // than the last change; paints the windowing system asks for on its own copy the cached
  // frame.
  stale_ = true;
  update();
}

void CPLANOVIXView::SetMessageLine(const std::string& text) {
  messageLine_ = QString::fromStdString(text);
}

void CPLANOVIXView::ShowRubberBand(std::optional<PixelRect> band) {
  band_ = band;
  update();  // drawn over the cached frame, never by rendering the drawing again
}

// Builds the index on demand. The count test catches additions and removals not yet reported; a
// change that keeps the count, such as a move, depends on OnUpdate having dropped the index. The
// reference is good only until the index is next dropped or rebuilt.
const edit::EntityIndex& CPLANOVIXView::Index() {
  if (!index_ || index_->EntityCount() != doc_.entities.size()) index_ = std::make_unique<edit::EntityIndex>(doc_);
  return *index_;
}

// Call this before the OnUpdate for the same change, or that update throws the index away. Without
// an index there is nothing to follow; Index() builds a full one when asked.
void CPLANOVIXView::EntitiesChanged(const edit::EntityListChange& change) {
  if (!index_) return;
  index_->Apply(doc_, change);
  indexFollowed_ = true;
}

void CPLANOVIXView::ShowMarks(std::vector<ViewMark> marks) {
  marks_ = std::move(marks);
  update();  // drawn over the cached frame
}

void CPLANOVIXView::ShowPastePreview(std::optional<edit::ModelPoint> at) {
  pasteAt_ = at;
  update();
}

// Marks and preview belong to the command being left, so they go first. current_ is switched
// before SetState, so that the new command is already current while it sets itself up.
void CPLANOVIXView::MakeCurrent(MouseListener& command, int state) {
  marks_.clear();
  pasteAt_.reset();
  current_ = &command;
  current_->SetState(state);
  emit viewChanged();
}

void CPLANOVIXView::StartBasePointCommand(MouseListener& command) {
  MouseListener* previous = current_;
  // The state must be read before MakeCurrent, so the command knows both where to return and in
  // which state to resume.
  command.SetReturnCommand(previous, previous->GetState());
  MakeCurrent(command, 0);
}

void CPLANOVIXView::SetWaitCursor(bool on) {
  // Qt stacks override cursors, so each set needs exactly one restore. Ignoring repeated calls
  // keeps the pair balanced.
  if (on == waiting_) return;
  waiting_ = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void CPLANOVIXView::PaintMarks(QPainter& painter) {
  edit::ViewCanvas& canvas = Canvas();
  for (const ViewMark& mark : marks_) {
    // Marks hold red in the high byte, 0xRRGGBB, so 0xFF0000 is red.
    const QColor color((mark.rgb >> 16) & 0xFF, (mark.rgb >> 8) & 0xFF, mark.rgb & 0xFF);
    // Converted at each paint, so marks stay on their model points after a zoom. A circle's size
    // is in pixels and does not zoom: diameter 7 gives radius 3.5.
    const edit::ModelPoint a = canvas.ModelToDevice(mark.a.x, mark.a.y), b = canvas.ModelToDevice(mark.b.x, mark.b.y);
    painter.setPen(QPen(color, 1, mark.kind == ViewMark::Kind::DottedRectangle ? Qt::DotLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    if (mark.kind == ViewMark::Kind::Circle) {
      const double r = mark.diameterPixels / 2.0;
      painter.drawEllipse(QPointF(a.x, a.y), r, r);
    } else {
      // The two corners may come in any order; normalized() makes width and height positive.
      painter.drawRect(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized());
    }
  }
}

// Draws the document into an image and makes that the cached frame. With an empty client area it
// returns early and stale_ stays as it is, so a needed rendering is still due later.
void CPLANOVIXView::Render() {
  QSize size = DeviceSize();
  if (size.isEmpty()) return;
  // The frame before last lends its memory (a new image of this size would be cleared by the
  // system page by page); where someone still holds it, drawing copies it first.
  QImage image = std::move(spare_);
  if (image.size() != size || image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  }
  // Set on reused images as well, since the ratio may have changed; it makes the frame cover the
  // widget's logical size when painted.
  image.setDevicePixelRatio(devicePixelRatioF());
  FrameOptions options;
  options.blockPositions = blockPositionDisplay;
  options.messageLine = messageLine_;
  options.drawingFolder = doc_.Folder();
  // Logical resolution times the ratio: 96 at ratio 1.5 gives 144 device dots per inch.
  options.dotsPerInch = logicalDpiY() * devicePixelRatioF();
  if (printSettings && printSettings->areaKnown) {
    options.printAreaSet = true;
    options.printAreaWidth = printSettings->areaWidth;
    options.printAreaHeight = printSettings->areaHeight;
  }
  // The index is dropped at every update that did not bring it up to date (OnUpdate), so one
  // that is there follows the drawing.
  options.index = index_.get();
  RenderDocumentToImage(doc_, *canvas_, image, options);
  // The two images take turns: the old frame becomes the spare that the next Render draws into.
  spare_ = std::move(cache_);
  cache_ = std::move(image);
  stale_ = false;
  update();
}

// An area known from the print settings comes before the printAreaSize member, which may itself be
// empty.
std::optional<std::pair<double, double>> CPLANOVIXView::PrintAreaSize() const {
  if (printSettings && printSettings->areaKnown) return std::pair{printSettings->areaWidth, printSettings->areaHeight};
  return printAreaSize;
}

void CPLANOVIXView::StartPrintBasePoint() { StartBasePointCommand(PrintBasePointCommand()); }

// Uses the base command's Zoom whichever command is current, about the middle of the window:
// bounds of -100 and 300 give 100.
void CPLANOVIXView::ZoomAboutCentre(double factor) {
  const edit::ModelWindow w = Canvas().GetWindow();
  baseEditer_->Zoom(factor, (w.xmin + w.xmax) / 2, (w.ymin + w.ymax) / 2);
}

void CPLANOVIXView::paintEvent(QPaintEvent*) {
  // The size test also catches a changed pixel ratio, which alters the device size while the
  // logical size stays the same.
  if (stale_ || cache_.isNull() || cache_.size() != DeviceSize()) Render();
  QPainter painter(this);
  // A position left set is not enough: the preview shows only while the paste command is current.
  if (pasteAt_ && current_ == paste_.get()) {
    // The preview over a copy of the frame; the drawing is not rendered again.
    QImage frame = cache_.copy();
    DrawPastePreview(doc_, doc_.copyBuffer, *canvas_, frame, *pasteAt_, EditAid());
    painter.drawImage(QPointF(0, 0), frame);
  } else {
    painter.drawImage(QPointF(0, 0), cache_);
  }
  if (!marks_.empty()) {
    painter.save();
    // Marks are computed in device pixels, so the painter's own scaling is undone; at ratio 2 the
    // factor is 0.5.
    painter.scale(1 / devicePixelRatioF(), 1 / devicePixelRatioF());
    PaintMarks(painter);
    painter.restore();
  }
  if (band_) {
    // The rubber band of the both-button gesture: solid, 2 pixels, (72, 128, 64).
    qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setPen(QPen(QColor(72, 128, 64), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(band_->left, band_->top), QPoint(band_->right, band_->bottom)));
  }
}

void CPLANOVIXView::resizeEvent(QResizeEvent*) {
  // The device rectangle follows the client area; the window keeps its top-left corner and
  // scale as the canvas fits it.
  QSize size = DeviceSize();
  edit::ViewCanvas& canvas = Canvas();
  // Read before the device rectangle changes, so that SetWindow gets the bounds in force before
  // the resize.
  edit::ModelWindow w = canvas.GetWindow();
  canvas.SetDeviceRect(0, 0, size.width(), size.height());
  canvas.SetWindow(w.xmin, w.ymin, w.xmax, w.ymax);
  InvalidateView(true);
}

namespace {
// Qt reports the buttons held after the event: a press includes its own button, a release no
// longer does.
uint32_t MouseFlags(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? kMouseLeftHeld : 0u) | (buttons & Qt::RightButton ? kMouseRightHeld : 0u);
}
}  // namespace

// Tracking is on, so moves arrive with no button held too. Unlike clicks, they do not emit
// viewChanged.
void CPLANOVIXView::mouseMoveEvent(QMouseEvent* event) {
  QPoint p = DevicePoint(event->position());
  if (InsideClient(p)) current_->OnMouseMove(MouseFlags(event->buttons()), p.x(), p.y());
}

void CPLANOVIXView::mousePressEvent(QMouseEvent* event) {
  QPoint p = DevicePoint(event->position());
  if (!InsideClient(p)) return;
  setFocus(Qt::MouseFocusReason);
  // button() is the one that caused the event and picks the handler; buttons() only supplies the
  // flags.
  if (event->button() == Qt::LeftButton) current_->OnLButtonDown(MouseFlags(event->buttons()), p.x(), p.y());
  if (event->button() == Qt::RightButton) current_->OnRButtonDown(MouseFlags(event->buttons()), p.x(), p.y());
  emit viewChanged();
}

void CPLANOVIXView::mouseReleaseEvent(QMouseEvent* event) {
  QPoint p = DevicePoint(event->position());
  if (!InsideClient(p)) return;
  if (event->button() == Qt::LeftButton) current_->OnLButtonUp(MouseFlags(event->buttons()), p.x(), p.y());
  if (event->button() == Qt::RightButton) current_->OnRButtonUp(MouseFlags(event->buttons()), p.x(), p.y());
  emit viewChanged();
}

void CPLANOVIXView::wheelEvent(QWheelEvent* event) {
  QPoint p = DevicePoint(event->position());
  int delta = event->angleDelta().y();
  // A purely sideways scroll has no vertical delta and is not passed on.
  if (!InsideClient(p) || delta == 0) return;
  if (current_->OnMouseWheel(MouseFlags(event->buttons()), delta, p.x(), p.y())) event->accept();
}

void CPLANOVIXView::keyPressEvent(QKeyEvent* event) {
  int key = 0;
  switch (event->key()) {
    case Qt::Key_Left: key = kKeyLeft; break;
    case Qt::Key_Right: key = kKeyRight; break;
    case Qt::Key_Up: key = kKeyUp; break;
    case Qt::Key_Down: key = kKeyDown; break;
    case Qt::Key_Escape: key = kKeyEscape; break;
    // Codes below 0x100 pass unchanged, so the A key arrives as 0x41. Other special keys, such as
    // Return, become 0 and are left to QWidget.
    default: key = event->key() < 0x100 ? event->key() : 0; break;
  }
  if (key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  // The second argument is 2 for an auto-repeated key and 1 for a fresh press, so a command can
  // tell them apart.
  current_->OnKeyDown(key, event->isAutoRepeat() ? 2 : 1, 0);
}

}  // namespace planovix::app::qt
