#pragma once
// The group table and the layer table of the write group, without the dialogs: the working
// copy they edit, the rows they show and what a click on a cell does. Texts are UTF-8; names
// in the drawing are Shift-JIS and are converted here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/drawing_settings.h"

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::app {

class CPLANOVIXDoc;

// The group and layer settings a table edits, filled from the drawing before the dialog opens
// and copied back on OK, so that Cancel leaves the drawing as it was.
struct GroupLayerCopy {
  uint32_t writeGroup = 0;
  std::array<uint32_t, model::kGroupCount> groupState{};
  std::array<uint32_t, model::kGroupCount> groupWriteLayer{};
  std::array<double, model::kGroupCount> groupScale{};
  std::array<uint32_t, model::kGroupCount> groupProtect{};
  std::array<std::array<uint32_t, model::kLayerCount>, model::kGroupCount> layerState{};
  std::array<std::array<uint32_t, model::kLayerCount>, model::kGroupCount> layerProtect{};
  std::array<std::array<std::string, model::kLayerCount>, model::kGroupCount> layerName;
  std::array<std::string, model::kGroupCount> groupName;

  bool operator==(const GroupLayerCopy&) const = default;
};
GroupLayerCopy CopyGroupLayers(const model::DrawingSettings& settings);

// Which table: the sixteen groups, or the sixteen layers of the write group.
enum class TableKind { Groups, Layers };

// The columns, in order. Only the group table has the scale column.
enum TableColumn : int { kNameColumn = 0, kStateColumn, kProtectColumn, kCountColumn, kScaleColumn };
int ColumnCount(TableKind kind);
// Column titles, and each column's share of the table's width: the name four parts, every
// other column two (4/10 and 2/10 of the layer table's four columns).
std::vector<std::string> ColumnTitles(TableKind kind);
std::vector<int> ColumnShares(TableKind kind);
// Window title, the two help lines, and the label of the name input box.
std::string TableTitle(TableKind kind);
std::array<std::string, 2> TableHelp(TableKind kind);
std::string NameInputLabel(TableKind kind);
inline constexpr std::string_view kScaleInputLabel = "縮尺を入力してください  1 /";

std::string_view StateText(uint32_t state);
std::string_view ProtectText(uint32_t protection);

// One row as the table shows it; `image` picks the row's picture: row + 16 · state.
struct TableRow {
  std::vector<std::string> cells;
  int image = 0;
};
// The number of entities per group, or per layer of group `group`, counted once when the
// dialog opens.
inline constexpr int kTableRows = model::kGroupCount;  // sixteen groups, or the sixteen layers of one group
using RowCounts = std::array<int, kTableRows>;
RowCounts GroupEntityCounts(const model::CJwwDoc& doc);
RowCounts LayerEntityCounts(const model::CJwwDoc& doc, uint32_t group);
std::vector<TableRow> TableRows(TableKind kind, const GroupLayerCopy& copy, const RowCounts& counts);

// What a click asks of the table: nothing, rewrite the rows, or ask for a new name or scale.
enum class ClickKind { Left, Right, Double };
enum class ClickResult { Nothing, Changed, EditName, EditScale };
// Left on the state column steps 0 → 1 → 2 → 0 unless the row is fixed or the write target;
// left on the protection column steps 0 → 1 → 2 → 0 unless the row is the write target;
// right on the name column makes an unprotected row the write target; a double click on the
// name (or the group's scale) asks for it. Rows and columns outside the table do nothing.
ClickResult ClickCell(TableKind kind, GroupLayerCopy& copy, int row, int column, ClickKind click);

// The name and scale the input box starts with, and storing what it returns.
std::string RowName(TableKind kind, const GroupLayerCopy& copy, int row);
void SetRowName(TableKind kind, GroupLayerCopy& copy, int row, std::string_view nameUtf8);
// A group's scale denominator as the table shows it ("-" for one that is no scale), and as
// the scale input box offers it (1 then, so that OK on it is accepted).
std::string ScaleText(double scale);
std::string ScaleInputText(double scale);
// A typed scale through the evaluator; a value of 0 or less is refused with the scale
// command's message, keeping the old scale. False when refused.
bool SetGroupScale(GroupLayerCopy& copy, int group, std::string_view textUtf8);

// OK of either table: copies the working copy into the drawing, rescaling the entities of
// every group whose scale changed about the origin by old ÷ new (as the scale command does).
// When anything changed it takes one undo checkpoint and marks the drawing modified; returns
// whether it changed anything. The caller redraws (hint 20).
bool ApplyGroupLayers(CPLANOVIXDoc& doc, const GroupLayerCopy& copy);

}  // namespace planovix::app
