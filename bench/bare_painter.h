#pragma once
// The practical limit of drawing a frame with Qt, the yardstick of the rendering and window
// benchmarks: the polylines the renderer asks of a surface for a drawing, captured once, then
// replayed with bare QPainter calls and the same pens into an image of the same size.
#include <QPointF>
#include <cstddef>
#include <vector>

#include "render/graphics.h"

namespace planovix::model {
class CJwwDoc;
}
namespace planovix::render {
class TDPrnCanvas2d;
}

namespace planovix::bench {

// The frame size the rendering benchmarks draw.
inline constexpr int kFrameWidth = 1920, kFrameHeight = 1080;

// Sets `canvas` up as a screen of kFrameWidth × kFrameHeight showing the whole extent of `doc`
// (which must have its extent worked out).
void ShowWholeDrawing(render::TDPrnCanvas2d& canvas, const model::CJwwDoc& doc);

class BarePainterReplay {
 public:
  // Captures what drawing `doc` on `canvas` asks of a surface.
  BarePainterReplay(const model::CJwwDoc& doc, render::TDPrnCanvas2d& canvas);
  // Draws the captured polylines into a white image of kFrameWidth × kFrameHeight.
  void Replay(bool antialias) const;
  size_t Polylines() const { return polylines_.size(); }
  size_t Fills() const { return fills_; }

  struct Polyline {
    render::Pen pen;
    std::vector<QPointF> points;
  };

 private:
  std::vector<Polyline> polylines_;
  size_t fills_ = 0;
};

}  // namespace planovix::bench
