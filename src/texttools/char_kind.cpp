#include "texttools/char_kind.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "texttools/char_kind_tables.h"
#include "util/sjis.h"

namespace planovix::texttools {
namespace {

// One Shift-JIS character as a number: its byte, or its lead byte and trail byte.
using CharCode = uint16_t;

CharCode CodeOf(std::string_view character) {
  CharCode code = static_cast<unsigned char>(character[0]);
  if (character.size() > 1)
    code = static_cast<CharCode>(code << 8 | static_cast<unsigned char>(character[1]));
  return code;
}

std::string Sjis(char16_t c) { return util::Utf16ToSjis(std::u16string_view(&c, 1)); }

// Whether a code point has a Shift-JIS character of its own: a character that is missing
// there must not turn into the converter's replacement mark.
bool HasSjis(char16_t c) { return util::SjisToUtf16(Sjis(c)) == std::u16string_view(&c, 1); }

// Each character of a table, Shift-JIS, to what it becomes. A character that stands twice
// in the source keeps its first pairing.
using CharMap = std::unordered_map<CharCode, std::string>;

CharMap PairsByPosition(std::u16string_view from, std::u16string_view to) {
  CharMap map;
  for (size_t i = 0; i < from.size(); ++i) map.try_emplace(CodeOf(Sjis(from[i])), Sjis(to[i]));
  return map;
}

CharMap KatakanaToHalfWidth() {
  CharMap map;
  for (const tables::KatakanaPair& pair : tables::kKatakanaFullToHalf) {
    map.try_emplace(CodeOf(Sjis(pair.full)), util::Utf16ToSjis(pair.half));
  }
  return map;
}

// Hiragana and katakana of the same sound; a character whose counterpart Shift-JIS cannot
// hold (ゔ, ゕ, ゖ) keeps its form.
CharMap Kana(bool toKatakana) {
  CharMap map;
  for (char16_t hiragana = tables::kHiraganaFirst; hiragana <= tables::kHiraganaLast; ++hiragana) {
    char16_t katakana = hiragana + tables::kKatakanaFromHiragana;
    if (!HasSjis(hiragana) || !HasSjis(katakana)) continue;
    if (toKatakana) map.emplace(CodeOf(Sjis(hiragana)), Sjis(katakana));
    else map.emplace(CodeOf(Sjis(katakana)), Sjis(hiragana));
  }
  return map;
}

const CharMap& MapOf(CharKind kind) {
  static const std::array<CharMap, kCharKindCount> maps = [] {
    using namespace tables;
    std::array<CharMap, kCharKindCount> m;
    m[int(CharKind::FullDigitsToHalf)] = PairsByPosition(kDigitsFull, kDigitsHalf);
    m[int(CharKind::HalfDigitsToFull)] = PairsByPosition(kDigitsHalf, kDigitsFull);
    m[int(CharKind::FullKatakanaToHalf)] = KatakanaToHalfWidth();
    m[int(CharKind::FullLettersToHalf)] = PairsByPosition(kLettersFull, kLettersHalf);
    m[int(CharKind::HalfLettersToFull)] = PairsByPosition(kLettersHalf, kLettersFull);
    m[int(CharKind::FullSymbolsToHalf)] = PairsByPosition(kSymbolsFull, kSymbolsHalf);
    m[int(CharKind::HalfSymbolsToFull)] = PairsByPosition(kSymbolsHalf, kSymbolsFull);
    m[int(CharKind::HiraganaToKatakana)] = Kana(true);
    m[int(CharKind::KatakanaToHiragana)] = Kana(false);
    return m;
  }();
  return maps[static_cast<int>(kind)];
}

// The half-width katakana row in Shift-JIS, with the full-width forms each position makes.
struct HalfKatakana {
  std::unordered_map<CharCode, size_t> position;  // first position of each character
  std::array<std::string, tables::kVoicedMark> base;
  std::array<std::string, tables::kHalfKatakanaRow.size()> voiced, semiVoiced;
};

const HalfKatakana& HalfKatakanaTable() {
  static const HalfKatakana table = [] {
    using namespace tables;
    HalfKatakana t;
    for (size_t p = 0; p < kHalfKatakanaRow.size(); ++p) {
      t.position.try_emplace(CodeOf(Sjis(kHalfKatakanaRow[p])), p);
      if (p < kVoicedMark) t.base[p] = Sjis(kHalfKatakanaBase[p]);
      t.voiced[p] = t.semiVoiced[p] = Sjis(kNoVoicedForm);
    }
    for (size_t i = 0; i < kVoicedKa.size(); ++i) t.voiced[kVoicedKaFirst + i] = Sjis(kVoicedKa[i]);
    for (size_t i = 0; i < kVoicedHa.size(); ++i) {
      t.voiced[kHaFirst + i] = Sjis(kVoicedHa[i]);
      t.semiVoiced[kHaFirst + i] = Sjis(kSemiVoicedHa[i]);
    }
    return t;
  }();
  return table;
}

class ExceptionSet {
 public:
  explicit ExceptionSet(const std::vector<std::string>& exceptions) : exceptions_(exceptions) {}
  bool Holds(std::string_view character) const {
    return std::find(exceptions_.begin(), exceptions_.end(), character) != exceptions_.end();
  }

 private:
  const std::vector<std::string>& exceptions_;
};

std::string ConvertByMap(std::string_view text, const CharMap& map,
                         const ExceptionSet& exceptions) {
  std::string out;
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size();) {
    std::string_view c = text.substr(i, util::SjisCharLength(text, i));
    i += c.size();
    auto found = exceptions.Holds(c) ? map.end() : map.find(CodeOf(c));
    if (found == map.end()) out += c;
    else out += found->second;
  }
  return out;
}

// Half-width to full-width katakana: a voiced or semi-voiced mark joins the character of the
// row before it. A mark that joins nothing is dropped; a mark after a character of the row
// that has no such form (ｳ, ｣, or another mark) makes an ideographic space.
std::string ConvertHalfKatakana(std::string_view text, const ExceptionSet& exceptions) {
  const HalfKatakana& table = HalfKatakanaTable();
  auto positionOf = [&](std::string_view c) -> std::optional<size_t> {
    if (c.empty() || exceptions.Holds(c)) return std::nullopt;
    auto found = table.position.find(CodeOf(c));
    if (found == table.position.end()) return std::nullopt;
    return found->second;
  };
  std::string out;
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size();) {
    std::string_view c = text.substr(i, util::SjisCharLength(text, i));
    i += c.size();
    std::optional<size_t> p = positionOf(c);
    if (!p) {
      out += c;
      continue;
    }
    std::string_view next = i < text.size() ? text.substr(i, util::SjisCharLength(text, i)) : "";
    std::optional<size_t> q = positionOf(next);
    if (q == tables::kVoicedMark || q == tables::kSemiVoicedMark) {
      out += q == tables::kVoicedMark ? table.voiced[*p] : table.semiVoiced[*p];
      i += next.size();
    } else if (*p < tables::kVoicedMark) {
      out += table.base[*p];
    }
  }
  return out;
}

}  // namespace

bool CharKindFromIndex(int index, CharKind& kind) {
  if (index < 0 || index >= kCharKindCount) return false;
  kind = static_cast<CharKind>(index);
  return true;
}

std::string CharKindDisplayText(CharKind kind) {
  // Kinds 3 and 5 hold an ideographic space before the arrow.
  static constexpr std::array<std::u16string_view, kCharKindCount> kTexts{
      u"全角数値 → 半角数値",     u"半角数値 → 全角数値",   u"全角カナ → 半角ｶﾅ",
      u"半角ｶﾅ\u3000 → 全角カナ", u"全角ＡＢＣ → 半角ABC", u"半角ABC\u3000 → 全角ＡＢＣ",
      u"全角記号 → 半角記号",     u"半角記号 → 全角記号",   u"ひらがな → カタカナ",
      u"カタカナ → ひらがな",
  };
  return util::Utf16ToSjis(kTexts[static_cast<int>(kind)]);
}

std::string ConvertCharKindText(std::string_view text, CharKind kind,
                                const std::vector<std::string>& exceptions) {
  ExceptionSet exceptionSet(exceptions);
  if (kind == CharKind::HalfKatakanaToFull) return ConvertHalfKatakana(text, exceptionSet);
  return ConvertByMap(text, MapOf(kind), exceptionSet);
}

std::vector<std::string> SplitSjisCharacters(std::string_view text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size(); i += util::SjisCharLength(text, i)) {
    characters.emplace_back(text.substr(i, util::SjisCharLength(text, i)));
  }
  return characters;
}

}  // namespace planovix::texttools
