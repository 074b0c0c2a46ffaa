#pragma once
// Walking Shift-JIS strings one character at a time, so that no test ever looks at the
// trail byte of a two-byte character on its own.
#include <cstddef>
#include <string_view>

#include "util/sjis.h"

namespace planovix::util {

// The length in bytes of the character starting at byte `i` of `s`: 2 for a lead byte with
// a byte after it, else 1 (a lead byte that ends the string stands alone).
constexpr size_t SjisCharLength(std::string_view s, size_t i) {
  return IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

}  // namespace planovix::util
