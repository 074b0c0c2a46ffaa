// The thumbnailer as a file manager uses it: installed with the program, found through the MIME
// type the installed MIME package declares, its Exec line filled in and run from PATH.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "package/installed_files.h"
#include "qt/qt_test_support.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

namespace fs = std::filesystem;

// The program folder first on PATH while it lives, as for a user who installed it there.
class ScopedPath {
 public:
  explicit ScopedPath(const fs::path& folder) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (folder.string() + ":" + saved_).c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST(Thumbnailer, TheInstalledEntryMakesAPreviewAsAFileManagerRunsIt) {
  PLANOVIX_REQUIRE_FIXTURES();
  TempDir prefix, work;
  const ProgramResult installed = RunProgram(
      PLANOVIX_CMAKE, {"--install", PLANOVIX_BUILD_DIR, "--prefix", QString::fromStdString(prefix.path().string())});
  ASSERT_TRUE(installed.ran && installed.exitCode == 0) << installed.output.toStdString();

  const fs::path entryFile = prefix / "share/thumbnailers/planovix.thumbnailer";
  std::map<std::string, std::string> entry = ReadThumbnailerEntry(entryFile);
  ASSERT_FALSE(entry.empty()) << entryFile;
  // It is offered for the type the MIME package and the desktop entry declare.
  const std::vector<std::string> types = DeclaredMimeTypes(prefix / "share/mime/packages/planovix-jww.xml");
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(entry["MimeType"], types[0] + ";");
  std::ifstream desktop(prefix / "share/applications/planovix.desktop");
  const std::string desktopText(std::istreambuf_iterator<char>(desktop), {});
  EXPECT_NE(desktopText.find("MimeType=" + types[0] + ";"), std::string::npos);

  ScopedPath path(prefix / "bin");
  ASSERT_FALSE(FindProgram(QString::fromStdString(entry["TryExec"])).isEmpty()) << entry["TryExec"];
  // File managers hand paths with spaces and an output name of their own choosing.
  const fs::path in = work / "Test 1 copy.jww";
  fs::copy_file(FixturesDir() / "jww" / "Test1.jww", in);
  const fs::path out = work / "thumbnail output" / "gnome-thumbnailer-X2Y3.png";
  fs::create_directories(out.parent_path());
  for (int size : {128, 256}) {
    SCOPED_TRACE(size);
    QStringList argv = ExpandExec(entry["Exec"], in, out, size);
    ASSERT_FALSE(argv.isEmpty());
    const QString program = argv.takeFirst();
    const ProgramResult r = RunProgram(program, argv);
    ASSERT_TRUE(r.ran && r.exitCode == 0) << r.output.toStdString();
    ExpectPreview(out, size);
  }
}

}  // namespace
}  // namespace planovix::test
