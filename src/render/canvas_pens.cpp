// Pens, brushes, line widths, line types and the straight and zigzag lines drawn with them.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "render/canvas.h"
#include "render/level_of_detail.h"
#include "render/line_types.h"

namespace planovix::render {
namespace {

constexpr Argb kBlack{255, 0, 0, 0};

// Paper widths (millimetres) outside this range come from damaged or missing pen tables; a hairline is
// drawn instead of nothing or a blot.
constexpr float kMaxPrintWidth = 100;
constexpr float kFallbackPrintWidth = 0.02f;

// A zigzag with more teeth than this cannot be told from a straight line at any zoom, and a
// damaged length must not exhaust memory.
constexpr double kMaxZigzagSamples = 1e6;

}  // namespace

void TDPrnCanvas2d::SetPenColorNumber(int n) {
  ++penGeneration_;
  pen_.color = monochrome_ ? kBlack : Argb::FromColorRef(palette_.ColorAt(n));
}

void TDPrnCanvas2d::SetPenRGB(uint32_t colorRef) {
  ++penGeneration_;
  pen_.color = monochrome_ ? kBlack : Argb::FromColorRef(colorRef);
}

void TDPrnCanvas2d::SetBrushColorNumber(int n) { brush_ = Argb::FromColorRef(palette_.ColorAt(n)); }

void TDPrnCanvas2d::SetBrushRGB(uint32_t colorRef) { brush_ = Argb::FromColorRef(colorRef); }

void TDPrnCanvas2d::SetPenWidth(double w) {
  ++penGeneration_;
  currentWidth_ = w;
  if (!printing_) {
    pen_.width = 1;
    return;
  }
  float d = std::abs(static_cast<float>(w) * static_cast<float>(penScale_) *
                     static_cast<float>(printScale_));
  // The limits are millimetres on paper; the pen scale turns them into the output's device
  // unit (1 for vector pages and metafiles, dots per millimetre for raster pages and JPEG), so
  // a thick line on a raster page is not taken for a damaged width and drawn as a hairline.
  const float unitsPerMm = penScale_ > 0 ? static_cast<float>(penScale_) : 1.0f;
  if (!(d > 0 && d <= kMaxPrintWidth * unitsPerMm)) d = kFallbackPrintWidth * unitsPerMm;
  pen_.width = d;
}

void TDPrnCanvas2d::SetLineType(int lineType) {
  ++penGeneration_;
  if (!printing_ && lineType == screenLineType_) return;
  screenLineType_ = printing_ ? -1 : lineType;
  std::span<const float> pattern = LineTypePattern(lineType);
  if (pattern.empty()) {
    pen_.dashes.clear();
    return;
  }
  // The surface measures dashes in pen widths. On screen the pen is one pixel, so a unit is
  // 96/25.4 pixels at every zoom; on paper a unit of 1/width keeps the pattern's length in
  // millimetres whatever the pen width.
  float unit;
  if (!printing_) {
    unit = 96.0f / 25.4f;
  } else {
    float c = static_cast<float>(resolution_ / 25.4);
    unit = c / (static_cast<float>(currentWidth_) * c);
    if (!std::isfinite(unit)) {
      // A width of 0 (or no resolution) has no such unit; the device width is then the
      // hairline fallback, and this unit keeps the pattern in millimetres on it.
      unit = static_cast<float>(penScale_ * printScale_) / pen_.width;
    }
    unit = std::abs(unit);
  }
  pen_.dashes.resize(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) pen_.dashes[i] = pattern[i] * unit;
}

void TDPrnCanvas2d::DrawLine(double x1, double y1, double x2, double y2) {
  lastPoint_ = {x2, y2};
  DrawDeviceSegment(Map(x1, y1), Map(x2, y2));
}

void TDPrnCanvas2d::DrawDeviceSegment(PointF a, PointF b) {
  // Most lines of a big drawing seen whole are dots: this is StrokeDot and OffDevice for one
  // segment, worked out without their loops.
  if (levelOfDetail_) {
    const auto [left, right] = std::minmax(a.x, b.x);
    const auto [top, bottom] = std::minmax(a.y, b.y);
    const float reach = pen_.width + 1;
    if (right < shownLeft_ - reach || left > shownRight_ + reach || bottom < shownTopLod_ - reach ||
        top > shownBottomLod_ + reach) {
      return;
    }
    if (right - left < kDotSize && bottom - top < kDotSize && pen_.width > 0 && pen_.width <= kDotSize) {
      const float dx = right - left, dy = bottom - top;
      float ink = std::sqrt(dx * dx + dy * dy) * pen_.width;
      if (pen_.dashes.empty()) ink += std::numbers::pi_v<float> / 4 * pen_.width * pen_.width;
      if (ink > 0) EmitInk({(left + right) / 2, (top + bottom) / 2}, std::min(ink, 1.0f), pen_.color);
      return;
    }
  }
  const std::array<PointF, 2> points{a, b};
  EmitPolyline(points);
}

void TDPrnCanvas2d::DrawOutline(std::span<const model::Point2, 4> corners) {
  std::array<PointF, 5> outline;
  for (size_t i = 0; i < 4; ++i) outline[i] = Map(corners[i].x, corners[i].y);
  outline[4] = outline[0];
  lastPoint_ = corners[3];
  if (levelOfDetail_) {
    if (OffDevice(outline)) return;
    if (const std::optional<Dot> dot = StrokeDot(outline, pen_)) {
      EmitInk(dot->at, dot->coverage, pen_.color);
      return;
    }
  }
  DrawDeviceSegment(outline[0], outline[3]);
  DrawDeviceSegment(outline[0], outline[1]);
  DrawDeviceSegment(outline[1], outline[2]);
  DrawDeviceSegment(outline[2], outline[3]);
}

void TDPrnCanvas2d::StrokeDevice(std::vector<PointF>& points) {
  if (levelOfDetail_) {
    if (OffDevice(points)) return;
    if (const std::optional<Dot> dot = StrokeDot(points, pen_)) {
      EmitInk(dot->at, dot->coverage, pen_.color);
      return;
    }
    SimplifyPolyline(points);
  }
  EmitPolyline(points);
}

bool TDPrnCanvas2d::OffDevice(std::span<const PointF> points) const {
  if (points.empty()) return true;
  float left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (const PointF& p : points.subspan(1)) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const float reach = pen_.width + 1;
  // Not finite points compare false and are handed on, for the emitters to refuse.
  return right < shownLeft_ - reach || left > shownRight_ + reach || bottom < shownTopLod_ - reach ||
         top > shownBottomLod_ + reach;
}

std::vector<model::Point2> TDPrnCanvas2d::ZigzagVertices(double x1, double y1, double x2,
                                                         double y2) const {
  const double ex = x2 - x1, ey = y2 - y1;
  const double lengthSquared = ex * ex + ey * ey;
  if (!(lengthSquared >= 0.00001)) return {};
  const double length = std::sqrt(lengthSquared);
  const double s = zigzagSpacing_;
  if (s > length) return {};
  // A step of 0 (line type 10 keeps none in the file) would never reach the end point, and
  // too many teeth are invisible: both are drawn as the straight line.
  if (!(s > 0) || length / s > kMaxZigzagSamples) return {{x1, y1}, {x2, y2}};

  std::vector<model::Point2> vertices;
  vertices.reserve(static_cast<size_t>(length / s) + 4);
  vertices.push_back({x1, y1});
  model::Point2 previous{x1, y1};
  for (int k = 0;; ++k) {
    // k * s / L rather than a running sum, so that a step dividing the length ends exactly on 1.
    const double t = k * s / length;
    const model::Point2 q{x1 + t * ex, y1 + t * ey};
    const model::Point2 mid{(previous.x + q.x) / 2, (previous.y + q.y) / 2};
    const double vx = q.x - mid.x, vy = q.y - mid.y;
    // Turned about the midpoint: a quarter turn left for even samples, right for odd ones.
    if (k % 2 == 0) {
      vertices.push_back({mid.x - vy, mid.y + vx});
    } else {
      vertices.push_back({mid.x + vy, mid.y - vx});
    }
    previous = q;
    if (t >= 1) break;
  }
  vertices.push_back({x2, y2});
  return vertices;
}

void TDPrnCanvas2d::DrawZigzagLine(double x1, double y1, double x2, double y2) {
  const std::vector<model::Point2> vertices = ZigzagVertices(x1, y1, x2, y2);
  if (vertices.empty()) return;
  std::vector<PointF> points;
  points.reserve(vertices.size());
  for (const model::Point2& v : vertices) points.push_back(Map(v.x, v.y));
  pen_.dashes.clear();
  screenLineType_ = -1;
  ++penGeneration_;
  StrokeDevice(points);
  lastPoint_ = {x2, y2};
}

}  // namespace planovix::render
