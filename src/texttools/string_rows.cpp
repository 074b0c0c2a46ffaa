#include "texttools/string_rows.h"

#include <algorithm>
#include <unordered_set>

#include "texttools/replace_word.h"
#include "util/sjis.h"

namespace planovix::texttools {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The string with its ASCII letters in lower case: equal keys, equal rows.
std::string FoldCase(std::string_view s) {
  std::string key(s);
  for (size_t i = 0; i < key.size(); i += util::SjisCharLength(key, i)) key[i] = LowerAscii(key[i]);
  return key;
}

// Puts strings on top of the rows unless an equal row is there; a drawing of many thousand
// texts is looked up by key, not row by row.
class RowBuilder {
 public:
  void Put(const std::string& s) {
    if (keys_.insert(FoldCase(s)).second) reversed_.push_back(s);
  }
  std::vector<std::string> Rows() { return {reversed_.rbegin(), reversed_.rend()}; }

 private:
  std::unordered_set<std::string> keys_;
  std::vector<std::string> reversed_;
};

// Whether `text` holds `part` starting on a character boundary.
bool Holds(std::string_view text, std::string_view part) {
  return part.empty() || ReplaceWordText(text, part, {}) != text;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

std::vector<std::string> StringRows(const std::vector<std::string>& strings) {
  RowBuilder rows;
  for (const std::string& s : strings) rows.Put(s);
  return rows.Rows();
}

std::vector<std::string> ExtractRows(const std::vector<std::string>& rows, std::string_view part) {
  RowBuilder kept;
  for (const std::string& row : rows) {
    if (Holds(row, part)) kept.Put(row);
  }
  return kept.Rows();
}

}  // namespace planovix::texttools
