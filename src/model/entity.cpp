/*
 * Gives the entity base its default behaviour. Both Serialize overloads run the same
 * TransferBaseRecord template, so reading and writing share one field order.
 */
#include "model/entity.h"

#include "model/record_io.h"

namespace planovix::model {

void CData::Serialize(ArchiveReader& ar) { TransferBaseRecord(RecordReader{ar}, *this); }
void CData::Serialize(ArchiveWriter& ar) const { TransferBaseRecord(RecordWriter{ar}, *this); }

// Copies only the CData part, so a subclass without its own override would lose its fields here.
std::unique_ptr<CData> CData::Clone() const { return std::unique_ptr<CData>(new CData(*this)); }

// An entity without geometry has nothing to move, renumber or measure.
void CData::Transform(double, double, double, double, double, double, double, const BlockList&) {}
void CData::RenumberBlocks(uint32_t) {}
void CData::ComputeBounds(const BlockList&) {}

void CData::SetSelected(int value) { selected = value; }

// Leaves `bounds` alone: they follow from geometry, not from attributes.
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
