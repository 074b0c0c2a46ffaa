// The JWW file: signature, version, header, entity list and block definition list.
#include <cstring>

#include "model/archive.h"
#include "model/archive_input.h"
#include "model/entity.h"
#include "model/jww_doc.h"
#include "model/jww_header.h"
#include "util/file_bytes.h"
#include "util/messages.h"

namespace planovix::model {
namespace {

constexpr char kJwwSignature[8] = {'J', 'w', 'w', 'D', 'a', 't', 'a', '.'};
constexpr size_t kHeaderSizeGuess = 32 * 1024;

ReadFunction ReadAndOrder(CJwwDoc& doc) {
  return [&doc](ArchiveReader& ar) {
    doc.Serialize(ar);
    doc.PostLoadOrdering();
  };
}

bool Loaded(CJwwDoc& doc, bool read) {
  if (!read) doc.ResetToDefaults();  // never leave a half-read drawing behind
  return read;
}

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
  return Loaded(*this, ReadArchiveBytes(bytes, LastReadFileVersion(), ReadAndOrder(*this), error));
}

bool CJwwDoc::ReadFile(const std::filesystem::path& path, std::string* error) {
  ResetToDefaults();
  return Loaded(*this, ReadArchiveFile(path, LastReadFileVersion(), ReadAndOrder(*this), error));
}

std::vector<uint8_t> CJwwDoc::WriteBytes() const {
  // Most records are a few dozen bytes; guessing generously spares regrowing the buffer.
  ArchiveWriter ar(kHeaderSizeGuess + 64 * entities.size());
  Serialize(ar);
  return ar.TakeBytes();
}

namespace {

class FileSink : public ArchiveSink {
 public:
  explicit FileSink(util::AtomicFileWriter& file) : file_(file) {}
  void Write(std::span<const uint8_t> bytes) override { file_.Write(bytes); }

 private:
  util::AtomicFileWriter& file_;
};

}  // namespace

bool CJwwDoc::WriteFile(const std::filesystem::path& path, std::string* error) const {
  // Streamed to the file rather than built in memory first: a large drawing is saved without
  // a buffer of its own size.
  util::AtomicFileWriter file;
  if (file.Open(path)) {
    FileSink sink(file);
    ArchiveWriter ar(sink);
    Serialize(ar);
    ar.Flush();
    if (file.Commit()) return true;
  }
  if (error) *error = file.error();
  return false;
}

}  // namespace planovix::model
