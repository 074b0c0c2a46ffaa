#include "model/data_sen.h"

#include "model/archive.h"
#include "model/point_transform.h"

namespace planovix::model {

void CDataSen::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  startX = ar.ReadDouble();
  startY = ar.ReadDouble();
  endX = ar.ReadDouble();
  endY = ar.ReadDouble();
}

void CDataSen::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  ar.WriteDouble(startX);
  ar.WriteDouble(startY);
  ar.WriteDouble(endX);
  ar.WriteDouble(endY);
}

std::unique_ptr<CData> CDataSen::Clone() const { return std::unique_ptr<CData>(new CDataSen(*this)); }

void CDataSen::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                         double angle, const BlockList&) {
  PointTransform t(cx, cy, dx, dy, sx, sy, angle);
  t.Apply(startX, startY);
  t.Apply(endX, endY);
}

void CDataSen::ComputeBounds(const BlockList&) { bounds = BoxOf({{startX, startY}, {endX, endY}}); }

}  // namespace planovix::model
