/*
 * Draws a line entity: on paper auxiliary lines are dropped before any pen is set; otherwise the
 * pen shared with arcs is applied first, then the line goes out straight or as a zigzag.
 */
#include "render/entity_drawing.h"
#include "render/entity_pens.h"
#include "render/line_types.h"

namespace planovix::render {

void Draw(const model::CDataSen& line, DrawContext& ctx, const DrawFlags& flags) {
  TDPrnCanvas2d& canvas = ctx.canvas;
  if (canvas.printing() && line.penStyle == kAuxiliaryLineType) return;
  ApplyEntityLinePen(line, line.penStyle, ctx, flags);
  if (IsZigzagLineType(line.penStyle)) {
    canvas.SetZigzagSpacing(ctx.settings.randomLinePrintWidth[line.penStyle]);
    canvas.DrawZigzagLine(line.startX, line.startY, line.endX, line.endY);
  } else {
    canvas.DrawLine(line.startX, line.startY, line.endX, line.endY);
  }
}

}  // namespace planovix::render
