#pragma once
// Replacing a word inside Shift-JIS text. A match starts and ends on character boundaries:
// a word never matches the trail byte of one two-byte character and the lead byte of the next
// (ア is 0x83 0x41: its trail byte is "A"; ソ is 0x83 0x5C: its trail byte is a backslash).
#include <string>
#include <string_view>

namespace planovix::texttools {

// `text` with every occurrence of `word` replaced by `replacement`, scanning from the left
// without overlaps. An empty word replaces nothing.
std::string ReplaceWordText(std::string_view text, std::string_view word,
                            std::string_view replacement);

}  // namespace planovix::texttools
