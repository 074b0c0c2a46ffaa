// planovix-cli print on the real CUPS queue of cups-pdf: each job's PDF is looked at as a
// person would look at the sheet: the printer's paper, the drawing where its print base point
// and scale put it, in black or in colour, and the header with its macros filled in.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "model/data_sen.h"
#include "model/data_solid.h"
#include "model/jww_doc.h"
#include "platform/qt/print_output.h"
#include "print/hf_text_file.h"
#include "qt/qt_test_support.h"
#include "support/pdf_pages.h"
#include "support/printed_pdf.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

constexpr int kDpi = 100;
constexpr int kBrownPen = 6;  // (165, 42, 42) in the built-in palette
const char kHeader[] = "&[ファイル名] &[ページ番号]/&[総ページ数]";

bool IsInk(const QColor& c) { return c.lightness() < 200; }
// The brown pen, also after the queue compressed the page's pictures.
bool IsBrown(const QColor& c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; }
// Black, also where a thin line is seen at a lower resolution: grey without a hue.
bool IsBlack(const QColor& c) {
  return c.lightness() < 170 && std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 40;
}
// Also the faint grey of a line one printer dot wide seen at a lower resolution.
bool IsAnyInk(const QColor& c) { return c.lightness() < 250; }

// A data folder of the test's own for the CLI runs (the user's may hold headers and footers),
// with HFText.txt holding `headerFooter`.
class DataFolder {
 public:
  explicit DataFolder(const print::Slots& headerFooter = {}) {
    EXPECT_TRUE(print::WriteHfTextFile(dir_ / std::string(print::kHfTextFileName), headerFooter));
    const char* old = std::getenv("PLANOVIX_HOME");
    if (old) old_ = old;
    hadOld_ = old != nullptr;
    setenv("PLANOVIX_HOME", dir_.path().c_str(), 1);
  }
  ~DataFolder() {
    if (hadOld_) setenv("PLANOVIX_HOME", old_.c_str(), 1);
    else unsetenv("PLANOVIX_HOME");
  }

 private:
  TempDir dir_;
  std::string old_;
  bool hadOld_ = false;
};

// The header in the top centre.
print::Slots HeaderSlots() {
  print::Slots headerFooter;
  headerFooter[1].text = kHeader;
  headerFooter[1].size = 20;
  return headerFooter;
}

// A blue square of 20 mm centred at (50, 30), and under it a thick brown line from
// (40, 12) to (60, 12), on a drawing whose print base point is (40, 20) and whose print scale
// is 0.5. Fills keep their colours in black-and-white printing; lines turn black.
void WriteSquareDrawing(const std::filesystem::path& path) {
  model::CJwwDoc doc;
  auto solid = std::make_unique<model::CDataSolid>();
  solid->penColor = model::CDataSolid::kOwnColorPen;
  solid->solidColor = 0xFF0000;
  solid->values = {40, 20, 60, 20, 60, 40, 40, 40};
  doc.entities.push_back(std::move(solid));
  auto line = std::make_unique<model::CDataSen>();
  line->penColor = kBrownPen;
  line->startX = 40, line->startY = 12;
  line->endX = 60, line->endY = 12;
  doc.entities.push_back(std::move(line));
  doc.drawingSettings.printPenWidth[kBrownPen] = 20;  // printer dots
  doc.drawingSettings.printOriginX = 40;
  doc.drawingSettings.printOriginY = 20;
  doc.drawingSettings.printScale = 0.5;
  std::string error;
  ASSERT_TRUE(doc.WriteFile(path, &error)) << error;
}

struct PrinterPage {
  QRectF paperMm, printableMm;
};

// The queue's sheet; cups-pdf prints to its edges (no minimum margins), so the printable area
// is the whole sheet.
PrinterPage PdfPrinterPage() {
  std::unique_ptr<QPrinter> printer = platform::MakePrinter(kPdfQueue);
  const QPageLayout layout = printer->pageLayout();
  EXPECT_TRUE(layout.minimumMargins().isNull()) << "cups-pdf has margins now";
  return {layout.fullRect(QPageLayout::Millimeter), layout.fullRect(QPageLayout::Millimeter)};
}

// While it lives, programs started see `home` as the user's folder (with its CUPS options).
class HomeFolder {
 public:
  explicit HomeFolder(const std::filesystem::path& home) {
    if (const char* old = std::getenv("HOME")) old_ = old;
    setenv("HOME", home.c_str(), 1);
  }
  ~HomeFolder() { setenv("HOME", old_.c_str(), 1); }

 private:
  std::string old_;
};

// A line of pen 1 across the drawing's centre, 2 × halfLength long, printed at scale 1.
void AddLine(model::CJwwDoc& doc, double halfLength) {
  auto line = std::make_unique<model::CDataSen>();
  line->penColor = 1;
  line->startX = -halfLength, line->endX = halfLength;
  doc.entities.push_back(std::move(line));
  doc.drawingSettings.printScale = 1;
}

// Prints `doc`, saved in `folder`, as a job of its own with `options`; its title, empty when
// it could not be printed.
std::string PrintJob(const model::CJwwDoc& doc, const std::filesystem::path& folder, const std::string& stem,
                     const std::vector<std::string>& options) {
  const std::string title = UniqueJobTitle(stem);
  const std::filesystem::path drawing = folder / (title + ".jww");
  std::string error;
  if (!doc.WriteFile(drawing, &error)) {
    ADD_FAILURE() << error;
    return {};
  }
  std::vector<std::string> args = {"print", drawing.string(), "--printer", kPdfQueue};
  args.insert(args.end(), options.begin(), options.end());
  const CommandResult r = RunCli(args);
  if (r.exitCode != 0) {
    ADD_FAILURE() << stem << ": " << r.err;
    return {};
  }
  return title;
}

TEST(CliPrint, EachDrawingIsAJobWithTheDrawingWhereBaseAndScalePutIt) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  if (FindProgram("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  DataFolder header(HeaderSlots());
  TempDir dir;
  const PrinterPage sheet = PdfPrinterPage();
  struct Case {
    const char* what;
    std::vector<std::string> options;
    double scale;
    bool colour;
  };
  const Case cases[] = {
      {"vector_mono_50", {}, 0.5, false},  // the drawing's own scale
      {"raster_colour_200", {"--raster", "--color", "--scale", "2"}, 2, true},
      {"vector_colour_200", {"--color", "--scale", "2"}, 2, true},
      {"raster_mono_50", {"--raster", "--scale", "0.5"}, 0.5, false},
  };
  std::vector<std::string> titles;
  for (const Case& c : cases) {
    const std::string title = UniqueJobTitle(c.what);
    titles.push_back(title);
    WriteSquareDrawing(dir / (title + ".jww"));
    std::vector<std::string> args = {"print", (dir / (title + ".jww")).string(), "--printer", kPdfQueue};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const std::filesystem::path pdf = WaitForJobPdf(titles[i]);
    ASSERT_FALSE(pdf.empty()) << "no PDF of the job came to ~/PDF";
    const QImage page = RasterisePdf(pdf, kDpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width() * 25.4 / kDpi, sheet.paperMm.width(), 1) << "the printer's paper";
    EXPECT_NEAR(page.height() * 25.4 / kDpi, sheet.paperMm.height(), 1);
    // The square's centre lies 10 drawing millimetres right of and above the print base point,
    // the centre of the printable area, and its side is 20 millimetres, both times the scale.
    const QPointF centre = sheet.printableMm.center() + QPointF(10 * c.scale, -10 * c.scale);
    const QRectF below(QPointF(0, sheet.printableMm.top() + 15), sheet.paperMm.bottomRight());
    const QRectF ink = InkBoxMm(page, kDpi, below, IsBlue);
    ASSERT_FALSE(ink.isEmpty()) << "nothing printed";
    EXPECT_NEAR(ink.center().x(), centre.x(), 1.5);
    EXPECT_NEAR(ink.center().y(), centre.y(), 1.5);
    EXPECT_NEAR(ink.width(), 20 * c.scale, 1);
    EXPECT_NEAR(ink.height(), 20 * c.scale, 1);
    // The line: brown in colour, black in black-and-white.
    const double mm = kDpi / 25.4;
    const QRect line(QPoint(int((centre.x() - 5 * c.scale) * mm), int((centre.y() + 18 * c.scale - 1) * mm)),
                     QPoint(int((centre.x() + 5 * c.scale) * mm), int((centre.y() + 18 * c.scale + 1) * mm)));
    EXPECT_EQ(CountPixels(page, line, IsBrown) > 0, c.colour) << "brown in colour";
    EXPECT_EQ(CountPixels(page, line, IsBlack) > 0, !c.colour) << "black in black-and-white";
    // The header "<name> 1/1" sits at the top, in the middle.
    const QRectF top(QPointF(sheet.printableMm.left(), sheet.printableMm.top()),
                     QSizeF(sheet.printableMm.width(), 12));
    const QRectF headerInk = InkBoxMm(page, kDpi, top, IsInk);
    ASSERT_FALSE(headerInk.isEmpty()) << "no header";
    EXPECT_NEAR(headerInk.center().x(), sheet.printableMm.center().x(), 3);
    EXPECT_GT(headerInk.width(), 40) << "the file name is in the header";
  }
}

TEST(CliPrint, TheFixtureAsVectorAndRasterPagesInkTheSamePlaces) {
  PLANOVIX_REQUIRE_FIXTURES();
  PLANOVIX_REQUIRE_PDF_QUEUE();
  if (FindProgram("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  TempDir dir;
  const std::string vector = UniqueJobTitle("test7_vector"), raster = UniqueJobTitle("test7_raster");
  for (const std::string& title : {vector, raster}) {
    std::filesystem::copy_file(FixturesDir() / "jww" / "Test7.jww", dir / (title + ".jww"));
  }
  ASSERT_EQ(RunCli({"print", (dir / (vector + ".jww")).string(), "--printer", kPdfQueue, "--scale", "0.5"}).exitCode, 0);
  ASSERT_EQ(RunCli({"print", (dir / (raster + ".jww")).string(), "--printer", kPdfQueue, "--scale", "0.5", "--raster"})
                .exitCode,
            0);
  const QImage a = RasterisePdf(WaitForJobPdf(vector), kDpi), b = RasterisePdf(WaitForJobPdf(raster), kDpi);
  ASSERT_FALSE(a.isNull() || b.isNull());
  ASSERT_EQ(a.size(), b.size());
  const QRectF all(0, 0, a.width() * 25.4 / kDpi, a.height() * 25.4 / kDpi);
  const QRectF inkA = InkBoxMm(a, kDpi, all, IsAnyInk), inkB = InkBoxMm(b, kDpi, all, IsAnyInk);
  ASSERT_GT(inkA.width(), 50) << "the drawing is printed";
  for (auto [p, q] : {std::pair{inkA.topLeft(), inkB.topLeft()}, std::pair{inkA.bottomRight(), inkB.bottomRight()}}) {
    EXPECT_NEAR(p.x(), q.x(), 1.5);
    EXPECT_NEAR(p.y(), q.y(), 1.5);
  }
}

// A line 24 printer dots wide at every resolution the queue may be set to: 2.03 mm at the
// queue's 300 dots per inch, 1.02 mm when the user's CUPS options set it to 600.
TEST(CliPrint, LinesAreAsManyDotsWideAsTheQueuesResolutionGives) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  if (FindProgram("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  DataFolder data;  // no headers or footers
  TempDir dir;
  constexpr int kLineDots = 24;
  model::CJwwDoc doc;
  AddLine(doc, 40);
  doc.drawingSettings.printPenWidth[1] = kLineDots;
  const struct Case {
    const char* what;
    int dpi;
    const char* userOptions;  // the user's lpoptions line; none: the queue's own default
    std::vector<std::string> options;
  } cases[] = {
      {"vector_300", 300, nullptr, {}},
      {"vector_600", 600, "Dest PDF Resolution=600dpi\n", {}},
      {"raster_600", 600, "Dest PDF Resolution=600dpi\n", {"--raster"}},
  };
  std::vector<std::string> titles;
  for (const Case& c : cases) {
    TempDir home;
    if (c.userOptions) {
      std::filesystem::create_directory(home / ".cups");
      std::ofstream(home / ".cups" / "lpoptions") << c.userOptions;
    }
    HomeFolder user(home.path());
    titles.push_back(PrintJob(doc, dir.path(), c.what, c.options));
    ASSERT_FALSE(titles.back().empty());
  }
  const PrinterPage sheet = PdfPrinterPage();
  constexpr int kDpi = 200;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const QImage page = RasterisePdf(WaitForJobPdf(titles[i]), kDpi);
    ASSERT_FALSE(page.isNull());
    const QPointF centre = sheet.printableMm.center();
    const QRectF ink = InkBoxMm(page, kDpi, QRectF(centre - QPointF(20, 5), QSizeF(40, 10)), IsInk);
    ASSERT_FALSE(ink.isEmpty()) << "the line is printed";
    EXPECT_NEAR(ink.height(), kLineDots * 25.4 / cases[i].dpi, 0.2);
  }
}

TEST(CliPrint, TheQueuesSheetIsPrintedToItsEdges) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  if (FindProgram("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  DataFolder data;  // no headers or footers
  TempDir dir;
  // A solid larger than any sheet, in colour.
  model::CJwwDoc doc;
  auto solid = std::make_unique<model::CDataSolid>();
  solid->penColor = model::CDataSolid::kOwnColorPen;
  solid->solidColor = 0xFF0000;
  solid->values = {-300, -300, 300, -300, 300, 300, -300, 300};
  doc.entities.push_back(std::move(solid));
  doc.drawingSettings.printScale = 1;
  std::vector<std::string> titles;
  for (const char* kind : {"--color", "--raster"}) {
    titles.push_back(PrintJob(doc, dir.path(), kind + 2, {"--color", kind}));
    ASSERT_FALSE(titles.back().empty());
  }
  const PrinterPage sheet = PdfPrinterPage();
  constexpr int kDpi = 50;
  for (const std::string& title : titles) {
    SCOPED_TRACE(title);
    const QImage page = RasterisePdf(WaitForJobPdf(title), kDpi);
    ASSERT_FALSE(page.isNull());
    const QRectF ink = InkBoxMm(page, kDpi, sheet.paperMm, IsBlue);
    EXPECT_NEAR(ink.left(), 0, 0.6);
    EXPECT_NEAR(ink.top(), 0, 0.6);
    EXPECT_NEAR(ink.right(), sheet.paperMm.width(), 0.6);
    EXPECT_NEAR(ink.bottom(), sheet.paperMm.height(), 0.6);
  }
}

// A lying sheet comes out of the queue as the sheet with the page turned on it.
TEST(CliPrint, AnotherPaperLiesAsTheDrawingsPaperUnlessAskedUpright) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  if (FindProgram("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  DataFolder data;  // no headers or footers
  TempDir dir;
  model::CJwwDoc doc;
  AddLine(doc, 100);  // 200 mm long
  const struct {
    std::vector<std::string> options;
    QSizeF sheetMm;
    bool across;  // the line runs across the sheet as it comes out
  } cases[] = {
      {{"--paper", "A3"}, {297, 420}, false},
      {{"--paper", "a4", "--portrait"}, {210, 297}, true},
  };
  std::vector<std::string> titles;
  for (const auto& c : cases) {
    titles.push_back(PrintJob(doc, dir.path(), "paper", c.options));
    ASSERT_FALSE(titles.back().empty());
  }
  constexpr int kDpi = 20;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const QImage page = RasterisePdf(WaitForJobPdf(titles[i]), kDpi);
    ASSERT_FALSE(page.isNull());
    const QSizeF sheet(page.width() * 25.4 / kDpi, page.height() * 25.4 / kDpi);
    EXPECT_NEAR(sheet.width(), cases[i].sheetMm.width(), 2);
    EXPECT_NEAR(sheet.height(), cases[i].sheetMm.height(), 2);
    const QRectF ink = InkBoxMm(page, kDpi, QRectF(QPointF(), sheet), IsAnyInk);
    EXPECT_NEAR(cases[i].across ? ink.width() : ink.height(), 200, 3);
  }
}

TEST(CliPrint, FailuresAreReportedPerDrawing) {
  TempDir dir;
  std::ofstream(dir / "broken.jww") << "not a drawing";
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"print", (dir / "broken.jww").string(), "--printer", "NoSuchQueue"}, 1, "no usable printer"},
      {{"print", (dir / "broken.jww").string(), "--scale", "3"}, 2, "usage"},
      {{"print", (dir / "broken.jww").string(), "--scale", "abc"}, 2, "--scale abc:"},
      {{"print", (dir / "broken.jww").string(), "--paper", "Z9"}, 2, "--paper Z9:"},
      {{"print", (dir / "broken.jww").string(), "--paper"}, 2, "--paper needs a value"},
      {{"print"}, 2, "usage"},
  };
  for (const auto& c : cases) {
    const CommandResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  if (!PdfQueueReady()) return;
  const CommandResult r = RunCli({"print", (dir / "broken.jww").string(), "--printer", kPdfQueue});
  EXPECT_EQ(r.exitCode, 1);
  // One message, the one naming the file: not the reader's box as well.
  EXPECT_NE(r.err.find("planovix-cli: cannot read " + (dir / "broken.jww").string() + ": not a JW_CAD drawing"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find(util::kErrorPrefix), std::string::npos) << r.err;
}

}  // namespace
}  // namespace planovix::test
