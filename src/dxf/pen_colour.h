#pragma once
// Which pen a colour read from a DXF file stands for: the same rule for reading a file and for
// writing one, so that writing knows when a pen number must travel with the entity.
#include <cstdint>

#include "model/palette.h"

namespace planovix::dxf {

// The standard pen (1 to 9) whose palette colour lies nearest to `rgb` (0xRRGGBB); the lowest
// number among equals.
int NearestPen(const model::TDPalette& palette, uint32_t rgb);

// The pen of a fill: a standard pen of exactly that colour, else the fill's own colour
// (pen 10, `CDataSolid::kOwnColorPen`).
int FillPen(const model::TDPalette& palette, uint32_t rgb);

// 0x00BBGGRR and 0xRRGGBB, either way round.
constexpr uint32_t SwapRedBlue(uint32_t color) {
  return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

}  // namespace planovix::dxf
