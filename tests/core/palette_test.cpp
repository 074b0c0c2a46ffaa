/*
 * Checks the palette from its built-in list to its file form and the command that prints it.
 * BuildBuiltinPalette supplies 204 entries, and LoadPalette and BuildPalette lay the lines of a
 * file over them by position, so a file changes entries but never the length of the list.
 * FormatPaletteFile and ParsePaletteText must undo each other, including names with commas, quotes
 * or two-byte characters. The pen list file has its own reader, which fills a grid. Tests that
 * depend on the data folder set the process environment through ScopedEnv, which restores it on
 * leaving the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "model/builtin_palette.h"
#include "model/drawing_settings.h"
#include "model/palette.h"
#include "model/palette_file.h"
#include "model/pen_list_file.h"
#include "support/test_support.h"

namespace planovix::model {
namespace {

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  // A null value clears the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, because the pointer from getenv may no longer be
    // valid after setenv changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An unset variable and one set to an empty string are different states; the optional keeps
    // them apart.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the text, so the name must outlive the object. String literals do.
  const char* name_;
  std::optional<std::string> old_;
};

std::string ReadText(const std::filesystem::path& path) {
  // Binary mode keeps CR LF as it stands in the file, which the exact comparisons rely on.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // function returns.
  std::ofstream(path, std::ios::binary) << text;
}

// `count` lines "cK,K+1" in CR LF text: colours that no built-in entry has at that index.
std::string NumberedLines(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "c" + std::to_string(k) + "," + std::to_string(k + 1) + "\r\n";
  return text;
}

TDPalette Builtin() {
  TDPalette palette;
  BuildBuiltinPalette(palette);
  return palette;
}

TEST(BuiltinPalette, EntriesAndOrder) {
  TDPalette palette = Builtin();
  ASSERT_EQ(palette.Size(), 204);
  // The trailing blanks in names such as "lightblue  " belong to the name and are compared.
  struct Expected {
    int index;
    const char* name;
    uint32_t color;
  };
  const Expected cases[] = {
      {0, "black", MakeColorRef(0, 0, 0)},
      {1, "LightSkyBlue", MakeColorRef(135, 206, 250)},
      {10, "Brown", MakeColorRef(153, 51, 0)},
      {16, "Gray-80%", MakeColorRef(51, 51, 51)},
      {32, "Grey-40%", MakeColorRef(150, 150, 150)},
      {48, "White", MakeColorRef(255, 255, 255)},
      {56, "gray", MakeColorRef(128, 128, 128)},
      {57, "silver", MakeColorRef(192, 192, 192)},
      {58, "aliceblue", MakeColorRef(240, 248, 255)},
      {111, "green", MakeColorRef(0, 128, 0)},
      {112, "greenyellow", MakeColorRef(173, 255, 47)},
      {113, "grey", MakeColorRef(128, 128, 128)},
      {124, "lightblue  ", MakeColorRef(173, 216, 230)},
      {125, "lightcoral ", MakeColorRef(240, 128, 128)},
      {126, "lightcyan  ", MakeColorRef(224, 255, 255)},
      {127, "lightgoldenrodyellow", MakeColorRef(250, 250, 210)},
      {128, "lightgray  ", MakeColorRef(211, 211, 211)},
      {129, "lightgreen ", MakeColorRef(144, 238, 144)},
      {130, "lightgrey  ", MakeColorRef(211, 211, 211)},
      {131, "lightpink  ", MakeColorRef(255, 182, 193)},
      {203, "yellowgreen", MakeColorRef(154, 205, 50)},
  };
  for (const Expected& e : cases) {
    EXPECT_EQ(palette.NameAt(e.index), e.name) << "entry " << e.index;
    EXPECT_EQ(palette.ColorAt(e.index), e.color) << "entry " << e.index;
  }
  // "gray" stands only among the first names; the keyword list leaves it out.
  for (int i = 58; i < palette.Size(); ++i) EXPECT_NE(palette.NameAt(i), "gray") << i;
}

TEST(TDPalette, OutsideTheListIsWhiteAndNameless) {
  TDPalette palette = Builtin();
  // The index just below the list, the one just past it and two further out.
  for (int index : {-1, 204, 250, 356}) {
    EXPECT_EQ(palette.ColorAt(index), 0xFFFFFFu) << index;
    EXPECT_EQ(palette.NameAt(index), "") << index;
  }
  EXPECT_EQ(TDPalette().ColorAt(0), 0xFFFFFFu);
}

TEST(TDPalette, AppendSetAndClone) {
  TDPalette palette;
  // The top byte 0x12 is dropped, leaving 0x345678.
  palette.Append("bg", 0x12345678);  // only 24 bits are a colour
  palette.Append("pen1", 255);
  EXPECT_EQ(palette.ColorAt(0), 0x345678u);

  palette.Set(1, "pen one", 0x00FF00);
  palette.Set(2, "none", 1);  // outside: nothing changes, nothing is added
  palette.Set(-1, "none", 1);
  ASSERT_EQ(palette.Size(), 2);
  EXPECT_EQ(palette.NameAt(1), "pen one");
  EXPECT_EQ(palette.ColorAt(1), 0x00FF00u);

  // Changes to the clone, both to an entry and to the length, must not reach the palette it came
  // from.
  TDPalette copy = palette.Clone();
  copy.Set(0, "changed", 0);
  copy.Append("more", 1);
  EXPECT_EQ(palette.NameAt(0), "bg");
  EXPECT_EQ(palette.Size(), 2);
  EXPECT_EQ(copy.entries(), (std::vector<PaletteEntry>{{"changed", 0}, {"pen one", 0x00FF00}, {"more", 1}}));
}

TEST(PaletteFile, WritesNameCommaAndEightColumnColour) {
  TDPalette palette;
  palette.Append("red", MakeColorRef(255, 0, 0));
  palette.Append("white", 0xFFFFFF);
  palette.Append("a,b", 1);       // would split on reading unless quoted
  palette.Append("\"q\"x", 2);    // a leading quote would start a quoted field
  palette.Append("\x83\x5C", 3);  // a two-byte name ("ソ") is written as it is
  // The colour is right-aligned in eight columns after the comma: 255 gets five blanks, 16777215
  // fills the field. In a quoted name each quote is doubled, so "q"x becomes """q""x" in the file.
  EXPECT_EQ(FormatPaletteFile(palette),
            "red,     255\r\n"
            "white,16777215\r\n"
            "\"a,b\",       1\r\n"
            "\"\"\"q\"\"x\",       2\r\n"
            "\x83\x5C,       3\r\n");
}

TEST(PaletteFile, ParsesUsableLines) {
  struct Case {
    std::string text;
    std::vector<PaletteEntry> entries;
  };
  // Among the edge cases, a line without a comma is dropped and the next usable one takes its
  // place, so ",7" becomes entry 0 with an empty name. Colours are masked: 16777217 is 0x1000001
  // and leaves 1, and -1 leaves 0xFFFFFF.
  const Case cases[] = {
      {"red,     255\r\nblue,16711680\r\n", {{"red", 255}, {"blue", 16711680}}},
      {"red,255", {{"red", 255}}},                           // last line without its end
      {"\r\nonly-a-name\r\n,7\r\nx,8\n", {{"", 7}, {"x", 8}}},  // short lines take no index
      {"\"a,b\",       1\r\n", {{"a,b", 1}}},
      {"big,16777217\r\nneg,-1\r\n", {{"big", 1}, {"neg", 0xFFFFFF}}},  // masked to 24 bits
      {"word,abc\r\nhalf, 12px\r\n", {{"word", 0}, {"half", 12}}},
      {"lightblue  ,11591910\r\n", {{"lightblue  ", 11591910}}},  // blanks of a name are kept
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePaletteText(c.text), c.entries) << c.text;
}

TEST(PaletteFile, ColourField) {
  // Leading blanks and one sign are accepted, then digits up to the first other character; no
  // digits give 0. Negative values are masked in two's complement: -2 is 0xFFFFFFFE, which leaves
  // 0xFFFFFE.
  const std::pair<const char*, uint32_t> cases[] = {
      {"     255", 255},
      {" \t+42 ", 42},
      {"-0", 0},
      {"", 0},
      {"x1", 0},
      {"12.9", 12},
      {"--1", 0},
      {"2147483647", 0xFFFFFF},
      {"99999999999999999999", 0xFFFFFF},  // held at the 32-bit limit, then masked
      {"-99999999999999999999", 0},        // -2^31 masked
      {"-2", 0xFFFFFE},
  };
  for (const auto& [field, color] : cases) EXPECT_EQ(ParseColorField(field), color) << field;
}

TEST(PaletteFile, TenLinesOverrideTheFirstTenEntries) {
  test::TempDir dir;
  WriteText(dir / "p.rgb", NumberedLines(10));
  TDPalette palette;
  ASSERT_TRUE(LoadPalette(palette, dir / "p.rgb"));
  TDPalette builtin = Builtin();
  ASSERT_EQ(palette.Size(), 204);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(palette.NameAt(k), "c" + std::to_string(k));
    EXPECT_EQ(palette.ColorAt(k), static_cast<uint32_t>(k + 1));
  }
  // Entries beyond the last line of the file keep their built-in name and colour.
  for (int k = 10; k < 204; ++k) EXPECT_EQ(palette.entries()[k], builtin.entries()[k]) << k;
}

TEST(PaletteFile, ThreeHundredLinesChangeEveryEntryAndNoMore) {
  test::TempDir dir;
  // 300 lines are more than the 204 entries, so the last 96 have nowhere to go.
  WriteText(dir / "p.rgb", NumberedLines(300));
  TDPalette palette;
  ASSERT_TRUE(LoadPalette(palette, dir / "p.rgb"));
  ASSERT_EQ(palette.Size(), 204);
  for (int k = 0; k < 204; ++k) {
    EXPECT_EQ(palette.NameAt(k), "c" + std::to_string(k));
    EXPECT_EQ(palette.ColorAt(k), static_cast<uint32_t>(k + 1));
  }
  EXPECT_EQ(palette.ColorAt(250), 0xFFFFFFu);  // line 251 of the file does not extend the list
}

TEST(PaletteFile, MissingFileIsWrittenWithTheBuiltinPalette) {
  test::TempDir dir;
  std::filesystem::path path = dir / "new" / "planovix.rgb";  // the folder is made too
  TDPalette palette;
  BuildPalette(palette, path);
  EXPECT_EQ(palette.entries(), Builtin().entries());
  std::string text = ReadText(path);
  EXPECT_EQ(text, FormatPaletteFile(Builtin()));
  EXPECT_EQ(ParsePaletteText(text), Builtin().entries());  // 204 lines that read back the same
  // The first line takes 16 bytes with its CR LF and the second 21 without it, 37 together.
  // 16436871 is 250 * 65536 + 206 * 256 + 135, the built-in blue, green and red.
  EXPECT_EQ(text.substr(0, 37), "black,       0\r\nLightSkyBlue,16436871");
}

TEST(PaletteFile, RoundTripsAnEditedPalette) {
  test::TempDir dir;
  TDPalette edited = Builtin();
  edited.Set(0, "paper", MakeColorRef(250, 250, 240));
  // The comma in this name makes the writer quote it; unquoted, it would be split on reading and
  // the colour lost.
  edited.Set(7, "\x83\x79\x83\x93,7", MakeColorRef(1, 2, 3));  // "ペン,7"
  ASSERT_TRUE(WritePaletteFile(dir / "p.rgb", edited));
  TDPalette again;
  BuildPalette(again, dir / "p.rgb");
  EXPECT_EQ(again.entries(), edited.entries());
}

TEST(PaletteFile, UnreadableFileKeepsTheBuiltinPaletteAndIsNotReplaced) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "p.rgb");  // exists, but cannot be read as a file
  TDPalette palette;
  // This entry must be gone afterwards: building starts from the built-in list, not from what the
  // palette held.
  palette.Append("old", 1);
  BuildPalette(palette, dir / "p.rgb");
  EXPECT_EQ(palette.entries(), Builtin().entries());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "p.rgb"));
}

TEST(PaletteFile, LivesInTheDataFolder) {
  test::TempDir dir;
  // The variable must be set before the paths are asked for, and stays set until the test ends.
  ScopedEnv home("PLANOVIX_HOME", dir.path().c_str());
  EXPECT_EQ(PaletteFilePath(), dir / "planovix.rgb");
  EXPECT_EQ(PenListFilePath(), dir / "planovix.npt");
  TDPalette palette;
  BuildPalette(palette);
  EXPECT_EQ(ParsePaletteText(ReadText(dir / "planovix.rgb")).size(), 204u);
}

TEST(PaletteFile, WithoutADataFolderSaysSo) {
  ScopedEnv home("PLANOVIX_HOME", nullptr);
  // Both variables are cleared, since with either one a data folder might still be found.
  ScopedEnv user("HOME", nullptr);
  test::MessageRecorder recorder;
  TDPalette palette;
  BuildPalette(palette);
  EXPECT_EQ(palette.entries(), Builtin().entries());
  PenListGrid grid = ReadPenListFile();
  EXPECT_TRUE(grid.rows.empty());
  // One message comes from the failed save in BuildPalette and the next from ReadPenListFile, in
  // that order.
  EXPECT_EQ(recorder.messages, (std::vector<std::string>{"パレットファイルの保存に失敗しました",
                                                         "パレットファイルの読み込みに失敗しました"}));
}

TEST(PenListFile, RowsPerLineTintedOneRowLater) {
  test::TempDir dir;
  WriteText(dir / "p.npt", "bg,100\r\nshort\r\npen1,101\r\npen2,102\r\n");
  PenListGrid grid;
  ASSERT_TRUE(ReadPenListFile(dir / "p.npt", grid));
  EXPECT_EQ(grid.headerTint, 100u);  // the first line's colour lands on the header row
  ASSERT_EQ(grid.rows.size(), 3u);
  EXPECT_EQ(grid.rows[0].label, "0");
  EXPECT_EQ(grid.rows[0].tint, 101u);  // table row 1 shows line 1
  EXPECT_EQ(grid.rows[1].label, "1");
  EXPECT_EQ(grid.rows[1].tint, 102u);
  EXPECT_EQ(grid.rows[2].label, "2");
  // The tints are one row ahead of the labels, so the last row finds no line left to take a colour
  // from.
  EXPECT_EQ(grid.rows[2].tint, std::nullopt);
}

TEST(PenListFile, MissingFileGivesTheHeaderOnly) {
  test::TempDir dir;
  PenListGrid grid;
  // A stale row shows that a failed read clears the grid instead of leaving the earlier content.
  grid.rows.push_back({"stale", 1});
  EXPECT_FALSE(ReadPenListFile(dir / "none.npt", grid));
  EXPECT_TRUE(grid.rows.empty());
  EXPECT_EQ(grid.headerTint, std::nullopt);
}

TEST(PaletteCommand, ListsTheBuiltinPaletteOverriddenByTheFile) {
  test::TempDir dir;
  ScopedEnv home("PLANOVIX_HOME", dir.path().c_str());
  test::CommandResult r = test::RunCli({"palette"});
  EXPECT_EQ(r.exitCode, 0);
  std::string head = "0\tblack\t0\n1\tLightSkyBlue\t16436871\n";
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  // The trailing blanks of the name reach the output. 15128749 is 230 * 65536 + 216 * 256 + 173.
  EXPECT_NE(r.out.find("\n124\tlightblue  \t15128749\n"), std::string::npos);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 204);
  EXPECT_FALSE(std::filesystem::exists(dir / "planovix.rgb"));  // listing writes nothing

  // Names are stored in Shift-JIS in the file but printed as UTF-8. The two lines replace entries
  // 0 and 1, and entry 2 is again the built-in one.
  WriteText(dir / "planovix.rgb", "paper,16777215\r\n\x83\x79\x83\x93,     255\r\n");  // "ペン"
  r = test::RunCli({"palette"});
  head = "0\tpaper\t16777215\n1\tペン\t255\n2\tPeachPuff\t";
  EXPECT_EQ(r.out.substr(0, head.size()), head);
}

}  // namespace
}  // namespace planovix::model
