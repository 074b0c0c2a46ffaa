// The folder tools: which files a conversion takes and what it writes, and page-file
// deletion that leaves links, what they point at and subfolders alone.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "album/folder_tools.h"
#include "support/recording_progress.h"
#include "support/test_support.h"

namespace planovix::album {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path, std::string_view bytes = "x") {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the source's name into the target, so the test sees which file made which.
class CopyingCodec final : public PhotoCodec {
 public:
  std::vector<std::string> converted;  // every file a conversion was asked for
  bool ReadSize(const fs::path&, PhotoSize&, std::string&) override { return false; }
  bool MakeThumbnail(const fs::path&, int, uint32_t, Thumbnail&, PhotoSize&, std::string&) override {
    return false;
  }
  bool ConvertImageFile(const fs::path& source, const fs::path& target, ImageFormat,
                        std::string& note) override {
    {
      std::lock_guard lock(mutex_);
      converted.push_back(source.filename().string());
    }
    if (source.filename() == "bad.jpg") {
      note = "no picture";
      return false;
    }
    Touch(target, source.filename().string());
    return true;
  }

 private:
  std::mutex mutex_;
};

std::string Contents(const fs::path& path) {
  const std::vector<uint8_t> bytes = test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

TEST(ImageConversion, TakesEveryFileOfTheKindAndKeepsExistingTargetsUnlessAsked) {
  const ImageConversion& jpgToPng = *FindImageConversion("jpg", ImageFormat::Png);
  EXPECT_EQ(jpgToPng.targetWord, "(->Png)");
  for (bool replace : {false, true}) {
    test::TempDir dir;
    for (const char* name : {"a.jpg", "b.JPG", "bad.jpg", "c.jpeg", "d.bmp", "notjpg"}) Touch(dir / name);
    Touch(dir / "b.png", "older");
    fs::create_directory(dir / "sub.jpg");
    const std::vector<ConversionItem> items = PlanImageConversion(dir.path(), jpgToPng);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].source, dir / "a.jpg");
    EXPECT_EQ(items[0].target, dir / "a.png");
    EXPECT_FALSE(items[0].targetExists);
    EXPECT_EQ(items[1].target, dir / "b.png");
    EXPECT_TRUE(items[1].targetExists);

    CopyingCodec codec;
    test::RecordingProgressHost progress;
    const FolderRun run = ConvertImageFiles(items, jpgToPng, replace, codec, progress);
    EXPECT_EQ(run.done, replace ? 2 : 1);
    EXPECT_EQ(run.skipped, replace ? 0 : 1);
    ASSERT_EQ(run.failures.size(), 1u);
    EXPECT_NE(run.failures[0].find("bad.jpg: no picture"), std::string::npos);
    EXPECT_EQ(Contents(dir / "b.png"), replace ? "b.JPG" : "older");
    EXPECT_EQ(progress.record.texts[1], "変換中 " + (dir / "a.jpg").string() + "(->Png) [ 1 / 3 ]");
    EXPECT_EQ(progress.record.positions, (std::vector<int>{33, 66, 100}));
  }
}

TEST(ImageConversion, CancelIsSeenBeforeTheNextFile) {
  test::TempDir dir;
  for (const char* name : {"a.png", "b.png", "c.png"}) Touch(dir / name);
  const ImageConversion& pngToJpg = *FindImageConversion("png", ImageFormat::Jpeg);
  CopyingCodec codec;
  test::RecordingProgressHost progress;
  progress.record.cancelAtPump = 2;
  const FolderRun run =
      ConvertImageFiles(PlanImageConversion(dir.path(), pngToJpg), pngToJpg, true, codec, progress);
  EXPECT_TRUE(run.cancelled);
  EXPECT_EQ(codec.converted, (std::vector<std::string>{"a.png"}));
  EXPECT_TRUE(progress.record.closed);
}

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

  const std::vector<fs::path> files = ListDeletablePageFiles(folder);
  EXPECT_EQ(files, (std::vector<fs::path>{folder / "B.JWW", folder / "a.jww"}));
  test::RecordingProgressHost progress;
  const FolderRun run = DeletePageFiles(folder, files, progress);
  EXPECT_EQ(run.done, 2);
  EXPECT_TRUE(run.failures.empty());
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

TEST(PageFileDeletion, AFileTurnedIntoALinkIsReportedNotFollowed) {
  test::TempDir dir;
  Touch(dir / "a.jww");
  Touch(dir / "b.jww");
  Touch(dir / "target");
  const std::vector<fs::path> files = ListDeletablePageFiles(dir.path());
  fs::remove(dir / "b.jww");
  fs::create_symlink(dir / "target", dir / "b.jww");
  test::RecordingProgressHost progress;
  const FolderRun run = DeletePageFiles(dir.path(), files, progress);
  EXPECT_EQ(run.done, 1);
  ASSERT_EQ(run.failures.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "target"));
  EXPECT_TRUE(fs::is_symlink(dir / "b.jww"));
}

TEST(PageFileDeletion, CancelStopsAfterTheFileInHand) {
  test::TempDir dir;
  for (const char* name : {"a.jww", "b.jww", "c.jww"}) Touch(dir / name);
  test::RecordingProgressHost progress;
  progress.record.cancelAtPump = 1;
  const FolderRun run = DeletePageFiles(dir.path(), ListDeletablePageFiles(dir.path()), progress);
  EXPECT_TRUE(run.cancelled);
  EXPECT_EQ(run.done, 1);
  EXPECT_TRUE(fs::exists(dir / "b.jww"));
}

}  // namespace
}  // namespace planovix::album
