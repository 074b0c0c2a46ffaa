#include "model/jws_figure.h"

#include <cstring>

#include "model/archive.h"
#include "model/archive_input.h"
#include "model/data_list.h"
#include "model/entity.h"
#include "util/messages.h"

namespace planovix::model {
namespace {

constexpr char kJwsSignature[8] = {'J', 'w', 's', 'D', 'a', 't', 'a', '.'};

}  // namespace

CJwsDoc::CJwsDoc() { Clear(); }

CJwsDoc::~CJwsDoc() = default;

void CJwsDoc::Clear() {
  version = 0;
  headerBytes.fill('.');
  values2.fill(0);
  values16.fill(1.0);
  dwords6.fill(0);
  values6.fill(0);
  values4.fill(0);
  entities.clear();
  blockDefinitions.clear();
}

void CJwsDoc::Serialize(ArchiveReader& ar) {
  char signature[8];
  ar.ReadRaw(signature, sizeof signature);
  if (std::memcmp(signature, kJwsSignature, sizeof signature) != 0) {
    util::ShowErrorF("JW_CAD の図形ファイル(JWS)ではありません");
    throw FormatError("not a JW_CAD figure file (the file does not begin with \"JwsData.\")");
  }
  ar.ReadRaw(headerBytes.data(), headerBytes.size());
  version = static_cast<int>(ar.ReadDword());
  SetLastReadFileVersion(version);
  ar.set_version(version);
  for (double& v : values2) v = ar.ReadDouble();
  for (double& v : values16) v = ar.ReadDouble();
  for (uint32_t& v : dwords6) v = ar.ReadDword();
  for (double& v : values6) v = ar.ReadDouble();
  for (double& v : values4) v = ar.ReadDouble();
  ar.ReadList(entities);
  ar.ReadBlockList(blockDefinitions);
}

bool CJwsDoc::ReadBytes(std::span<const uint8_t> bytes, std::string* error) {
  Clear();
  bool read = ReadArchiveBytes(
      bytes, LastReadFileVersion(), [this](ArchiveReader& ar) { Serialize(ar); }, error);
  if (!read) Clear();
  return read;
}

bool CJwsDoc::ReadFile(const std::filesystem::path& path, std::string* error) {
  Clear();
  bool read = ReadArchiveFile(
      path, LastReadFileVersion(), [this](ArchiveReader& ar) { Serialize(ar); }, error);
  if (!read) Clear();
  return read;
}

}  // namespace planovix::model
