#include "model/data_enko.h"

#include "model/archive.h"

namespace planovix::model {

void CDataEnko::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  centerX = ar.ReadDouble();
  centerY = ar.ReadDouble();
  radius = ar.ReadDouble();
  startAngle = ar.ReadDouble();
  sweepAngle = ar.ReadDouble();
  tiltAngle = ar.ReadDouble();
  flatness = ar.ReadDouble();
  fullCircle = ar.ReadDword();
}

void CDataEnko::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  ar.WriteDouble(centerX);
  ar.WriteDouble(centerY);
  ar.WriteDouble(radius);
  ar.WriteDouble(startAngle);
  ar.WriteDouble(sweepAngle);
  ar.WriteDouble(tiltAngle);
  ar.WriteDouble(flatness);
  ar.WriteDword(fullCircle);
}

std::unique_ptr<CData> CDataEnko::Clone() const {
  return std::unique_ptr<CData>(new CDataEnko(*this));
}

}  // namespace planovix::model
