// The JWW file: signature, version, header, entity list and block definition list.
#include "model/archive.h"
#include "model/entity.h"
#include "model/jw_stream.h"
#include "model/jww_doc.h"
#include "model/jww_header.h"
#include "util/file_bytes.h"

namespace planovix::model {
namespace {

constexpr size_t kHeaderSizeGuess = 32 * 1024;

// The ordering runs inside the read, so running out of memory there fails the read too.
ReadFunction ReadAndOrder(CJwwDoc& doc) {
  return [&doc](ArchiveReader& ar) {
    doc.Serialize(ar);
    doc.PostLoadOrdering();
  };
}

}  // namespace

void CJwwDoc::Serialize(ArchiveReader& ar) {
  ReadSignature(ar, kDrawingSignature, "JW_CAD のファイルではありません",
                "not a JW_CAD drawing (the file does not begin with \"JwwData.\")");
  fileVersion = ReadVersion(ar);
  ReadJwwHeader(ar, drawingSettings, realWidthMode);
  ReadEntityLists(ar, entities, blockDefinitions);
  // Anything after the definitions (version 700 files add four bytes) is ignored.
}

void CJwwDoc::Serialize(ArchiveWriter& ar) const {
  ar.WriteRaw(kDrawingSignature.data(), kDrawingSignature.size());
  ar.WriteDword(kWrittenVersion);
  WriteJwwHeader(ar, drawingSettings, realWidthMode);
  ar.WriteList(entities);
  ar.WriteList(blockDefinitions);
}

bool CJwwDoc::ReadBytes(std::span<const uint8_t> bytes, std::string* error) {
  return ReadWholeStream(bytes, error, [this] { ResetToDefaults(); }, ReadAndOrder(*this));
}

bool CJwwDoc::ReadFile(const util::FileRef& file, std::string* error) {
  return ReadWholeStream(file, error, [this] { ResetToDefaults(); }, ReadAndOrder(*this));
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

bool CJwwDoc::WriteFile(const util::FileRef& file, std::string* error) const {
  // Streamed to the file rather than built in memory first: a large drawing is saved without
  // a buffer of its own size.
  util::AtomicFileWriter writer;
  if (writer.Open(file)) {
    FileSink sink(writer);
    ArchiveWriter ar(sink);
    Serialize(ar);
    ar.Flush();
    if (writer.Commit()) return true;
  }
  if (error) *error = writer.error();
  return false;
}

}  // namespace planovix::model
