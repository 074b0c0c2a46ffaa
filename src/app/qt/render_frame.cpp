#include "app/qt/render_frame.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/qt/screen_canvas.h"
#include "edit/entity_index.h"
#include "model/jww_doc.h"
#include "platform/qt/qt_graphics.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "util/messages.h"

namespace planovix::app::qt {

std::unique_ptr<ScreenCanvas> MakeScreenCanvas() { return std::make_unique<ScreenCanvas>(); }
edit::ViewCanvas& AsViewCanvas(ScreenCanvas& canvas) { return canvas; }

namespace {

QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A circle of 6 pixels' diameter (screen pixels: larger on a high-density screen).
void DrawMarker(QPainter& painter, const ScreenCanvas& canvas, double x, double y, const QColor& color,
                qreal ratio) {
  edit::ModelPoint p = canvas.ModelToDevice(x, y);
  painter.setPen(QPen(color, ratio));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(p.x, p.y), 3 * ratio, 3 * ratio);
}

// Beyond the device, in pixels, where an entity may still ink it: a screen line's pen and its
// antialiased edge.
constexpr double kShownMargin = 4;

}  // namespace

// Past half the drawing the whole list is walked: that costs less than asking the index.
std::optional<std::vector<uint32_t>> EntitiesShownInFrame(const model::CJwwDoc& doc, const ScreenCanvas& screen,
                                                          const QImage& image, const edit::EntityIndex* index) {
  if (!index || index->EntityCount() != doc.entities.size()) return std::nullopt;
  const edit::ModelPoint a = screen.DeviceToModel(-kShownMargin, -kShownMargin);
  const edit::ModelPoint b = screen.DeviceToModel(image.width() + kShownMargin, image.height() + kShownMargin);
  const model::Bounds area{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  return index->MayDrawIn(area, doc.entities.size() / 2);
}

void RenderDocumentToImage(model::CJwwDoc& doc, ScreenCanvas& screen, QImage& image, const FrameOptions& options) {
  // The drawing is mapped in device pixels; the view's own marks and text are sized in screen
  // pixels, so that they read the same on a high-density screen.
  qreal ratio = image.devicePixelRatio();
  image.setDevicePixelRatio(1);
  render::TDPrnCanvas2d& canvas = screen.canvas;
  render::ConfigureScreen(canvas, image.width(), image.height());
  canvas.SetLevelOfDetail(true);  // a frame of pixels: what a pixel cannot show is not drawn in full

  const model::TDPalette& palette = canvas.palette();
  image.fill(options.background ? *options.background
                                : palette.Size() > 0 ? FromColorRef(palette.ColorAt(0)) : QColor(Qt::white));

  QPainter painter(&image);
  painter.setClipRect(image.rect());
  // The screen's dots per inch in device pixels: the grid is left out where its lines would
  // come closer than 8 points.
  platform::QtGraphicsOptions surface;
  surface.dpiX = surface.dpiY = static_cast<float>(options.dotsPerInch);
  surface.dotTarget = &image;
  surface.dotClip = image.rect();
  {
    platform::QtGraphics graphics(painter, surface);
    canvas.SetGraphics(&graphics);
    if (canvas.gridVisible()) {
      canvas.SelectGridColorsForBackground();
      canvas.DrawGrid();
    }
    if (options.blockPositions) render::DrawBlockMarkers(doc, canvas, options.drawingFolder);
    render::DrawContext ctx = render::MakeDrawContext(canvas, doc, options.drawingFolder);
    ctx.deadline = std::chrono::steady_clock::now() + options.drawingTime;
    if (const std::optional<std::vector<uint32_t>> shown = EntitiesShownInFrame(doc, screen, image, options.index)) {
      render::DrawEntities(doc, ctx, *shown);
    } else {
      render::DrawEntities(doc, ctx);
    }
    if (ctx.stoppedAtDeadline) {
      util::SetStatusMessage("【表示】描画が %lld 秒を超えたため, それまでに描いた図形だけを表示しています.",
                             static_cast<long long>(std::chrono::ceil<std::chrono::seconds>(options.drawingTime).count()));
    }
    canvas.SetGraphics(nullptr);
  }
  canvas.SetLevelOfDetail(false);  // the canvas serves paper outputs too
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(image.rect());
  const model::DrawingSettings& s = doc.drawingSettings;
  if (options.printAreaSet) {
    edit::ModelPoint a = screen.ModelToDevice(s.printOriginX - options.printAreaWidth / 2, s.printOriginY + options.printAreaHeight / 2);
    edit::ModelPoint b = screen.ModelToDevice(s.printOriginX + options.printAreaWidth / 2, s.printOriginY - options.printAreaHeight / 2);
    painter.setPen(QPen(Qt::red, ratio, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)));
    DrawMarker(painter, screen, s.printOriginX, s.printOriginY, Qt::red, ratio);
  } else if (options.baseMarkers) {
    DrawMarker(painter, screen, s.editBaseX, s.editBaseY, QColor(255, 255, 0), ratio);
    DrawMarker(painter, screen, s.printOriginX, s.printOriginY, Qt::red, ratio);
  }

  if (!options.messageLine.isEmpty()) {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(qRound(12 * ratio));
    painter.setFont(font);
    QRectF layout(5 * ratio, 5 * ratio, 750 * ratio, 30 * ratio);
    QRectF bounds = painter.boundingRect(layout, Qt::AlignLeft | Qt::AlignTop, options.messageLine);
    painter.fillRect(bounds, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(layout, Qt::AlignLeft | Qt::AlignTop, options.messageLine);
  }
  painter.end();
  image.setDevicePixelRatio(ratio);
}

}  // namespace planovix::app::qt
