// Exporting the one-million-entity drawing as DXF (goal: at most 2 s), beside the JWW write of
// the same drawing as a yardstick, and importing the DXF that export writes (goal: at most 3 s),
// beside reading that file's lines and nothing more, and dxflib's walk over it alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/builtin_palette.h"
#include "model/jww_doc.h"
#include "synthetic_drawing.h"

#if PLANOVIX_HAVE_DXF
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <locale>
#include <sstream>

#include "dxf/dxf_export.h"
#include "dxf/dxf_import.h"

namespace planovix::bench {
namespace {

constexpr size_t kEntities = 1'000'000;

struct Target {
  std::unique_ptr<model::CJwwDoc> doc = MakeSyntheticDrawing(kEntities);
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("planovix-bench-" + std::to_string(getpid()) + ".dxf");
  ~Target() { std::filesystem::remove(path); }
};

Target& Drawing() {
  static Target target;
  return target;
}

// The benchmark drawing's DXF, written unless an earlier benchmark left it; false, with the
// benchmark skipped, when it cannot be written.
bool HaveExportedFile(const Target& t, benchmark::State& state) {
  std::string error;
  if (std::filesystem::exists(t.path) ||
      dxf::ExportDxf(*t.doc, dxf::ExportSources(model::BuiltinPalette()), t.path, &error)) {
    return true;
  }
  state.SkipWithError(error.c_str());
  return false;
}

void BM_DxfExport(benchmark::State& state) {
  Target& t = Drawing();
  const dxf::ExportSources sources(model::BuiltinPalette());
  for (auto _ : state) {
    std::string error;
    if (!dxf::ExportDxf(*t.doc, sources, t.path, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["entities/s"] = benchmark::Counter(
      static_cast<double>(kEntities) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(t.path)) / (1 << 20);
}
BENCHMARK(BM_DxfExport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxfImport(benchmark::State& state) {
  Target& t = Drawing();
  if (!HaveExportedFile(t, state)) return;
  std::string error;
  dxf::DxfImportOptions options;
  options.palette = model::BuiltinPalette();
  for (auto _ : state) {
    model::CJwwDoc doc;
    if (!dxf::ImportDxf(t.path, options, doc, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(doc.entities.size());
  }
  state.counters["entities/s"] = benchmark::Counter(
      static_cast<double>(kEntities) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(t.path)) / (1 << 20);
}
BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The yardstick of the import: the same file read a line at a time, as dxflib reads it, and
// nothing else done. What the import takes beyond this is parsing and building the drawing.
void BM_DxfLinesOnly(benchmark::State& state) {
  Target& t = Drawing();
  if (!HaveExportedFile(t, state)) return;
  for (auto _ : state) {
    std::FILE* file = std::fopen(t.path.c_str(), "r");
    if (!file) {
      state.SkipWithError("cannot open the DXF file");
      return;
    }
    char line[1024];
    size_t lines = 0;
    while (std::fgets(line, sizeof line, file)) ++lines;
    std::fclose(file);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_DxfLinesOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// dxflib's own walk over the same file with nothing built from it: what the import cannot go
// below while dxflib reads for it.
void BM_DxflibWalkAlone(benchmark::State& state) {
  Target& t = Drawing();
  if (!HaveExportedFile(t, state)) return;
  std::locale::global(std::locale::classic());
  for (auto _ : state) {
    std::FILE* file = std::fopen(t.path.c_str(), "r");
    if (!file) {
      state.SkipWithError("cannot open the DXF file");
      return;
    }
    DL_Dxf dxf;
    DL_CreationAdapter nothing;
    std::istringstream none;
    dxf.in(none, &nothing);
    while (dxf.readDxfGroups(file, &nothing)) {
    }
    std::fclose(file);
  }
}
BENCHMARK(BM_DxflibWalkAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace planovix::bench

#endif
