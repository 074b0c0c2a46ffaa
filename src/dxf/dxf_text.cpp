/*
 * Turns the raw strings of a DXF file into the drawing's Shift-JIS text, going through UTF-16 on
 * the way. `SetEncoding` picks one of three decodings from the version and code page, and `Decode`
 * follows that choice, so it has to run before the strings it should govern. `Decode` also
 * resolves character escapes; `ToSjis` uses it for plain strings and `MTextLines` for formatted
 * text, which it strips of its codes and splits into lines. Both convert back through `FromUtf16`,
 * which adds to a running count of the characters Shift-JIS could not hold.
 */
#include "dxf/dxf_text.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "util/sjis.h"

namespace planovix::dxf {
namespace {

constexpr char16_t kNoCharacter = u'\uFFFD';
// The first version whose strings are UTF-8.
constexpr std::string_view kFirstUtf8Version = "AC1021";

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\U+XXXX" at `i`: the character, and `i` moved past it.
bool ReadEscape(std::u16string_view s, size_t& i, char16_t& out) {
  // An escape takes seven units. On failure `i` stays put, so the caller can try its other cases
  // at the same place.
  if (i + 7 > s.size() || s[i] != u'\\' || (s[i + 1] != u'U' && s[i + 1] != u'u') ||
      s[i + 2] != u'+')
    return false;
  int value = 0;
  for (size_t k = i + 3; k < i + 7; ++k) {
    // The range check comes before the narrowing: U+0130 cut to its low byte 0x30 would otherwise
    // pass for the digit "0".
    const int d = s[k] < 0x80 ? HexDigit(static_cast<char>(s[k])) : -1;
    if (d < 0) return false;
    value = value * 16 + d;
  }
  out = static_cast<char16_t>(value);
  i += 7;
  return true;
}

// UTF-8 to UTF-16; characters beyond the 16-bit plane (Shift-JIS has none) and broken
// sequences are one U+FFFD each.
void AppendUtf8(std::string_view s, std::u16string& out) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int length = c < 0x80 ? 1 : c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // A stray continuation byte, or a sequence the string ends inside of, costs one byte only.
    if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
      out.push_back(kNoCharacter);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For E3 81 82 the length is 3, so E3 & 0x0F
    // gives 3, and two shifts by 6 bring it to 0x3042.
    uint32_t value = length == 1 ? c : c & (0xFF >> (length + 1));
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = ok && (next & 0xC0) == 0x80;
      value = value << 6 | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(kNoCharacter);
      // Moving one byte, not `length`, keeps what follows a bad lead byte: E3 41 42 gives U+FFFD,
      // "A", "B".
      ++i;
      continue;
    }
    out.push_back(value > 0xFFFF ? kNoCharacter : static_cast<char16_t>(value));
    i += static_cast<size_t>(length);
  }
}

// Converts byte by byte, so a byte the code page lacks becomes one U+FFFD and its neighbours
// survive.
void AppendSingleByte(std::string_view s, const std::string& codePage, std::u16string& out) {
  if (IsAscii(s)) {
    out.append(s.begin(), s.end());
    return;
  }
  // Naming the byte order keeps iconv from writing a byte order mark and fixes how the two bytes
  // are joined below.
  iconv_t cd = iconv_open("UTF-16LE", codePage.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (char c : s) out.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : kNoCharacter);
    return;
  }
  for (char c : s) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out.push_back(static_cast<char16_t>(c));
      continue;
    }
    char in[1] = {c};
    char bytes[4];
    char* inPtr = in;
    char* outPtr = bytes;
    size_t inLeft = 1, outLeft = sizeof bytes;
    // Resets the descriptor, so a byte that failed leaves no state behind for the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Two of the four bytes left means exactly one UTF-16 unit was written.
    out.push_back(rc == static_cast<size_t>(-1) || outLeft != 2
                      ? kNoCharacter
                      : static_cast<char16_t>(static_cast<unsigned char>(bytes[0]) |
                                              static_cast<unsigned char>(bytes[1]) << 8));
  }
  iconv_close(cd);
}

}  // namespace

void DxfText::SetEncoding(std::string_view acadVersion, std::string_view codePage) {
  std::string page(codePage);
  std::transform(page.begin(), page.end(), page.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // With equal lengths, comparing as strings orders the versions: "AC1032" passes, "AC1015" does
  // not. An empty version falls through to the code page.
  if (acadVersion.size() == kFirstUtf8Version.size() && acadVersion >= kFirstUtf8Version) {
    encoding_ = Encoding::Utf8;
  } else if (page == "ANSI_932" || page == "DOS932") {
    encoding_ = Encoding::ShiftJis;
  } else {
    encoding_ = Encoding::SingleByte;
    // "ANSI_1252" → "CP1252"; anything iconv does not know keeps its ASCII only.
    const size_t digits = page.find_first_of("0123456789");
    singleByteName_ = digits == std::string::npos ? "CP1252" : "CP" + page.substr(digits);
  }
}

std::u16string DxfText::Decode(std::string_view raw) const {
  std::u16string text;
  text.reserve(raw.size());
  switch (encoding_) {
    case Encoding::Utf8:
      AppendUtf8(raw, text);
      break;
    case Encoding::ShiftJis: {
      for (size_t pos = 0; pos < raw.size();) text.push_back(util::DecodeSjisUnit(raw, pos));
      break;
    }
    case Encoding::SingleByte:
      AppendSingleByte(raw, singleByteName_, text);
      break;
  }
  // The escapes of characters the code page lacks, and the "%%" codes of special characters.
  if (text.find(u'\\') == std::u16string::npos && text.find(u"%%") == std::u16string::npos)
    return text;
  // Escapes are sought in decoded text because the second byte of a Shift-JIS character can be
  // 0x5C, the code of a backslash.
  std::u16string resolved;
  for (size_t i = 0; i < text.size();) {
    char16_t c;
    if (ReadEscape(text, i, c)) {
      resolved.push_back(c);
    } else if (text.compare(i, 2, u"%%") == 0 && i + 2 < text.size()) {
      switch (text[i + 2]) {
        case u'c': case u'C': resolved.push_back(u'\u03C6'); break;  // diameter
        case u'd': case u'D': resolved.push_back(u'\u00B0'); break;  // degree
        case u'p': case u'P': resolved.push_back(u'\u00B1'); break;  // plus-minus
        case u'%': resolved.push_back(u'%'); break;
        default: break;  // over- and underline switches
      }
      i += 3;
    } else {
      resolved.push_back(text[i++]);
    }
  }
  return resolved;
}

std::string DxfText::FromUtf16(const std::u16string& text) {
  const std::string sjis = util::Utf16ToSjis(text);
  // The replacement is "?": whatever "?" the result holds beyond the text's own was left out.
  const auto asked = std::count(text.begin(), text.end(), u'?');
  const auto given = std::count(sjis.begin(), sjis.end(), '?');
  // "?" is 0x3F, below any second byte of Shift-JIS, so counting bytes counts characters. A text
  // with one "?" that comes back with three adds 2.
  if (given > asked) unconverted_ += static_cast<size_t>(given - asked);
  return sjis;
}

std::string DxfText::ToSjis(std::string_view raw) {
  // A 0x5C inside a Shift-JIS character also clears `plain`; that only sends the string the longer
  // way through `Decode`.
  const bool plain = raw.find('\\') == std::string_view::npos && raw.find("%%") == std::string_view::npos;
  if (plain && (encoding_ == Encoding::ShiftJis || IsAscii(raw)))
    return std::string(raw);  // the drawing's own bytes
  return FromUtf16(Decode(raw));
}

std::vector<std::string> DxfText::MTextLines(std::string_view raw) {
  const std::u16string text = Decode(raw);
  // Starting with one line keeps `lines.back()` valid and makes empty input give one empty string.
  std::vector<std::u16string> lines(1);
  // Codes that take an argument up to ';': font, height, width, oblique, tracking, colour,
  // alignment, paragraph settings.
  static constexpr std::u16string_view kWithArgument = u"fFHhWwQqTtCcAapi";
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'{' || c == u'}') continue;
    // A backslash that ends the text has no code after it and stays as a character.
    if (c != u'\\' || i + 1 == text.size()) {
      lines.back().push_back(c);
      continue;
    }
    const char16_t code = text[++i];
    if (code == u'P' || code == u'n') {
      lines.emplace_back();
    } else if (code == u'\\' || code == u'{' || code == u'}') {
      lines.back().push_back(code);
    } else if (code == u'~') {
      lines.back().push_back(u' ');
    } else if (code == u'S') {
      // A stacked fraction "\Sa^b;": its parts side by side.
      while (i + 1 < text.size() && text[i + 1] != u';') {
        const char16_t part = text[++i];
        // "\S1^2;" comes out as "1/2"; a "/" in the source passes unchanged.
        lines.back().push_back(part == u'^' || part == u'#' ? u'/' : part);
      }
      ++i;
    } else if (kWithArgument.find(code) != std::u16string_view::npos) {
      while (i + 1 < text.size() && text[i + 1] != u';') ++i;
      // Lands on the ";", which the loop's own step then passes: "\H2.5;Ab" leaves "Ab". Without a
      // ";" the argument runs to the end of the text.
      ++i;
    }
    // Anything else (\L, \l, \O, \o, \K, \k, ...) switches a style: dropped.
  }
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::u16string& line : lines) out.push_back(FromUtf16(line));
  return out;
}

}  // namespace planovix::dxf
