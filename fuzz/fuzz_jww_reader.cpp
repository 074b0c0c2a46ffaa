// Any bytes given to the drawing reader: it must fail cleanly or read a drawing that can be
// written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/jww_doc.h"
#include "util/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static planovix::util::ScopedMessageSinks quiet({[](auto) {}, [](auto) {}, [](auto) {}});
  planovix::model::CJwwDoc doc;
  if (!doc.ReadBytes(std::span(data, size))) {
    if (!doc.entities.empty() || !doc.blockDefinitions.empty()) std::abort();
    return 0;
  }
  std::vector<uint8_t> written = doc.WriteBytes();
  planovix::model::CJwwDoc again;
  if (!again.ReadBytes(written)) std::abort();
  return 0;
}
