#include "model/data_block.h"

#include "model/block_bounds.h"
#include "model/point_transform.h"
#include "model/record_io.h"

namespace planovix::model {
namespace {

template <typename Io, typename Insertion>
void TransferInsertion(Io io, Insertion& block) {
  TransferBaseRecord(io, block);
  io.Double(block.insertX);
  io.Double(block.insertY);
  io.Double(block.scaleX);
  io.Double(block.scaleY);
  io.Double(block.blockAngle);
  io.Dword(block.blockNumber);
}

}  // namespace

void CDataBlock::Serialize(ArchiveReader& ar) { TransferInsertion(RecordReader{ar}, *this); }
void CDataBlock::Serialize(ArchiveWriter& ar) const {
  TransferInsertion(RecordWriter{ar}, *this);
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
