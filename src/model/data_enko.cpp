#include "model/data_enko.h"

#include <algorithm>
#include <cmath>

#include "model/ellipse_transform.h"
#include "model/record_io.h"

namespace planovix::model {
namespace {

template <typename Io, typename Arc>
void TransferArc(Io io, Arc& arc) {
  TransferBaseRecord(io, arc);
  io.Double(arc.centerX);
  io.Double(arc.centerY);
  io.Double(arc.radius);
  io.Double(arc.startAngle);
  io.Double(arc.sweepAngle);
  io.Double(arc.tiltAngle);
  io.Double(arc.flatness);
  io.Dword(arc.fullCircle);
}

}  // namespace

void CDataEnko::Serialize(ArchiveReader& ar) { TransferArc(RecordReader{ar}, *this); }
void CDataEnko::Serialize(ArchiveWriter& ar) const { TransferArc(RecordWriter{ar}, *this); }

std::unique_ptr<CData> CDataEnko::Clone() const {
  return std::unique_ptr<CData>(new CDataEnko(*this));
}

void CDataEnko::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                          double angle, const BlockList&) {
  EllipseArc arc{centerX, centerY, radius, flatness, startAngle,
                 startAngle + sweepAngle, tiltAngle};
  TransformArc(arc, PointTransform(cx, cy, dx, dy, sx, sy, angle));
  centerX = arc.centerX;
  centerY = arc.centerY;
  radius = arc.radius;
  flatness = arc.flatness;
  startAngle = arc.start;
  sweepAngle = arc.end - arc.start;
  tiltAngle = arc.tilt;
}

// The box of the whole circle of `radius`: cheap, and it holds every arc of flatness up to 1
// whatever its tilt and swept part.
void CDataEnko::ComputeBounds(const BlockList&) {
  // The circle of the longer semi-axis holds the ellipse at any tilt; with a flatness above 1
  // the longer one is the minor semi-axis.
  const double reach = std::max(std::abs(radius), std::abs(radius * flatness));
  bounds = BoxAround({centerX, centerY}, reach);
}

}  // namespace planovix::model
