#pragma once
// The box around a list of entities, as fitting the view and block bounds need it.
#include "model/entity_list.h"
#include "model/geometry.h"

namespace planovix::model {

// Computes the bounds of every entity (insertions resolved against `definitions`) and returns
// their union; (0, 0, 0, 0) for an empty list.
Bounds ComputeExtent(EntityList& entities, const BlockList& definitions);

}  // namespace planovix::model
