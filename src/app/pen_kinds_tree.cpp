/*
 * Builds the whole tree by value in three passes: first the fixed groups and layers with their
 * names, then one row per entity, then the counts. The counts come last because they are taken
 * from the finished child lists.
 */
#include "app/pen_kinds_tree.h"

#include "model/entity.h"
#include "model/jww_doc.h"
#include "util/sjis.h"

namespace planovix::app {

std::vector<PenKindsNode> PenKindsTree(const model::CJwwDoc& doc) {
  const model::DrawingSettings& s = doc.drawingSettings;
  std::vector<PenKindsNode> groups(model::kGroupCount);
  for (size_t g = 0; g < groups.size(); ++g) {
    groups[g].cells[0] = util::SjisToUtf8(s.groupName[g]);
    groups[g].image = static_cast<int>(g);
    groups[g].children.resize(model::kLayerCount);
    for (size_t l = 0; l < model::kLayerCount; ++l) {
      groups[g].children[l].cells[0] = util::SjisToUtf8(s.layerName[g][l]);
      groups[g].children[l].image = static_cast<int>(g);
    }
  }
  // One walk over the list puts every entity under its layer, keeping the list's order.
  for (const auto& entity : doc.entities) {
    // The masks keep both indices within 0 to 15, so a stored layer of 17 lands under layer 1. The
    // reference stays valid because the group and layer vectors were sized beforehand and only the
    // layer's own children grow.
    PenKindsNode& layer = groups[entity->layerGroup & 0xF].children[entity->layer & 0xF];
    PenKindsNode row;
    row.cells = {layer.cells[0], std::to_string(entity->penStyle), std::to_string(entity->penColor),
                 std::to_string(entity->penWidth), ""};
    row.image = groups[entity->layerGroup & 0xF].image;
    layer.children.push_back(std::move(row));
  }
  for (PenKindsNode& group : groups) {
    size_t total = 0;
    for (PenKindsNode& layer : group.children) {
      layer.cells[4] = std::to_string(layer.children.size());
      total += layer.children.size();
    }
    group.cells[4] = std::to_string(total);
  }
  return groups;
}

}  // namespace planovix::app
