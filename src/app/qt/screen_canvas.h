#pragma once
#include <algorithm>
#include <cmath>

#include "app/view_canvas.h"
#include "model/palette.h"
#include "model/palette_file.h"

namespace planovix::app::qt {

// The model window and its fit to the device, with the rules of the renderer's canvas. The
// renderer's canvas takes this place when it is merged: entity and grid drawing need it.
class ScreenCanvas : public ViewCanvas {
 public:
  ScreenCanvas() { model::BuildPalette(palette); }

  void SetDeviceRect(int top, int left, int width, int height) override {
    top_ = top, left_ = left, width_ = width, height_ = height;
  }
  ModelWindow GetWindow() const override { return window_; }
  bool SetWindow(double x1, double y1, double x2, double y2) override {
    if (width_ < 1 || height_ < 1) return false;
    ModelWindow w;
    w.ymax = std::max(y1, y2);
    w.ymin = std::min(y1, y2);
    w.xmin = std::min(x1, x2);
    w.xmax = w.xmin + static_cast<double>(width_) / height_ * std::fabs(y2 - y1);
    if (std::fabs(w.ymin - w.ymax) < 1e-6) {
      window_ = w;
      kx_ = ky_ = 1;
      return true;
    }
    double ky = height_ / (w.ymin - w.ymax);
    if (std::fabs(ky) < 0.001 || std::fabs(ky) >= 500) return false;
    window_ = w;
    kx_ = -ky;
    ky_ = ky;
    return true;
  }
  void SetHomeWindow(double x1, double y1, double x2, double y2) override { home_ = Normal(x1, y1, x2, y2); }
  void SetPreviousWindow(double x1, double y1, double x2, double y2) override { previous_ = Normal(x1, y1, x2, y2); }
  ModelWindow GetPreviousWindow() const override { return previous_; }
  ModelPoint DeviceToModel(double x, double y) const override {
    return {(x - left_) / kx_ + window_.xmin, (y - top_) / ky_ + window_.ymax};
  }
  ModelPoint ModelToDevice(double x, double y) const override {
    return {(x - window_.xmin) * kx_ + left_, top_ + ky_ * (y - window_.ymax)};
  }
  double ScaleY() const override { return ky_; }
  GridSettings GetGrid() const override { return grid_; }
  void SetGrid(const GridSettings& grid) override { grid_ = grid; }

  model::TDPalette palette;

 private:
  static ModelWindow Normal(double x1, double y1, double x2, double y2) {
    return {std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
  }
  int top_ = 0, left_ = 0, width_ = 640, height_ = 400;
  ModelWindow window_{-320, 200, 320, -200};
  ModelWindow home_{-320, 200, 320, -200};
  ModelWindow previous_{-320, 200, 320, -200};
  double kx_ = 1, ky_ = -1;
  GridSettings grid_;
};

}  // namespace planovix::app::qt
