/*
 * Turns the drawing settings into pane texts and popup items, and writes the chosen paper, group,
 * layer or scale back into them. Texts and popups are built anew from the settings on each call,
 * so after a change the caller has to ask for them again. The write group is the shared key: its
 * low four bits pick the name, scale and write layer that the functions work on. Paper, group and
 * layer changes touch the settings alone, while a scale change also transforms the group's
 * entities. The last functions parse the paste scale and angle combos and need no drawing.
 */
#include "app/status_panes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/command_ids.h"
#include "model/jww_doc.h"
#include "model/paper_size.h"
#include "util/evaluator.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::app {
namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[512];
  // snprintf returns the length the whole text would have had, which can exceed the buffer. The
  // return below therefore cuts the result to at most 511 bytes instead of reading past the end.
  int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n < 0) return {};
  return std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

// The integer part of a scale denominator of 1 or more (held below 2e9).
int ScaleInteger(double scale) { return static_cast<int>(std::min(scale, 2e9)); }

// Any value other than 0 and 1 reads as fixed. Both protected kinds disable their popup item, so
// the text is what tells them apart.
std::string ProtectionText(uint32_t protection) {
  switch (protection) {
    case 0: return " ";
    case 1: return " ﾌﾟﾛﾃｸﾄ(変更可)";
    default: return " ﾌﾟﾛﾃｸﾄ(固定)";
  }
}

// The stored value carries the group in its upper digit (see ApplyWriteLayer), so only the low
// digit is the layer: 0x35 gives 5.
int WriteLayer(const model::DrawingSettings& s) { return static_cast<int>(s.groupWriteLayer[s.writeGroup & 0xF] & 0xF); }

const std::string kIdleText(120, ' ');

}  // namespace

const std::array<PaneInfo, kPaneCount>& StatusPanes() {
  // PaneInfo holds views, not copies. They point at literals and at kIdleText, which last as long
  // as the program; a temporary string put here would leave a dangling view.
  static const std::array<PaneInfo, kPaneCount> panes = {{
      {0, kIdleText, "情報", 0x1206},
      {cmd::kPanePaper, "A-1[841×594]  ", "用紙サイズ. \n左クリックで用紙サイズを変更", 0x1207},
      {cmd::kPaneGroup, "[0]グループ名", "グループ番号と名前. \n左クリックでグループを変更", 0x1207},
      {cmd::kPaneScale, "S=1/ 1      ", "グループの縮尺. \n左クリックで縮尺の変更", 0x1207},
      {cmd::kPaneLayer, "[0]レイヤ名　", "レイヤ番号と名前. \n左クリックでレイヤの変更", 0x1207},
      {cmd::kPaneCaps, "CAP", "Caps Lock. \n左クリックで状態反転", 0x1206},
      {cmd::kPaneNum, "NUM", "Num Lock. \n左クリックで状態反転", 0x1206},
      {cmd::kPaneScroll, "SCRL", "Scroll Lock. \n左クリックで状態反転", 0x1206},
  }};
  return panes;
}

uint32_t NormalisePaneFlags(uint32_t flags) {
  // Each missing part is filled in on its own, double click for the kind and left for the button:
  // 0x7 becomes 0x1107, while 0x1207 stays as it is.
  if ((flags & (kPaneDoubleClick | kPaneSingleClick)) == 0) flags |= kPaneDoubleClick;
  if ((flags & (kPaneLeft | kPaneRight | kPaneMiddle)) == 0) flags |= kPaneLeft;
  return flags;
}

PaneText SplitPaneText(std::string_view text) {
  size_t lf = text.find('\n');
  if (lf == std::string_view::npos) return {std::string(text), {}, false};
  // Only the first line feed splits, so later ones stay in the tooltip. A text ending in its only
  // line feed gives an empty tooltip with the flag true, which differs from a text without one.
  return {std::string(text.substr(0, lf)), std::string(text.substr(lf + 1)), true};
}

std::string PaperPaneText(const model::DrawingSettings& s) {
  model::PaperSize paper = model::GetPaperSize(s.paperSize);
  // The temporary string ends the name with a null for %s and lives until Format returns. The
  // casts drop any fraction of a millimetre.
  return Format("%s-%dx%d ", std::string(paper.name).c_str(), static_cast<int>(paper.width),
                static_cast<int>(paper.height));
}

bool IsScale(double scale) { return std::isfinite(scale) && scale > 0; }

std::string ScaleDenominatorText(double scale) {
  if (!IsScale(scale)) return "-";
  // Going through ScaleInteger keeps a huge denominator within int, since converting a double that
  // is out of range is undefined.
  return scale < 1 ? Format("%g", scale) : Format("%d", ScaleInteger(scale));
}

std::string ScalePaneText(const model::DrawingSettings& s) {
  return "S=1/" + ScaleDenominatorText(s.groupScale[s.writeGroup & 0xF]) + " ";
}

std::string GroupPaneText(const model::DrawingSettings& s) {
  uint32_t g = s.writeGroup & 0xF;
  return Format("G %X-%s ", g, util::SjisToUtf8(s.groupName[g]).c_str());
}

std::string LayerPaneText(const model::DrawingSettings& s) {
  uint32_t g = s.writeGroup & 0xF;
  int layer = WriteLayer(s);
  return Format("L %X-%s ", static_cast<unsigned>(layer), util::SjisToUtf8(s.layerName[g][layer]).c_str());
}

int MarkedPaperItem(int64_t paperCode) {
  // Undoes kPaperCodes, which jumps from 4 to 8: code 8 gives item 5 and code 14 gives item 11. A
  // result outside the list marks item 1, A1.
  int64_t item = paperCode > 4 ? paperCode - 3 : paperCode;
  return item < 0 || item >= kPaperItemCount ? 1 : static_cast<int>(item);
}

std::vector<PopupItem> PaperPopup(const model::DrawingSettings& s) {
  static constexpr std::array<const char*, kPaperItemCount> names = {"A0", "A1", "A2", "A3", "A4", "2A",
                                                                     "3A", "4A", "5A", "10m", "50m", "100m"};
  std::vector<PopupItem> items;
  int marked = MarkedPaperItem(static_cast<int32_t>(s.paperSize));
  for (int i = 0; i < kPaperItemCount; ++i) {
    items.push_back({cmd::kPaperFirst + i, names[static_cast<size_t>(i)], true, i == marked});
  }
  return items;
}

std::vector<PopupItem> ScalePopup(const model::DrawingSettings& s) {
  double scale = s.groupScale[s.writeGroup & 0xF];
  std::vector<PopupItem> items;
  bool any = false;
  for (size_t i = 0; i < kScaleDenominators.size(); ++i) {
    // The comparison is exact, so 2.5 matches no entry and the custom item is marked, although the
    // pane shows the integer part 2.
    bool marked = kScaleDenominators[i] == scale;
    any = any || marked;
    items.push_back({cmd::kScaleFirst + static_cast<int>(i), Format("1/%d", static_cast<int>(kScaleDenominators[i])),
                     true, marked});
  }
  items.push_back({cmd::kScaleCustom, "カスタム", true, !any});
  return items;
}

std::vector<PopupItem> GroupPopup(const model::DrawingSettings& s) {
  std::vector<PopupItem> items;
  for (uint32_t i = 0; i < model::kGroupCount; ++i) {
    std::string scale = "[1/" + ScaleDenominatorText(s.groupScale[i]) + "] ";
    // The enabled flag follows the same test as ApplyWriteGroup: a group with any protection is
    // greyed here and refused there. Keep the two in step.
    items.push_back({cmd::kGroupFirst + static_cast<int>(i),
                     Format("%X - %s  %s%s", i, util::SjisToUtf8(s.groupName[i]).c_str(), scale.c_str(),
                            ProtectionText(s.groupProtect[i]).c_str()),
                     s.groupProtect[i] == 0, i == (s.writeGroup & 0xF)});
  }
  items.push_back({cmd::kGroupDialog, "0 ～ Fｸﾞﾙｰﾌﾟ ...", true, false});
  return items;
}

std::vector<PopupItem> LayerPopup(const model::DrawingSettings& s) {
  uint32_t g = s.writeGroup & 0xF;
  int write = WriteLayer(s);
  std::vector<PopupItem> items;
  for (uint32_t j = 0; j < model::kLayerCount; ++j) {
    items.push_back({cmd::kLayerFirst + static_cast<int>(j),
                     Format("[%X-%X] %s %s", g, j, util::SjisToUtf8(s.layerName[g][j]).c_str(),
                            ProtectionText(s.layerProtect[g][j]).c_str()),
                     s.layerProtect[g][j] == 0, static_cast<int>(j) == write});
  }
  items.push_back({cmd::kLayerDialog, "0 ～ Fﾚｲﾔ ...", true, false});
  return items;
}

void ApplyPaperItem(model::DrawingSettings& s, int item) {
  if (item < 0 || item >= kPaperItemCount) return;
  s.paperSize = kPaperCodes[static_cast<size_t>(item)];
}

bool ApplyWriteGroup(model::DrawingSettings& s, int group) {
  // All refusals come before the first write, so a false return leaves the settings as they were.
  if (group < 0 || group >= model::kGroupCount || s.groupProtect[static_cast<size_t>(group)] != 0) return false;
  s.writeGroup = static_cast<uint32_t>(group);
  // The old write target drops back to editable before the new one is set. Going over all groups
  // leaves exactly one write target, even if several were marked before.
  for (auto& state : s.groupState) {
    if (state == model::kWriteTarget) state = model::kEditable;
  }
  s.groupState[static_cast<size_t>(group)] = model::kWriteTarget;
  return true;
}

bool ApplyWriteLayer(model::DrawingSettings& s, int layer) {
  uint32_t g = s.writeGroup & 0xF;
  if (layer < 0 || layer >= model::kLayerCount || s.layerProtect[g][static_cast<size_t>(layer)] != 0) return false;
  // Stored as group times 16 plus layer: group 3 and layer 5 give 53, or 0x35, from which
  // WriteLayer takes the 5 back.
  s.groupWriteLayer[g] = g * 16 + static_cast<uint32_t>(layer);
  for (auto& state : s.layerState[g]) {
    if (state == model::kWriteTarget) state = model::kEditable;
  }
  s.layerState[g][static_cast<size_t>(layer)] = model::kWriteTarget;
  return true;
}

ScaleChange ApplyGroupScale(model::CJwwDoc& doc, double scale) {
  uint32_t g = doc.drawingSettings.writeGroup & 0xF;
  double old = doc.drawingSettings.groupScale[g];
  doc.drawingSettings.groupScale[g] = scale;
  // Equality is tested before validity, so entering an unchanged 0 is no change and brings no
  // message. NaN equals nothing and goes on to be refused.
  if (old == scale) return ScaleChange::Unchanged;
  if (!IsScale(scale)) {
    doc.drawingSettings.groupScale[g] = old;
    util::ShowMessageF("縮尺が不正です。元の縮尺に戻します");
    return ScaleChange::Refused;
  }
  // Going from 1/100 to 1/50 gives the factor 2, so the entities double in size. If the old value
  // was no scale, the new one is stored and the entities stay, yet the result is still Rescaled.
  if (IsScale(old)) {
    double factor = old / scale;
    doc.TransformGroup(static_cast<int>(g), 0, 0, 0, 0, factor, factor, 0);
  }
  return ScaleChange::Rescaled;
}

std::string ScaleDialogText(double scale) { return IsScale(scale) ? ScaleDenominatorText(scale) : "1"; }

ScaleChange ApplyCustomScale(model::CJwwDoc& doc, std::string_view nameUtf8, std::string_view scaleUtf8) {
  // The name is set before the scale is evaluated, so it stays even when the scale is refused.
  doc.drawingSettings.groupName[doc.drawingSettings.writeGroup & 0xF] = util::Utf8ToSjis(nameUtf8);
  return ApplyGroupScale(doc, util::EvaluateExpression(util::Utf8ToSjis(scaleUtf8)));
}

namespace {

// Up to three values of a combo text: ".." stands for ",", the parts are typed numbers, and
// one part serves for all three.
std::array<double, 3> ComboValues(std::string_view textUtf8) {
  std::string text;
  for (size_t i = 0; i < textUtf8.size(); ++i) {
    // Pairs are taken from the left and the second dot is skipped, so "2..3" becomes "2,3" and
    // "1...5" becomes "1,.5".
    if (textUtf8[i] == '.' && i + 1 < textUtf8.size() && textUtf8[i + 1] == '.') {
      text += ',';
      ++i;
    } else {
      text += textUtf8[i];
    }
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty parts are kept and there is at least one part, even for an empty text, so the
  // single-part rule below covers that too.
  while (true) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::array<double, 3> values{};
  for (size_t i = 0; i < 3 && i < parts.size(); ++i) values[i] = util::EvaluateExpression(util::Utf8ToSjis(parts[i]));
  // "2" gives 2, 2, 2, while "2,3" gives 2, 3 and leaves the third value 0.
  if (parts.size() == 1) values[1] = values[2] = values[0];
  return values;
}

}  // namespace

PasteScale ParseScaleCombo(std::string_view textUtf8, bool rewrite) {
  std::array<double, 3> v = ComboValues(textUtf8);
  PasteScale result{v[0], v[1], std::string(textUtf8)};
  // One value near zero resets both axes and clears the text, whatever `rewrite` says: "2,0"
  // becomes 1 and 1. The absolute value lets negative factors such as "-1,1" through.
  if (std::fabs(result.x) <= 1e-6 || std::fabs(result.y) <= 1e-6) {
    result.x = result.y = 1;
    result.text.clear();
  } else if (rewrite) {
    result.text = Format("%g , %g", result.x, result.y);
  }
  return result;
}

PasteAngle ParseAngleCombo(std::string_view textUtf8, bool rewrite) {
  // Only the first value counts. fmod keeps the sign of the angle, so 370 becomes 10 and -450
  // becomes -90; 360 becomes 0 and so clears the text below.
  PasteAngle result{std::fmod(ComboValues(textUtf8)[0], 360.0), std::string(textUtf8)};
  if (std::fabs(result.degrees) <= 1e-6) {
    result.text.clear();
  } else if (rewrite) {
    result.text = Format("%g", result.degrees);
  }
  return result;
}

PasteAngle NextRightAngle(double degrees) {
  // 300 goes to 30 and 270 to 0. Here a zero angle is written as "0", unlike in ParseAngleCombo,
  // which clears the text.
  double next = std::fmod(degrees + 90, 360.0);
  return {next, Format("%g", next)};
}

}  // namespace planovix::app
