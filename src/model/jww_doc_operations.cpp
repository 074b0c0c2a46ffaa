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

bool CJwwDoc::IsVisible(const CData& entity) const {
  size_t group = entity.layerGroup & 0xF, layer = entity.layer & 0xF;
  return drawingSettings.groupState[group] != 0 && drawingSettings.layerState[group][layer] != 0;
}

void CJwwDoc::SetSelectAll(int value) {
  for (auto& entity : entities) entity->SetSelected(IsVisible(*entity) ? value : 0);
  for (auto& definition : blockDefinitions) definition->SetSelected(value);
}

}  // namespace planovix::model
