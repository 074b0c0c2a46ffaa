#pragma once
// Converting the character kind of one Shift-JIS string: full-width and half-width digits,
// Latin letters, symbols and katakana, hiragana and katakana. Every test works on
// characters, never on single bytes of a two-byte character.
#include <string>
#include <string_view>
#include <vector>

namespace planovix::texttools {

// The conversion kinds in the order the user chooses them (their index is what the window
// and the command line pass).
enum class CharKind {
  FullDigitsToHalf = 0,
  HalfDigitsToFull = 1,
  FullKatakanaToHalf = 2,
  HalfKatakanaToFull = 3,
  FullLettersToHalf = 4,
  HalfLettersToFull = 5,
  FullSymbolsToHalf = 6,
  HalfSymbolsToFull = 7,
  HiraganaToKatakana = 8,
  KatakanaToHiragana = 9,
};
inline constexpr int kCharKindCount = 10;

// The kind of an index, or false for an index outside 0 to 9.
bool CharKindFromIndex(int index, CharKind& kind);

// The name of a kind as the user sees it, Shift-JIS ("全角数値 → 半角数値" ...).
std::string CharKindDisplayText(CharKind kind);

// `text` with every character converted by `kind`. A character equal to one of
// `exceptions` (Shift-JIS strings of one character each) is copied unchanged and never
// pairs with a voiced mark. Bytes that are no Shift-JIS character are copied as they are.
std::string ConvertCharKindText(std::string_view text, CharKind kind,
                                const std::vector<std::string>& exceptions);

// The characters of a Shift-JIS string, each as its own string (the exception characters
// a typed text stands for).
std::vector<std::string> SplitSjisCharacters(std::string_view text);

}  // namespace planovix::texttools
