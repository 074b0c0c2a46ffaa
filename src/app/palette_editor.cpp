/*
 * Holds the palette being edited as a plain vector of name and colour rows, where the row index is
 * the palette entry number. The rows come from a file or the built-in palette, can then be
 * refilled by a menu command or recoloured one at a time, and finally go to a file or into a live
 * palette. Refilling and recolouring work in place and keep the row count. Colours are packed
 * integers with red in the low byte, then green, then blue, and both the packing and the
 * hexadecimal naming depend on that order.
 */
#include "app/palette_editor.h"

#include <array>
#include <cstdio>
#include <span>
#include <string_view>
#include <system_error>

#include "model/builtin_palette.h"
#include "model/palette_file.h"
#include "util/data_folder.h"
#include "util/file_bytes.h"

namespace planovix::app {
namespace {

// A table entry's position decides which row it fills, so reordering a table moves colours to
// other palette entries. Entry 0 is the background, which is why the on-black table starts with
// black and the on-white one with white.
struct TableColor {
  std::string_view name;
  unsigned char red, green, blue;
};
using ThirteenColors = std::array<TableColor, 13>;

// The thirteen-entry tables of the CAD program's own colour schemes.
constexpr ThirteenColors kJwwPrintColors = {{{"white", 255, 255, 255},
                                             {"cyan", 0, 255, 255},
                                             {"black", 0, 0, 0},
                                             {"green", 0, 255, 0},
                                             {"yellow", 255, 255, 0},
                                             {"magenta", 255, 0, 255},
                                             {"blue", 0, 0, 255},
                                             {"green50", 0, 128, 128},
                                             {"red", 255, 0, 0},
                                             {"gray", 192, 192, 192},
                                             {"pink50", 255, 128, 255},
                                             {"pink", 255, 0, 255},
                                             {"red", 255, 0, 0}}};
constexpr ThirteenColors kJwwOnBlackColors = {{{"black", 0, 0, 0},
                                               {"cyan", 0, 255, 255},
                                               {"white", 255, 255, 255},
                                               {"green", 0, 255, 0},
                                               {"yellow", 255, 255, 0},
                                               {"magenta", 192, 0, 192},
                                               {"blue", 32, 32, 255},
                                               {"green50", 0, 128, 128},
                                               {"red75", 160, 0, 0},
                                               {"gray", 128, 128, 128},
                                               {"pink50", 192, 128, 128},
                                               {"pink", 255, 0, 200},
                                               {"red", 0, 255, 255}}};
constexpr ThirteenColors kJwwOnWhiteColors = {{{"white", 255, 255, 255},
                                               {"green75blue75", 0, 192, 192},
                                               {"black", 0, 0, 0},
                                               {"green75", 0, 192, 0},
                                               {"red75green75", 192, 192, 0},
                                               {"red75blue75", 192, 0, 192},
                                               {"blue", 0, 0, 255},
                                               {"green50blue50", 0, 128, 128},
                                               {"redblue50", 255, 0, 128},
                                               {"gray", 192, 192, 192},
                                               {"pink50", 255, 128, 255},
                                               {"pink", 255, 0, 255},
                                               {"red", 255, 0, 0}}};

// Stops at the shorter of the two, so rows past the table's end keep their old name and colour. It
// is a template because the built-in table need not have the same type as the thirteen-entry ones;
// it only needs size(), indexing and the same field names.
template <typename Table>
void FillFromTable(std::vector<model::PaletteEntry>& rows, const Table& table) {
  for (size_t r = 0; r < rows.size() && r < table.size(); ++r) {
    rows[r] = {std::string(table[r].name), ColorRef(table[r].red, table[r].green, table[r].blue)};
  }
}

// Pen colours carry no names, so each row goes through SetRowColor and is named by its hexadecimal
// value. At most the first nine rows change, pen 0 going to row 0; later rows keep what they had.
void FillFromPens(std::vector<model::PaletteEntry>& rows, std::span<const uint32_t> pens) {
  for (size_t r = 0; r < rows.size() && r < kPenColorsCopied && r < pens.size(); ++r) SetRowColor(rows, static_cast<int>(r), pens[r]);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Each command is one that StartPaletteAfresh handles; a new item needs a case there
// too.
const std::vector<PaletteMenuItem>& PaletteNewItems() {
  static const std::vector<PaletteMenuItem> items = {{palette_cmd::kBuiltin, "PLNVパレット(&G)"},
                                                     {palette_cmd::kJwwOnWhite, "Jww背景:白(&W)"},
                                                     {palette_cmd::kJwwOnBlack, "Jww背景:黒(&B)"},
                                                     {palette_cmd::kJwwPrint, "Jwwプリント色(&J)"}};
  return items;
}

const std::vector<PaletteMenuItem>& PaletteOpenItems() {
  static const std::vector<PaletteMenuItem> items = {{palette_cmd::kScreenPens, "画面色(&S)"},
                                                     {palette_cmd::kPrintPens, "印刷色(&P)"}};
  return items;
}

std::vector<model::PaletteEntry> ReadPaletteRows(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return model::BuiltinPalette().entries();
  // A file that exists but cannot be read gives no rows, unlike a missing one. Since the fill
  // commands never add rows, an empty result stays empty through them.
  if (!util::ReadFileBytes(path, bytes, nullptr, util::kMaxDataFileBytes)) return {};
  return model::ParsePaletteText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string PaletteRowLabel(int row) { return row == 0 ? "背景" : std::to_string(row); }

std::string HexColorName(uint32_t c) {
  // Six digits and the terminating zero need seven bytes. The masks below hold each part to two
  // digits, so the text always fits.
  char buffer[8];
  // Red is printed first although it sits in the lowest byte: 0x0080FF gives "FF8000".
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return buffer;
}

// Each part is cut to its low eight bits, not clamped, so 256 becomes 0. For example, (192, 128,
// 128) packs to 0x8080C0.
uint32_t ColorRef(int red, int green, int blue) {
  return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
         static_cast<uint32_t>(blue & 0xFF) << 16;
}

// True means the command was recognised, not that a row changed: with empty rows it still returns
// true. An unknown command leaves the rows untouched.
bool StartPaletteAfresh(std::vector<model::PaletteEntry>& rows, int command, const model::DrawingSettings& settings) {
  switch (command) {
    case palette_cmd::kBuiltin: FillFromTable(rows, model::BuiltinPaletteTable()); return true;
    case palette_cmd::kJwwOnWhite: FillFromTable(rows, kJwwOnWhiteColors); return true;
    case palette_cmd::kJwwOnBlack: FillFromTable(rows, kJwwOnBlackColors); return true;
    case palette_cmd::kJwwPrint: FillFromTable(rows, kJwwPrintColors); return true;
    case palette_cmd::kScreenPens: FillFromPens(rows, settings.screenPenColor); return true;
    case palette_cmd::kPrintPens: FillFromPens(rows, settings.printPenColor); return true;
    default: return false;
  }
}

void SetRowColor(std::vector<model::PaletteEntry>& rows, int row, uint32_t colorRef) {
  // A row outside the list is ignored without a report, which also covers -1 for no selection.
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
  // Masked before naming, so that the stored name and the stored colour come from the same value.
  uint32_t color = colorRef & model::kColorRefMask;
  rows[static_cast<size_t>(row)] = {HexColorName(color), color};
}

// Builds a temporary palette from the rows in order, so that row r is written as the r-th appended
// entry, and formats that.
bool WritePaletteRows(const std::filesystem::path& path, const std::vector<model::PaletteEntry>& rows,
                      std::string* error) {
  model::TDPalette palette;
  for (const model::PaletteEntry& row : rows) palette.Append(row.name, row.color);
  std::string bytes = model::FormatPaletteFile(palette);
  std::error_code ec;
  // The outcome in ec is not looked at; success or failure is judged by the write below alone.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return util::WriteFileBytesAtomically(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                        error);
}

// Writes by index, so palette entries beyond the last row are not touched.
void ApplyPaletteRows(const std::vector<model::PaletteEntry>& rows, model::TDPalette& palette) {
  for (size_t r = 0; r < rows.size(); ++r) palette.Set(static_cast<int>(r), rows[r].name, rows[r].color);
}

}  // namespace planovix::app
