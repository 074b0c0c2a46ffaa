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

inline constexpr int kWrittenVersion = 600;
inline constexpr uint16_t kClassSchema = 600;
// Block definitions nested deeper than this are refused: real drawings stay far below it and a
// hostile file must not exhaust the stack.
inline constexpr int kMaxListDepth = 64;

// Where a reader's bytes come from when they are not all in memory.
class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  // Fills up to `size` bytes of `out` and returns how many; 0 when nothing is left.
  virtual size_t Read(uint8_t* out, size_t size) = 0;
};

class ArchiveReader {
 public:
  // A stream held in memory.
  ArchiveReader(std::span<const uint8_t> bytes, int version)
      : data_(bytes.data()), size_(bytes.size()), total_(bytes.size()), version_(version) {}
  // A stream of `size` bytes read from `source` a piece at a time, so that reading a file costs
  // a small buffer rather than a copy of the file. A source that gives fewer bytes than `size`
  // (a file cut short while it is read) ends the stream early.
  ArchiveReader(ArchiveSource& source, uint64_t size, int version)
      : total_(size), version_(version), source_(&source) {}
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  int version() const { return version_; }
  void set_version(int version) { version_ = version; }
  uint64_t remaining() const { return total_ - position(); }
  uint64_t position() const { return consumed_ + pos_; }

  uint8_t ReadByte() { return Load<uint8_t>(); }
  uint16_t ReadWord() { return Load<uint16_t>(); }
  uint32_t ReadDword() { return Load<uint32_t>(); }
  int32_t ReadInt() { return static_cast<int32_t>(ReadDword()); }
  double ReadDouble() { return Load<double>(); }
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
  static constexpr size_t kPieceBytes = 256 * 1024;

  template <typename T>
  T Load() {
    // The formats are little-endian and so are the machines we build for; memcpy keeps the
    // access legal at any alignment.
    T value;
    std::memcpy(&value, Take(sizeof value), sizeof value);
    return value;
  }
  // The next `size` bytes, contiguous in memory, passed over.
  const uint8_t* Take(size_t size) {
    if (size_ - pos_ < size) Fill(size);
    const uint8_t* p = data_ + pos_;
    pos_ += size;
    return p;
  }
  void Need(uint64_t size) const;
  // Makes at least `size` bytes available after pos_, reading from the source.
  void Fill(size_t size);
  EntityClass ReadClassTag();
  EntityClass ClassOfIndex(uint32_t index) const;

  const uint8_t* data_ = nullptr;  // the bytes at hand: all of them, or the source's last piece
  size_t size_ = 0;
  size_t pos_ = 0;
  uint64_t consumed_ = 0;  // stream bytes before data_
  uint64_t total_;
  int version_;
  ArchiveSource* source_ = nullptr;
  std::vector<uint8_t> buffer_;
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
  // The bytes written to memory so far, left in place.
  std::span<const uint8_t> Written() const { return {buffer_.data(), size_}; }
  // Starts a new stream in the same memory: what was written and the class tags are forgotten.
  void Restart();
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
