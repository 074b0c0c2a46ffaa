#pragma once
// The palette editor without its dialog: the rows it shows (entry 0, the background, first),
// starting them afresh from the built-in tables or the drawing's pen colours, and writing them
// back to the palette file and into a view's palette.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/drawing_settings.h"
#include "model/palette.h"

namespace planovix::app {

// The editor's own menu.
namespace palette_cmd {
inline constexpr int kBuiltin = 32963;     // "PLNVパレット(&G)"
inline constexpr int kJwwOnWhite = 32968;  // "Jww背景:白(&W)"
inline constexpr int kJwwOnBlack = 32969;  // "Jww背景:黒(&B)"
inline constexpr int kJwwPrint = 32971;    // "Jwwプリント色(&J)"
inline constexpr int kScreenPens = 32956;  // "画面色(&S)"
inline constexpr int kPrintPens = 32961;   // "印刷色(&P)"
}  // namespace palette_cmd

struct PaletteMenuItem {
  int command;
  const char* text;
};
// "新規(&N)" and "開く(&O)" of the "ファイル(&F)" menu.
const std::vector<PaletteMenuItem>& PaletteNewItems();
const std::vector<PaletteMenuItem>& PaletteOpenItems();

inline constexpr int kPenColorsCopied = 9;  // pens 0 to 8

// The rows of the palette file at `path`, one per usable line. A file that does not exist
// yet gives the built-in palette, which is what the file holds once a view has been opened.
std::vector<model::PaletteEntry> ReadPaletteRows(const std::filesystem::path& path);

// The "No" column: "背景" for the first row, the entry number for the others.
std::string PaletteRowLabel(int row);
// A colour's name when it is picked rather than named: "RRGGBB" in hexadecimal.
std::string HexColorName(uint32_t colorRef);
uint32_t ColorRef(int red, int green, int blue);

// One of the menu's new or open commands on the rows; false for any other command. Existing
// rows are filled, none are added.
bool StartPaletteAfresh(std::vector<model::PaletteEntry>& rows, int command, const model::DrawingSettings& settings);
// A colour chosen for one row: the colour and its hexadecimal name.
void SetRowColor(std::vector<model::PaletteEntry>& rows, int row, uint32_t colorRef);

// Replaces the palette file with the rows, atomically: when it cannot be written the old file
// stays whole and `error` says why.
bool WritePaletteRows(const std::filesystem::path& path, const std::vector<model::PaletteEntry>& rows,
                      std::string* error);
// Row r sets entry r of `palette`; entries the palette does not have are left alone.
void ApplyPaletteRows(const std::vector<model::PaletteEntry>& rows, model::TDPalette& palette);

}  // namespace planovix::app
