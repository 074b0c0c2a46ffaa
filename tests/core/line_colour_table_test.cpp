#include "app/line_colour_table.h"

#include <gtest/gtest.h>

#include "model/jwf_file.h"
#include "util/sjis.h"

namespace planovix::app {
namespace {

TEST(LineColourTable, RowsOfTheLineColourKeysInFileOrder) {
  model::CJwfText file;
  file.Parse(util::Utf8ToSjis(
      "LCOLLOR_2 = 10 20 30 \"細 線\" \"b\"\r\n"
      "PEN = 1 2 3 4 5 6 7\r\n"
      "lcollor_3 = 1\r\n"
      "LCOLLOR_1 =\r\n"
      "LCOLLOR = 9\r\n"));
  LineColourTable table = LineColourRows(file);
  EXPECT_EQ(table.itemColumns, 7) << "columns follow the largest record of the file";
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].key, "LCOLLOR_2");
  EXPECT_EQ(table.rows[0].items, (std::vector<std::string>{"10", "20", "30", "細 線", "b"}));
  EXPECT_EQ(table.rows[1].key, "LCOLLOR_1");
  EXPECT_TRUE(table.rows[1].items.empty());
  EXPECT_EQ(LineColourRows(model::CJwfText()).itemColumns, 0);
}

}  // namespace
}  // namespace planovix::app
