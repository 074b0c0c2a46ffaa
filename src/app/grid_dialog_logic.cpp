/*
 * Converts the grid dialog's texts to number pairs and back, and applies them to the canvas.
 */
#include "app/grid_dialog_logic.h"

#include <cstdio>

#include "util/evaluator.h"
#include "util/sjis.h"

namespace planovix::app {

std::string FormatPair(double x, double y) {
  char buffer[96];
  // %g keeps six significant digits, so 1234567 is shown as 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%g, %g", x, y);
  return buffer;
}

bool ParsePair(std::string_view text, double& x, double& y) {
  // Splits at the first comma; without one, x and y stay untouched.
  size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  x = util::EvaluateExpression(util::Utf8ToSjis(text.substr(0, comma)));
  y = util::EvaluateExpression(util::Utf8ToSjis(text.substr(comma + 1)));
  return true;
}

bool ApplyGridSettings(edit::ViewCanvas& canvas, std::string_view originText, std::string_view spacingText, bool visible) {
  edit::GridSettings grid;
  // Both pairs are parsed into a local, so a failure leaves the canvas's grid unchanged.
  if (!ParsePair(originText, grid.originX, grid.originY) || !ParsePair(spacingText, grid.spacingX, grid.spacingY)) {
    return false;
  }
  grid.subdivisions = 5;
  grid.visible = visible;
  canvas.SetGrid(grid);
  return true;
}

}  // namespace planovix::app
