#include "model/data_list.h"

#include "model/archive.h"

namespace planovix::model {

CDataList::CDataList(const CDataList& other)
    : CData(other),
      blockNumber(other.blockNumber),
      referenced(other.referenced),
      timeStamp(other.timeStamp),
      blockName(other.blockName),
      entities(CloneList(other.entities)),
      useCount(other.useCount) {}

void CDataList::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  blockNumber = ar.ReadDword();
  referenced = ar.ReadDword();
  timeStamp = ar.ReadDword();
  blockName = ar.ReadString();
  ar.ReadList(entities);
}

void CDataList::Serialize(ArchiveWriter& ar) const {
  WriteBase(ar, penStyle, penWidth);
  ar.WriteDword(blockNumber);
  ar.WriteDword(referenced);
  ar.WriteDword(timeStamp);
  ar.WriteString(blockName);
  ar.WriteList(entities);
}

std::unique_ptr<CData> CDataList::Clone() const { return CloneDefinition(); }

std::unique_ptr<CDataList> CDataList::CloneDefinition() const {
  return std::unique_ptr<CDataList>(new CDataList(*this));
}

}  // namespace planovix::model
