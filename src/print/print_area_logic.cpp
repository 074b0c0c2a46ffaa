/*
 * Converts between the texts of the print area dialog and the numbers behind them, and finds the
 * scale at which a paper fits the printer. What the user types goes through Evaluate, so
 * expressions work for the free scale and for both coordinates. The functions keep no state.
 */
#include "print/print_area_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "print/print_settings.h"
#include "util/evaluator.h"
#include "util/sjis.h"

namespace planovix::print {
namespace {

constexpr int kDefaultPresetIndex = 2;  // 100 %

std::string Printf(const char* format, double a) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

// The evaluator reads what the user typed as the program's own Shift-JIS text.
double Evaluate(std::string_view utf8) { return util::EvaluateExpression(util::Utf8ToSjis(utf8)); }

}  // namespace

std::vector<std::string> ScaleComboItems(std::optional<double> freeScale) {
  // The order must match kScalePresets, because PresetScale takes the item's index; the free scale
  // comes last, at kFreeScaleIndex.
  return {"200% (A4→A2,A3→A1)", "141% (A4→A3,A3→A2)", "100% (A4→A4,A3→A3)",
          " 71% (A3→A4,A2→A3)", " 50% (A2→A4,A1→A3)", " 35% (A0→A3,A1→A4)",
          " 25% (A0→A4,A1→A5)", FreeScaleItem(freeScale)};
}

std::string FreeScaleItem(std::optional<double> freeScale) {
  return freeScale ? Printf("任意倍率 (%f%%)", *freeScale * 100) : "任意倍率";
}

double PresetScale(int index) {
  if (index < 0 || index >= static_cast<int>(kScalePresets.size())) index = kDefaultPresetIndex;
  return kScalePresets[static_cast<size_t>(index)];
}

// Typing 50 gives 0.5. The range is not checked here but in ApplyPrintAreaChoice.
double FreeScaleFromText(std::string_view text) { return Evaluate(text) / 100; }

std::optional<double> FittingScale(double paperWidth, double paperHeight, double printableWidth,
                                   double printableHeight) {
  // The negated comparison also refuses sizes that are NaN.
  if (!(paperWidth > 0 && paperHeight > 0 && printableWidth > 0 && printableHeight > 0)) return std::nullopt;
  const double fit = std::min(printableWidth / paperWidth, printableHeight / paperHeight);
  if (fit >= 1) return std::nullopt;
  // Rounded down because rounding up could push the paper past the printable area: 420 × 297 on
  // 287 × 200 gives min(0.6833, 0.6734), hence 0.673.
  const double scale = std::floor(fit * 1000) / 1000;
  if (scale < kMinPrintScale) return std::nullopt;
  return scale;
}

std::string FormatBasePoint(model::Point2 p) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%f, %f", p.x, p.y);
  return buffer;
}

std::optional<model::Point2> ParseBasePoint(std::string_view text) {
  // The first comma divides the text, so the x expression cannot contain one; all that follows
  // goes to the evaluator as y.
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  model::Point2 p{Evaluate(text.substr(0, comma)), Evaluate(text.substr(comma + 1))};
  // One coordinate out of range resets both, so "12, 20000" gives (0, 0). The negated form catches
  // NaN as well.
  if (!(std::fabs(p.x) < kBasePointLimit) || !(std::fabs(p.y) < kBasePointLimit)) return model::Point2{};
  return p;
}

}  // namespace planovix::print
