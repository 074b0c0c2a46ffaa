#pragma once
// The status bar's panes, the texts they show, the four pane popups and the paper, group,
// layer and scale changes behind them. Plain functions on the drawing settings so that the
// window and the tests use the same rules. Texts are UTF-8; names in the drawing are
// Shift-JIS and are converted here.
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

// Pane flags: resize to the text, react to clicks, hand cursor, double/single click, left/
// right/middle button.
inline constexpr uint32_t kPaneFitText = 0x1, kPaneClickable = 0x2, kPaneHandCursor = 0x4;
inline constexpr uint32_t kPaneDoubleClick = 0x100, kPaneSingleClick = 0x200;
inline constexpr uint32_t kPaneLeft = 0x1000, kPaneRight = 0x2000, kPaneMiddle = 0x4000;

struct PaneInfo {
  int id;
  std::string_view initialText;
  std::string_view tooltip;
  uint32_t flags;
};
inline constexpr int kPaneCount = 8;
// Where each pane stands in the status bar (the order of StatusPanes()).
namespace pane_index {
inline constexpr int kMessage = 0;
inline constexpr int kPaper = 1;
inline constexpr int kGroup = 2;
inline constexpr int kScale = 3;
inline constexpr int kLayer = 4;
inline constexpr int kCaps = 5;
inline constexpr int kNum = 6;
inline constexpr int kScroll = 7;
}  // namespace pane_index
const std::array<PaneInfo, kPaneCount>& StatusPanes();
// Flags as a pane stores them: a single or double click and a button are always named.
uint32_t NormalisePaneFlags(uint32_t flags);

// A text set on a pane: the part before the first line feed is shown, the part after it
// replaces the tooltip.
struct PaneText {
  std::string shown;
  std::string tooltip;  // empty when the text held no line feed
  bool hasTooltip = false;
};
PaneText SplitPaneText(std::string_view text);

std::string PaperPaneText(const model::DrawingSettings& settings);
std::string ScalePaneText(const model::DrawingSettings& settings);
std::string GroupPaneText(const model::DrawingSettings& settings);
std::string LayerPaneText(const model::DrawingSettings& settings);

// One item of a pane popup.
struct PopupItem {
  int command;
  std::string text;
  bool enabled = true;
  bool checked = false;
};

// Paper popup: twelve papers, then the codes they set.
inline constexpr int kPaperItemCount = 12;
inline constexpr std::array<uint32_t, kPaperItemCount> kPaperCodes = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14};
std::vector<PopupItem> PaperPopup(const model::DrawingSettings& settings);
// The item the popup marks for a paper code.
int MarkedPaperItem(int64_t paperCode);

// Scale popup: thirteen scales and "カスタム".
inline constexpr std::array<double, 13> kScaleDenominators = {1, 2, 5, 10, 20, 30, 50, 100, 200, 300, 500, 600, 1000};
std::vector<PopupItem> ScalePopup(const model::DrawingSettings& settings);

// Group and layer popups: sixteen items and the item of the group or layer table.
std::vector<PopupItem> GroupPopup(const model::DrawingSettings& settings);
std::vector<PopupItem> LayerPopup(const model::DrawingSettings& settings);

// The paper command of item `item` (0..11): sets the paper code. The caller refits (hint 1).
void ApplyPaperItem(model::DrawingSettings& settings, int item);
// Makes group `group` the write group; false, changing nothing, when it is protected.
bool ApplyWriteGroup(model::DrawingSettings& settings, int group);
// Makes layer `layer` of the write group its write layer; false when it is protected.
bool ApplyWriteLayer(model::DrawingSettings& settings, int layer);

// Whether a stored scale denominator is a scale at all: files can hold 0 or less, which gives
// the group no size to keep.
bool IsScale(double scale);
// A denominator as the scale pane and the group popup show it: its integer part (2.5 reads 2),
// a denominator below 1 as it is (0.5), "-" for one that is no scale.
std::string ScaleDenominatorText(double scale);

// Gives the write group the scale denominator `scale`, rescaling its entities about the
// origin by old ÷ new (not when the old one is no scale: there is no size to keep). Takes no
// undo checkpoint: a scale is a view choice.
enum class ScaleChange { Unchanged, Refused, Rescaled };
ScaleChange ApplyGroupScale(model::CJwwDoc& doc, double scale);
// The denominator as the custom scale dialog offers it, always one the dialog accepts: the
// integer part (when 1 or more), a denominator below 1 as it is, 1 for one that is no scale.
std::string ScaleDialogText(double scale);
// The custom scale dialog's OK: the name (UTF-8) and the typed denominator.
ScaleChange ApplyCustomScale(model::CJwwDoc& doc, std::string_view nameUtf8, std::string_view scaleUtf8);

// The edit-aid bar's combos.
struct PasteScale {
  double x = 1, y = 1;
  std::string text;  // the combo text after parsing
};
// `rewrite` is true on selection change and loss of focus, when the text is rewritten from
// the values.
PasteScale ParseScaleCombo(std::string_view textUtf8, bool rewrite);
struct PasteAngle {
  double degrees = 0;
  std::string text;
};
PasteAngle ParseAngleCombo(std::string_view textUtf8, bool rewrite);
// The "90度毎" button.
PasteAngle NextRightAngle(double degrees);

inline constexpr std::array<std::string_view, 11> kScaleComboItems = {
    "(無指定)", "0.5 , 0.5", "-1 , 1", " 1 ,-1", "-1,-1", " 2, 2", " 5, 5", "10,10", "50,50", "100,100", "1000,1000"};
inline constexpr std::array<std::string_view, 12> kAngleComboItems = {
    "(無指定)", "15", "30", "45", "60", "75", "90", "-75", "-60", "-45", "-30", "-15"};

}  // namespace planovix::app
