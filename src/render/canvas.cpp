/*
 * Manages the canvas's output, the mapping from model to device coordinates and the tests of what
 * can be seen. SetDeviceRect has to come before SetWindow, which does nothing while the device has
 * no size; both get the scale factors from RecomputeScale. UpdateShownArea caches the visible
 * bounds from the device edges, the magnification and the row limits, and is needed again after
 * any of these change. MayShow works from the uncached values.
 */
#include "render/canvas.h"

#include <algorithm>
#include <cmath>

#include "model/archive.h"
#include "util/messages.h"

namespace planovix::render {
namespace {

// Stands in while no output is attached, so that drawing needs no checks.
class NullGraphics final : public Graphics {
 public:
  void DrawPolyline(std::span<const PointF>, const Pen&) override {}
  void FillPolygon(std::span<const PointF>, Argb) override {}
  void FillPath(const Path&, Argb) override {}
  void FillEllipse(PointF, float, float, Argb) override {}
  void DrawImage(const ImageData&, RectF, RectF, const Affine&) override {}
  void SetClip(RectF) override {}
  void ResetClip() override {}
  float DpiX() const override { return 96; }
  float DpiY() const override { return 96; }
};

// Shared by the canvases without an output, which is possible because it holds no state.
NullGraphics nullGraphics;

constexpr double kMinZoom = 0.001;
constexpr double kMaxZoom = 500;

}  // namespace

TDPrnCanvas2d::TDPrnCanvas2d(model::TDPalette palette)
    : graphics_(&nullGraphics), palette_(std::move(palette)) {
  pen_.color = {255, 0, 0, 0};
  pen_.width = 1;
  brush_ = {255, 0, 0, 0};
}

void TDPrnCanvas2d::SetGraphics(Graphics* graphics) {
  graphics_ = graphics ? graphics : &nullGraphics;
  ++penGeneration_;
}

// Top comes before left here, unlike the x-first order of SetWindow.
void TDPrnCanvas2d::SetDeviceRect(int top, int left, int width, int height) {
  deviceTop_ = top;
  deviceLeft_ = left;
  deviceWidth_ = width;
  deviceHeight_ = height;
  devLeft_ = left;
  devTop_ = top;
  devRight_ = static_cast<double>(left) + width;
  devBottom_ = static_cast<double>(top) + height;
  // Has to follow the four edges above, from which it computes the cached bounds.
  UpdateShownArea();
  if (width >= 1 && height >= 1) {
    // The window is the device rectangle itself (its top as y max), an identity-like mapping
    // that only lasts until the caller sets the model window.
    xMin_ = devLeft_;
    xMax_ = devRight_;
    yMax_ = devTop_;
    yMin_ = devBottom_;
    RecomputeScale();
  }
}

void TDPrnCanvas2d::RecomputeScale() {
  // A window without height would divide by zero, so both factors become 1.
  if (std::abs(yMin_ - yMax_) < 1e-6) {
    kx_ = ky_ = 1;
    return;
  }
  // SetWindow leaves yMin_ below yMax_, so the divisor is negative: 600 pixels over 300 model
  // units give kx_ = 2 and ky_ = -2. The opposite signs turn the model's upward y into the
  // device's downward one.
  kx_ = -(devBottom_ - devTop_) / (yMin_ - yMax_);
  ky_ = (devBottom_ - devTop_) / (yMin_ - yMax_);
}

void TDPrnCanvas2d::SetWindow(double x1, double y1, double x2, double y2) {
  if (deviceWidth_ < 1 || deviceHeight_ < 1) return;
  // Kept so that a refused zoom can put the former window back.
  const double savedXMin = xMin_, savedXMax = xMax_, savedYMax = yMax_, savedYMin = yMin_;

  yMax_ = std::max(y1, y2);
  yMin_ = std::min(y1, y2);
  // The device shape decides the width, so that a millimetre is as wide as it is high.
  xMin_ = std::min(x1, x2);
  // Only the smaller x counts, the other is replaced: on an 800 × 600 device a window 300 high
  // becomes 400 wide, whatever x2 was.
  xMax_ = xMin_ + (static_cast<double>(deviceWidth_) / deviceHeight_) * std::abs(y2 - y1);
  RecomputeScale();
  // A window without height stays in force with the factors of 1 and skips the zoom check.
  if (std::abs(yMin_ - yMax_) < 1e-6) return;

  // The negated comparison also refuses a window of NaN coordinates.
  const double zoom = std::abs(ky_);
  if (!(zoom >= kMinZoom && zoom < kMaxZoom)) {
    util::ShowMessageF("Window:表示倍率 %f が、最大(500) 最小値(0.001)を越えています。", zoom);
    xMin_ = savedXMin;
    xMax_ = savedXMax;
    yMax_ = savedYMax;
    yMin_ = savedYMin;
    // Without this the factors would still belong to the refused window.
    RecomputeScale();
  }
}

// Reads eight doubles, home_ before previous_, in the order the writer below puts them out; a
// change to one needs the same change to the other, or whatever follows in the archive is read
// from the wrong place.
void TDPrnCanvas2d::Serialize(model::ArchiveReader& ar) {
  for (WindowRect* w : {&home_, &previous_}) {
    w->x1 = ar.ReadDouble();
    w->y1 = ar.ReadDouble();
    w->x2 = ar.ReadDouble();
    w->y2 = ar.ReadDouble();
  }
}

void TDPrnCanvas2d::Serialize(model::ArchiveWriter& ar) const {
  for (const WindowRect* w : {&home_, &previous_}) {
    ar.WriteDouble(w->x1);
    ar.WriteDouble(w->y1);
    ar.WriteDouble(w->x2);
    ar.WriteDouble(w->y2);
  }
}

void TDPrnCanvas2d::SetLevelOfDetail(bool on) {
  levelOfDetail_ = on;
  // The bounds do not depend on the flag; this picks up a magnification or row limit changed since
  // they were last computed.
  UpdateShownArea();
}

void TDPrnCanvas2d::UpdateShownArea() {
  const double m = magnification_;
  shownLeft_ = static_cast<float>(devLeft_ * m);
  shownRight_ = static_cast<float>(devRight_ * m);
  // The row limits are already in magnified units, so only the device edges are multiplied. With
  // edges 0 and 600, magnification 2 and rows 200 to 500, the result is 200 to 500, not 0 to 1200.
  shownTopLod_ = static_cast<float>(rowsLimited_ ? std::max(devTop_ * m, shownTop_) : devTop_ * m);
  shownBottomLod_ = static_cast<float>(rowsLimited_ ? std::min(devBottom_ * m, shownBottom_) : devBottom_ * m);
}

// Takes any two opposite corners of a box. False means the box lies wholly outside, while true
// promises only that it reaches the shown area, not that anything in it is visible.
bool TDPrnCanvas2d::MayShow(double x1, double y1, double x2, double y2) const {
  const model::Point2 a = ModelToDevice(x1, y1), b = ModelToDevice(x2, y2);
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    return true;  // no reliable answer: draw as usual
  }
  const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // Device rows are magnified before the comparison: a box ending at 90 ends at 180 under
  // magnification 2 and is skipped when the rows start at 200.
  if (rowsLimited_ && (bottom * magnification_ < shownTop_ || top * magnification_ > shownBottom_)) return false;
  // The comparisons include the edges, so a line lying exactly on the border, or a box without
  // width or height, still counts as shown.
  return std::max(a.x, b.x) >= devLeft_ && std::min(a.x, b.x) <= devRight_ && bottom >= devTop_ &&
         top <= devBottom_;
}

}  // namespace planovix::render
