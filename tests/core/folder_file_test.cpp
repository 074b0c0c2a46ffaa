// Files in folders someone else may have prepared: links, named pipes, devices and subfolders
// under a file's name are never read, written or replaced through, nothing waits on a pipe,
// and a writer leaves no temporary file behind and carries no set-ID bit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>

#include "support/test_support.h"
#include "util/file_bytes.h"
#include "util/folder_file.h"
#include "util/input_file.h"

namespace planovix::util {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const fs::path& path) {
  std::vector<uint8_t> bytes = test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// One hostile entry named "x.jww" in a folder, beside a file outside that must never change.
struct Hostile {
  const char* what;
  std::function<bool(const fs::path& entry, const fs::path& outside)> make;  // false: not possible here
  fs::file_type type;
  const char* said;  // what the refusal calls it
};

const Hostile kHostile[] = {
    {"a link to a file outside", [](const fs::path& e, const fs::path& o) { return symlink(o.c_str(), e.c_str()) == 0; },
     fs::file_type::symlink, "a symbolic link"},
    {"a named pipe", [](const fs::path& e, const fs::path&) { return mkfifo(e.c_str(), 0644) == 0; },
     fs::file_type::fifo, "a named pipe"},
    {"a device node", [](const fs::path& e, const fs::path&) { return mknod(e.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
     fs::file_type::character, "a device"},
    {"a subfolder", [](const fs::path& e, const fs::path&) { return mkdir(e.c_str(), 0755) == 0; },
     fs::file_type::directory, "a folder"},
};

TEST(FolderFile, NothingIsReadOrWrittenThroughWhatIsNoRegularFile) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  for (const Hostile& h : kHostile) {
    SCOPED_TRACE(h.what);
    test::TempDir dir, elsewhere;
    const fs::path outside = elsewhere / "keep.jww", entry = dir / "x.jww";
    WriteText(outside, "keep me");
    if (!h.make(entry, outside)) {
      // Only root may make device nodes; the other cases run for everyone.
      if (h.type == fs::file_type::character && errno == EPERM) {
        std::cout << "[ SKIPPED  ] " << h.what << ": mknod is not permitted here\n";
      } else {
        ADD_FAILURE() << "could not make " << h.what << ": " << std::strerror(errno);
      }
      continue;
    }
    Folder folder;
    ASSERT_TRUE(folder.Open(dir.path()));
    std::string error;
    std::vector<uint8_t> read;
    EXPECT_FALSE(ReadFileBytes(FileRef(folder, "x.jww"), read, &error));
    EXPECT_NE(error.find(h.said), std::string::npos) << error;
    EXPECT_NE(error.find(entry.string()), std::string::npos) << error;
    EXPECT_FALSE(WriteFileBytesAtomically(FileRef(folder, "x.jww"), bytes, &error));
    EXPECT_FALSE(CopyFileBytes(FileRef(folder, "x.jww"), FileRef(folder, "copy.jww"), &error));
    EXPECT_FALSE(folder.RemoveFile("x.jww", &error));
    EXPECT_EQ(fs::symlink_status(entry).type(), h.type) << "left as it was";
    EXPECT_EQ(ReadText(outside), "keep me");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"x.jww"}) << "no temporary file, no copy";

    // A path the user names follows its link; a pipe, a device or a folder is still refused,
    // without waiting on the pipe.
    InputFile input;
    EXPECT_EQ(input.Open(entry, &error), h.type == fs::file_type::symlink) << error;
    const bool written = WriteFileBytesAtomically(entry, bytes, &error);
    EXPECT_EQ(written, h.type == fs::file_type::symlink) << error;
    EXPECT_EQ(fs::symlink_status(entry).type(), h.type);
  }
}

TEST(FolderFile, NamesStayInTheFolder) {
  test::TempDir dir;
  fs::create_directory(dir / "in");
  WriteText(dir / "secret.jww", "outside the folder");
  Folder folder, sub;
  ASSERT_TRUE(folder.Open(dir / "in"));
  std::vector<uint8_t> read;
  for (const char* name : {"../secret.jww", "..", ".", "", "a/b"}) {
    EXPECT_FALSE(ReadFileBytes(FileRef(folder, name), read)) << name;
    EXPECT_FALSE(WriteFileBytesAtomically(FileRef(folder, name), read)) << name;
  }
  EXPECT_FALSE(folder.OpenSubfolder("..", sub));
  EXPECT_EQ(ReadText(dir / "secret.jww"), "outside the folder");

  // A new folder or file is made only where no name is, a link included.
  test::TempDir elsewhere;
  fs::create_directory_symlink(elsewhere.path(), dir / "in" / "PLNV1");
  EXPECT_FALSE(folder.MakeSubfolder("PLNV1", sub));
  EXPECT_FALSE(folder.OpenSubfolder("PLNV1", sub)) << "a link is no subfolder";
  ASSERT_TRUE(folder.MakeSubfolder("PLNV2", sub));
  const std::vector<uint8_t> bytes = {7};
  fs::create_symlink(elsewhere / "planted", dir / "in" / "PLNV2" / "planted");
  WriteText(dir / "in" / "PLNV2" / "old", "old");
  for (const char* name : {"planted", "old"}) {
    EXPECT_FALSE(WriteFileBytesAtomically(FileRef(sub, name), bytes, nullptr, AtomicFileWriter::Existing::Refuse)) << name;
  }
  EXPECT_TRUE(WriteFileBytesAtomically(FileRef(sub, "new"), bytes, nullptr, AtomicFileWriter::Existing::Refuse));
  EXPECT_FALSE(fs::exists(elsewhere / "planted"));
  EXPECT_EQ(ReadText(dir / "in" / "PLNV2" / "old"), "old");
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(FileBytes, TheLongestNameAFolderTakesCanBeSaved) {
  test::TempDir dir;
  const std::string name = std::string(251, 'a') + ".jww";  // 255 bytes, the longest allowed
  const std::vector<uint8_t> bytes = {1, 2};
  std::string error;
  ASSERT_TRUE(WriteFileBytesAtomically(dir / name, bytes, &error)) << error;
  ASSERT_TRUE(WriteFileBytesAtomically(dir / name, bytes, &error)) << error;
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{name});
}

TEST(FileBytes, AReplacedFileLosesItsSetIdBits) {
  test::TempDir dir;
  const fs::path target = dir / "a.jww";
  WriteText(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 06755), 0);
  const std::vector<uint8_t> bytes = {1};
  ASSERT_TRUE(WriteFileBytesAtomically(target, bytes));
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST(FileBytesDeathTest, AFileGrownPastTheSizeLimitFailsAndLeavesNoTemporaryFile) {
  // The signal that a file past the limit raises would end the process midway: the save
  // must fail instead and take its temporary file away.
  test::TempDir dir;
  const fs::path target = dir / "a.jww";
  WriteText(target, "old");
  EXPECT_EXIT(
      {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::vector<uint8_t> big(4096, 1);
        std::string error;
        const bool saved = WriteFileBytesAtomically(target, big, &error);
        std::_Exit(!saved && !error.empty() ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.jww"});
  EXPECT_EQ(ReadText(target), "old");
}

}  // namespace
}  // namespace planovix::util
