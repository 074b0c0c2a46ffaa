#pragma once
// Arc solids of every kind whose flatness is no number, infinite or absurdly large: the shapes
// that once kept the drawing library busy for seconds each. Built in memory.
#include <cstdint>
#include <vector>

#include "model/jww_doc.h"

namespace planovix::test {

// The flatness values of the hostile solids: NaN, ±infinity, ±1e300 and ±1e12.
std::vector<double> HostileFlatnesses();

// One solid of each arc kind (sector, segment, corner, ring, band, outline) for each hostile
// flatness, centred on (cx, cy) with radius 20 (a second radius of 10), from angle 0 to a
// quarter turn, filled with `color` (a COLORREF).
void AddHostileArcSolids(model::CJwwDoc& doc, double cx, double cy, uint32_t color);

// The sector of flatness 1e12 alone: it reaches 2e13 above its centre, and so covers the
// strip from x = cx to cx + 20 above cy wherever a drawing of ordinary size looks.
void AddTallSector(model::CJwwDoc& doc, double cx, double cy, uint32_t color);

}  // namespace planovix::test
