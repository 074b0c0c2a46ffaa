#include "render/entity_drawing.h"

namespace planovix::render {

void Draw(const model::CDataSunpou& dimension, DrawContext& ctx, const DrawFlags& flags) {
  Draw(dimension.dimLine, ctx, flags);
  Draw(dimension.dimText, ctx, flags);
  // A dimension from an older file has no sub-parts; their defaults lie at the origin.
  if (!dimension.HoldsSubParts()) return;
  Draw(dimension.subLine1, ctx, flags);
  Draw(dimension.subLine2, ctx, flags);
  Draw(dimension.subPoint1, ctx, flags);
  Draw(dimension.subPoint2, ctx, flags);
  Draw(dimension.subPoint3, ctx, flags);
  Draw(dimension.subPoint4, ctx, flags);
}

}  // namespace planovix::render
