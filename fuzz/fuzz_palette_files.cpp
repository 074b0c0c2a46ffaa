// Any bytes as a palette file, a pen list file and a CSV line. The readers must not fail, and
// a palette written from what was read must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/palette.h"
#include "model/palette_file.h"
#include "model/pen_list_file.h"
#include "util/split_csv_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  size_t fieldBytes = 0;
  for (const std::string& field : planovix::util::SplitCsvLine(text)) fieldBytes += field.size();
  if (fieldBytes > text.size()) std::abort();

  std::vector<planovix::model::PaletteEntry> lines = planovix::model::ParsePaletteText(text);
  planovix::model::TDPalette palette;
  for (const auto& line : lines) {
    if (line.color > planovix::model::kColorRefMask) std::abort();
    palette.Append(line.name, line.color);
  }
  if (planovix::model::ParsePaletteText(planovix::model::FormatPaletteFile(palette)) != lines) {
    std::abort();
  }

  planovix::model::PenListGrid grid = planovix::model::MakePenListGrid(lines);
  if (grid.rows.size() != lines.size() || (!lines.empty() && !grid.headerTint)) std::abort();
  return 0;
}
