// Reading and writing a one-million-entity drawing, against a plain read of the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

// The most memory (resident, in KiB) a command holds at once, read from /proc as it exits, where
// ptrace stops it. What wait4 reports would not do: a child forked from this benchmark counts the
// memory of the benchmark itself (the kernel carries the old process's high-water mark across the
// exec), and that holds a drawing of its own. -1 when the command cannot be followed or fails.
long CommandPeakKiB(const char* program, const char* argument, const char* file) {
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    execl(program, program, argument, file, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child < 0) return -1;
  int status = 0;
  // The first stop is the exec.
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return -1;
  ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  long peakKiB = -1;
  while (waitpid(child, &status, 0) == child) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    int signal = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      std::ifstream proc("/proc/" + std::to_string(child) + "/status");
      for (std::string line; std::getline(proc, line);) {
        if (line.rfind("VmHWM:", 0) == 0) peakKiB = std::stol(line.substr(6));
      }
    } else {
      signal = WSTOPSIG(status);  // anything else the command is sent is passed on
    }
    ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(signal)));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peakKiB : -1;
}

// The most memory `planovix-cli info` holds at once while it reads the drawing, against the
// size of the file.
void BM_JwwInfoPeakMemory(benchmark::State& state) {
  BigDrawing& d = Drawing();
  long peakKiB = 0;
  for (auto _ : state) {
    peakKiB = CommandPeakKiB(PLANOVIX_CLI, "info", d.path.c_str());
    if (peakKiB < 0) {
      state.SkipWithError("planovix-cli info failed or could not be followed");
      break;
    }
  }
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
  state.counters["peak_per_file_byte"] =
      static_cast<double>(peakKiB) * 1024 / static_cast<double>(d.bytes);
}
BENCHMARK(BM_JwwInfoPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
