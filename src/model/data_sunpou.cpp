#include "model/data_sunpou.h"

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

}  // namespace planovix::model
