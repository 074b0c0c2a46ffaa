// Any bytes taken the whole way a DXF drawing goes when it is opened: read through dxflib into
// a drawing, placed on its paper, measured, counted for its blocks and drawn. Nothing on the
// way may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "counting_graphics.h"
#include "dxf/dxf_import.h"
#include "model/builtin_palette.h"
#include "model/jww_doc.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/fake_sources.h"
#include "util/messages.h"

namespace {

using namespace planovix;

// Far below the program's own budget: each input gets a bounded time under the sanitizers.
constexpr uint64_t kFuzzBlockWorkBudget = 400'000;
constexpr int kScreenWidth = 400, kScreenHeight = 300;

}  // namespace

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
  doc.ComputeExtent();
  doc.CountBlockUse();

  fuzz::CountingGraphics graphics;
  test::FakeFontSource fonts;
  test::FakeImageSource images;
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetGraphics(&graphics);
  canvas.SetFontSource(&fonts);
  canvas.SetImageSource(&images);
  render::ResetScreen(canvas, kScreenWidth, kScreenHeight, doc.drawingSettings.paperSize);
  render::DrawBlockMarkers(doc, canvas, {});
  render::DrawContext ctx = render::MakeDrawContext(canvas, doc, {});
  ctx.blockWorkBudget = kFuzzBlockWorkBudget;
  render::DrawEntities(doc, ctx);
  return 0;
}
