#include "model/jww_doc.h"

#include <algorithm>
#include <array>

#include "model/entities.h"

namespace planovix::model {

CJwwDoc::CJwwDoc() = default;

CJwwDoc::CJwwDoc(const CJwwDoc& other)
    : entities(CloneList(other.entities)),
      blockDefinitions(CloneList(other.blockDefinitions)),
      drawingSettings(other.drawingSettings),
      fileVersion(other.fileVersion),
      drawExtent(other.drawExtent),
      realWidthMode(other.realWidthMode) {}

CJwwDoc::~CJwwDoc() = default;

std::unique_ptr<CJwwDoc> CJwwDoc::CloneDocument() const { return std::make_unique<CJwwDoc>(*this); }

void CJwwDoc::ResetToDefaults() {
  DeleteContents();
  drawingSettings = DrawingSettings{};
  fileVersion = kWrittenVersion;
  drawExtent = Bounds{};
  realWidthMode = false;
}

void CJwwDoc::DeleteContents() {
  entities.clear();
  blockDefinitions.clear();
}

namespace {

// Distributes the entities into 256 buckets by a key, keeping their order inside a bucket,
// then inserts bucket 0, 1, ... entity by entity at the head of the list: the result runs
// by descending key, reversed inside a key. A counting pass gives that order in linear time.
template <typename Key>
void BucketOrder(EntityList& list, Key key) {
  const size_t n = list.size();
  std::vector<uint8_t> keys(n);
  std::array<size_t, 257> start{};
  for (size_t i = 0; i < n; ++i) {
    keys[i] = static_cast<uint8_t>(key(*list[i]));
    ++start[keys[i] + 1];
  }
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  EntityList ordered(n);
  for (size_t i = 0; i < n; ++i) ordered[n - 1 - start[keys[i]]++] = std::move(list[i]);
  list = std::move(ordered);
}

bool IsImageText(const CData& entity) {
  return entity.GetRuntimeClass() == EntityClass::Moji &&
         static_cast<const CDataMoji&>(entity).isImage == 1;
}

}  // namespace

void CJwwDoc::PostLoadOrdering() {
  const DrawingSettings& s = drawingSettings;
  if (s.layerOrderDraw != 0) {
    BucketOrder(entities, [](const CData& e) { return e.layer; });
  }
  if (s.colorOrderDraw != 0) {
    BucketOrder(entities, [](const CData& e) { return e.penColor; });
  }
  if (s.reverseDraw != 0) std::reverse(entities.begin(), entities.end());
  switch (s.bitmapFirst % 10) {
    case 1:
      if (std::none_of(entities.begin(), entities.end(),
                       [](const auto& e) { return IsImageText(*e); })) {
        break;  // the common case: nothing to move
      }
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
