#pragma once
// What drawing (".jww") and figure (".jws") streams share: an eight-byte signature, a version
// number that lays out the entity records after it, the entity list and the block definition
// list that end both, and reading a whole stream so that a failure leaves nothing behind.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/archive.h"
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

// Empties the target with `reset`, then reads `bytes` with `read` (which takes the archive). A
// malformed stream is emptied again and `error` (when given) says why.
template <typename Reset, typename Read>
bool ReadWholeStream(std::span<const uint8_t> bytes, std::string* error, Reset reset, Read read) {
  reset();
  try {
    // The version is read from the stream before any entity record.
    ArchiveReader ar(bytes, kWrittenVersion);
    read(ar);
    return true;
  } catch (const FormatError& e) {
    reset();
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace planovix::model
