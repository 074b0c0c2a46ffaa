#pragma once
// Level of detail for raster screen frames: what of a drawing the eye cannot tell apart on a
// screen of pixels is not handed to the surface in full. A mark that lies within a pixel is
// inked as a dot carrying the ink it would have left, and a polyline loses the points whose
// leaving out moves it by less than a quarter of a pixel. Paper, metafiles and vector pages
// never use it: there every primitive is drawn as it is.
#include <optional>
#include <span>
#include <vector>

#include "render/graphics.h"

namespace planovix::render {

// Marks smaller than this (device units, on both axes) are drawn as a dot.
inline constexpr float kDotSize = 1.0f;
// How far a simplified polyline may stray from the full one, in device units.
inline constexpr float kSimplifyTolerance = 0.25f;

struct Dot {
  PointF at;       // the centre of the mark
  float coverage;  // the share of a unit square its ink covers, (0, 1]
};

// The dot a stroke of `points` with `pen` leaves when it lies within kDotSize on both axes: the
// ink of a line of the pen's width along it, with round ends when solid (a dash pattern starts
// with a dash and ends flat). None when the stroke is larger, has a wider pen, or leaves no ink.
std::optional<Dot> StrokeDot(std::span<const PointF> points, const Pen& pen);
// The dot a filled polygon leaves when it lies within kDotSize on both axes: its area.
std::optional<Dot> FillDot(std::span<const PointF> points);

// Leaves out the points of `points` that the polyline through the others passes within
// `tolerance` of (Douglas–Peucker); the first and last points always stay.
void SimplifyPolyline(std::vector<PointF>& points, float tolerance = kSimplifyTolerance);

}  // namespace planovix::render
