/*
 * Turns mouse, wheel and key events into changes of the canvas window. Button presses record a
 * fixed corner, moves with both buttons held stretch a rubber band, and the first release runs
 * CarryOutGesture, which zooms or pans by the drag's length and direction. Zoom and Pan work out a
 * new window and leave the limit check and the rollback to ApplyWindow; ZoomToRect and the short
 * gesture set the canvas window themselves.
 */
#include "app/command_base_editer.h"

#include <cmath>
#include <limits>

#include "app/command_ids.h"
#include "util/messages.h"

namespace planovix::app {

CommandBaseEditer::CommandBaseEditer(CommandView& view) : CommandBaseEditer(view, "【範囲】", {""}) {}

CommandBaseEditer::CommandBaseEditer(CommandView& view, std::string title, std::vector<std::string> prompts)
    : MouseListener(view, std::move(title), std::move(prompts)) {
  // During construction this runs the version of this class, even when a derived command overrides
  // Reset.
  Reset();
}

void CommandBaseEditer::Reset() {
  MouseListener::Reset();
  // Armed with a time long past, so the first wheel event after a reset is accepted.
  wheelArmed_ = true;
  // Half the minimum, because subtracting the minimum itself from a non-negative time would
  // overflow.
  lastWheel_ = std::numeric_limits<int64_t>::min() / 2;
}

// The second button's press overwrites the first one's, so a both-button gesture is measured from
// there.
void CommandBaseEditer::ButtonDown(int x, int y) {
  buttonX_ = pressX_ = x;
  buttonY_ = pressY_ = y;
  pressPoint_ = currentPoint_ = canvas_.DeviceToModel(x, y);
}

void CommandBaseEditer::OnLButtonDown(uint32_t, int x, int y) {
  leftDown_ = true;
  if (rightDown_) bothDown_ = true;
  ButtonDown(x, y);
}

void CommandBaseEditer::OnRButtonDown(uint32_t, int x, int y) {
  rightDown_ = true;
  if (leftDown_) bothDown_ = true;
  ButtonDown(x, y);
}

void CommandBaseEditer::OnMouseMove(uint32_t flags, int x, int y) {
  // Kept for the wheel and the zoom-out gesture, which centre on the last move.
  mouseX_ = x;
  mouseY_ = y;
  bool held = (flags & kMouseLeftHeld) && (flags & kMouseRightHeld);
  if (bothDown_ && held && x - pressX_ >= 0 && y - pressY_ >= 0) {
    view_.ShowRubberBand(PixelRect{pressX_, pressY_, x, y});
    buttonX_ = x;
    buttonY_ = y;
  }
}

void CommandBaseEditer::ButtonUp(int x, int y) {
  buttonX_ = x;
  buttonY_ = y;
  bool both = bothDown_;
  // Cleared before the gesture runs, so the release of the second button does not start another.
  leftDown_ = rightDown_ = bothDown_ = false;
  if (both) {
    view_.ShowRubberBand(std::nullopt);
    CarryOutGesture();
  }
}

void CommandBaseEditer::OnLButtonUp(uint32_t, int x, int y) { ButtonUp(x, y); }
void CommandBaseEditer::OnRButtonUp(uint32_t, int x, int y) { ButtonUp(x, y); }

void CommandBaseEditer::CarryOutGesture() {
  int dx = buttonX_ - pressX_, dy = buttonY_ - pressY_;
  // A drag of (30, 40) is exactly 50 long and still pans.
  if (std::hypot(dx, dy) > kGestureDistance) {
    currentPoint_ = canvas_.DeviceToModel(buttonX_, buttonY_);
    if (dx > 0 && dy < 0) {
      view_.UpdateView(hints::kShowPaper);
    } else if (dx < 0 && dy < 0) {
      edit::ModelPoint m = canvas_.DeviceToModel(mouseX_, mouseY_);
      Zoom(2, m.x, m.y);
    } else if (dx < 0 && dy > 0) {
      // Read before ZoomToRect replaces the previous window with the current one, so repeating the
      // gesture goes back and forth.
      edit::ModelWindow previous = canvas_.GetPreviousWindow();
      ZoomToRect(previous.xmin, previous.ymin, previous.xmax, previous.ymax);
    } else {
      ZoomToRect(pressPoint_.x, pressPoint_.y, currentPoint_.x, currentPoint_.y);
    }
  } else {
    edit::ModelPoint r = canvas_.DeviceToModel(buttonX_, buttonY_);
    edit::ModelWindow w = canvas_.GetWindow();
    double hw = w.Width() / 2, hh = w.Height() / 2;
    canvas_.SetWindow(r.x - hw, r.y - hh, r.x + hw, r.y + hh);
    view_.InvalidateView(true);
  }
  gestureDone_ = true;
}

bool CommandBaseEditer::OnMouseWheel(uint32_t, int delta, int, int) {
  int64_t now = view_.NowMilliseconds();
  // Dropped events leave lastWheel_ alone: of events at 0, 300 and 600 ms the first and the third
  // zoom.
  if (wheelArmed_ && now - lastWheel_ < kWheelFilterMs) return true;
  wheelArmed_ = true;
  lastWheel_ = now;
  edit::ModelPoint m = canvas_.DeviceToModel(mouseX_, mouseY_);
  Zoom(delta < 0 ? 0.5 : 2, m.x, m.y);
  return true;
}

void CommandBaseEditer::OnKeyDown(int key, int, uint32_t) {
  edit::ModelWindow w = canvas_.GetWindow();
  switch (key) {
    case kKeyLeft: Pan(-w.Width() / 2, 0); break;
    case kKeyRight: Pan(w.Width() / 2, 0); break;
    case kKeyUp: Pan(0, w.Height() / 2); break;
    case kKeyDown: Pan(0, -w.Height() / 2); break;
    case kKeyEscape:
      if (state_ == 1) SetState(0);
      break;
    default: break;
  }
}

bool CommandBaseEditer::ApplyWindow(const edit::ModelWindow& n) {
  if (n.xmin < -kWindowLimit || n.xmax > kWindowLimit || n.ymin < -kWindowLimit || n.ymax > kWindowLimit) {
    return false;
  }
  edit::ModelWindow old = canvas_.GetWindow();
  if (!canvas_.SetWindow(n.xmin, n.ymin, n.xmax, n.ymax)) {
    canvas_.SetWindow(old.xmin, old.ymin, old.xmax, old.ymax);
    view_.InvalidateView(false);
    return false;
  }
  view_.InvalidateView(true);
  return true;
}

bool CommandBaseEditer::Zoom(double t, double mx, double my) {
  edit::ModelWindow w = canvas_.GetWindow();
  // With t = 0.5 and mx = 10, the edges 0 and 100 become 5 and 55, and 10 stays a tenth of the way
  // across. ymax precedes ymin here, unlike in the SetWindow calls.
  return ApplyWindow({(1 - t) * mx + t * w.xmin, (1 - t) * my + t * w.ymax, (1 - t) * mx + t * w.xmax,
                      (1 - t) * my + t * w.ymin});
}

bool CommandBaseEditer::Pan(double dx, double dy) {
  edit::ModelWindow w = canvas_.GetWindow();
  return ApplyWindow({w.xmin + dx, w.ymax + dy, w.xmax + dx, w.ymin + dy});
}

void CommandBaseEditer::ZoomToRect(double a, double b, double c, double d) {
  // A mere point is ignored before the previous window is overwritten.
  if (std::fabs(a - c) <= 1e-6 && std::fabs(b - d) <= 1e-6) return;
  edit::ModelWindow w = canvas_.GetWindow();
  canvas_.SetPreviousWindow(w.xmin, w.ymin, w.xmax, w.ymax);
  double aspect = w.Height() < 1e-6 ? 1 : w.Width() / w.Height();
  double zx = (a + c) / 2, zy = (b + d) / 2;
  double hx = std::fabs(a - c) / 2, hy = std::fabs(b - d) / 2;
  double r = hy < 1e-6 ? 1 : hx / hy;
  if (aspect < 1e-6) aspect = 1;
  if (r < 1e-6) r = 1;
  // The longer side is kept and the other derived: in a 200 × 100 window a 40 × 10 rectangle has r
  // = 4 and aspect = 2, so hy goes from 5 to 10 and 40 × 20 is shown.
  if (hy < hx) {
    hy = hy * r / aspect;
  } else {
    hx = hx / r * aspect;
  }
  if (canvas_.SetWindow(zx - hx, zy - hy, zx + hx, zy + hy)) {
    view_.InvalidateView(false);
  } else {
    util::ShowMessageF("ShowAreaScreen:sx %f, sy  %f, ex  %f, ey  %f", zx - hx, zy - hy, zx + hx, zy + hy);
  }
}

}  // namespace planovix::app
