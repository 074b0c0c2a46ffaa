// Shift-JIS conversion, the message sinks, the time stamp and atomic saves.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "support/test_support.h"
#include "util/file_bytes.h"
#include "util/messages.h"
#include "util/progress.h"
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
  size_t boxes = ShownBoxCount();
  SetStatusMessage("【ﾌｧｲﾙ/開く】%d", 3);
  ShowMessageF("%s", "ok");
  ShowErrorF("bad %s", "file");
  EXPECT_EQ(ShownBoxCount(), boxes + 2) << "two boxes; the status line is none";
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

TEST(Progress, PercentIsIntegerDivisionClampedAndFullWhenThereIsNothing) {
  struct Case { long long done, total; int percent; };
  for (Case c : {Case{1, 3, 33}, Case{2, 3, 66}, Case{3, 3, 100}, Case{5, 3, 100}, Case{-1, 3, 0},
                 Case{0, 0, 100}, Case{3'000'000'000LL, 4'000'000'000LL, 75}}) {
    EXPECT_EQ(util::ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
  }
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

// The names in `folder`, hidden ones (where a save's temporary file would be) included.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileBytes, SavingThroughALinkWritesTheDrawingItNames) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool targetExists;
    bool chained;    // a link to a link to the drawing
    bool elsewhere;  // the drawing lies in another folder, named by an absolute path
  };
  const Case cases[] = {
      {"relative link", true, false, false},
      {"absolute link to another folder", true, false, true},
      {"chain of links", true, true, false},
      {"link to a drawing not made yet", false, false, false},
  };
  const std::vector<uint8_t> old = {1, 2, 3}, saved = {4, 5, 6, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir, other;
    fs::path real = c.elsewhere ? other / "real.jww" : dir / "real.jww";
    if (c.targetExists) {
      ASSERT_TRUE(WriteFileBytesAtomically(real, old));
      ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    }
    fs::path named = c.elsewhere ? real : fs::path("real.jww");
    if (c.chained) {
      fs::create_symlink(named, dir / "middle.jww");
      named = "middle.jww";
    }
    fs::path link = dir / "link.jww";
    fs::create_symlink(named, link);
    std::vector<std::string> dirNames = Names(dir.path()), otherNames = Names(other.path());
    if (!c.targetExists) {
      dirNames.push_back("real.jww");
      std::sort(dirNames.begin(), dirNames.end());
    }

    std::string error;
    ASSERT_TRUE(WriteFileBytesAtomically(link, saved, &error)) << error;
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(fs::read_symlink(link), named);
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(real, read));
    EXPECT_EQ(read, saved);
    EXPECT_FALSE(fs::is_symlink(real));
    if (c.targetExists) {
      struct stat info {};
      ASSERT_EQ(stat(real.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0640u) << "the drawing keeps its mode";
    }
    EXPECT_EQ(Names(dir.path()), dirNames) << "no temporary file is left";
    EXPECT_EQ(Names(other.path()), otherNames);
  }
}

TEST(FileBytes, ADrawingTheUserMayNotWriteIsRefused) {
  // Replacing a file only needs a writable folder, so a read-only drawing in a shared folder
  // must be refused by the save itself. Root may write anything: the save runs as "nobody".
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || nobody == nullptr) {
    GTEST_SKIP() << "needs root and a user \"nobody\" to try a save without the right to write";
  }
  test::TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  auto target = dir / "a.jww";
  const std::vector<uint8_t> old = {1, 2, 3}, saved = {4, 5};
  ASSERT_TRUE(WriteFileBytesAtomically(target, old));
  ASSERT_EQ(chmod(target.c_str(), 0644), 0);  // root's, readable by everyone, writable by root only

  enum : int { kWritten = 0, kRefusedWithReason = 1, kRefusedSilently = 2, kCannotDrop = 3 };
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(kCannotDrop);
    std::string error;
    if (WriteFileBytesAtomically(target, saved, &error)) _exit(kWritten);
    _exit(error.find(target.string()) != std::string::npos ? kRefusedWithReason : kRefusedSilently);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotDrop) GTEST_SKIP() << "could not become \"nobody\" in a child process";
  EXPECT_EQ(WEXITSTATUS(status), kRefusedWithReason);
  std::vector<uint8_t> read;
  ASSERT_TRUE(ReadFileBytes(target, read));
  EXPECT_EQ(read, old) << "the drawing is untouched";
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.jww"});
}

}  // namespace
}  // namespace planovix::util
