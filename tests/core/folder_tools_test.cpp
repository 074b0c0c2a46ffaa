// The folder tools: which files a conversion takes and what it writes, and page-file
// deletion that leaves links, what they point at and subfolders alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <mutex>

#include "album/folder_tools.h"
#include "util/file_bytes.h"
#include "support/recording_progress.h"
#include "support/test_support.h"

namespace planovix::album {
namespace {

namespace fs = std::filesystem;

// Replaces the content if the file exists. The default is one byte, so the files are not empty.
void Touch(const fs::path& path, std::string_view bytes = "x") {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the source's name into the target, so the test sees which file made which; the
// target is written as the real codec writes it.
class CopyingCodec final : public PhotoCodec {
 public:
  // Guarded by mutex_ while a conversion runs; the tests read it once the run has returned. Failed
  // conversions are in it too.
  std::vector<std::string> converted;  // every file a conversion was asked for
  // The folder tools' conversions are tested through ConvertImageFile; the size and thumbnail
  // calls are here to complete the interface and just report failure.
  bool ReadSize(const util::FileRef&, PhotoSize&, std::string&) override { return false; }
  bool MakeThumbnail(const util::FileRef&, int, uint32_t, Thumbnail&, PhotoSize&, std::string&) override {
    return false;
  }
  bool ConvertImageFile(const util::FileRef& source, const util::FileRef& target, ImageFormat,
                        std::string& note) override {
    const std::string name = source.path().filename().string();
    {
      // The lock covers the list alone and is released before the file is written, so conversions
      // on several threads would not wait for each other's output.
      std::lock_guard lock(mutex_);
      converted.push_back(name);
    }
    // Stands for a picture that can't be decoded. The note must turn up in the run's failure text
    // after the file's name.
    if (name == "bad.jpg") {
      note = "no picture";
      return false;
    }
    return util::WriteFileBytesAtomically(target, std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()),
                                          &note);
  }

 private:
  std::mutex mutex_;
};

std::string Contents(const fs::path& path) {
  const std::vector<uint8_t> bytes = test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Of the six files, three are taken: a.jpg, b.JPG and bad.jpg. Here the dot counts, so "notjpg" is
// not taken, unlike in the photo listing. A folder whose name fits is not passed over silently but
// named in leftOut.
TEST(ImageConversion, TakesEveryFileOfTheKindAndKeepsExistingTargetsUnlessAsked) {
  const ImageConversion& jpgToPng = *FindImageConversion("jpg", ImageFormat::Png);
  EXPECT_EQ(jpgToPng.targetWord, "(->Png)");
  // Each round has a new folder, since the first would otherwise leave an a.png behind that
  // changes the second one's plan.
  for (bool replace : {false, true}) {
    test::TempDir dir;
    for (const char* name : {"a.jpg", "b.JPG", "bad.jpg", "c.jpeg", "d.bmp", "notjpg"}) Touch(dir / name);
    Touch(dir / "b.png", "older");
    fs::create_directory(dir / "sub.jpg");
    const ConversionPlan plan = PlanImageConversion(dir.path(), jpgToPng);
    const std::vector<ConversionItem>& items = plan.items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].source, "a.jpg");
    EXPECT_EQ(items[0].target, "a.png");
    EXPECT_FALSE(items[0].targetExists);
    EXPECT_EQ(items[1].target, "b.png");
    EXPECT_TRUE(items[1].targetExists);
    EXPECT_EQ(plan.leftOut, std::vector<std::string>{"sub.jpg: a folder"});

    CopyingCodec codec;
    test::RecordingProgressHost progress;
    // The plan marks b.png as existing, and the replace flag decides here what becomes of it.
    // Without it, a.jpg is done and b.JPG skipped; with it, both are done. bad.jpg fails either
    // way.
    const FolderRun run = ConvertImageFiles(plan, jpgToPng, replace, codec, progress);
    EXPECT_EQ(run.done, replace ? 2 : 1);
    EXPECT_EQ(run.skipped, replace ? 0 : 1);
    ASSERT_EQ(run.failures.size(), 1u);
    EXPECT_NE(run.failures[0].find("bad.jpg: no picture"), std::string::npos);
    // The codec writes the source's name, so "b.JPG" means the target was replaced and "older"
    // that it was not touched.
    EXPECT_EQ(Contents(dir / "b.png"), replace ? "b.JPG" : "older");
    EXPECT_EQ(progress.record.texts[1], "変換中 " + (dir / "a.jpg").string() + "(->Png) [ 1 / 3 ]");
    // One step per file, whether it was done, skipped or failed, as a percentage rounded down: 1
    // of 3 gives 33 and 2 of 3 gives 66.
    EXPECT_EQ(progress.record.positions, (std::vector<int>{33, 66, 100}));
  }
}

// Targets that are links, pipes or folders are never written through, and photographs whose
// names differ only in letter case, which would write one target, are both refused by name.
TEST(ImageConversion, TargetsThatAreNoRegularFilesOrSharedAreLeftAloneAndNamed) {
  test::TempDir dir, elsewhere;
  for (const char* name : {"a.jpg", "a.JPG", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) Touch(dir / name);
  Touch(elsewhere / "victim.bmp", "keep me");
  fs::create_symlink(elsewhere / "victim.bmp", dir / "b.bmp");
  ASSERT_EQ(mkfifo((dir / "c.bmp").c_str(), 0644), 0);
  fs::create_directory(dir / "d.bmp");
  const ImageConversion& jpgToBmp = *FindImageConversion("jpg", ImageFormat::Bmp);
  const ConversionPlan plan = PlanImageConversion(dir.path(), jpgToBmp);
  ASSERT_EQ(plan.items.size(), 1u);
  EXPECT_EQ(plan.items[0].source, "e.jpg");
  // Targets of the wrong kind come first in name order, then the pair sharing a target. a.JPG and
  // a.jpg are both left out, so neither wins by its place in the order.
  EXPECT_EQ(plan.leftOut, (std::vector<std::string>{
                              "b.jpg: b.bmp is a symbolic link", "c.jpg: c.bmp is a named pipe", "d.jpg: d.bmp is a folder",
                              "a.JPG と a.jpg は同じ変換先 a.bmp になるため変換しません"}));
  CopyingCodec codec;
  test::RecordingProgressHost progress;
  // Replacing is switched on, which shows that it covers regular files and does not override the
  // refusals made in the plan.
  const FolderRun run = ConvertImageFiles(plan, jpgToBmp, true, codec, progress);
  EXPECT_EQ(run.done, 1);
  EXPECT_EQ(run.leftAlone, plan.leftOut);
  EXPECT_EQ(codec.converted, std::vector<std::string>{"e.jpg"});
  EXPECT_EQ(Contents(elsewhere / "victim.bmp"), "keep me");
  EXPECT_FALSE(fs::exists(dir / "a.bmp"));
  EXPECT_TRUE(fs::is_fifo(dir / "c.bmp"));

  // A target swapped for a link after the plan is still not written through.
  fs::remove(dir / "e.bmp");
  fs::create_symlink(elsewhere / "victim.bmp", dir / "e.bmp");
  // The plan is now out of date, so the refusal has to come at the time of writing. It is
  // therefore counted as a failure and not among the files left alone.
  const FolderRun late = ConvertImageFiles(plan, jpgToBmp, true, codec, progress);
  EXPECT_EQ(late.done, 0);
  EXPECT_EQ(late.failures.size(), 1u);
  EXPECT_EQ(Contents(elsewhere / "victim.bmp"), "keep me");
}

TEST(ImageConversion, CancelIsSeenBeforeTheNextFile) {
  test::TempDir dir;
  for (const char* name : {"a.png", "b.png", "c.png"}) Touch(dir / name);
  const ImageConversion& pngToJpg = *FindImageConversion("png", ImageFormat::Jpeg);
  CopyingCodec codec;
  test::RecordingProgressHost progress;
  // The request arrives at the second pump, by which time a.png has been handed to the codec;
  // b.png must not be. The progress display has to be closed after a cancelled run as well.
  progress.record.cancelAtPump = 2;
  const FolderRun run =
      ConvertImageFiles(PlanImageConversion(dir.path(), pngToJpg), pngToJpg, true, codec, progress);
  EXPECT_TRUE(run.cancelled);
  EXPECT_EQ(codec.converted, (std::vector<std::string>{"a.png"}));
  EXPECT_TRUE(progress.record.closed);
}

// The extension matches in either letter case, and the names come in byte order, capitals first.
// What is called .jww but is a folder or a link is reported in leftOut; other names, such as
// keep.txt and the folder "linked", are not mentioned. Subfolders are not entered, so
// sub/inner.jww stays.
TEST(PageFileDeletion, OnlyPlainPageFilesOfTheFolderGo) {
  test::TempDir dir;
  const fs::path folder = dir / "pages", elsewhere = dir / "elsewhere";
  fs::create_directories(folder / "sub");
  fs::create_directories(folder / "dir.jww");
  fs::create_directories(elsewhere);
  Touch(folder / "a.jww");
  Touch(folder / "B.JWW");
  Touch(folder / "keep.txt");
  Touch(folder / "sub" / "inner.jww");
  Touch(elsewhere / "target.jww");
  fs::create_symlink(elsewhere / "target.jww", folder / "link.jww");
  fs::create_directory_symlink(elsewhere, folder / "linked");

  const DeletionPlan plan = ListDeletablePageFiles(folder);
  EXPECT_EQ(plan.files, (std::vector<std::string>{"B.JWW", "a.jww"}));
  EXPECT_EQ(plan.leftOut, (std::vector<std::string>{"dir.jww: a folder", "link.jww: a symbolic link"}));
  test::RecordingProgressHost progress;
  const FolderRun run = DeletePageFiles(plan, progress);
  EXPECT_EQ(run.done, 2);
  EXPECT_TRUE(run.failures.empty());
  EXPECT_EQ(run.leftAlone, plan.leftOut) << "named in the report";
  EXPECT_EQ(progress.record.texts.front(), folder.string() + " [ 1 / 2 ]");
  EXPECT_EQ(progress.record.texts.back(), folder.string() + " [ 2 / 2 ]");
  EXPECT_EQ(progress.record.positions.back(), 100);
  for (const fs::path& gone : {folder / "a.jww", folder / "B.JWW"}) EXPECT_FALSE(fs::exists(gone));
  for (const fs::path& kept : {folder / "keep.txt", folder / "sub" / "inner.jww", folder / "dir.jww",
                               elsewhere / "target.jww"}) {
    EXPECT_TRUE(fs::exists(kept)) << kept;
  }
  EXPECT_TRUE(fs::is_symlink(folder / "link.jww"));
}

// The entry changes between planning and deleting, so its kind must be checked again at deletion.
// The link is neither followed nor removed, and a.jww still goes.
TEST(PageFileDeletion, AFileTurnedIntoALinkIsReportedNotFollowed) {
  test::TempDir dir;
  Touch(dir / "a.jww");
  Touch(dir / "b.jww");
  Touch(dir / "target");
  const DeletionPlan plan = ListDeletablePageFiles(dir.path());
  fs::remove(dir / "b.jww");
  fs::create_symlink(dir / "target", dir / "b.jww");
  test::RecordingProgressHost progress;
  const FolderRun run = DeletePageFiles(plan, progress);
  EXPECT_EQ(run.done, 1);
  ASSERT_EQ(run.failures.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "target"));
  EXPECT_TRUE(fs::is_symlink(dir / "b.jww"));
}

TEST(PageFileDeletion, CancelStopsAfterTheFileInHand) {
  test::TempDir dir;
  for (const char* name : {"a.jww", "b.jww", "c.jww"}) Touch(dir / name);
  test::RecordingProgressHost progress;
  // Even a request at the first pump leaves one file done: the deletion in hand is completed and
  // the cancel takes effect before b.jww.
  progress.record.cancelAtPump = 1;
  const FolderRun run = DeletePageFiles(ListDeletablePageFiles(dir.path()), progress);
  EXPECT_TRUE(run.cancelled);
  EXPECT_EQ(run.done, 1);
  EXPECT_TRUE(fs::exists(dir / "b.jww"));
}

}  // namespace
}  // namespace planovix::album
