#include "render/arc_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planovix::render {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

model::Point2 EllipsePoint(double cx, double cy, double r, double f, double a, double h) {
  const double ca = std::cos(a), sa = std::sin(a), ch = std::cos(h), sh = std::sin(h);
  return {cx + r * ca * ch - f * r * sa * sh, cy + (r * ca * sh + f * r * sa * ch)};
}

model::Point2 EllipseTangent(double r, double f, double a, double h) {
  const double ca = std::cos(a), sa = std::sin(a), ch = std::cos(h), sh = std::sin(h);
  return {-r * sa * ch - f * r * ca * sh, -r * sa * sh + f * r * ca * ch};
}

void ArcPoints(int n, double cx, double cy, double r, double f, double a0, double a1, double h,
               double m, std::vector<model::Point2>& out) {
  if (!(r >= 1e-6) || n < 1) return;
  if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(r)) return;
  if (a1 < a0) a1 += kTwoPi;
  // More than a turn traces the same ellipse again; a damaged sweep must not ask for
  // millions of points.
  if (a1 - a0 > kTwoPi) a1 = a0 + kTwoPi;

  const double step = std::numbers::pi / n;
  // Chords of one full step each and a last one ending on a1; the tolerance keeps a span
  // that is a whole number of steps from gaining a chord of rounding noise.
  const double span = a1 - a0;
  const int chords = span > 0 ? std::max(1, static_cast<int>(std::ceil(span / step - 1e-9))) : 0;

  const double ch = std::cos(h), sh = std::sin(h);
  auto add = [&](double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    out.push_back({cx + r * c * ch - f * r * s * sh, cy + m * (r * c * sh + f * r * s * ch)});
  };
  for (int k = 0; k < chords; ++k) add(a0 + k * step);
  add(a1);
}

}  // namespace planovix::render
