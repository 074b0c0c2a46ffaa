/*
 * Decides whether a stroke or polygon is small enough to be replaced by one dot, and thins out
 * polylines. Both dot functions take the bounding box, give up when there is none, then measure
 * the ink in square device units and return it, capped at 1, at the centre of the box. The
 * simplification works separately, on the caller's vector in place.
 */
#include "render/level_of_detail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planovix::render {
namespace {

struct Box {
  float left, top, right, bottom;
};

// The box of `points`, or none when it is wider or higher than a dot (or not finite).
std::optional<Box> DotBox(std::span<const PointF> points) {
  if (points.empty()) return std::nullopt;
  Box b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PointF& p : points.subspan(1)) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.top = std::min(b.top, p.y);
    b.bottom = std::max(b.bottom, p.y);
  }
  // Negated so that a NaN extent, left by a NaN in the first point, also yields no box.
  if (!(b.right - b.left < kDotSize && b.bottom - b.top < kDotSize)) return std::nullopt;
  return b;
}

PointF Centre(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

bool IsDashed(const Pen& pen) {
  return std::any_of(pen.dashes.begin(), pen.dashes.end(), [](float d) { return d > 0; });
}

// The square of the distance from p to the segment ab.
float SegmentDistance2(PointF p, PointF a, PointF b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  // When a equals b, as with the ends of a closed polyline, t is 0 and the distance is taken to a,
  // which avoids a division by zero.
  float t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

}  // namespace

std::optional<Dot> StrokeDot(std::span<const PointF> points, const Pen& pen) {
  if (!(pen.width > 0 && pen.width <= kDotSize)) return std::nullopt;
  const std::optional<Box> box = DotBox(points);
  if (!box) return std::nullopt;
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
    length += std::sqrt(dx * dx + dy * dy);
  }
  double ink;
  if (IsDashed(pen)) {
    // Flat ends; a pattern's first dash is longer than anything that fits in a dot.
    ink = length * pen.width;
  } else {
    // The two round ends make one full circle: a single point with width 1 leaves π/4 ≈ 0.785 of
    // ink.
    ink = length * pen.width + std::numbers::pi / 4 * pen.width * pen.width;
  }
  // Stops zero ink, such as a single point with a dashed pen, and also NaN from a later point,
  // which min and max pass over in the box.
  if (!(ink > 0)) return std::nullopt;
  return Dot{Centre(*box), static_cast<float>(std::min(ink, 1.0))};
}

std::optional<Dot> FillDot(std::span<const PointF> points) {
  if (points.size() < 3) return std::nullopt;
  const std::optional<Box> box = DotBox(points);
  if (!box) return std::nullopt;
  double twiceArea = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const PointF a = points[i], b = points[(i + 1) % points.size()];
    twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  // The sign only tells which way the polygon runs, so it is dropped: (0,0), (0.5,0), (0,0.5)
  // gives 0.25 / 2 = 0.125.
  const double area = std::abs(twiceArea) / 2;
  if (!(area > 0)) return std::nullopt;
  return Dot{Centre(*box), static_cast<float>(std::min(area, 1.0))};
}

void SimplifyPolyline(std::vector<PointF>& points, float tolerance) {
  if (points.size() <= 2) return;
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  // Spans still to look at, by their end points.
  std::vector<std::pair<size_t, size_t>> spans{{0, points.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    float farthest = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
      float d = SegmentDistance2(points[i], points[first], points[last]);
      if (std::isnan(d)) d = INFINITY;  // a point without a place is kept
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    // With no points in between, `at` is still first. Distances are squared, so a tolerance of
    // 0.25 is compared as 0.0625.
    if (at == first || farthest <= tolerance * tolerance) continue;
    keep[at] = true;
    spans.push_back({first, at});
    spans.push_back({at, last});
  }
  size_t out = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (keep[i]) points[out++] = points[i];
  }
  points.resize(out);
}

}  // namespace planovix::render
