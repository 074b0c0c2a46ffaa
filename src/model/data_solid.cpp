#include "model/data_solid.h"

#include "model/archive.h"

namespace planovix::model {

void CDataSolid::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  for (double& v : values) v = ar.ReadDouble();
  if (penColor == kOwnColorPen) solidColor = ar.ReadDword();
}

void CDataSolid::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  for (double v : values) ar.WriteDouble(v);
  if (penColor == kOwnColorPen) ar.WriteDword(solidColor);
}

std::unique_ptr<CData> CDataSolid::Clone() const {
  return std::unique_ptr<CData>(new CDataSolid(*this));
}

}  // namespace planovix::model
