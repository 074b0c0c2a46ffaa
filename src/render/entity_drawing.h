#pragma once
// Turning the drawing model into canvas calls. The model knows nothing of drawing (the core
// library builds without the renderer), so each entity class has a free Draw function here
// and one dispatcher picks it by the entity's class.
#include <filesystem>
#include <optional>
#include <vector>

#include "model/entities.h"
#include "model/jww_doc.h"
#include "render/canvas.h"

namespace planovix::render {

// What every entity drawing needs besides the entity.
struct DrawContext {
  TDPrnCanvas2d& canvas;
  // Pen tables, `realWidthMode` and the random line widths.
  const model::DrawingSettings& settings;
  bool realWidthMode = false;
  // The definitions insertions resolve against; drawing marks them `referenced` and counts
  // their `useCount`.
  model::BlockList& blocks;
  // The folder of the open drawing, where image references without a folder are found.
  std::filesystem::path drawingFolder;

  // Definitions being drawn right now, innermost last: a definition that inserts itself is
  // not followed round again.
  std::vector<const model::CDataList*> openDefinitions;
};

DrawContext MakeDrawContext(TDPrnCanvas2d& canvas, model::CJwwDoc& doc,
                            std::filesystem::path drawingFolder);

struct DrawFlags {
  bool counting = false;     // an insertion counts `useCount` of what it draws
  bool displayOnly = false;  // grey on the screen
  // The selection mark of the enclosing insertion, which every entity of its definition takes
  // in place of its own.
  std::optional<int> selected;
};

void Draw(const model::CData& entity, DrawContext& ctx, const DrawFlags& flags);
void Draw(const model::CDataSen& line, DrawContext& ctx, const DrawFlags& flags);
void Draw(const model::CDataEnko& arc, DrawContext& ctx, const DrawFlags& flags);
void Draw(const model::CDataTen& point, DrawContext& ctx, const DrawFlags& flags);
void Draw(const model::CDataMoji& text, DrawContext& ctx, const DrawFlags& flags);
void Draw(const model::CDataSolid& solid, DrawContext& ctx, const DrawFlags& flags);
void Draw(const model::CDataSunpou& dimension, DrawContext& ctx, const DrawFlags& flags);
void Draw(const model::CDataBlock& insertion, DrawContext& ctx, const DrawFlags& flags);
void Draw(const model::CDataList& definition, DrawContext& ctx, const DrawFlags& flags);
// A definition's entities, each with the definition's selection mark; never counting.
void DrawDefinition(const model::CDataList& definition, DrawContext& ctx, const DrawFlags& flags);

// The block position display: insertions mark where each definition they draw lands.
void DrawBlockMarker(const model::CData& entity, DrawContext& ctx, bool counting);

// The entity pass: every visible entity in list order, display-only layers grey on the screen.
void DrawEntities(model::CJwwDoc& doc, TDPrnCanvas2d& canvas,
                  const std::filesystem::path& drawingFolder);
// The block-marker pass, drawn before the entity pass when the view shows block positions.
void DrawBlockMarkers(model::CJwwDoc& doc, TDPrnCanvas2d& canvas,
                      const std::filesystem::path& drawingFolder);

// The selection mark an entity is drawn with.
inline int SelectionOf(const model::CData& entity, const DrawFlags& flags) {
  return flags.selected ? *flags.selected : entity.selected;
}

}  // namespace planovix::render
