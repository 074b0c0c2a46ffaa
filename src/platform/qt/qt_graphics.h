#pragma once
// The drawing surface on a QPainter, over any paint device: an image, a printer or PDF, an
// SVG generator.
//
// Pens are never cosmetic, so widths and dashes scale with the device units on paper (a PDF
// prints cosmetic dashes solid). Qt gives a pen one cap style where the interface asks for
// round line ends and flat dash ends: solid pens get round caps, dashed pens flat caps, so
// that dashes and gaps keep their exact lengths; a dashed line therefore ends flat. Dashed
// lines of one pixel or less on an image keep their dash length along the line at every
// angle: straight ones by a pattern fitted to their direction, polylines as their dash
// pieces.
#include <QPainter>
#include <QPen>
#include <vector>

#include "render/graphics.h"

namespace planovix::platform {

struct QtGraphicsOptions {
  // What DpiX and DpiY report: the resolution the output stands for.
  float dpiX = 96, dpiY = 96;
  // Paint-device pixels per device unit: 1 when device units are pixels or dots,
  // dpi / 25.4 when they are millimetres.
  double pixelsPerUnit = 1;
  bool antialias = true;
  // Where the device origin lies on the paint device, in its pixels (a band of a larger
  // page starts above the band's first row).
  double originX = 0, originY = 0;
};

class QtGraphics final : public render::Graphics {
 public:
  // The painter must be active on its device and outlive this object.
  QtGraphics(QPainter& painter, const QtGraphicsOptions& options);

  void DrawPolyline(std::span<const render::PointF> points, const render::Pen& pen) override;
  void FillPolygon(std::span<const render::PointF> points, render::Argb color) override;
  void FillPath(const render::Path& path, render::Argb color) override;
  void FillEllipse(render::PointF center, float width, float height, render::Argb color) override;
  void DrawImage(const render::ImageData& image, render::RectF source, render::RectF destination,
                 const render::Affine& transform) override;
  void SetClip(render::RectF rect) override;
  void ResetClip() override;
  float DpiX() const override { return options_.dpiX; }
  float DpiY() const override { return options_.dpiY; }

  // The Qt pen that stands for `pen` on this surface; `flatEnds` gives a solid pen flat ends
  // (for dash pieces); `majorShare` (the share of a line's length its major axis takes)
  // shortens the pattern of a line of one pixel or less on an image, whose stroker counts
  // dashes along that axis.
  QPen ToQPen(const render::Pen& pen, bool flatEnds = false, double majorShare = 1) const;

 private:
  void UsePen(const render::Pen& pen, bool flatEnds = false, double majorShare = 1);
  void UseFill(render::Argb color);
  const std::vector<QPointF>& Points(std::span<const render::PointF> points);

  QPainter& painter_;
  QtGraphicsOptions options_;
  QTransform base_;
  bool raster_ = false;
  // The painter's pen and brush as last set, so unchanged pens are not rebuilt.
  bool penSet_ = false;
  render::Pen pen_;
  bool penFlatEnds_ = false;
  double penMajorShare_ = 1;
  bool fillSet_ = false;
  render::Argb fill_;
  std::vector<QPointF> points_;
  std::vector<QLineF> lines_;
};

}  // namespace planovix::platform
