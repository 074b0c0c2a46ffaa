/*
 * Drives one document through new, open, save, undo and page switching, and checks what reaches
 * the user and the disk. Document and host point at each other: opening over a changed drawing
 * makes the document ask the host, and a Yes comes back through the host's SaveCommand into
 * OnSaveDocument. Whatever the document asks of its window lands in the host, while status lines,
 * messages and errors land in the recorder, so a test compares both with exact texts and counts.
 * Some tests write tiny drawings of their own; those that copy sample drawings depend on those
 * files' entity counts, 8 in 2blocks.jww and 71 in Test2.jww.
 */
#include "app/planovix_doc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/page_list.h"
#include "app/status_panes.h"
#include "model/entities.h"
#include "support/test_support.h"

namespace planovix::app {
namespace {

namespace fs = std::filesystem;

// A window that records what the document asks of it and answers questions as told.
struct RecordingHost : DocumentHost {
  void UpdateAllViews(int hint) override { hints.push_back(hint); }
  SaveAnswer AskSaveChanges(std::string_view question) override {
    questions.emplace_back(question);
    return answer;
  }
  // Saves under the document's name; an untitled document is not saved, as when the user
  // cancels the name.
  bool SaveCommand() override {
    // Counted before the name is checked, so an attempt refused for want of a name still shows: a
    // test can tell "asked to save and could not" from "never asked".
    ++saves;
    // Short-circuits from left to right: without a document or with an empty path the answer is
    // false, and OnSaveDocument is not called at all.
    return doc && !doc->GetPathName().empty() && doc->OnSaveDocument(doc->GetPathName());
  }
  void FillPageList(const std::vector<std::string>& p, int current) override {
    pages = p;
    currentRow = current;
    ++fills;
  }
  // Not owned. It stays null until the fixture's SetUp points it at the document under test.
  CPLANOVIXDoc* doc = nullptr;
  SaveAnswer answer = SaveAnswer::Yes;
  std::vector<int> hints;
  std::vector<std::string> questions, pages;
  // currentRow starts at a value that is no row, so a test expecting row 0 fails if the list was
  // never filled.
  int saves = 0, fills = 0, currentRow = -2;
};

class PlanovixDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Linked both ways before each test: the document needs the host to ask its questions, and the
    // host needs the document to carry out a save.
    host.doc = &doc;
    doc.SetHost(&host);
  }
  fs::path CopyFixture(const std::string& name, const std::string& as = "") {
    fs::path to = dir / (as.empty() ? name : as);
    // Called without an overwrite option, copy_file throws if the target exists, so a test that
    // wants a fresh copy under the same name must remove the old one first.
    fs::copy_file(test::FixturesDir() / "jww" / name, to);
    return to;
  }
  // A small drawing of its own written to `name` in the test's folder; with `cutTo`, only
  // that many of its bytes (a file that ends early).
  fs::path WriteDrawing(const std::string& name, size_t cutTo = 0) {
    model::CJwwDoc drawing;
    drawing.entities.push_back(std::make_unique<model::CDataSen>());
    std::vector<uint8_t> bytes = drawing.WriteBytes();
    // cutTo must be below the full size, because resize would pad a larger value with zero bytes
    // instead of cutting. Zero means the whole drawing.
    if (cutTo) bytes.resize(cutTo);
    fs::path to = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is handed back.
    std::ofstream(to, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return to;
  }
  // Edit first, checkpoint second: the checkpoint takes in the added line, which gives Undo a step
  // to go back over.
  void AddLine() {
    doc.entities.push_back(std::make_unique<model::CDataSen>());
    doc.CheckPoint();
  }
  test::TempDir dir;
  test::MessageRecorder recorder;
  RecordingHost host;
  // Declared last and therefore destroyed first, while the host, the recorder and the folder it
  // may refer to still exist.
  CPLANOVIXDoc doc;
};

TEST_F(PlanovixDocTest, EveryChangeOfTheDrawingMarksItModified) {
  // Paper, group, layer and scale choices take no undo checkpoint, but a save writes them.
  struct Change {
    const char* what;
    std::function<void(CPLANOVIXDoc&)> apply;
  };
  // The checks inside the rows make sure that the change really took place. The group name row
  // returns Unchanged because the scale stays 1, yet the drawing must count as modified through
  // the name. The last row neither takes a checkpoint nor sets the flag, so the document has to
  // notice the new entity by itself.
  const Change changes[] = {
      {"paper", [](CPLANOVIXDoc& d) { ApplyPaperItem(d.drawingSettings, 4); }},
      {"write group", [](CPLANOVIXDoc& d) { EXPECT_TRUE(ApplyWriteGroup(d.drawingSettings, 3)); }},
      {"write layer", [](CPLANOVIXDoc& d) { EXPECT_TRUE(ApplyWriteLayer(d.drawingSettings, 5)); }},
      {"scale", [](CPLANOVIXDoc& d) { EXPECT_EQ(ApplyGroupScale(d, 50), ScaleChange::Rescaled); }},
      {"group name", [](CPLANOVIXDoc& d) { EXPECT_EQ(ApplyCustomScale(d, "配置", "1"), ScaleChange::Unchanged); }},
      {"entity with a checkpoint", [this](CPLANOVIXDoc&) { AddLine(); }},
      {"entity without one", [](CPLANOVIXDoc& d) { d.entities.push_back(std::make_unique<model::CDataSen>()); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Each row begins with an unmodified document; otherwise the mark left by the previous row
    // would let a change pass that goes unnoticed.
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_FALSE(doc.IsModified());
    change.apply(doc);
    EXPECT_TRUE(doc.IsModified());
  }

  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(ApplyGroupScale(doc, 1), ScaleChange::Unchanged);
  EXPECT_FALSE(doc.IsModified()) << "the scale the group has already";
  AddLine();
  ASSERT_TRUE(doc.IsModified());
  // The mark has to follow the content: one line added and one undone gives the drawing as it was
  // made. SetModifiedFlag below then marks it although nothing differs.
  doc.Undo();
  EXPECT_FALSE(doc.IsModified()) << "undone back to the drawing as it was made";
  doc.SetModifiedFlag();
  EXPECT_TRUE(doc.IsModified()) << "marked by hand";
}

TEST_F(PlanovixDocTest, OpenStopsWhenTheSaveAskedForDoesNotHappen) {
  fs::path other = WriteDrawing("other.jww");
  ASSERT_TRUE(doc.OnNewDocument());
  AddLine();
  // Yes: save first; the untitled drawing gets no name, so nothing is saved. Cancel: nothing
  // is saved either. Both stay on the changed drawing with its undo history.
  for (SaveAnswer stop : {SaveAnswer::Yes, SaveAnswer::Cancel}) {
    host.answer = stop;
    host.saves = 0;
    // Filled beforehand to prove that a stopped open empties the text rather than leaving it
    // untouched.
    std::string failure = "stale";
    EXPECT_FALSE(doc.OnOpenDocument(other, &failure));
    EXPECT_EQ(host.saves, stop == SaveAnswer::Yes ? 1 : 0);
    EXPECT_EQ(failure, "") << "the user stopped it: nothing to report";
    EXPECT_EQ(doc.GetTitle(), "無題");
    // The other drawing holds one line as well, so the count alone would not reveal a switch; the
    // title and the undo history do.
    EXPECT_EQ(doc.entities.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_TRUE(recorder.messages.empty());
  }

  host.answer = SaveAnswer::No;  // lets the changes go
  EXPECT_TRUE(doc.OnOpenDocument(other));
  EXPECT_EQ(doc.GetTitle(), "other.jww");
}

TEST_F(PlanovixDocTest, AFailedReadSaysWhyUnlessTheReaderHasToldTheUser) {
  struct Case {
    const char* what;
    fs::path path;
    bool readerSpeaks;
  };
  std::ofstream(dir / "text.jww") << "not a drawing";
  // A failure is told once, by one of two ways: either the reader reports an error itself and the
  // failure text stays empty, or the text carries the reason and no error is recorded. The table
  // says which way each file takes.
  const Case cases[] = {
      {"ends early", WriteDrawing("cut.jww", 40), false},
      {"missing", dir / "missing.jww", false},
      {"not a drawing", dir / "text.jww", true},
  };
  fs::path good = WriteDrawing("good.jww");
  ASSERT_TRUE(doc.OnOpenDocument(good));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t errors = recorder.errors.size();
    std::string failure;
    EXPECT_FALSE(doc.OnOpenDocument(c.path, &failure));
    EXPECT_EQ(failure.empty(), c.readerSpeaks) << failure;
    EXPECT_EQ(recorder.errors.size(), errors + (c.readerSpeaks ? 1 : 0));
    EXPECT_EQ(doc.GetTitle(), "good.jww");
  }

  // From the page list the failure is told as an error with the list's own words and the
  // reason.
  ASSERT_EQ(doc.PageList(), (std::vector<std::string>{"cut.jww", "good.jww", "text.jww"}));
  // Only text.jww has added an error so far. Row 0 is the cut file, whose reason the page list
  // must report itself, making 2; row 2 is text.jww, where the reader's own message makes 3 and
  // the list adds none.
  ASSERT_EQ(recorder.errors.size(), 1u);
  doc.OpenPage(0);
  ASSERT_EQ(recorder.errors.size(), 2u);
  const std::string told = "Error occurred: ファイル読み込み中にエラーが発生しました。ファイルを変更できません。\n";
  // rfind with position 0 can match at the start only, so this is a prefix test. The size check
  // after it demands that a reason follows the fixed words.
  EXPECT_EQ(recorder.errors[1].rfind(told, 0), 0u) << recorder.errors[1];
  EXPECT_GT(recorder.errors[1].size(), told.size());
  EXPECT_EQ(doc.GetTitle(), "good.jww");
  doc.OpenPage(2);
  EXPECT_EQ(recorder.errors.size(), 3u) << "the reader's own message only";
  EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(PlanovixDocTest, OpenReportsCountsKeepsPathPartsAndLeavesOneCheckpoint) {
  PLANOVIX_REQUIRE_FIXTURES();
  fs::path path = CopyFixture("2blocks.jww");
  ASSERT_TRUE(doc.OnOpenDocument(path));
  ASSERT_EQ(recorder.status.size(), 1u);
  EXPECT_EQ(recorder.status[0], "【ﾌｧｲﾙ/開く】" + path.string() +
                                    " 用紙 A3 (420.0×297.0) 図形ﾃﾞｰﾀ 8 個, ﾌﾞﾛｯｸﾃﾞｰﾀ 2 個を読み込みました. ver=700");
  EXPECT_EQ(doc.Stamp().rfind("PLNV", 0), 0u);
  EXPECT_EQ(doc.FileName(), "2blocks");
  EXPECT_EQ(doc.Extension(), ".jww");
  EXPECT_EQ(doc.Folder(), dir.path().string() + "/");
  // Opening leaves a single checkpoint as the base state, and a base alone offers nothing to undo.
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(host.hints, std::vector<int>{1});
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(host.pages, std::vector<std::string>{"2blocks.jww"});
  EXPECT_EQ(host.currentRow, 0);
}

TEST_F(PlanovixDocTest, ModifiedDrawingAsksBeforeAnotherOpensAndYesAndNoBothOpen) {
  PLANOVIX_REQUIRE_FIXTURES();
  fs::path first = CopyFixture("2blocks.jww");
  fs::path second = CopyFixture("Test2.jww");
  for (SaveAnswer answer : {SaveAnswer::Yes, SaveAnswer::No}) {
    const bool ok = answer == SaveAnswer::Yes;
    ASSERT_TRUE(doc.OnOpenDocument(first));
    // Leaves 7 of the 8 entities, so the count read back from disk tells whether the edit was
    // saved: 7 after Yes, 8 after No.
    doc.entities.pop_back();  // an edit
    doc.SetModifiedFlag();
    host.questions.clear();
    host.saves = 0;
    host.answer = answer;
    ASSERT_TRUE(doc.OnOpenDocument(second));
    ASSERT_EQ(host.questions, std::vector<std::string>{"データが変更されています。保存しますか？"});
    EXPECT_EQ(host.saves, ok ? 1 : 0);
    EXPECT_EQ(doc.entities.size(), 71u);
    // A second document reads the file back, so the check sees what is on disk and leaves the
    // document under test alone.
    CPLANOVIXDoc reread;
    ASSERT_TRUE(reread.ReadFile(first));
    EXPECT_EQ(reread.entities.size(), ok ? 7u : 8u) << "Yes saves the edit first";
    if (!ok) continue;
    // Put the first file back for the next answer.
    fs::remove(first);
    CopyFixture("2blocks.jww");
  }
}

TEST_F(PlanovixDocTest, FailedOpenKeepsTheDrawingOnScreen) {
  PLANOVIX_REQUIRE_FIXTURES();
  ASSERT_TRUE(doc.OnOpenDocument(CopyFixture("Test2.jww")));
  fs::path bad = dir / "bad.jww";
  { std::ofstream(bad) << "NotJwwData and more"; }
  // Taken after the good open, since the failed one must leave the stamp as well as the entities
  // and the name as they were.
  std::string stamp = doc.Stamp();
  EXPECT_FALSE(doc.OnOpenDocument(bad));
  EXPECT_EQ(recorder.errors.size(), 1u) << "the reader's message";
  EXPECT_EQ(doc.entities.size(), 71u);
  EXPECT_EQ(doc.Stamp(), stamp);
  EXPECT_EQ(doc.FileName(), "Test2");
}

TEST_F(PlanovixDocTest, SaveKeepsTheStampReportsAndRefreshesThePageList) {
  PLANOVIX_REQUIRE_FIXTURES();
  ASSERT_TRUE(doc.OnOpenDocument(CopyFixture("2blocks.jww")));
  std::string stamp = doc.Stamp();
  // Set by hand so that the check after the save proves the mark was cleared and not merely
  // absent.
  doc.SetModifiedFlag();
  test::TempDir other;
  fs::path target = other / "b.jww";
  ASSERT_TRUE(doc.OnSaveDocument(target));
  // The same sample is reported as ver=700 when opened; a save reports the version it writes, 600.
  EXPECT_EQ(recorder.status.back(), "【ﾌｧｲﾙ/保存】" + target.string() +
                                        " 用紙 A3 (420.0×297.0) 図形ﾃﾞｰﾀ 8 個, ﾌﾞﾛｯｸﾃﾞｰﾀ 2 個を保存しました. ver=600");
  EXPECT_EQ(doc.Stamp(), stamp);
  EXPECT_FALSE(doc.IsModified());
  // The trailing slash matters: std::filesystem compares paths by element, and "x/" is not equal
  // to "x".
  EXPECT_EQ(doc.PageFolder(), fs::path(other.path().string() + "/")) << "saving elsewhere switches the folder";
  EXPECT_EQ(host.pages, std::vector<std::string>{"b.jww"});
  // A save that cannot write reports nothing and keeps the mark.
  doc.SetModifiedFlag();
  size_t reports = recorder.status.size();
  // The parent folder does not exist, which makes the write fail.
  EXPECT_FALSE(doc.OnSaveDocument(other / "missing" / "c.jww"));
  EXPECT_EQ(recorder.status.size(), reports);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(PlanovixDocTest, SaveWritesWhichDefinitionsTheDrawingShows) {
  for (uint32_t number : {1u, 2u}) {
    auto definition = std::make_unique<model::CDataList>();
    definition->blockNumber = number;
    definition->referenced = number == 2;  // stale: 1 is inserted, 2 is not
    doc.blockDefinitions.push_back(std::move(definition));
  }
  // Insertion and definition are tied by blockNumber alone. Saving has to work out the marks from
  // the insertions present, turning the stale 0 and 1 into 1 and 0.
  auto insertion = std::make_unique<model::CDataBlock>();
  insertion->blockNumber = 1;
  doc.entities.push_back(std::move(insertion));
  const fs::path target = dir / "blocks.jww";
  ASSERT_TRUE(doc.OnSaveDocument(target));
  model::CJwwDoc back;
  ASSERT_TRUE(back.ReadFile(target));
  ASSERT_EQ(back.blockDefinitions.size(), 2u);
  EXPECT_EQ(back.blockDefinitions[0]->referenced, 1u);
  EXPECT_EQ(back.blockDefinitions[1]->referenced, 0u);
}

TEST_F(PlanovixDocTest, NewDocumentResetsStampsAndLeavesThePageList) {
  PLANOVIX_REQUIRE_FIXTURES();
  ASSERT_TRUE(doc.OnOpenDocument(CopyFixture("2blocks.jww")));
  // Compared again after the new document: the list still shows the folder opened before, and the
  // host must not be asked to fill it a second time.
  int fills = host.fills;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(doc.entities.empty());
  EXPECT_EQ(doc.GetTitle(), "無題");
  EXPECT_EQ(recorder.status.back(), "【ﾄﾞｷｭﾒﾝﾄ】 無題") << "the stamp stays the document's own";
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(host.fills, fills);
  EXPECT_EQ(doc.PageList(), std::vector<std::string>{"2blocks.jww"});
}

TEST_F(PlanovixDocTest, PageListIsSortedByBytesAndOpeningAPageKeepsIt) {
  PLANOVIX_REQUIRE_FIXTURES();
  CopyFixture("Test2.jww", "b.jww");
  CopyFixture("2blocks.jww", "A.jww");
  fs::path a = CopyFixture("Test2.jww", "a.jww");
  fs::create_directory(dir / "sub.jww");
  { std::ofstream(dir / "notes.txt") << "x"; }
  ASSERT_TRUE(doc.OnOpenDocument(a));
  // In byte order "A" (0x41) comes before "a" (0x61) and "b" (0x62), which puts the opened file in
  // row 1. The folder named sub.jww and the text file are left out.
  EXPECT_EQ(host.pages, (std::vector<std::string>{"A.jww", "a.jww", "b.jww"}));
  EXPECT_EQ(host.currentRow, 1);
  EXPECT_EQ(PageRowName("A.jww"), "A");

  int fills = host.fills;
  doc.OpenPage(1);  // the current file: nothing
  EXPECT_EQ(doc.FileName(), "a");
  doc.OpenPage(0);
  EXPECT_EQ(doc.FileName(), "A");
  EXPECT_EQ(doc.entities.size(), 8u);
  EXPECT_EQ(host.fills, fills) << "the list is not rebuilt";
  EXPECT_FALSE(doc.keepPageList);
  // The list is not read again, so row 2 still names the removed file when it is chosen.
  fs::remove(dir / "b.jww");
  doc.OpenPage(2);  // vanished: nothing opens
  EXPECT_EQ(doc.FileName(), "A");
}

TEST_F(PlanovixDocTest, PagesFollowShiftJisCodeOrder) {
  // Page numbers, continuous printing and batch runs all follow this order, which differs
  // from the order of the names' UTF-8 bytes for kana and kanji.
  const std::vector<std::string> expected = {"B.jww",      "a.jww",      "Ａ.jww",     "断面図.jww", "配置図.jww",
                                             "平面図.jww", "立面図.jww", "ｱ.jww",      "熙.jww"};
  // Created in reverse, so a listing that merely kept the order of creation would fail.
  for (auto it = expected.rbegin(); it != expected.rend(); ++it) std::ofstream(dir / *it) << "x";
  // Only regular files are pages: a named pipe would block whoever reads it, and runs over
  // the pages never go through a link or into a folder. They are named as left out.
  ASSERT_EQ(mkfifo((dir / "pipe.jww").c_str(), 0644), 0);
  fs::create_symlink(dir / "a.jww", dir / "link.jww");
  fs::create_directory(dir / "folder.jww");
  std::vector<texttools::PageFailure> others;
  EXPECT_EQ(ListPageFiles(dir.path(), &others), expected);
  std::vector<std::string> named;
  for (const texttools::PageFailure& other : others) named.push_back(other.name + ": " + other.reason);
  EXPECT_EQ(named, (std::vector<std::string>{"folder.jww: not a regular file (a folder)",
                                             "link.jww: not a regular file (a symbolic link)",
                                             "pipe.jww: not a regular file (a named pipe)"}));
}

TEST_F(PlanovixDocTest, UndoAndRedoWorkOnTheDocument) {
  PLANOVIX_REQUIRE_FIXTURES();
  ASSERT_TRUE(doc.OnOpenDocument(CopyFixture("Test2.jww")));
  doc.entities.pop_back();
  // The checkpoint records the state after the edit. Undo therefore returns to the one taken on
  // opening, with 71 entities, and Redo comes forward to this one, with 70.
  doc.CheckPoint();
  ASSERT_TRUE(doc.CanUndo());
  doc.Undo();
  EXPECT_EQ(doc.entities.size(), 71u);
  doc.Redo();
  EXPECT_EQ(doc.entities.size(), 70u);
}

}  // namespace
}  // namespace planovix::app
