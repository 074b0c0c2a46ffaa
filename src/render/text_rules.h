#pragma once
// The two rules a text entity's string passes before it is laid out: a trailing "^n" (n from
// 1 to 9) condenses the text by n half cells, and trailing dots spread the text over the width
// the dots would have taken.
#include <optional>
#include <string>
#include <string_view>

namespace planovix::render {

struct PreparedText {
  std::u16string text;
  double w = 0;  // character width
  double s = 0;  // character spacing
};

// `sjisText` is the entity's Shift-JIS string, w, h, s its character sizes, angle its text
// angle in degrees. nullopt when nothing is to be drawn.
std::optional<PreparedText> PrepareText(std::string_view sjisText, double w, double h, double s,
                                        double angle);

}  // namespace planovix::render
