#include "model/jww_doc.h"

#include <algorithm>

#include "model/entities.h"

namespace planovix::model {

CJwwDoc::CJwwDoc() = default;

CJwwDoc::CJwwDoc(const CJwwDoc& other)
    : entities(CloneList(other.entities)),
      blockDefinitions(CloneList(other.blockDefinitions)),
      drawingSettings(other.drawingSettings),
      drawExtent(other.drawExtent),
      realWidthMode(other.realWidthMode) {}

CJwwDoc::~CJwwDoc() = default;

std::unique_ptr<CJwwDoc> CJwwDoc::CloneDocument() const { return std::make_unique<CJwwDoc>(*this); }

void CJwwDoc::ResetToDefaults() {
  DeleteContents();
  drawingSettings = DrawingSettings{};
  drawExtent = Bounds{};
  realWidthMode = false;
}

void CJwwDoc::DeleteContents() {
  entities.clear();
  blockDefinitions.clear();
}

namespace {

// Orders by a key as the original bucket pass does: buckets in ascending key, each entity
// inserted at the head, which leaves descending keys and reversed order inside a key.
template <typename Key>
void BucketOrder(EntityList& list, Key key) {
  std::stable_sort(list.begin(), list.end(),
                   [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
  std::reverse(list.begin(), list.end());
}

bool IsImageText(const CData& entity) {
  return entity.GetRuntimeClass() == EntityClass::Moji &&
         static_cast<const CDataMoji&>(entity).isImage == 1;
}

}  // namespace

void CJwwDoc::PostLoadOrdering() {
  const DrawingSettings& s = drawingSettings;
  if (s.layerOrderDraw != 0) {
    BucketOrder(entities, [](const CData& e) { return e.layer & 0xFF; });
  }
  if (s.colorOrderDraw != 0) {
    BucketOrder(entities, [](const CData& e) { return e.penColor & 0xFF; });
  }
  if (s.reverseDraw != 0) std::reverse(entities.begin(), entities.end());
  switch (s.bitmapFirst % 10) {
    case 1:
      std::stable_partition(entities.begin(), entities.end(),
                            [](const auto& e) { return IsImageText(*e); });
      break;
    case 2:
      std::stable_sort(entities.begin(), entities.end(), [](const auto& a, const auto& b) {
        auto rank = [](const CData& e) {
          if (e.GetRuntimeClass() == EntityClass::Solid) return 0;
          return IsImageText(e) ? 1 : 2;
        };
        return rank(*a) < rank(*b);
      });
      break;
    default:
      break;
  }
}

}  // namespace planovix::model
