#pragma once
// The paste preview: the copy buffer drawn, marked, where a placement at the mouse would put
// it, over a copy of the cached frame; nothing is added to the drawing.
#include <QImage>

#include "app/edit_operations.h"
#include "edit/view_canvas.h"

namespace planovix::model {
class CJwwDoc;
class CopyBuffer;
}  // namespace planovix::model

namespace planovix::app::qt {

class ScreenCanvas;

// `frame` is a copy of the cached frame (device pixels); the buffer is drawn into it.
void DrawPastePreview(const model::CJwwDoc& doc, const model::CopyBuffer& buffer, ScreenCanvas& screen,
                      QImage& frame, edit::ModelPoint at, const PasteSettings& settings);

}  // namespace planovix::app::qt
