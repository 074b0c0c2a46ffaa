#pragma once
// Turning the drawing model into canvas calls. The model knows nothing of drawing (the core
// library builds without the renderer), so each entity class has a free Draw function here
// and one dispatcher picks it by the entity's class.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "model/block_bounds.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "render/canvas.h"

namespace planovix::render {

// The work one pass may spend inside block insertions: the device points it hands to the
// graphics there (TDPrnCanvas2d::pointsDrawn) and kEntityWork for every entity of a
// definition it places. Definitions that insert one another several times over multiply
// their entities beyond any drawing's size (28 levels of two insertions each make 2^28), and
// on paper each of them may be a circle of a thousand points; past the budget the rest of an
// insertion is drawn as its box. The budget holds about two million lines in blocks, or thirty
// thousand circles on a page at 600 dots per inch (a raster page counts each band apart).
inline constexpr uint64_t kBlockWorkBudget = 32'000'000;
// An entity placed costs a copy, a transform and a call on the graphics: about as much as
// this many points.
inline constexpr uint64_t kEntityWork = 16;
// Insertions within insertions drawn at most; real drawings nest blocks a few levels deep.
inline constexpr size_t kMaxBlockDepth = 64;
// Entities drawn between two readings of the clock in a pass with a deadline.
inline constexpr size_t kDeadlineCheckInterval = 256;

// What every entity drawing needs besides the entity.
struct DrawContext {
  TDPrnCanvas2d& canvas;
  // Pen tables, `realWidthMode` and the random line widths.
  const model::DrawingSettings& settings;
  bool realWidthMode = false;
  // The definitions insertions resolve against. Drawing only reads the document: the use of
  // each definition is counted by the document itself (CJwwDoc::CountBlockUse).
  const model::BlockList& blocks;
  // The folder of the open drawing, where image references without a folder are found.
  std::filesystem::path drawingFolder;

  // Definitions being drawn right now, innermost last: a definition that inserts itself is
  // not followed round again.
  std::vector<const model::CDataList*> openDefinitions;
  // Insertions drawn in this pass per definition (by index), numbering the block markers.
  std::vector<int> useCounts = std::vector<int>(blocks.size(), 0);
  // The definitions' boxes, for markers and for insertions drawn as their box.
  model::BlockBounds blockBounds{blocks};
  // The work this pass may spend inside insertions; the work counted so far (the entities
  // placed and the points of the outermost insertions finished); and the canvas's count of
  // points when the outermost insertion open now began.
  uint64_t blockWorkBudget = kBlockWorkBudget;
  uint64_t blockWorkFinished = 0;
  uint64_t pointsAtOutermostInsertion = 0;
  // The work spent inside insertions so far.
  uint64_t BlockWork() const {
    return blockWorkFinished +
           (openDefinitions.empty() ? 0 : canvas.pointsDrawn() - pointsAtOutermostInsertion);
  }
  // Insertions drawn as their box because the budget was spent or they nest too deep.
  size_t insertionsBoxed = 0;
  // The screen pen the last line or arc set (render/entity_pens.h), and the canvas's pen
  // generation right after.
  struct KeptLinePen {
    int penColor = 0, lineType = 0, tint = -1;
    uint64_t generation = 0;
  } keptLinePen;

  // A pass that must end by a time (a preview of a drawing of any size): once the clock has
  // passed the deadline, the entities not drawn yet are left out and `stoppedAtDeadline` says
  // so. Without a deadline every entity is drawn.
  std::optional<std::chrono::steady_clock::time_point> deadline{};
  bool stoppedAtDeadline = false;
  size_t entitiesUntilClockCheck = 0;
};

DrawContext MakeDrawContext(TDPrnCanvas2d& canvas, const model::CJwwDoc& doc,
                            std::filesystem::path drawingFolder);

struct DrawFlags {
  bool counting = false;     // an insertion counts the pass's uses of what it draws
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
// When insertions had to be drawn as their boxes, the status line says so.
void DrawEntities(const model::CJwwDoc& doc, TDPrnCanvas2d& canvas,
                  const std::filesystem::path& drawingFolder);
// The same on a context made for `doc` (MakeDrawContext), for a pass with its own budget.
void DrawEntities(const model::CJwwDoc& doc, DrawContext& ctx);
// The same for the entities at `positions` (ascending) alone: a frame that shows part of a
// large drawing draws only what an index found there, in the list's order.
void DrawEntities(const model::CJwwDoc& doc, DrawContext& ctx, std::span<const uint32_t> positions);
// The block-marker pass, drawn before the entity pass when the view shows block positions.
void DrawBlockMarkers(const model::CJwwDoc& doc, TDPrnCanvas2d& canvas,
                      const std::filesystem::path& drawingFolder);

// The selection mark an entity is drawn with.
inline int SelectionOf(const model::CData& entity, const DrawFlags& flags) {
  return flags.selected ? *flags.selected : entity.selected;
}

}  // namespace planovix::render
