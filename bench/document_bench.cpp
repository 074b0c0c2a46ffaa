// The document's "is the drawing modified?" check on a one-million-entity drawing: it runs
// before every close, New and open of a drawing, and once more after every open, save and New
// (to remember the unmodified drawing). It streams the drawing as a save would, without
// keeping the bytes, so BM_JwwWrite (saving the same drawing) is its yardstick.
#include <benchmark/benchmark.h>

#include "app/planovix_doc.h"
#include "model/entities.h"
#include "synthetic_drawing.h"

namespace planovix::bench {
namespace {

constexpr size_t kEntities = 1'000'000;

app::CPLANOVIXDoc& BigDocument() {
  static app::CPLANOVIXDoc* doc = [] {
    auto* d = new app::CPLANOVIXDoc;
    std::unique_ptr<model::CJwwDoc> made = MakeSyntheticDrawing(kEntities);
    d->entities = std::move(made->entities);
    d->blockDefinitions = std::move(made->blockDefinitions);
    d->SetModifiedFlag(false);
    return d;
  }();
  return *doc;
}

void BM_IsModified(benchmark::State& state) {
  app::CPLANOVIXDoc& doc = BigDocument();
  for (auto _ : state) {
    bool modified = doc.IsModified();
    benchmark::DoNotOptimize(modified);
    if (modified) state.SkipWithError("an untouched drawing counts as modified");
  }
}
BENCHMARK(BM_IsModified)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace planovix::bench
