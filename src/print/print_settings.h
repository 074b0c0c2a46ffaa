#pragma once
// What the user decides before anything is printed or exported: the output kind, colour, the
// print scale and the print area it gives on the current printer, the print base point kept
// for the runs over page files, and the six header and footer slots. The view owns one; the
// print area dialog and the printer setup change it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/drawing_settings.h"
#include "model/geometry.h"

namespace planovix::print {

enum class OutputKind { Vector = 1, Raster = 2, Metafile = 3, Jpeg = 4 };

inline constexpr int kSlotCount = 6;  // header left, centre, right; footer left, centre, right
inline constexpr std::string_view kDefaultSlotFont = "ＭＳ ゴシック";
inline constexpr double kDefaultSlotSize = 9;  // points

// The scale presets of the print area dialog by combo index; index 7 is a free scale.
inline constexpr std::array<double, 7> kScalePresets = {2, 1.41, 1, 0.71, 0.5, 0.35, 0.25};
inline constexpr int kFreeScaleIndex = 7;
inline constexpr double kMinPrintScale = 0.25, kMaxPrintScale = 2;

inline constexpr std::string_view kScaleRangeMessage = "倍率は、25%～200% の範囲で指定してください";
inline constexpr std::string_view kNoPrinterMessage =
    "プレビュー又はプリンタの設定で出力サイズを設定してください";

// One header or footer place. Texts and font names are UTF-8 in memory.
struct HeaderFooterSlot {
  std::string text;
  std::string font{kDefaultSlotFont};
  double size = kDefaultSlotSize;
};

using Slots = std::array<HeaderFooterSlot, kSlotCount>;

struct PrintSettings {
  OutputKind outputKind = OutputKind::Vector;
  int colourPrinting = 0;  // 1 prints and exports in colour; anything else in black
  double printScale = 0.5;
  // The print area in drawing millimetres (the printer's page divided by the print scale),
  // shown on screen around the print base point while known.
  double areaWidth = 0, areaHeight = 0;
  bool areaKnown = false;
  Slots headerFooter;
  int pageCounter = 0;  // the page number of the header and footer in a page-continuous run
  // The print base point last chosen in the print area dialog. The runs over page files put
  // it into every page file they open, so that all pages print the same area; until the
  // dialog has chosen one, each file keeps its own.
  std::optional<model::Point2> savedOrigin;
  // The run over page files under way, if any: its output kind and whether it is one job.
  struct Run {
    OutputKind kind = OutputKind::Vector;
    bool pageContinuous = false;
  };
  std::optional<Run> run;

  bool colour() const { return colourPrinting == 1; }
};

// The combo index the print area dialog opens with: the first preset equal to the scale
// truncated to hundredths, else the free scale.
int PresetIndexForScale(double scale);

// The print area of a page of widthMm × heightMm at the settings' scale (0 × 0, not known,
// for a page without size).
void SetPrintArea(PrintSettings& settings, double widthMm, double heightMm);

// What the print area dialog gave back on OK or on "原点変更".
struct PrintAreaChoice {
  double scale = 1;
  double originX = 0, originY = 0;
  std::array<std::string, kSlotCount> texts;
};

// Takes the dialog's choice over: the texts always; a scale outside 25 %-200 % is told and
// leaves the view at scale 1 with the drawing unchanged (false); otherwise the scale and the
// base point go to the view and the drawing, and the base point is kept as the saved one.
bool ApplyPrintAreaChoice(PrintSettings& settings, model::DrawingSettings& drawing,
                          const PrintAreaChoice& choice);

// Puts the saved print base point into a drawing just opened by a run over page files.
void RestoreSavedOrigin(const PrintSettings& settings, model::DrawingSettings& drawing);

}  // namespace planovix::print
