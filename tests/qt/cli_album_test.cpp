// planovix-cli album: pages and a cover from the shipped templates, found by their bare
// names in a data folder filled on first use, with the texts of the folder's FIM files.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "album/fim_file.h"
#include "model/data_moji.h"
#include "model/jww_doc.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

namespace fs = std::filesystem;

// Gathers the text of each Moji entity in the order the document stores them. Picture placements
// are Moji too, so their "^@BM" strings come back among the ordinary texts. An unreadable file
// fails the test but doesn't stop it.
std::vector<std::string> PageTexts(const fs::path& path) {
  model::CJwwDoc doc;
  EXPECT_TRUE(doc.ReadFile(path)) << path;
  std::vector<std::string> texts;
  for (const auto& e : doc.entities) {
    if (e->GetRuntimeClass() == model::EntityClass::Moji)
      texts.push_back(static_cast<const model::CDataMoji&>(*e).text);
  }
  return texts;
}

// Compares whole strings, so the trailing space in the page's texts counts: "first " is found
// where "first" would not be.
bool Holds(const std::vector<std::string>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(CliAlbum, PagesAndCoverFromTheShippedTemplates) {
  TempDir dir;
  const fs::path photos = dir / "photos";
  fs::create_directories(photos);
  for (int i = 1; i <= 4; ++i) {
    // Odd numbers lie (400 × 300), even ones stand (300 × 400). Four photographs at three to a
    // page need a second page holding just p4.
    QImage image(i % 2 ? 400 : 300, i % 2 ? 300 : 400, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(QString::fromStdString((photos / ("p" + std::to_string(i) + ".jpg")).string())));
  }
  album::AlbumTexts texts;
  // Text 4 must show up on the page, while text 6 holds the date that --no-dates has to keep off
  // it.
  texts[4] = "first";
  texts[6] = "2020-02-02";
  ASSERT_TRUE(album::WriteFimFile(photos / "p1.FIM", texts));
  setenv("PLANOVIX_HOME", (dir / "home").c_str(), 1);

  const CommandResult run = RunCli({"album", photos.string(), "--template", "album3p.jww", "--cover",
                                    "cover.jww", "--no-dates"});
  // Unset before the first ASSERT, which returns from the test on failure and would leave later
  // tests with a deleted folder.
  unsetenv("PLANOVIX_HOME");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Compared exactly: the cover's path first, then the pages in order, one to a line.
  EXPECT_EQ(run.out, (photos / "cover.jww").string() + "\n" + (photos / "album3p001.jww").string() + "\n" +
                         (photos / "album3p002.jww").string() + "\n");
  EXPECT_TRUE(fs::exists(dir / "home" / "TempFiles" / "album3p.jww")) << "copied on first use";
  const std::vector<std::string> page1 = PageTexts(photos / "album3p001.jww");
  EXPECT_TRUE(Holds(page1, "first "));
  EXPECT_TRUE(Holds(page1, "1-p1.jpg "));
  EXPECT_FALSE(Holds(page1, "2020-02-02 ")) << "--no-dates";
  for (const char* picture : {"^@BMp1.jpg,", "^@BMp2.jpg,", "^@BMp3.jpg,"}) {
    // Matches only up to the comma, as more follows the file name; counting to exactly 1 also
    // catches a picture placed twice.
    EXPECT_EQ(std::count_if(page1.begin(), page1.end(), [&](const std::string& t) { return t.starts_with(picture); }), 1)
        << picture;
  }
  // Numbering runs on across pages: p4 is 4 here, not 1.
  EXPECT_TRUE(Holds(PageTexts(photos / "album3p002.jww"), "4-p4.jpg "));
}

// Exit code 2 stands for a faulty command line, 1 for well-formed arguments whose folder or
// template does not exist.
TEST(CliAlbum, BadUseAndMissingTemplatesAreTold) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } const cases[] = {
      {{"album"}, 2, "FOLDER and --template are needed"},
      {{"album", dir.path().string()}, 2, "FOLDER and --template are needed"},
      {{"album", dir.path().string(), "--template"}, 2, "--template needs a file"},
      {{"album", dir.path().string(), "--template", "x.jww", "--bogus"}, 2, "unknown option --bogus"},
      {{"album", (dir / "none").string(), "--template", "x.jww"}, 1, "is no folder"},
      {{"album", dir.path().string(), "--template", (dir / "x.jww").string()}, 1, "がありません"},
  };
  for (const Case& c : cases) {
    const CommandResult run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace planovix::test
