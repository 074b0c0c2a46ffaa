// The window's speed on big drawings: opening the one-million-entity drawing up to the first
// complete frame (read, ordering, extent, render, copy to the window), a repaint from the
// cached frame, a re-render after a pan on 100 000 entities, the paste preview, an edit of the
// one-million-entity drawing from the click to its new frame, and a wheel step on it. Runs on
// the offscreen platform, so the copy to the window is a copy into the window's backing store.
// The bare QPainter replay of the same drawing's polylines (bare_painter.h) is measured in the
// same run as the yardstick the goals are set against.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>

#include "app/command_ids.h"
#include "app/planovix_doc.h"
#include "app/qt/main_frame.h"
#include "app/qt/planovix_view.h"
#include "bare_painter.h"
#include "edit/selection.h"
#include "model/entities.h"
#include "model/palette_file.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_image_source.h"
#include "render/canvas.h"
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

const DrawingFile& OneMillionFile() {
  static DrawingFile file(1'000'000);
  return file;
}

void BM_OpenToFirstFrame(benchmark::State& state) {
  app::qt::CMainFrame& frame = Frame();
  QString path = QString::fromStdString(OneMillionFile().path.string());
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

// The yardstick: the one-million-entity drawing as it is read from its file, its polylines
// replayed with bare QPainter calls (argument 1 antialiased, as the window draws).
void BM_BareQPainterSamePrimitives(benchmark::State& state) {
  model::CJwwDoc doc;
  if (!doc.ReadFile(OneMillionFile().path)) {
    state.SkipWithError("read failed");
    return;
  }
  doc.ComputeExtent();
  model::TDPalette palette;
  model::LoadPalette(palette, "");
  render::TDPrnCanvas2d canvas(std::move(palette));
  platform::QtFontSource fonts;
  platform::QtImageSource images;
  canvas.SetFontSource(&fonts);
  canvas.SetImageSource(&images);
  ShowWholeDrawing(canvas, doc);
  const BarePainterReplay replay(doc, canvas);
  for (auto _ : state) replay.Replay(state.range(0) != 0);
  state.counters["polylines"] = static_cast<double>(replay.Polylines());
}
BENCHMARK(BM_BareQPainterSamePrimitives)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The one-million-entity drawing open in the window, the view `reach` millimetres to either side
// of the origin across, the frame drawn and the index of the drawing made (the first click after
// opening makes it).
app::qt::CPLANOVIXView& MillionInView(double reach) {
  app::qt::CMainFrame& frame = Frame();
  frame.OpenDocumentFile(QString::fromStdString(OneMillionFile().path.string()));
  app::qt::CPLANOVIXView& view = frame.View();
  const double halfHeight = reach * view.height() / view.width();
  view.Canvas().SetWindow(-reach, -halfHeight, reach, halfHeight);
  view.OnUpdate(app::hints::kRender);
  view.Index();
  PaintView(view);
  return view;
}

void SendClick(QWidget& widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

// Points of the view where a click picks one line of the drawing and nothing else, spread over
// the drawing.
std::vector<QPoint> SingleLineClicks(app::qt::CPLANOVIXView& view, size_t wanted) {
  app::CPLANOVIXDoc& doc = view.Document();
  const double tolerance = edit::kPickPixels / std::fabs(view.Canvas().ScaleY());
  std::vector<QPoint> clicks;
  for (size_t k = 0; k < doc.entities.size() && clicks.size() < wanted; k += 7) {
    const model::CData& e = *doc.entities[k];
    if (e.GetRuntimeClass() != model::EntityClass::Sen) continue;
    const auto& line = static_cast<const model::CDataSen&>(e);
    const edit::ModelPoint p =
        view.Canvas().ModelToDevice((line.startX + line.endX) / 2, (line.startY + line.endY) / 2);
    const QPoint device(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    const QPoint at = QPointF(device.x() / view.devicePixelRatioF(), device.y() / view.devicePixelRatioF()).toPoint();
    if (!view.rect().contains(at)) continue;
    const edit::ModelPoint m = view.Canvas().DeviceToModel(device.x(), device.y());
    const std::vector<model::CData*> hits = edit::PickEntities(doc, view.Index(), {m.x, m.y}, tolerance);
    if (hits.size() == 1 && hits[0] == &e) clicks.push_back(at);
  }
  return clicks;
}

// One edit of the one-million-entity drawing as the user makes it: a click that selects one
// line (area selection, picking), its frame, the delete command (undo checkpoint, modified mark,
// the drawing changed for the index) and the new frame.
void BM_EditToFrame1M(benchmark::State& state) {
  // A fifth of a metre across, where a click finds a line alone.
  app::qt::CPLANOVIXView& view = MillionInView(100);
  app::qt::CMainFrame& frame = Frame();
  app::CPLANOVIXDoc& doc = frame.Document();
  view.MakeCurrent(view.AreaSelection(), 2);
  const std::vector<QPoint> clicks = SingleLineClicks(view, 32);
  if (clicks.empty()) {
    state.SkipWithError("no line stands alone under a click");
    return;
  }
  const size_t before = doc.entities.size();
  size_t next = 0;
  for (auto _ : state) {
    SendClick(view, clicks[next++ % clicks.size()]);
    PaintView(view);
    frame.OnCommand(app::cmd::kEditClear);
    PaintView(view);
  }
  state.counters["deleted_per_click"] =
      static_cast<double>(before - doc.entities.size()) / static_cast<double>(std::max<size_t>(next, 1));
  state.counters["click_spots"] = static_cast<double>(clicks.size());
  doc.SetModifiedFlag(false);  // the edits are let go: the next open asks nothing
}
BENCHMARK(BM_EditToFrame1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// A wheel step on the one-million-entity drawing in the widest view, from the wheel event to the
// new frame: in and out again by turns, about the view's centre.
void BM_WheelStep1M(benchmark::State& state) {
  // The widest view the window allows (the drawing reaches beyond it).
  app::qt::CPLANOVIXView& view = MillionInView(app::CommandBaseEditer::kWindowLimit * 0.99);
  view.MakeCurrent(view.AreaSelection(), 0);
  const QPointF centre(view.width() / 2.0, view.height() / 2.0);
  QMouseEvent move(QEvent::MouseMove, centre, view.mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);  // the wheel zooms about the mouse
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    view.CurrentCommand().Reset();  // the wheel takes one step per half second; a step each time here
    state.ResumeTiming();
    QWheelEvent wheel(centre, view.mapToGlobal(centre), QPoint(), QPoint(0, step++ % 2 == 0 ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    PaintView(view);
  }
}
BENCHMARK(BM_WheelStep1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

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
