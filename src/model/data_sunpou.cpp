/*
 * Reads, writes, moves and marks a dimension by passing the work on to the complete entities
 * inside it. HoldsSubParts judges from the values whether the sub-lines and sub-points count, and
 * ForEachPart applies that answer for Transform and SetSelected. Serialization goes by the archive
 * version instead.
 */
#include "model/data_sunpou.h"

#include <initializer_list>

#include "model/record_io.h"

namespace planovix::model {
namespace {

// Files before this version hold a dimension's line and text only.
constexpr int kSubPartsVersion = 420;

template <typename Io, typename Dimension>
void TransferDimension(Io io, Dimension& dimension) {
  TransferBaseRecord(io, dimension);
  // No class tag tells the parts apart, so their order here is the file format.
  io.Record(dimension.dimLine);
  io.Record(dimension.dimText);
  // The other parts of an older dimension keep their defaults; they are written all the same.
  if (io.version() < kSubPartsVersion) return;
  io.Word(dimension.sxfMode);
  io.Record(dimension.subLine1);
  io.Record(dimension.subLine2);
  io.Record(dimension.subPoint1);
  io.Record(dimension.subPoint2);
  io.Record(dimension.subPoint3);
  io.Record(dimension.subPoint4);
}

}  // namespace

void CDataSunpou::Serialize(ArchiveReader& ar) { TransferDimension(RecordReader{ar}, *this); }
void CDataSunpou::Serialize(ArchiveWriter& ar) const {
  TransferDimension(RecordWriter{ar}, *this);
}

std::unique_ptr<CData> CDataSunpou::Clone() const {
  return std::unique_ptr<CData>(new CDataSunpou(*this));
}

bool CDataSunpou::HoldsSubParts() const {
  auto atOrigin = [](double x, double y) { return x == 0 && y == 0; };
  auto lineAtOrigin = [&](const CDataSen& line) {
    return atOrigin(line.startX, line.startY) && atOrigin(line.endX, line.endY);
  };
  // One nonzero value is enough: a `sxfMode` of 1 counts even with all parts at the origin.
  return sxfMode != 0 || !lineAtOrigin(subLine1) || !lineAtOrigin(subLine2) ||
         !atOrigin(subPoint1.x, subPoint1.y) || !atOrigin(subPoint2.x, subPoint2.y) ||
         !atOrigin(subPoint3.x, subPoint3.y) || !atOrigin(subPoint4.x, subPoint4.y);
}

template <typename F>
void CDataSunpou::ForEachPart(F f) {
  const bool holdsSubParts = HoldsSubParts();
  f(dimLine);
  f(dimText);
  // Without this return, a plain shift by (5, 0) would carry the default sub-points from (0, 0) to
  // (5, 0), and HoldsSubParts would report true from then on.
  if (!holdsSubParts) return;
  for (CData* part : std::initializer_list<CData*>{&subLine1, &subLine2, &subPoint1, &subPoint2,
                                                   &subPoint3, &subPoint4}) {
    f(*part);
  }
}

void CDataSunpou::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                            double angle, const BlockList& definitions) {
  ForEachPart([&](CData& part) { part.Transform(cx, cy, dx, dy, sx, sy, angle, definitions); });
}

void CDataSunpou::ComputeBounds(const BlockList& definitions) {
  // Transform moves the line without refreshing its box, so it is measured again before the copy.
  dimLine.ComputeBounds(definitions);
  bounds = dimLine.bounds;
}

void CDataSunpou::SetSelected(int value) {
  CData::SetSelected(value);
  ForEachPart([value](CData& part) { part.SetSelected(value); });
}

}  // namespace planovix::model
