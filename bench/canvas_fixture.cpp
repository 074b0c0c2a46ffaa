#include "canvas_fixture.h"

#include "model/palette_file.h"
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

}  // namespace planovix::bench
