// The screen grid: minor and major lines counted from the grid origin, and the two axes.
#include <algorithm>
#include <cmath>

#include "render/canvas.h"

namespace planovix::render {
namespace {

// Below this many points between major lines the grid would be a grey wash.
constexpr double kMinMajorSpacingPoints = 8;
// Line counts stay exact integers in a double well below this.
constexpr double kMaxGridCount = 1e15;

}  // namespace

void TDPrnCanvas2d::SelectGridColorsForBackground() {
  const Argb bg = Argb::FromColorRef(palette_.ColorAt(0));
  const double luminance = 0.299 * bg.r / 255.0 + 0.587 * bg.g / 255.0 + 0.114 * bg.b / 255.0;
  if (luminance > 0.9) {
    gridColors_ = kLightGridColors;
  } else if (luminance > 0.1) {
    gridColors_ = kMidGridColors;
  } else {
    gridColors_ = kDarkGridColors;
  }
}

void TDPrnCanvas2d::DrawGrid() {
  if (printing_ || !gridVisible_) return;
  ++penGeneration_;  // the grid sets the pen's colour itself
  SetLineType(1);
  pen_.width = 1;

  const double m = std::min(grid_.spacingX, grid_.spacingY);
  if (std::abs(ky_ * m * 25.4 / graphics_->DpiY()) < kMinMajorSpacingPoints) return;
  if (grid_.spacingX < 0.001 || grid_.spacingY < 0.001) return;
  const int subdivisions = grid_.subdivisions < 1 ? 5 : grid_.subdivisions;

  // Lines are counted from the origin on each side so that the major ones stay on the
  // origin's multiples; the count starts at the first line inside the window, which draws the
  // same picture without walking lines that are off it.
  auto side = [&](double origin, double step, double low, double high, bool vertical) {
    // Lines k·step from the origin towards `high`, then towards `low`.
    for (double direction : {1.0, -1.0}) {
      const double first =
          std::ceil(direction > 0 ? (low - origin) / step : (origin - high) / step);
      double k = std::max(0.0, first);
      if (!(k < kMaxGridCount)) continue;  // an origin absurdly far away (or not a number)
      for (;; k += 1) {
        const double v = origin + direction * k * step;
        if (direction > 0 ? !(v < high) : !(v >= low)) break;
        pen_.color = std::fmod(k, subdivisions) == 0 ? gridColors_.major : gridColors_.minor;
        if (vertical) {
          DrawLine(v, yMin_, v, yMax_);
        } else {
          DrawLine(xMin_, v, xMax_, v);
        }
      }
    }
  };
  const double ox = grid_.originX, oy = grid_.originY;
  side(ox, grid_.spacingX / subdivisions, xMin_, xMax_, true);
  side(oy, grid_.spacingY / subdivisions, yMin_, yMax_, false);

  pen_.color = gridColors_.axis;
  DrawLine(xMin_, oy, xMax_, oy);
  DrawLine(ox, yMin_, ox, yMax_);
  SetLineType(1);
}

}  // namespace planovix::render
