#pragma once
// The point a right click snaps to: the significant points of the entities near the mouse
// (block insertions through their definitions), the grid lattice, the reference corners, the
// origin, and the crossings of the segments and curves near it; the nearest one within the
// tolerance wins.
#include <optional>
#include <vector>

#include "edit/hit_geometry.h"
#include "edit/view_canvas.h"
#include "model/entity_list.h"

namespace planovix::model {
class CData;
class CJwwDoc;
}  // namespace planovix::model

namespace planovix::edit {

class EntityIndex;

// The snap tolerance in pixels.
inline constexpr double kSnapPixels = 10;
// The grid lattice is snapped to when its major spacing shows at least this many points.
inline constexpr double kLatticeMinPoints = 8;
// The corners of the canvas's fixed reference rectangle.
inline constexpr double kReferenceWidth = 640, kReferenceHeight = 400;

// What the entities near a point offer.
struct SnapCandidates {
  std::vector<Point2> points;
  std::vector<Segment> segments;
  std::vector<Curve> curves;
};

// Adds what `entity` offers near `m` with the tolerance `t`.
void CollectSnaps(const model::CData& entity, const model::BlockList& definitions, Point2 m, double t,
                  SnapCandidates& out);

struct SearchInput {
  Point2 mouse;      // in drawing units
  double tolerance;  // in drawing units
  double scale;      // pixels per drawing unit
  std::optional<GridSettings> grid;  // when the grid is shown
  ModelWindow window;
};

// The nearest candidate within the tolerance, or none.
std::optional<Point2> SearchPoint(const model::CJwwDoc& doc, const EntityIndex& index, const SearchInput& input);

// The same for the pixel (x, y) of a view: the tolerance is 10 pixels; nothing when the scale
// is too small to tell pixels apart.
std::optional<Point2> SearchPointAt(const model::CJwwDoc& doc, const EntityIndex& index, const ViewCanvas& canvas,
                                    int x, int y);

}  // namespace planovix::edit
