#pragma once
// The one reader of every number the user types: arithmetic with Japanese operator signs,
// comparisons, a fixed set of functions and constants, degree and percent suffixes,
// thousands separators and bracketed annotations such as [mm], on Shift-JIS text.
#include <cstddef>
#include <string_view>

namespace planovix::util {

// The working copy holds this many bytes; the rest of a longer text is not read.
inline constexpr size_t kExpressionLimit = 4095;

// The value of the first comparison in `text` (Shift-JIS; a NUL byte ends it); text after it
// is ignored. Never reports an error: an empty text, a syntax or domain error and a division
// by zero all give 0. Names and words it does not know stand for what follows them.
double EvaluateExpression(std::string_view text);

}  // namespace planovix::util
