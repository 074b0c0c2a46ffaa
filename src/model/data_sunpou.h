#pragma once
#include "model/data_moji.h"
#include "model/data_sen.h"
#include "model/data_ten.h"
#include "model/entity.h"

namespace planovix::model {

// A dimension: a composite of complete sub-entities stored inline, without class tags.
// Files before version 420 hold only the line and the text.
class CDataSunpou : public CData {
 public:
  CDataSunpou() = default;
  EntityClass GetRuntimeClass() const override { return EntityClass::Sunpou; }
  void Serialize(ArchiveReader& ar) override;
  void Serialize(ArchiveWriter& ar) const override;
  std::unique_ptr<CData> Clone() const override;
  void Transform(double cx, double cy, double dx, double dy, double sx, double sy, double angle,
                 const BlockList& definitions) override;
  // The bounds of the dimension line.
  void ComputeBounds(const BlockList& definitions) override;
  // Marks the parts too: selecting by area marks the line and the text.
  void SetSelected(int value) override;

  // Whether the dimension has sub-lines and sub-points of its own. Files before version 420
  // hold none: the parts keep their defaults at the origin (and are saved so), where they must
  // neither be drawn nor follow a transform.
  bool HoldsSubParts() const;

  CDataSen dimLine;
  CDataMoji dimText;
  uint16_t sxfMode = 0;  // carried
  CDataSen subLine1, subLine2;
  CDataTen subPoint1, subPoint2, subPoint3, subPoint4;

 protected:
  CDataSunpou(const CDataSunpou&) = default;

 private:
  // Every part the dimension holds.
  template <typename F>
  void ForEachPart(F f);
};

}  // namespace planovix::model
