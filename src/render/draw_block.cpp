// Block insertions, block definitions and the block position markers.
#include <algorithm>
#include <cstdio>
#include <numbers>

#include "render/entity_drawing.h"

namespace planovix::render {
namespace {

// Compares addresses at every nesting level, so a cycle through several definitions is caught as
// well as one that inserts itself directly.
bool IsOpen(const DrawContext& ctx, const model::CDataList& definition) {
  const auto& open = ctx.openDefinitions;
  return std::find(open.begin(), open.end(), &definition) != open.end();
}

// Reaching the budget already counts as spent.
bool BudgetSpent(const DrawContext& ctx) { return ctx.BlockWork() >= ctx.blockWorkBudget; }

// Opens and closes a definition for drawing; the points drawn while the outermost is open
// count as work inside insertions.
void Open(DrawContext& ctx, const model::CDataList& definition) {
  // Only the outermost opening takes the reading; a nested one would overwrite it, and BlockWork
  // would lose the points drawn before it.
  if (ctx.openDefinitions.empty()) ctx.pointsAtOutermostInsertion = ctx.canvas.pointsDrawn();
  ctx.openDefinitions.push_back(&definition);
}

// Pops whichever definition is innermost, so calls must mirror those of Open in reverse order.
void Close(DrawContext& ctx) {
  ctx.openDefinitions.pop_back();
  // Once the list is empty BlockWork stops adding the running difference, so the same points move
  // into the finished total here and are counted once.
  if (ctx.openDefinitions.empty())
    ctx.blockWorkFinished += ctx.canvas.pointsDrawn() - ctx.pointsAtOutermostInsertion;
}

// Draws the definition's entities placed as the insertion places them, one copy at a time (the
// definitions themselves stay at the origin). False when the budget ran out before the end.
bool DrawPlaced(const model::CDataList& definition, const model::CDataBlock& insertion,
                DrawContext& ctx, const DrawFlags& inner) {
  for (const auto& entity : definition.entities) {
    // Asked before each entity at every level: when a nested insertion spends the budget, an
    // enclosing definition with entities left stops too and gets its own box.
    if (BudgetSpent(ctx)) return false;
    // Charged before drawing, whether or not the entity yields points, so nested insertions that
    // draw nothing still use up the budget: at 16 each, 32,000,000 allows at most 2,000,000
    // entities.
    ctx.blockWorkFinished += kEntityWork;
    std::unique_ptr<model::CData> copy = entity->Clone();
    copy->Transform(0, 0, insertion.insertX, insertion.insertY, insertion.scaleX,
                    insertion.scaleY, insertion.blockAngle, ctx.blocks);
    Draw(*copy, ctx, inner);
  }
  return true;
}

// The outline of what definition k covers where the insertion places it, in the insertion's
// pen, standing for entities that were not drawn.
void DrawBox(size_t k, const model::CDataBlock& insertion, DrawContext& ctx,
             const DrawFlags& flags) {
  const model::Bounds b =
      model::BlockBounds::Placed(ctx.blockBounds.OfDefinition(k), insertion);
  const model::Point2 corners[] = {
      {b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}};
  // The sides go straight to the line overload, past the dispatcher's deadline check.
  model::CDataSen side;
  side.CopyAttributes(insertion);
  side.penStyle = 1;
  for (size_t i = 0; i < 4; ++i) {
    side.startX = corners[i].x;
    side.startY = corners[i].y;
    // The modulo closes the outline: side 3 runs from corner 3 back to corner 0.
    side.endX = corners[(i + 1) % 4].x;
    side.endY = corners[(i + 1) % 4].y;
    Draw(side, ctx, flags);
  }
  ++ctx.insertionsBoxed;
}

// With w = 30 and h = 20 the circles get radii 30 and 7.5, and the leader runs from (x, y) to (x +
// 20, y + 20), where the label starts.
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
  // Pens run from 25 to 49 by definition index, so definitions 0 and 25 share one.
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
  // Counting is off below this level, so insertions inside a definition leave the use counts
  // alone.
  const DrawFlags inner{false, flags.displayOnly, selected};
  for (const model::BlockIndex::Entry& match : ctx.blockBounds.index().WithNumber(insertion.blockNumber)) {
    const size_t k = match.index;
    const model::CDataList& definition = *ctx.blocks[k];
    // Skipped before the count and the box, so a definition met again inside itself leaves no
    // trace.
    if (IsOpen(ctx, definition)) continue;
    if (flags.counting) ++ctx.useCounts[k];
    bool complete = false;
    // The insertion at level 64 is still opened; one at level 65 goes directly to its box.
    if (ctx.openDefinitions.size() < kMaxBlockDepth) {
      Open(ctx, definition);
      complete = DrawPlaced(definition, insertion, ctx, inner);
      Close(ctx);
    }
    // Entities drawn before the budget ran out stay, with the box added around them.
    if (!complete) DrawBox(k, insertion, ctx, inner);
  }
}

void Draw(const model::CDataList& definition, DrawContext& ctx, const DrawFlags& flags) {
  DrawDefinition(definition, ctx, flags);
}

// Entities are drawn at their own coordinates, and the list of open definitions is not touched.
void DrawDefinition(const model::CDataList& definition, DrawContext& ctx, const DrawFlags& flags) {
  const DrawFlags inner{false, flags.displayOnly, SelectionOf(definition, flags)};
  for (const auto& entity : definition.entities) Draw(*entity, ctx, inner);
}

// Lists are walked recursively, but the definition behind an insertion is not entered: insertions
// nested in it get no marker.
void DrawBlockMarker(const model::CData& entity, DrawContext& ctx, bool counting) {
  if (entity.GetRuntimeClass() == model::EntityClass::List) {
    for (const auto& inner : static_cast<const model::CDataList&>(entity).entities) {
      DrawBlockMarker(*inner, ctx, counting);
    }
    return;
  }
  if (entity.GetRuntimeClass() != model::EntityClass::Block) return;
  const auto& insertion = static_cast<const model::CDataBlock&>(entity);
  for (const model::BlockIndex::Entry& match : ctx.blockBounds.index().WithNumber(insertion.blockNumber)) {
    const size_t k = match.index;
    // Counted before the label is made, so the first use of definition 3 reads "3-1".
    if (counting) ++ctx.useCounts[k];
    const model::Bounds placed =
        model::BlockBounds::Placed(ctx.blockBounds.OfDefinition(k), insertion);
    DrawMarker(insertion.insertX, insertion.insertY, placed.width, placed.height,
               static_cast<int>(k), ctx.useCounts[k], ctx);
  }
}

}  // namespace planovix::render
