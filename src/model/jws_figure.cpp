/*
 * Reads a figure stream front to back into one object: signature, raw header bytes, version, fixed
 * runs of numbers, then the entity and block definition lists. Both entry points hand
 * ReadWholeStream one callback that empties the object and one that fills it, so Serialize itself
 * clears nothing.
 */
#include "model/jws_figure.h"

#include "model/data_list.h"
#include "model/entity.h"
#include "model/jw_stream.h"

namespace planovix::model {

CJwsDoc::CJwsDoc() { Clear(); }

CJwsDoc::~CJwsDoc() = default;

void CJwsDoc::Clear() {
  fileVersion = 0;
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
  ReadSignature(ar, kFigureSignature, "JW_CAD の図形ファイル(JWS)ではありません",
                "not a JW_CAD figure file (the file does not begin with \"JwsData.\")");
  // These bytes come before the version here, whereas a drawing has its version right after the
  // signature.
  ar.ReadRaw(headerBytes.data(), headerBytes.size());
  fileVersion = ReadVersion(ar);
  // Nothing marks where a run ends, so each must be read in full and in this order for the lists
  // to start at the right byte.
  for (double& v : values2) v = ar.ReadDouble();
  for (double& v : values16) v = ar.ReadDouble();
  for (uint32_t& v : dwords6) v = ar.ReadDword();
  for (double& v : values6) v = ar.ReadDouble();
  for (double& v : values4) v = ar.ReadDouble();
  ReadEntityLists(ar, entities, blockDefinitions);
}

bool CJwsDoc::ReadBytes(std::span<const uint8_t> bytes, std::string* error) {
  return ReadWholeStream(bytes, error, [this] { Clear(); },
                         [this](ArchiveReader& ar) { Serialize(ar); });
}

bool CJwsDoc::ReadFile(const util::FileRef& file, std::string* error) {
  return ReadWholeStream(file, error, [this] { Clear(); },
                         [this](ArchiveReader& ar) { Serialize(ar); });
}

}  // namespace planovix::model
