/*
 * Builds the drawing and canvas once, on the first SharedCanvasFixture call, and runs the
 * benchmarks that share them inside a living QGuiApplication.
 */
#include "canvas_fixture.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "model/palette_file.h"
#include "platform/qt/font_mapping.h"
#include "synthetic_drawing.h"

namespace planovix::bench {

constexpr size_t kFixtureEntities = 1'000'000;

CanvasFixture::CanvasFixture() : doc(MakeSyntheticDrawing(kFixtureEntities)) {
  model::TDPalette palette;
  model::LoadPalette(palette, "");
  canvas = std::make_unique<render::TDPrnCanvas2d>(std::move(palette));
  canvas->SetFontSource(&fonts);
  canvas->SetImageSource(&images);
  doc->ComputeExtent();
}

CanvasFixture& SharedCanvasFixture() {
  static CanvasFixture fixture;
  return fixture;
}

int RunQtBenchmarks(int argc, char** argv) {
  // Has to come before QGuiApplication, whose constructor picks the platform; a value already set
  // wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::InstallJapaneseFontMapping();
  // Qt has by now taken its own options out of argc and argv.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace planovix::bench
