/*
 * Walks what a block insertion draws and hands a placed copy of each plain entity to a callback.
 * Insertion finds the definition, Members clones and transforms its entities, and Placed visits
 * each one or descends again into nested insertions and lists. A true result at any level ends the
 * whole walk.
 */
#include "edit/block_placement.h"

#include <algorithm>
#include <vector>

#include "model/entities.h"

namespace planovix::edit {
namespace {

using model::CData;
using model::CDataBlock;
using model::CDataList;
using model::EntityClass;

struct Walk {
  const model::BlockList& definitions;
  const std::function<bool(const CData&)>& visit;
  // The definitions on the current path only, which is what stops cycles and bounds the depth.
  std::vector<const CDataList*> open;
  size_t visited = 0;

  const CDataList* DefinitionOf(uint32_t number) const {
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it) {
      if ((*it)->blockNumber == number) return it->get();
    }
    return nullptr;
  }

  // The members of `list`, each copied and placed by `insertion`.
  bool Members(const model::EntityList& list, const CDataBlock& insertion) {
    for (const auto& member : list) {
      // Running out of budget returns true, unwinding every level just as a stop by the callback
      // does.
      if (++visited > kPlacementBudget) return true;
      std::unique_ptr<CData> placed = member->Clone();
      // A nested insertion is placed here too, and its placed values then position its own
      // members. The copy lives only for this iteration, so the callback must not keep its
      // address.
      placed->Transform(0, 0, insertion.insertX, insertion.insertY, insertion.scaleX, insertion.scaleY,
                        insertion.blockAngle, definitions);
      if (Placed(*placed)) return true;
    }
    return false;
  }

  bool Placed(const CData& entity) {
    switch (entity.GetRuntimeClass()) {
      case EntityClass::Block: return Insertion(static_cast<const CDataBlock&>(entity));
      case EntityClass::List: {
        // A member list is already placed: its members only need visiting.
        for (const auto& member : static_cast<const CDataList&>(entity).entities) {
          if (++visited > kPlacementBudget || Placed(*member)) return true;
        }
        return false;
      }
      default: return visit(entity);
    }
  }

  bool Insertion(const CDataBlock& insertion) {
    const CDataList* definition = DefinitionOf(insertion.blockNumber);
    if (!definition || open.size() >= static_cast<size_t>(kMaxPlacementDepth) ||
        std::find(open.begin(), open.end(), definition) != open.end()) {
      // Returning false skips just this insertion; its siblings are still visited.
      return false;
    }
    open.push_back(definition);
    const bool stop = Members(definition->entities, insertion);
    // Popped so that a sibling may insert the same definition again.
    open.pop_back();
    return stop;
  }
};

}  // namespace

bool VisitPlaced(const CDataBlock& insertion, const model::BlockList& definitions,
                 const std::function<bool(const CData&)>& visit) {
  Walk walk{definitions, visit, {}};
  return walk.Insertion(insertion);
}

}  // namespace planovix::edit
