// Pictures of image references and their frames.
#include <array>
#include <cmath>

#include "render/canvas.h"

namespace planovix::render {
namespace {

// The picture's rectangle lies above its origin (its lower left corner on the start point)
// and turns counter-clockwise with the text angle.
struct ImagePlacement {
  float width, height;  // device units, magnified
  Affine transform;
};

ImagePlacement Place(const TDPrnCanvas2d& canvas, double x, double y, double width, double height,
                     double angle) {
  const PointF origin = canvas.Map(x, y);
  const double mag = canvas.magnification();
  return {static_cast<float>(std::abs(width * canvas.kx()) * mag),
          static_cast<float>(std::abs(height * canvas.ky()) * mag),
          Affine::Rotation(-angle).Then(Affine::Translation(origin.x, origin.y))};
}

}  // namespace

void TDPrnCanvas2d::DrawImage(double x, double y, double width, double height, double angle,
                              double cropX, double cropY, double cropScale,
                              const std::filesystem::path& file) {
  if (!images_) return;
  const ImagePlacement place = Place(*this, x, y, width, height, angle);
  // A picture without area has no shape to cut the source to.
  if (!(place.width > 0 && place.height > 0) || !std::isfinite(place.width) ||
      !std::isfinite(place.height) || !std::isfinite(place.transform.dx) || !std::isfinite(place.transform.dy)) {
    return;
  }
  const std::shared_ptr<const ImageData> image = images_->Load(file);
  if (!image || image->width <= 0) return;

  const double w = image->width, h = image->height;
  if (cropScale <= 0) cropScale = 1;
  // The source takes the destination's shape; cropY counts from the bottom edge in image widths.
  const double sourceWidth = cropScale * w;
  const double sourceHeight = sourceWidth * (place.height / place.width);
  const double sourceLeft = cropX <= 0 ? 0 : cropX * w;
  const double sourceTop = cropY <= 0 ? 0 : h - cropY * w - sourceHeight;
  const RectF source{static_cast<float>(sourceLeft), static_cast<float>(sourceTop),
                     static_cast<float>(sourceWidth), static_cast<float>(sourceHeight)};
  const RectF destination{0, -place.height, place.width, place.height};
  ++pointsDrawn_;
  graphics_->DrawImage(*image, source, destination, place.transform);
}

void TDPrnCanvas2d::DrawImageFrame(double x, double y, double width, double height, double angle) {
  const ImagePlacement place = Place(*this, x, y, width, height, angle);
  const Affine& t = place.transform;
  const std::array<PointF, 5> outline{t.Map({0, 0}), t.Map({place.width, 0}),
                                      t.Map({place.width, -place.height}),
                                      t.Map({0, -place.height}), t.Map({0, 0})};
  EmitPolyline(outline);
}

}  // namespace planovix::render
