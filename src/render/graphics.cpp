#include "render/graphics.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace planovix::render {

Affine Affine::Rotation(double degrees) {
  double r = degrees * std::numbers::pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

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
  const float d = 2 * std::sqrt(std::max(coverage, 0.0f) / std::numbers::pi_v<float>);
  FillEllipse(at, d, d, color);
}

void Graphics::StrokePath(const Path& path, const Pen& pen) {
  // Chords per curve: fine enough for the few outputs that would rather have curves.
  constexpr int kChords = 16;
  std::vector<PointF> line;
  auto flush = [&] {
    if (line.size() >= 2) DrawPolyline(line, pen);
    line.clear();
  };
  auto at = [](float t, std::initializer_list<PointF> control) {
    // De Casteljau over the control points.
    std::vector<PointF> p(control);
    for (size_t level = p.size() - 1; level > 0; --level)
      for (size_t i = 0; i < level; ++i) p[i] = {p[i].x + t * (p[i + 1].x - p[i].x), p[i].y + t * (p[i + 1].y - p[i].y)};
    return p[0];
  };
  const std::vector<PointF>& pts = path.points();
  size_t k = 0;
  for (Path::Verb verb : path.verbs()) {
    switch (verb) {
      case Path::Verb::MoveTo:
        flush();
        line.push_back(pts[k++]);
        break;
      case Path::Verb::LineTo:
        line.push_back(pts[k++]);
        break;
      case Path::Verb::QuadTo:
      case Path::Verb::CubicTo: {
        const bool cubic = verb == Path::Verb::CubicTo;
        const PointF start = line.empty() ? pts[k] : line.back();
        for (int i = 1; i <= kChords; ++i) {
          const float t = float(i) / kChords;
          line.push_back(cubic ? at(t, {start, pts[k], pts[k + 1], pts[k + 2]}) : at(t, {start, pts[k], pts[k + 1]}));
        }
        k += cubic ? 3 : 2;
        break;
      }
      case Path::Verb::Close:
        if (!line.empty()) line.push_back(line.front());
        flush();
        break;
    }
  }
  flush();
}

}  // namespace planovix::render
