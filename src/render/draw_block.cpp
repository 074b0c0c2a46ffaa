// Block insertions, block definitions and the block position markers.
#include <algorithm>
#include <cstdio>
#include <numbers>

#include "render/entity_drawing.h"

namespace planovix::render {
namespace {

// Real drawings nest blocks a few levels deep; a chain of definitions inserting one another
// this deep is damaged and would only exhaust the stack.
constexpr size_t kMaxBlockDepth = 64;

bool CanOpen(const DrawContext& ctx, const model::CDataList& definition) {
  const auto& open = ctx.openDefinitions;
  return open.size() < kMaxBlockDepth &&
         std::find(open.begin(), open.end(), &definition) == open.end();
}

// A copy of the definition placed where the insertion puts it; the definitions themselves
// stay at the origin.
std::unique_ptr<model::CDataList> PlacedCopy(const model::CDataList& definition,
                                             const model::CDataBlock& insertion,
                                             const model::BlockList& blocks) {
  std::unique_ptr<model::CDataList> copy = definition.CloneDefinition();
  copy->Transform(0, 0, insertion.insertX, insertion.insertY, insertion.scaleX, insertion.scaleY,
                  insertion.blockAngle, blocks);
  return copy;
}

void DrawMarker(double x, double y, double w, double h, int index, int useCount, DrawContext& ctx) {
  constexpr uint16_t kMarkerPen = 25;
  const double radius = std::max(w, h);

  model::CDataEnko circle;
  circle.penColor = kMarkerPen;
  circle.penStyle = 1;
  circle.penWidth = 1;
  circle.centerX = x;
  circle.centerY = y;
  circle.sweepAngle = 2 * std::numbers::pi;
  circle.radius = radius;
  Draw(circle, ctx, {});
  circle.radius = radius / 4;
  Draw(circle, ctx, {});

  model::CDataSen leader;
  leader.penColor = kMarkerPen;
  leader.penStyle = 5;
  leader.penWidth = 1;
  leader.startX = x;
  leader.startY = y;
  leader.endX = x + h;
  leader.endY = y + h;
  Draw(leader, ctx, {});

  model::CDataMoji label;  // in the default face
  label.penColor = static_cast<uint16_t>(kMarkerPen + index % 25);
  label.startX = x + h;
  label.startY = y + h;
  label.charWidth = 4;
  label.charHeight = 4;
  label.textAngle = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%d-%d", index, useCount);
  label.text = text;
  label.UpdateFromText();
  Draw(label, ctx, {});
}

}  // namespace

void Draw(const model::CDataBlock& insertion, DrawContext& ctx, const DrawFlags& flags) {
  const int selected = SelectionOf(insertion, flags);
  // Indices rather than iterators: nothing here adds definitions, but the list is the
  // document's and drawing must not depend on that.
  for (size_t k = 0; k < ctx.blocks.size(); ++k) {
    model::CDataList& definition = *ctx.blocks[k];
    if (definition.blockNumber != insertion.blockNumber || !CanOpen(ctx, definition)) continue;
    std::unique_ptr<model::CDataList> copy = PlacedCopy(definition, insertion, ctx.blocks);
    copy->selected = selected;
    ctx.openDefinitions.push_back(&definition);
    DrawDefinition(*copy, ctx, {false, flags.displayOnly, selected});
    ctx.openDefinitions.pop_back();
    definition.referenced = 1;
    if (flags.counting) ++definition.useCount;
  }
}

void Draw(const model::CDataList& definition, DrawContext& ctx, const DrawFlags& flags) {
  DrawDefinition(definition, ctx, flags);
}

void DrawDefinition(const model::CDataList& definition, DrawContext& ctx, const DrawFlags& flags) {
  const DrawFlags inner{false, flags.displayOnly, SelectionOf(definition, flags)};
  for (const auto& entity : definition.entities) Draw(*entity, ctx, inner);
}

void DrawBlockMarker(const model::CData& entity, DrawContext& ctx, bool counting) {
  if (entity.GetRuntimeClass() == model::EntityClass::List) {
    for (const auto& inner : static_cast<const model::CDataList&>(entity).entities) {
      DrawBlockMarker(*inner, ctx, counting);
    }
    return;
  }
  if (entity.GetRuntimeClass() != model::EntityClass::Block) return;
  const auto& insertion = static_cast<const model::CDataBlock&>(entity);
  for (size_t k = 0; k < ctx.blocks.size(); ++k) {
    model::CDataList& definition = *ctx.blocks[k];
    if (definition.blockNumber != insertion.blockNumber) continue;
    std::unique_ptr<model::CDataList> copy = PlacedCopy(definition, insertion, ctx.blocks);
    definition.referenced = 1;
    if (counting) ++definition.useCount;
    copy->ComputeBounds(ctx.blocks);
    DrawMarker(insertion.insertX, insertion.insertY, copy->bounds.width, copy->bounds.height,
               static_cast<int>(k), definition.useCount, ctx);
  }
}

}  // namespace planovix::render
