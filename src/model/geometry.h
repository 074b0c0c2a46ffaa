#pragma once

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

}  // namespace planovix::model
