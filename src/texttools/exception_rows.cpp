/*
 * Supplies the rows a user can tick as exceptions and turns the ticked ones into characters.
 * Built-in characters stay UTF-16 until ExceptionRows converts them one by one to Shift-JIS and
 * appends the file's lines. ExceptionCharacters then cuts each ticked row to its first character,
 * the form ConvertCharKindText expects for its exceptions.
 */
#include "texttools/exception_rows.h"

#include <system_error>

#include "texttools/char_kind_tables.h"
#include "util/data_folder.h"
#include "util/file_bytes.h"
#include "util/sjis.h"
#include "util/text_lines.h"

namespace planovix::texttools {
namespace {

// The rows of the kinds whose source is all full-width katakana or all hiragana: the plain
// forms first, then the voiced and semi-voiced ones.
constexpr std::u16string_view kKatakanaRows =
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    u"ァィゥェォャュョッ、。ー「」ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
// The marks "、" and "。" have rows here and above, though the kana maps hold no entry for them:
// ticking them changes nothing.
constexpr std::u16string_view kHiraganaRows =
    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    u"ぁぃぅぇぉゃゅょっ、。ー「」がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";

// Every character here is a single UTF-16 unit, which lets ExceptionRows walk the result unit by
// unit.
std::u16string SourceCharacters(CharKind kind) {
  using namespace tables;
  switch (kind) {
    case CharKind::FullDigitsToHalf: return std::u16string(kDigitsFull);
    case CharKind::HalfDigitsToFull: return std::u16string(kDigitsHalf);
    case CharKind::FullKatakanaToHalf:
    case CharKind::KatakanaToHiragana: return std::u16string(kKatakanaRows);
    case CharKind::HalfKatakanaToFull: return std::u16string(kHalfKatakanaRow);
    case CharKind::FullLettersToHalf: return std::u16string(kLettersFull);
    case CharKind::HalfLettersToFull: return std::u16string(kLettersHalf);
    case CharKind::FullSymbolsToHalf: return std::u16string(kSymbolsFull);
    case CharKind::HalfSymbolsToFull: {
      // The half-width symbols without the slash.
      std::u16string rows(kSymbolsHalf);
      // Leaves 35 of the 36 signs. The full stop stands twice in the column and so gets two rows;
      // ticking either exempts every ".".
      std::erase(rows, u'/');
      return rows;
    }
    case CharKind::HiraganaToKatakana: return std::u16string(kHiraganaRows);
  }
  // Reached only by a value outside the enumerators, which then has no built-in rows.
  return {};
}

}  // namespace

std::filesystem::path ExceptionFilePath() {
  std::filesystem::path folder = util::DataFolder();
  // An empty folder is passed on as empty: joined with the file name it would become a relative
  // path into the current directory.
  return folder.empty() ? folder : folder / kExceptionFileName;
}

std::vector<std::string> ReadExceptionFile(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::vector<uint8_t> bytes;
  if (!util::ReadFileBytes(path, bytes, nullptr, kExceptionFileLimit)) return lines;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (std::string_view line : util::SplitLines(text)) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> ExceptionRows(CharKind kind, const std::vector<std::string>& fileLines) {
  std::vector<std::string> rows;
  for (char16_t c : SourceCharacters(kind))
    rows.push_back(util::Utf16ToSjis(std::u16string_view(&c, 1)));
  rows.insert(rows.end(), fileLines.begin(), fileLines.end());
  return rows;
}

std::vector<std::string> ExceptionCharacters(const std::vector<std::string>& tickedRows) {
  std::vector<std::string> characters;
  for (const std::string& row : tickedRows) {
    // The first character may take one or two bytes, so its length is asked for: a row "アイ" yields
    // the two bytes of "ア". Repeated rows yield repeated entries, which do no harm to a membership
    // test.
    if (!row.empty()) characters.push_back(row.substr(0, util::SjisCharLength(row, 0)));
  }
  return characters;
}

}  // namespace planovix::texttools
