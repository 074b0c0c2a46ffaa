/*
 * Reads and writes the tagged binary stream of entities. An object is a class tag followed by its
 * record, which the entity's Serialize reads or writes by calling back into the same archive.
 * Classes and objects draw numbers from one counter, and reader and writer must advance it at the
 * same moments or later tags name the wrong class. The reader takes its bytes through a window
 * that Fill moves along the source; the writer collects bytes in a buffer that goes to the sink or
 * stays in memory.
 */
#include "model/archive.h"

#include <algorithm>
#include <cstring>

#include "model/data_list.h"
#include "model/entity.h"
#include "model/entity_factory.h"
#include "util/sjis.h"

namespace planovix::model {
namespace {

constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
// The smallest object a list can hold: a class index tag and a base record without pen width.
constexpr size_t kMinObjectBytes = 2 + 13;

}  // namespace

// ---- reading ----

void ArchiveReader::Need(uint64_t size) const {
  // Measured against the stream's stated total, not against the bytes buffered, so a bad length is
  // refused before anything is read or allocated for it.
  if (size > remaining()) throw FormatError("the file ends early");
}

void ArchiveReader::Fill(size_t size) {
  Need(size);
  // Keep the bytes not read yet at the front of the buffer and read on behind them.
  // Only a reader over a source gets here: over bytes in memory, Need has thrown already.
  const size_t kept = size_ - pos_;
  if (kept > 0) std::memmove(buffer_.data(), data_ + pos_, kept);
  // Moving pos_ into consumed_ leaves position() unchanged.
  consumed_ += pos_;
  pos_ = 0;
  // Asks for a full piece where the stream has one, and never for less than `size`, which Need has
  // checked against the same remainder.
  const uint64_t wanted = std::min<uint64_t>(std::max(size, kPieceBytes), total_ - consumed_);
  if (buffer_.size() < wanted) buffer_.resize(wanted);
  size_t have = kept;
  while (have < wanted) {
    size_t n = source_->Read(buffer_.data() + have, wanted - have);
    if (n == 0) break;
    have += n;
  }
  // Set only now because the resize may have moved the buffer.
  data_ = buffer_.data();
  size_ = have;
  // A source that ran short of `wanted` is accepted as long as this request is met; a later one
  // will fail.
  if (have < size) throw FormatError("the file ends early");
}

void ArchiveReader::ReadRaw(void* out, size_t size) {
  Need(size);
  auto* bytes = static_cast<uint8_t*>(out);
  const size_t atHand = std::min(size, size_ - pos_);
  if (atHand > 0) std::memcpy(bytes, data_ + pos_, atHand);
  pos_ += atHand;
  size_t rest = size - atHand;
  if (rest == 0) return;
  if (rest < kPieceBytes) {
    std::memcpy(bytes + atHand, Take(rest), rest);
    return;
  }
  // A long string goes straight from the source to its place.
  consumed_ += pos_;
  // The window is emptied, so the next Take refills it from where the source then stands.
  pos_ = size_ = 0;
  for (uint8_t* p = bytes + atHand; rest > 0;) {
    size_t n = source_->Read(p, rest);
    if (n == 0) throw FormatError("the file ends early");
    p += n;
    rest -= n;
    consumed_ += n;
  }
}

// The prefix grows with the length: one byte below 0xFF, else 0xFF and a word, else 0xFFFF and a
// dword; 300 bytes are announced by FF 2C 01. A word of 0xFFFE marks UTF-16 text and the prefix
// then starts afresh. Wide text is converted, narrow bytes are returned as they are.
std::string ArchiveReader::ReadString() {
  bool wide = false;
  size_t length;
  for (;;) {
    uint8_t small = ReadByte();
    if (small < 0xFF) {
      length = small;
      break;
    }
    uint16_t medium = ReadWord();
    if (medium == 0xFFFE) {
      if (wide) throw FormatError("a string carries two wide-string markers");
      wide = true;
      continue;
    }
    length = medium < 0xFFFF ? medium : ReadDword();
    break;
  }
  if (!wide) {
    Need(length);
    std::string text(length, '\0');
    ReadRaw(text.data(), length);
    return text;
  }
  // Each unit takes two bytes; dividing the remainder avoids an overflow that doubling the length
  // could cause.
  if (length > remaining() / 2) throw FormatError("a wide string is longer than the file");
  std::u16string units(length, u'\0');
  for (auto& unit : units) unit = ReadWord();
  return util::Utf16ToSjis(units);
}

size_t ArchiveReader::ReadCount() {
  uint16_t small = ReadWord();
  return small < 0xFFFF ? small : ReadDword();
}

EntityClass ArchiveReader::ClassOfIndex(uint32_t index) const {
  // Index 0 is never handed out, and the numbers of objects hold kNoClass, so both end here.
  if (index >= classOfIndex_.size() || classOfIndex_[index] == kNoClass) {
    throw FormatError("a class index names no class");
  }
  return static_cast<EntityClass>(classOfIndex_[index]);
}

EntityClass ArchiveReader::ReadClassTag() {
  uint16_t tag = ReadWord();
  // Must come before the kClassTag test, since 0xFFFF has that bit set too.
  if (tag == kNewClassTag) {
    ReadWord();  // schema: any number is accepted and none is used
    uint16_t length = ReadWord();
    std::string_view name(reinterpret_cast<const char*>(Take(length)), length);
    // The name points into the read buffer and must be used before the next read.
    auto cls = ClassFromName(name);
    if (!cls) throw FormatError("unknown class name \"" + std::string(name) + "\"");
    // Fills the numbers taken by objects since the last declaration: if class A is 1 and its
    // object 2, a new class B gets 3 and slot 2 holds kNoClass.
    classOfIndex_.resize(nextIndex_ + 1, kNoClass);
    classOfIndex_[nextIndex_++] = static_cast<uint8_t>(*cls);
    return *cls;
  }
  if (tag == kBigObjectTag) {
    uint32_t big = ReadDword();
    if (!(big & kBigClassTag)) throw FormatError("a reference to an earlier object");
    return ClassOfIndex(big & ~kBigClassTag);
  }
  if (tag & kClassTag) return ClassOfIndex(tag & ~kClassTag);
  if (tag == kNullTag) throw FormatError("a null object in a list");
  throw FormatError("a reference to an earlier object");
}

std::unique_ptr<CData> ArchiveReader::ReadObject() {
  EntityClass cls = ReadClassTag();
  std::unique_ptr<CData> entity = CreateEntity(cls);
  // Counted before the record is read, because objects nested in it take the numbers that follow.
  ++nextIndex_;
  entity->Serialize(*this);
  return entity;
}

void ArchiveReader::ReadList(EntityList& list) {
  if (depth_ >= kMaxListDepth) throw FormatError("block definitions are nested too deeply");
  size_t count = ReadCount();
  // Checked before the reserve: with 150 bytes left, a count above 10 is refused.
  if (count > remaining() / kMinObjectBytes) throw FormatError("a list holds more objects than the file");
  ++depth_;
  list.reserve(list.size() + count);
  for (size_t i = 0; i < count; ++i) list.push_back(ReadObject());
  --depth_;
}

void ArchiveReader::ReadBlockList(BlockList& definitions) {
  EntityList read;
  ReadList(read);
  // Reserving first means emplace_back cannot fail on memory after release() has given up the
  // entity.
  definitions.reserve(definitions.size() + read.size());
  for (auto& entity : read) {
    if (entity->GetRuntimeClass() != EntityClass::List) {
      throw FormatError("the block definition list holds an object that is no definition");
    }
    definitions.emplace_back(static_cast<CDataList*>(entity.release()));
  }
}

// ---- writing ----

void ArchiveWriter::Grow(size_t needed) {
  // With a sink, emptying the buffer usually makes room; it is enlarged only for a single piece
  // bigger than the whole buffer.
  if (sink_) {
    Flush();
    if (buffer_.size() >= needed) return;
  }
  buffer_.resize(std::max(buffer_.size() * 2, size_ + needed));
}

void ArchiveWriter::Flush() {
  if (!sink_ || size_ == 0) return;
  sink_->Write(std::span<const uint8_t>(buffer_.data(), size_));
  size_ = 0;
}

void ArchiveWriter::Restart() {
  size_ = 0;
  nextIndex_ = 1;
  // Indices left over would make the new stream refer to classes it never declared.
  std::fill(std::begin(classIndex_), std::end(classIndex_), 0u);
}

std::vector<uint8_t> ArchiveWriter::TakeBytes() {
  // Cuts off the unused tail. The class indices stay until Restart.
  buffer_.resize(size_);
  size_ = 0;
  return std::move(buffer_);
}

void ArchiveWriter::WriteString(std::string_view text) {
  if (text.size() < 0xFF) {
    // Lengths from 0xFFFE up take the dword form, because ReadString would see that word as the
    // wide-string marker.
    WriteByte(static_cast<uint8_t>(text.size()));
  } else if (text.size() < 0xFFFE) {
    WriteByte(0xFF);
    WriteWord(static_cast<uint16_t>(text.size()));
  } else {
    WriteByte(0xFF);
    WriteWord(0xFFFF);
    WriteDword(static_cast<uint32_t>(text.size()));
  }
  WriteRaw(text.data(), text.size());
}

void ArchiveWriter::WriteCount(size_t count) {
  if (count < 0xFFFF) {
    WriteWord(static_cast<uint16_t>(count));
  } else {
    WriteWord(0xFFFF);
    WriteDword(static_cast<uint32_t>(count));
  }
}

void ArchiveWriter::WriteObject(const CData& entity) {
  EntityClass cls = entity.GetRuntimeClass();
  uint32_t& index = classIndex_[static_cast<int>(cls)];
  // The first object of a class declares it by name, later ones give its index: two lines and an
  // arc make class 1, object 2, object 3, class 4, object 5.
  if (index == 0) {
    std::string_view name = ClassName(cls);
    WriteWord(kNewClassTag);
    WriteWord(kClassSchema);
    WriteWord(static_cast<uint16_t>(name.size()));
    WriteRaw(name.data(), name.size());
    index = nextIndex_++;
  } else if (index < kBigObjectTag) {
    WriteWord(static_cast<uint16_t>(kClassTag | index));
  } else {
    // Index 0x7FFF combined with kClassTag would read as kNewClassTag, so indices from there on go
    // into a dword.
    WriteWord(kBigObjectTag);
    WriteDword(kBigClassTag | index);
  }
  ++nextIndex_;
  entity.Serialize(*this);
}

void ArchiveWriter::WriteList(const EntityList& list) {
  WriteCount(list.size());
  for (const auto& entity : list) WriteObject(*entity);
}

// Framed exactly like an entity list, which lets ReadBlockList read it through ReadList.
void ArchiveWriter::WriteList(const BlockList& definitions) {
  WriteCount(definitions.size());
  for (const auto& definition : definitions) WriteObject(*definition);
}

}  // namespace planovix::model
