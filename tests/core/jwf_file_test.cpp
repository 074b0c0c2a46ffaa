#include "model/jwf_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_support.h"

namespace planovix::model {
namespace {

using Items = std::vector<std::string>;

struct LineCase {
  std::string line;
  std::optional<CKeyValue> record;
};

TEST(JwfFile, LinesSplitIntoKeyValueAndItems) {
  const LineCase cases[] = {
      // Three numbers and two words in quotes: four items, the quotes gone, the blank kept.
      {"LCOLLOR_1 = 0 128 255 \"dark blue\"",
       CKeyValue{"LCOLLOR_1", "0 128 255 \"dark blue\"", {"0", "128", "255", "dark blue"}}},
      // Split at the first "=": the value keeps the second one and what follows.
      {"K=a=b c", CKeyValue{"K", "a=b c", {"a=b", "c"}}},
      {"K=", CKeyValue{"K", "", {}}},
      {"  K \t=  \t ", CKeyValue{"K", "", {}}},
      {"=1", CKeyValue{"", "1", {"1"}}},
      {"no equals sign", std::nullopt},
      {"", std::nullopt},
      // Runs of blanks and tabs separate items; a CR of the line end is trimmed.
      {"K= 1 \t  2\r", CKeyValue{"K", "1 \t  2", {"1", "2"}}},
      // Doubled quotes stand for one; an empty quoted item is an item.
      {"K=\"say \"\"hi\"\"\" \"\" x", CKeyValue{"K", "\"say \"\"hi\"\"\" \"\" x",
                                                   {"say \"hi\"", "", "x"}}},
      // A quote inside a plain item is an ordinary byte; a closing quote ends its item even
      // without a blank after it.
      {"K=ab\"c \"d\"e", CKeyValue{"K", "ab\"c \"d\"e", {"ab\"c", "d", "e"}}},
      // An unclosed quote runs to the end of the value; a stray quote alone is an empty item.
      {"K=\"open item", CKeyValue{"K", "\"open item", {"open item"}}},
      {"K=1 \"", CKeyValue{"K", "1 \"", {"1", ""}}},
      // Two-byte characters are taken whole: "ソ" is 0x83 0x5C, and a lead byte before a blank
      // or a quote (invalid Shift-JIS) keeps that byte, so it ends neither a plain nor a
      // quoted item.
      {"K=\x83\x5C \"\x95\\\"", CKeyValue{"K", "\x83\x5C \"\x95\\\"", {"\x83\x5C", "\x95\\"}}},
      {"K=a\x81 b", CKeyValue{"K", "a\x81 b", {"a\x81 b"}}},
      {"K=\"a\x81\" b", CKeyValue{"K", "\"a\x81\" b", {"a\x81\" b"}}},
      {"K=a\x81", CKeyValue{"K", "a\x81", {"a\x81"}}},  // a lead byte at the end stands alone
      // A full-width space (0x81 0x40) is a character, not a blank.
      {"K=a\x81\x40" "b", CKeyValue{"K", "a\x81\x40" "b", {"a\x81\x40" "b"}}},
      // No line length limit: a long line is one record like any other.
      {"K=" + std::string(1 << 20, 'x') + " y",
       CKeyValue{"K", std::string(1 << 20, 'x') + " y", {std::string(1 << 20, 'x'), "y"}}},
      // Binary bytes are kept as they are.
      {std::string("K=\0\x01 \xFF", 6), CKeyValue{"K", std::string("\0\x01 \xFF", 4),
                                                  {std::string("\0\x01", 2), "\xFF"}}},
  };
  for (const LineCase& c : cases) {
    std::optional<CKeyValue> record = ParseJwfLine(c.line);
    std::string shown = c.line.substr(0, 80);
    ASSERT_EQ(record.has_value(), c.record.has_value()) << "line: " << shown;
    if (!record) continue;
    EXPECT_EQ(record->key, c.record->key) << "line: " << shown;
    EXPECT_EQ(record->value, c.record->value) << "line: " << shown;
    EXPECT_EQ(record->items, c.record->items) << "line: " << shown;
  }
}

// A small environment file as that program writes it: CP932 text with CR LF line ends.
// "線色" is 0x90 0xFC 0x90 0x46, "青" is 0x90 0xC2.
constexpr std::string_view kEnvironmentFile =
    "[\x90\xFC\x90\x46]\r\n"
    "LCOLLOR_1 = 0 0 255 \"\x90\xC2 1\"\r\n"
    "\r\n"
    "LCOLLOR_2=255 0 0\r\n"
    "FILE = \"C:\\jww\\a b.jww\" 3\r\n"
    "LCOLLOR_3=\r\n";

TEST(JwfFile, LoadsRecordsInFileOrder) {
  test::TempDir dir;
  {
    std::ofstream out(dir / "env.jwf", std::ios::binary);
    out << kEnvironmentFile;
  }
  test::MessageRecorder recorder;
  CJwfText text;
  ASSERT_TRUE(text.Load(dir / "env.jwf"));
  const std::vector<CKeyValue> expected = {
      {"LCOLLOR_1", "0 0 255 \"\x90\xC2 1\"", {"0", "0", "255", "\x90\xC2 1"}},
      {"LCOLLOR_2", "255 0 0", {"255", "0", "0"}},
      {"FILE", "\"C:\\jww\\a b.jww\" 3", {"C:\\jww\\a b.jww", "3"}},
      {"LCOLLOR_3", "", {}},
  };
  EXPECT_EQ(text.records, expected);
  EXPECT_EQ(text.MaxItemCount(), 4u);
  EXPECT_TRUE(recorder.messages.empty());

  text.Parse("");
  EXPECT_TRUE(text.records.empty());
  EXPECT_EQ(text.MaxItemCount(), 0u);
}

TEST(JwfFile, UnreadableFilesAreToldAndLeaveNoRecords) {
  test::TempDir dir;
  {
    // Larger than any environment file: refused before it is parsed.
    std::ofstream out(dir / "huge.jwf", std::ios::binary);
    out << std::string(kMaxJwfFileBytes + 1, 'a');
  }
  for (const char* name : {"missing.jwf", "huge.jwf", "."}) {
    test::MessageRecorder recorder;
    CJwfText text;
    text.records.push_back({"old", "", {}});
    std::string error;
    EXPECT_FALSE(text.Load(dir / name, &error)) << name;
    EXPECT_TRUE(text.records.empty()) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_EQ(recorder.messages.size(), 1u) << name;
  }
}

}  // namespace
}  // namespace planovix::model
