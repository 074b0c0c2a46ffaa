#include "model/data_sunpou.h"

#include <initializer_list>

#include "model/archive.h"

namespace planovix::model {

void CDataSunpou::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  dimLine.Serialize(ar);
  dimText.Serialize(ar);
  if (ar.version() < 420) return;
  sxfMode = ar.ReadWord();
  subLine1.Serialize(ar);
  subLine2.Serialize(ar);
  subPoint1.Serialize(ar);
  subPoint2.Serialize(ar);
  subPoint3.Serialize(ar);
  subPoint4.Serialize(ar);
}

void CDataSunpou::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  dimLine.Serialize(ar);
  dimText.Serialize(ar);
  ar.WriteWord(sxfMode);
  subLine1.Serialize(ar);
  subLine2.Serialize(ar);
  subPoint1.Serialize(ar);
  subPoint2.Serialize(ar);
  subPoint3.Serialize(ar);
  subPoint4.Serialize(ar);
}

std::unique_ptr<CData> CDataSunpou::Clone() const {
  return std::unique_ptr<CData>(new CDataSunpou(*this));
}

template <typename F>
void CDataSunpou::ForEachPart(F f) {
  for (CData* part : std::initializer_list<CData*>{&dimLine, &dimText, &subLine1, &subLine2,
                                                   &subPoint1, &subPoint2, &subPoint3,
                                                   &subPoint4}) {
    f(*part);
  }
}

void CDataSunpou::Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                            double angle, const BlockList& definitions) {
  ForEachPart([&](CData& part) { part.Transform(cx, cy, dx, dy, sx, sy, angle, definitions); });
}

void CDataSunpou::ComputeBounds(const BlockList& definitions) {
  dimLine.ComputeBounds(definitions);
  bounds = dimLine.bounds;
}

void CDataSunpou::SetSelected(int value) {
  CData::SetSelected(value);
  ForEachPart([value](CData& part) { part.SetSelected(value); });
}

}  // namespace planovix::model
