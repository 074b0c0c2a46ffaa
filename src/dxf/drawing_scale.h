#pragma once
// The scale and paper a drawing of real size is placed at: the usual scales, the smallest
// paper that holds the drawing.
#include <cstdint>
#include <optional>
#include <string_view>

namespace planovix::dxf {

struct Placement {
  double scale;     // the group scale, a denominator: 100 is 1/100
  uint32_t paper;   // paper code
};

// `width` × `height` real millimetres. Without a scale: the largest of the usual scales
// (1/1, 1/2, 1/5, 1/10, ... 1/1000, 1/2000, ...) at which the drawing fits an A3 sheet; then
// the smallest paper (A4 to A0, 2A to 5A, 10m, 50m, 100m) that holds it at that scale. A given
// scale or paper stands; a given paper alone takes the largest usual scale that fits it.
Placement ChoosePlacement(double width, double height, std::optional<double> scale,
                          std::optional<uint32_t> paper);

// The paper code of a paper name ("A3", "2A", "10m", case ignored); none for other names.
std::optional<uint32_t> PaperCodeOf(std::string_view name);

}  // namespace planovix::dxf
