#include "model/data_ten.h"

#include "model/point_transform.h"
#include "model/record_io.h"

namespace planovix::model {
namespace {

// Files before this version hold no marker fields, even for marker points.
constexpr int kMarkerFieldsVersion = 252;

template <typename Io, typename Point>
void TransferPoint(Io io, Point& point) {
  // A point that carries a marker code is stored as a marker point; a point read takes the
  // style its record holds.
  uint8_t storedStyle = point.markerCode != 0 ? CDataTen::kMarkerPenStyle : point.penStyle;
  TransferBaseRecord(io, point, storedStyle, point.penWidth);
  if constexpr (Io::kReading) point.penStyle = storedStyle;
  io.Double(point.x);
  io.Double(point.y);
  io.Dword(point.temporary);
  if (io.version() >= kMarkerFieldsVersion && storedStyle == CDataTen::kMarkerPenStyle) {
    io.Dword(point.markerCode);
    io.Double(point.markerAngle);
    io.Double(point.markerScale);
  }
}

}  // namespace

void CDataTen::Serialize(ArchiveReader& ar) { TransferPoint(RecordReader{ar}, *this); }
void CDataTen::Serialize(ArchiveWriter& ar) const { TransferPoint(RecordWriter{ar}, *this); }

std::unique_ptr<CData> CDataTen::Clone() const { return std::unique_ptr<CData>(new CDataTen(*this)); }

void CDataTen::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                         double angle, const BlockList&) {
  PointTransform(cx, cy, dx, dy, sx, sy, angle).Apply(x, y);
}

void CDataTen::ComputeBounds(const BlockList&) { bounds = {x, y, 0, 0}; }

}  // namespace planovix::model
