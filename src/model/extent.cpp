/*
 * Refreshes the bounds of each entity in a list and joins them into one box.
 */
#include "model/extent.h"

#include "model/block_bounds.h"
#include "model/data_block.h"

namespace planovix::model {

Bounds ComputeExtent(EntityList& entities, const BlockList& definitions) {
  BlockBounds blocks(definitions);  // each definition worked out once for all insertions
  Bounds extent;
  bool first = true;
  for (auto& entity : entities) {
    if (entity->GetRuntimeClass() == EntityClass::Block) {
      static_cast<CDataBlock&>(*entity).ComputeBounds(blocks);
    } else {
      entity->ComputeBounds(definitions);
    }
    // The first box replaces the default one: uniting with (0, 0, 0, 0) would stretch the extent
    // to the origin.
    extent = first ? entity->bounds : Unite(extent, entity->bounds);
    first = false;
  }
  return extent;
}

}  // namespace planovix::model
