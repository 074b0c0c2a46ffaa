#include "util/decimal_rounding.h"

#include <cmath>

namespace planovix::util {
namespace {

// From 2^52 on a double has no fraction.
constexpr double kNoFraction = 4503599627370496.0;

// x scaled by s, rounded to an integer by `integral`, scaled back. A scale of 0 gives 0
// (a NaN exponent counts as such, as its integer conversion did).
template <typename Integral>
double Rescale(double x, double s, Integral integral) {
  if (s == 0 || std::isnan(s)) return 0;
  double scaled = x * s;
  if (std::isinf(s) || !(std::fabs(scaled) < kNoFraction)) return x;
  return integral(scaled) / s;
}

}  // namespace

double RoundHalfUp(double x, double n) {
  return Rescale(x, std::pow(10.0, std::trunc(n)), [](double v) { return std::floor(v + 0.5); });
}

double RoundDownDecimals(double x, double n) {
  return Rescale(x, std::pow(10.0, std::floor(n)), [](double v) { return std::floor(v); });
}

double RoundDownSignificant(double x, double n) {
  if (!(x > 0)) return 0;
  double digits = std::trunc(std::log10(x) + 1);
  return Rescale(x, std::pow(10.0, std::trunc(n) - digits), [](double v) { return std::floor(v); });
}

}  // namespace planovix::util
