#pragma once
// The map every entity transform applies to its points: scale about a centre, turn about the
// same centre, then move.
#include <cmath>

#include "model/geometry.h"

namespace planovix::model {

class PointTransform {
 public:
  PointTransform(double cx, double cy, double dx, double dy, double sx, double sy, double angle)
      : cx(cx), cy(cy), dx(dx), dy(dy), sx(sx), sy(sy), angle(angle),
        cosA(angle != 0 ? std::cos(angle) : 1.0), sinA(angle != 0 ? std::sin(angle) : 0.0) {}

  Point2 Apply(Point2 p) const {
    p = Scale(p);
    if (angle != 0) p = Turn(p);
    return {p.x + dx, p.y + dy};
  }
  void Apply(double& x, double& y) const {
    Point2 p = Apply(Point2{x, y});
    x = p.x;
    y = p.y;
  }

  // The single steps, for entities that rebuild their shape between them.
  Point2 Scale(Point2 p) const { return {p.x * sx + (1 - sx) * cx, p.y * sy + (1 - sy) * cy}; }
  Point2 Turn(Point2 p) const {
    double x = p.x - cx, y = p.y - cy;
    return {cx + x * cosA - y * sinA, cy + x * sinA + y * cosA};
  }

  const double cx, cy, dx, dy, sx, sy, angle;

 private:
  const double cosA, sinA;
};

}  // namespace planovix::model
