// The canvas's one way to its graphics: every shape it draws is handed over here, with finite
// points only, cut to the box around the output when it reaches far beyond it, and counted as
// the work of the pass.
#include <cmath>
#include <numeric>

#include "render/canvas.h"
#include "render/device_clip.h"

namespace planovix::render {

DeviceBox TDPrnCanvas2d::FarBox() const {
  // The output's rectangle in drawn units and as much again on every side: a cut there lies
  // well outside what shows, pen widths and smoothing included.
  const double m = magnification_;
  const double margin = std::max(devRight_ - devLeft_, devBottom_ - devTop_) * std::abs(m) + 64;
  const double x1 = devLeft_ * m, x2 = devRight_ * m, y1 = devTop_ * m, y2 = devBottom_ * m;
  return {std::min(x1, x2) - margin, std::min(y1, y2) - margin, std::max(x1, x2) + margin,
          std::max(y1, y2) + margin};
}

void TDPrnCanvas2d::EmitPolyline(std::span<const PointF> points) {
  if (points.size() < 2 || !AllFinite(points)) return;
  const DeviceBox box = FarBox();
  if (AllWithin(points, box)) {
    pointsDrawn_ += points.size();
    graphics_->DrawPolyline(points, pen_);
    return;
  }
  const double period = std::accumulate(pen_.dashes.begin(), pen_.dashes.end(), 0.0) * pen_.width;
  for (const std::vector<PointF>& piece : ClipPolyline(points, box, std::isfinite(period) ? period : 0)) {
    pointsDrawn_ += piece.size();
    graphics_->DrawPolyline(piece, pen_);
  }
}

void TDPrnCanvas2d::EmitPolygon(std::span<const PointF> points) {
  if (points.size() <= 2 || !AllFinite(points)) return;
  const DeviceBox box = FarBox();
  if (AllWithin(points, box)) {
    pointsDrawn_ += points.size();
    graphics_->FillPolygon(points, brush_);
    return;
  }
  const std::vector<PointF> clipped = ClipPolygon(points, box);
  if (clipped.size() <= 2) return;
  pointsDrawn_ += clipped.size();
  graphics_->FillPolygon(clipped, brush_);
}

void TDPrnCanvas2d::EmitPath(const Path& path, bool fill) {
  if (path.Empty() || !AllFinite(path.points())) return;
  const DeviceBox box = FarBox();
  if (AllWithin(path.points(), box)) {
    pointsDrawn_ += path.points().size();
    if (fill) {
      graphics_->FillPath(path, brush_);
    } else {
      graphics_->StrokePath(path, pen_);
    }
    return;
  }
  // Beyond the box the curves go as chords, cut like any polyline or polygon. Each figure of
  // a filled path is cut on its own: the winding around every point inside the box stays.
  Path cut;
  for (const Figure& figure : FlattenPath(path)) {
    if (!fill) {
      EmitPolyline(figure.points);
      continue;
    }
    const std::vector<PointF> clipped = ClipPolygon(figure.points, box);
    if (clipped.size() <= 2) continue;
    cut.MoveTo(clipped[0]);
    for (size_t i = 1; i < clipped.size(); ++i) cut.LineTo(clipped[i]);
    cut.Close();
  }
  if (cut.Empty()) return;
  pointsDrawn_ += cut.points().size();
  graphics_->FillPath(cut, brush_);
}

void TDPrnCanvas2d::EmitDot(PointF center, float diameter) {
  if (!AllFinite({&center, 1}) || !std::isfinite(diameter) || !FarBox().Contains(center)) return;
  ++pointsDrawn_;
  graphics_->FillEllipse(center, diameter, diameter, brush_);
}

void TDPrnCanvas2d::EmitInk(PointF at, float coverage, Argb color) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  ++pointsDrawn_;
  graphics_->InkDot(at, coverage, color);
}

}  // namespace planovix::render
