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

}  // namespace planovix::util
