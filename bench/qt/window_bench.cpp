// The window's speed on big drawings: opening the one-million-entity drawing up to the first
// complete frame (read, ordering, extent, render, copy to the window), a repaint from the
// cached frame, a re-render after a pan on 100 000 entities, and the paste preview. Runs on the offscreen
// platform, so the copy to the window is a copy into the window's backing store.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <filesystem>

#include "app/qt/main_frame.h"
#include "app/planovix_doc.h"
#include "model/entity.h"
#include "app/qt/planovix_view.h"
#include "synthetic_drawing.h"

namespace planovix::bench {
namespace {

// Paints the view as the window would: its paint event into an image of the window's size.
// (The offscreen platform exposes nothing, so a repaint() would paint nothing.)
void PaintView(app::qt::CPLANOVIXView& view) {
  static QImage target;
  if (target.size() != view.size()) target = QImage(view.size(), QImage::Format_ARGB32_Premultiplied);
  view.render(&target);
}

struct DrawingFile {
  std::filesystem::path path;
  explicit DrawingFile(size_t entities)
      : path(std::filesystem::temp_directory_path() /
             ("planovix-window-bench-" + std::to_string(getpid()) + "-" + std::to_string(entities) + ".jww")) {
    MakeSyntheticDrawing(entities)->WriteFile(path);
  }
  ~DrawingFile() { std::filesystem::remove(path); }
};

app::qt::CMainFrame& Frame() {
  static app::qt::CMainFrame* frame = [] {
    auto* f = new app::qt::CMainFrame;
    f->resize(1280, 900);
    f->show();
    return f;
  }();
  return *frame;
}

void BM_OpenToFirstFrame(benchmark::State& state) {
  static DrawingFile file(1'000'000);
  app::qt::CMainFrame& frame = Frame();
  QString path = QString::fromStdString(file.path.string());
  for (auto _ : state) {
    if (!frame.OpenDocumentFile(path)) state.SkipWithError("open failed");
    PaintView(frame.View());
  }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RepaintFromCache(benchmark::State& state) {
  static DrawingFile file(100'000);
  app::qt::CMainFrame& frame = Frame();
  frame.OpenDocumentFile(QString::fromStdString(file.path.string()));
  PaintView(frame.View());
  for (auto _ : state) PaintView(frame.View());
}
BENCHMARK(BM_RepaintFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PanRender100k(benchmark::State& state) {
  static DrawingFile file(100'000);
  app::qt::CMainFrame& frame = Frame();
  frame.OpenDocumentFile(QString::fromStdString(file.path.string()));
  app::qt::CPLANOVIXView& view = frame.View();
  for (auto _ : state) {
    edit::ModelWindow w = view.Canvas().GetWindow();
    view.Canvas().SetWindow(w.xmin + 1, w.ymin, w.xmax + 1, w.ymax);
    view.OnUpdate(20);
    PaintView(view);
  }
}
BENCHMARK(BM_PanRender100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The paste preview following the mouse: 10 000 buffered entities drawn over a copy of the
// cached frame of a 100 000-entity drawing at each move.
void BM_PastePreview10k(benchmark::State& state) {
  static DrawingFile file(100'000);
  app::qt::CMainFrame& frame = Frame();
  frame.OpenDocumentFile(QString::fromStdString(file.path.string()));
  app::CPLANOVIXDoc& doc = frame.Document();
  for (size_t i = 0; i < 10'000; ++i) doc.entities[i * 10]->selected = 1;
  doc.copyBuffer.Fill(doc, doc.CopySourceName());
  doc.SetSelectAll(0);
  app::qt::CPLANOVIXView& view = frame.View();
  view.MakeCurrent(view.PasteCommand(), 0);
  PaintView(view);  // the frame is rendered once
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 400;
    view.PasteCommand().OnMouseMove(0, 300 + x, 300);
    PaintView(view);
  }
  state.counters["buffered"] = static_cast<double>(doc.copyBuffer.entities.size());
  view.MakeCurrent(view.AreaSelection(), 0);
}
BENCHMARK(BM_PastePreview10k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace planovix::bench

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string home = std::filesystem::temp_directory_path() / ("planovix-window-bench-" + std::to_string(getpid()));
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(home);
  return 0;
}
