// Any bytes taken the whole way a drawing goes when it is opened: read as a drawing or else as a
// figure, ordered, measured for the fit to the paper, counted for its blocks and drawn with the
// block markers onto a surface that only counts. Nothing on the way may crash, hang or grow
// without bound.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/builtin_palette.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/fake_sources.h"
#include "util/messages.h"

namespace {

using namespace planovix;

// Counts what is drawn; keeps nothing.
class CountingGraphics : public render::Graphics {
 public:
  void DrawPolyline(std::span<const render::PointF> points, const render::Pen&) override {
    calls += points.size();
  }
  void FillPolygon(std::span<const render::PointF> points, render::Argb) override {
    calls += points.size();
  }
  void FillPath(const render::Path&, render::Argb) override { ++calls; }
  void FillEllipse(render::PointF, float, float, render::Argb) override { ++calls; }
  void DrawImage(const render::ImageData&, render::RectF, render::RectF,
                 const render::Affine&) override {
    ++calls;
  }
  void SetClip(render::RectF) override {}
  void ResetClip() override {}
  float DpiX() const override { return 96; }
  float DpiY() const override { return 96; }

  size_t calls = 0;
};

// Far below the program's own budget: each input gets a bounded time under the sanitizers,
// and the budget is reached all the same by inputs that multiply their insertions.
constexpr uint64_t kFuzzBlockWorkBudget = 400'000;
constexpr int kScreenWidth = 400, kScreenHeight = 300;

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
  return 0;
}
