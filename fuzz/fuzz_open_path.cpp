// Any bytes taken the whole way a drawing goes when it is opened: read as a drawing or else as a
// figure, ordered, measured for the fit to the paper, counted for its blocks and drawn with the
// block markers onto a surface that only counts. Nothing on the way may crash, hang or grow
// without bound.
#include <cstddef>
#include <cstdint>
#include <span>

#include "draw_as_opened.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "util/messages.h"

namespace {

using namespace planovix;

bool Read(std::span<const uint8_t> bytes, model::CJwwDoc& doc) {
  if (doc.ReadBytes(bytes)) return true;  // ordered after reading
  model::CJwsDoc figure;
  if (!figure.ReadBytes(bytes)) return false;
  doc.entities = std::move(figure.entities);
  doc.blockDefinitions = std::move(figure.blockDefinitions);
  doc.PostLoadOrdering();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static util::ScopedMessageSinks quiet({[](auto) {}, [](auto) {}, [](auto) {}});
  model::CJwwDoc doc;
  if (!Read(std::span(data, size), doc)) return 0;
  fuzz::DrawAsOpened(doc);
  return 0;
}
