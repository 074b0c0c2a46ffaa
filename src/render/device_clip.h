#pragma once
// Shapes cut down to the neighbourhood of the output before they are drawn. A damaged or
// absurd entity (an ellipse a billion times flatter than wide, a line to 1e300) maps to
// device points far beyond any page; the drawing library then spends seconds on each such
// shape, or gets points that are not numbers at all. The canvas hands the graphics only
// finite points, and cuts whatever reaches beyond a box around the output to that box, where
// the cut changes nothing that shows.
#include <span>
#include <vector>

#include "render/graphics.h"

namespace planovix::render {

struct DeviceBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(PointF p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

bool AllFinite(std::span<const PointF> points);
bool AllWithin(std::span<const PointF> points, const DeviceBox& box);

// The part of the polygon inside the box, as a polygon (empty when nothing is inside). Filled
// by either rule, it covers inside the box what the polygon covers there.
std::vector<PointF> ClipPolygon(std::span<const PointF> polygon, const DeviceBox& box);

// The pieces of the polyline inside the box. Each piece begins a whole number of `period`s
// along the line from its start (a little before where it enters the box), so that a dash
// pattern of that period drawn along a piece falls where it falls on the whole line. A period
// of 0 starts each piece where it enters.
std::vector<std::vector<PointF>> ClipPolyline(std::span<const PointF> polyline, const DeviceBox& box,
                                              double period);

// The figures of a path as polylines, curves flattened into chords; a closed figure ends on its
// first point again.
struct Figure {
  std::vector<PointF> points;
  bool closed = false;
};
std::vector<Figure> FlattenPath(const Path& path);

}  // namespace planovix::render
