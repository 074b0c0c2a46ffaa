/*
 * The window's scale has to be settled before points can be converted: a test gives the device
 * rectangle, then the window, and the conversions work from the position and scale those two calls
 * stored. One signed scale serves both axes, negative because device y runs down and model y runs
 * up. The view keeps its canvas and its records public, so a test can prepare the state, run a
 * command and read back what was asked for.
 */
#pragma once
// A view for the command tests: a window mapping with the canvas's fitting rules (the window
// follows the device's proportions from its left edge, zoom limited to 0.001..500 pixels per
// unit), and a record of what the commands asked of the view.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/mouse_listener.h"

namespace planovix::test {

// Changing the device rectangle moves the origin at once but leaves the window and scale as they
// were until the next SetWindow that succeeds.
class FakeCanvas : public edit::ViewCanvas {
 public:
  void SetDeviceRect(int top, int left, int width, int height) override {
    top_ = top, left_ = left, width_ = width, height_ = height;
  }
  edit::ModelWindow GetWindow() const override { return window_; }
  // The x2 passed in only helps to find the left edge. On a 640 by 400 device, y from 0 to 200 and
  // xmin 0 give xmax = 640 / 400 * 200 = 320 and ky = 400 / -200 = -2.
  bool SetWindow(double x1, double y1, double x2, double y2) override {
    if (width_ < 1 || height_ < 1) return false;
    edit::ModelWindow w;
    w.ymax = std::max(y1, y2);
    w.ymin = std::min(y1, y2);
    w.xmin = std::min(x1, x2);
    w.xmax = w.xmin + double(width_) / height_ * std::fabs(y2 - y1);
    double ky = height_ / (w.ymin - w.ymax);
    // Equal y values make ky infinite and end here too. The members are assigned only after this
    // test, so a refused window leaves the old mapping whole.
    if (std::fabs(ky) < 0.001 || std::fabs(ky) >= 500) return false;
    window_ = w;
    ky_ = ky;
    return true;
  }
  void SetHomeWindow(double, double, double, double) override {}
  // Stored with its corners sorted but not fitted to the device's proportions.
  void SetPreviousWindow(double x1, double y1, double x2, double y2) override {
    previous_ = {std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
  }
  edit::ModelWindow GetPreviousWindow() const override { return previous_; }
  // With the device at 0, 0, ky -2, xmin 0 and ymax 200, pixel (100, 50) becomes (100 / 2 + 0, 50
  // / -2 + 200) = (50, 175); ModelToDevice turns that back into (100, 50).
  edit::ModelPoint DeviceToModel(double x, double y) const override {
    return {(x - left_) / -ky_ + window_.xmin, (y - top_) / ky_ + window_.ymax};
  }
  edit::ModelPoint ModelToDevice(double x, double y) const override {
    return {(x - window_.xmin) * -ky_ + left_, top_ + ky_ * (y - window_.ymax)};
  }
  double ScaleY() const override { return ky_; }
  edit::GridSettings GetGrid() const override { return grid_; }
  void SetGrid(const edit::GridSettings& grid) override { grid_ = grid; }

 private:
  int top_ = 0, left_ = 0, width_ = 640, height_ = 400;
  edit::ModelWindow window_{-320, 200, 320, -200};
  edit::ModelWindow previous_{-320, 200, 320, -200};
  // Matches the default window and device: 400 pixels over 400 units, y downwards.
  double ky_ = -1;
  edit::GridSettings grid_;
};

class FakeView : public app::CommandView {
 public:
  edit::ViewCanvas& Canvas() override { return canvas; }
  void UpdateView(int hint) override { hints.push_back(hint); }
  void InvalidateView(bool) override { ++invalidations; }
  void SetMessageLine(const std::string& text) override { messageLine = text; }
  void ShowRubberBand(std::optional<app::PixelRect> b) override { band = b; }
  int64_t NowMilliseconds() const override { return now; }

  FakeCanvas canvas;
  std::vector<int> hints;
  int invalidations = 0;
  std::string messageLine;
  std::optional<app::PixelRect> band;
  // Stands still until a test changes it, so timing in commands does not depend on the real clock.
  int64_t now = 1000000;
};

}  // namespace planovix::test
