/*
 * Implements the affine arithmetic, the building of paths and the default drawing fallbacks of a
 * surface. A path keeps verbs and points in two separate lists, so each verb must push exactly the
 * points its kind needs, or a reader walking both would lose step.
 */
#include "render/graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/device_clip.h"

namespace planovix::render {

Affine Affine::Rotation(double degrees) {
  double r = degrees * std::numbers::pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

// Points are row vectors, so this matrix stands on the left and its offset also passes through n:
// Translation(10, 0).Then(Scaling(2, 2)) gives dx = 20.
Affine Affine::Then(const Affine& n) const {
  return {m11 * n.m11 + m12 * n.m21,      m11 * n.m12 + m12 * n.m22,
          m21 * n.m11 + m22 * n.m21,      m21 * n.m12 + m22 * n.m22,
          dx * n.m11 + dy * n.m21 + n.dx, dx * n.m12 + dy * n.m22 + n.dy};
}

void Path::MoveTo(PointF p) {
  verbs_.push_back(Verb::MoveTo);
  points_.push_back(p);
}

void Path::LineTo(PointF p) {
  verbs_.push_back(Verb::LineTo);
  points_.push_back(p);
}

void Path::QuadTo(PointF control, PointF end) {
  verbs_.push_back(Verb::QuadTo);
  points_.push_back(control);
  points_.push_back(end);
}

void Path::CubicTo(PointF c1, PointF c2, PointF end) {
  verbs_.push_back(Verb::CubicTo);
  points_.push_back(c1);
  points_.push_back(c2);
  points_.push_back(end);
}

void Path::Close() { verbs_.push_back(Verb::Close); }

void Path::Append(const Path& other) {
  verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
  points_.insert(points_.end(), other.points_.begin(), other.points_.end());
}

void Path::Transform(const Affine& t) {
  for (PointF& p : points_) p = t.Map(p);
}

void Graphics::InkDot(PointF at, float coverage, Argb color) {
  // Solves area = π·d²/4 for the diameter: coverage 1 gives d ≈ 1.13. A negative coverage counts
  // as 0.
  const float d = 2 * std::sqrt(std::max(coverage, 0.0f) / std::numbers::pi_v<float>);
  FillEllipse(at, d, d, color);
}

void Graphics::StrokePath(const Path& path, const Pen& pen) {
  for (const Figure& figure : FlattenPath(path)) {
    if (figure.points.size() >= 2) DrawPolyline(figure.points, pen);
  }
}

}  // namespace planovix::render
