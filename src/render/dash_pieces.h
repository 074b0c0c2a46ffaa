#pragma once
// A dashed stroke as the solid pieces it shows, for surfaces whose own dashing cannot be
// trusted: the metafile (players that ignore dash entries) and thin lines on a raster image
// (whose stroker counts dashes in pixels along the major axis, so diagonal dashes grow).
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "render/graphics.h"

namespace planovix::render {

using DashPiece = std::vector<PointF>;

// The dashes of `points` stroked with `pen` (its pattern in pen widths; a width of 0 counts
// as 1), in the same device units. The pattern runs on across the corners of the polyline,
// as one stroke's dashes do, and an odd pattern swaps dashes and gaps on its second round.
// Pieces of no length are left out. With `visible`, only what lies inside that rectangle is
// made (a zoomed-in canvas can hand over lines far longer than the page), the pattern still
// counted from the first point. nullopt when the pen has no pattern or the drawn part would
// give more than `maxPieces` pieces.
std::optional<std::vector<DashPiece>> DashPieces(std::span<const PointF> points, const Pen& pen,
                                                 double maxPieces, const RectF* visible = nullptr);
// The same pieces handed to `piece` one by one, in order, without keeping them (a frame inks
// thousands of dashed lines); false where DashPieces gives nullopt, before any piece.
bool ForEachDashPiece(std::span<const PointF> points, const Pen& pen, double maxPieces, const RectF* visible,
                      const std::function<void(std::span<const PointF>)>& piece);

}  // namespace planovix::render
