#include "model/extent.h"

#include "model/entity.h"

namespace planovix::model {

Bounds ComputeExtent(EntityList& entities, const BlockList& definitions) {
  Bounds extent;
  bool first = true;
  for (auto& entity : entities) {
    entity->ComputeBounds(definitions);
    extent = first ? entity->bounds : Unite(extent, entity->bounds);
    first = false;
  }
  return extent;
}

}  // namespace planovix::model
