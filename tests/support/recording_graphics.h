#pragma once
// A drawing surface that keeps every call, so that tests can check what the renderer drew:
// points, colours, pen widths and dashes, paths, images.
#include <string>
#include <vector>

#include "render/graphics.h"

namespace planovix::test {

struct DrawCall {
  enum class Kind { Polyline, Polygon, Path, Ellipse, Image, Clip, ResetClip };
  Kind kind;
  std::vector<render::PointF> points;  // polyline and polygon vertices, path points, ellipse centre
  render::Pen pen;                     // polylines
  render::Argb color;                  // fills
  render::Path path;
  float width = 0, height = 0;          // ellipses
  int imageWidth = 0, imageHeight = 0;  // images
  render::RectF source, destination;    // images, clip
  render::Affine transform;             // images
};

class RecordingGraphics : public render::Graphics {
 public:
  explicit RecordingGraphics(float dpi = 96) : dpiX_(dpi), dpiY_(dpi) {}

  void DrawPolyline(std::span<const render::PointF> points, const render::Pen& pen) override;
  void FillPolygon(std::span<const render::PointF> points, render::Argb color) override;
  void FillPath(const render::Path& path, render::Argb color) override;
  void FillEllipse(render::PointF center, float width, float height, render::Argb color) override;
  void DrawImage(const render::ImageData& image, render::RectF source, render::RectF destination,
                 const render::Affine& transform) override;
  void SetClip(render::RectF rect) override;
  void ResetClip() override;
  float DpiX() const override { return dpiX_; }
  float DpiY() const override { return dpiY_; }

  // The calls of one kind, in order.
  std::vector<DrawCall> Of(DrawCall::Kind kind) const;
  void Clear() { calls.clear(); }

  std::vector<DrawCall> calls;

 private:
  float dpiX_, dpiY_;
};

}  // namespace planovix::test
