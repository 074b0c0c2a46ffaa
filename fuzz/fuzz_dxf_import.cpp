// Any bytes taken the whole way a DXF drawing goes when it is opened: read through dxflib into
// a drawing, placed on its paper, measured, counted for its blocks and drawn. Nothing on the
// way may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "draw_as_opened.h"
#include "dxf/dxf_import.h"
#include "model/builtin_palette.h"
#include "model/jww_doc.h"
#include "util/messages.h"

using namespace planovix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static util::ScopedMessageSinks quiet({[](auto) {}, [](auto) {}, [](auto) {}});
  // The bytes as the stream a file would be: dxflib reads through a FILE.
  std::FILE* file = ::fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!file) return 0;
  model::CJwwDoc doc;
  dxf::DxfImportOptions options;
  options.palette = model::BuiltinPalette();
  std::string error;
  const bool read = dxf::ImportDxf(file, size, options, doc, &error);
  std::fclose(file);
  if (!read) return 0;
  fuzz::DrawAsOpened(doc);
  return 0;
}
