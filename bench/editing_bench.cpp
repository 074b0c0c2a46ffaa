// The editing operations on a one-million-entity drawing: building the entity index (once per
// change of the drawing), the point search at a click, selecting by a rectangle over the whole
// drawing, and copying then pasting 100 000 entities.
#include <benchmark/benchmark.h>

#include "edit/entity_index.h"
#include "edit/point_search.h"
#include "edit/selection.h"
#include "model/copy_buffer.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "synthetic_drawing.h"

namespace planovix::bench {
namespace {

constexpr size_t kEntities = 1'000'000;
constexpr size_t kCopied = 100'000;

model::CJwwDoc& BigDrawing() {
  static std::unique_ptr<model::CJwwDoc> drawing = [] {
    std::unique_ptr<model::CJwwDoc> d = MakeSyntheticDrawing(kEntities);
    d->ComputeExtent();
    return d;
  }();
  return *drawing;
}

void BM_BuildEntityIndex(benchmark::State& state) {
  model::CJwwDoc& doc = BigDrawing();
  for (auto _ : state) {
    edit::EntityIndex index(doc);
    benchmark::DoNotOptimize(&index);
  }
}
BENCHMARK(BM_BuildEntityIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

// Clicks at the end points of entities spread over the drawing, at a screen scale of about four
// pixels per unit with the grid shown.
void BM_SearchPointAtAClick(benchmark::State& state) {
  model::CJwwDoc& doc = BigDrawing();
  const edit::EntityIndex index(doc);
  std::vector<model::Point2> clicks;
  for (size_t i = 0; i < doc.entities.size(); i += doc.entities.size() / 64) {
    doc.entities[i]->ComputeBounds(doc.blockDefinitions);
    clicks.push_back({doc.entities[i]->bounds.x + 0.3, doc.entities[i]->bounds.y + 0.2});
  }
  const double scale = 4;
  size_t k = 0, found = 0;
  for (auto _ : state) {
    const model::Point2 m = clicks[k++ % clicks.size()];
    edit::SearchInput in{m, 10 / scale, scale, edit::GridSettings{}, {m.x - 100, m.y + 60, m.x + 100, m.y - 60}};
    found += edit::SearchPoint(doc, index, in).has_value();
  }
  state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SearchPointAtAClick)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectInRectOverTheWholeDrawing(benchmark::State& state) {
  model::CJwwDoc& doc = BigDrawing();
  const model::Bounds e = doc.drawExtent;
  int inside = 0;
  for (auto _ : state) inside = edit::SelectInRect(doc, e.x, e.y, e.x + e.width, e.y + e.height);
  state.counters["selected"] = inside;
  doc.SetSelectAll(0);
}
BENCHMARK(BM_SelectInRectOverTheWholeDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// Copy 100 000 marked entities into the buffer (with its file bytes), read them back as another
// instance would and place them once into the drawing; the placed copies are removed after each
// round outside the timing.
void BM_CopyThenPaste100k(benchmark::State& state) {
  model::CJwwDoc& doc = BigDrawing();
  for (size_t i = 0; i < kCopied; ++i) doc.entities[i * (kEntities / kCopied)]->selected = 1;
  const size_t before = doc.entities.size();
  for (auto _ : state) {
    model::CopyBuffer copied;
    copied.Fill(doc, "source");
    std::vector<uint8_t> bytes = copied.ToBytes();
    model::CopyBuffer pasted;
    if (!pasted.FromBytes(bytes) || !pasted.Merge(doc, "target", 10, 10, 1, 1, 0)) state.SkipWithError("merge failed");
    state.PauseTiming();
    doc.entities.resize(before);
    doc.blockDefinitions.resize(doc.blockDefinitions.size() - pasted.definitions.size());
    state.ResumeTiming();
  }
  doc.SetSelectAll(0);
}
BENCHMARK(BM_CopyThenPaste100k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace planovix::bench
