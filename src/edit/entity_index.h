#pragma once
// Which entities lie near a point, without asking every entity of a large drawing: the box
// each entity can be clicked in, sorted into a grid of cells once per drawing change.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/geometry.h"

namespace planovix::model {
class CJwwDoc;
class CData;
class BlockBounds;
}  // namespace planovix::model

namespace planovix::edit {

// The box within which a click can concern `entity`: everything it draws, a text's whole
// rectangle, an insertion's placed definition. False when it can be found nowhere (an
// insertion without a definition).
bool ReachBox(const model::CData& entity, model::BlockBounds& blocks, model::Bounds& box);

struct EntityListChange;

class EntityIndex {
 public:
  explicit EntityIndex(const model::CJwwDoc& doc);

  // Brings the index up to date with `doc` after `change` made it what it is: the entities taken
  // out are forgotten, the added and changed ones looked at beside the grid. Past a share of the
  // drawing's size, or when the block definitions changed, the index is made again instead.
  void Apply(const model::CJwwDoc& doc, const EntityListChange& change);

  // The positions in the entity list, ascending, of the entities whose box comes within
  // `reach` of `m`.
  std::vector<uint32_t> Near(model::Point2 m, double reach) const;
  // The positions, ascending, of every entity that may draw inside `area` (model units): those
  // whose box meets it and those whose drawing their box does not hold (texts, points,
  // dimensions, insertions, solids, zigzag lines: drawn at sizes of their own or beyond their
  // outline). The caller widens `area` by what a pen adds around a line. None once more than
  // `most` are found: asking stops there, for a caller that would rather walk the whole list.
  std::optional<std::vector<uint32_t>> MayDrawIn(const model::Bounds& area, size_t most) const;
  size_t EntityCount() const { return boxes_.size() - removed_.size(); }

 private:
  struct Box {
    double left, bottom, right, top;
    bool found;
    bool holdsDrawing;  // the entity draws nothing beyond the box but its pen
  };
  // The positions of the entities among the cells of the rectangle (and those looked at
  // always) for which `take` holds, ascending; none once more than `most` are found.
  template <typename Take>
  std::optional<std::vector<uint32_t>> Query(double left, double bottom, double right, double top, bool withUnheld,
                                             size_t most, Take take) const;
  void Build(const model::CJwwDoc& doc);
  static Box BoxOf(const model::CData& entity, model::BlockBounds& blocks);
  int CellX(double x) const;
  int CellY(double y) const;
  // Entities are known by the position they had when the grid was made, those added since by
  // the positions after them; an id's position in the list is its id less the ids taken out
  // before it.
  uint32_t IdAt(uint32_t position) const;
  uint32_t PositionOf(uint32_t id) const;

  std::vector<Box> boxes_;  // by id
  std::vector<uint32_t> removed_;  // ids taken out, ascending
  std::vector<uint32_t> loose_;    // ids added or changed since the grid was made
  size_t definitionCount_ = 0;
  // Entities too large for the cells, or with boxes no cell can hold: always looked at.
  std::vector<uint32_t> always_;
  // Entities whose drawing their box does not hold, found or not.
  std::vector<uint32_t> unheld_;
  double left_ = 0, bottom_ = 0, cellWidth_ = 1, cellHeight_ = 1;
  int columns_ = 1, rows_ = 1;
  // The entities of cell c are cellEntities_[cellStart_[c] .. cellStart_[c + 1]).
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> cellEntities_;
};

}  // namespace planovix::edit
