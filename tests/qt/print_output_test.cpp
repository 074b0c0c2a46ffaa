// A raster page drawn in bands lands exactly where the whole bitmap would, its texts included
// (each band draws only the texts that reach it).
#include <gtest/gtest.h>

#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "model/builtin_palette.h"
#include "model/data_solid.h"
#include "model/jww_doc.h"
#include "platform/qt/print_output.h"
#include "platform/qt/qt_font_source.h"
#include "qt/qt_test_support.h"
#include "support/entity_makers.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

// The texts' pen colour (light blue): ink that is not the solids' blue.
bool IsGlyph(const QColor& c) { return IsNotWhite(c) && !IsBlue(c); }

// Prints one drawing twice through the same canvas, once with a large memory goal and once with a
// tiny one, rasterises both PDFs and compares them pixel by pixel. Size checks on each page come
// first, because two pages with the same ink missing would also match.
TEST(PrintOutput, ARasterPageInBandsPrintsAsTheWholeBitmap) {
  if (FindProgram("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  TempDir dir;
  model::CJwwDoc doc;
  for (double x : {-40.0, 0.0, 40.0}) {
    auto solid = std::make_unique<model::CDataSolid>();
    solid->penColor = model::CDataSolid::kOwnColorPen;
    solid->solidColor = 0xFF0000;
    // The three solids are 20 wide and centred at -40, 0 and 40, so together they span -50 to 50
    // across and -60 to 60 up: the 100 by 120 mm expected below.
    solid->values = {x - 10, -60, x + 10, -60, x + 10, 60, x - 10, 60};
    doc.entities.push_back(std::move(solid));
  }
  // Glyphs 20 mm high above the solids, across many of the small bands.
  doc.entities.push_back(Text(-40, 70, 40, 70, 20));
  auto& text = static_cast<model::CDataMoji&>(*doc.entities.back());
  text.charWidth = 20;
  text.UpdateFromText();
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  platform::QtFontSource fonts;
  canvas.SetFontSource(&fonts);
  std::vector<QImage> pages;
  // An A5 page at 150 dpi is about 874 by 1240 pixels, some 4.3 MB at four bytes each: well within
  // 64 MiB, while 20000 bytes hold only about five rows.
  for (size_t goal : {size_t{64} << 20, size_t{20000}}) {
    SCOPED_TRACE(goal);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::filesystem::path pdf = dir / ("page" + std::to_string(goal) + ".pdf");
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setResolution(150);
    printer.setPageSize(QPageSize(QPageSize::A5));
    platform::PrintedPage page;
    page.doc = &doc;
    page.kind = print::OutputKind::Raster;
    page.placement = {1, 0, 0, true};
    page.rasterMemoryGoal = goal;
    std::string error;
    ASSERT_TRUE(platform::RunPrintJob(printer, QStringLiteral("bands"), 1,
                                      [&](QPainter& painter, int) {
                                        platform::DrawPrintPage(painter, printer, canvas, page);
                                        return true;
                                      },
                                      &error))
        << error;
    pages.push_back(RasterisePdf(pdf, 50));
    ASSERT_FALSE(pages.back().isNull());
    // At 50 dpi a pixel is about 0.5 mm, so the 1.5 mm tolerance allows roughly three pixels.
    const QRectF ink = InkBoxMm(pages.back(), 50, QRectF(0, 0, 148, 210), IsBlue);
    EXPECT_NEAR(ink.width(), 100, 1.5);
    EXPECT_NEAR(ink.height(), 120, 1.5);
    // Stops 1 mm above the solids, since a blended edge pixel that is neither white nor blue would
    // count as a glyph.
    const QRectF glyphs = InkBoxMm(pages.back(), 50, QRectF(0, 0, 148, ink.top() - 1), IsGlyph);
    EXPECT_GT(glyphs.height(), 10);
  }
  // The loop reads both pages with the first one's bounds.
  ASSERT_EQ(pages[0].size(), pages[1].size());
  int differing = 0;
  for (int y = 0; y < pages[0].height(); ++y)
    for (int x = 0; x < pages[0].width(); ++x) {
      const QColor a = pages[0].pixelColor(x, y), b = pages[1].pixelColor(x, y);
      // A pixel that is blue on one page and glyph on the other counts twice.
      differing += (IsBlue(a) != IsBlue(b)) + (IsGlyph(a) != IsGlyph(b));
    }
  EXPECT_LT(differing, pages[0].width()) << "the bands sit where the whole bitmap would";
}

}  // namespace
}  // namespace planovix::test
