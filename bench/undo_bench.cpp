// Undo checkpoints, undo and redo on a one-million-entity drawing, the memory of a full
// history, and the drawing extent. A checkpoint is one JWW write to memory, so that write is
// measured beside it.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/undo.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "synthetic_drawing.h"

namespace planovix::bench {
namespace {

constexpr size_t kEntities = 1'000'000;

class Drawing : public model::CJwwDoc, public app::CUndo {
 public:
  Drawing() : CUndo(static_cast<model::CJwwDoc&>(*this)) {
    std::unique_ptr<model::CJwwDoc> made = MakeSyntheticDrawing(kEntities);
    entities = std::move(made->entities);
    blockDefinitions = std::move(made->blockDefinitions);
    fileBytes = WriteBytes().size();
  }
  size_t fileBytes = 0;
};

Drawing& BigDrawing() {
  static Drawing drawing;
  return drawing;
}

void Report(benchmark::State& state, const Drawing& d) {
  state.SetBytesProcessed(static_cast<int64_t>(d.fileBytes) * state.iterations());
  state.counters["file_MB"] = static_cast<double>(d.fileBytes) / 1e6;
}

void BM_WriteBytesForCheckPoint(benchmark::State& state) {
  Drawing& d = BigDrawing();
  for (auto _ : state) {
    std::vector<uint8_t> bytes = d.WriteBytes();
    benchmark::DoNotOptimize(bytes.data());
  }
  Report(state, d);
}
BENCHMARK(BM_WriteBytesForCheckPoint)->Unit(benchmark::kMillisecond)->UseRealTime();

// With a full history, so that every checkpoint also drops the oldest snapshot.
void BM_UndoCheckPoint(benchmark::State& state) {
  Drawing& d = BigDrawing();
  d.Clear();
  for (int i = 0; i <= app::CUndo::kDocumentLevels; ++i) d.CheckPoint();
  for (auto _ : state) d.CheckPoint();
  Report(state, d);
}
BENCHMARK(BM_UndoCheckPoint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Undo(benchmark::State& state) {
  Drawing& d = BigDrawing();
  d.Clear();
  d.CheckPoint();
  d.CheckPoint();
  for (auto _ : state) {
    d.Undo();
    state.PauseTiming();
    d.Redo();
    state.ResumeTiming();
  }
  Report(state, d);
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoRedo(benchmark::State& state) {
  Drawing& d = BigDrawing();
  d.Clear();
  d.CheckPoint();
  d.CheckPoint();
  for (auto _ : state) {
    state.PauseTiming();
    d.Undo();
    state.ResumeTiming();
    d.Redo();
  }
  Report(state, d);
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond)->UseRealTime();

// The most the history holds while it is full and checkpoints keep coming: eleven snapshots.
void BM_UndoFullHistoryMemory(benchmark::State& state) {
  Drawing& d = BigDrawing();
  size_t peak = 0;
  for (auto _ : state) {
    d.Clear();
    for (int i = 0; i < app::CUndo::kDocumentLevels + 4; ++i) {
      d.CheckPoint();
      peak = std::max(peak, d.HeldBytes());
    }
  }
  state.counters["history_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["history_per_file"] = static_cast<double>(peak) / static_cast<double>(d.fileBytes);
  Report(state, d);
  d.Clear();
}
BENCHMARK(BM_UndoFullHistoryMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ComputeExtent(benchmark::State& state) {
  Drawing& d = BigDrawing();
  for (auto _ : state) {
    d.ComputeExtent();
    benchmark::DoNotOptimize(d.drawExtent);
  }
  state.counters["width"] = d.drawExtent.width;
  state.counters["height"] = d.drawExtent.height;
}
BENCHMARK(BM_ComputeExtent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace planovix::bench
