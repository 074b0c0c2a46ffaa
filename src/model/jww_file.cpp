// The JWW file: signature, version, header, entity list and block definition list.
#include <cstring>

#include "model/archive.h"
#include "model/entity.h"
#include "model/jww_doc.h"
#include "model/jww_header.h"
#include "util/file_bytes.h"
#include "util/messages.h"

namespace planovix::model {
namespace {

constexpr char kJwwSignature[8] = {'J', 'w', 'w', 'D', 'a', 't', 'a', '.'};

}  // namespace

void CJwwDoc::Serialize(ArchiveReader& ar) {
  char signature[8];
  ar.ReadRaw(signature, sizeof signature);
  if (std::memcmp(signature, kJwwSignature, sizeof signature) != 0) {
    util::ShowErrorF("JW_CAD のファイルではありません");
    throw FormatError("not a JW_CAD drawing (the file does not begin with \"JwwData.\")");
  }
  int version = static_cast<int>(ar.ReadDword());
  SetLastReadFileVersion(version);
  ar.set_version(version);
  ReadJwwHeader(ar, drawingSettings, realWidthMode);
  ar.ReadList(entities);
  ar.ReadBlockList(blockDefinitions);
  // Anything after the definitions (version 700 files add four bytes) is ignored.
}

void CJwwDoc::Serialize(ArchiveWriter& ar) const {
  ar.WriteRaw(kJwwSignature, sizeof kJwwSignature);
  ar.WriteDword(kWrittenVersion);
  WriteJwwHeader(ar, drawingSettings, realWidthMode);
  ar.WriteList(entities);
  ar.WriteList(blockDefinitions);
}

bool CJwwDoc::ReadBytes(std::span<const uint8_t> bytes, std::string* error) {
  ResetToDefaults();
  try {
    ArchiveReader ar(bytes, LastReadFileVersion());
    Serialize(ar);
  } catch (const FormatError& e) {
    // Never leave a half-read drawing behind.
    ResetToDefaults();
    if (error) *error = e.what();
    return false;
  }
  PostLoadOrdering();
  return true;
}

bool CJwwDoc::ReadFile(const std::filesystem::path& path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!util::ReadFileBytes(path, bytes, error)) {
    ResetToDefaults();
    return false;
  }
  return ReadBytes(bytes, error);
}

std::vector<uint8_t> CJwwDoc::WriteBytes() const {
  std::vector<uint8_t> bytes;
  ArchiveWriter ar(bytes);
  Serialize(ar);
  return bytes;
}

bool CJwwDoc::WriteFile(const std::filesystem::path& path, std::string* error) const {
  return util::WriteFileBytesAtomically(path, WriteBytes(), error);
}

}  // namespace planovix::model
