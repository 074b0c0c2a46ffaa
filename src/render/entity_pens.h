#pragma once
// The pen choices entities share: the colour rule, the width of lines and arcs, and the size
// of points.
#include <cstdint>

#include "model/drawing_settings.h"
#include "render/canvas.h"
#include "render/entity_drawing.h"

namespace planovix::render {

inline constexpr uint32_t kSelectedColor = model::MakeColorRef(255, 0, 0);
inline constexpr uint32_t kDisplayOnlyColor = model::MakeColorRef(128, 128, 128);

// Which colour an entity takes: red when selected; grey for display-only layers on the screen
// (paper shows them as they are); otherwise its own pen colour.
enum class Tint { Selected, Grey, Own };
Tint TintOf(const model::CData& entity, const DrawContext& ctx, const DrawFlags& flags);

// Sets the pen (and, for entities that fill, the brush) by the tint; the line type becomes 1
// when selected and `lineType` otherwise.
void ApplyLinePen(const model::CData& entity, Tint tint, TDPrnCanvas2d& canvas, int lineType);

// The pen of a line or an arc: its width, and its colour and line type by the tint. On the
// screen a line asking for the pen the last one left, with nothing set in between, keeps it:
// most lines of a large drawing follow one of their own kind.
void ApplyEntityLinePen(const model::CData& entity, int lineType, DrawContext& ctx, const DrawFlags& flags);

// The width in model millimetres lines and arcs pass to SetPenWidth: the screen width table
// on the screen; on paper the print width table in hundredths of a millimetre (real width
// drawings) or in dots of the output resolution, extended pens and line types counting in
// hundredths of those.
double EntityPenWidth(const DrawContext& ctx, int penColor, int lineType);

// The diameter of a point: one device unit on the screen, the pen's point radius on paper.
double PointDiameter(const DrawContext& ctx, int penColor);

}  // namespace planovix::render
