#include "model/data_solid.h"

#include <algorithm>
#include <cmath>

#include "model/ellipse_transform.h"
#include "model/record_io.h"

namespace planovix::model {
namespace {

template <typename Io, typename Solid>
void TransferSolid(Io io, Solid& solid) {
  TransferBaseRecord(io, solid);
  for (auto& v : solid.values) io.Double(v);
  if (solid.penColor == CDataSolid::kOwnColorPen) io.Dword(solid.solidColor);
}

}  // namespace

void CDataSolid::Serialize(ArchiveReader& ar) { TransferSolid(RecordReader{ar}, *this); }
void CDataSolid::Serialize(ArchiveWriter& ar) const { TransferSolid(RecordWriter{ar}, *this); }

std::unique_ptr<CData> CDataSolid::Clone() const {
  return std::unique_ptr<CData>(new CDataSolid(*this));
}

bool CDataSolid::IsArcKind() const {
  return penStyle == kSector || penStyle == kRing || penStyle == kBand || penStyle == kArcOutline;
}

void CDataSolid::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                           double angle, const BlockList&) {
  PointTransform t(cx, cy, dx, dy, sx, sy, angle);
  if (!IsArcKind()) {
    for (size_t i = 0; i < values.size(); i += 2) t.Apply(values[i], values[i + 1]);
    return;
  }
  auto& [x, y, radius, flatness, tilt, start, sweep, shape] = values;
  EllipseArc arc{x, y, radius, flatness, start, start + sweep, tilt};
  TransformArc(arc, t);
  // The second radius of a ring (105) or band (106) draws a curve concentric with the first;
  // it has to grow with it or the ring's width would stay behind.
  if ((penStyle == kRing || penStyle == kBand) && radius != 0) shape *= arc.radius / radius;
  x = arc.centerX;
  y = arc.centerY;
  radius = arc.radius;
  flatness = arc.flatness;
  tilt = arc.tilt;
  start = arc.start;
  sweep = arc.end - arc.start;
}

void CDataSolid::ComputeBounds(const BlockList&) {
  if (IsArcKind()) {
    // A box around the centre that holds every ellipse the shape draws: read as corners, the
    // radius, angles and shape values would pull the box towards the origin.
    const auto& [x, y, radius, flatness, tilt, start, sweep, shape] = values;
    double reach = std::max(std::abs(radius), std::abs(radius * flatness));
    if (penStyle == kRing) {  // the inner edge: the second radius at the same flatness
      reach = std::max({reach, std::abs(shape), std::abs(shape * flatness)});
    } else if (penStyle == kBand) {  // the inner edge: the second radius, the minor semi-axis
      reach = std::max({reach, std::abs(shape), std::abs(radius * flatness - (radius - shape))});
    }
    bounds = BoxAround({x, y}, reach);
    return;
  }
  bounds = BoxOf({{values[0], values[1]}, {values[2], values[3]}, {values[4], values[5]},
                  {values[6], values[7]}});
}

}  // namespace planovix::model
