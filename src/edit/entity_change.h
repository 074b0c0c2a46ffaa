#pragma once
// An edit of the drawing's entity list described by what it touched, so that what keeps work
// per entity (the undo history, the entity index, the view's frame) redoes only that part
// instead of the whole drawing.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/entity.h"

namespace planovix::edit {

struct EntityListChange {
  // Positions in the list before the edit of the entities taken out, ascending.
  std::vector<uint32_t> removed;
  // Positions in the list after the edit of the entities changed where they stand, ascending.
  std::vector<uint32_t> changed;
  // Entities added at the end of the list (after the removals).
  size_t appended = 0;
  // Only selection marks changed: the drawing a save would write is the same.
  bool marksOnly = false;
  // The entities as they were before the edit, for what must know where they were drawn: the
  // ones taken out (in the order of `removed`), then the earlier forms of the changed ones (in
  // the order of `changed`; none when only their marks changed).
  std::vector<std::unique_ptr<model::CData>> before;

  bool Empty() const { return removed.empty() && changed.empty() && appended == 0; }
};

}  // namespace planovix::edit
