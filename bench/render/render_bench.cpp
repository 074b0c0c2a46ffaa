// Rendering the one-million-entity drawing into a 1920×1080 image, against a bare QPainter
// loop drawing the same polylines with the same pens: the practical limit of the surface
// (bare_painter.h).
#include <benchmark/benchmark.h>

#include <QImage>
#include <array>
#include <cmath>
#include <numbers>

#include "model/entities.h"
#include "platform/qt/qt_surfaces.h"
#include "render/canvas.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "bare_painter.h"
#include "canvas_fixture.h"
#include "model/builtin_palette.h"
#include "support/hostile_solids.h"

namespace planovix::bench {
namespace {

constexpr int kWidth = kFrameWidth, kHeight = kFrameHeight;

// The shared drawing on a screen canvas zoomed to show all of it.
CanvasFixture& Shared() {
  static CanvasFixture& s = []() -> CanvasFixture& {
    CanvasFixture& f = SharedCanvasFixture();
    ShowWholeDrawing(*f.canvas, *f.doc);
    return f;
  }();
  return s;
}

// The drawing as the window's frame draws it, at the level of detail of a screen of pixels.
// Argument 1: antialiased, as the window draws; 0: aliased.
void BM_RenderOneMillionEntities(benchmark::State& state) {
  CanvasFixture& s = Shared();
  s.canvas->SetLevelOfDetail(true);
  for (auto _ : state) {
    platform::ImageSurface surface(kWidth, kHeight, 96, state.range(0) != 0, platform::ImageSurface::Pixels::FourBytes,
                                   true);
    s.canvas->SetGraphics(&surface.graphics());
    render::DrawEntities(*s.doc, *s.canvas, {});
    s.canvas->SetGraphics(nullptr);
    benchmark::DoNotOptimize(surface.Finish().constBits());
  }
  s.canvas->SetLevelOfDetail(false);
}
BENCHMARK(BM_RenderOneMillionEntities)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every primitive drawn in full, as paper outputs draw (antialiased).
void BM_RenderOneMillionEntitiesExact(benchmark::State& state) {
  CanvasFixture& s = Shared();
  for (auto _ : state) {
    platform::ImageSurface surface(kWidth, kHeight, 96);
    s.canvas->SetGraphics(&surface.graphics());
    render::DrawEntities(*s.doc, *s.canvas, {});
    s.canvas->SetGraphics(nullptr);
    benchmark::DoNotOptimize(surface.Finish().constBits());
  }
}
BENCHMARK(BM_RenderOneMillionEntitiesExact)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareQPainterSamePrimitives(benchmark::State& state) {
  CanvasFixture& s = Shared();
  const BarePainterReplay replay(*s.doc, *s.canvas);
  for (auto _ : state) replay.Replay(state.range(0) != 0);
  state.counters["polylines"] = static_cast<double>(replay.Polylines());
  state.counters["fills"] = static_cast<double>(replay.Fills());
}
BENCHMARK(BM_BareQPainterSamePrimitives)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A thousand texts of the real drawings on a 40 × 25 grid, at a zoom where each is drawn glyph
// by glyph (not as the box small texts get).
void BM_RenderThousandTexts(benchmark::State& state) {
  CanvasFixture& s = Shared();
  model::CJwwDoc texts;
  for (const auto& e : s.doc->entities) {
    if (e->GetRuntimeClass() != model::EntityClass::Moji) continue;
    auto text = std::unique_ptr<model::CDataMoji>(
        static_cast<model::CDataMoji*>(e->Clone().release()));
    if (text->isImage || text->text.empty()) continue;
    const size_t i = texts.entities.size();
    text->startX = static_cast<double>(i % 40) * 10;
    text->startY = static_cast<double>(i / 40) * 10;
    text->charWidth = text->charHeight = 2.5;
    text->textAngle = 0;
    text->UpdateFromText();
    texts.entities.push_back(std::move(text));
    if (texts.entities.size() == 1000) break;
  }
  render::TDPrnCanvas2d& canvas = *s.canvas;
  const render::WindowExtent saved = canvas.GetWindow();
  canvas.SetWindow(0, 0, 400, 250);  // about 4.3 pixels per millimetre
  for (auto _ : state) {
    platform::ImageSurface surface(kWidth, kHeight, 96);
    canvas.SetGraphics(&surface.graphics());
    render::DrawEntities(texts, canvas, {});
    canvas.SetGraphics(nullptr);
    benchmark::DoNotOptimize(surface.Finish().constBits());
  }
  canvas.SetWindow(saved.xMin, saved.yMin, saved.xMax, saved.yMax);
  state.counters["texts"] = static_cast<double>(texts.entities.size());
}
BENCHMARK(BM_RenderThousandTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten thousand one-pixel lines of line type 2 (dashes of 3.8 pixels, gaps of 1.9) across the
// image at every angle, the dashes measured along each line; argument as above. Lines that
// reach far beyond the image (a zoomed-in view) cost what is seen of them.
void BM_ThinDashedLines(benchmark::State& state) {
  constexpr int kLines = 10000;
  constexpr float kUnit = 96.0f / 25.4f;
  const render::Pen pen{{255, 0, 0, 0}, 1, {1 * kUnit, 0.5f * kUnit}};
  std::vector<std::array<render::PointF, 2>> lines;
  for (int i = 0; i < kLines; ++i) {
    const double angle = i * 0.01, reach = i % 2 ? 1000 : 100000;
    const float cx = static_cast<float>(i % kWidth), cy = static_cast<float>(i % kHeight);
    lines.push_back({render::PointF{cx - static_cast<float>(reach * std::cos(angle)), cy - static_cast<float>(reach * std::sin(angle))},
                     render::PointF{cx + static_cast<float>(reach * std::cos(angle)), cy + static_cast<float>(reach * std::sin(angle))}});
  }
  for (auto _ : state) {
    platform::ImageSurface surface(kWidth, kHeight, 96, state.range(0) != 0);
    for (const auto& line : lines) surface.graphics().DrawPolyline(line, pen);
    benchmark::DoNotOptimize(surface.Finish().constBits());
  }
}
BENCHMARK(BM_ThinDashedLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two thousand circles of 64 segments, 100 pixels across, in the same pen.
void BM_ThinDashedCircles(benchmark::State& state) {
  constexpr int kCircles = 2000, kSegments = 64;
  constexpr float kUnit = 96.0f / 25.4f;
  const render::Pen pen{{255, 0, 0, 0}, 1, {1 * kUnit, 0.5f * kUnit}};
  std::vector<std::vector<render::PointF>> circles;
  for (int i = 0; i < kCircles; ++i) {
    const double cx = i * 37 % kWidth, cy = i * 53 % kHeight;
    std::vector<render::PointF> circle;
    for (int k = 0; k <= kSegments; ++k) {
      const double t = 2 * std::numbers::pi * k / kSegments;
      circle.push_back({static_cast<float>(cx + 50 * std::cos(t)), static_cast<float>(cy + 50 * std::sin(t))});
    }
    circles.push_back(std::move(circle));
  }
  for (auto _ : state) {
    platform::ImageSurface surface(kWidth, kHeight, 96, state.range(0) != 0);
    for (const auto& circle : circles) surface.graphics().DrawPolyline(circle, pen);
    benchmark::DoNotOptimize(surface.Finish().constBits());
  }
}
BENCHMARK(BM_ThinDashedCircles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The arc solids of every kind with NaN, infinite and absurd flatness (42 of them) on an A4
// paper across the window (argument 1), against the same solids of flatness 1 (argument 0):
// cut to the output, the absurd ones cost about what ordinary ones do (once a preview of them
// took 37 s).
void BM_HostileArcSolids(benchmark::State& state) {
  model::CJwwDoc doc;
  test::AddHostileArcSolids(doc, 0, 0, 0xFF0000);
  if (state.range(0) == 0) {
    for (auto& entity : doc.entities) static_cast<model::CDataSolid&>(*entity).values[3] = 1;
  }
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  render::ResetScreen(canvas, kWidth, kHeight, doc.drawingSettings.paperSize);
  for (auto _ : state) {
    platform::ImageSurface surface(kWidth, kHeight, 96, true);
    canvas.SetGraphics(&surface.graphics());
    render::DrawEntities(doc, canvas, {});
    canvas.SetGraphics(nullptr);
    benchmark::DoNotOptimize(surface.Finish().constBits());
  }
}
BENCHMARK(BM_HostileArcSolids)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace planovix::bench

int main(int argc, char** argv) { return planovix::bench::RunQtBenchmarks(argc, argv); }
