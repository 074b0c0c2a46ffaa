// The previews file managers ask for: every real drawing read, drawn at 256 pixels and encoded
// as PNG in this process (goal ≤ 150 ms each), the whole `planovix-cli thumbnail` command in a
// process of its own (Qt's and the fonts' start included), and the one-million-entity drawing,
// for the deadline the command draws within.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/palette_file.h"
#include "platform/qt/font_mapping.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_image_source.h"
#include "platform/qt/thumbnail.h"
#include "synthetic_drawing.h"

namespace planovix::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kSize = 256;
// No deadline within any run here: what is measured is the whole drawing.
constexpr auto kNoDeadline = std::chrono::hours(1);

struct Canvas {
  platform::QtFontSource fonts;
  platform::QtImageSource images;
  std::unique_ptr<render::TDPrnCanvas2d> canvas;
  Canvas() {
    model::TDPalette palette;
    model::LoadPalette(palette, "");
    canvas = std::make_unique<render::TDPrnCanvas2d>(std::move(palette));
    canvas->SetFontSource(&fonts);
    canvas->SetImageSource(&images);
  }
};

Canvas& SharedCanvas() {
  static Canvas canvas;
  return canvas;
}

// Read, drawn and encoded, as the command does after Qt has started.
void BM_Thumbnail(benchmark::State& state, const fs::path& file) {
  Canvas& c = SharedCanvas();
  for (auto _ : state) {
    model::CJwwDoc doc;
    if (!doc.ReadFile(file)) {
      state.SkipWithError("cannot read the drawing");
      return;
    }
    const platform::Thumbnail t = platform::DrawThumbnail(
        doc, *c.canvas, kSize, file.parent_path(), std::chrono::steady_clock::now() + kNoDeadline);
    benchmark::DoNotOptimize(platform::EncodePng(t.image));
  }
}

int RunCommand(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole command a file manager runs.
void BM_ThumbnailCommand(benchmark::State& state, const fs::path& file) {
  const fs::path out = fs::temp_directory_path() / ("planovix-bench-" + std::to_string(getpid()) + ".png");
  for (auto _ : state) {
    if (RunCommand({PLANOVIX_CLI, "thumbnail", file.string(), out.string(), "--size", std::to_string(kSize)}) != 0) {
      state.SkipWithError("planovix-cli thumbnail failed");
      break;
    }
  }
  std::error_code ec;
  fs::remove(out, ec);
}

void BM_ThumbnailOneMillionEntities(benchmark::State& state) {
  static const std::unique_ptr<model::CJwwDoc> doc = MakeSyntheticDrawing(1'000'000);
  Canvas& c = SharedCanvas();
  for (auto _ : state) {
    const platform::Thumbnail t = platform::DrawThumbnail(*doc, *c.canvas, kSize, {},
                                                          std::chrono::steady_clock::now() + kNoDeadline);
    benchmark::DoNotOptimize(t.image);
  }
}
BENCHMARK(BM_ThumbnailOneMillionEntities)->Unit(benchmark::kMillisecond);

void RegisterFixtures() {
  const fs::path folder = fs::path(PLANOVIX_FIXTURES_DIR) / "jww";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    benchmark::RegisterBenchmark(("BM_Thumbnail/" + name).c_str(), BM_Thumbnail, file)
        ->Unit(benchmark::kMillisecond);
  }
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    benchmark::RegisterBenchmark(("BM_ThumbnailCommand/" + name).c_str(), BM_ThumbnailCommand, file)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace planovix::bench

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  planovix::platform::InstallJapaneseFontMapping();
  planovix::bench::RegisterFixtures();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
