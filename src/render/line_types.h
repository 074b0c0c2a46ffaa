#pragma once
// The dash patterns of the line types: dash, gap, dash, ... in dash units (a unit is 1/25.4
// inch on screen and keeps its length in millimetres on paper).
#include <span>

namespace planovix::render {

// The pattern of a line type; empty for the solid types (1, the zigzag types 10 to 15, and
// every number without a pattern).
std::span<const float> LineTypePattern(int lineType);

// Line type 9 is for construction: it is shown on screen and never printed.
inline constexpr int kAuxiliaryLineType = 9;

constexpr bool IsZigzagLineType(int lineType) { return lineType >= 10 && lineType <= 15; }

}  // namespace planovix::render
