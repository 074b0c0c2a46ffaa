#include "app/qt/render_frame.h"

#include "app/qt/screen_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/jww_doc.h"
#include "model/palette.h"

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

void RenderDocumentToImage(const model::CJwwDoc& doc, ScreenCanvas& canvas, QImage& image,
                           const FrameOptions& options) {
  // Markers and text are placed in device pixels, whatever the screen's pixel ratio.
  qreal ratio = image.devicePixelRatio();
  image.setDevicePixelRatio(1);
  QPainter painter(&image);
  painter.setClipRect(image.rect());
  painter.fillRect(image.rect(), canvas.palette.Size() > 0 ? FromColorRef(canvas.palette.ColorAt(0)) : Qt::white);

  const model::DrawingSettings& s = doc.drawingSettings;
  if (options.printAreaSet) {
    ModelPoint a = canvas.ModelToDevice(s.printOriginX - options.printAreaWidth / 2, s.printOriginY + options.printAreaHeight / 2);
    ModelPoint b = canvas.ModelToDevice(s.printOriginX + options.printAreaWidth / 2, s.printOriginY - options.printAreaHeight / 2);
    painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)));
    DrawMarker(painter, canvas, s.printOriginX, s.printOriginY, Qt::red);
  } else {
    DrawMarker(painter, canvas, s.editBaseX, s.editBaseY, QColor(255, 255, 0));
    DrawMarker(painter, canvas, s.printOriginX, s.printOriginY, Qt::red);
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
