#pragma once
// The geometry of clicking near things: where the mouse lies against a segment, whether it is
// near a curve, the points of an ellipse, and the crossings of segments and curves. Point
// search and picking share it.
#include <optional>
#include <vector>

#include "model/geometry.h"

namespace planovix::edit {

using model::Point2;

// Directions closer than this count as none; lengths below it as zero.
inline constexpr double kGeometryEpsilon = 1e-6;

struct Segment {
  Point2 start, end;
};

// A circle, ellipse or arc: centre, radius, flatness (minor over major semi-axis), the walked
// range from `startDeg` to `endDeg` and the tilt, all in degrees.
struct Curve {
  Point2 centre;
  double radius = 0, flatness = 1, startDeg = 0, endDeg = 360, tiltDeg = 0;
  // Its point at `degrees` along the unturned ellipse.
  Point2 At(double degrees) const;
  bool IsCircle() const { return flatness == 1; }
};

enum class LinePosition { NearStart, NearEnd, OnLine, Away };

double Distance(Point2 a, Point2 b);

// Where `m` lies against the segment from `s` to `e` with the tolerance `t`.
LinePosition ClassifyAgainstSegment(Point2 m, Point2 s, Point2 e, double t);

// Whether `m` lies within `t` of the chords that walk the curve's range in steps of 1.25°.
bool IsNearCurve(const Curve& curve, Point2 m, double t);

// The crossing of two segments when both parameters lie within them (with a hair of slack)
// and they are not parallel.
std::optional<Point2> CrossSegments(const Segment& a, const Segment& b);

// The crossing of the infinite line through `segment` with the whole ellipse of `curve`
// nearer to `m`; a circle's tangent gives its foot point.
std::optional<Point2> CrossLineCurve(const Segment& segment, const Curve& curve, Point2 m);

// The crossing of two whole curves: for two circles the crossing nearer to `m`; otherwise the
// first crossing found walking `b` (the circle, when one of them is) within `t` of `m`.
std::optional<Point2> CrossCurves(const Curve& a, const Curve& b, Point2 m, double t);

// Whether `m` lies inside the polygon (even-odd rule).
bool InsidePolygon(const std::vector<Point2>& polygon, Point2 m);

}  // namespace planovix::edit
