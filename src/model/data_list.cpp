/*
 * Implements a block definition as an entity that owns other entities. Moving, selecting and
 * renumbering are passed down to each contained entity, while the bounds come from the extent of
 * them all. Reading and writing share one template, which keeps the two record layouts alike.
 */
#include "model/data_list.h"

#include "model/extent.h"
#include "model/record_io.h"

namespace planovix::model {

// Copies the contained entities through CloneList, so changing the clone's leaves the original's
// alone. A field added to the class must be added here too.
CDataList::CDataList(const CDataList& other)
    : CData(other),
      blockNumber(other.blockNumber),
      referenced(other.referenced),
      timeStamp(other.timeStamp),
      blockName(other.blockName),
      entities(CloneList(other.entities)),
      useCount(other.useCount) {}

namespace {

template <typename Io, typename Definition>
void TransferDefinition(Io io, Definition& definition) {
  // The order of these calls is the record's layout in the stream.
  TransferBaseRecord(io, definition);
  io.Dword(definition.blockNumber);
  io.Dword(definition.referenced);
  io.Dword(definition.timeStamp);
  io.String(definition.blockName);
  io.List(definition.entities);
}

}  // namespace

void CDataList::Serialize(ArchiveReader& ar) { TransferDefinition(RecordReader{ar}, *this); }
void CDataList::Serialize(ArchiveWriter& ar) const {
  TransferDefinition(RecordWriter{ar}, *this);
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
  // Number and nested insertions rise together, so references between definitions still match:
  // with offset 10, definition 3 inserting 2 becomes 13 inserting 12.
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
