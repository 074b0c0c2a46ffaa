// planovix-cli thumbnail: the paper of every real drawing at the asked size in the window's
// colours, and nothing written for a file that cannot be read.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "model/builtin_palette.h"
#include "model/jww_doc.h"
#include "model/paper_size.h"
#include "qt/qt_test_support.h"
#include "support/pale_pen_band.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

// The built-in palette for the tests of one suite: no palette file of the user's.
class CliThumbnail : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* home = std::getenv("PLANOVIX_HOME")) savedHome_ = home;
    setenv("PLANOVIX_HOME", home_.path().c_str(), 1);
  }
  void TearDown() override {
    if (savedHome_) {
      setenv("PLANOVIX_HOME", savedHome_->c_str(), 1);
    } else {
      unsetenv("PLANOVIX_HOME");
    }
  }

  static QColor PaletteColor(int n) {
    const uint32_t c = model::BuiltinPalette().ColorAt(n);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }

 private:
  TempDir home_;
  std::optional<std::string> savedHome_;
};

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 &&
         std::abs(a.blue() - b.blue()) < 8;
}

TEST_F(CliThumbnail, EveryDrawingShowsItsWholePaperAtTheAskedSize) {
  PLANOVIX_REQUIRE_FIXTURES();
  TempDir dir;
  const QColor background = PaletteColor(0);
  int drawings = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FixturesDir() / "jww")) {
    SCOPED_TRACE(entry.path().filename().string());
    model::CJwwDoc doc;
    ASSERT_TRUE(doc.ReadFile(entry.path()));
    const model::PaperSize paper = model::GetPaperSize(doc.drawingSettings.paperSize);
    for (int size : {128, 256}) {
      const auto png = dir / (entry.path().stem().string() + std::to_string(size) + ".png");
      const CommandResult r =
          RunCli({"thumbnail", entry.path().string(), png.string(), "--size", std::to_string(size)});
      ASSERT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.err.find("stopped"), std::string::npos) << r.err;
      QImage image(QString::fromStdString(png.string()));
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(std::max(image.width(), image.height()), size);
      EXPECT_NEAR(static_cast<double>(image.width()) / image.height(), paper.width / paper.height,
                  2.0 / size);
      // The window's background, with the drawing on it.
      EXPECT_TRUE(Near(image.pixelColor(0, 0), background)) << image.pixelColor(0, 0).name().toStdString();
      const int ink = CountPixels(image, image.rect(), [&](const QColor& c) { return !Near(c, background); });
      EXPECT_GT(ink, size / 2);
    }
    ++drawings;
  }
  EXPECT_GT(drawings, 0);
}

TEST_F(CliThumbnail, LinesTakeTheWindowsColours) {
  // A band of lines in pen colour 2 in the middle of an A3 page: on the thumbnail, the
  // palette's colour 2 over its colour 0, as the window shows them.
  TempDir dir;
  model::CJwwDoc doc = PalePenBand();
  doc.drawingSettings.paperSize = 3;
  const auto drawing = dir / "band.jww";
  ASSERT_TRUE(doc.WriteFile(drawing));
  const auto png = dir / "band.png";
  const CommandResult r = RunCli({"thumbnail", drawing.string(), png.string(), "--size", "420"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  QImage image(QString::fromStdString(png.string()));
  ASSERT_EQ(image.size(), QSize(420, 297));  // one pixel a millimetre
  // The palette's colour 2 is a pale peach, and its colour 0 black: a line, even where its
  // edges blend into the background, is reddish.
  ASSERT_GT(PaletteColor(2).red() - PaletteColor(2).blue(), 40);
  auto isPen = [](const QColor& c) { return c.red() - c.blue() > 20; };
  // The band spans x from -100 to 100 and y from 0 to 39 millimetres: 40 lines of 200 pixels.
  EXPECT_GT(CountPixels(image, QRect(105, 105, 210, 48), isPen), 6000);
  // Above it, nothing but the background.
  EXPECT_EQ(CountPixels(image, QRect(0, 0, 420, 100), [&](const QColor& c) { return !Near(c, PaletteColor(0)); }),
            0);
}

TEST_F(CliThumbnail, AFileThatCannotBeReadWritesNothing) {
  PLANOVIX_REQUIRE_FIXTURES();
  TempDir dir;
  const std::vector<uint8_t> good = ReadBytes(FixturesDir() / "jww" / "Test1.jww");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty.jww", {}},
      {"truncated.jww", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"not-a-drawing.jww", std::vector<uint8_t>(4096, 0xA5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto in = dir / c.name;
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    const auto out = dir / "out" / "thumb.png";
    std::filesystem::create_directories(out.parent_path());
    const CommandResult r = RunCli({"thumbnail", in.string(), out.string(), "--size", "128"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(out.parent_path()));
  }
  // An earlier thumbnail stays as it was.
  const auto kept = dir / "kept.png";
  std::ofstream(kept) << "earlier";
  EXPECT_EQ(RunCli({"thumbnail", (dir / "missing.jww").string(), kept.string()}).exitCode, 1);
  std::ifstream in(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

TEST_F(CliThumbnail, BadUsage) {
  TempDir dir;
  const std::string out = (dir / "a.png").string();
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"thumbnail", PLANOVIX_SAMPLE},
           {"thumbnail", PLANOVIX_SAMPLE, out, "--size"},
           {"thumbnail", PLANOVIX_SAMPLE, out, "--size", "x"},
           {"thumbnail", PLANOVIX_SAMPLE, out, "--size", "0"},
           {"thumbnail", PLANOVIX_SAMPLE, out, "--size", "100000"},
           {"thumbnail", PLANOVIX_SAMPLE, out, "--dpi", "100"},
       }) {
    EXPECT_EQ(RunCli(args).exitCode, 2) << args.back();
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace planovix::test
