#include "model/data_sen.h"

#include "model/archive.h"

namespace planovix::model {

void CDataSen::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  startX = ar.ReadDouble();
  startY = ar.ReadDouble();
  endX = ar.ReadDouble();
  endY = ar.ReadDouble();
}

void CDataSen::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  ar.WriteDouble(startX);
  ar.WriteDouble(startY);
  ar.WriteDouble(endX);
  ar.WriteDouble(endY);
}

std::unique_ptr<CData> CDataSen::Clone() const { return std::unique_ptr<CData>(new CDataSen(*this)); }

}  // namespace planovix::model
