/*
 * Runs both settings tables on one working copy of the drawing's group and layer settings.
 * CopyGroupLayers fills the copy, clicks and input boxes change it, TableRows turns it into text,
 * and ApplyGroupLayers alone writes to the drawing. The copy's writeGroup ties the tables
 * together: the layer table works on the layers of that group, so choosing another write group
 * changes what its rows mean. Public functions that take a row check it, and the helpers below
 * rely on that.
 */
#include "app/group_layer_table.h"

#include <cmath>
#include <cstdio>

#include "app/planovix_doc.h"
#include "app/status_panes.h"
#include "model/entity.h"
#include "util/evaluator.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::app {
namespace {

// The fields the copy carries, in the same order on both sides.
template <typename From, typename To>
void CopyFields(const From& from, To& to) {
  to.writeGroup = from.writeGroup;
  to.groupState = from.groupState;
  to.groupWriteLayer = from.groupWriteLayer;
  to.groupScale = from.groupScale;
  to.groupProtect = from.groupProtect;
  to.layerState = from.layerState;
  to.layerProtect = from.layerProtect;
  to.layerName = from.layerName;
  to.groupName = from.groupName;
}

constexpr uint32_t kProtectFixed = 2;
constexpr uint32_t kStepCount = 3;  // states and protections both cycle through 0, 1, 2
constexpr int kImagesPerState = 16;

constexpr int kRows = kTableRows;
// One row count serves both tables, in the loops, in ValidRow and in RowCounts, so groups and
// layers must be equal in number.
static_assert(model::kLayerCount == kRows);
bool ValidRow(int row) { return row >= 0 && row < kRows; }
// The mask keeps the index within the sixteen groups whatever number the drawing held: 18 gives 2.
uint32_t WriteGroupOf(const GroupLayerCopy& copy) { return copy.writeGroup & 0xF; }

// The state and protection of a row, whichever table it belongs to.
template <typename Copy>
auto& StateOf(TableKind kind, Copy& copy, int row) {
  auto r = static_cast<size_t>(row);
  // Both arms are lvalues of one type, so the result refers into the copy: ClickCell writes
  // through it, while a const copy gives read-only access.
  return kind == TableKind::Groups ? copy.groupState[r] : copy.layerState[WriteGroupOf(copy)][r];
}
template <typename Copy>
auto& ProtectOf(TableKind kind, Copy& copy, int row) {
  auto r = static_cast<size_t>(row);
  return kind == TableKind::Groups ? copy.groupProtect[r] : copy.layerProtect[WriteGroupOf(copy)][r];
}

// Every current write target of the table is first lowered to editable, then the row is raised, so
// exactly one remains even if the row already was the target or the settings held several.
void MakeWriteTarget(TableKind kind, GroupLayerCopy& copy, int row) {
  uint32_t g = WriteGroupOf(copy);
  auto& states = kind == TableKind::Groups ? copy.groupState : copy.layerState[g];
  for (auto& state : states) {
    if (state == model::kWriteTarget) state = model::kEditable;
  }
  states[static_cast<size_t>(row)] = model::kWriteTarget;
  if (kind == TableKind::Groups) {
    copy.writeGroup = static_cast<uint32_t>(row);
  } else {
    // The write layer is stored with its group in one number: layer 5 of group 3 is 3 * 16 + 5 =
    // 53.
    copy.groupWriteLayer[g] = g * 16 + static_cast<uint32_t>(row);
  }
}

}  // namespace

GroupLayerCopy CopyGroupLayers(const model::DrawingSettings& settings) {
  GroupLayerCopy copy;
  CopyFields(settings, copy);
  return copy;
}

int ColumnCount(TableKind kind) { return kind == TableKind::Groups ? kScaleColumn + 1 : kCountColumn + 1; }

std::vector<std::string> ColumnTitles(TableKind kind) {
  if (kind == TableKind::Groups) return {"ｸﾞﾙｰﾌﾟ名", "表示状態", "ｸﾞﾙｰﾌﾟ状態", "ﾃﾞｰﾀ数", "縮尺"};
  return {"ﾚｲﾔ名", "表示状態", "ﾚｲﾔ状態", "ﾃﾞｰﾀ数"};
}

std::vector<int> ColumnShares(TableKind kind) {
  std::vector<int> shares(static_cast<size_t>(ColumnCount(kind)), 2);
  shares[kNameColumn] = 4;
  return shares;
}

std::string TableTitle(TableKind kind) { return kind == TableKind::Groups ? "グループレイヤの設定" : "レイヤの設定"; }

std::array<std::string, 2> TableHelp(TableKind kind) {
  if (kind == TableKind::Groups) {
    return {"右ﾎﾞﾀﾝで書込ｸﾞﾙｰﾌﾟ変更、ｸﾞﾙｰﾌﾟ名を左ﾎﾞﾀﾝﾀﾞﾌﾞﾙｸﾘｯｸでｸﾞﾙｰﾌﾟ名の編集、",
            "ｸﾞﾙｰﾌﾟ状態と表示状態は左ﾎﾞﾀﾝｸﾘｯｸで状態変更"};
  }
  return {"右ﾎﾞﾀﾝで書込ﾚｲﾔ変更、ﾚｲﾔ名を左ﾎﾞﾀﾝﾀﾞﾌﾞﾙｸﾘｯｸでﾚｲﾔ名の編集、", "ﾚｲﾔ状態と表示状態は左ﾎﾞﾀﾝｸﾘｯｸで状態変更"};
}

std::string NameInputLabel(TableKind kind) {
  return kind == TableKind::Groups ? "グループ名を入力してください" : "レイヤ名を入力してください";
}

std::string_view StateText(uint32_t state) {
  switch (state) {
    case model::kHidden: return "非表示";
    case model::kDisplayOnly: return "表示のみ";
    case model::kEditable: return "編集可能";
    case model::kWriteTarget: return "【書込】";
    default: return "";
  }
}

std::string_view ProtectText(uint32_t protection) {
  switch (protection) {
    case 0: return "無指定";
    case 1: return "変更可能";
    case kProtectFixed: return "－固定－";
    default: return "";
  }
}

RowCounts GroupEntityCounts(const model::CJwwDoc& doc) {
  RowCounts counts{};
  // Only the low four bits are used, so an unusual group number in an entity cannot index outside
  // the sixteen counters.
  for (const auto& entity : doc.entities) ++counts[entity->layerGroup & 0xF];
  return counts;
}

RowCounts LayerEntityCounts(const model::CJwwDoc& doc, uint32_t group) {
  RowCounts counts{};
  for (const auto& entity : doc.entities) {
    if ((entity->layerGroup & 0xF) == (group & 0xF)) ++counts[entity->layer & 0xF];
  }
  return counts;
}

std::string ScaleText(double scale) {
  if (!IsScale(scale)) return "-";
  char buffer[64];
  // Gives six significant digits without trailing zeros: 100.0 reads "100" and 2.5 reads "2.5".
  std::snprintf(buffer, sizeof buffer, "%g", scale);
  return buffer;
}

std::string ScaleInputText(double scale) { return IsScale(scale) ? ScaleText(scale) : "1"; }

std::vector<TableRow> TableRows(TableKind kind, const GroupLayerCopy& copy, const RowCounts& counts) {
  std::vector<TableRow> rows;
  for (int i = 0; i < kRows; ++i) {
    uint32_t state = StateOf(kind, copy, i);
    TableRow row;
    row.cells = {RowName(kind, copy, i), std::string(StateText(state)), std::string(ProtectText(ProtectOf(kind, copy, i))),
                 std::to_string(counts[static_cast<size_t>(i)])};
    if (kind == TableKind::Groups) row.cells.push_back("1/" + ScaleText(copy.groupScale[static_cast<size_t>(i)]));
    // Masking to two bits keeps the index between 0 and 63; row 5 in state 2 gives 5 + 16 * 2 =
    // 37.
    row.image = i + kImagesPerState * static_cast<int>(state & 3);
    rows.push_back(std::move(row));
  }
  return rows;
}

ClickResult ClickCell(TableKind kind, GroupLayerCopy& copy, int row, int column, ClickKind click) {
  // The column limit depends on the table, so EditScale can only come from the group table.
  if (!ValidRow(row) || column < 0 || column >= ColumnCount(kind)) return ClickResult::Nothing;
  uint32_t& state = StateOf(kind, copy, row);
  uint32_t& protect = ProtectOf(kind, copy, row);
  switch (click) {
    case ClickKind::Left:
      if (column == kStateColumn) {
        // The write target keeps its state here; it gives it up in MakeWriteTarget, when a right
        // click picks another row.
        if (protect == kProtectFixed || state == model::kWriteTarget) return ClickResult::Nothing;
        state = (state + 1) % kStepCount;
        return ClickResult::Changed;
      }
      if (column == kProtectColumn) {
        // The write target takes no protection, and the right click below needs protection 0, so
        // clicks never produce a protected write target. A fixed row can still step on from 2 to
        // 0.
        if (state == model::kWriteTarget) return ClickResult::Nothing;
        protect = (protect + 1) % kStepCount;
        return ClickResult::Changed;
      }
      return ClickResult::Nothing;
    case ClickKind::Right:
      if (column != kNameColumn || protect != 0) return ClickResult::Nothing;
      MakeWriteTarget(kind, copy, row);
      return ClickResult::Changed;
    case ClickKind::Double:
      if (column == kNameColumn) return ClickResult::EditName;
      if (column == kScaleColumn) return ClickResult::EditScale;
      return ClickResult::Nothing;
  }
  return ClickResult::Nothing;
}

std::string RowName(TableKind kind, const GroupLayerCopy& copy, int row) {
  if (!ValidRow(row)) return {};
  auto r = static_cast<size_t>(row);
  return util::SjisToUtf8(kind == TableKind::Groups ? copy.groupName[r] : copy.layerName[WriteGroupOf(copy)][r]);
}

void SetRowName(TableKind kind, GroupLayerCopy& copy, int row, std::string_view nameUtf8) {
  if (!ValidRow(row)) return;
  auto r = static_cast<size_t>(row);
  (kind == TableKind::Groups ? copy.groupName[r] : copy.layerName[WriteGroupOf(copy)][r]) = util::Utf8ToSjis(nameUtf8);
}

bool SetGroupScale(GroupLayerCopy& copy, int group, std::string_view textUtf8) {
  if (!ValidRow(group)) return false;
  double scale = util::EvaluateExpression(util::Utf8ToSjis(textUtf8));
  // The negated comparison also refuses NaN, for which > is false; infinity needs the second test.
  if (!(scale > 0) || !std::isfinite(scale)) {
    util::ShowMessageF("縮尺が不正です。元の縮尺に戻します");
    return false;
  }
  copy.groupScale[static_cast<size_t>(group)] = scale;
  return true;
}

bool ApplyGroupLayers(CPLANOVIXDoc& doc, const GroupLayerCopy& copy) {
  model::DrawingSettings& s = doc.drawingSettings;
  // An OK without a difference ends here, with no checkpoint and the document not marked modified.
  if (CopyGroupLayers(s) == copy) return false;
  for (int g = 0; g < model::kGroupCount; ++g) {
    // Both scales are read before CopyFields overwrites the drawing's old one, which the factor
    // needs. Going from 1/100 to 1/50 gives 100 / 50 = 2, so the group's entities double in size.
    double old = s.groupScale[static_cast<size_t>(g)], scale = copy.groupScale[static_cast<size_t>(g)];
    // A scale read from a file as 0 or less has no size to keep: the entities stay as they are.
    if (old != scale && IsScale(old) && IsScale(scale)) doc.TransformGroup(g, 0, 0, 0, 0, old / scale, old / scale, 0);
  }
  CopyFields(copy, s);
  doc.CheckPoint();
  doc.SetModifiedFlag();
  return true;
}

}  // namespace planovix::app
