#pragma once
// The copy buffer: the marked entities of a drawing, relative to its edit base point, with all
// its block definitions and the stamp of the drawing they came from; kept in memory and in a
// file every instance of the program of this user shares, so a copy in one drawing or one
// instance can be pasted in another.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "model/entity_list.h"

namespace planovix::model {

class CJwwDoc;

// The file's name, in the folder of util::PrivateRuntimeFolder.
inline constexpr const char* kCopyBufferName = "PLANOVI$.BUF";

// The buffer file of this user; empty when there is no private folder for it.
std::filesystem::path CopyBufferPath();

class CopyBuffer {
 public:
  CopyBuffer();
  ~CopyBuffer();
  CopyBuffer(const CopyBuffer&) = delete;
  CopyBuffer& operator=(const CopyBuffer&) = delete;

  void Clear();
  // Takes copies of the marked entities of `doc`, moved so that its edit base point is the
  // origin, and of all its definitions; the source is `stamp`. Returns how many entities.
  size_t Fill(const CJwwDoc& doc, const std::string& stamp);

  // The file's bytes: the source stamp, the entities and the definitions (version 600).
  std::vector<uint8_t> ToBytes() const;
  // Writes the file whole: a reader sees the old buffer or the new one, never a part.
  bool Write(const std::filesystem::path& path, std::string* error = nullptr) const;
  // Reads a buffer in place of this one. A stream that is cut short, lies about its counts,
  // has bytes after its end, or holds a definition that inserts itself leaves the buffer
  // empty and says why. An insertion of a number without definition is kept (it draws nothing).
  bool FromBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);
  bool Read(const std::filesystem::path& path, std::string* error = nullptr);

  // Places a copy of the buffer in `doc` (whose stamp is `stamp`) scaled by (sx, sy) about the
  // origin, turned by `angle` (radians) and moved to (x, y), the copies marked. A buffer from
  // another drawing first adds its definitions to `doc` once, numbered past the drawing's own;
  // then its source is this drawing. All or nothing: false with `error` when refused.
  bool Merge(CJwwDoc& doc, const std::string& stamp, double x, double y, double sx, double sy, double angle,
             std::string* error = nullptr);

  bool Empty() const { return entities.empty(); }

  std::string sourceStamp;
  EntityList entities;
  BlockList definitions;
};

}  // namespace planovix::model
