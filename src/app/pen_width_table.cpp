/*
 * Turns the drawing's print pen settings into display rows. Both functions walk the same pen list,
 * so row n of the values and row n of the default grid belong to the same pen.
 */
#include "app/pen_width_table.h"

#include <cstdio>

#include "util/sjis.h"

namespace planovix::app {
namespace {
std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The pens the table lists, in its order: 1 to 9, then the extended pens 101 to 355.
constexpr int kLastPen = 9, kFirstExtPen = 101, kLastExtPen = 355;
std::vector<int> TablePens() {
  std::vector<int> pens;
  for (int pen = 1; pen <= kLastPen; ++pen) pens.push_back(pen);
  for (int pen = kFirstExtPen; pen <= kLastExtPen; ++pen) pens.push_back(pen);
  return pens;
}

}  // namespace

std::vector<PenWidthRow> PenWidthRows(const model::CJwwDoc& doc, double resolution) {
  const model::DrawingSettings& s = doc.drawingSettings;
  // Keeps the dots-to-millimetres division below from dividing by zero.
  if (resolution == 0) resolution = 1;
  std::vector<PenWidthRow> rows;
  for (int pen : TablePens()) {
    const size_t i = static_cast<size_t>(pen);
    if (pen <= kLastPen) {
      double v = s.printPenWidth[i];
      // In real width mode the value is in hundredths of a millimetre; otherwise it is in dots,
      // divided by the dots per millimetre. At 300 dpi, 3 dots give 3 / 11.81, shown as "0.25".
      double width = doc.realWidthMode ? v * 0.01 : v / (resolution / 25.4);
      char name[32];
      std::snprintf(name, sizeof name, "ペン%d", pen);
      rows.push_back({name, Format("%.2f", width), Format("%.1f", s.pointRadius[i])});
    } else {
      // Extended pens always count in hundredths, whatever the mode or resolution. Their names are
      // stored from index 0, hence the subtraction.
      rows.push_back({util::SjisToUtf8(s.extColorName[i - model::kExtPenFirst]),
                      Format("%.2f", s.printPenWidth[i] / 100.0), Format("%.2f", s.pointRadius[i])});
    }
  }
  return rows;
}

model::PenListGrid DefaultPenListGrid(const model::CJwwDoc& doc) {
  model::PenListGrid grid;
  for (int pen : TablePens()) {
    grid.rows.push_back({std::to_string(pen), doc.drawingSettings.printPenColor[static_cast<size_t>(pen)]});
  }
  return grid;
}

}  // namespace planovix::app
