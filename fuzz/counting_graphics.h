#pragma once
// A drawing surface for the fuzzers that counts what is drawn and keeps nothing.
#include <cstddef>
#include <span>

#include "render/graphics.h"

namespace planovix::fuzz {

// Counts what is drawn; keeps nothing.
class CountingGraphics : public render::Graphics {
 public:
  void DrawPolyline(std::span<const render::PointF> points, const render::Pen&) override {
    calls += points.size();
  }
  void FillPolygon(std::span<const render::PointF> points, render::Argb) override {
    calls += points.size();
  }
  void FillPath(const render::Path&, render::Argb) override { ++calls; }
  void FillEllipse(render::PointF, float, float, render::Argb) override { ++calls; }
  void DrawImage(const render::ImageData&, render::RectF, render::RectF,
                 const render::Affine&) override {
    ++calls;
  }
  void SetClip(render::RectF) override {}
  void ResetClip() override {}
  float DpiX() const override { return 96; }
  float DpiY() const override { return 96; }

  size_t calls = 0;
};

}  // namespace planovix::fuzz
