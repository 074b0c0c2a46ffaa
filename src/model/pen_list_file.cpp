/*
 * Loads the tints of the pen table: the file's bytes pass through the palette parser, and
 * MakePenListGrid spreads the parsed colours over header and rows.
 */
#include "model/pen_list_file.h"

#include <cstdint>
#include <string_view>

#include "model/palette_file.h"
#include "util/data_folder.h"
#include "util/file_bytes.h"
#include "util/messages.h"

namespace planovix::model {

std::filesystem::path PenListFilePath() {
  std::filesystem::path folder = util::DataFolder();
  return folder.empty() ? folder : folder / kPenListFileName;
}

PenListGrid MakePenListGrid(const std::vector<PaletteEntry>& lines) {
  PenListGrid grid;
  for (size_t k = 0; k < lines.size(); ++k) {
    grid.rows.push_back({std::to_string(k), std::nullopt});
    // Three lines make rows 0, 1 and 2: colour 0 tints the header, colour 1 rows[0], colour 2
    // rows[1], and rows[2] stays untinted.
    if (k == 0) {
      grid.headerTint = lines[k].color;
    } else {
      grid.rows[k - 1].tint = lines[k].color;
    }
  }
  return grid;
}

bool ReadPenListFile(const std::filesystem::path& path, PenListGrid& grid) {
  // Cleared first, so a failed read leaves no rows from an earlier call.
  grid = {};
  std::vector<uint8_t> bytes;
  if (!util::ReadFileBytes(path, bytes, nullptr, util::kMaxDataFileBytes)) return false;
  grid = MakePenListGrid(
      ParsePaletteText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  return true;
}

PenListGrid ReadPenListFile() {
  PenListGrid grid;
  std::filesystem::path path = PenListFilePath();
  if (path.empty()) {
    util::ShowMessageF("パレットファイルの読み込みに失敗しました");
    return grid;
  }
  // The result is dropped because an unreadable file already leaves the header-only grid.
  ReadPenListFile(path, grid);
  return grid;
}

}  // namespace planovix::model
