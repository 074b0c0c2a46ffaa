#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace planovix::util {

// Splits one line of the program's comma-separated text files into fields. A quoted field
// may hold commas and doubled quotes; a two-byte Shift-JIS character is always taken whole,
// so its second byte never ends a field. An empty line gives no fields.
std::vector<std::string> SplitCsvLine(std::string_view line);

}  // namespace planovix::util
