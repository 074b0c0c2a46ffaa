/*
 * Checks how the line colour records of a parsed settings text become the rows and columns of a
 * grid. Text goes through CJwfText::Parse and then LineColourRows, which picks records by key,
 * keeps file order and cuts the result at two limits.
 */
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
  // LCOLLOR_2 has five items, a quoted string counting as one. PEN has seven but does not widen
  // the grid.
  EXPECT_EQ(table.itemColumns, 5) << "columns follow the largest line colour record";
  // The lower-case key and the key without an underscore give no row; a record with no items still
  // does.
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].key, "LCOLLOR_2");
  EXPECT_EQ(table.rows[0].items, (std::vector<std::string>{"10", "20", "30", "細 線", "b"}));
  EXPECT_EQ(table.rows[1].key, "LCOLLOR_1");
  EXPECT_TRUE(table.rows[1].items.empty());
  EXPECT_EQ(LineColourRows(model::CJwfText()).itemColumns, 0);
}

TEST(LineColourTable, RowsAndColumnsStopAtTheirLimits) {
  // A record of 5 000 items that is no line colour, far more line colour records than the
  // grid shows, and the first of them longer than it shows.
  std::string text = "PEN =";
  for (int i = 0; i < 5'000; ++i) text += " 7";
  text += "\r\n";
  std::string record = "LCOLLOR_1 =";
  for (size_t i = 0; i < kMaxLineColourColumns + 10; ++i) record += " 9";
  text += record + "\r\n";
  // Numbering continues from 2, so row r holds LCOLLOR_(r + 1) and the last row kept ends in
  // kMaxLineColourRows.
  for (size_t i = 0; i < kMaxLineColourRows + 500; ++i) text += "LCOLLOR_" + std::to_string(i + 2) + " = 1 2\r\n";
  model::CJwfText file;
  file.Parse(text);
  // Shows that the long PEN record was really parsed, so the column limit below is not met by
  // accident.
  ASSERT_GE(file.MaxItemCount(), 5'000u);
  const LineColourTable table = LineColourRows(file);
  EXPECT_EQ(table.rows.size(), kMaxLineColourRows);
  EXPECT_EQ(table.itemColumns, static_cast<int>(kMaxLineColourColumns));
  EXPECT_EQ(table.rows[0].items.size(), kMaxLineColourColumns);
  EXPECT_EQ(table.rows.back().key, "LCOLLOR_" + std::to_string(kMaxLineColourRows));
  EXPECT_TRUE(table.cut);
  EXPECT_FALSE(LineColourRows(model::CJwfText()).cut);
}

}  // namespace
}  // namespace planovix::app
