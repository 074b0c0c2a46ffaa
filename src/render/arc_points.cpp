#include "render/arc_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace planovix::render {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The end of the sweep from a0: a1 below a0 gains one turn, and more than a turn traces the
// same ellipse again, so a damaged sweep cannot ask for millions of points. Nullopt for
// angles that are not numbers.
std::optional<double> SweepEnd(double a0, double a1) {
  if (!std::isfinite(a0) || !std::isfinite(a1)) return std::nullopt;
  if (a1 < a0) a1 += kTwoPi;
  if (a1 - a0 > kTwoPi) a1 = a0 + kTwoPi;
  return a1;
}

// Chords of one full step each and a last one ending on a1; the tolerance keeps a span that
// is a whole number of steps from gaining a chord of rounding noise.
int ChordsOfSpan(double span, double step) {
  return span > 0 ? std::max(1, static_cast<int>(std::ceil(span / step - 1e-9))) : 0;
}

}  // namespace

int ArcChordCount(int n, double a0, double a1) {
  const std::optional<double> end = SweepEnd(a0, a1);
  if (!end || n < 1) return 0;
  return ChordsOfSpan(*end - a0, std::numbers::pi / n);
}

double ArcCurveStep(double deviceSize) {
  // A curve's distance from the true arc grows with the sixth power of its sweep: about
  // 2.7e-4 of the radius for a quarter turn.
  constexpr double kQuarterTurnError = 2.7e-4, kTolerance = 0.5;
  const double quarter = std::numbers::pi / 2;
  if (!(deviceSize * kQuarterTurnError > kTolerance)) return quarter;
  return quarter * std::pow(kTolerance / (kQuarterTurnError * deviceSize), 1.0 / 6);
}

void ArcCurvePoints(double cx, double cy, double r, double f, double a0, double a1, double h, double maxStep,
                    std::vector<model::Point2>& out) {
  const std::optional<double> end = SweepEnd(a0, a1);
  if (!(r >= 1e-6) || !std::isfinite(r) || !end) return;
  const double span = *end - a0;
  // A step below a thousandth of a turn is no sensible request (and would ask for millions).
  maxStep = std::clamp(std::isfinite(maxStep) ? maxStep : 0.0, kTwoPi / 1000, std::numbers::pi / 2);
  const int curves = std::max(1, static_cast<int>(std::ceil(span / maxStep - 1e-9)));
  const double step = span / curves;
  // On the unit circle a curve from t to t + step has its control points along the end
  // tangents at this distance; the ellipse is the circle under a linear map, which carries
  // Bézier control points with it.
  const double handle = 4.0 / 3.0 * std::tan(step / 4);
  const double ch = std::cos(h), sh = std::sin(h);
  auto add = [&](double c, double s) {
    out.push_back({cx + r * c * ch - f * r * s * sh, cy + (r * c * sh + f * r * s * ch)});
  };
  add(std::cos(a0), std::sin(a0));
  for (int k = 0; k < curves; ++k) {
    const double t0 = a0 + k * step, t1 = k + 1 == curves ? *end : t0 + step;
    const double c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
    add(c0 - handle * s0, s0 + handle * c0);
    add(c1 + handle * s1, s1 - handle * c1);
    add(c1, s1);
  }
}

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
  const std::optional<double> end = SweepEnd(a0, a1);
  if (!(r >= 1e-6) || n < 1 || !std::isfinite(r) || !end) return;
  a1 = *end;
  const double step = std::numbers::pi / n;
  const int chords = ChordsOfSpan(a1 - a0, step);

  const double ch = std::cos(h), sh = std::sin(h);
  auto add = [&](double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    out.push_back({cx + r * c * ch - f * r * s * sh, cy + m * (r * c * sh + f * r * s * ch)});
  };
  for (int k = 0; k < chords; ++k) add(a0 + k * step);
  add(a1);
}

}  // namespace planovix::render
