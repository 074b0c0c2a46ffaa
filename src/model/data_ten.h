#pragma once
#include "model/entity.h"

namespace planovix::model {

// A point. `penStyle` 100 marks a marker point, which also stores a code, an angle and a scale.
class CDataTen : public CData {
 public:
  static constexpr uint8_t kMarkerPenStyle = 100;

  CDataTen() = default;
  EntityClass GetRuntimeClass() const override { return EntityClass::Ten; }
  void Serialize(ArchiveReader& ar) override;
  void Serialize(ArchiveWriter& ar) const override;
  std::unique_ptr<CData> Clone() const override;
  void Transform(double cx, double cy, double dx, double dy, double sx, double sy, double angle,
                 const BlockList& definitions) override;
  void ComputeBounds(const BlockList& definitions) override;

  double x = 0, y = 0;
  uint32_t temporary = 0;  // carried: a construction point
  uint32_t markerCode = 0;  // carried
  double markerAngle = 0;   // carried
  double markerScale = 1.0; // carried

 protected:
  CDataTen(const CDataTen&) = default;
  friend class CDataSunpou;
};

}  // namespace planovix::model
