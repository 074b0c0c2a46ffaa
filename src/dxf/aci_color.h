#pragma once
// The 256 indexed colours every DXF reader knows, for readers that ignore true colours.
#include <cstdint>

namespace planovix::dxf {

// The index whose colour lies nearest to `rgb` (0xRRGGBB), between 1 and 255. Index 7, the
// reader's foreground, stands for black: drawings are printed on white.
int NearestAci(uint32_t rgb);

// The colour (0xRRGGBB) of an index between 1 and 255, 7 being black; other indices are black.
uint32_t AciRgb(int index);

}  // namespace planovix::dxf
