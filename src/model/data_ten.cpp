#include "model/data_ten.h"

#include "model/archive.h"

namespace planovix::model {

void CDataTen::Serialize(ArchiveReader& ar) {
  ReadBase(ar);
  x = ar.ReadDouble();
  y = ar.ReadDouble();
  temporary = ar.ReadDword();
  if (ar.version() >= 252 && penStyle == kMarkerPenStyle) {
    markerCode = ar.ReadDword();
    markerAngle = ar.ReadDouble();
    markerScale = ar.ReadDouble();
  }
}

void CDataTen::Serialize(ArchiveWriter& ar) const {
  // A point that carries a marker code is stored as a marker point.
  uint8_t writtenStyle = markerCode != 0 ? kMarkerPenStyle : penStyle;
  WriteBase(ar, writtenStyle, penWidth);
  ar.WriteDouble(x);
  ar.WriteDouble(y);
  ar.WriteDword(temporary);
  if (writtenStyle == kMarkerPenStyle) {
    ar.WriteDword(markerCode);
    ar.WriteDouble(markerAngle);
    ar.WriteDouble(markerScale);
  }
}

std::unique_ptr<CData> CDataTen::Clone() const { return std::unique_ptr<CData>(new CDataTen(*this)); }

}  // namespace planovix::model
