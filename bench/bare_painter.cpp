/*
 * Finds how fast plain QPainter strokes what the renderer produces. The constructor draws the
 * document once through a capturing surface, and Replay strokes the kept polylines without going
 * back to document or canvas. ShowWholeDrawing belongs before the capture, since it sets the
 * window the canvas draws through.
 */
#include "bare_painter.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "model/jww_doc.h"
#include "render/canvas.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"

namespace planovix::bench {
namespace {

// Keeps the polylines the renderer asks for and counts the rest.
class CapturingGraphics : public render::Graphics {
 public:
  explicit CapturingGraphics(std::vector<BarePainterReplay::Polyline>& polylines, size_t& fills)
      : polylines_(polylines), fills_(fills) {}
  void DrawPolyline(std::span<const render::PointF> points, const render::Pen& pen) override {
    BarePainterReplay::Polyline p{pen, {}};
    // The span is only a view, so the points are copied, already in the type Replay hands to Qt.
    for (auto q : points) p.points.emplace_back(q.x, q.y);
    polylines_.push_back(std::move(p));
  }
  void FillPolygon(std::span<const render::PointF>, render::Argb) override { ++fills_; }
  void FillPath(const render::Path&, render::Argb) override { ++fills_; }
  void FillEllipse(render::PointF, float, float, render::Argb) override { ++fills_; }
  void DrawImage(const render::ImageData&, render::RectF, render::RectF, const render::Affine&) override {}
  void SetClip(render::RectF) override {}
  void ResetClip() override {}
  float DpiX() const override { return 96; }
  float DpiY() const override { return 96; }

 private:
  std::vector<BarePainterReplay::Polyline>& polylines_;
  size_t& fills_;
};

}  // namespace

void ShowWholeDrawing(render::TDPrnCanvas2d& canvas, const model::CJwwDoc& doc) {
  render::ResetScreen(canvas, kFrameWidth, kFrameHeight, doc.drawingSettings.paperSize);
  const model::Bounds& e = doc.drawExtent;
  // The frame's proportions plus 2 %, the surplus split above and below: an extent of 400 × 100
  // gives max(100, 225) × 1.02 = 229.5, so 64.75 is added on each side.
  const double h = std::max(e.height, e.width * kFrameHeight / kFrameWidth) * 1.02;
  canvas.SetWindow(e.x, e.y - (h - e.height) / 2, e.x + e.width, e.y + e.height + (h - e.height) / 2);
}

BarePainterReplay::BarePainterReplay(const model::CJwwDoc& doc, render::TDPrnCanvas2d& canvas) {
  CapturingGraphics captured(polylines_, fills_);
  // The surface is a local, so the canvas must let go of it before the constructor returns.
  canvas.SetGraphics(&captured);
  render::DrawEntities(doc, canvas, {});
  canvas.SetGraphics(nullptr);
}

void BarePainterReplay::Replay(bool antialias) const {
  QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  const render::Pen* last = nullptr;
  for (const auto& p : polylines_) {
    // Runs of equal pens share one QPen; `last` stays valid because polylines_ does not change
    // here.
    if (!last || !(p.pen == *last)) {
      QPen pen(QColor(p.pen.color.r, p.pen.color.g, p.pen.color.b, p.pen.color.a));
      pen.setWidthF(p.pen.width);
      if (p.pen.dashes.empty()) {
        pen.setCapStyle(Qt::RoundCap);
      } else {
        QList<qreal> dashes(p.pen.dashes.begin(), p.pen.dashes.end());
        // QPen wants an even number of entries, so an odd pattern is doubled: 4 2 1 becomes 4 2 1
        // 4 2 1.
        if (dashes.size() % 2) dashes.append(QList<qreal>(dashes));
        pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);
      }
      painter.setPen(pen);
      last = &p.pen;
    }
    painter.drawPolyline(p.points.data(), static_cast<int>(p.points.size()));
  }
  painter.end();
  benchmark::DoNotOptimize(image.constBits());
}

}  // namespace planovix::bench
