// Any bytes as a copy buffer file: the reader fails cleanly or reads a buffer that writes back
// to the same bytes and places into a drawing, twice, without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/copy_buffer.h"
#include "model/data_list.h"
#include "model/jww_doc.h"
#include "util/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static planovix::util::ScopedMessageSinks quiet({[](auto) {}, [](auto) {}, [](auto) {}});
  using namespace planovix::model;
  CopyBuffer buffer;
  if (!buffer.FromBytes(std::span(data, size))) {
    if (!buffer.entities.empty() || !buffer.definitions.empty()) std::abort();
    return 0;
  }
  CopyBuffer again;
  if (!again.FromBytes(buffer.ToBytes()) || again.ToBytes() != buffer.ToBytes()) std::abort();
  CJwwDoc doc;
  doc.blockDefinitions.push_back(std::make_unique<CDataList>());
  doc.blockDefinitions.back()->blockNumber = 1;
  const size_t definitions = buffer.sourceStamp == "here" ? 0 : buffer.definitions.size();
  if (!buffer.Merge(doc, "here", 1, 2, 2, -1, 0.5)) {
    // Refused (numbers that would run past their range): nothing taken.
    if (doc.blockDefinitions.size() != 1 || !doc.entities.empty()) std::abort();
    return 0;
  }
  if (!buffer.Merge(doc, "here", 3, 4, 1, 1, 0)) std::abort();
  // A buffer from another drawing adds its definitions once, however often it is placed.
  if (doc.blockDefinitions.size() != 1 + definitions || doc.entities.size() != 2 * buffer.entities.size()) {
    std::abort();
  }
  return 0;
}
