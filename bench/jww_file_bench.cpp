// Reading and writing a one-million-entity drawing, against a plain read of the same bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "model/jww_doc.h"
#include "synthetic_drawing.h"
#include "util/file_bytes.h"

namespace planovix::bench {
namespace {

constexpr size_t kEntities = 1'000'000;

struct BigDrawing {
  std::unique_ptr<model::CJwwDoc> doc = MakeSyntheticDrawing(kEntities);
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("planovix-bench-" + std::to_string(getpid()) + ".jww");
  size_t bytes = 0;
  BigDrawing() {
    doc->WriteFile(path);
    bytes = std::filesystem::file_size(path);
  }
  ~BigDrawing() { std::filesystem::remove(path); }
};

BigDrawing& Drawing() {
  static BigDrawing drawing;
  return drawing;
}

void Report(benchmark::State& state, size_t bytes) {
  state.counters["entities/s"] = benchmark::Counter(
      static_cast<double>(kEntities) * state.iterations(), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_PlainReadOfTheBytes(benchmark::State& state) {
  BigDrawing& d = Drawing();
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    util::ReadFileBytes(d.path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  Report(state, d.bytes);
}
BENCHMARK(BM_PlainReadOfTheBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JwwRead(benchmark::State& state) {
  BigDrawing& d = Drawing();
  for (auto _ : state) {
    model::CJwwDoc doc;
    if (!doc.ReadFile(d.path)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(doc.entities.data());
    state.PauseTiming();  // destroying the drawing is not part of reading it
    doc.DeleteContents();
    state.ResumeTiming();
  }
  Report(state, d.bytes);
}
BENCHMARK(BM_JwwRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JwwWrite(benchmark::State& state) {
  BigDrawing& d = Drawing();
  std::filesystem::path out = d.path;
  out += ".out";
  for (auto _ : state) {
    if (!d.doc->WriteFile(out)) state.SkipWithError("write failed");
  }
  std::filesystem::remove(out);
  Report(state, d.bytes);
}
BENCHMARK(BM_JwwWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace planovix::bench
