#include "model/data_ten.h"

#include "model/archive.h"
#include "model/point_transform.h"

namespace planovix::model {

void CDataTen::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  x = ar.ReadDouble();
  y = ar.ReadDouble();
  temporary = ar.ReadDword();
  if (ar.version() >= 252 && penStyle == kMarkerPenStyle) {
    markerCode = ar.ReadDword();
    markerAngle = ar.ReadDouble();
    markerScale = ar.ReadDouble();
  }
}

void CDataTen::Serialize(ArchiveWriter& ar) const {
  // A point that carries a marker code is stored as a marker point.
  uint8_t writtenStyle = markerCode != 0 ? kMarkerPenStyle : penStyle;
  WriteBase(ar, writtenStyle, penWidth);
  ar.WriteDouble(x);
  ar.WriteDouble(y);
  ar.WriteDword(temporary);
  if (writtenStyle == kMarkerPenStyle) {
    ar.WriteDword(markerCode);
    ar.WriteDouble(markerAngle);
    ar.WriteDouble(markerScale);
  }
}

std::unique_ptr<CData> CDataTen::Clone() const { return std::unique_ptr<CData>(new CDataTen(*this)); }

void CDataTen::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                         double angle, const BlockList&) {
  PointTransform(cx, cy, dx, dy, sx, sy, angle).Apply(x, y);
}

void CDataTen::ComputeBounds(const BlockList&) { bounds = {x, y, 0, 0}; }

}  // namespace planovix::model
