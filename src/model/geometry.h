#pragma once
#include <algorithm>
#include <initializer_list>

namespace planovix::model {

struct Point2 {
  double x = 0, y = 0;
  bool operator==(const Point2&) const = default;
};

// An axis-aligned box: left x, bottom y, width, height.
struct Bounds {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

// The smallest box holding every point (at least one).
inline Bounds BoxOf(std::initializer_list<Point2> points) {
  double left = points.begin()->x, right = left;
  double bottom = points.begin()->y, top = bottom;
  for (const Point2& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return {left, bottom, right - left, top - bottom};
}

// The square box of a circle: every point within `reach` of the centre.
inline Bounds BoxAround(Point2 centre, double reach) {
  return {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
}

// The smallest box holding both boxes.
inline Bounds Unite(const Bounds& a, const Bounds& b) {
  double left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  double right = std::max(a.x + a.width, b.x + b.width);
  double top = std::max(a.y + a.height, b.y + b.height);
  return {left, bottom, right - left, top - bottom};
}

}  // namespace planovix::model
