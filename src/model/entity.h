#pragma once
// The base of every drawing entity: the attributes all entities store, in file order, and
// the operations every entity class answers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/entity_class.h"
#include "model/entity_list.h"
#include "model/geometry.h"

namespace planovix::model {

class ArchiveReader;
class ArchiveWriter;

class CData {
 public:
  CData() = default;
  virtual ~CData() = default;
  CData& operator=(const CData&) = delete;

  // Every entity comes from one pool for all drawings (entity_allocation.cpp): a drawing holds
  // up to millions of them.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size) noexcept;

  virtual EntityClass GetRuntimeClass() const { return EntityClass::Base; }
  virtual void Serialize(ArchiveReader& ar);
  virtual void Serialize(ArchiveWriter& ar) const;
  virtual std::unique_ptr<CData> Clone() const;

  // Scales every point about (cx, cy) by (sx, sy), turns it about the same centre by `angle`
  // (radians) and moves it by (dx, dy). Insertions inside need the definitions.
  virtual void Transform(double cx, double cy, double dx, double dy, double sx, double sy,
                         double angle, const BlockList& definitions);
  // Adds `offset` to every block number held, so that two drawings merge without collisions.
  virtual void RenumberBlocks(uint32_t offset);
  // Fills `bounds`; insertions resolve their definitions.
  virtual void ComputeBounds(const BlockList& definitions);
  virtual void SetSelected(int value);

  // Copies the base attributes and the selection mark of `other`.
  void CopyAttributes(const CData& other);

  // Stored attributes.
  uint32_t curveAttribute = 0;  // carried
  uint8_t penStyle = 1;         // line type; marker points and solid shapes use it too
  uint16_t penColor = 1;
  uint16_t penWidth = 1;
  uint16_t layer = 0;
  uint16_t layerGroup = 0;
  uint16_t attributeFlags = 0;  // carried, but for bit 0x20 (text drawing)

  // In memory only.
  int selected = 0;
  Bounds bounds;

 protected:
  CData(const CData&) = default;
};

// Files before this version have no pen width in their records.
inline constexpr int kPenWidthVersion = 351;

// The base record every entity record begins with, in either direction (model/record_io.h).
// `penStyleSlot` and `penWidthSlot` are what those two slots of the record are read into or
// written from: a subclass that stores another value there passes its own.
template <typename Io, typename Entity, typename Style, typename Width>
void TransferBaseRecord(Io io, Entity& entity, Style& penStyleSlot, Width& penWidthSlot) {
  io.Dword(entity.curveAttribute);
  io.Byte(penStyleSlot);
  io.Word(entity.penColor);
  // Without a pen width in the file the default stands.
  if (io.version() >= kPenWidthVersion) io.Word(penWidthSlot);
  io.Word(entity.layer);
  io.Word(entity.layerGroup);
  io.Word(entity.attributeFlags);
}

template <typename Io, typename Entity>
void TransferBaseRecord(Io io, Entity& entity) {
  TransferBaseRecord(io, entity, entity.penStyle, entity.penWidth);
}

}  // namespace planovix::model
