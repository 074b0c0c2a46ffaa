#pragma once
// The little-endian archive encoding JWW, JWS and copy-buffer streams share: primitive values,
// length-prefixed strings, counts, and entity objects framed with class tags.
//
// The reader trusts nothing: every count and length is checked against the bytes left before
// anything is allocated, and any violation throws FormatError, so a damaged file fails cleanly.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/entity_class.h"
#include "model/entity_list.h"

namespace planovix::model {

class CData;

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The version of the last drawing or figure file read; the entity layouts depend on it.
int LastReadFileVersion();
void SetLastReadFileVersion(int version);

inline constexpr int kWrittenVersion = 600;
inline constexpr uint16_t kClassSchema = 600;
// Block definitions nested deeper than this are refused: real drawings stay far below it and a
// hostile file must not exhaust the stack.
inline constexpr int kMaxListDepth = 64;

class ArchiveReader {
 public:
  ArchiveReader(std::span<const uint8_t> bytes, int version) : bytes_(bytes), version_(version) {}

  int version() const { return version_; }
  void set_version(int version) { version_ = version; }
  size_t remaining() const { return bytes_.size() - pos_; }
  size_t position() const { return pos_; }

  uint8_t ReadByte();
  uint16_t ReadWord();
  uint32_t ReadDword();
  int32_t ReadInt() { return static_cast<int32_t>(ReadDword()); }
  double ReadDouble();
  void ReadRaw(void* out, size_t size);
  std::string ReadString();
  size_t ReadCount();

  // One tagged object, created from its class tag and filled from its record.
  std::unique_ptr<CData> ReadObject();
  // A count and that many tagged objects, appended to `list`.
  void ReadList(EntityList& list);
  // A list whose objects must all be block definitions.
  void ReadBlockList(BlockList& definitions);

 private:
  void Need(size_t size) const;
  EntityClass ReadClassTag();
  EntityClass ClassOfIndex(uint32_t index) const;

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  int version_;
  uint32_t nextIndex_ = 1;  // classes and objects share one counter
  // The class each index names, kNoClass for objects, up to the last class declared: a stream
  // may declare a class any number of times, and every lookup stays constant time.
  static constexpr uint8_t kNoClass = 0xFF;
  std::vector<uint8_t> classOfIndex_;
  int depth_ = 0;
};

// Where a writer's bytes go when they are not kept in memory.
class ArchiveSink {
 public:
  virtual ~ArchiveSink() = default;
  virtual void Write(std::span<const uint8_t> bytes) = 0;
};

class ArchiveWriter {
 public:
  // Keeps the bytes in memory; `expectedSize` is a hint that spares regrowing a large buffer.
  explicit ArchiveWriter(size_t expectedSize = 4096) { buffer_.resize(expectedSize); }
  // Passes the bytes to `sink` in pieces; call Flush when done.
  explicit ArchiveWriter(ArchiveSink& sink) : sink_(&sink) { buffer_.resize(kSinkBufferSize); }

  void WriteByte(uint8_t value) { Append(&value, 1); }
  void WriteWord(uint16_t value) { Append(&value, sizeof value); }
  void WriteDword(uint32_t value) { Append(&value, sizeof value); }
  void WriteInt(int32_t value) { WriteDword(static_cast<uint32_t>(value)); }
  void WriteDouble(double value) { Append(&value, sizeof value); }
  void WriteRaw(const void* data, size_t size) { Append(data, size); }
  void WriteString(std::string_view text);
  void WriteCount(size_t count);

  void WriteObject(const CData& entity);
  void WriteList(const EntityList& list);
  void WriteList(const BlockList& definitions);

  // The bytes written to memory; the writer is empty afterwards.
  std::vector<uint8_t> TakeBytes();
  // Passes what is buffered to the sink.
  void Flush();

 private:
  void Append(const void* data, size_t size) {
    if (buffer_.size() - size_ < size) Grow(size);
    std::memcpy(buffer_.data() + size_, data, size);
    size_ += size;
  }
  void Grow(size_t needed);

  static constexpr size_t kSinkBufferSize = 1 << 20;

  ArchiveSink* sink_ = nullptr;
  std::vector<uint8_t> buffer_;  // only the first size_ bytes count
  size_t size_ = 0;
  uint32_t nextIndex_ = 1;
  uint32_t classIndex_[kEntityClassCount] = {};  // 0: not written yet
};

}  // namespace planovix::model
