#include "model/ellipse_transform.h"

#include <cmath>
#include <utility>

namespace planovix::model {
namespace {

// Drawings mark an axis-aligned half turn with this rounded value; like 0 it needs no
// decomposition.
constexpr double kRoundedHalfTurn = 3.1415926535898;

// Closed circles are recognised with this much slack so that a full turn that picked up
// rounding on its way through a transform still counts as one.
constexpr double kTurnTolerance = 1e-9;

}  // namespace

double NormalizeAngle(double angle) {
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0) angle += kTwoPi;
  // A tiny negative angle rounds up to a whole turn above.
  return angle < kTwoPi ? angle : 0.0;
}

double Direction(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (std::hypot(dx, dy) < 1e-6) return 0;
  return NormalizeAngle(std::atan2(dy, dx));
}

bool IsWholeTurns(double sweep) {
  return sweep != 0 && std::abs(std::remainder(sweep, kTwoPi)) < kTurnTolerance;
}

ScaledEllipse ScaleEllipse(double a, double b, double start, double end, double tilt, double fx,
                           double fy) {
  const ScaledEllipse axisAligned{a * fx, b * fy, start, end, tilt};
  if (tilt == 0 || tilt == kRoundedHalfTurn) return axisAligned;
  // diag(fx, fy)·R(tilt)·diag(a, b) = R(psi)·diag(a', b')·R(theta): the singular value
  // decomposition in closed form. The parameter moves by theta, the tilt becomes psi.
  double s = std::sin(tilt), k = std::cos(tilt);
  double p1 = s * (a * fy + b * fx), p2 = k * (a * fx - b * fy);
  double p3 = k * (a * fx + b * fy), p4 = s * (b * fx - a * fy);
  if ((p1 == 0 && p3 == 0) || (p4 == 0 && p2 == 0)) return axisAligned;
  double phi1 = std::atan2(p1, p3), phi2 = std::atan2(p4, p2);
  double theta = (phi1 + phi2) / 2, psi = (phi1 - phi2) / 2;
  // The lengths of (p3, p1) and (p2, p4). Dividing p1 by sin(phi1) gives the same value on
  // paper, but near a tilt of a half turn both are rounding noise and the quotient is wrong.
  double w = std::hypot(p1, p3), v = std::hypot(p4, p2);
  return {(w + v) / 2, (w - v) / 2, start + theta, end + theta, psi};
}

void MirrorArc(EllipseArc& arc, MirrorLine line) {
  const double sweep = arc.end - arc.start;
  // A mirror image is traversed the other way round, so the mirrored end starts the new arc.
  // For a direction phi the vertical line gives pi - phi and the horizontal one -phi.
  auto mirrored = [line](double direction) {
    return NormalizeAngle(line == MirrorLine::Vertical ? std::numbers::pi - direction
                                                       : -direction);
  };
  if (arc.flatness != 1) {
    // On the ellipse the parameter t goes to -t once the tilt is mirrored. Worked out in
    // closed form rather than through mirrored points so that the swept angle survives
    // exactly: a closed ellipse stays closed instead of shrinking to nothing.
    arc.tilt = mirrored(arc.tilt);
    arc.start = -arc.end;
  } else if (IsWholeTurns(sweep)) {
    arc.tilt = 0;
    arc.start = 0;
  } else {
    // A circle has no axis: the tilt folds into the angles, which become plain directions.
    arc.start = mirrored(arc.end + arc.tilt);
    arc.tilt = 0;
  }
  arc.end = arc.start + sweep;
}

void TransformArc(EllipseArc& arc, const PointTransform& transform) {
  if (arc.end < arc.start) std::swap(arc.start, arc.end);
  if (transform.sx < 0) MirrorArc(arc, MirrorLine::Vertical);
  if (transform.sy < 0) MirrorArc(arc, MirrorLine::Horizontal);
  ScaledEllipse scaled = ScaleEllipse(arc.radius, arc.radius * arc.flatness, arc.start, arc.end,
                                      arc.tilt, std::abs(transform.sx), std::abs(transform.sy));
  arc.radius = scaled.a;
  arc.flatness = scaled.a != 0 ? scaled.b / scaled.a : 1.0;
  // Both ends moved by the same amount, so the range is still not reversed.
  arc.start = scaled.start;
  arc.end = scaled.end;
  arc.tilt = scaled.tilt;

  Point2 centre = transform.Scale({arc.centerX, arc.centerY});
  if (transform.angle != 0) {
    centre = transform.Turn(centre);
    bool closedCircle = arc.flatness == 1 && IsWholeTurns(arc.end - arc.start);
    arc.tilt = closedCircle ? 0.0 : arc.tilt + transform.angle;
  }
  arc.centerX = centre.x + transform.dx;
  arc.centerY = centre.y + transform.dy;
}

}  // namespace planovix::model
