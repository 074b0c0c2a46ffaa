/*
 * Finds the point a click snaps to. SearchPointAt turns the device position and the pixel
 * tolerance into model units, and Search asks the index for nearby entities, which CollectSnaps
 * breaks down into points, segments and curves. A visible grid either settles the search with a
 * lattice point or adds its lines to the segments. Crossings among the collected pieces then join
 * the points, and the nearest one within the tolerance wins. The index must match the document, as
 * its positions are used directly to reach doc.entities.
 */
#include "edit/point_search.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "edit/block_placement.h"
#include "edit/entity_index.h"
#include "model/entities.h"
#include "model/jww_doc.h"

namespace planovix::edit {
namespace {

using model::EntityClass;

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
// Pixels of a point at the fixed 72 points per inch of the lattice rule.
constexpr double kMillimetresPerInch = 25.4, kPointsPerInch = 72;
// Lattice lines near the mouse taken per direction at most (a grid of absurd subdivisions).
constexpr int kMaxLatticeLines = 1000;

// An arc's two end points and its drawn range.
Curve ArcCurve(double cx, double cy, double radius, double flatness, double start, double sweep, double tilt) {
  double from = start, to = start + sweep;
  // A negative sweep is turned round, so start 90° and sweep -30° become 60° to 90°. Left as it
  // was, IsNearCurve would add a turn to the end and walk the part of the circle that is not
  // drawn.
  if (sweep < 0) std::swap(from, to);
  return Curve{{cx, cy}, radius, flatness, from * kDegreesPerRadian, to * kDegreesPerRadian, tilt * kDegreesPerRadian};
}

// The ends are offered as points by themselves; the curve is kept as well, for its crossings with
// other pieces.
void CollectCurve(const Curve& curve, Point2 m, double t, SnapCandidates& out) {
  for (double angle : {curve.startDeg, curve.endDeg}) {
    const Point2 p = curve.At(angle);
    if (Distance(p, m) < t) out.points.push_back(p);
  }
  if (IsNearCurve(curve, m, t)) out.curves.push_back(curve);
}

// Near an end only that end is offered. The segment is kept for crossings only when the mouse is
// beside its inner part.
void CollectLine(Point2 s, Point2 e, Point2 m, double t, SnapCandidates& out) {
  switch (ClassifyAgainstSegment(m, s, e, t)) {
    case LinePosition::NearStart: out.points.push_back(s); break;
    case LinePosition::NearEnd: out.points.push_back(e); break;
    case LinePosition::OnLine: out.segments.push_back({s, e}); break;
    case LinePosition::Away: break;
  }
}

void CollectText(const model::CDataMoji& text, Point2 m, double t, SnapCandidates& out) {
  const Point2 s{text.startX, text.startY}, e{text.endX, text.endY};
  // At most one end is offered, and the start is preferred when both are within the tolerance.
  if (Distance(s, m) < t) {
    out.points.push_back(s);
  } else if (Distance(e, m) < t) {
    out.points.push_back(e);
  }
}

}  // namespace

void CollectSnaps(const model::CData& entity, const model::BlockList& definitions, Point2 m, double t,
                  SnapCandidates& out) {
  switch (entity.GetRuntimeClass()) {
    case EntityClass::Sen: {
      const auto& line = static_cast<const model::CDataSen&>(entity);
      CollectLine({line.startX, line.startY}, {line.endX, line.endY}, m, t, out);
      break;
    }
    case EntityClass::Ten: {
      const auto& point = static_cast<const model::CDataTen&>(entity);
      if (Distance({point.x, point.y}, m) < t) out.points.push_back({point.x, point.y});
      break;
    }
    case EntityClass::Moji: CollectText(static_cast<const model::CDataMoji&>(entity), m, t, out); break;
    case EntityClass::Enko: {
      const auto& arc = static_cast<const model::CDataEnko&>(entity);
      CollectCurve(ArcCurve(arc.centerX, arc.centerY, arc.radius, arc.flatness, arc.startAngle, arc.sweepAngle,
                            arc.tiltAngle),
                   m, t, out);
      break;
    }
    case EntityClass::Solid: {
      const auto& solid = static_cast<const model::CDataSolid&>(entity);
      const auto& v = solid.values;
      if (solid.IsArcKind()) {
        // The values are not in the order of the parameters: the tilt is v[4], the start v[5] and
        // the sweep v[6].
        CollectCurve(ArcCurve(v[0], v[1], v[2], v[3], v[5], v[6], v[4]), m, t, out);
      } else if (solid.penStyle <= model::CDataSolid::kLastQuad) {
        for (int k = 0; k < 4; ++k) {
          // The last side runs from corner 3 back to corner 0.
          const int j = (k + 1) % 4;
          CollectLine({v[2 * k], v[2 * k + 1]}, {v[2 * j], v[2 * j + 1]}, m, t, out);
        }
      }
      break;
    }
    case EntityClass::Sunpou: {
      const auto& dimension = static_cast<const model::CDataSunpou&>(entity);
      // A dimension offers what its line and its text would offer as entities of their own.
      CollectSnaps(dimension.dimLine, definitions, m, t, out);
      CollectSnaps(dimension.dimText, definitions, m, t, out);
      break;
    }
    case EntityClass::Block:
      VisitPlaced(static_cast<const model::CDataBlock&>(entity), definitions, [&](const model::CData& placed) {
        // Each placed entity goes through this same function, so it offers what it would outside a
        // block.
        CollectSnaps(placed, definitions, m, t, out);
        return false;
      });
      break;
    default: break;
  }
}

namespace {

// The lattice point within its tolerance, or the lattice lines near the mouse as segments.
std::optional<Point2> Lattice(const SearchInput& in, SnapCandidates& out) {
  // `in.grid` must be set, which Search checks before calling.
  const GridSettings& g = *in.grid;
  if (!(g.spacingX > 0) || !(g.spacingY > 0)) return std::nullopt;
  const double spacing = std::min(g.spacingX, g.spacingY);
  if (!(std::fabs(in.scale * spacing * kMillimetresPerInch / kPointsPerInch) >= kLatticeMinPoints)) return std::nullopt;
  // A subdivision count below 1 is taken as 5.
  const int n = g.subdivisions < 1 ? 5 : g.subdivisions;
  const double stepX = g.spacingX / n, stepY = g.spacingY / n;
  const Point2 m = in.mouse;
  // Rounded to the nearest step from the origin: spacing 10 in 5 parts gives steps of 2, and a
  // mouse at x = 4.7 goes to 4.
  const Point2 nearest{g.originX + std::round((m.x - g.originX) / stepX) * stepX,
                       g.originY + std::round((m.y - g.originY) / stepY) * stepY};
  // A third of the spacing caps the tolerance here: at spacing 10 a tolerance of 5 counts as 3.33.
  if (Distance(nearest, m) <= std::min(in.tolerance, spacing / 3)) return nearest;
  // Only lines within the tolerance can offer a crossing near the mouse.
  const ModelWindow& w = in.window;
  int lines = 0;
  // Begins at the first line not left of the tolerance: with mouse 4.7, tolerance 1 and step 2, k
  // starts at 2, so x = 4 is taken and x = 6 is already too far.
  for (double k = std::ceil((m.x - in.tolerance - g.originX) / stepX); k * stepX + g.originX <= m.x + in.tolerance && lines < kMaxLatticeLines; ++k, ++lines) {
    const double x = g.originX + k * stepX;
    if (x >= w.xmin && x < w.xmax) out.segments.push_back({{x, w.ymin}, {x, w.ymax}});
  }
  // `lines` runs on from the loop above, so what the vertical lines left of their share is open to
  // the horizontal ones.
  for (double k = std::ceil((m.y - in.tolerance - g.originY) / stepY); k * stepY + g.originY <= m.y + in.tolerance && lines < 2 * kMaxLatticeLines; ++k, ++lines) {
    const double y = g.originY + k * stepY;
    if (y >= w.ymin && y < w.ymax) out.segments.push_back({{w.xmin, y}, {w.xmax, y}});
  }
  return std::nullopt;
}

std::optional<Point2> Search(const model::CJwwDoc& doc, const EntityIndex& index, const SearchInput& in) {
  const Point2 m = in.mouse;
  const double t = in.tolerance;
  SnapCandidates found;
  for (uint32_t i : index.Near(m, t)) CollectSnaps(*doc.entities[i], doc.blockDefinitions, m, t, found);
  if (in.grid && in.grid->visible) {
    // A lattice point ends the search at once, even when an entity offers a nearer point.
    if (std::optional<Point2> lattice = Lattice(in, found)) return lattice;
  }
  for (Point2 corner : {Point2{0, 0}, Point2{kReferenceWidth, 0}, Point2{0, kReferenceHeight},
                        Point2{kReferenceWidth, kReferenceHeight}}) {
    if (Distance(corner, m) < t) found.points.push_back(corner);
  }
  // Added without a distance test; the choice at the end passes over it when it is too far from
  // the mouse.
  found.points.push_back({0, 0});
  const auto& segments = found.segments;
  const auto& curves = found.curves;
  auto keep = [&](const std::optional<Point2>& p) {
    // Crossings with curves are worked out on the whole ellipse or the infinite line, so many fall
    // far from the mouse and are dropped here.
    if (p && Distance(*p, m) < t) found.points.push_back(*p);
  };
  for (size_t a = 0; a < segments.size(); ++a) {
    // Each pair is taken once, since swapping two segments gives the same crossing.
    for (size_t b = a + 1; b < segments.size(); ++b) keep(CrossSegments(segments[a], segments[b]));
  }
  for (const Segment& s : segments) {
    for (const Curve& c : curves) keep(CrossLineCurve(s, c, m));
  }
  // Every ordered pair, each curve with itself too: an ellipse walked against its own equation
  // offers the points where the rounding of that equation changes sign, which lie on it.
  for (const Curve& a : curves) {
    // With two ellipses the order matters, because CrossCurves walks the second. A circle paired
    // with itself gives nothing, as its centres coincide.
    for (const Curve& b : curves) keep(CrossCurves(a, b, m, t));
  }
  std::optional<Point2> best;
  // Starting at the tolerance means a point exactly that far away is not taken; among equally near
  // points the first collected wins.
  double bestDistance = t;
  for (const Point2& p : found.points) {
    const double d = Distance(p, m);
    if (d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

std::optional<Point2> SearchPoint(const model::CJwwDoc& doc, const EntityIndex& index, const SearchInput& input) {
  try {
    return Search(doc, index, input);
  } catch (const std::exception&) {  // memory running out on a huge block: no point
    return std::nullopt;
  }
}

std::optional<Point2> SearchPointAt(const model::CJwwDoc& doc, const EntityIndex& index, const ViewCanvas& canvas,
                                    int x, int y) {
  const double scale = canvas.ScaleY();
  // The scale is a divisor below, and the negated test refuses NaN along with values near zero.
  if (!(std::fabs(scale) > kGeometryEpsilon)) return std::nullopt;
  const ModelPoint m = canvas.DeviceToModel(x, y);
  GridSettings grid = canvas.GetGrid();
  return SearchPoint(doc, index,
                     {{m.x, m.y}, std::fabs(kSnapPixels / scale), scale,
                      grid.visible ? std::optional<GridSettings>(grid) : std::nullopt, canvas.GetWindow()});
}

}  // namespace planovix::edit
