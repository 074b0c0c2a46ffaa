// Any bytes given to the character conversions: every kind must return, reading nothing past
// the text, and leave a text whose every character is an exception as it was; a word
// replaced by itself must leave the text as it was, wherever the word's bytes stand.
// The first byte picks the kind, the second where the word ends and the text begins.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "texttools/char_kind.h"
#include "texttools/replace_word.h"

using namespace planovix::texttools;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CharKind kind;
  if (!CharKindFromIndex(data[0] % kCharKindCount, kind)) std::abort();
  size_t wordSize = std::min<size_t>(data[1], size - 2);
  // Exact-size copies, so that AddressSanitizer sees any read past the end.
  std::unique_ptr<char[]> word(new char[wordSize]), text(new char[size - 2 - wordSize]);
  std::memcpy(word.get(), data + 2, wordSize);
  std::memcpy(text.get(), data + 2 + wordSize, size - 2 - wordSize);
  std::string_view wordView(word.get(), wordSize), textView(text.get(), size - 2 - wordSize);

  ConvertCharKindText(textView, kind, {});
  if (ConvertCharKindText(textView, kind, SplitSjisCharacters(textView)) != textView) std::abort();
  if (ReplaceWordText(textView, wordView, wordView) != textView) std::abort();
  if (ReplaceWordText(textView, wordView, "").size() > textView.size()) std::abort();
  return 0;
}
