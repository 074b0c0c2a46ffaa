#pragma once
// What drawing (".jww") and figure (".jws") streams share: an eight-byte signature, a version
// number that lays out the entity records after it, the entity list and the block definition
// list that end both, and reading a whole stream so that a failure leaves nothing behind.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <type_traits>

#include "model/archive.h"
#include "model/archive_input.h"
#include "model/entity_list.h"

namespace planovix::model {

using StreamSignature = std::array<char, 8>;
inline constexpr StreamSignature kDrawingSignature = {'J', 'w', 'w', 'D', 'a', 't', 'a', '.'};
inline constexpr StreamSignature kFigureSignature = {'J', 'w', 's', 'D', 'a', 't', 'a', '.'};

// Reads the signature; another one shows `message` to the user and fails the read with `reason`.
void ReadSignature(ArchiveReader& ar, const StreamSignature& expected, const char* message,
                   const char* reason);
// Reads the version number; the entity records that follow are read in its layout.
int ReadVersion(ArchiveReader& ar);
void ReadEntityLists(ArchiveReader& ar, EntityList& entities, BlockList& definitions);

// Empties the target with `reset`, then reads `input` (a stream's bytes or its file) with
// `read`, which takes the archive. A failed read (a malformed stream, a read error, memory running
// out) empties the target again and `error` (when given) says why.
template <typename Input>
bool ReadWholeStream(const Input& input, std::string* error, const std::function<void()>& reset,
                     const ReadFunction& read) {
  reset();
  // The version is read from the stream before any entity record.
  bool ok;
  if constexpr (std::is_convertible_v<const Input&, const util::FileRef&>) {
    ok = ReadArchiveFile(input, kWrittenVersion, read, error);
  } else {
    ok = ReadArchiveBytes(input, kWrittenVersion, read, error);
  }
  if (!ok) reset();
  return ok;
}

}  // namespace planovix::model
