// The document operations that walk the entity list and call the entity operation of the same
// name.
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
    if ((entity->layerGroup & 0xF) != (group & 0xF)) continue;
    entity->Transform(cx, cy, dx, dy, sx, sy, angle, blockDefinitions);
  }
}

void CJwwDoc::RenumberAllBlocks(uint32_t offset) {
  for (auto& entity : entities) entity->RenumberBlocks(offset);
  for (auto& definition : blockDefinitions) definition->RenumberBlocks(offset);
}

void CJwwDoc::ComputeExtent() { drawExtent = model::ComputeExtent(entities, blockDefinitions); }

CJwwDoc::Visibility CJwwDoc::VisibilityOf(const CData& entity) const {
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
