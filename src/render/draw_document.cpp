// The document's two drawing passes and the dispatch from an entity to its drawing.
#include "render/entity_drawing.h"

namespace planovix::render {
namespace {

void ResetBlockCounts(model::BlockList& blocks) {
  for (auto& definition : blocks) {
    definition->referenced = 0;
    definition->useCount = 0;
  }
}

}  // namespace

DrawContext MakeDrawContext(TDPrnCanvas2d& canvas, model::CJwwDoc& doc,
                            std::filesystem::path drawingFolder) {
  return {canvas,
          doc.drawingSettings,
          doc.realWidthMode,
          doc.blockDefinitions,
          std::move(drawingFolder),
          {}};
}

void Draw(const model::CData& entity, DrawContext& ctx, const DrawFlags& flags) {
  using model::EntityClass;
  switch (entity.GetRuntimeClass()) {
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

void DrawEntities(model::CJwwDoc& doc, TDPrnCanvas2d& canvas,
                  const std::filesystem::path& drawingFolder) {
  if (doc.entities.empty()) return;
  ResetBlockCounts(doc.blockDefinitions);
  DrawContext ctx = MakeDrawContext(canvas, doc, drawingFolder);
  for (const auto& entity : doc.entities) {
    const model::CJwwDoc::Visibility v = doc.VisibilityOf(*entity);
    if (v.visible) Draw(*entity, ctx, {true, v.displayOnly, std::nullopt});
  }
}

void DrawBlockMarkers(model::CJwwDoc& doc, TDPrnCanvas2d& canvas,
                      const std::filesystem::path& drawingFolder) {
  if (doc.blockDefinitions.empty()) return;
  ResetBlockCounts(doc.blockDefinitions);
  DrawContext ctx = MakeDrawContext(canvas, doc, drawingFolder);
  for (const auto& entity : doc.entities) {
    if (doc.IsVisible(*entity)) DrawBlockMarker(*entity, ctx, true);
  }
}

}  // namespace planovix::render
