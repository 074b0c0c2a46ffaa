// The document's two drawing passes and the dispatch from an entity to its drawing.
#include "render/entity_drawing.h"
#include "util/messages.h"

namespace planovix::render {
namespace {

// Reads the clock on the first entity and then every kDeadlineCheckInterval entities.
bool PastDeadline(DrawContext& ctx) {
  if (!ctx.deadline) return false;
  // The result is latched: after the deadline the clock is not read again.
  if (ctx.stoppedAtDeadline) return true;
  // The counter starts at 0, so the clock is read on calls 1, 258, 515 and so on, with 256 calls
  // let through between readings.
  if (ctx.entitiesUntilClockCheck > 0) {
    --ctx.entitiesUntilClockCheck;
    return false;
  }
  ctx.entitiesUntilClockCheck = kDeadlineCheckInterval;
  ctx.stoppedAtDeadline = std::chrono::steady_clock::now() >= *ctx.deadline;
  return ctx.stoppedAtDeadline;
}

}  // namespace

DrawContext MakeDrawContext(TDPrnCanvas2d& canvas, const model::CJwwDoc& doc,
                            std::filesystem::path drawingFolder) {
  // Values fill the members in their declared order; those after the empty openDefinitions take
  // their defaults, which size useCounts and blockBounds from the definitions. The context refers
  // to the canvas and the document, so both must outlive it.
  return {canvas,
          doc.drawingSettings,
          doc.realWidthMode,
          doc.blockDefinitions,
          std::move(drawingFolder),
          {}};
}

void Draw(const model::CData& entity, DrawContext& ctx, const DrawFlags& flags) {
  using model::EntityClass;
  // Entities inside definitions come through here as well, so the deadline also takes effect in
  // the middle of an insertion.
  if (PastDeadline(ctx)) return;
  switch (entity.GetRuntimeClass()) {
    // The cast is unchecked and relies on GetRuntimeClass naming the real type; it also selects
    // the overload, without which this function would call itself.
    case EntityClass::Sen: Draw(static_cast<const model::CDataSen&>(entity), ctx, flags); break;
    case EntityClass::Enko: Draw(static_cast<const model::CDataEnko&>(entity), ctx, flags); break;
    case EntityClass::Ten: Draw(static_cast<const model::CDataTen&>(entity), ctx, flags); break;
    case EntityClass::Moji: Draw(static_cast<const model::CDataMoji&>(entity), ctx, flags); break;
    case EntityClass::Solid: Draw(static_cast<const model::CDataSolid&>(entity), ctx, flags); break;
    case EntityClass::Sunpou:
      Draw(static_cast<const model::CDataSunpou&>(entity), ctx, flags);
      break;
    case EntityClass::Block: Draw(static_cast<const model::CDataBlock&>(entity), ctx, flags); break;
    case EntityClass::List: Draw(static_cast<const model::CDataList&>(entity), ctx, flags); break;
    case EntityClass::Base: break;
  }
}

void DrawEntities(const model::CJwwDoc& doc, TDPrnCanvas2d& canvas,
                  const std::filesystem::path& drawingFolder) {
  DrawContext ctx = MakeDrawContext(canvas, doc, drawingFolder);
  DrawEntities(doc, ctx);
}

namespace {

// One entity of the document's pass; false once the pass is past its deadline.
bool DrawListed(const model::CJwwDoc& doc, const model::CData& entity, DrawContext& ctx) {
  // The entity at which the deadline is noticed still returns true; the pass ends at the next one.
  if (ctx.stoppedAtDeadline) return false;
  const model::CJwwDoc::Visibility v = doc.VisibilityOf(entity);
  // Only here is counting switched on, and with no enclosing selection the entity's own mark
  // applies.
  if (v.visible) Draw(entity, ctx, {true, v.displayOnly, std::nullopt});
  return true;
}

void TellBoxedInsertions(const DrawContext& ctx) {
  if (ctx.insertionsBoxed > 0) {
    util::SetStatusMessage(
        "【ﾌﾞﾛｯｸ表示】描画量の上限または入れ子 %zu 段を超えたﾌﾞﾛｯｸ %zu 個を外形の枠で表示しました.",
        kMaxBlockDepth, ctx.insertionsBoxed);
  }
}

}  // namespace

void DrawEntities(const model::CJwwDoc& doc, DrawContext& ctx) {
  for (const auto& entity : doc.entities) {
    if (!DrawListed(doc, *entity, ctx)) break;
  }
  // Reached after an early stop too, so boxes already drawn are still reported.
  TellBoxedInsertions(ctx);
}

void DrawEntities(const model::CJwwDoc& doc, DrawContext& ctx, std::span<const uint32_t> positions) {
  for (uint32_t p : positions) {
    // A position past the end of the list is passed over, and the rest are still drawn.
    if (p >= doc.entities.size()) continue;
    if (!DrawListed(doc, *doc.entities[p], ctx)) break;
  }
  TellBoxedInsertions(ctx);
}

void DrawBlockMarkers(const model::CJwwDoc& doc, TDPrnCanvas2d& canvas,
                      const std::filesystem::path& drawingFolder) {
  if (doc.blockDefinitions.empty()) return;
  // This pass has a context of its own, so marker numbers start from 1 whatever the entity pass
  // counts.
  DrawContext ctx = MakeDrawContext(canvas, doc, drawingFolder);
  for (const auto& entity : doc.entities) {
    if (doc.IsVisible(*entity)) DrawBlockMarker(*entity, ctx, true);
  }
}

}  // namespace planovix::render
