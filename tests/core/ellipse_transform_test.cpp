#include "model/ellipse_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

#include "model/data_enko.h"
#include "model/data_list.h"
#include "model/data_solid.h"

namespace planovix::model {
namespace {

constexpr double kPi = std::numbers::pi;

// The values an arc or an arc-kind solid describes its curve with.
struct ArcValues {
  double cx, cy, radius, flatness, start, sweep, tilt;
  double second = 0;  // the ring's inner radius
};

ArcValues Read(const CDataEnko& e) {
  return {e.centerX, e.centerY, e.radius, e.flatness, e.startAngle, e.sweepAngle, e.tiltAngle};
}

ArcValues Read(const CDataSolid& s) {
  const auto& v = s.values;
  return {v[0], v[1], v[2], v[3], v[5], v[6], v[4], v[7]};
}

// The point of parameter t on the curve of the given radius (the flatness and tilt are the
// arc's), as drawing tessellates it.
Point2 At(const ArcValues& a, double radius, double t) {
  double c = std::cos(a.tilt), s = std::sin(a.tilt);
  double u = radius * std::cos(t), v = radius * a.flatness * std::sin(t);
  return {a.cx + u * c - v * s, a.cy + u * s + v * c};
}

std::string Describe(const ArcValues& a) {
  std::ostringstream out;
  out.precision(17);
  out << "centre (" << a.cx << ", " << a.cy << ") radius " << a.radius << " flatness "
      << a.flatness << " start " << a.start << " sweep " << a.sweep << " tilt " << a.tilt
      << " second " << a.second;
  return out.str();
}

// The distance from p to the point of the curve with the same eccentric angle, which is close
// to the distance from the curve for points near it.
double DistanceFromCurve(const ArcValues& a, double radius, Point2 p) {
  double c = std::cos(a.tilt), s = std::sin(a.tilt);
  double x = (p.x - a.cx) * c + (p.y - a.cy) * s, y = -(p.x - a.cx) * s + (p.y - a.cy) * c;
  Point2 q = At(a, radius, std::atan2(y / a.flatness, x));
  return std::hypot(p.x - q.x, p.y - q.y);
}

// Empty when `after` is the image of `before` under `t`: every point sampled along the drawn
// part of each curve, transformed, is the point at the same place along the rebuilt arc (the
// same fraction of the range, from the other end when the transform mirrors). A rebuilt closed
// curve may start anywhere, so there the points need only lie on it.
std::string ImageFault(const ArcValues& before, const ArcValues& after, const PointTransform& t,
                       bool withSecond) {
  if (!(after.sweep >= 0)) return "the rebuilt end angle is below the start";
  if (std::abs(after.sweep - std::abs(before.sweep)) > 1e-9) return "the swept angle changed";
  Point2 centre = t.Apply(Point2{before.cx, before.cy});
  double reach = before.radius * std::max(1.0, before.flatness) *
                 std::max(std::abs(t.sx), std::abs(t.sy));
  double tolerance = 1e-9 * (1 + std::abs(centre.x) + std::abs(centre.y) + reach);
  bool reversed = (t.sx < 0) != (t.sy < 0);
  bool closed = IsWholeTurns(after.sweep);
  double lo = std::min(before.start, before.start + before.sweep);
  constexpr int kSamples = 32;
  for (int curve = 0; curve < (withSecond ? 2 : 1); ++curve) {
    double r0 = curve == 0 ? before.radius : before.second;
    double r1 = curve == 0 ? after.radius : after.second;
    for (int i = 0; i <= kSamples; ++i) {
      double f = static_cast<double>(i) / kSamples;
      Point2 p = t.Apply(At(before, r0, lo + std::abs(before.sweep) * f));
      if (closed) {
        if (DistanceFromCurve(after, r1, p) > tolerance) return "a point is off the closed curve";
        continue;
      }
      Point2 q = At(after, r1, after.start + after.sweep * (reversed ? 1 - f : f));
      if (std::hypot(p.x - q.x, p.y - q.y) > tolerance) {
        return "a point is off the rebuilt curve at fraction " + std::to_string(f) +
               (curve ? " (second radius)" : "");
      }
    }
  }
  return "";
}

class RandomCases {
 public:
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  double Pick(std::initializer_list<double> values) {
    auto i = std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng_);
    return values.begin()[i];
  }
  double Sign() { return Chance(0.5) ? 1.0 : -1.0; }

  ArcValues Arc() {
    ArcValues a{};
    a.cx = Uniform(-300, 300);
    a.cy = Uniform(-300, 300);
    a.radius = Uniform(0.5, 200);
    a.flatness = Chance(0.35) ? 1.0 : Chance(0.6) ? Uniform(0.05, 1) : Uniform(1, 3);
    // Axis-aligned and quarter-turn tilts are where closed forms divide by rounding noise.
    a.tilt = Chance(0.4) ? Pick({0, kPi / 2, kPi, 3.1415926535898, 3 * kPi / 2, 2 * kPi,
                                 -kPi / 2, -kPi, kPi / 4})
                         : Uniform(-2 * kPi, 2 * kPi);
    a.start = Chance(0.2) ? Pick({0, kPi / 2, -kPi, 2 * kPi}) : Uniform(-2 * kPi, 2 * kPi);
    double magnitude = Chance(0.2) ? 2 * kPi : Chance(0.05) ? 0.0 : Uniform(0.01, 2 * kPi);
    a.sweep = Sign() * magnitude;
    a.second = a.radius * Uniform(0.1, 0.95);
    return a;
  }

  PointTransform Transform() {
    double sx = Sign() * (Chance(0.3) ? 1.0 : Uniform(0.1, 5));
    double sy = Chance(0.3) ? Sign() * std::abs(sx)
                            : Sign() * (Chance(0.3) ? 1.0 : Uniform(0.1, 5));
    double angle = Chance(0.3)   ? 0.0
                   : Chance(0.1) ? Pick({kPi / 2, kPi, -kPi / 2})
                                 : Uniform(-2 * kPi, 2 * kPi);
    return PointTransform(Uniform(-300, 300), Uniform(-300, 300), Uniform(-300, 300),
                          Uniform(-300, 300), sx, sy, angle);
  }

 private:
  std::mt19937 rng_{20240607};  // a fixed random start: every run checks the same cases
};

void Apply(CData& entity, const PointTransform& t) {
  entity.Transform(t.cx, t.cy, t.dx, t.dy, t.sx, t.sy, t.angle, {});
}

std::string DescribeTransform(const PointTransform& t) {
  std::ostringstream out;
  out.precision(17);
  out << "centre (" << t.cx << ", " << t.cy << ") move (" << t.dx << ", " << t.dy << ") scale ("
      << t.sx << ", " << t.sy << ") angle " << t.angle;
  return out.str();
}

TEST(ArcTransform, RebuiltCurveIsTheImageOfTheOriginal) {
  RandomCases random;
  for (int i = 0; i < 20000; ++i) {
    ArcValues a = random.Arc();
    PointTransform t = random.Transform();
    CDataEnko arc;
    arc.centerX = a.cx;
    arc.centerY = a.cy;
    arc.radius = a.radius;
    arc.flatness = a.flatness;
    arc.startAngle = a.start;
    arc.sweepAngle = a.sweep;
    arc.tiltAngle = a.tilt;
    Apply(arc, t);
    std::string fault = ImageFault(a, Read(arc), t, false);
    ASSERT_EQ(fault, "") << "case " << i << ": " << Describe(a) << "\n  under "
                         << DescribeTransform(t) << "\n  became " << Describe(Read(arc));
  }
}

TEST(ArcTransform, ArcKindSolidsAreRebuiltLikeArcs) {
  RandomCases random;
  for (int i = 0; i < 8000; ++i) {
    ArcValues a = random.Arc();
    PointTransform t = random.Transform();
    CDataSolid solid;
    solid.penStyle = static_cast<uint8_t>(random.Pick({101, 105, 106, 111}));
    solid.values = {a.cx, a.cy, a.radius, a.flatness, a.tilt, a.start, a.sweep, a.second};
    if (solid.penStyle == 101) a.second = solid.values[7] = random.Pick({0, 100, 5, -1});
    if (solid.penStyle == 111) a.second = solid.values[7] = 0;
    Apply(solid, t);
    ArcValues after = Read(solid);
    // The ring's inner curve is the outer one scaled about the centre, so it has an image of
    // the same kind; other kinds keep their shape parameter.
    bool ring = solid.penStyle == 105;
    if (!ring && solid.penStyle != 106) {
      ASSERT_EQ(after.second, a.second) << "case " << i;
    }
    std::string fault = ImageFault(a, after, t, ring);
    ASSERT_EQ(fault, "") << "case " << i << " kind " << int(solid.penStyle) << ": "
                         << Describe(a) << "\n  under " << DescribeTransform(t)
                         << "\n  became " << Describe(after);
  }
}

struct ArcCase {
  const char* name;
  ArcValues arc;
  PointTransform transform;
  ArcValues expected;
};

TEST(ArcTransform, Cases) {
  const PointTransform mirrorX(0, 0, 0, 0, -1, 1, 0), mirrorY(0, 0, 0, 0, 1, -1, 0);
  const PointTransform turn(0, 0, 0, 0, 1, 1, 0.7), move(0, 0, 5, -3, 1, 1, 0);
  const ArcCase cases[] = {
      // The drawn part stays on the mirrored side: the quarter from (15, 0) to (10, 5) becomes
      // the quarter from (-10, 5) to (-15, 0).
      {"quarter circle mirrored in x", {10, 0, 5, 1, 0, kPi / 2, 0}, mirrorX,
       {-10, 0, 5, 1, kPi / 2, kPi / 2, 0}},
      {"quarter circle mirrored in y", {10, 0, 5, 1, 0, kPi / 2, 0}, mirrorY,
       {10, 0, 5, 1, 3 * kPi / 2, kPi / 2, 0}},
      {"tilted circular arc mirrored: the tilt folds into the angles", {0, 0, 2, 1, 0.5, 1, 0.3},
       mirrorX, {0, 0, 2, 1, kPi - 1.8, 1, 0}},
      {"elliptic arc mirrored", {0, 0, 4, 0.5, 0.2, 1, 0.3}, mirrorX,
       {0, 0, 4, 0.5, -1.2, 1, kPi - 0.3}},
      {"closed circle mirrored", {3, 4, 2, 1, 0.4, 2 * kPi, 0.3}, mirrorX,
       {-3, 4, 2, 1, 0, 2 * kPi, 0}},
      {"closed ellipse mirrored stays closed", {3, 4, 2, 0.5, 0, 2 * kPi, 0.3}, mirrorY,
       {3, -4, 2, 0.5, 0, 2 * kPi, -0.3}},
      {"closed circle turned gets tilt 0", {3, 4, 2, 1, 0.5, 2 * kPi, 0.3}, turn,
       {3 * std::cos(0.7) - 4 * std::sin(0.7), 3 * std::sin(0.7) + 4 * std::cos(0.7), 2, 1, 0.5,
        2 * kPi, 0}},
      {"circular arc turned adds the angle", {0, 0, 2, 1, 0.5, 1, 0.3}, turn,
       {0, 0, 2, 1, 0.5, 1, 1.0}},
      {"closed ellipse turned adds the angle", {0, 0, 2, 0.5, 0, 2 * kPi, 0.3}, turn,
       {0, 0, 2, 0.5, 0, 2 * kPi, 1.0}},
      {"negative sweep is the same part counter-clockwise", {1, 1, 2, 1, 1, -0.5, 0}, move,
       {6, -2, 2, 1, 0.5, 0.5, 0}},
      {"zero sweep stays empty when mirrored", {0, 0, 2, 1, 1, 0, 0}, mirrorX,
       {0, 0, 2, 1, kPi - 1, 0, 0}},
  };
  for (const ArcCase& c : cases) {
    CDataEnko arc;
    arc.centerX = c.arc.cx;
    arc.centerY = c.arc.cy;
    arc.radius = c.arc.radius;
    arc.flatness = c.arc.flatness;
    arc.startAngle = c.arc.start;
    arc.sweepAngle = c.arc.sweep;
    arc.tiltAngle = c.arc.tilt;
    Apply(arc, c.transform);
    ArcValues got = Read(arc);
    const double kTolerance = 1e-12;
    EXPECT_NEAR(got.cx, c.expected.cx, kTolerance) << c.name;
    EXPECT_NEAR(got.cy, c.expected.cy, kTolerance) << c.name;
    EXPECT_NEAR(got.radius, c.expected.radius, kTolerance) << c.name;
    EXPECT_NEAR(got.flatness, c.expected.flatness, kTolerance) << c.name;
    // Angles are compared as directions; the swept angle as it is.
    EXPECT_NEAR(std::remainder(got.start - c.expected.start, 2 * kPi), 0, kTolerance) << c.name;
    EXPECT_NEAR(got.sweep, c.expected.sweep, kTolerance) << c.name;
    EXPECT_NEAR(std::remainder(got.tilt - c.expected.tilt, 2 * kPi), 0, kTolerance) << c.name;
  }
}

TEST(ScaleEllipse, SemiAxesAreThoseOfTheScaledCurve) {
  struct Case {
    const char* name;
    double a, b, tilt, fx, fy;
    double expectedA, expectedB;
  };
  const Case cases[] = {
      {"axis-aligned keeps its axes in order", 10, 5, 0, 2, 3, 20, 15},
      {"quarter turn squashed into a circle", 2, 1, kPi / 2, 1, 0.5, 1, 1},
      // sin(tilt) is rounding noise here; dividing by it used to give 11.3 for the long axis.
      {"half turn, unequal factors", 10, 1, kPi, 2, 1, 20, 1},
      {"tilted circle under equal factors", 3, 3, kPi / 4, 2, 2, 6, 6},
      {"flatness above 1 comes back with the long axis first", 1, 2, 0.4, 1, 1, 2, 1},
  };
  for (const Case& c : cases) {
    ScaledEllipse s = ScaleEllipse(c.a, c.b, 0.1, 0.5, c.tilt, c.fx, c.fy);
    EXPECT_NEAR(s.a, c.expectedA, 1e-12) << c.name;
    EXPECT_NEAR(s.b, c.expectedB, 1e-12) << c.name;
    EXPECT_NEAR(s.end - s.start, 0.4, 1e-12) << c.name;
  }
}

}  // namespace
}  // namespace planovix::model
