#include "util/split_csv_line.h"

#include <gtest/gtest.h>

namespace planovix::util {
namespace {

struct CsvCase {
  std::string line;
  std::vector<std::string> fields;
};

TEST(SplitCsvLine, Cases) {
  const CsvCase cases[] = {
      {"", {}},
      {"a,b,c", {"a", "b", "c"}},
      {"a,,c", {"a", "", "c"}},
      {",a", {"", "a"}},
      {"a,", {"a"}},  // nothing remains after the last comma: no empty field
      {"\"x,y\",z", {"x,y", "z"}},
      {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
      {"\"open", {"open"}},
      {"\"q\"", {"q"}},
      // "ソ" is 0x83 0x5C and "表" 0x95 0x5C; a trail byte 0x2C never occurs, but a lead byte
      // must keep the byte after it even when that byte is a quote or a comma position.
      {"\x83\x5C,\x95\x5C", {"\x83\x5C", "\x95\x5C"}},
      {"\"\x83\x5C\",b", {"\x83\x5C", "b"}},
      {"a\x83", {"a\x83"}},  // a lead byte at the end stays, nothing is read past the line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCsvLine(c.line), c.fields) << "line: " << c.line;
  }
}

}  // namespace
}  // namespace planovix::util
