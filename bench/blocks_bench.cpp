// Definitions that insert one another: the extent of a chain and of levels inserted twice each
// (worked out once per definition whatever the depth), a drawing pass that spends its whole
// budget of work inside insertions, the longest any pass over insertions takes, and a pass over
// 100 000 insertions of as many definitions against the same lines drawn directly.
#include <benchmark/benchmark.h>

#include "model/builtin_palette.h"
#include "model/entities.h"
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

// `count` short lines, drawn directly or each as the one entity of its own definition.
model::CJwwDoc ManyLines(size_t count, bool asInsertions) {
  model::CJwwDoc doc;
  for (size_t k = 0; k < count; ++k) {
    auto line = std::make_unique<model::CDataSen>();
    line->startX = static_cast<double>(k % 400) - 200;
    line->startY = static_cast<double>(k / 400 % 200) - 100;
    line->endX = line->startX + 0.5;
    line->endY = line->startY + 0.5;
    if (!asInsertions) {
      doc.entities.push_back(std::move(line));
      continue;
    }
    auto definition = std::make_unique<model::CDataList>();
    definition->blockNumber = static_cast<uint32_t>(k + 1);
    definition->entities.push_back(std::move(line));
    doc.blockDefinitions.push_back(std::move(definition));
    auto insertion = std::make_unique<model::CDataBlock>();
    insertion->blockNumber = static_cast<uint32_t>(k + 1);
    doc.entities.push_back(std::move(insertion));
  }
  return doc;
}

// The insertions against the lines themselves (range 1 and 0): the lookup by number keeps the
// ratio a small constant, where a scan of the definitions per insertion made it grow with
// their number (19 s for 100 000).
void BM_DrawManyInsertions(benchmark::State& state) {
  const model::CJwwDoc doc = ManyLines(100'000, state.range(0) != 0);
  NullGraphics graphics;
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetGraphics(&graphics);
  render::ResetScreen(canvas, 1920, 1080, doc.drawingSettings.paperSize);
  for (auto _ : state) render::DrawEntities(doc, canvas, {});
}
BENCHMARK(BM_DrawManyInsertions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planovix::bench
