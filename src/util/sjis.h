#pragma once
// Conversions between the Shift-JIS (code page 932) bytes the drawings hold and the
// encodings the platform speaks. Bytes that cannot be converted become a replacement
// character instead of failing: a damaged string must never stop a drawing from loading.
#include <string>
#include <string_view>

namespace planovix::util {

std::u16string SjisToUtf16(std::string_view sjis);
// The UTF-16 unit of the character at `pos` of a Shift-JIS string, as SjisToUtf16 converts it,
// and `pos` moved past that character: a walk over a long string needs no converted copy.
// Bytes that start no character become U+FFFD and are passed one at a time.
char16_t DecodeSjisUnit(std::string_view sjis, size_t& pos);
std::string Utf16ToSjis(std::u16string_view utf16);
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

// True for the first byte of a two-byte Shift-JIS character.
constexpr bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Bytes of the character at `i` of `s`: two for a lead byte whose trail byte is there, so a
// trail byte is never read as a character of its own; one otherwise (a lead byte at the end
// stands alone).
constexpr size_t SjisCharLength(std::string_view s, size_t i) {
  return IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

}  // namespace planovix::util
