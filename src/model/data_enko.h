#pragma once
#include "model/entity.h"

namespace planovix::model {

// An arc, circle, ellipse or elliptic arc: the ellipse of semi-axes `radius` and
// `radius` * `flatness`, turned by `tiltAngle`, drawn from `startAngle` through
// `startAngle` + `sweepAngle` (radians, counter-clockwise).
class CDataEnko : public CData {
 public:
  CDataEnko() = default;
  EntityClass GetRuntimeClass() const override { return EntityClass::Enko; }
  void Serialize(ArchiveReader& ar) override;
  void Serialize(ArchiveWriter& ar) const override;
  std::unique_ptr<CData> Clone() const override;
  void Transform(double cx, double cy, double dx, double dy, double sx, double sy, double angle,
                 const BlockList& definitions) override;
  void ComputeBounds(const BlockList& definitions) override;

  double centerX = 0, centerY = 0, radius = 0;
  double startAngle = 0, sweepAngle = 0, tiltAngle = 0;
  double flatness = 1.0;
  uint32_t fullCircle = 0;  // carried

 protected:
  CDataEnko(const CDataEnko&) = default;
};

}  // namespace planovix::model
