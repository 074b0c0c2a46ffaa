// The document operations that walk the entity list and call the entity operation of the same
// name.
#include <vector>

#include "model/block_index.h"
#include "model/data_block.h"
#include "model/data_list.h"
#include "model/entity.h"
#include "model/extent.h"
#include "model/jww_doc.h"

namespace planovix::model {

void CJwwDoc::TransformAll(double cx, double cy, double dx, double dy, double sx, double sy,
                           double angle) {
  for (auto& entity : entities) entity->Transform(cx, cy, dx, dy, sx, sy, angle, blockDefinitions);
}

void CJwwDoc::TransformGroup(int group, double cx, double cy, double dx, double dy, double sx,
                             double sy, double angle) {
  for (auto& entity : entities) {
    // Only the low four bits count on both sides: group 16 selects the same entities as group 0.
    if ((entity->layerGroup & 0xF) != (group & 0xF)) continue;
    entity->Transform(cx, cy, dx, dy, sx, sy, angle, blockDefinitions);
  }
}

void CJwwDoc::RenumberAllBlocks(uint32_t offset) {
  // Insertions find their definition by number, so both lists go through with the same offset.
  for (auto& entity : entities) entity->RenumberBlocks(offset);
  for (auto& definition : blockDefinitions) definition->RenumberBlocks(offset);
}

// The `model::` is needed: inside the class the bare name would find this member, which takes no
// arguments.
void CJwwDoc::ComputeExtent() { drawExtent = model::ComputeExtent(entities, blockDefinitions); }

namespace {

// Calls `visit` with every insertion in `list`, in nested definitions too, without recursion.
template <typename Visit>
void ForEachInsertion(const EntityList& list, Visit visit) {
  // Lists still to scan, kept on the heap so that deep nesting cannot exhaust the call stack. The
  // pointers lead into the lists themselves, so `visit` must not add or remove entities.
  std::vector<const EntityList*> pending{&list};
  while (!pending.empty()) {
    // Refers to the list, not to its slot in `pending`, so the pop and later pushes leave it
    // valid.
    const EntityList& current = *pending.back();
    pending.pop_back();
    for (const auto& entity : current) {
      if (entity->GetRuntimeClass() == EntityClass::Block) {
        visit(static_cast<const CDataBlock&>(*entity));
      } else if (entity->GetRuntimeClass() == EntityClass::List) {
        pending.push_back(&static_cast<const CDataList&>(*entity).entities);
      }
    }
  }
}

}  // namespace

void CJwwDoc::CountBlockUse() {
  if (entities.empty()) return;
  for (auto& definition : blockDefinitions) {
    // `referenced` doubles as the "already followed" mark below; a 1 left from the file would keep
    // that definition's own insertions from being followed.
    definition->referenced = 0;
    definition->useCount = 0;
  }
  const BlockIndex byNumber(blockDefinitions);
  // Every definition is followed once, however often and however deep it is inserted.
  std::vector<size_t> toFollow;
  auto reference = [&](const CDataBlock& insertion, bool counting) {
    for (const BlockIndex::Entry& match : byNumber.WithNumber(insertion.blockNumber)) {
      CDataList& definition = *blockDefinitions[match.index];
      // Counted before the test for an earlier visit: three visible insertions of one definition
      // give a count of 3 but a single entry in `toFollow`. The test also ends the walk when
      // definitions insert each other.
      if (counting) ++definition.useCount;
      if (definition.referenced == 1) continue;
      definition.referenced = 1;
      toFollow.push_back(match.index);
    }
  };
  for (const auto& entity : entities) {
    if (!IsVisible(*entity)) continue;
    if (entity->GetRuntimeClass() == EntityClass::Block) {
      reference(static_cast<const CDataBlock&>(*entity), true);
    } else if (entity->GetRuntimeClass() == EntityClass::List) {
      // Insertions inside a list entity mark the definition but add nothing to its count.
      // Visibility was tested for the outer entity alone; the nested ones are followed whatever
      // their layer.
      ForEachInsertion(static_cast<const CDataList&>(*entity).entities,
                       [&](const CDataBlock& insertion) { reference(insertion, false); });
    }
  }
  while (!toFollow.empty()) {
    // The index is copied out before the pop because `reference` may push to `toFollow` during the
    // scan.
    const size_t k = toFollow.back();
    toFollow.pop_back();
    ForEachInsertion(blockDefinitions[k]->entities,
                     [&](const CDataBlock& insertion) { reference(insertion, false); });
  }
}

CJwwDoc::Visibility CJwwDoc::VisibilityOf(const CData& entity) const {
  // The mask keeps both lookups within 16 entries: layer group 18 reads the state of group 2.
  const size_t group = entity.layerGroup & 0xF, layer = entity.layer & 0xF;
  const uint32_t groupState = drawingSettings.groupState[group];
  const uint32_t layerState = drawingSettings.layerState[group][layer];
  return {groupState != kHidden && layerState != kHidden,
          groupState < kEditable || layerState < kEditable};
}

void CJwwDoc::SetSelectAll(int value) {
  for (auto& entity : entities) entity->SetSelected(IsVisible(*entity) ? value : 0);
  for (auto& definition : blockDefinitions) definition->SetSelected(value);
}

}  // namespace planovix::model
