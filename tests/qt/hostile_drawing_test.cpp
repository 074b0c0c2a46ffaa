// Drawings built to cost: arc solids of every kind whose flatness is NaN, infinite or absurd
// (once seconds each in Qt's raster fill: a preview of 37 s, a raster print of minutes) go the
// whole way through the thumbnail, the command line's render and both kinds of printed page,
// and each shows what it should: nothing for the shapes without numbers, and the visible part
// of the ones that reach far off the paper.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "model/builtin_palette.h"
#include "model/jww_doc.h"
#include "model/paper_size.h"
#include "platform/qt/print_output.h"
#include "platform/qt/thumbnail.h"
#include "qt/qt_test_support.h"
#include "support/hostile_solids.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

// Green as a drawing colour (0x00BBGGRR).
constexpr uint32_t kGreen = 0x00C000;
// The tall sector stands on (40, 0): green from x = 40 to 60 mm above the paper's centre.
constexpr double kSectorX = 40;

class HostileDrawing : public testing::Test {
 protected:
  HostileDrawing() {
    doc.drawingSettings.paperSize = 4;  // A4 across
    AddHostileArcSolids(doc, -60, -40, 0xFF0000);
    AddTallSector(doc, kSectorX, 0, kGreen);
  }
  model::CJwwDoc doc;
};

TEST_F(HostileDrawing, TheThumbnailIsDrawnInFull) {
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  const platform::Thumbnail thumbnail =
      platform::DrawThumbnail(doc, canvas, 297, {}, std::chrono::steady_clock::now() + std::chrono::seconds(3));
  EXPECT_FALSE(thumbnail.stoppedAtDeadline);
  auto at = [&](double x, double y) {
    const render::PointF p = canvas.Map(x, y);
    return thumbnail.image.pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_TRUE(IsGreen(at(kSectorX + 10, 20)));
  EXPECT_TRUE(IsGreen(at(kSectorX + 10, 90)));
  EXPECT_FALSE(IsGreen(at(kSectorX - 10, 20)));
  EXPECT_FALSE(IsGreen(at(kSectorX + 10, -20)));
}

TEST_F(HostileDrawing, TheCommandLineRendersIt) {
  TempDir dir;
  ASSERT_TRUE(doc.WriteFile(dir / "hostile.jww"));
  const auto png = dir / "hostile.png";
  constexpr int kDpi = 50;
  const CommandResult r =
      RunCli({"render", (dir / "hostile.jww").string(), png.string(), "--dpi", std::to_string(kDpi), "--color"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  // The paper's centre is the image's centre.
  auto at = [&](double x, double y) {
    return image.pixelColor(static_cast<int>(image.width() / 2 + x * kDpi / 25.4),
                            static_cast<int>(image.height() / 2 - y * kDpi / 25.4));
  };
  EXPECT_TRUE(IsGreen(at(kSectorX + 10, 20)));
  EXPECT_FALSE(IsGreen(at(kSectorX - 10, 20)));
}

TEST_F(HostileDrawing, BothKindsOfPrintedPageShowIt) {
  if (FindProgram("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  TempDir dir;
  for (print::OutputKind kind : {print::OutputKind::Vector, print::OutputKind::Raster}) {
    SCOPED_TRACE(kind == print::OutputKind::Vector ? "vector" : "raster");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto pdf = dir / (kind == print::OutputKind::Vector ? "vector.pdf" : "raster.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setResolution(150);
    printer.setPageSize(QPageSize(QPageSize::A5));
    render::TDPrnCanvas2d canvas(model::BuiltinPalette());
    platform::PrintedPage page;
    page.doc = &doc;
    page.kind = kind;
    page.placement = {1, 0, 0, true};
    std::string error;
    ASSERT_TRUE(platform::RunPrintJob(printer, QStringLiteral("hostile"), 1,
                                      [&](QPainter& painter, int) {
                                        platform::DrawPrintPage(painter, printer, canvas, page);
                                        return true;
                                      },
                                      &error))
        << error;
    constexpr int kDpi = 50;
    const QImage picture = RasterisePdf(pdf, kDpi);
    ASSERT_FALSE(picture.isNull());
    // The strip above the centre of an A5 page (148 × 210 mm), up to its printable top.
    const QRectF ink = InkBoxMm(picture, kDpi, QRectF(0, 0, 148, 210), IsGreen);
    EXPECT_NEAR(ink.left(), 74 + kSectorX, 1.5);
    EXPECT_NEAR(ink.width(), 20, 1.5);
    EXPECT_NEAR(ink.bottom(), 105, 1.5);
    EXPECT_LT(ink.top(), 20);
  }
}

}  // namespace
}  // namespace planovix::test
