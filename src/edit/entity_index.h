#pragma once
// Which entities lie near a point, without asking every entity of a large drawing: the box
// each entity can be clicked in, sorted into a grid of cells once per drawing change.
#include <cstdint>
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

class EntityIndex {
 public:
  explicit EntityIndex(const model::CJwwDoc& doc);

  // The positions in the entity list, ascending, of the entities whose box comes within
  // `reach` of `m`.
  std::vector<uint32_t> Near(model::Point2 m, double reach) const;
  size_t EntityCount() const { return boxes_.size(); }

 private:
  struct Box {
    double left, bottom, right, top;
    bool found;
  };
  int CellX(double x) const;
  int CellY(double y) const;

  std::vector<Box> boxes_;
  // Entities too large for the cells, or with boxes no cell can hold: always looked at.
  std::vector<uint32_t> always_;
  double left_ = 0, bottom_ = 0, cellWidth_ = 1, cellHeight_ = 1;
  int columns_ = 1, rows_ = 1;
  // The entities of cell c are cellEntities_[cellStart_[c] .. cellStart_[c + 1]).
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> cellEntities_;
};

}  // namespace planovix::edit
