#pragma once
// Marking entities: by rectangle, by picking at a point, by block definition; and what the
// marks are for: deletion, and the block list.
#include <cstdint>
#include <string>
#include <vector>

#include "edit/entity_change.h"
#include "edit/view_canvas.h"
#include "model/geometry.h"

namespace planovix::model {
class CJwwDoc;
class CData;
}  // namespace planovix::model

namespace planovix::edit {

class EntityIndex;

// Marks every entity of an editable layer of an editable group that lies inside the rectangle
// (edges included; each kind by its own rule) and unmarks the other editable ones. Returns how
// many were found inside. Insertions' bounds are brought up to date on the way.
int SelectInRect(model::CJwwDoc& doc, double x1, double y1, double x2, double y2);
// Area selection: clears every mark, selects by the rectangle and, when something is marked,
// moves the edit base point to the rectangle's centre. Returns how many were found inside.
int SelectArea(model::CJwwDoc& doc, double x1, double y1, double x2, double y2);
bool AnySelected(const model::CJwwDoc& doc);
// Marks the visible insertions of block `number` and unmarks the other visible insertions.
void SelectBlockInsertions(model::CJwwDoc& doc, uint32_t number);
// Removes and destroys every marked entity; returns how many went. With `change`, the removed
// entities go into it (their positions and the entities themselves) instead of being destroyed.
size_t DeleteSelected(model::CJwwDoc& doc, EntityListChange* change = nullptr);

// The pick tolerance in pixels.
inline constexpr double kPickPixels = 4;
enum class PickKind { Any = 1, TextsOnly = 2 };

// Every entity hit at `m` within `tolerance`, whatever its layer: the line or text of a
// dimension itself, an insertion for any hit of what it draws.
std::vector<model::CData*> PickEntities(model::CJwwDoc& doc, const EntityIndex& index, model::Point2 m,
                                        double tolerance);
// Flips the marks of what is hit at the pixel (x, y): every entity, or the texts only.
// Returns how many were flipped; `change`, when given, gets their positions as changed marks.
int PickAt(model::CJwwDoc& doc, const EntityIndex& index, const ViewCanvas& canvas, int x, int y, PickKind kind,
           EntityListChange* change = nullptr);

// The rows of the block list: the definitions some insertion of the drawing refers to.
struct BlockListRow {
  uint32_t number;
  std::string name;  // Shift-JIS, cut before the figure marker
  int useCount;
};
std::vector<BlockListRow> BlockListRows(model::CJwwDoc& doc);

}  // namespace planovix::edit
