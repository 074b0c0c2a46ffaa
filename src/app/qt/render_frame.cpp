#include "app/qt/render_frame.h"

#include <QFont>
#include <QPainter>

#include "app/qt/screen_canvas.h"
#include "model/jww_doc.h"
#include "platform/qt/qt_graphics.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"

namespace planovix::app::qt {

std::unique_ptr<ScreenCanvas> MakeScreenCanvas() { return std::make_unique<ScreenCanvas>(); }
ViewCanvas& AsViewCanvas(ScreenCanvas& canvas) { return canvas; }

namespace {

QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void DrawMarker(QPainter& painter, const ScreenCanvas& canvas, double x, double y, const QColor& color) {
  ModelPoint p = canvas.ModelToDevice(x, y);
  painter.setPen(QPen(color, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(p.x, p.y), 3, 3);
}

}  // namespace

void RenderDocumentToImage(model::CJwwDoc& doc, ScreenCanvas& screen, QImage& image, const FrameOptions& options) {
  // The frame is laid out in device pixels, whatever the screen's pixel ratio.
  qreal ratio = image.devicePixelRatio();
  image.setDevicePixelRatio(1);
  render::TDPrnCanvas2d& canvas = screen.canvas;
  render::ConfigureScreen(canvas, image.width(), image.height());

  const model::TDPalette& palette = canvas.palette();
  image.fill(palette.Size() > 0 ? FromColorRef(palette.ColorAt(0)) : QColor(Qt::white));

  QPainter painter(&image);
  painter.setClipRect(image.rect());
  // The screen's dots per inch in device pixels: the grid is left out where its lines would
  // come closer than 8 points.
  platform::QtGraphicsOptions surface;
  surface.dpiX = surface.dpiY = static_cast<float>(options.dotsPerInch);
  {
    platform::QtGraphics graphics(painter, surface);
    canvas.SetGraphics(&graphics);
    if (canvas.gridVisible()) {
      canvas.SelectGridColorsForBackground();
      canvas.DrawGrid();
    }
    if (options.blockPositions) render::DrawBlockMarkers(doc, canvas, options.drawingFolder);
    render::DrawEntities(doc, canvas, options.drawingFolder);
    canvas.SetGraphics(nullptr);
  }
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(image.rect());
  const model::DrawingSettings& s = doc.drawingSettings;
  if (options.printAreaSet) {
    ModelPoint a = screen.ModelToDevice(s.printOriginX - options.printAreaWidth / 2, s.printOriginY + options.printAreaHeight / 2);
    ModelPoint b = screen.ModelToDevice(s.printOriginX + options.printAreaWidth / 2, s.printOriginY - options.printAreaHeight / 2);
    painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)));
    DrawMarker(painter, screen, s.printOriginX, s.printOriginY, Qt::red);
  } else {
    DrawMarker(painter, screen, s.editBaseX, s.editBaseY, QColor(255, 255, 0));
    DrawMarker(painter, screen, s.printOriginX, s.printOriginY, Qt::red);
  }

  if (!options.messageLine.isEmpty()) {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(12);
    painter.setFont(font);
    QRectF layout(5, 5, 750, 30);
    QRectF bounds = painter.boundingRect(layout, Qt::AlignLeft | Qt::AlignTop, options.messageLine);
    painter.fillRect(bounds, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(layout, Qt::AlignLeft | Qt::AlignTop, options.messageLine);
  }
  painter.end();
  image.setDevicePixelRatio(ratio);
}

}  // namespace planovix::app::qt
