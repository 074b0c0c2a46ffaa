#include "model/entity.h"

#include "model/archive.h"

namespace planovix::model {

void CData::ReadBase(ArchiveReader& ar) {
  curveAttribute = ar.ReadDword();
  penStyle = ar.ReadByte();
  penColor = ar.ReadWord();
  // Files before version 351 have no pen width; the default stands.
  if (ar.version() >= 351) penWidth = ar.ReadWord();
  layer = ar.ReadWord();
  layerGroup = ar.ReadWord();
  attributeFlags = ar.ReadWord();
}

void CData::WriteBase(ArchiveWriter& ar, uint8_t writtenPenStyle, uint16_t writtenPenWidth) const {
  ar.WriteDword(curveAttribute);
  ar.WriteByte(writtenPenStyle);
  ar.WriteWord(penColor);
  ar.WriteWord(writtenPenWidth);
  ar.WriteWord(layer);
  ar.WriteWord(layerGroup);
  ar.WriteWord(attributeFlags);
}

void CData::Serialize(ArchiveReader& ar) { ReadBase(ar); }
void CData::Serialize(ArchiveWriter& ar) const { WriteBase(ar, penStyle, penWidth); }

std::unique_ptr<CData> CData::Clone() const { return std::unique_ptr<CData>(new CData(*this)); }

// An entity without geometry has nothing to move, renumber or measure.
void CData::Transform(double, double, double, double, double, double, double, const BlockList&) {}
void CData::RenumberBlocks(uint32_t) {}
void CData::ComputeBounds(const BlockList&) {}

void CData::SetSelected(int value) { selected = value; }

void CData::CopyAttributes(const CData& other) {
  curveAttribute = other.curveAttribute;
  penStyle = other.penStyle;
  penColor = other.penColor;
  penWidth = other.penWidth;
  layer = other.layer;
  layerGroup = other.layerGroup;
  attributeFlags = other.attributeFlags;
  selected = other.selected;
}

}  // namespace planovix::model
