#pragma once
// The pen list file: lines like the palette file's, one per pen row of the print pen width
// table, each giving that row's tint. The program reads it and never writes it; without one
// the table has its header only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/palette.h"

namespace planovix::model {

inline constexpr std::string_view kPenListFileName = "planovix.npt";

// The pen list file in the data folder; empty when the folder cannot be determined.
std::filesystem::path PenListFilePath();

struct PenListRow {
  std::string label;             // the first cell: the number of the line the row was made for
  std::optional<uint32_t> tint;  // background of the second cell (COLORREF)
};

// The rows of the table below its header. Rows are made one per usable line k, labelled k;
// the colour of line k tints table row k counting the header as row 0, so the first line's
// colour lands on the header and the last row made has no tint. The table fills its pen rows
// from row 1, so row n shows the colour of line n.
struct PenListGrid {
  std::optional<uint32_t> headerTint;
  std::vector<PenListRow> rows;
};

PenListGrid MakePenListGrid(const std::vector<PaletteEntry>& lines);

// Reads the file at `path`; false, with a header-only grid, when it cannot be read.
bool ReadPenListFile(const std::filesystem::path& path, PenListGrid& grid);
// Reads the pen list file of the data folder; says so when there is no data folder.
PenListGrid ReadPenListFile();

}  // namespace planovix::model
