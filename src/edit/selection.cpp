/*
 * Decides which entities a rectangle or a point touches, keeps the answer in their `selected`
 * marks, and deletes by those marks. The rectangle route goes through SelectInRect, which asks
 * Inside about whole entities; the point route goes through Picks, which narrows by the index and
 * lets Hit measure exactly. Dimensions are handled ahead of both switches because their line and
 * text carry marks of their own. Positions from the index serve directly as subscripts of the
 * document's list, so the index must describe the list as it stands. Entity angles are in radians,
 * while Curve takes degrees.
 */
#include "edit/selection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "edit/block_placement.h"
#include "edit/entity_index.h"
#include "edit/hit_geometry.h"
#include "model/block_bounds.h"
#include "model/entities.h"
#include "model/jww_doc.h"

namespace planovix::edit {
namespace {

using model::CData;
using model::EntityClass;

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
// Angles this close to a whole turn count as the turn itself.
constexpr double kAngleSlack = 1e-9;
// Block names may carry this marker and what follows it; the list shows the name before it.
constexpr std::string_view kFigureNameMarker = "@@SfigorgFlag@@";

// Expects left <= right and bottom <= top, which SelectInRect ensures by sorting the corners. A
// box is held when two opposite corners are, since everything between them then lies inside too.
struct Rect {
  double left, bottom, right, top;
  bool Holds(Point2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool Holds(const model::Bounds& b) const {
    return Holds(Point2{b.x, b.y}) && Holds(Point2{b.x + b.width, b.y + b.height});
  }
};

// Brings an angle into [0, 360). fmod keeps the sign, so -90 stays -90 and needs the added turn to
// become 270; a tiny negative rounding error would end just below 360 and is folded to 0.
double Turned(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360;
  if (a > 360 - kAngleSlack) a = 0;
  return a;
}

// The extent an arc is selected by: the box of its end points, widened to the circle on each
// side whose axis point the arc passes; the whole circle's box for a closed one.
model::Bounds ArcExtent(double cx, double cy, double radius, double flatness, double start, double sweep, double tilt) {
  double from = start, to = start + sweep;
  // A clockwise arc is turned into the same arc run counter-clockwise: start 90 and sweep -60
  // degrees become 30 to 90.
  if (sweep < 0) std::swap(from, to);
  const Curve curve{{cx, cy}, radius, flatness, from * kDegreesPerRadian, to * kDegreesPerRadian, tilt * kDegreesPerRadian};
  const double r = std::fabs(radius);
  const model::Bounds circle = model::BoxAround({cx, cy}, r);
  const double a = Turned(curve.startDeg + curve.tiltDeg), b = Turned(curve.endDeg + curve.tiltDeg);
  if (a < kAngleSlack && b < kAngleSlack) return circle;
  // With both ends in one quadrant and the end not past the start, the arc has gone round through
  // all four axes: 80 to 370 degrees gives a = 80 and b = 10. Ends at 10 and 80 fail the test and
  // keep the small box.
  if (std::floor(a / 90) == std::floor(b / 90) && b <= a) return circle;
  const Point2 p = curve.At(curve.startDeg), q = curve.At(curve.endDeg);
  double left = std::min(p.x, q.x), right = std::max(p.x, q.x);
  double bottom = std::min(p.y, q.y), top = std::max(p.y, q.y);
  const double span = Turned(b - a);
  // Measures the axis from the arc's start, so arcs across zero work: a = 300 and b = 60 give a
  // span of 120; axis 0 lies 60 past the start and is passed, axis 90 lies 150 past it and is not.
  auto passes = [&](double axis) { return Turned(axis - a) <= span; };
  if (passes(0)) right = cx + r;
  if (passes(90)) top = cy + r;
  if (passes(180)) left = cx - r;
  if (passes(270)) bottom = cy - r;
  return {left, bottom, right - left, top - bottom};
}

// Looks at the two ends of the base line alone; the character height plays no part here, unlike in
// TextHit.
bool TextInside(const model::CDataMoji& text, const Rect& r) {
  return r.Holds(Point2{text.startX, text.startY}) && r.Holds(Point2{text.endX, text.endY});
}

bool LineInside(const model::CDataSen& line, const Rect& r) {
  return r.Holds(Point2{line.startX, line.startY}) && r.Holds(Point2{line.endX, line.endY});
}

// Takes the entity non-const because an insertion's stored bounds are recomputed here. Classes
// without a case count as outside, so SelectInRect unmarks them.
bool Inside(CData& entity, const Rect& r, model::BlockBounds& blocks) {
  switch (entity.GetRuntimeClass()) {
    case EntityClass::Sen: return LineInside(static_cast<const model::CDataSen&>(entity), r);
    case EntityClass::Ten: {
      const auto& point = static_cast<const model::CDataTen&>(entity);
      return r.Holds(Point2{point.x, point.y});
    }
    case EntityClass::Moji: return TextInside(static_cast<const model::CDataMoji&>(entity), r);
    case EntityClass::Enko: {
      const auto& arc = static_cast<const model::CDataEnko&>(entity);
      return r.Holds(ArcExtent(arc.centerX, arc.centerY, arc.radius, arc.flatness, arc.startAngle, arc.sweepAngle,
                               arc.tiltAngle));
    }
    case EntityClass::Solid: {
      const auto& solid = static_cast<const model::CDataSolid&>(entity);
      const auto& v = solid.values;
      // The arc kinds keep centre, radius, flatness, tilt, start and sweep in this array, tilt
      // before start, hence the reordered arguments. The other kinds hold four corners as x, y
      // pairs.
      if (solid.IsArcKind()) return r.Holds(ArcExtent(v[0], v[1], v[2], v[3], v[5], v[6], v[4]));
      return r.Holds(Point2{v[0], v[1]}) && r.Holds(Point2{v[2], v[3]}) && r.Holds(Point2{v[4], v[5]}) &&
             r.Holds(Point2{v[6], v[7]});
    }
    case EntityClass::Block: {
      auto& insertion = static_cast<model::CDataBlock&>(entity);
      // The bounds must be refreshed before they are read. One of the two opposite corners is
      // enough for an insertion: a box from (0, 0) to (10, 10) is taken by a rectangle from (5, 5)
      // to (20, 20).
      insertion.ComputeBounds(blocks);
      const model::Bounds& b = insertion.bounds;
      return r.Holds(Point2{b.x, b.y}) || r.Holds(Point2{b.x + b.width, b.y + b.height});
    }
    default: return false;
  }
}

}  // namespace

int SelectInRect(model::CJwwDoc& doc, double x1, double y1, double x2, double y2) {
  const Rect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  model::BlockBounds blocks(doc.blockDefinitions);
  int inside = 0;
  for (auto& entity : doc.entities) {
    // Skipped entities keep whatever mark they had; SelectArea clears the marks beforehand for
    // this reason.
    if (doc.VisibilityOf(*entity).displayOnly) continue;  // hidden or display-only
    if (entity->GetRuntimeClass() == EntityClass::Sunpou) {
      // The line and the text are marked each by its own test; the dimension keeps its mark.
      auto& dimension = static_cast<model::CDataSunpou&>(*entity);
      dimension.dimLine.selected = LineInside(dimension.dimLine, r) ? 1 : 0;
      dimension.dimText.selected = TextInside(dimension.dimText, r) ? 1 : 0;
      // A dimension adds one to the count even when both its parts are inside.
      if (dimension.dimLine.selected || dimension.dimText.selected) ++inside;
      continue;
    }
    const bool in = Inside(*entity, r, blocks);
    entity->selected = in ? 1 : 0;
    if (in) ++inside;
  }
  return inside;
}

int SelectArea(model::CJwwDoc& doc, double x1, double y1, double x2, double y2) {
  doc.SetSelectAll(0);
  const int inside = SelectInRect(doc, x1, y1, x2, y2);
  if (AnySelected(doc)) {
    doc.drawingSettings.editBaseX = (x1 + x2) / 2;
    doc.drawingSettings.editBaseY = (y1 + y2) / 2;
  }
  return inside;
}

// Reads the marks of the listed entities themselves; those on a dimension's line or text are not
// consulted.
bool AnySelected(const model::CJwwDoc& doc) {
  return std::any_of(doc.entities.begin(), doc.entities.end(), [](const auto& e) { return e->selected != 0; });
}

void SelectBlockInsertions(model::CJwwDoc& doc, uint32_t number) {
  for (auto& entity : doc.entities) {
    if (entity->GetRuntimeClass() != EntityClass::Block || !doc.IsVisible(*entity)) continue;
    entity->selected = static_cast<const model::CDataBlock&>(*entity).blockNumber == number ? 1 : 0;
  }
}

// Compacts the list in one pass, keeping the order of the survivors: with the second and fourth of
// five marked, the third moves to slot 1, the fifth to slot 2, and the list shrinks to 3.
// Positions noted before the call may no longer fit the list afterwards.
size_t DeleteSelected(model::CJwwDoc& doc, EntityListChange* change) {
  model::EntityList& list = doc.entities;
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->selected == 0) {
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    } else if (change) {
      // The position is the one before any removal, in ascending order, and pairs with the entity
      // at the same place in `before`.
      change->removed.push_back(static_cast<uint32_t>(i));
      change->before.push_back(std::move(list[i]));
    }
  }
  const size_t removed = list.size() - kept;
  list.resize(kept);
  return removed;
}

namespace {

// Tests the parallelogram spanned by the base line and its left-hand normal of one character
// height: from (0, 0) to (10, 0) with height 3 it covers y from 0 to 3. No tolerance is added.
bool TextHit(const model::CDataMoji& text, Point2 m) {
  const Point2 s{text.startX, text.startY}, e{text.endX, text.endY};
  const double length = Distance(s, e);
  // A base line without length has no direction, and the division below would fail.
  if (length < kGeometryEpsilon) return false;
  const double nx = -(e.y - s.y) / length * text.charHeight, ny = (e.x - s.x) / length * text.charHeight;
  return InsidePolygon({s, e, {e.x + nx, e.y + ny}, {s.x + nx, s.y + ny}}, m);
}

bool LineHit(const model::CDataSen& line, Point2 m, double t) {
  return ClassifyAgainstSegment(m, {line.startX, line.startY}, {line.endX, line.endY}, t) != LinePosition::Away;
}

bool Hit(const CData& entity, const model::BlockList& definitions, Point2 m, double t) {
  switch (entity.GetRuntimeClass()) {
    case EntityClass::Sen: return LineHit(static_cast<const model::CDataSen&>(entity), m, t);
    case EntityClass::Ten: {
      const auto& point = static_cast<const model::CDataTen&>(entity);
      return Distance({point.x, point.y}, m) < t;
    }
    case EntityClass::Moji: return TextHit(static_cast<const model::CDataMoji&>(entity), m);
    case EntityClass::Enko: {
      const auto& arc = static_cast<const model::CDataEnko&>(entity);
      double from = arc.startAngle, to = arc.startAngle + arc.sweepAngle;
      if (arc.sweepAngle < 0) std::swap(from, to);
      return IsNearCurve({{arc.centerX, arc.centerY}, arc.radius, arc.flatness, from * kDegreesPerRadian,
                          to * kDegreesPerRadian, arc.tiltAngle * kDegreesPerRadian},
                         m, t);
    }
    case EntityClass::Solid: {
      const auto& solid = static_cast<const model::CDataSolid&>(entity);
      const auto& v = solid.values;
      if (solid.IsArcKind()) {
        double from = v[5], to = v[5] + v[6];
        if (v[6] < 0) std::swap(from, to);
        return IsNearCurve({{v[0], v[1]}, v[2], v[3], from * kDegreesPerRadian, to * kDegreesPerRadian,
                            v[4] * kDegreesPerRadian},
                           m, t);
      }
      // Tests the four edges, the last one closing back to corner 0. A point in the interior
      // farther than the tolerance from each edge is no hit.
      for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        if (ClassifyAgainstSegment(m, {v[2 * k], v[2 * k + 1]}, {v[2 * j], v[2 * j + 1]}, t) != LinePosition::Away) {
          return true;
        }
      }
      return false;
    }
    case EntityClass::Block:
      // Hit calls itself for the placed parts, so an insertion is judged by what it draws and not
      // by its bounds.
      return VisitPlaced(static_cast<const model::CDataBlock&>(entity), definitions,
                         [&](const CData& placed) { return Hit(placed, definitions, m, t); });
    default: return false;
  }
}

}  // namespace

namespace {

// Keeps the list position beside the pointer because a dimension's line or text has no position of
// its own.
struct Pick {
  uint32_t position;  // of the entity in the list
  CData* hit;         // the entity, or the part of a dimension
};

// A dimension hit on both line and text yields two neighbouring picks with the same position;
// PickAt relies on their being adjacent.
std::vector<Pick> Picks(model::CJwwDoc& doc, const EntityIndex& index, Point2 m, double tolerance) {
  std::vector<Pick> hits;
  for (uint32_t i : index.Near(m, tolerance)) {
    CData& entity = *doc.entities[i];
    if (entity.GetRuntimeClass() == EntityClass::Sunpou) {
      auto& dimension = static_cast<model::CDataSunpou&>(entity);
      if (LineHit(dimension.dimLine, m, tolerance)) hits.push_back({i, &dimension.dimLine});
      if (TextHit(dimension.dimText, m)) hits.push_back({i, &dimension.dimText});
    } else if (Hit(entity, doc.blockDefinitions, m, tolerance)) {
      hits.push_back({i, &entity});
    }
  }
  return hits;
}

}  // namespace

// The pointers refer to entities the document owns and are good only while those entities live.
std::vector<CData*> PickEntities(model::CJwwDoc& doc, const EntityIndex& index, Point2 m, double tolerance) {
  std::vector<CData*> hits;
  for (const Pick& pick : Picks(doc, index, m, tolerance)) hits.push_back(pick.hit);
  return hits;
}

int PickAt(model::CJwwDoc& doc, const EntityIndex& index, const ViewCanvas& canvas, int x, int y, PickKind kind,
           EntityListChange* change) {
  const double scale = canvas.ScaleY();
  // Written as a negated comparison so that a NaN scale is refused as well as one near zero.
  if (!(std::fabs(scale) > kGeometryEpsilon)) return 0;
  const ModelPoint m = canvas.DeviceToModel(x, y);
  int flipped = 0;
  // The scale may be negative, hence fabs: at -2 pixels per unit, 4 pixels make a tolerance of 2
  // drawing units.
  for (const Pick& pick : Picks(doc, index, {m.x, m.y}, std::fabs(kPickPixels / scale))) {
    // The class is asked of the part that was hit, so a dimension's text can pass although the
    // dimension itself is no text.
    if (kind == PickKind::TextsOnly && pick.hit->GetRuntimeClass() != EntityClass::Moji) continue;
    pick.hit->selected = pick.hit->selected ? 0 : 1;
    ++flipped;
    // Comparing with the last position is enough to record a dimension once when both its parts
    // were flipped.
    if (change && (change->changed.empty() || change->changed.back() != pick.position)) {
      change->changed.push_back(pick.position);
    }
  }
  if (change) change->marksOnly = true;
  return flipped;
}

std::vector<BlockListRow> BlockListRows(model::CJwwDoc& doc) {
  // Has to run before the rows read useCount.
  doc.CountBlockUse();
  std::vector<uint32_t> referred;
  for (const auto& entity : doc.entities) {
    if (entity->GetRuntimeClass() == EntityClass::Block) {
      referred.push_back(static_cast<const model::CDataBlock&>(*entity).blockNumber);
    }
  }
  // binary_search below needs sorted numbers; repeated ones do no harm.
  std::sort(referred.begin(), referred.end());
  std::vector<BlockListRow> rows;
  for (const auto& definition : doc.blockDefinitions) {
    if (!std::binary_search(referred.begin(), referred.end(), definition->blockNumber)) continue;
    std::string name = definition->blockName;
    // Cuts a copy, so the definition keeps its full name: "Door@@SfigorgFlag@@7" is listed as
    // "Door".
    if (size_t marker = name.find(kFigureNameMarker); marker != std::string::npos) name.resize(marker);
    rows.push_back({definition->blockNumber, name, definition->useCount});
  }
  return rows;
}

}  // namespace planovix::edit
