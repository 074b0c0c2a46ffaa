/*
 * Builds the Qt application first, then the font and image sources, and lends the canvas raw
 * pointers to both, which this object goes on owning.
 */
#include "cli/headless_canvas.h"

#include "model/palette_file.h"
#include "platform/qt/font_mapping.h"

namespace planovix::cli {

HeadlessCanvas::HeadlessCanvas() {
  // No window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform plugin during this construction, so the variable must be set before it.
  app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  platform::InstallJapaneseFontMapping();
  fonts_ = std::make_unique<platform::QtFontSource>();
  images_ = std::make_unique<platform::QtImageSource>();
  model::TDPalette palette;
  model::LoadPalette(palette, model::PaletteFilePath());
  canvas_ = std::make_unique<render::TDPrnCanvas2d>(std::move(palette));
  canvas_->SetFontSource(fonts_.get());
  canvas_->SetImageSource(images_.get());
}

}  // namespace planovix::cli
