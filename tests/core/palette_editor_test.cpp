/*
 * Exercises the editing of palette rows held as a plain vector: refilling them from a command,
 * recolouring one, saving and reading them, and applying them to a live palette. The number of
 * rows or entries is fixed by the receiver throughout, so a longer source is cut and a shorter one
 * leaves the remaining rows as they were. Saving must leave the previous file intact when it
 * fails.
 */
#include "app/palette_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/builtin_palette.h"
#include "model/palette_file.h"
#include "support/test_support.h"

namespace planovix::app {
namespace {

// The shared name "old" marks rows that a command has not touched.
std::vector<model::PaletteEntry> Rows(size_t count) {
  return std::vector<model::PaletteEntry>(count, model::PaletteEntry{"old", 0x123456});
}

TEST(PaletteEditor, StartingAfreshFillsExistingRowsOnly) {
  model::DrawingSettings settings;
  // Pen p gets red p and no green or blue, so the name made from pen 8 is "080000" and a shifted
  // index would show.
  for (int pen = 0; pen < 10; ++pen) settings.screenPenColor[static_cast<size_t>(pen)] = ColorRef(pen, 0, 0);
  settings.printPenColor[2] = ColorRef(0x12, 0x34, 0x56);
  // In these cases untouchedFrom is the smaller of the row count and the source's length:
  // kJwwOnBlack fills 13 of 20 rows, but all of ten.
  struct Case {
    const char* what;
    int command;
    size_t rows;
    size_t row;  // a row to look at
    model::PaletteEntry expected;
    size_t untouchedFrom;  // rows from here keep "old"
  } const cases[] = {
      {"built-in palette", palette_cmd::kBuiltin, 5, 1, {"LightSkyBlue", ColorRef(135, 206, 250)}, 5},
      {"on black, ten rows", palette_cmd::kJwwOnBlack, 10, 6, {"blue", ColorRef(32, 32, 255)}, 10},
      {"on black, last entry", palette_cmd::kJwwOnBlack, 20, 12, {"red", ColorRef(0, 255, 255)}, 13},
      {"on white", palette_cmd::kJwwOnWhite, 20, 1, {"green75blue75", ColorRef(0, 192, 192)}, 13},
      {"print colours", palette_cmd::kJwwPrint, 20, 0, {"white", ColorRef(255, 255, 255)}, 13},
      {"screen pens", palette_cmd::kScreenPens, 20, 8, {"080000", ColorRef(8, 0, 0)}, 9},
      {"print pens", palette_cmd::kPrintPens, 20, 2, {"123456", ColorRef(0x12, 0x34, 0x56)}, 9},
      {"pens into three rows", palette_cmd::kScreenPens, 3, 2, {"020000", ColorRef(2, 0, 0)}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<model::PaletteEntry> rows = Rows(c.rows);
    ASSERT_TRUE(StartPaletteAfresh(rows, c.command, settings));
    ASSERT_EQ(rows.size(), c.rows) << "no rows are added";
    EXPECT_EQ(rows[c.row], c.expected);
    for (size_t r = c.untouchedFrom; r < rows.size(); ++r) EXPECT_EQ(rows[r].name, "old") << r;
  }
  std::vector<model::PaletteEntry> rows = Rows(3);
  // A command that is no palette source is refused, and the rows stay unchanged.
  EXPECT_FALSE(StartPaletteAfresh(rows, 1, settings));
  EXPECT_EQ(rows, Rows(3));
}

TEST(PaletteEditor, LabelsAndPickedColours) {
  EXPECT_EQ(PaletteRowLabel(0), "背景");
  EXPECT_EQ(PaletteRowLabel(12), "12");
  std::vector<model::PaletteEntry> rows = Rows(2);
  // Red is the low byte of a colour, while the name is written red first: 0x0080FF has red FF,
  // green 80 and blue 00, hence "FF8000".
  SetRowColor(rows, 1, 0xFF0080FF);  // the top byte is never a colour
  EXPECT_EQ(rows[1], (model::PaletteEntry{"FF8000", 0x0080FF}));
  // Row 2 is one past the end of two rows; the call is ignored.
  SetRowColor(rows, 2, 0);
  EXPECT_EQ(rows[0].name, "old");
}

TEST(PaletteEditor, WritesTheFileWholeOrNotAtAll) {
  test::TempDir dir;
  // The folder "sub" does not exist yet, so writing has to create it.
  std::filesystem::path file = dir / "sub" / "planovix.rgb";
  std::vector<model::PaletteEntry> rows = {{"bg", 0}, {"red", 255}};
  std::string error;
  ASSERT_TRUE(WritePaletteRows(file, rows, &error)) << error;
  EXPECT_EQ(ReadPaletteRows(file), rows);
  std::vector<uint8_t> before = test::ReadBytes(file);
  EXPECT_EQ(std::string(before.begin(), before.end()), "bg,       0\r\nred,     255\r\n");

  // A disk too full for the new file: the old file stays whole and the reason is given.
  std::vector<model::PaletteEntry> many(300, {"name", 1});
  bool written = true;
  {
    // The old file has 13 + 14 = 27 bytes and becomes the limit. The 300 new lines need 15 bytes
    // each, 4500 in all, so the write must fail partway. The block ends the limit before the
    // results are checked.
    test::ScopedFileSizeLimit full(before.size());
    written = WritePaletteRows(file, many, &error);
  }
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(test::ReadBytes(file), before);
}

TEST(PaletteEditor, MissingFileShowsTheBuiltInPaletteAndRowsApplyToAView) {
  test::TempDir dir;
  std::vector<model::PaletteEntry> rows = ReadPaletteRows(dir / "none.rgb");
  EXPECT_EQ(rows, model::BuiltinPalette().entries());
  model::TDPalette palette;
  palette.Append("a", 1);
  palette.Append("b", 2);
  // Three rows meet two entries: the third row is dropped.
  ApplyPaletteRows({{"x", 10}, {"y", 20}, {"z", 30}}, palette);
  EXPECT_EQ(palette.entries(), (std::vector<model::PaletteEntry>{{"x", 10}, {"y", 20}})) << "no entries are added";
}

}  // namespace
}  // namespace planovix::app
