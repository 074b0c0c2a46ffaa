#pragma once
// Full-width forms of half-width characters, for the small characters of the "^d" family of
// text sequences.
#include <string>

namespace planovix::render {

// ASCII 0x21-0x7E become U+FF01-FF5E, the space U+3000, half-width katakana and their
// punctuation the full-width forms (the sound marks U+FF9E/FF9F the spacing marks U+309B/309C).
// Every other character is already as wide as it gets and comes back unchanged. Empty for a
// lone surrogate, which no mapping can take.
std::u16string ToFullWidth(char16_t c);

}  // namespace planovix::render
