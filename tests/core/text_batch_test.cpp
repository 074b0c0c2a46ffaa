// Batch runs of the text tools over a folder of page files: duplicates and their rule file,
// a conversion of every page, restoring from the rule file, cancel between two files, pages
// that are no drawings, rule files made to overwrite other files, and removing duplicate
// folders without following links out of them. Real drawings are copied to a folder first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/planovix_doc.h"
#include "app/text_batch.h"
#include "model/jww_doc.h"
#include "support/entity_makers.h"
#include "support/test_support.h"
#include "texttools/duplicates.h"
#include "texttools/page_batch.h"
#include "texttools/rule_file.h"
#include "texttools/string_rows.h"
#include "texttools/text_conversions.h"
#include "util/sjis.h"

namespace planovix::texttools {
namespace {

namespace fs = std::filesystem;

// Progress windows that record their texts and press Cancel at the pump numbered `cancelAt`.
class RecordingHost : public util::ProgressHost {
 public:
  // The pumps are counted in the host and not in the window, so the count goes on over all windows
  // that one host opens. The first pump is number 1, so a cancelAt of 0 never cancels.
  int cancelAt = 0, pumps = 0;
  std::vector<std::string> texts;

  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view, std::string_view text) override {
    // The text a window opens with is recorded too, ahead of those set later with SetText.
    texts.emplace_back(text);
    return std::make_unique<Window>(*this);
  }

 private:
  class Window : public util::ProgressWindow {
   public:
    // The window writes through this reference, so the host has to live longer than the windows it
    // hands out.
    explicit Window(RecordingHost& host) : host_(host) {}
    void SetText(std::string_view text) override { host_.texts.emplace_back(text); }
    void SetPos(int) override {}
    // Once cancelled the window stays cancelled, and its further pumps are no longer counted
    // because the left side of the || ends the evaluation.
    void Pump() override { cancelled_ = cancelled_ || ++host_.pumps == host_.cancelAt; }
    bool Cancelled() const override { return cancelled_; }
    void Close() override {}

   private:
    RecordingHost& host_;
    bool cancelled_ = false;
  };
};

// The temporary stream is destroyed at the end of the statement, so the file is written out and
// closed when the function returns. Binary mode keeps the CR LF of rule files as given.
void WriteText(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadText(const fs::path& path) {
  std::vector<uint8_t> bytes = test::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Every page file of the folder with its bytes.
std::map<std::string, std::vector<uint8_t>> Snapshot(const fs::path& folder, const std::vector<std::string>& pages) {
  std::map<std::string, std::vector<uint8_t>> bytes;
  for (const std::string& page : pages) bytes[page] = test::ReadBytes(folder / page);
  return bytes;
}

// A copy of the real drawings, opened as the window opens its first page.
class PageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests may take the drawings
    // for granted.
    if (test::FixturesDir().empty()) GTEST_SKIP() << "the fixtures folder is absent";
    for (const auto& entry : fs::directory_iterator(test::FixturesDir() / "jww"))
      fs::copy_file(entry.path(), dir / entry.path().filename().string());
  }
  // Opens the first page, which gives the document its page folder and page list.
  void OpenFirstPage() {
    ASSERT_TRUE(doc.OnOpenDocument(dir / "Test1.jww"));
    // The cancel test stops after two pages and needs at least one more that stays untouched.
    ASSERT_GE(doc.PageList().size(), 3u);
  }
  // A word of the first page's texts: the first character of its first string.
  std::string AWord() {
    std::vector<std::string> strings;
    CollectStrings(doc, strings);
    // Empty strings are passed over. SjisCharLength keeps a two-byte character whole; half of one
    // would be no valid word to search for. Without any text the result is empty, which the caller
    // has to check.
    auto it = std::find_if(strings.begin(), strings.end(), [](const std::string& s) { return !s.empty(); });
    return it == strings.end() ? std::string() : it->substr(0, util::SjisCharLength(*it, 0));
  }

  test::TempDir dir;
  test::MessageRecorder messages;
  app::CPLANOVIXDoc doc;
  RecordingHost host;
  app::BatchRecords records;
  // batch is built from doc, host and records. Members are initialised in the order of their
  // declaration, so it has to stand after them.
  app::TextBatch batch{doc, host, records};
};

TEST_F(PageFolderTest, WordRunWithDuplicatesIsRestoredByteForByte) {
  OpenFirstPage();
  const std::vector<std::string> pages = doc.PageList();
  // The bytes are kept from before the duplicates are made, so the restored pages are compared
  // with the originals and not with their copies.
  const auto before = Snapshot(dir.path(), pages);
  std::string word = AWord(), replacement = util::Utf8ToSjis("置換語");
  ASSERT_FALSE(word.empty());

  // The duplicates have to be made before the run, since they are what Restore copies back. The
  // label passed here goes into the name of the rule file.
  ASSERT_TRUE(batch.MakeDuplicates(app::batch::kWordLabel).made);
  ASSERT_EQ(records.duplicateFolders.size(), 1u);
  fs::path folder = records.duplicateFolders[0].folder;
  EXPECT_TRUE(IsDuplicateFolderName(folder.filename().string()));
  EXPECT_EQ(folder.parent_path(), dir.path());
  ASSERT_EQ(records.ruleFiles, std::vector<fs::path>{folder / "UndoRule(単語を変換).txt"});
  // One CR LF line per page, Shift-JIS, each duplicate "(i)name" beside the rule file.
  std::string rules = ReadText(records.ruleFiles[0]);
  // The expected file is built here from the page list, without RuleLine, so an error in the
  // quoting or the numbering cannot cancel itself out.
  std::string expected;
  for (size_t i = 0; i < pages.size(); ++i) {
    expected += util::Utf8ToSjis("\"" + (dir.path() / pages[i]).string() + "\",\"" +
                                 (folder / ("(" + std::to_string(i) + ")" + pages[i])).string() + "\"\r\n");
  }
  EXPECT_EQ(rules, expected);
  EXPECT_EQ(messages.status.back(), std::to_string(pages.size()) + " 個のJwwファイルの【複製】を作成しました");

  ASSERT_TRUE(batch.Run({std::string(app::batch::kWordLabel), std::string(app::batch::kWordProgress),
                         std::string(app::batch::kWordDone), [&](model::CJwwDoc& d) {
                           return ReplaceWord(d, word, replacement);
                         }}));
  EXPECT_EQ(messages.status.back(), app::batch::kWordDone);
  EXPECT_EQ(host.texts.back(), PassProgressText(app::batch::kWordProgress, int(pages.size()), int(pages.size())));
  // The maps differ as soon as one page does. That is as much as can be asked, since not every
  // page need contain the word.
  EXPECT_NE(Snapshot(dir.path(), pages), before);
  // The window shows the converted drawing.
  std::vector<std::string> shown;
  // The strings come from the open document, not from the disk, so this fails if the run changes
  // the files but leaves the window with the old drawing.
  CollectStrings(doc, shown);
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [&](const std::string& s) { return s.find(replacement) != std::string::npos; }));

  EXPECT_EQ(batch.Restore(records.ruleFiles[0]), int(pages.size()));
  // The comparison is of bytes: a restore that read the drawings and wrote them anew could give
  // equal drawings in different files.
  EXPECT_EQ(Snapshot(dir.path(), pages), before);
  EXPECT_EQ(messages.status.back(), std::to_string(pages.size()) + " 個のページファイルを元に戻しました");
  EXPECT_TRUE(fs::exists(folder / ("(0)" + pages[0])));  // the duplicates stay
}

TEST_F(PageFolderTest, CancelAfterTheSecondFileLeavesTheRestUntouched) {
  OpenFirstPage();
  const std::vector<std::string> pages = doc.PageList();
  const auto before = Snapshot(dir.path(), pages);
  // The second pump presses Cancel. Cancel takes effect between two files, so the second file is
  // still completed and counted, and the third is not begun.
  host.cancelAt = 2;
  int visits = 0;
  PassOutcome outcome = RunPagePass(dir.path(), pages, "変換中", host, [&](model::CJwwDoc& d) {
    ++visits;
    // The result tells the pass whether the drawing was changed and is to be written.
    return SetCharSpacing(d, 3.25) > 0;
  });
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(outcome.handled, 2);
  EXPECT_EQ(outcome.written, 2);
  EXPECT_EQ(visits, 2);
  // The first two pages must differ and all later ones must be as they were; a page written in
  // part would show here as well.
  auto after = Snapshot(dir.path(), pages);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i < 2) {
      EXPECT_NE(after[pages[i]], before.at(pages[i])) << pages[i];
    } else {
      EXPECT_EQ(after[pages[i]], before.at(pages[i])) << pages[i];
    }
  }
  // There are three texts for two files: the window opens with the text of the first file, and
  // then each file sets its own.
  EXPECT_EQ(host.texts, (std::vector<std::string>{"変換中 [ 1 / " + std::to_string(pages.size()) + " ]",
                                                  "変換中 [ 1 / " + std::to_string(pages.size()) + " ]",
                                                  "変換中 [ 2 / " + std::to_string(pages.size()) + " ]"}));
}

TEST_F(PageFolderTest, ScanPassesGatherFromEveryPageAndWriteNothing) {
  OpenFirstPage();
  const std::vector<std::string> pages = doc.PageList();
  const auto before = Snapshot(dir.path(), pages);
  size_t texts = 0;
  std::vector<std::string> fonts;
  // The expected strings and fonts are gathered by reading the files one at a time, without the
  // batch, so the scan is checked against an independent count.
  for (const std::string& page : pages) {
    model::CJwwDoc drawing;
    ASSERT_TRUE(drawing.ReadFile(dir.path() / page));
    std::vector<std::string> strings;
    texts += size_t(CollectStrings(drawing, strings));
    // The same list is passed for all pages, so it holds the names in the order in which the pages
    // give them, as the scan has to.
    CollectFontNames(drawing, fonts);
  }
  std::vector<std::string> strings, scannedFonts;
  ASSERT_TRUE(batch.ScanStrings(strings));
  EXPECT_EQ(strings.size(), texts);
  EXPECT_EQ(messages.status.back(), app::batch::kStringScanDone);
  ASSERT_TRUE(batch.ScanFontNames(scannedFonts));
  EXPECT_EQ(scannedFonts, fonts);
  EXPECT_EQ(Snapshot(dir.path(), pages), before);
  // The earlier scans have already used up pumps of this host, so the next one is numbered pumps +
  // 1.
  host.cancelAt = host.pumps + 1;  // a cancelled font scan ends the command
  EXPECT_FALSE(batch.ScanFontNames(scannedFonts));
}

TEST_F(PageFolderTest, PagesThatAreNoDrawingsAreToldAndSkipped) {
  // Both files have to be there before the first page is opened, because opening it makes the page
  // list. Their names come before Test2.jww in the alphabet, so a run in that order that stopped
  // at the first failure would leave Test2.jww unchanged.
  WriteText(dir / "Anot-a-drawing.jww", "plain text, no drawing");
  std::vector<uint8_t> whole = test::ReadBytes(dir / "Test2.jww");
  // Half of a real drawing begins like a valid one and fails only while it is being read, unlike
  // the plain text, which is wrong from its first byte.
  WriteText(dir / "Acut-short.jww", std::string(whole.begin(), whole.begin() + long(whole.size() / 2)));
  OpenFirstPage();
  const std::vector<std::string> pages = doc.PageList();
  // Both have to be in the page list; otherwise the run would pass them by without testing
  // anything.
  ASSERT_EQ(std::count(pages.begin(), pages.end(), "Acut-short.jww") +
                std::count(pages.begin(), pages.end(), "Anot-a-drawing.jww"),
            2);
  const auto before = Snapshot(dir.path(), pages);

  ASSERT_TRUE(batch.Run({"", "文字間隔を変換中", app::batch::SpacingDone(2.5),
                         [](model::CJwwDoc& d) { return SetCharSpacing(d, 2.5); }}));
  auto after = Snapshot(dir.path(), pages);
  EXPECT_EQ(after["Acut-short.jww"], before.at("Acut-short.jww"));
  EXPECT_EQ(after["Anot-a-drawing.jww"], before.at("Anot-a-drawing.jww"));
  EXPECT_NE(after["Test2.jww"], before.at("Test2.jww"));  // the run went on past them
  EXPECT_EQ(messages.status.back(), "すべてのファイルの【文字間隔を2.5に】変換しました (2 個のファイルは変換できませんでした)");
  // The run goes on after a failure and reports at the end, so two bad files give a single message
  // that names both.
  ASSERT_EQ(messages.messages.size(), 1u);  // one box for the run, none per file
  EXPECT_NE(messages.messages[0].find("Acut-short.jww: "), std::string::npos);
  EXPECT_NE(messages.messages[0].find("Anot-a-drawing.jww: "), std::string::npos);
  EXPECT_TRUE(messages.errors.empty());
}

TEST_F(PageFolderTest, RuleLinesNamingOtherFilesAreSkippedAndCounted) {
  OpenFirstPage();
  // The rule file starts as a real one with a good line for each page. The lines added later must
  // be skipped without keeping these from being restored.
  ASSERT_TRUE(batch.MakeDuplicates(app::batch::kWordLabel).made);
  fs::path folder = records.duplicateFolders[0].folder, rules = records.ruleFiles[0];
  test::TempDir outside;
  // The files named by the altered lines do exist, so a line is refused for where its paths lead
  // and not because a copy would fail anyway.
  WriteText(outside / "victim.jww", "keep me");
  WriteText(outside / "evil.jww", "overwritten");
  // This source lies in the duplicate folder and is acceptable in itself, which leaves the target
  // as the one reason to refuse the lines that use it.
  WriteText(folder / "(9)evil.jww", "overwritten");
  fs::create_directory(dir / "sub");
  WriteText(dir / "sub" / "victim.jww", "keep me");
  WriteText(dir / "victim.txt", "keep me");
  fs::create_symlink(outside / "evil.jww", folder / "(8)link.jww");
  // The line is put together here without RuleLine, so that it can hold any path.
  auto line = [](const fs::path& page, const fs::path& dup) {
    return util::Utf8ToSjis("\"" + page.string() + "\",\"" + dup.string() + "\"\r\n");
  };
  // Each line breaks the rules in its own way, and all of them have to be counted as skipped.
  // Paths with ".." must be judged by where they lead, not by how they begin.
  const std::string tampered[] = {
      line(outside / "victim.jww", folder / "(9)evil.jww"),            // target outside
      line(dir / "sub" / "victim.jww", folder / "(9)evil.jww"),        // target one folder down
      line(dir / "victim.txt", folder / "(9)evil.jww"),                // target no drawing
      line(dir / "Test1.jww", outside / "evil.jww"),                   // source outside
      line(dir / "Test1.jww", folder / ".." / ".." / "evil.jww"),      // source climbing out
      line(dir / "x" / ".." / ".." / "victim.jww", folder / "(9)evil.jww"),
      line(dir / "Test1.jww", fs::path("evil.jww")),                   // relative source
      "\"" + (dir / "Test1.jww").string() + "\"\r\n",                  // one field
      "\"" + (dir / "Test1.jww").string() + "\",\"\"\r\n",             // empty field
      "\"\x81\",\"\x82\"\r\n",                                         // no Shift-JIS
      std::string(kRuleLineLimit + 1, 'a') + "\r\n",                   // overlong
  };
  std::string text = ReadText(rules);
  for (const std::string& t : tampered) text += t;
  // A duplicate that is a link out is in place but refused as a copy.
  text += line(dir / "Test2.jww", folder / "(8)link.jww");
  WriteText(rules, text);
  // The pages have not been converted, so a correct restore leaves their bytes as they are. Any
  // change would come from one of the added lines, several of which name Test1.jww as their
  // target.
  const auto before = Snapshot(dir.path(), doc.PageList());

  RestoreOutcome outcome = RestoreFromRuleFile(rules);
  EXPECT_EQ(outcome.restored, int(doc.PageList().size()));
  EXPECT_EQ(outcome.skipped, int(std::size(tampered)));
  // A refused line and a link are not failures: each kind has its own count, and failed stays 0.
  EXPECT_EQ(outcome.failed, 0);
  EXPECT_EQ(outcome.notRegular, std::vector<std::string>{(folder / "(8)link.jww").string() + ": a symbolic link"});
  EXPECT_EQ(ReadText(outside / "victim.jww"), "keep me");
  EXPECT_EQ(ReadText(dir / "sub" / "victim.jww"), "keep me");
  EXPECT_EQ(ReadText(dir / "victim.txt"), "keep me");
  EXPECT_EQ(Snapshot(dir.path(), doc.PageList()), before);
  // The same restore through the batch must give the same count and put the skipped lines and the
  // link into the status text separately.
  EXPECT_EQ(batch.Restore(rules), int(doc.PageList().size()));
  EXPECT_EQ(messages.status.back(), std::to_string(doc.PageList().size()) + " 個のページファイルを元に戻しました (場所の合わない " +
                                        std::to_string(std::size(tampered)) +
                                        " 行は飛ばしました) (1 個のファイルはリンクまたは通常のファイルでないため飛ばしました)");
}

// A small drawing with one text, to convert.
void WriteDrawing(const fs::path& path) {
  model::CJwwDoc doc;
  doc.entities.push_back(test::Text(0, 0, 10, 0));
  ASSERT_TRUE(doc.WriteFile(path));
}

// A page folder someone else prepared: beside a page file "a.jww", each of the other page
// names is something that is no regular file. The command line's batch run converts a.jww,
// leaves the others alone and names each, and writes nothing through them; the duplicates and
// the restore leave them alone as well.
TEST(FolderRun, HostileEntriesAreLeftAloneAndNamed) {
  // make returns whether the entry could be created, and type is what the entry must still be
  // after the run.
  struct Case {
    const char* name;
    std::function<bool(const fs::path& entry, const fs::path& outside)> make;
    fs::file_type type;
  } const cases[] = {
      {"link.jww", [](const fs::path& e, const fs::path& o) { return symlink(o.c_str(), e.c_str()) == 0; },
       fs::file_type::symlink},
      {"pipe.jww", [](const fs::path& e, const fs::path&) { return mkfifo(e.c_str(), 0644) == 0; }, fs::file_type::fifo},
      {"device.jww",
       [](const fs::path& e, const fs::path&) { return mknod(e.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       fs::file_type::character},
      {"folder.jww", [](const fs::path& e, const fs::path&) { return mkdir(e.c_str(), 0755) == 0; },
       fs::file_type::directory},
  };
  test::TempDir dir, elsewhere;
  const fs::path outside = elsewhere / "victim.jww";
  WriteDrawing(dir / "a.jww");
  // The file outside is a valid drawing with the same text, so a run that went through the link
  // could convert it, and the comparison of its bytes would show it.
  WriteDrawing(outside);
  std::vector<const Case*> made;
  for (const Case& c : cases) {
    // The creating call is the last thing that make does, so errno still belongs to it in the
    // branch below.
    if (c.make(dir / c.name, outside)) {
      // Only the entries that exist are collected. Without root the device is missing, and the
      // number in the expected message has to follow.
      made.push_back(&c);
    } else if (c.type != fs::file_type::character || errno != EPERM) {  // only root makes devices
      FAIL() << "could not make " << c.name;
    }
  }
  const std::vector<uint8_t> page = test::ReadBytes(dir / "a.jww"), victim = test::ReadBytes(outside);

  test::CommandResult run = test::RunCli({"text", "spacing", "2.5", "--folder", dir.path().string(), "--duplicates"});
  // The exit code is 1 although a.jww was converted, because other pages were skipped.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("すべてのファイルの【文字間隔を2.5に】変換しました (" + std::to_string(made.size()) +
                         " 個のファイルはリンクまたは通常のファイルでないため飛ばしました)"),
            std::string::npos)
      << run.err;
  for (const Case* c : made) {
    EXPECT_NE(run.err.find(std::string(c->name) + ": not a regular file"), std::string::npos) << c->name << run.err;
    // symlink_status does not follow the link. It shows that the entry is still what it was and
    // has not been replaced by an ordinary file of the same name.
    EXPECT_EQ(fs::symlink_status(dir / c->name).type(), c->type) << c->name;
  }
  EXPECT_NE(test::ReadBytes(dir / "a.jww"), page) << "the page file is converted";
  EXPECT_EQ(test::ReadBytes(outside), victim);

  // The duplicates: a.jww only, and the rule file whose path the run printed.
  ASSERT_FALSE(run.out.empty());
  // The first line of the standard output is the path of the rule file, and its folder is the one
  // with the duplicates.
  const fs::path rules = run.out.substr(0, run.out.find('\n'));
  std::vector<std::string> duplicated;
  for (const auto& entry : fs::directory_iterator(rules.parent_path())) duplicated.push_back(entry.path().filename());
  // A directory iterator gives no particular order, so the names are sorted before the comparison;
  // "(" comes before "U".
  std::sort(duplicated.begin(), duplicated.end());
  EXPECT_EQ(duplicated, (std::vector<std::string>{"(0)a.jww", rules.filename().string()}));

  // Restoring brings a.jww back byte for byte.
  run = test::RunCli({"text", "restore", rules.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(test::ReadBytes(dir / "a.jww"), page);
  EXPECT_EQ(run.err, "1 個のページファイルを元に戻しました\n");
  // A page file swapped for a link since is not restored through.
  fs::remove(dir / "a.jww");
  // The rule file is unchanged and still names a.jww, but the name now leads to the drawing
  // outside. The restore has to look at the page itself at the time of copying, not rely on what
  // it was when the duplicate was made.
  fs::create_symlink(outside, dir / "a.jww");
  run = test::RunCli({"text", "restore", rules.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find((dir / "a.jww").string() + ": a symbolic link"), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadBytes(outside), victim);
}

// A page name with a line break would give a rule line that cannot be read back, and one
// without a Shift-JIS form no duplicate at all: such pages are neither duplicated nor
// converted, and named.
TEST(FolderRun, PagesARuleFileCannotNameAreSkippedAndNamed) {
  test::TempDir dir;
  // The second name has a line break, which would split its line in the rule file. The third has a
  // letter that Shift-JIS does not contain.
  const std::string names[] = {"a.jww", "b\nc.jww", "\u0101.jww"};
  for (const std::string& name : names) WriteDrawing(dir / name);
  std::map<std::string, std::vector<uint8_t>> before;
  for (const std::string& name : names) before[name] = test::ReadBytes(dir / name);
  // The text that test::Text gives has to contain "AB"; otherwise a.jww would not change and the
  // check below would fail.
  const test::CommandResult run = test::RunCli({"text", "word", "AB", "CD", "--folder", dir.path().string(), "--duplicates"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("(2 個のファイルは名前に改行または Shift-JIS にない文字があるため飛ばしました)"), std::string::npos) << run.err;
  // The line break is shown as "?", so a message about one file stays on one line.
  EXPECT_NE(run.err.find("b?c.jww: "), std::string::npos) << run.err;
  EXPECT_NE(test::ReadBytes(dir / "a.jww"), before["a.jww"]);
  EXPECT_EQ(test::ReadBytes(dir / names[1]), before[names[1]]);
  EXPECT_EQ(test::ReadBytes(dir / names[2]), before[names[2]]);
  const fs::path rules = run.out.substr(0, run.out.find('\n'));
  const std::string text = ReadText(rules);
  // The one line is that of a.jww; the two skipped pages leave no trace in the rule file.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST(FolderRun, UsageAndRangeAreChecked) {
  // A spacing near the largest double puts characters at infinite coordinates.
  for (double spacing : {1e308, -1e6, 100000.5, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_FALSE(CharSpacingInRange(spacing)) << spacing;
  }
  // The limits are 100000 both ways and belong to the range, while 100000.5 is refused.
  for (double spacing : {0.0, -2.5, 100000.0, -100000.0}) EXPECT_TRUE(CharSpacingInRange(spacing)) << spacing;
  test::TempDir dir;
  WriteDrawing(dir / "a.jww");
  const std::vector<uint8_t> page = test::ReadBytes(dir / "a.jww");
  model::CJwwDoc doc;
  ASSERT_TRUE(doc.ReadFile(dir / "a.jww"));
  // The conversion checks the range itself and reports 0 changed texts, so a caller that did not
  // check beforehand does no harm to the drawing.
  EXPECT_EQ(SetCharSpacing(doc, 1e308), 0);
  // Exit code 2 means that the arguments were refused before any work, in contrast to 1 for a run
  // that skipped something. The page must therefore still have its old bytes.
  const std::vector<std::vector<std::string>> refused = {
      {"text", "spacing", "1e308", "--folder", dir.path().string()},
      {"text", "spacing", "2", "--duplicates", (dir / "a.jww").string()},  // duplicates need a folder
      {"text", "restore"},
  };
  for (const auto& args : refused) {
    const test::CommandResult run = test::RunCli(args);
    EXPECT_EQ(run.exitCode, 2) << args.back() << run.err;
  }
  EXPECT_EQ(test::ReadBytes(dir / "a.jww"), page);
}

TEST(RuleEntries, QuotedFieldsKeepCommasAndQuotes) {
  fs::path page = "/data/a,b \"c\"/平面.jww", dup = "/data/a,b \"c\"/PLNV20240315093000/(0)平面.jww";
  std::optional<std::string> line = RuleLine(page, dup);
  ASSERT_TRUE(line);
  // The line is read twice in a row, which works because it ends with its own line break. The
  // second entry is the one examined: it is right only if the commas and quotes of the first were
  // read to their proper end.
  std::vector<RuleEntry> entries = ReadRuleEntries(*line + *line);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[1].complete);
  EXPECT_EQ(entries[1].page, page);
  EXPECT_EQ(entries[1].duplicate, dup);
  // A rule file is in place when it lies beside the duplicate and the folder of both lies directly
  // in the page's folder.
  EXPECT_TRUE(RuleEntryInPlace(entries[1], "/data/a,b \"c\"/PLNV20240315093000/UndoRule(x).txt"));
  EXPECT_FALSE(RuleLine("/data/\u00e9\u0101.jww", dup));  // no Shift-JIS form
}

TEST(MakeDuplicates, FolderAndRuleFileOrAnErrorAndNoRun) {
  constexpr std::string_view kStamp = "PLNV20240315093000";
  const std::string_view aLine = "a\nb.jww", noSjis = "\u0101.jww";
  struct Case {
    const char* what;
    std::vector<std::string> pages;
    std::function<void(const fs::path& pageFolder)> prepare;
    // made tells whether a run may follow, status is the text expected in the status bar, and
    // ruleLines counts the lines of the rule file. The status counts the pages that were gone
    // through, not the copies: with a missing page it still says 2, while the rule file has one
    // line.
    bool made;
    std::string status, error;
    int ruleLines = 0;
    uint64_t fileSizeLimit = 0;  // a full disk past this many bytes
  } cases[] = {
      {"no pages", {}, [](const fs::path&) {}, true, "0 個のJwwファイルの【複製】を作成しました", "", 0},
      {"a missing page gets no line", {"a.jww", "gone.jww"}, [](const fs::path& f) { WriteText(f / "a.jww", "A"); },
       true, "2 個のJwwファイルの【複製】を作成しました", "", 1},
      {"a page that is a link or whose name a rule file cannot hold gets no duplicate",
       {"a.jww", std::string(aLine), std::string(noSjis), "l.jww"},
       [&](const fs::path& f) {
         // Both odd names get a real file, so they are left out because of their names and not
         // because they are missing.
         for (std::string_view name : {std::string_view("a.jww"), aLine, noSjis}) WriteText(f / std::string(name), "A");
         fs::create_symlink(f / "a.jww", f / "l.jww");
       },
       true, "4 個のJwwファイルの【複製】を作成しました", "", 1},
      {"a file where the folder goes", {"a.jww"}, [&](const fs::path& f) { WriteText(f / std::string(kStamp), ""); },
       false, "0 個のJwwファイルの【複製】を作成しました", "保存ディレクトリの作成に失敗しました"},
      {"a folder of that name already", {"a.jww"}, [&](const fs::path& f) { fs::create_directory(f / std::string(kStamp)); },
       false, "0 個のJwwファイルの【複製】を作成しました", "保存ディレクトリの作成に失敗しました"},
      {"a link to a folder elsewhere where the folder goes", {"a.jww"},
       [&](const fs::path& f) {
         WriteText(f / "a.jww", "A");
         fs::create_directory(f / "elsewhere");
         fs::create_directory_symlink(f / "elsewhere", f / std::string(kStamp));
       },
       false, "0 個のJwwファイルの【複製】を作成しました", "保存ディレクトリの作成に失敗しました"},
      {"a disk full when the rule file is written", {"a.jww"}, [](const fs::path& f) { WriteText(f / "a.jww", "A"); },
       false, "1 個のJwwファイルの【複製】を作成しました", "ルールファイルの作成に失敗しました", 0, 16},
  };
  for (const Case& c : cases) {
    test::TempDir pageFolder;
    test::MessageRecorder messages;
    RecordingHost host;
    c.prepare(pageFolder.path());
    // The outcome is declared outside the inner block because it is checked after the block has
    // ended.
    DuplicateOutcome outcome;
    {
      // The limit holds only for the call: it starts after prepare has written its files and ends
      // with the block, before the checks. The page of one byte stays below the 16 bytes and is
      // copied, while the rule line is longer and cannot be written.
      std::optional<test::ScopedFileSizeLimit> full;
      if (c.fileSizeLimit) full.emplace(c.fileSizeLimit);
      outcome = MakeDuplicates(pageFolder.path(), c.pages, "x", kStamp, host);
    }
    if (fs::exists(pageFolder / "elsewhere")) {
      // With the link in the place of the new folder, duplicates made through it would end up
      // here.
      EXPECT_TRUE(fs::is_empty(pageFolder / "elsewhere")) << c.what;
    }
    EXPECT_EQ(outcome.made, c.made) << c.what;
    EXPECT_EQ(messages.status, std::vector<std::string>{c.status}) << c.what;
    if (c.error.empty()) {
      EXPECT_TRUE(messages.errors.empty()) << c.what;
      std::string rules = ReadText(pageFolder / std::string(kStamp) / "UndoRule(x).txt");
      EXPECT_EQ(std::count(rules.begin(), rules.end(), '\n'), c.ruleLines) << c.what;
    } else {
      // A failure gives exactly one message, and the status line is still set, as checked above.
      ASSERT_EQ(messages.errors.size(), 1u) << c.what;
      EXPECT_NE(messages.errors[0].find(c.error), std::string::npos) << c.what;
    }
  }
  // Without a page folder nothing is made, least of all in the current directory.
  test::MessageRecorder messages;
  RecordingHost host;
  EXPECT_FALSE(MakeDuplicates("", {"a.jww"}, "x", kStamp, host).made);
  // The stamp is a relative path here. Joined to an empty page folder it would name a folder in
  // the current directory.
  EXPECT_FALSE(fs::exists(kStamp));
  EXPECT_EQ(messages.errors.size(), 1u);
}

TEST(StringRows, DistinctStringsLastMetOnTopAndExtractedByAPart) {
  auto sjis = [](std::initializer_list<std::string_view> utf8) {
    std::vector<std::string> out;
    for (std::string_view s : utf8) out.push_back(util::Utf8ToSjis(s));
    return out;
  };
  // ソ ends in the byte of a backslash and ア in that of "A": neither is a letter or a part.
  std::vector<std::string> rows = StringRows(sjis({"ABC", "平面", "abc", "ソ", "ア", "a", "平面図"}));
  // The newest string comes first. "abc" gets no row because "ABC" is already there and case does
  // not count. The two-byte characters are compared as wholes, so ア and "a" remain separate rows.
  EXPECT_EQ(rows, sjis({"平面図", "a", "ア", "ソ", "平面", "ABC"}));
  // Extracting turns the order round, so 平面 comes before 平面図 again.
  EXPECT_EQ(ExtractRows(rows, util::Utf8ToSjis("平面")), sjis({"平面", "平面図"}));
  // Here case does count: "A" finds "ABC" but not "a". Nor does it find ア, whose second byte is
  // the code of "A".
  EXPECT_EQ(ExtractRows(rows, "A"), sjis({"ABC"}));
  EXPECT_TRUE(ExtractRows(rows, "\\").empty());
  // An empty part is contained in each row, so all of them come back, in reversed order.
  EXPECT_EQ(ExtractRows(rows, ""), std::vector<std::string>(rows.rbegin(), rows.rend()));
}

TEST(DeleteFolderTree, RemovesOnlyDuplicateFoldersAndNeverFollowsLinksOut) {
  test::TempDir pages, outside;
  WriteText(outside / "keep.jww", "keep me");
  fs::path duplicate = pages / "PLNV20240315093000";
  fs::create_directories(duplicate / "inner");
  WriteText(duplicate / "(0)a.jww", "copy");
  // Links lie at two depths, and one of them leads to a single file. Deleting has to remove the
  // links themselves and leave what they point to.
  fs::create_directory_symlink(outside.path(), duplicate / "link-out");
  fs::create_directory_symlink(outside.path(), duplicate / "inner" / "link-out");
  fs::create_symlink(outside / "keep.jww", duplicate / "(1)b.jww");

  fs::create_directories(pages / "PLNV2024" );
  fs::create_directories(pages / "sub" / "PLNV20240315093001");
  // The name has the right form and the place is right as well, so being a link is the one thing
  // that speaks against it.
  fs::create_directory_symlink(outside.path(), pages / "PLNV20240315093002");
  struct Refused {
    fs::path page, folder;
  } refused[] = {
      {pages.path(), pages / "PLNV2024"},                      // not the duplicate form
      {pages.path(), pages / "sub" / "PLNV20240315093001"},    // not directly in the page folder
      {pages.path(), pages / "PLNV20240315093002"},            // a link itself
      {pages.path(), pages / "missing" / ".." / ".." / outside.path().filename()},
      {pages.path(), pages / "PLNV20240315093009"},            // does not exist
  };
  for (const Refused& r : refused) {
    EXPECT_FALSE(DeleteFolderTree(r.page, r.folder)) << r.folder;
  }
  // The two real folders have to be still there, since a refusal must come before anything is
  // deleted.
  EXPECT_TRUE(fs::exists(pages / "PLNV2024"));
  EXPECT_TRUE(fs::exists(pages / "sub" / "PLNV20240315093001"));

  // Joining "" to a path adds a slash at its end, and filename() of such a path is empty. The
  // check of name and place has to cope with that.
  EXPECT_TRUE(DeleteFolderTree(pages.path() / "", duplicate / ""));
  EXPECT_FALSE(fs::exists(duplicate));
  EXPECT_EQ(ReadText(outside / "keep.jww"), "keep me");
  // The path goes through the refused link, so it exists only if both the link and the file behind
  // it are still there.
  EXPECT_TRUE(fs::exists(pages / "PLNV20240315093002" / "keep.jww"));
}

}  // namespace
}  // namespace planovix::texttools
