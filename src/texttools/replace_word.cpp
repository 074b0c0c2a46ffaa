#include "texttools/replace_word.h"

#include "util/sjis.h"

namespace planovix::texttools {
namespace {

// Whether `word` stands at byte `i` of `text` (a character boundary) and ends on one.
bool WordAt(std::string_view text, size_t i, std::string_view word) {
  if (text.compare(i, word.size(), word) != 0) return false;
  size_t end = i;
  while (end < i + word.size()) end += util::SjisCharLength(text, end);
  return end == i + word.size();
}

}  // namespace

std::string ReplaceWordText(std::string_view text, std::string_view word,
                            std::string_view replacement) {
  if (word.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;  // text before this byte is in `out`
  size_t i = 0;       // always a character boundary
  while (i < text.size()) {
    // Jump to the next place the bytes match, walking the characters up to it.
    size_t candidate = text.find(word, i);
    if (candidate == std::string_view::npos) break;
    while (i < candidate) i += util::SjisCharLength(text, i);
    if (i != candidate) continue;  // the match began inside a character
    if (!WordAt(text, i, word)) {
      i += util::SjisCharLength(text, i);  // it ends inside one
      continue;
    }
    out.append(text.substr(copied, i - copied));
    out.append(replacement);
    i += word.size();
    copied = i;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace planovix::texttools
