/*
 * Reads the line once from left to right; each turn of the outer loop takes one field, quoted or
 * plain, and steps past its separator, so `a,,b` gives three fields with an empty one in the
 * middle.
 */
#include "util/split_csv_line.h"

#include "util/sjis.h"

namespace planovix::util {

std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < line.size()) {
    std::string field;
    if (line[i] == '"') {
      ++i;
      while (i < line.size()) {
        if (line[i] == '"') {
          // Tested before the closing quote: `"a""b"` gives `a"b`, as the pair adds one quote and
          // the field goes on.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;  // the closing quote
          if (i < line.size()) ++i;  // the separator after it
          break;
        }
        size_t n = SjisCharLength(line, i);
        field.append(line.substr(i, n));
        i += n;
      }
    } else {
      while (i < line.size() && line[i] != ',') {
        size_t n = SjisCharLength(line, i);
        field.append(line.substr(i, n));
        i += n;
      }
      if (i < line.size()) ++i;  // the comma
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace planovix::util
