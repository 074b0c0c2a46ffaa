#pragma once
// The palette file: one "name,colour" line per palette entry in index order, the colour a
// COLORREF in decimal right-aligned in eight columns. Shift-JIS text with CR LF line ends,
// kept in the data folder. The pen list file (model/pen_list_file.h) has the same lines.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/palette.h"

namespace planovix::model {

inline constexpr std::string_view kPaletteFileName = "planovix.rgb";

// The palette file in the data folder; empty when the folder cannot be determined.
std::filesystem::path PaletteFilePath();

// The usable lines of a palette or pen list file in order: a line with fewer than two
// fields is skipped and takes no index.
std::vector<PaletteEntry> ParsePaletteText(std::string_view text);

// A colour field: its leading decimal integer after blanks and an optional sign (no digits
// give 0, a value beyond 32 bits is held at the nearest limit), masked to 24 bits.
uint32_t ParseColorField(std::string_view field);

// The bytes of a palette file. A name that holds a comma or begins with a quote is quoted
// so that it reads back as it was.
std::string FormatPaletteFile(const TDPalette& palette);

// Replaces the file at `path` atomically, making its folder when missing.
bool WritePaletteFile(const std::filesystem::path& path, const TDPalette& palette);
// Writes the palette file of the data folder; says so when there is no data folder.
void WritePaletteFile(const TDPalette& palette);

// The built-in palette with its first entries replaced by the usable lines of the file at
// `path` (lines beyond the palette are ignored). Returns false, leaving the built-in
// entries, when the file cannot be read. Never writes.
bool LoadPalette(TDPalette& palette, const std::filesystem::path& path);

// The palette every canvas starts with: LoadPalette, and when the file does not exist it is
// written with the built-in palette so that the user has one to edit.
void BuildPalette(TDPalette& palette, const std::filesystem::path& path);
void BuildPalette(TDPalette& palette);

}  // namespace planovix::model
