#pragma once
// A Jw_cad figure file (".jws"): a piece of drawing with its own block definitions, read to be
// merged into a drawing. The program never writes one.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "model/entity_list.h"
#include "util/folder_file.h"

namespace planovix::model {

class ArchiveReader;

class CJwsDoc {
 public:
  CJwsDoc();
  ~CJwsDoc();
  CJwsDoc(const CJwsDoc&) = delete;
  CJwsDoc& operator=(const CJwsDoc&) = delete;

  // Reads the stream after the caller emptied this figure; throws FormatError.
  void Serialize(ArchiveReader& ar);
  // Reads a whole figure file or stream; on failure the figure is left empty.
  bool ReadFile(const util::FileRef& file, std::string* error = nullptr);
  bool ReadBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);

  int fileVersion = 0;  // the version the figure file was read with
  // Header values the import reads only to reach the lists.
  std::array<uint8_t, 192> headerBytes{};
  std::array<double, 2> values2{};
  std::array<double, 16> values16{};
  std::array<uint32_t, 6> dwords6{};
  std::array<double, 6> values6{};
  std::array<double, 4> values4{};

  EntityList entities;
  BlockList blockDefinitions;

 private:
  void Clear();
};

}  // namespace planovix::model
