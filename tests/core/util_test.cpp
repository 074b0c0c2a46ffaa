// Shift-JIS conversion, the message sinks, the time stamp and atomic saves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>

#include "support/test_support.h"
#include "util/file_bytes.h"
#include "util/messages.h"
#include "util/sjis.h"
#include "util/time_stamp.h"

namespace planovix::util {
namespace {

TEST(Sjis, CodePage932Mappings) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"\x5C", u"\\"},  // a backslash, not the yen sign
      {"\x81\x5F", u"\uFF3C"},
      {"\x81\x60", u"\uFF5E"},
      {"\x81\x7C", u"\uFF0D"},
      {"\x81\x8F", u"\uFFE5"},
      {"\xB1", u"\uFF71"},  // half-width katakana
      {"\x90\x7D\x96\xCA", u"図面"},
      {"abc", u"abc"},
  };
  for (const auto& [sjis, utf16] : cases) {
    EXPECT_EQ(SjisToUtf16(sjis), utf16);
    EXPECT_EQ(Utf16ToSjis(utf16), sjis);
  }
  EXPECT_EQ(SjisToUtf8("\x90\x7D\x96\xCA"), "図面");
  EXPECT_EQ(Utf8ToSjis("図面"), "\x90\x7D\x96\xCA");
  // Damaged bytes are replaced, never dropped silently or fatal.
  EXPECT_EQ(SjisToUtf16("a\x81"), u"a\uFFFD");
  // A byte that starts no character is replaced alone; the byte after it is read afresh.
  EXPECT_EQ(SjisToUtf16("\x81 b"), u"\uFFFD b");
  EXPECT_EQ(SjisToUtf16("\x85\x40"), u"\uFFFD@");  // a pair the code page leaves empty
  EXPECT_EQ(SjisToUtf16("\x80\xA0\xFD\xB1"), u"\uFFFD\uFFFD\uFFFD\uFF71");
  EXPECT_EQ(Utf16ToSjis(u"a\U0001F600"), "a??");
}

TEST(Messages, SinksFormatsAndLimits) {
  test::MessageRecorder recorder;
  SetStatusMessage("【ﾌｧｲﾙ/開く】%d", 3);
  ShowMessageF("%s", "ok");
  ShowErrorF("bad %s", "file");
  ASSERT_EQ(recorder.status.size(), 1u);
  EXPECT_EQ(recorder.status[0], "【ﾌｧｲﾙ/開く】3");
  EXPECT_EQ(recorder.messages[0], "ok");
  EXPECT_EQ(recorder.errors[0], "Error occurred: bad file");

  std::string longText(3000, 'x');
  SetStatusMessage("%s", longText.c_str());
  ShowMessageF("%s", longText.c_str());
  ShowErrorF("%s", longText.c_str());
  EXPECT_EQ(recorder.status[1].size(), 511u);
  EXPECT_EQ(recorder.messages[1].size(), 1023u);
  EXPECT_EQ(recorder.errors[1].size(), std::string("Error occurred: ").size() + 1023u);

  // A cut never splits a character.
  std::string japanese;
  for (int i = 0; i < 300; ++i) japanese += "図";
  SetStatusMessage("%s", japanese.c_str());
  EXPECT_EQ(recorder.status[2].size(), 510u);
  EXPECT_EQ(recorder.status[2].substr(507), "図");
}

TEST(TimeStamp, Format) {
  EXPECT_TRUE(std::regex_match(TimeStampName(), std::regex("PLNV[0-9]{14}")));
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 30;
  t.tm_sec = 7;
  t.tm_isdst = -1;
  EXPECT_EQ(TimeStampName(std::mktime(&t)), "PLNV20240105093007");
}

TEST(FileBytes, AtomicSaveReplacesOnlyWhenComplete) {
  test::TempDir dir;
  auto target = dir / "a.jww";
  std::vector<uint8_t> first = {1, 2, 3}, second = {4, 5};
  ASSERT_TRUE(WriteFileBytesAtomically(target, first));
  chmod(target.c_str(), 0640);
  ASSERT_TRUE(WriteFileBytesAtomically(target, second));
  std::vector<uint8_t> read;
  ASSERT_TRUE(ReadFileBytes(target, read));
  EXPECT_EQ(read, second);
  struct stat info {};
  stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // a replaced file keeps its permissions

  // A target that cannot be replaced (a folder) stays, and no temporary file is left.
  std::filesystem::create_directory(dir / "folder.jww");
  std::string error;
  EXPECT_FALSE(WriteFileBytesAtomically(dir / "folder.jww", first, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.jww"));
  size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += (void(e), 1);
  EXPECT_EQ(files, 2u);
  // A folder that does not exist.
  EXPECT_FALSE(WriteFileBytesAtomically(dir / "missing" / "a.jww", first, &error));
  EXPECT_FALSE(ReadFileBytes(dir / "missing.jww", read, &error));
}

TEST(FileBytes, AnAbandonedSaveLeavesTheOldFile) {
  test::TempDir dir;
  auto target = dir / "a.jww";
  std::vector<uint8_t> old = {1, 2, 3};
  ASSERT_TRUE(WriteFileBytesAtomically(target, old));
  {
    AtomicFileWriter file;
    ASSERT_TRUE(file.Open(target));
    std::vector<uint8_t> half = {9, 9};
    file.Write(half);
    // The program stops here (an error, a crash of the save): no Commit.
  }
  std::vector<uint8_t> read;
  ASSERT_TRUE(ReadFileBytes(target, read));
  EXPECT_EQ(read, old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace planovix::util
