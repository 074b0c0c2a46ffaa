// Rendering the one-million-entity drawing into a 1920×1080 image, against a bare QPainter
// loop drawing the same polylines with the same pens: the practical limit of the surface.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <numbers>

#include "model/entities.h"
#include "platform/qt/qt_surfaces.h"
#include "render/canvas.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "canvas_fixture.h"
#include "model/builtin_palette.h"
#include "support/hostile_solids.h"

namespace planovix::bench {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Keeps what the renderer asks of the surface, to replay it with bare QPainter calls.
class CapturingGraphics : public render::Graphics {
 public:
  struct Polyline {
    render::Pen pen;
    std::vector<QPointF> points;
  };
  std::vector<Polyline> polylines;
  size_t fills = 0;

  void DrawPolyline(std::span<const render::PointF> points, const render::Pen& pen) override {
    Polyline p{pen, {}};
    for (auto q : points) p.points.emplace_back(q.x, q.y);
    polylines.push_back(std::move(p));
  }
  void FillPolygon(std::span<const render::PointF>, render::Argb) override { ++fills; }
  void FillPath(const render::Path&, render::Argb) override { ++fills; }
  void FillEllipse(render::PointF, float, float, render::Argb) override { ++fills; }
  void DrawImage(const render::ImageData&, render::RectF, render::RectF,
                 const render::Affine&) override {}
  void SetClip(render::RectF) override {}
  void ResetClip() override {}
  float DpiX() const override { return 96; }
  float DpiY() const override { return 96; }
};

// The shared drawing on a screen canvas zoomed to show all of it: the extent's height and,
// through the device shape, width.
CanvasFixture& Shared() {
  static CanvasFixture& s = []() -> CanvasFixture& {
    CanvasFixture& f = SharedCanvasFixture();
    render::ResetScreen(*f.canvas, kWidth, kHeight, f.doc->drawingSettings.paperSize);
    const model::Bounds& e = f.doc->drawExtent;
    double h = std::max(e.height, e.width * kHeight / kWidth) * 1.02;
    f.canvas->SetWindow(e.x, e.y - (h - e.height) / 2, e.x + e.width, e.y + e.height + (h - e.height) / 2);
    return f;
  }();
  return s;
}

// Argument 1: antialiased, as the window draws; 0: aliased.
void BM_RenderOneMillionEntities(benchmark::State& state) {
  CanvasFixture& s = Shared();
  for (auto _ : state) {
    platform::ImageSurface surface(kWidth, kHeight, 96, state.range(0) != 0);
    s.canvas->SetGraphics(&surface.graphics());
    render::DrawEntities(*s.doc, *s.canvas, {});
    s.canvas->SetGraphics(nullptr);
    benchmark::DoNotOptimize(surface.Finish().constBits());
  }
}
BENCHMARK(BM_RenderOneMillionEntities)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareQPainterSamePrimitives(benchmark::State& state) {
  CanvasFixture& s = Shared();
  CapturingGraphics captured;
  s.canvas->SetGraphics(&captured);
  render::DrawEntities(*s.doc, *s.canvas, {});
  s.canvas->SetGraphics(nullptr);
  for (auto _ : state) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, state.range(0) != 0);
    const render::Pen* last = nullptr;
    for (const auto& p : captured.polylines) {
      if (!last || !(p.pen == *last)) {
        QPen pen(QColor(p.pen.color.r, p.pen.color.g, p.pen.color.b, p.pen.color.a));
        pen.setWidthF(p.pen.width);
        if (p.pen.dashes.empty()) {
          pen.setCapStyle(Qt::RoundCap);
        } else {
          QList<qreal> dashes(p.pen.dashes.begin(), p.pen.dashes.end());
          if (dashes.size() % 2) dashes.append(QList<qreal>(dashes));
          pen.setDashPattern(dashes);
          pen.setCapStyle(Qt::FlatCap);
        }
        painter.setPen(pen);
        last = &p.pen;
      }
      painter.drawPolyline(p.points.data(), static_cast<int>(p.points.size()));
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["polylines"] = static_cast<double>(captured.polylines.size());
  state.counters["fills"] = static_cast<double>(captured.fills);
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
