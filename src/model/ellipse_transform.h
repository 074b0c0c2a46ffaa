#pragma once
// Arcs, circles, ellipses and arc-kind solids under an entity transform. A transform may scale
// the two axes differently, so a circle can become an ellipse and an ellipse's axes turn; the
// rebuilt arc must be the image of the old one, point for point.
#include <numbers>

#include "model/point_transform.h"

namespace planovix::model {

inline constexpr double kTwoPi = 2 * std::numbers::pi;

// An angle brought into [0, 2π).
double NormalizeAngle(double angle);

// The direction from (x1, y1) to (x2, y2) in [0, 2π); 0 for points closer than 1e-6.
double Direction(double x1, double y1, double x2, double y2);

// Whether a swept angle closes the curve: a whole, non-zero number of turns.
bool IsWholeTurns(double sweep);

// The curve centre + R(tilt)·(radius·cos t, radius·flatness·sin t), drawn for t from `start`
// to `end` (radians).
struct EllipseArc {
  double centerX = 0, centerY = 0, radius = 0, flatness = 1;
  double start = 0, end = 0, tilt = 0;
};

// The ellipse of semi-axes a and b turned by `tilt`, scaled about its centre by fx ≥ 0 in x
// and fy ≥ 0 in y: new semi-axes (the first the larger), tilt, and the parameter range moved
// along with the points.
struct ScaledEllipse {
  double a = 0, b = 0, start = 0, end = 0, tilt = 0;
};
ScaledEllipse ScaleEllipse(double a, double b, double start, double end, double tilt, double fx,
                           double fy);

// Mirrors the arc in the vertical or the horizontal line through its centre. The arc still
// runs counter-clockwise from start to end (the old end becomes the new start) and keeps its
// swept angle; a circle gets tilt 0, and a closed circle starts at 0.
enum class MirrorLine { Vertical, Horizontal };
void MirrorArc(EllipseArc& arc, MirrorLine line);

// Replaces the arc by its image under the transform. A range given backwards (a negative swept
// angle) is the same curve from `end` to `start`; the result always has end ≥ start.
void TransformArc(EllipseArc& arc, const PointTransform& transform);

}  // namespace planovix::model
