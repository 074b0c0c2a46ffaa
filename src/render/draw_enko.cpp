#include "render/entity_drawing.h"
#include "render/entity_pens.h"

namespace planovix::render {

// Unlike lines, arcs of the auxiliary line type are printed too.
void Draw(const model::CDataEnko& arc, DrawContext& ctx, const DrawFlags& flags) {
  TDPrnCanvas2d& canvas = ctx.canvas;
  ApplyEntityLinePen(arc, arc.penStyle, ctx, flags);
  double start = arc.startAngle, end = arc.startAngle + arc.sweepAngle;
  if (arc.sweepAngle < 0) std::swap(start, end);
  canvas.DrawArc(arc.centerX, arc.centerY, arc.radius, arc.flatness, start, end, arc.tiltAngle);
}

}  // namespace planovix::render
