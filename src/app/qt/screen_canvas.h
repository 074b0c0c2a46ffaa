#pragma once
// The view's canvas: the renderer's TDPrnCanvas2d, shown to the interactive commands through
// the few operations they use.
#include <algorithm>

#include "edit/view_canvas.h"
#include "model/palette_file.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_image_source.h"
#include "render/canvas.h"

namespace planovix::app::qt {

class ScreenCanvas : public edit::ViewCanvas {
 public:
  ScreenCanvas() : canvas(MakePalette()) {
    canvas.SetFontSource(&fonts);
    canvas.SetImageSource(&images);
  }

  void SetDeviceRect(int top, int left, int width, int height) override {
    canvas.SetDeviceRect(top, left, width, height);
  }
  edit::ModelWindow GetWindow() const override {
    render::WindowExtent w = canvas.GetWindow();
    return {w.xMin, w.yMax, w.xMax, w.yMin};
  }
  // The canvas keeps its window when it refuses one (and says why); the new window's height
  // tells whether it took it.
  bool SetWindow(double x1, double y1, double x2, double y2) override {
    if (canvas.deviceWidth() < 1 || canvas.deviceHeight() < 1) return false;
    canvas.SetWindow(x1, y1, x2, y2);
    render::WindowExtent w = canvas.GetWindow();
    return w.yMax == std::max(y1, y2) && w.yMin == std::min(y1, y2) && w.xMin == std::min(x1, x2);
  }
  void SetHomeWindow(double x1, double y1, double x2, double y2) override { canvas.SetHomeWindow(x1, y1, x2, y2); }
  void SetPreviousWindow(double x1, double y1, double x2, double y2) override {
    canvas.SetPreviousWindow(x1, y1, x2, y2);
  }
  edit::ModelWindow GetPreviousWindow() const override {
    render::WindowRect r = canvas.GetPreviousWindow();
    return {std::min(r.x1, r.x2), std::max(r.y1, r.y2), std::max(r.x1, r.x2), std::min(r.y1, r.y2)};
  }
  edit::ModelPoint DeviceToModel(double x, double y) const override {
    model::Point2 p = canvas.DeviceToModel(x, y);
    return {p.x, p.y};
  }
  edit::ModelPoint ModelToDevice(double x, double y) const override {
    model::Point2 p = canvas.ModelToDevice(x, y);
    return {p.x, p.y};
  }
  double ScaleY() const override { return canvas.ky(); }
  edit::GridSettings GetGrid() const override {
    render::GridSettings g = canvas.GetGrid();
    return {g.originX, g.originY, g.spacingX, g.spacingY, g.subdivisions, canvas.gridVisible()};
  }
  void SetGrid(const edit::GridSettings& g) override {
    canvas.SetGrid(g.originX, g.originY, g.spacingX, g.spacingY, g.subdivisions);
    canvas.SetGridVisible(g.visible);
  }

  // The glyphs and pictures the canvas draws, kept across frames for their caches.
  platform::QtFontSource fonts;
  platform::QtImageSource images;
  render::TDPrnCanvas2d canvas;

 private:
  // The built-in colours overridden by the palette file of the data folder.
  static model::TDPalette MakePalette() {
    model::TDPalette palette;
    model::BuildPalette(palette);
    return palette;
  }
};

}  // namespace planovix::app::qt
