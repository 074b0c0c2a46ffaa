// Any bytes as a figure file merged into a drawing: the merge takes the whole figure or leaves
// the drawing exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/data_list.h"
#include "model/data_sen.h"
#include "model/figure_merge.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "util/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static planovix::util::ScopedMessageSinks quiet({[](auto) {}, [](auto) {}, [](auto) {}});
  using namespace planovix::model;
  CJwsDoc figure;
  if (!figure.ReadBytes(std::span(data, size))) return 0;
  CJwwDoc doc;
  doc.entities.push_back(std::make_unique<CDataSen>());
  doc.blockDefinitions.push_back(std::make_unique<CDataList>());
  doc.blockDefinitions.back()->blockNumber = 7;
  const std::vector<uint8_t> before = doc.WriteBytes();
  if (MergeFigure(doc, figure, 10, -5, nullptr)) {
    if (doc.entities.size() != 1 + figure.entities.size() ||
        doc.blockDefinitions.size() != 1 + figure.blockDefinitions.size()) {
      std::abort();
    }
    doc.ComputeExtent();  // the merged insertions resolve in bounded time
  } else if (doc.WriteBytes() != before) {
    std::abort();
  }
  return 0;
}
