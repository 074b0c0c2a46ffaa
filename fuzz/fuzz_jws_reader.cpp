// Any bytes given to the figure reader: it must fail cleanly or read a figure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/jws_figure.h"
#include "util/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static planovix::util::ScopedMessageSinks quiet({[](auto) {}, [](auto) {}, [](auto) {}});
  planovix::model::CJwsDoc figure;
  if (!figure.ReadBytes(std::span(data, size))) {
    if (!figure.entities.empty() || !figure.blockDefinitions.empty()) std::abort();
  }
  return 0;
}
