#pragma once
// One description of a stored record serves both directions. A record is written once, as a
// function template over an `Io` and the object it transfers:
//
//   template <typename Io, typename Line>
//   void TransferLine(Io io, Line& line) { io.Double(line.startX); ... }
//
// RecordReader fills the fields from an ArchiveReader (Line is the entity), RecordWriter writes
// them to an ArchiveWriter (Line is the const entity). Values a file keeps in another form than
// memory, and fields only some versions hold, stay visible in the description: `Io::kReading`
// tells the direction and `io.version()` the layout (always the written version when writing).
//
// Both adapters hold one reference and are passed by value; their calls are inline, so a record
// costs what hand-written calls on the archive cost.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/archive.h"
#include "model/entity_list.h"

namespace planovix::model {

struct RecordReader {
  static constexpr bool kReading = true;
  ArchiveReader& ar;

  int version() const { return ar.version(); }
  void Byte(uint8_t& v) { v = ar.ReadByte(); }
  void Word(uint16_t& v) { v = ar.ReadWord(); }
  void Dword(uint32_t& v) { v = ar.ReadDword(); }
  void Int(int32_t& v) { v = ar.ReadInt(); }
  void Double(double& v) { v = ar.ReadDouble(); }
  void String(std::string& v) { v = ar.ReadString(); }
  // A list of tagged objects.
  void List(EntityList& list) { ar.ReadList(list); }
  // A complete entity record stored inline, without a class tag.
  template <typename Entity>
  void Record(Entity& part) {
    part.Serialize(ar);
  }
};

struct RecordWriter {
  static constexpr bool kReading = false;
  ArchiveWriter& ar;

  int version() const { return kWrittenVersion; }
  void Byte(uint8_t v) { ar.WriteByte(v); }
  void Word(uint16_t v) { ar.WriteWord(v); }
  void Dword(uint32_t v) { ar.WriteDword(v); }
  void Int(int32_t v) { ar.WriteInt(v); }
  void Double(double v) { ar.WriteDouble(v); }
  void String(std::string_view v) { ar.WriteString(v); }
  void List(const EntityList& list) { ar.WriteList(list); }
  template <typename Entity>
  void Record(const Entity& part) {
    part.Serialize(ar);
  }
};

}  // namespace planovix::model
