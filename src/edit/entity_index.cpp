/*
 * Works out the box each entity can be clicked in, files the boxes in a uniform grid and answers
 * which entities lie near a point or may draw in a rectangle. Build makes the grid from the whole
 * drawing; Apply then patches it, noting ids taken out in removed_ and putting changed and added
 * ones in loose_, which a grid query scans in full. Query gathers ids from cells and side lists,
 * tests them, and only at the end drops removed ids and turns the rest into list positions. Each
 * edit must reach Apply in order, since the ids are worked out from the edits before it.
 */
#include "edit/entity_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "edit/entity_change.h"
#include "model/block_bounds.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "render/line_types.h"

namespace planovix::edit {
namespace {

using model::Bounds;
using model::EntityClass;
using model::Point2;

// Cells per side at most, and the cells an entity may cover before it is looked at always.
constexpr int kMaxCellsPerSide = 1024;
constexpr long kMaxCellsPerEntity = 64;
// A query covering more cells than this looks at every box instead.
constexpr long kMaxCellsPerQuery = 4096;

// The larger semi-axis is the reach in every direction, so neither tilt nor drawn range matters:
// radius 10 with flatness 0.5 reaches 10, with flatness 2 it reaches 20.
Bounds EllipseReach(double cx, double cy, double radius, double flatness) {
  const double reach = std::max(std::fabs(radius), std::fabs(radius * flatness));
  return model::BoxAround({cx, cy}, reach);
}

// The rectangle stands on the baseline, raised at right angles by the character height. A baseline
// from (0,0) to (10,0) with height 3 gives nx = 0 and ny = 3, so the upper corners are (0,3) and
// (10,3).
Bounds TextReach(const model::CDataMoji& text) {
  const Point2 s{text.startX, text.startY}, e{text.endX, text.endY};
  const double length = std::hypot(e.x - s.x, e.y - s.y);
  const double h = std::fabs(text.charHeight);
  // Without a baseline length there is no direction to raise the text in, and the division below
  // would fail.
  if (length < 1e-6) return model::BoxAround(s, h);
  const double nx = -(e.y - s.y) / length * text.charHeight, ny = (e.x - s.x) / length * text.charHeight;
  return model::BoxOf({s, e, {s.x + nx, s.y + ny}, {e.x + nx, e.y + ny}});
}

}  // namespace

// `box` is written only where true is returned; on false it keeps what the caller had in it.
bool ReachBox(const model::CData& entity, model::BlockBounds& blocks, Bounds& box) {
  switch (entity.GetRuntimeClass()) {
    case EntityClass::Sen: {
      const auto& line = static_cast<const model::CDataSen&>(entity);
      box = model::BoxOf({{line.startX, line.startY}, {line.endX, line.endY}});
      return true;
    }
    case EntityClass::Ten: {
      const auto& point = static_cast<const model::CDataTen&>(entity);
      // A point has no extent; Near finds it because the query itself is widened by `reach`.
      box = {point.x, point.y, 0, 0};
      return true;
    }
    case EntityClass::Moji: box = TextReach(static_cast<const model::CDataMoji&>(entity)); return true;
    case EntityClass::Enko: {
      const auto& arc = static_cast<const model::CDataEnko&>(entity);
      box = EllipseReach(arc.centerX, arc.centerY, arc.radius, arc.flatness);
      return true;
    }
    case EntityClass::Solid: {
      const auto& solid = static_cast<const model::CDataSolid&>(entity);
      const auto& v = solid.values;
      // An arc-kind solid keeps centre, radius and flatness in its first four values; other kinds
      // use eight values as four corners.
      box = solid.IsArcKind() ? EllipseReach(v[0], v[1], v[2], v[3])
                              : model::BoxOf({{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}});
      return true;
    }
    case EntityClass::Sunpou: {
      const auto& dimension = static_cast<const model::CDataSunpou&>(entity);
      const auto& line = dimension.dimLine;
      box = model::Unite(model::BoxOf({{line.startX, line.startY}, {line.endX, line.endY}}),
                         TextReach(dimension.dimText));
      return true;
    }
    case EntityClass::Block: {
      std::optional<Bounds> placed = blocks.OfInsertion(static_cast<const model::CDataBlock&>(entity));
      if (!placed) return false;
      box = *placed;
      return true;
    }
    default: return false;
  }
}

EntityIndex::EntityIndex(const model::CJwwDoc& doc) { Build(doc); }

namespace {

// Lines and arcs draw along their outline with a pen a few pixels wide; a zigzag line swings
// beside its line.
bool BoxHoldsDrawing(const model::CData& entity) {
  // An entity answered false here comes back from MayDrawIn wherever its box lies. A needless
  // false only costs time, while a wrong true would let a visible entity be left out.
  switch (entity.GetRuntimeClass()) {
    case EntityClass::Sen:
      return !render::IsZigzagLineType(static_cast<const model::CDataSen&>(entity).penStyle);
    case EntityClass::Enko: return true;
    default: return false;
  }
}

}  // namespace

EntityIndex::Box EntityIndex::BoxOf(const model::CData& entity, model::BlockBounds& blocks) {
  Bounds b;
  const bool found = ReachBox(entity, blocks, b);
  const bool holds = BoxHoldsDrawing(entity);
  Box box{0, 0, 0, 0, found, holds};
  if (box.found) box = {b.x, b.y, b.x + b.width, b.y + b.height, true, holds};
  const bool finite = std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.bottom) &&
                      std::isfinite(box.top);
  // An infinite edge would stretch the grid without limit and NaN has no cell, so such an entity
  // counts as not found and Near passes over it.
  if (box.found && !finite) box.found = false;
  return box;
}

// Starts again from nothing, so ids equal list positions afterwards. The cells are filled in two
// passes, one counting the entries of each cell and one writing them, which keeps them all in one
// array.
void EntityIndex::Build(const model::CJwwDoc& doc) {
  model::BlockBounds blocks(doc.blockDefinitions);
  boxes_.clear();
  removed_.clear();
  loose_.clear();
  always_.clear();
  unheld_.clear();
  cellStart_.clear();
  cellEntities_.clear();
  left_ = bottom_ = 0;
  cellWidth_ = cellHeight_ = 1;
  columns_ = rows_ = 1;
  definitionCount_ = doc.blockDefinitions.size();
  boxes_.reserve(doc.entities.size());
  double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  for (const auto& entity : doc.entities) {
    const Box box = BoxOf(*entity, blocks);
    if (box.found) {
      left = std::min(left, box.left);
      bottom = std::min(bottom, box.bottom);
      right = std::max(right, box.right);
      top = std::max(top, box.top);
    }
    if (!box.holdsDrawing) unheld_.push_back(static_cast<uint32_t>(boxes_.size()));
    boxes_.push_back(box);
  }
  // With no box found, left is still +infinity and right -infinity. cellStart_ then stays empty,
  // which is how Query knows there is no grid.
  if (!(left <= right)) return;  // nothing can be found
  // The square root gives about one cell per entity: 10,000 entities make 100 by 100 cells, and
  // the cap is reached at 1,048,576.
  const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(boxes_.size()))), 1, kMaxCellsPerSide);
  columns_ = rows_ = side;
  left_ = left;
  bottom_ = bottom;
  // The lower limit keeps CellX and CellY from dividing by zero when everything lies on one
  // vertical or horizontal line.
  cellWidth_ = std::max((right - left) / side, 1e-9);
  cellHeight_ = std::max((top - bottom) / side, 1e-9);

  std::vector<uint32_t> counts(static_cast<size_t>(columns_) * rows_ + 1, 0);
  auto forCells = [&](const Box& b, auto&& f) {
    const int x0 = CellX(b.left), x1 = CellX(b.right), y0 = CellY(b.bottom), y1 = CellY(b.top);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) f(static_cast<size_t>(y) * columns_ + x);
    }
  };
  auto cellCount = [&](const Box& b) {
    return static_cast<long>(CellX(b.right) - CellX(b.left) + 1) * (CellY(b.top) - CellY(b.bottom) + 1);
  };
  for (uint32_t i = 0; i < boxes_.size(); ++i) {
    const Box& b = boxes_[i];
    if (!b.found) continue;
    // A box of 9 by 8 cells covers 72 and goes to always_ instead of being written 72 times.
    if (cellCount(b) > kMaxCellsPerEntity) {
      always_.push_back(i);
      continue;
    }
    forCells(b, [&](size_t c) { ++counts[c + 1]; });
  }
  // Cell c was counted at c + 1, so the running sum turns counts[c] into the start of cell c:
  // cells holding 2, 0 and 3 entries give 0, 2, 0, 3 and then 0, 2, 2, 5.
  for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  cellEntities_.resize(counts.back());
  // Copied before the second pass, which moves each counts[c] forward as the place to write next.
  cellStart_ = counts;
  for (uint32_t i = 0; i < boxes_.size(); ++i) {
    const Box& b = boxes_[i];
    // This must skip exactly what the counting pass skipped, or entries would spill into the next
    // cell's range.
    if (!b.found || cellCount(b) > kMaxCellsPerEntity) continue;
    forCells(b, [&](size_t c) { cellEntities_[counts[c]++] = i; });
  }
}

// Places outside the grid fall into its border cells. The clamp comes before the cast because a
// double beyond the range of int cannot be converted.
int EntityIndex::CellX(double x) const {
  const double c = std::floor((x - left_) / cellWidth_);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(columns_ - 1)));
}

int EntityIndex::CellY(double y) const {
  const double c = std::floor((y - bottom_) / cellHeight_);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(rows_ - 1)));
}

// Each removed id at or below the running id pushes it up by one, which needs removed_ ascending.
// With 2 and 5 removed, position 4 becomes 5, then 6.
uint32_t EntityIndex::IdAt(uint32_t position) const {
  uint32_t id = position;
  for (uint32_t r : removed_) {
    if (r > id) break;
    ++id;
  }
  return id;
}

// The reverse of IdAt for an id still in the list: with 2 and 5 removed, id 6 has two before it
// and stands at position 4.
uint32_t EntityIndex::PositionOf(uint32_t id) const {
  return id - static_cast<uint32_t>(std::lower_bound(removed_.begin(), removed_.end(), id) - removed_.begin());
}

void EntityIndex::Apply(const model::CJwwDoc& doc, const EntityListChange& change) {
  const size_t pending = removed_.size() + loose_.size() + change.removed.size() + change.changed.size() + change.appended;
  // Loose entities are tested by every grid query, so patching pays only while few are pending: up
  // to 4096, or a sixteenth of the boxes once there are more than 65,536.
  if (doc.blockDefinitions.size() != definitionCount_ || pending > std::max<size_t>(4096, boxes_.size() / 16)) {
    Build(doc);
    return;
  }
  // The removed positions name entities of the list before the change: all are turned into ids
  // before any is taken out.
  std::vector<uint32_t> gone;
  gone.reserve(change.removed.size());
  for (uint32_t p : change.removed) gone.push_back(IdAt(p));
  std::vector<uint32_t> merged;
  merged.reserve(removed_.size() + gone.size());
  // IdAt keeps the ascending order of change.removed, so a merge is enough to keep removed_ sorted
  // for the binary searches. It must come before the changed positions are read, as those count in
  // the list after the edit.
  std::merge(removed_.begin(), removed_.end(), gone.begin(), gone.end(), std::back_inserter(merged));
  removed_ = std::move(merged);

  model::BlockBounds blocks(doc.blockDefinitions);
  if (!change.marksOnly) {
    for (uint32_t p : change.changed) {
      if (p >= doc.entities.size()) continue;
      const uint32_t id = IdAt(p);
      boxes_[id] = BoxOf(*doc.entities[p], blocks);
      // The cells still list the id at its old place. That does no harm, since `take` tests the
      // new box and Query removes duplicates.
      loose_.push_back(id);
    }
  }
  // The min keeps the start from wrapping below zero if more additions are reported than the list
  // holds.
  for (size_t p = doc.entities.size() - std::min(change.appended, doc.entities.size()); p < doc.entities.size(); ++p) {
    loose_.push_back(static_cast<uint32_t>(boxes_.size()));
    boxes_.push_back(BoxOf(*doc.entities[p], blocks));
  }
  if (EntityCount() != doc.entities.size()) Build(doc);  // the change did not say all
}

// The cells only narrow the choice, so `take` must decide on the box by itself. Removed ids are
// dropped last and therefore count towards `most` as well.
template <typename Take>
std::optional<std::vector<uint32_t>> EntityIndex::Query(double left, double bottom, double right, double top,
                                                        bool withUnheld, size_t most, Take take) const {
  std::vector<uint32_t> found;
  // Each gathering stops, false, once more than `most` are found (an entity in several cells
  // counts once per cell).
  auto add = [&](uint32_t i) {
    if (take(boxes_[i])) found.push_back(i);
    return found.size() <= most;
  };
  auto everyBox = [&] {
    for (uint32_t i = 0; i < boxes_.size(); ++i) {
      if (!add(i)) return false;
    }
    return true;
  };
  auto fromLists = [&](std::initializer_list<const std::vector<uint32_t>*> lists) {
    for (const std::vector<uint32_t>* list : lists) {
      for (uint32_t i : *list) {
        if (!add(i)) return false;
      }
    }
    return true;
  };
  auto fromCells = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const size_t c = static_cast<size_t>(y) * columns_ + x;
        for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
          if (!add(cellEntities_[k])) return false;
        }
      }
    }
    return true;
  };
  bool complete;
  // A NaN edge has no cell number, and an infinite one asks for everything on its side.
  if (!(std::isfinite(left) && std::isfinite(bottom) && std::isfinite(right) && std::isfinite(top))) {
    complete = everyBox();
  } else if (!cellStart_.empty()) {
    const int x0 = CellX(left), x1 = CellX(right), y0 = CellY(bottom), y1 = CellY(top);
    // 64 by 64 cells are still walked; 65 by 65 make 4225, and going through the boxes once is
    // preferred.
    if (static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerQuery) {
      complete = everyBox();
    } else {
      complete = fromCells(x0, x1, y0, y1) && fromLists({&always_, &loose_}) && (!withUnheld || fromLists({&unheld_}));
    }
  } else if (withUnheld) {
    // No box was found when the grid was made: what was added since, and the unheld.
    complete = fromLists({&loose_, &unheld_});
  } else {
    complete = everyBox();
  }
  if (!complete) return std::nullopt;
  // Duplicates go while the ids are sorted; PositionOf keeps their order, so the positions come
  // out ascending too.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (!removed_.empty()) {
    std::erase_if(found, [&](uint32_t id) { return std::binary_search(removed_.begin(), removed_.end(), id); });
    for (uint32_t& id : found) id = PositionOf(id);
  }
  return found;
}

std::vector<uint32_t> EntityIndex::Near(Point2 m, double reach) const {
  if (!std::isfinite(m.x) || !std::isfinite(m.y)) return {};
  // No result can exceed SIZE_MAX entries, so Query always returns a list here and may be
  // dereferenced.
  return *Query(m.x - reach, m.y - reach, m.x + reach, m.y + reach, false, SIZE_MAX, [&](const Box& b) {
    return b.found && m.x >= b.left - reach && m.x <= b.right + reach && m.y >= b.bottom - reach &&
           m.y <= b.top + reach;
  });
}

std::optional<std::vector<uint32_t>> EntityIndex::MayDrawIn(const Bounds& area, size_t most) const {
  const double left = area.x, bottom = area.y, right = area.x + area.width, top = area.y + area.height;
  return Query(left, bottom, right, top, true, most, [&](const Box& b) {
    // Boxes that merely touch the edge of the area count as meeting it.
    return !b.holdsDrawing || (b.found && b.right >= left && b.left <= right && b.top >= bottom && b.bottom <= top);
  });
}

}  // namespace planovix::edit
