#pragma once
// What the Qt rendering and printing benchmarks draw: the one-million-entity drawing (its
// extent worked out) and a print canvas on the default palette with the Qt fonts and pictures.
// Made once per program on first use.
#include <memory>

#include "model/jww_doc.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_image_source.h"
#include "render/canvas.h"

namespace planovix::bench {

struct CanvasFixture {
  std::unique_ptr<model::CJwwDoc> doc;
  platform::QtFontSource fonts;
  platform::QtImageSource images;
  std::unique_ptr<render::TDPrnCanvas2d> canvas;
  CanvasFixture();
};

CanvasFixture& SharedCanvasFixture();

// The main of the Qt rendering and printing benchmarks: Qt on its offscreen platform unless
// another is chosen, the Japanese face names mapped to installed fonts, then the benchmarks.
int RunQtBenchmarks(int argc, char** argv);

}  // namespace planovix::bench
