/*
 * Draws transformed clones of the copy buffer's entities into a frame image through the screen's
 * own canvas. The canvas is lent a graphics object for the length of the call, and the frame's
 * pixel ratio is set to 1 and put back afterwards.
 */
#include "app/qt/paste_preview.h"

#include <QPainter>

#include "app/qt/screen_canvas.h"
#include "model/copy_buffer.h"
#include "model/jww_doc.h"
#include "platform/qt/qt_graphics.h"
#include "render/entity_drawing.h"

namespace planovix::app::qt {

void DrawPastePreview(const model::CJwwDoc& doc, const model::CopyBuffer& buffer, ScreenCanvas& screen,
                      QImage& frame, edit::ModelPoint at, const PasteSettings& settings) {
  if (frame.isNull() || buffer.entities.empty()) return;
  const qreal ratio = frame.devicePixelRatio();
  frame.setDevicePixelRatio(1);  // the canvas maps to device pixels
  {
    // The block ends the painter before the image's ratio is changed again.
    QPainter painter(&frame);
    painter.setClipRect(frame.rect());
    platform::QtGraphics graphics(painter, platform::QtGraphicsOptions{});
    render::TDPrnCanvas2d& canvas = screen.canvas;
    canvas.SetGraphics(&graphics);
    // Insertions of the buffer resolve in the buffer's own definitions.
    render::DrawContext ctx{canvas, doc.drawingSettings, doc.realWidthMode, buffer.definitions, {}, {}};
    const double angle = PasteRadians(settings.angleDegrees);
    for (const auto& entity : buffer.entities) {
      // Transforming a clone keeps the buffer itself unplaced, ready for the next mouse position.
      std::unique_ptr<model::CData> copy = entity->Clone();
      copy->Transform(0, 0, at.x, at.y, settings.scaleX, settings.scaleY, angle, buffer.definitions);
      copy->selected = 1;
      render::Draw(*copy, ctx, render::DrawFlags{});
    }
    // `graphics` dies with this block while the canvas lives on, so the pointer must be cleared.
    canvas.SetGraphics(nullptr);
  }
  frame.setDevicePixelRatio(ratio);
}

}  // namespace planovix::app::qt
