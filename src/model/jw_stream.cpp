/*
 * Reads the parts that drawing and figure streams share; each call consumes bytes, so callers must
 * follow the stream's order.
 */
#include "model/jw_stream.h"

#include "util/messages.h"

namespace planovix::model {

void ReadSignature(ArchiveReader& ar, const StreamSignature& expected, const char* message,
                   const char* reason) {
  StreamSignature signature;
  ar.ReadRaw(signature.data(), signature.size());
  if (signature == expected) return;
  util::ShowErrorF("%s", message);
  throw FormatError(reason);
}

int ReadVersion(ArchiveReader& ar) {
  int version = static_cast<int>(ar.ReadDword());
  // Must be set before entity records are read: below 351, for instance, they hold no pen width.
  ar.set_version(version);
  return version;
}

void ReadEntityLists(ArchiveReader& ar, EntityList& entities, BlockList& definitions) {
  ar.ReadList(entities);
  ar.ReadBlockList(definitions);
}

}  // namespace planovix::model
