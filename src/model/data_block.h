#pragma once
#include "model/entity.h"

namespace planovix::model {

class BlockBounds;

// A block insertion: draws the definitions with the same number, scaled about the origin,
// turned by `blockAngle` (radians) and moved to the insertion point.
class CDataBlock : public CData {
 public:
  CDataBlock() = default;
  EntityClass GetRuntimeClass() const override { return EntityClass::Block; }
  void Serialize(ArchiveReader& ar) override;
  void Serialize(ArchiveWriter& ar) const override;
  std::unique_ptr<CData> Clone() const override;
  void Transform(double cx, double cy, double dx, double dy, double sx, double sy, double angle,
                 const BlockList& definitions) override;
  void RenumberBlocks(uint32_t offset) override;
  // The box of the last definition with this number, placed as drawn; without one the bounds
  // stay as they were. The box is that of the definition's own bounds taken through the
  // placement, so a turned insertion may get a box somewhat larger than its drawing.
  void ComputeBounds(const BlockList& definitions) override;
  // The same with the definitions' boxes of a walk over many entities.
  void ComputeBounds(BlockBounds& blocks);

  double insertX = 0, insertY = 0;
  double scaleX = 1.0, scaleY = 1.0;
  double blockAngle = 0;
  uint32_t blockNumber = 0;

 protected:
  CDataBlock(const CDataBlock&) = default;
};

}  // namespace planovix::model
