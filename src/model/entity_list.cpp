/*
 * Deep-copies entity and definition lists in their order; each element makes its own copy, so no
 * pointer in a list may be null.
 */
#include "model/entity_list.h"

#include "model/data_list.h"

namespace planovix::model {

EntityList CloneList(const EntityList& list) {
  EntityList copy;
  copy.reserve(list.size());
  for (const auto& entity : list) copy.push_back(entity->Clone());
  return copy;
}

BlockList CloneList(const BlockList& list) {
  BlockList copy;
  copy.reserve(list.size());
  for (const auto& definition : list) copy.push_back(definition->CloneDefinition());
  return copy;
}

}  // namespace planovix::model
