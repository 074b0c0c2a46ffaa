#pragma once
// The character conversions of one drawing: each walks the document's entity list in order
// and rewrites its texts, returning the count the window reports and decides by (above 0:
// the drawing changed). Texts inside block definitions are never reached: an insertion
// takes no part, and the definitions are not walked.
//
// | operation        | texts | image references | dimension values | visible only |
// | ConvertCharKind  | yes   | skipped          | yes              | no           |
// | SetCharSpacing   | yes   | skipped          | yes              | no           |
// | ChangeFont       | yes   | skipped          | yes              | no           |
// | CollectFontNames | yes   | skipped          | yes              | no           |
// | CollectStrings   | yes   | included         | no               | no           |
// | ReplaceStrings   | yes   | included         | no               | yes          |
// | ReplaceWord      | yes   | included         | no               | yes          |
//
// A text whose string, spacing or font is set gets its text rectangle and end point again
// (string and word replacement redo them for every text they visit). Strings are Shift-JIS.
#include <string>
#include <string_view>
#include <vector>

#include "texttools/char_kind.h"

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::texttools {

// The number of texts whose string changed. `exceptions` are characters left as they are.
int ConvertCharKind(model::CJwwDoc& doc, CharKind kind, const std::vector<std::string>& exceptions);
// The widest character spacing taken, either way, in millimetres: the side of the largest
// paper. A wider one puts characters off every paper, and one near the largest double puts
// them at infinite coordinates, which no reader takes back.
inline constexpr double kMaxCharSpacing = 100000;
// Whether `spacing` is a number within ±kMaxCharSpacing.
bool CharSpacingInRange(double spacing);
// Gives every text the spacing (mm); the number of texts set. A spacing out of range sets
// nothing.
int SetCharSpacing(model::CJwwDoc& doc, double spacing);
// Gives every text whose font is none of `exceptionFonts` the font `newFont`; the number of
// texts examined, the exceptions included.
int ChangeFont(model::CJwwDoc& doc, std::string_view newFont,
               const std::vector<std::string>& exceptionFonts);
// Appends each font name not in `names` yet, in the order met. Returns 0.
int CollectFontNames(const model::CJwwDoc& doc, std::vector<std::string>& names);
// Appends every text's string, repeats included; the number of texts.
int CollectStrings(const model::CJwwDoc& doc, std::vector<std::string>& strings);
// A text whose whole string equals one of `strings` (exactly, the first equal one) gets
// `replacement`; the number of texts replaced.
int ReplaceStrings(model::CJwwDoc& doc, const std::vector<std::string>& strings,
                   std::string_view replacement);
// Replaces every occurrence of `word` inside the strings (see ReplaceWordText); the number of
// texts whose string changed. An empty word changes nothing.
int ReplaceWord(model::CJwwDoc& doc, std::string_view word, std::string_view replacement);

}  // namespace planovix::texttools
