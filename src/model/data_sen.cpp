/*
 * Stores a straight line as the common base record followed by its two end points, and moves and
 * measures it through those points alone. One template serves both reading and writing, so the
 * field order cannot drift apart between them.
 */
#include "model/data_sen.h"

#include "model/point_transform.h"
#include "model/record_io.h"

namespace planovix::model {
namespace {

template <typename Io, typename Line>
void TransferLine(Io io, Line& line) {
  TransferBaseRecord(io, line);
  io.Double(line.startX);
  io.Double(line.startY);
  io.Double(line.endX);
  io.Double(line.endY);
}

}  // namespace

void CDataSen::Serialize(ArchiveReader& ar) { TransferLine(RecordReader{ar}, *this); }
void CDataSen::Serialize(ArchiveWriter& ar) const { TransferLine(RecordWriter{ar}, *this); }

std::unique_ptr<CData> CDataSen::Clone() const { return std::unique_ptr<CData>(new CDataSen(*this)); }

void CDataSen::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                         double angle, const BlockList&) {
  // Only the ends move here; `bounds` keeps its old value until ComputeBounds runs again.
  PointTransform t(cx, cy, dx, dy, sx, sy, angle);
  t.Apply(startX, startY);
  t.Apply(endX, endY);
}

void CDataSen::ComputeBounds(const BlockList&) { bounds = BoxOf({{startX, startY}, {endX, endY}}); }

}  // namespace planovix::model
