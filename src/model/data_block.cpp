#include "model/data_block.h"

#include "model/archive.h"
#include "model/block_bounds.h"
#include "model/point_transform.h"

namespace planovix::model {

void CDataBlock::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  insertX = ar.ReadDouble();
  insertY = ar.ReadDouble();
  scaleX = ar.ReadDouble();
  scaleY = ar.ReadDouble();
  blockAngle = ar.ReadDouble();
  blockNumber = ar.ReadDword();
}

void CDataBlock::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  ar.WriteDouble(insertX);
  ar.WriteDouble(insertY);
  ar.WriteDouble(scaleX);
  ar.WriteDouble(scaleY);
  ar.WriteDouble(blockAngle);
  ar.WriteDword(blockNumber);
}

std::unique_ptr<CData> CDataBlock::Clone() const {
  return std::unique_ptr<CData>(new CDataBlock(*this));
}

void CDataBlock::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                           double angle, const BlockList&) {
  PointTransform(cx, cy, dx, dy, sx, sy, angle).Apply(insertX, insertY);
  scaleX *= sx;
  scaleY *= sy;
  // Flipping one axis reverses the sense of turning: diag(sx, sy)·R(a) = R(-a)·diag(sx, sy)
  // when |sx| = |sy|. Keeping the angle would show a turned block turned the wrong way.
  if ((sx < 0) != (sy < 0)) blockAngle = -blockAngle;
  blockAngle += angle;
}

void CDataBlock::RenumberBlocks(uint32_t offset) { blockNumber += offset; }

void CDataBlock::ComputeBounds(const BlockList& definitions) {
  BlockBounds blocks(definitions);
  ComputeBounds(blocks);
}

void CDataBlock::ComputeBounds(BlockBounds& blocks) {
  if (std::optional<Bounds> placed = blocks.OfInsertion(*this)) bounds = *placed;
}

}  // namespace planovix::model
