#pragma once
#include <string>

#include "model/entity.h"
#include "model/entity_list.h"

namespace planovix::model {

// A block definition: its own entities (which may insert further blocks), relative to the
// block's base point at the origin.
class CDataList : public CData {
 public:
  CDataList() = default;
  EntityClass GetRuntimeClass() const override { return EntityClass::List; }
  void Serialize(ArchiveReader& ar) override;
  void Serialize(ArchiveWriter& ar) const override;
  std::unique_ptr<CData> Clone() const override;
  void Transform(double cx, double cy, double dx, double dy, double sx, double sy, double angle,
                 const BlockList& definitions) override;
  void RenumberBlocks(uint32_t offset) override;
  // The union of the entities' bounds; (0, 0, 0, 0) without entities.
  void ComputeBounds(const BlockList& definitions) override;
  // A definition carries one mark for all its entities.
  void SetSelected(int value) override;
  // The deep copy with its own type, for the definition lists.
  std::unique_ptr<CDataList> CloneDefinition() const;

  uint32_t blockNumber = 0;
  uint32_t referenced = 0;
  uint32_t timeStamp = 0;  // carried
  std::string blockName;   // Shift-JIS
  EntityList entities;

  // In memory only: insertions drawn while block markers are counted.
  int useCount = 0;

 protected:
  CDataList(const CDataList& other);
};

}  // namespace planovix::model
