// The Debian package as a user gets it: built by cpack from this build, unpacked, its control
// fields and files looked at, and its programs run from where they were unpacked.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "package/installed_files.h"
#include "qt/qt_test_support.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

namespace fs = std::filesystem;

std::string RunOk(const QString& program, const QStringList& args, const fs::path& dir = {}) {
  const ProgramResult r = RunProgram(program, args, dir);
  EXPECT_TRUE(r.ran && r.exitCode == 0) << program.toStdString() << ' '
                                        << args.join(' ').toStdString() << ":\n"
                                        << r.output.toStdString();
  return r.output.toStdString();
}

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// The package file cpack wrote into `folder`.
fs::path FindPackage(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".deb") return entry.path();
  }
  return {};
}

TEST(DebianPackage, UnpacksToWorkingProgramsWithTheirFilesAndDependencies) {
  PLANOVIX_REQUIRE_FIXTURES();
  const QString dpkgDeb = FindProgram("dpkg-deb");
  if (dpkgDeb.isEmpty() || FindProgram("dpkg-shlibdeps").isEmpty()) {
    GTEST_SKIP() << "dpkg-deb and dpkg-shlibdeps (Debian's dpkg-dev) are needed to build a package";
  }
  TempDir out;
  RunOk(PLANOVIX_CPACK, {"-G", "DEB", "-B", Q(out.path())}, PLANOVIX_BUILD_DIR);
  const fs::path deb = FindPackage(out.path());
  ASSERT_FALSE(deb.empty()) << "no .deb in " << out.path();

  // The control fields.
  const std::string architecture = RunOk("dpkg", {"--print-architecture"});
  auto field = [&](const char* name) {
    std::string value = RunOk(dpkgDeb, {"--field", Q(deb), name});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  };
  EXPECT_EQ(field("Package"), "planovix");
  EXPECT_EQ(field("Version"), PLANOVIX_VERSION);
  EXPECT_EQ(field("Architecture") + "\n", architecture);
  EXPECT_EQ(field("Section"), "graphics");
  EXPECT_FALSE(field("Maintainer").empty());
  // A summary line, then the long description on lines of their own.
  EXPECT_NE(field("Description").find("\n "), std::string::npos) << field("Description");
  // The Qt libraries found by dpkg-shlibdeps, and the fonts declared by hand.
  const std::string depends = field("Depends");
  for (const char* package : {"libqt6gui6", "libqt6widgets6", "libqt6svg6", "fonts-ipafont-gothic"}) {
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
  }
  EXPECT_EQ(fs::path(deb).filename().string(),
            "planovix_" + std::string(PLANOVIX_VERSION) + "_" + field("Architecture") + ".deb");

  // The files.
  const std::string contents = RunOk(dpkgDeb, {"--contents", Q(deb)});
  for (const char* file : {
           "./usr/bin/planovix", "./usr/bin/planovix-cli",
           "./usr/share/applications/planovix.desktop", "./usr/share/mime/packages/planovix-jww.xml",
           "./usr/share/icons/hicolor/scalable/apps/planovix.svg",
           "./usr/share/thumbnailers/planovix.thumbnailer", "./usr/share/planovix/album/Bunrui.txt",
           "./usr/share/planovix/album/TempFiles/album2p.jww",
           "./usr/share/planovix/album/TempCover/cover.jww",
           "./usr/share/doc/planovix/examples/sample.jww"}) {
    EXPECT_NE(contents.find(std::string(file) + "\n"), std::string::npos) << file;
  }

  // The unpacked programs run where they are, on nothing of the build: no search path into it.
  TempDir root;
  RunOk(dpkgDeb, {"--extract", Q(deb), Q(root.path())});
  const fs::path cli = root / "usr/bin/planovix-cli";
  if (const QString readelf = FindProgram("readelf"); !readelf.isEmpty()) {
    for (const char* program : {"usr/bin/planovix-cli", "usr/bin/planovix"}) {
      const std::string dynamic = RunOk(readelf, {"--dynamic", Q(root / program)});
      EXPECT_EQ(dynamic.find("RPATH"), std::string::npos) << program;
      EXPECT_EQ(dynamic.find("RUNPATH"), std::string::npos) << program;
    }
  }
  const fs::path drawing = FixturesDir() / "jww" / "Test1.jww";
  const std::string info = RunOk(Q(cli), {"info", Q(drawing)});
  EXPECT_NE(info.find("\"format\":\"jww\""), std::string::npos) << info;
  const fs::path png = root / "preview.png";
  RunOk(Q(cli), {"thumbnail", Q(drawing), Q(png), "--size", "200"});
  ExpectPreview(png, 200);
}

}  // namespace
}  // namespace planovix::test
