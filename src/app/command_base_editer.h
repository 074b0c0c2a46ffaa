#pragma once
// The default command and the base of the editing commands: zoom and pan with both-button
// gestures, the wheel and the arrow keys.
#include <cstdint>

#include "app/mouse_listener.h"

namespace planovix::app {

class CommandBaseEditer : public MouseListener {
 public:
  // The wheel accepts one event per this many milliseconds.
  static constexpr int64_t kWheelFilterMs = 500;
  // A both-button drag longer than this (pixels) is a zoom gesture, a shorter one a pan.
  static constexpr double kGestureDistance = 50;
  // Windows reaching beyond this many drawing units from the origin are refused.
  static constexpr double kWindowLimit = 2000;

  explicit CommandBaseEditer(CommandView& view);
  CommandBaseEditer(CommandView& view, std::string title, std::vector<std::string> prompts);

  void OnMouseMove(uint32_t flags, int x, int y) override;
  void OnLButtonDown(uint32_t flags, int x, int y) override;
  void OnRButtonDown(uint32_t flags, int x, int y) override;
  void OnLButtonUp(uint32_t flags, int x, int y) override;
  void OnRButtonUp(uint32_t flags, int x, int y) override;
  void OnKeyDown(int key, int repeat, uint32_t flags) override;
  bool OnMouseWheel(uint32_t flags, int delta, int x, int y) override;
  void Reset() override;

  bool GestureDone() const { return gestureDone_; }

  // Zoom by `factor` about the drawing point (mx, my): every window edge e becomes
  // (1 − factor)·m + factor·e. False when the new window was refused.
  bool Zoom(double factor, double mx, double my);
  // Shift the window by (dx, dy) drawing units. False when refused.
  bool Pan(double dx, double dy);
  // Show the rectangle (a, b)–(c, d) with the window's proportions, remembering the current
  // window as the previous one.
  void ZoomToRect(double a, double b, double c, double d);

 protected:
  void ButtonDown(int x, int y);
  void ButtonUp(int x, int y);
  void CarryOutGesture();
  // Applies a window within the limits; on refusal keeps the old one.
  bool ApplyWindow(const edit::ModelWindow& window);

  int pressX_ = 0, pressY_ = 0;    // the fixed corner of the rubber band
  int buttonX_ = 0, buttonY_ = 0;  // its moving corner
  edit::ModelPoint pressPoint_, currentPoint_;
  int mouseX_ = 0, mouseY_ = 0;
  int64_t lastWheel_ = 0;
  bool wheelArmed_ = false;
  bool gestureDone_ = false;
};

}  // namespace planovix::app
