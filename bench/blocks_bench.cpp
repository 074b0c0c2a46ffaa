// Definitions that insert one another: the extent of a chain and of levels inserted twice each
// (worked out once per definition whatever the depth), and a drawing pass that spends its whole
// budget of block entities, the longest any pass over insertions takes.
#include <benchmark/benchmark.h>

#include "model/builtin_palette.h"
#include "model/jww_doc.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/block_chains.h"

namespace planovix::bench {
namespace {

void BM_ExtentOfInsertionChain(benchmark::State& state) {
  model::CJwwDoc doc;
  test::MakeInsertionChain(doc, static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    doc.ComputeExtent();
    benchmark::DoNotOptimize(doc.drawExtent);
  }
}
BENCHMARK(BM_ExtentOfInsertionChain)->Arg(50'000)->Unit(benchmark::kMillisecond);

void BM_ExtentOfDoublingLevels(benchmark::State& state) {
  model::CJwwDoc doc;
  test::MakeDoublingChain(doc, static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    doc.ComputeExtent();
    benchmark::DoNotOptimize(doc.drawExtent);
  }
}
BENCHMARK(BM_ExtentOfDoublingLevels)->Arg(28)->Arg(40)->Unit(benchmark::kMicrosecond);

// Takes every call and draws nothing: the cost of the pass itself.
class NullGraphics : public render::Graphics {
 public:
  void DrawPolyline(std::span<const render::PointF>, const render::Pen&) override {}
  void FillPolygon(std::span<const render::PointF>, render::Argb) override {}
  void FillPath(const render::Path&, render::Argb) override {}
  void FillEllipse(render::PointF, float, float, render::Argb) override {}
  void DrawImage(const render::ImageData&, render::RectF, render::RectF,
                 const render::Affine&) override {}
  void SetClip(render::RectF) override {}
  void ResetClip() override {}
  float DpiX() const override { return 96; }
  float DpiY() const override { return 96; }
};

void BM_DrawSpendingTheBlockBudget(benchmark::State& state) {
  model::CJwwDoc doc;
  test::MakeDoublingChain(doc, 40);
  NullGraphics graphics;
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetGraphics(&graphics);
  render::ResetScreen(canvas, 1920, 1080, doc.drawingSettings.paperSize);
  for (auto _ : state) {
    render::DrawEntities(doc, canvas, {});
  }
  state.counters["block_work"] = static_cast<double>(render::kBlockWorkBudget);
}
BENCHMARK(BM_DrawSpendingTheBlockBudget)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planovix::bench
