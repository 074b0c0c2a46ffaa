/*
 * Draws a point entity as a dot: on paper auxiliary points are dropped; otherwise the brush takes
 * the tint's colour, and the diameter is 1 on the screen or the pen's table value on paper.
 */
#include "render/entity_drawing.h"
#include "render/entity_pens.h"
#include "render/line_types.h"

namespace planovix::render {

void Draw(const model::CDataTen& point, DrawContext& ctx, const DrawFlags& flags) {
  TDPrnCanvas2d& canvas = ctx.canvas;
  if (canvas.printing() && point.penStyle == kAuxiliaryLineType) return;
  switch (TintOf(point, ctx, flags)) {
    case Tint::Selected: canvas.SetBrushRGB(kSelectedColor); break;
    case Tint::Grey: canvas.SetBrushRGB(kDisplayOnlyColor); break;
    case Tint::Own: canvas.SetBrushColorNumber(point.penColor); break;
  }
  canvas.DrawPoint(point.x, point.y, PointDiameter(ctx, point.penColor));
}

}  // namespace planovix::render
