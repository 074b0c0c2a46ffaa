// Vector pages keep texts as text in their embedded font, arcs as curves and lines that meet
// end to start as one polyline, and print the same ink as the glyph outlines, arc polylines
// and single lines of the plain surface.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "model/data_enko.h"
#include "model/data_moji.h"
#include "model/data_sen.h"
#include "model/jww_doc.h"
#include "model/palette_file.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_graphics.h"
#include "qt/qt_test_support.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"
#include "util/sjis.h"

namespace planovix::platform {
namespace {

constexpr int kPrinterDpi = 600;
constexpr int kCheckDpi = 300;
constexpr double kPageMm = 100;

void AddText(model::CJwwDoc& doc, double x, double y, std::u16string_view text, uint32_t kind) {
  auto moji = std::make_unique<model::CDataMoji>();
  moji->startX = x;
  moji->startY = y;
  moji->charWidth = moji->charHeight = 6;
  moji->textKind = kind;
  moji->text = util::Utf16ToSjis(text);
  moji->UpdateFromText();
  doc.entities.push_back(std::move(moji));
}

void AddArc(model::CJwwDoc& doc, double x, double y, double r, double flatness, double start, double sweep,
            double tilt) {
  auto arc = std::make_unique<model::CDataEnko>();
  arc->centerX = x;
  arc->centerY = y;
  arc->radius = r;
  arc->flatness = flatness;
  arc->startAngle = start;
  arc->sweepAngle = sweep;
  arc->tiltAngle = tilt;
  doc.entities.push_back(std::move(arc));
}

void AddLine(model::CJwwDoc& doc, double x1, double y1, double x2, double y2, uint8_t style, uint16_t width) {
  auto line = std::make_unique<model::CDataSen>();
  line->startX = x1;
  line->startY = y1;
  line->endX = x2;
  line->endY = y2;
  line->penStyle = style;
  line->penWidth = width;
  doc.entities.push_back(std::move(line));
}

// Texts plain and bold (bold stays an outline), a circle and a turned elliptic arc, a zigzag
// of thick lines that meet end to start (one going back over the other), and a dashed line.
model::CJwwDoc MixedDrawing() {
  model::CJwwDoc doc;
  AddText(doc, -45, 30, u"図面ABC平面", 0);
  AddText(doc, -45, 15, u"太字の文字", 20000);
  AddArc(doc, 20, -10, 15, 1, 0, 2 * std::numbers::pi, 0);
  AddArc(doc, 20, 25, 12, 0.5, 0.3, 4, 0.5);
  const double zigzag[][2] = {{-45, -40}, {-35, -30}, {-25, -40}, {-15, -30}, {-25, -40}, {-5, -45}};
  for (size_t i = 0; i + 1 < std::size(zigzag); ++i)
    AddLine(doc, zigzag[i][0], zigzag[i][1], zigzag[i + 1][0], zigzag[i + 1][1], 1, 5);
  AddLine(doc, 5, 45, 45, 45, 2, 1);
  doc.ComputeExtent();
  return doc;
}

// The drawing on a square page of a PDF file, its centre on the model's origin, through the
// plain surface or the one with every vector option.
void WritePdf(const model::CJwwDoc& doc, const std::filesystem::path& file, bool vectorOptions) {
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setResolution(kPrinterDpi);
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kPageMm, kPageMm), QPageSize::Millimeter),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  model::TDPalette palette;
  model::LoadPalette(palette, "");
  render::TDPrnCanvas2d canvas(std::move(palette));
  QtFontSource fonts;
  canvas.SetFontSource(&fonts);
  render::ConfigureVectorPrint(canvas, kPageMm, kPageMm, kPrinterDpi, {1, 0, 0, false});
  QPainter painter(&writer);
  QtGraphicsOptions options{kPrinterDpi, kPrinterDpi, kPrinterDpi / 25.4, true};
  if (vectorOptions) {
    options.textFonts = &fonts;
    options.vectorPage = true;
  }
  {
    QtGraphics graphics(painter, options);
    canvas.SetGraphics(&graphics);
    render::DrawEntities(doc, canvas, {});
    canvas.SetGraphics(nullptr);
  }
  painter.end();
}

std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

TEST(VectorPage, KeepsTextsCurvesAndJoinedLinesWithTheSameInk) {
  const QString pdftotext = test::FindProgram("pdftotext");
  if (test::FindProgram("pdftoppm").isEmpty() || pdftotext.isEmpty())
    GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are not installed";
  test::TempDir dir;
  const model::CJwwDoc doc = MixedDrawing();
  WritePdf(doc, dir / "plain.pdf", false);
  WritePdf(doc, dir / "vector.pdf", true);

  // The plain text is text in the embedded font; the bold one, whose face has no bold, is not.
  const auto text = test::RunProgram(pdftotext, {"vector.pdf", "-"}, dir.path());
  ASSERT_TRUE(text.ran && text.exitCode == 0);
  const std::string words = Squeezed(text.output.toStdString());
  EXPECT_NE(words.find("図面ABC平面"), std::string::npos) << words;
  EXPECT_EQ(words.find("太字"), std::string::npos) << words;
  const auto plainText = test::RunProgram(pdftotext, {"plain.pdf", "-"}, dir.path());
  EXPECT_EQ(Squeezed(plainText.output.toStdString()), "") << "the plain surface draws outlines";

  const QImage a = test::RasterisePdf(dir / "plain.pdf", kCheckDpi), b = test::RasterisePdf(dir / "vector.pdf", kCheckDpi);
  ASSERT_FALSE(a.isNull() || b.isNull());
  ASSERT_EQ(a.size(), b.size());
  auto isInk = [](const QColor& c) { return c.lightness() < 128; };
  auto px = [](double mm) { return static_cast<int>(std::lround(mm * kCheckDpi / 25.4)); };
  struct Part {
    QRectF mm;
    bool text;  // glyphs of a font are hinted by the rasteriser, outlines are not: stems may move a pixel
  };
  const Part parts[] = {
      {{3, 10, 50, 12}, true},   // the plain text
      {{3, 27, 50, 11}, false},  // the bold text: outlines on both
      {{54, 44, 32, 32}, false}, // the circle
      {{55, 10, 30, 30}, false}, // the elliptic arc
      {{3, 76, 45, 20}, false},  // the zigzag
      {{54, 3, 42, 4}, false},   // the dashed line
  };
  for (const Part& part : parts) {
    SCOPED_TRACE(testing::Message() << "part at " << part.mm.x() << ", " << part.mm.y());
    const QRectF inkA = test::InkBoxMm(a, kCheckDpi, part.mm, isInk), inkB = test::InkBoxMm(b, kCheckDpi, part.mm, isInk);
    ASSERT_FALSE(inkA.isEmpty());
    EXPECT_NEAR(inkA.left(), inkB.left(), 0.2);
    EXPECT_NEAR(inkA.right(), inkB.right(), 0.2);
    EXPECT_NEAR(inkA.top(), inkB.top(), 0.2);
    EXPECT_NEAR(inkA.bottom(), inkB.bottom(), 0.2);
    const QRect area(px(part.mm.x()), px(part.mm.y()), px(part.mm.width()), px(part.mm.height()));
    int inkPixels = 0, inkPixelsB = 0, differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const int ga = qGray(a.pixel(x, y)), gb = qGray(b.pixel(x, y));
        inkPixels += ga < 128;
        inkPixelsB += gb < 128;
        differing += std::abs(ga - gb) > 128;
      }
    }
    EXPECT_NEAR(inkPixelsB, inkPixels, inkPixels / 10 + 2);
    if (!part.text) {
      EXPECT_LE(differing, inkPixels / 50 + 2) << "of " << inkPixels << " ink pixels";
    }
  }
}

}  // namespace
}  // namespace planovix::platform
