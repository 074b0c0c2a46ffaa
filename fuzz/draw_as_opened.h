#pragma once
// The rest of the way a drawing goes once it is read: measured for the fit to the paper,
// counted for its blocks and drawn with the block markers, as the window shows a drawing just
// opened, onto a surface that only counts.
#include <cstdint>

#include "counting_graphics.h"
#include "model/builtin_palette.h"
#include "model/jww_doc.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/fake_sources.h"

namespace planovix::fuzz {

// Far below the program's own budget: each input gets a bounded time under the sanitizers,
// and the budget is reached all the same by inputs that multiply their insertions.
inline constexpr uint64_t kFuzzBlockWorkBudget = 400'000;
inline constexpr int kScreenWidth = 400, kScreenHeight = 300;

inline void DrawAsOpened(model::CJwwDoc& doc) {
  doc.ComputeExtent();
  doc.CountBlockUse();
  CountingGraphics graphics;
  test::FakeFontSource fonts;
  test::FakeImageSource images;
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetGraphics(&graphics);
  canvas.SetFontSource(&fonts);
  canvas.SetImageSource(&images);
  // The view of a drawing just opened: the whole paper.
  render::ResetScreen(canvas, kScreenWidth, kScreenHeight, doc.drawingSettings.paperSize);
  render::DrawBlockMarkers(doc, canvas, {});
  render::DrawContext ctx = render::MakeDrawContext(canvas, doc, {});
  ctx.blockWorkBudget = kFuzzBlockWorkBudget;
  render::DrawEntities(doc, ctx);
}

}  // namespace planovix::fuzz
