#pragma once
// The lines of the program's small text files: they end at LF, and a CR before it belongs
// to the line end. A final line end opens no further line.
#include <string_view>
#include <vector>

namespace planovix::util {

inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace planovix::util
