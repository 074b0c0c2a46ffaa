/*
 * Declares the line entity, whose two end points are its whole geometry and which a dimension
 * embeds for its own lines.
 */
#pragma once
#include "model/entity.h"

namespace planovix::model {

// A straight line.
class CDataSen : public CData {
 public:
  CDataSen() = default;
  EntityClass GetRuntimeClass() const override { return EntityClass::Sen; }
  void Serialize(ArchiveReader& ar) override;
  void Serialize(ArchiveWriter& ar) const override;
  std::unique_ptr<CData> Clone() const override;
  void Transform(double cx, double cy, double dx, double dy, double sx, double sy, double angle,
                 const BlockList& definitions) override;
  void ComputeBounds(const BlockList& definitions) override;

  double startX = 0, startY = 0, endX = 0, endY = 0;

 protected:
  // The friendship lets the defaulted copy constructor of CDataSunpou copy its line parts; other
  // code goes through Clone.
  CDataSen(const CDataSen&) = default;
  friend class CDataSunpou;
};

}  // namespace planovix::model
