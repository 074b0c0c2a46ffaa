// planovix-cli render: every output format of the bundled sample drawing, looked at as a person
// would (something drawn, inside the page, the Japanese title present).
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <fstream>

#include "model/jww_doc.h"
#include "qt/qt_test_support.h"
#include "support/pale_pen_band.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

// Runs the command line's render on a drawing, then loads the written file back and judges it by
// its pixels or leading bytes. Pixel checks count matches of a colour test inside a rectangle,
// with thresholds well below the expected ink so that antialiasing does not matter. Output goes to
// a temporary directory, and exit codes separate success (0), a file that cannot be read or
// written (1) and bad usage (2).
bool IsWhite(const QColor& c) { return c.red() > 250 && c.green() > 250 && c.blue() > 250; }

// Cuts the result to what was really read, so a short or missing file gives a shorter or empty
// string instead of padding zeros.
std::string Head(const std::filesystem::path& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

TEST(CliRender, SampleDrawingAsAnImage) {
  TempDir dir;
  auto png = dir / "sample.png";
  CommandResult r = RunCli({"render", PLANOVIX_SAMPLE, png.string(), "--dpi", "100"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  // A3 landscape, 420 × 297 mm at 100 dots per inch.
  EXPECT_NEAR(image.width(), 420 * 100 / 25.4, 1.5);
  EXPECT_NEAR(image.height(), 297 * 100 / 25.4, 1.5);

  const double dpm = 100 / 25.4;
  // Drawing coordinates have their origin at the page's centre with y upwards, while pixels count
  // from the top left downwards: (0, 0) lands on pixel (826, 584).
  auto toDevice = [&](double x, double y) {
    return QPoint(static_cast<int>((x + 210) * dpm), static_cast<int>((148.5 - y) * dpm));
  };
  auto notWhite = [](const QColor& c) { return !IsWhite(c); };
  // The drawing's frame runs at ±200 × ±138 mm: the margin outside it stays white ...
  EXPECT_EQ(CountPixels(image, QRect(QPoint(0, 0), toDevice(-202, -140)), notWhite), 0);
  // ... and the frame itself is drawn.
  EXPECT_GT(CountPixels(image, QRect(toDevice(-201, 137), toDevice(201, 139)), notWhite), 300);
  // The title "PLANOVIX サンプル図面" (4 mm characters at (95, -120)): its Japanese half has ink.
  QRect japanese(toDevice(95 + 9 * 2 + 1, -116), toDevice(95 + 9 * 2 + 6 * 4, -120.5));
  // The nine characters up to the space are 2 mm wide each, so the Japanese part begins at 95 + 18
  // = 113 mm, and its six 4 mm characters end at 137 mm. Starting 1 mm later keeps the Latin
  // half's ink out of the count.
  EXPECT_GT(CountPixels(image, japanese, notWhite), 100);
}

TEST(CliRender, EveryFormat) {
  TempDir dir;
  struct Case {
    const char* file;
    std::string magic;
    // An EMF header carries its signature 40 bytes in, after the record type, size and two
    // rectangles; the other formats begin with theirs.
    size_t offset;
  };
  const Case cases[] = {
      {"a.png", "\x89PNG", 0}, {"a.jpg", "\xFF\xD8\xFF", 0}, {"a.bmp", "BM", 0},
      {"a.pdf", "%PDF", 0},    {"a.svg", "<?xml", 0},        {"a.emf", " EMF", 40},
  };
  for (const Case& c : cases) {
    auto out = dir / c.file;
    CommandResult r = RunCli({"render", PLANOVIX_SAMPLE, out.string(), "--dpi", "72", "--markers"});
    ASSERT_EQ(r.exitCode, 0) << c.file << ": " << r.err;
    EXPECT_EQ(Head(out, c.offset + c.magic.size()).substr(c.offset), c.magic) << c.file;
    EXPECT_GT(std::filesystem::file_size(out), 500u) << c.file;
  }
}

TEST(CliRender, MonochromeScaleAndOrigin) {
  TempDir dir;
  auto png = dir / "mono.png";
  // Twice the scale around the title: the title's characters are in the picture, black.
  CommandResult r = RunCli({"render", PLANOVIX_SAMPLE, png.string(), "--dpi", "50", "--mono",
                            "--scale", "2", "--origin", "140,-120"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  int dark = CountPixels(image, image.rect(), [](const QColor& c) { return c.lightness() < 100; });
  // Greys from antialiasing have nearly equal channels and do not count as coloured.
  int coloured = CountPixels(image, image.rect(), [](const QColor& c) {
    return std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40;
  });
  // Without this, a blank page would pass the colour check below.
  EXPECT_GT(dark, 200);
  EXPECT_EQ(coloured, 0);
}

std::filesystem::path PalePenDrawing(const TempDir& dir) {
  const model::CJwwDoc doc = PalePenBand();
  const std::filesystem::path path = dir / "pale.jww";
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns a path.
  EXPECT_TRUE(doc.WriteFile(path));
  return path;
}

TEST(CliRender, PrintsMonochromeUnlessAskedForColourOrTheScreensLook) {
  TempDir dir, home;
  // The built-in palette: no palette file of the user's.
  const char* userHome = std::getenv("PLANOVIX_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards userHome only tells
  // whether the variable was set.
  const std::string savedHome = userHome ? userHome : "";
  setenv("PLANOVIX_HOME", home.path().c_str(), 1);
  const std::filesystem::path drawing = PalePenDrawing(dir);
  auto isInk = [](const QColor& c) { return c.lightness() < 200; };
  auto isPeach = [](const QColor& c) { return c.red() - c.blue() > 20; };
  auto isBlack = [](const QColor& c) { return c.lightness() < 20; };
  struct Case {
    std::vector<std::string> options;
    bool blackBackground;
    bool blackLines;  // else peach
  };
  const Case cases[] = {
      {{}, false, true},
      {{"--color"}, false, false},
      {{"--screen"}, true, false},
  };
  for (const Case& c : cases) {
    const std::string name = c.options.empty() ? "default" : c.options[0];
    SCOPED_TRACE(name);
    const auto png = dir / (name + ".png");
    std::vector<std::string> args{"render", drawing.string(), png.string(), "--dpi", "50"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    // The paper's corner, and the band of lines in the middle of the page.
    EXPECT_EQ(isBlack(image.pixelColor(2, 2)), c.blackBackground);
    EXPECT_EQ(IsWhite(image.pixelColor(2, 2)), !c.blackBackground);
    // At 50 dpi this is about 51 × 20 mm resting on the page's centre line; more than 200 of its
    // 4000 pixels must match for the lines to count as present.
    const QRect band(image.width() / 2 - 50, image.height() / 2 - 40, 100, 40);
    EXPECT_EQ(CountPixels(image, band, isPeach) > 200, !c.blackLines);
    // On a black background the paper itself would count as ink, so the check says nothing there.
    if (!c.blackBackground) {
      EXPECT_EQ(CountPixels(image, band, isInk) > 200, c.blackLines);
    }
  }
  // The two options exclude each other, which is a usage error.
  EXPECT_EQ(RunCli({"render", drawing.string(), (dir / "a.png").string(), "--color", "--screen"}).exitCode, 2);
  if (userHome) {
    setenv("PLANOVIX_HOME", savedHome.c_str(), 1);
  } else {
    // A variable that was unset must not come back as an empty one.
    unsetenv("PLANOVIX_HOME");
  }
}

TEST(CliRender, Failures) {
  TempDir dir;
  EXPECT_EQ(RunCli({"render", PLANOVIX_SAMPLE, (dir / "a.txt").string()}).exitCode, 2);
  EXPECT_EQ(RunCli({"render", PLANOVIX_SAMPLE, (dir / "a.png").string(), "--dpi", "x"}).exitCode, 2);
  EXPECT_EQ(RunCli({"render", PLANOVIX_SAMPLE}).exitCode, 2);
  CommandResult r = RunCli({"render", (dir / "missing.jww").string(), (dir / "a.png").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot read"), std::string::npos);
  // The directory "no" does not exist, so the drawing is read but the output cannot be opened.
  r = RunCli({"render", PLANOVIX_SAMPLE, (dir / "no" / "a.png").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace planovix::test
