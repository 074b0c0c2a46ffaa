#pragma once
// The built-in "PLNV" palette: 204 named colours, used as they are and as the base the palette
// file overrides.
#include <span>
#include <string_view>

#include "model/palette.h"

namespace planovix::model {

struct BuiltinColor {
  std::string_view name;
  unsigned char red, green, blue;
};

inline constexpr int kBuiltinPaletteSize = 204;

std::span<const BuiltinColor> BuiltinPaletteTable();

// Replaces the palette's entries with the built-in ones.
void BuildBuiltinPalette(TDPalette& palette);
// A new palette of the built-in entries.
TDPalette BuiltinPalette();

}  // namespace planovix::model
