#include "model/data_block.h"

#include "model/archive.h"

namespace planovix::model {

void CDataBlock::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  insertX = ar.ReadDouble();
  insertY = ar.ReadDouble();
  scaleX = ar.ReadDouble();
  scaleY = ar.ReadDouble();
  blockAngle = ar.ReadDouble();
  blockNumber = ar.ReadDword();
}

void CDataBlock::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  ar.WriteDouble(insertX);
  ar.WriteDouble(insertY);
  ar.WriteDouble(scaleX);
  ar.WriteDouble(scaleY);
  ar.WriteDouble(blockAngle);
  ar.WriteDword(blockNumber);
}

std::unique_ptr<CData> CDataBlock::Clone() const {
  return std::unique_ptr<CData>(new CDataBlock(*this));
}

}  // namespace planovix::model
