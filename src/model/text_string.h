#pragma once
// The grammar of the control sequences inside text strings ("^" sequences) and the text
// width it gives. The grammar works on UTF-16 units; drawing strings are Shift-JIS, decoded
// unit by unit as they are measured.
#include <cstddef>
#include <string_view>
#include <vector>

namespace planovix::model {

// Half-width characters advance half a cell: ASCII and half-width katakana.
constexpr bool IsHalfWidth(char16_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

enum class TextAdvance { None, Half, Full };

// One step of the walk over a string: a glyph, a control sequence, or a caret that starts no
// sequence (not drawn, advancing half a cell; the character after it is a step of its own).
struct TextStep {
  enum class Kind { Glyph, Sequence, LoneCaret };
  Kind kind;
  size_t start;   // index of the first unit
  size_t length;  // units consumed
  TextAdvance advance;
};

// Splits a string into steps. Sequences start enabled; "^*" disables the style sequences
// and "^^" enables them again.
std::vector<TextStep> ParseTextSteps(std::u16string_view text);

// The advance width of a string in model millimetres for character width w, height h,
// spacing s and angle theta in degrees. Measuring keeps nothing per character, so a text of
// any length costs no memory of its own.
double MeasureText(std::u16string_view text, double w, double h, double s, double thetaDegrees);
double MeasureTextSjis(std::string_view sjisText, double w, double h, double s,
                       double thetaDegrees);

}  // namespace planovix::model
