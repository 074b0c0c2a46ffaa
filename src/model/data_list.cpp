#include "model/data_list.h"

#include "model/archive.h"
#include "model/extent.h"

namespace planovix::model {

CDataList::CDataList(const CDataList& other)
    : CData(other),
      blockNumber(other.blockNumber),
      referenced(other.referenced),
      timeStamp(other.timeStamp),
      blockName(other.blockName),
      entities(CloneList(other.entities)),
      useCount(other.useCount) {}

void CDataList::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  blockNumber = ar.ReadDword();
  referenced = ar.ReadDword();
  timeStamp = ar.ReadDword();
  blockName = ar.ReadString();
  ar.ReadList(entities);
}

void CDataList::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  ar.WriteDword(blockNumber);
  ar.WriteDword(referenced);
  ar.WriteDword(timeStamp);
  ar.WriteString(blockName);
  ar.WriteList(entities);
}

std::unique_ptr<CData> CDataList::Clone() const { return CloneDefinition(); }

std::unique_ptr<CDataList> CDataList::CloneDefinition() const {
  return std::unique_ptr<CDataList>(new CDataList(*this));
}

void CDataList::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                          double angle, const BlockList& definitions) {
  for (auto& entity : entities) entity->Transform(cx, cy, dx, dy, sx, sy, angle, definitions);
}

void CDataList::RenumberBlocks(uint32_t offset) {
  blockNumber += offset;
  for (auto& entity : entities) entity->RenumberBlocks(offset);
}

void CDataList::ComputeBounds(const BlockList& definitions) {
  bounds = ComputeExtent(entities, definitions);
}

void CDataList::SetSelected(int value) {
  CData::SetSelected(value);
  for (auto& entity : entities) entity->SetSelected(value);
}

}  // namespace planovix::model
