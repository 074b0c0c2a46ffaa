#pragma once
// The tessellation every arc, circle, ellipse and arc fill shares.
#include <vector>

#include "model/geometry.h"

namespace planovix::render {

// Appends the points of the ellipse arc of centre (cx, cy), semi-axes r and f·r, tilt h,
// from angle a0 to a1 (radians; a1 below a0 gains one turn) in steps of π/n, the last point
// on a1 itself. m = -1 mirrors the arc about the horizontal through the centre. Nothing for
// a radius below 1e-6.
void ArcPoints(int n, double cx, double cy, double r, double f, double a0, double a1, double h,
               double m, std::vector<model::Point2>& out);

// How many chords ArcPoints makes for the sweep from a0 to a1 in steps of π/n.
int ArcChordCount(int n, double a0, double a1);

// The longest sweep (radians, at most a quarter turn) of one Bézier curve of an arc of size
// `deviceSize` as the canvas measures arcs to choose their steps (the radius in output units,
// times the resolution on paper): the curve then strays from the true arc by less than half of
// that unit, which is at most half a dot of the output.
double ArcCurveStep(double deviceSize);

// Appends the same ellipse arc (m = +1) as cubic Bézier curves of equal sweeps of at most
// `maxStep` (and a quarter turn) each: the start point, then the two control points and the
// end point of each curve. Nothing for a radius below 1e-6.
void ArcCurvePoints(double cx, double cy, double r, double f, double a0, double a1, double h, double maxStep,
                    std::vector<model::Point2>& out);

// The point and the direction of travel at angle a of the same ellipse (m = +1).
model::Point2 EllipsePoint(double cx, double cy, double r, double f, double a, double h);
model::Point2 EllipseTangent(double r, double f, double a, double h);

}  // namespace planovix::render
