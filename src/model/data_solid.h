#pragma once
#include <array>

#include "model/entity.h"

namespace planovix::model {

// A filled solid. `penStyle` up to 100: a quadrilateral whose corners are the eight values
// (x1, y1, ..., x4, y4). 101, 105, 106, 111: built on an ellipse, the values being centre x,
// centre y, radius, flatness, tilt, start angle, swept angle and a shape parameter.
class CDataSolid : public CData {
 public:
  static constexpr uint16_t kOwnColorPen = 10;  // fills with `solidColor`
  // Up to this `penStyle` the values are four corners of a filled quadrilateral.
  static constexpr uint8_t kLastQuad = 100;
  // The shapes built on an ellipse, by `penStyle`.
  static constexpr uint8_t kSector = 101;      // sector, segment or corner, by the shape value
  static constexpr uint8_t kRing = 105;        // between the ellipse and a second radius
  static constexpr uint8_t kBand = 106;        // between the ellipse and a narrower one
  static constexpr uint8_t kArcOutline = 111;  // the arc drawn with the pen

  CDataSolid() = default;
  EntityClass GetRuntimeClass() const override { return EntityClass::Solid; }
  void Serialize(ArchiveReader& ar) override;
  void Serialize(ArchiveWriter& ar) const override;
  std::unique_ptr<CData> Clone() const override;
  // 101, 105, 106 and 111: the values describe an ellipse arc rather than four corners.
  bool IsArcKind() const;
  void Transform(double cx, double cy, double dx, double dy, double sx, double sy, double angle,
                 const BlockList& definitions) override;
  void ComputeBounds(const BlockList& definitions) override;

  std::array<double, 8> values{};
  uint32_t solidColor = 0;  // COLORREF; stored only when `penColor` is 10

 protected:
  CDataSolid(const CDataSolid&) = default;
};

}  // namespace planovix::model
