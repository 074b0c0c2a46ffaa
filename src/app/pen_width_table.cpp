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
}  // namespace

std::vector<PenWidthRow> PenWidthRows(const model::CJwwDoc& doc, double resolution) {
  const model::DrawingSettings& s = doc.drawingSettings;
  if (resolution == 0) resolution = 1;
  std::vector<PenWidthRow> rows;
  for (int pen = 1; pen <= 9; ++pen) {
    double v = s.printPenWidth[static_cast<size_t>(pen)];
    double width = doc.realWidthMode ? v * 0.01 : v / (resolution / 25.4);
    char name[32];
    std::snprintf(name, sizeof name, "ペン%d", pen);
    rows.push_back({name, Format("%.2f", width), Format("%.1f", s.pointRadius[static_cast<size_t>(pen)])});
  }
  for (int pen = 101; pen <= 355; ++pen) {
    size_t i = static_cast<size_t>(pen);
    rows.push_back({util::SjisToUtf8(s.extColorName[i - model::kExtPenFirst]),
                    Format("%.2f", s.printPenWidth[i] / 100.0), Format("%.2f", s.pointRadius[i])});
  }
  return rows;
}

}  // namespace planovix::app
