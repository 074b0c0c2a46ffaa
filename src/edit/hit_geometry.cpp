/*
 * Tells where a point lies against segments, curves and polygons, and finds crossings between
 * segments, lines and curves. Segment pairs, circle pairs and a line with a curve are solved
 * directly. Other curve pairs go through CrossCurves, which turns the scene until one curve has no
 * tilt, lets WalkForCrossing step along it watching the sign of the other's Implicit value, and
 * turns the point found back. Nothing is kept between calls, and a crossing that does not exist
 * comes back as an empty optional.
 */
#include "edit/hit_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planovix::edit {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The chord step of the curve test: 1.25°.
constexpr double kChordStepDeg = 1.25;
// The slack of the segment parameters of a crossing.
constexpr double kParameterSlack = 1e-6;
// The walk of a numerical crossing: from this many units before the start, to this parameter.
constexpr double kWalkLead = 1.1, kWalkEnd = 6.3;
// Bisection and halving steps of a numerical crossing.
constexpr int kRefineSteps = 45;
// A walk along a huge curve takes longer steps rather than more of them.
constexpr double kMaxWalkSteps = 100000;

// Positive angles turn the x axis towards the y axis: (1,0) about the origin by a quarter turn
// gives (0,1). The same call with the angle negated undoes it.
Point2 Turn(Point2 p, Point2 about, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  const double x = p.x - about.x, y = p.y - about.y;
  return {about.x + x * c - y * s, about.y + x * s + y * c};
}

// On equal distances the first point wins.
Point2 Nearer(Point2 a, Point2 b, Point2 m) { return Distance(b, m) < Distance(a, m) ? b : a; }

// The implicit value of the ellipse `a` at `p`: zero on it, its sign tells the side.
struct Implicit {
  explicit Implicit(const Curve& a)
      : centre(a.centre), tilt(a.tiltDeg * kDegree), major(a.radius), minor(a.radius * a.flatness) {}
  // The minor semi-axis is a divisor in the value below, so a curve flattened to a line cannot be
  // used.
  bool Usable() const { return minor != 0; }
  double operator()(Point2 p) const {
    const Point2 q = Turn(p, centre, -tilt);
    const double u = q.x - centre.x, v = q.y - centre.y;
    // This is major² times (u²/major² + v²/minor² - 1), negative inside and positive outside. With
    // semi-axes 2 and 1 the centre gives -4, (2,0) gives 0 and (3,0) gives 5.
    return u * u + (v * v - minor * minor) * (major * major / (minor * minor));
  }
  Point2 centre;
  double tilt, major, minor;
};

}  // namespace

double Distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The angle is the ellipse's parameter, not the direction seen from the centre: radius 10,
// flatness 0.5 and 45° give about (7.07, 3.54), which lies at some 26.6°. The tilt is applied
// afterwards.
Point2 Curve::At(double degrees) const {
  const double t = degrees * kDegree, phi = tiltDeg * kDegree;
  const double c = std::cos(t), s = std::sin(t), cp = std::cos(phi), sp = std::sin(phi);
  return {centre.x + radius * c * cp - radius * flatness * s * sp,
          centre.y + radius * c * sp + radius * flatness * s * cp};
}

// The ends are tested before the line, and the start before the end, so on a segment shorter than
// the tolerance the start can win although the end is nearer.
LinePosition ClassifyAgainstSegment(Point2 m, Point2 s, Point2 e, double t) {
  const double ms = Distance(m, s), me = Distance(m, e);
  if (ms <= t) return LinePosition::NearStart;
  if (me <= t) return LinePosition::NearEnd;
  const double se = Distance(s, e);
  const double area2 = std::fabs((e.x - s.x) * (m.y - s.y) - (e.y - s.y) * (m.x - s.x));
  // Twice the triangle's area over its base is the distance to the infinite line: for (0,0) to
  // (10,0) and m at (4,1) it is 10 / 10 = 1.
  const double offLine = se < kGeometryEpsilon ? 0 : area2 / se;
  // The two length tests shut out points beyond the ends: m at (12,0) is on the line of (0,0) to
  // (10,0), but ms = 12 is not below 10.
  if (offLine <= t && ms < se && me < se) return LinePosition::OnLine;
  return LinePosition::Away;
}

bool IsNearCurve(const Curve& curve, Point2 m, double t) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(curve.radius >= kGeometryEpsilon)) return false;
  double start = curve.startDeg, end = curve.endDeg;
  if (!std::isfinite(start) || !std::isfinite(end)) return false;
  // A range that passes zero is unrolled: 350° to 10° is walked as 350° to 370°.
  if (end < start) end += 360;
  end = std::min(end, start + 360);  // one turn covers the curve, however far the range says
  Point2 previous = curve.At(start);
  for (double a = start; a < end;) {
    // The last chord is cut short to end exactly at the end of the range.
    const double next = std::min(a + kChordStepDeg, end);
    const Point2 p = curve.At(next);
    if (ClassifyAgainstSegment(m, previous, p, t) != LinePosition::Away) return true;
    previous = p;
    a = next;
  }
  return false;
}

std::optional<Point2> CrossSegments(const Segment& a, const Segment& b) {
  const double ax = a.end.x - a.start.x, ay = a.end.y - a.start.y;
  const double bx = b.end.x - b.start.x, by = b.end.y - b.start.y;
  const double cross = ax * by - ay * bx;
  // The cross product is the two lengths times the sine of the angle between them, so it vanishes
  // for parallel segments and for those without length.
  if (!(std::fabs(cross) >= kGeometryEpsilon)) return std::nullopt;
  const double dx = b.start.x - a.start.x, dy = b.start.y - a.start.y;
  // u runs along `a` and v along `b`, each from 0 to 1. For (0,0)-(10,0) and (4,-2)-(4,2) the
  // cross is 40, u = 16 / 40 = 0.4 and v = 20 / 40 = 0.5, which gives (4,0).
  const double u = (dx * by - dy * bx) / cross, v = (dx * ay - dy * ax) / cross;
  const double lo = -kParameterSlack, hi = 1 + kParameterSlack;
  if (u < lo || u > hi || v < lo || v > hi) return std::nullopt;
  return Point2{a.start.x + u * ax, a.start.y + u * ay};
}

std::optional<Point2> CrossLineCurve(const Segment& segment, const Curve& curve, Point2 m) {
  const double length = Distance(segment.start, segment.end);
  if (!(length >= kGeometryEpsilon)) return std::nullopt;
  if (curve.IsCircle()) {
    const double dx = (segment.end.x - segment.start.x) / length, dy = (segment.end.y - segment.start.y) / length;
    const double along = (curve.centre.x - segment.start.x) * dx + (curve.centre.y - segment.start.y) * dy;
    const Point2 foot{segment.start.x + along * dx, segment.start.y + along * dy};
    const double h = Distance(foot, curve.centre);
    const double discriminant = curve.radius * curve.radius - h * h;
    if (discriminant < -kGeometryEpsilon) return std::nullopt;
    if (discriminant < kGeometryEpsilon) return foot;
    const double w = std::sqrt(discriminant);
    return Nearer(Point2{foot.x + w * dx, foot.y + w * dy}, Point2{foot.x - w * dx, foot.y - w * dy}, m);
  }
  // In the ellipse's own frame: x²/a² + y²/b² = 1.
  const double a = curve.radius, b = curve.radius * curve.flatness;
  if (a == 0 || b == 0) return std::nullopt;
  const double phi = curve.tiltDeg * kDegree;
  // Turning the line back by the tilt leaves its parameter t unchanged, so the roots hold in both
  // frames and only the resulting points need turning.
  const Point2 s = Turn(segment.start, curve.centre, -phi), e = Turn(segment.end, curve.centre, -phi);
  const double sx = s.x - curve.centre.x, sy = s.y - curve.centre.y;
  const double dx = e.x - s.x, dy = e.y - s.y;
  const double qa = dx * dx / (a * a) + dy * dy / (b * b);
  const double qb = 2 * (sx * dx / (a * a) + sy * dy / (b * b));
  const double qc = sx * sx / (a * a) + sy * sy / (b * b) - 1;
  const double discriminant = qb * qb - 4 * qa * qc;
  // Unlike the circle branch, a discriminant of exactly zero gives no point here.
  if (!(discriminant > 0) || qa == 0) return std::nullopt;
  const double root = std::sqrt(discriminant);
  auto at = [&](double t) {
    return Turn(Point2{s.x + t * dx, s.y + t * dy}, curve.centre, phi);
  };
  return Nearer(at((-qb + root) / (2 * qa)), at((-qb - root) / (2 * qa)), m);
}

namespace {

std::optional<Point2> CrossCircles(const Curve& a, const Curve& b, Point2 m) {
  if (a.radius == 0 || b.radius == 0) return std::nullopt;
  const double d = Distance(a.centre, b.centre);
  if (!(d >= kGeometryEpsilon)) return std::nullopt;
  const double ra = std::fabs(a.radius), rb = std::fabs(b.radius);
  // Either the circles are too far apart or one lies wholly inside the other.
  if (d > ra + rb || d < std::fabs(ra - rb)) return std::nullopt;
  // The distance from a's centre to the chord both circles share: radii 5 and 5 at d = 6 give 36 /
  // 12 = 3, and h is then 4.
  const double along = (ra * ra - rb * rb + d * d) / (2 * d);
  // For touching circles rounding can push the difference just below zero, which the square root
  // must not see.
  const double h = std::sqrt(std::max(0.0, ra * ra - along * along));
  const double ux = (b.centre.x - a.centre.x) / d, uy = (b.centre.y - a.centre.y) / d;
  const Point2 base{a.centre.x + along * ux, a.centre.y + along * uy};
  return Nearer(Point2{base.x - h * uy, base.y + h * ux}, Point2{base.x + h * uy, base.y - h * ux}, m);
}

// Walks `b` (axis-aligned) and looks for where `f`, the implicit value of the other curve,
// changes sign or touches zero; the first such point within `t` of `m` wins.
std::optional<Point2> WalkForCrossing(const Curve& b, const Implicit& f, Point2 m, double t) {
  // `b` must have no tilt, as point() ignores it. The walk begins at the top of the curve, where u
  // is 0, and goes towards +x.
  const double r = std::fabs(b.radius);
  if (!(r >= kGeometryEpsilon) || !f.Usable()) return std::nullopt;
  auto point = [&](double u) {
    return Point2{b.centre.x + b.radius * std::sin(u), b.centre.y + b.flatness * b.radius * std::cos(u)};
  };
  auto value = [&](double u) { return f(point(u)); };
  const double first = -kWalkLead / r;
  // A step of 1/r is about one unit along a circle. At radius 1,000,000 that would take some 6.3
  // million steps, so the step is lengthened to keep to about 100,000.
  const double step = std::max(1 / r, (kWalkEnd - first) / kMaxWalkSteps);
  auto accept = [&](double u) -> std::optional<Point2> {
    const Point2 p = point(u);
    if (Distance(p, m) <= t) return p;
    return std::nullopt;
  };
  double u0 = first, u1 = first + step;
  double f0 = value(u0), f1 = value(u1);
  for (double u2 = u1 + step; u2 <= kWalkEnd; u2 += step) {
    const double f2 = value(u2);
    if (u2 > 0) {
      if ((f1 < 0) != (f2 < 0) || f2 == 0) {
        double lo = u1, hi = u2, flo = f1;
        // Halving keeps the sign change between lo and hi: lo moves while the middle has its sign,
        // otherwise hi does.
        for (int k = 0; k < kRefineSteps && value(lo) != 0; ++k) {
          const double mid = (lo + hi) / 2, fm = value(mid);
          if (fm == 0) {
            lo = mid;
            break;
          }
          if ((fm < 0) == (flo < 0)) {
            lo = mid;
            flo = fm;
          } else {
            hi = mid;
          }
        }
        // A crossing too far from `m` does not end the walk; a later one may still be accepted.
        if (auto p = accept(lo)) return p;
      } else if ((f1 - f0) * (f2 - f1) < 0 && std::fabs(f1) < (std::fabs(f0) + std::fabs(f2)) / 2) {
        // A near tangency: find the turning point of |f| between the neighbours.
        double lo = u0, hi = u2;
        // Each round drops the third next to the larger |f|, leaving the smallest value between lo
        // and hi.
        for (int k = 0; k < kRefineSteps; ++k) {
          const double a = lo + (hi - lo) / 3, c = hi - (hi - lo) / 3;
          if (std::fabs(value(a)) < std::fabs(value(c))) {
            hi = c;
          } else {
            lo = a;
          }
        }
        const double turning = (lo + hi) / 2, ft = value(turning);
        // A dip that stays on the same side of zero is a near miss and gives no point.
        if (ft == 0 || (ft < 0) != (f1 < 0)) {
          if (auto p = accept(turning)) return p;
        }
      }
    }
    u0 = u1, f0 = f1;
    u1 = u2, f1 = f2;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Point2> CrossCurves(const Curve& a, const Curve& b, Point2 m, double t) {
  if (a.IsCircle() && b.IsCircle()) return CrossCircles(a, b, m);
  // The walked curve: the circle when there is one, else the second.
  Curve walked = b, other = a;
  if (a.IsCircle()) std::swap(walked, other);
  const double phi = walked.tiltDeg * kDegree;
  // Turning everything about the walked curve's centre leaves distances as they are, so `t` needs
  // no change.
  other.centre = Turn(other.centre, walked.centre, -phi);
  other.tiltDeg -= walked.tiltDeg;
  const Point2 turnedM = Turn(m, walked.centre, -phi);
  walked.tiltDeg = 0;
  std::optional<Point2> found = WalkForCrossing(walked, Implicit(other), turnedM, t);
  if (found) found = Turn(*found, walked.centre, phi);
  return found;
}

bool InsidePolygon(const std::vector<Point2>& polygon, Point2 m) {
  bool inside = false;
  // For an empty polygon j wraps round, but the loop does not run and the answer is false.
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point2 a = polygon[i], b = polygon[j];
    // An edge counts when just one of its ends is above m.y, so a shared corner is not counted
    // twice and b.y - a.y is never zero. In the square from (0,0) to (4,4), m at (1,2) has only
    // the edge at x = 4 to its right: one crossing, inside.
    if ((a.y > m.y) != (b.y > m.y) && m.x < (b.x - a.x) * (m.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace planovix::edit
