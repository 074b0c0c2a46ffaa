#include "model/data_block.h"

#include <algorithm>
#include <vector>

#include "model/data_list.h"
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

namespace {

// The definitions whose bounds are being worked out, outermost first. A definition that
// inserts itself, directly or through others, would otherwise recurse until the stack ends.
thread_local std::vector<const CDataList*> resolving;

}  // namespace

void CDataBlock::ComputeBounds(const BlockList& definitions) {
  auto last = std::find_if(definitions.rbegin(), definitions.rend(),
                           [this](const auto& d) { return d->blockNumber == blockNumber; });
  if (last == definitions.rend()) return;
  const CDataList* definition = last->get();
  if (std::find(resolving.begin(), resolving.end(), definition) != resolving.end()) return;
  resolving.push_back(definition);
  struct Leave {
    ~Leave() { resolving.pop_back(); }
  } leave;
  std::unique_ptr<CDataList> copy = definition->CloneDefinition();
  copy->Transform(0, 0, insertX, insertY, scaleX, scaleY, blockAngle, definitions);
  copy->ComputeBounds(definitions);
  bounds = copy->bounds;
}

}  // namespace planovix::model
