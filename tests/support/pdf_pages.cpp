/*
 * Turns one page of a PDF into an image through an external program, then finds the marked area on
 * it in millimetres. Both steps must be given the same dpi, since the image is measured with that
 * value alone. A null image from the first step gives an empty box in the second.
 */
#include "support/pdf_pages.h"

#include "qt/qt_test_support.h"
#include "support/test_support.h"

namespace planovix::test {

QImage RasterisePdf(const std::filesystem::path& pdf, int dpi, int page) {
  const QString pdftoppm = FindProgram(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) return {};
  TempDir dir;
  // With -singlefile the output is named page.png without a page number, which is the name read
  // back below.
  const ProgramResult run =
      RunProgram(pdftoppm, {"-r", QString::number(dpi), "-png", "-singlefile", "-f", QString::number(page), "-l", QString::number(page),
                            QString::fromStdString(pdf.string()), QStringLiteral("page")},
                 dir.path());
  if (!run.ran || run.exitCode != 0) return {};
  // The image is loaded before the temporary folder goes. RGB32 gives the four-byte pixels that
  // InkBoxMm reads as QRgb.
  return QImage(QString::fromStdString((dir / "page.png").string())).convertToFormat(QImage::Format_RGB32);
}

QRectF InkBoxMm(const QImage& page, int dpi, const QRectF& area, const std::function<bool(const QColor&)>& ink) {
  const double pxPerMm = dpi / 25.4;
  const QRect pixels = QRect(QPoint(int(area.left() * pxPerMm), int(area.top() * pxPerMm)),
                             QPoint(int(area.right() * pxPerMm), int(area.bottom() * pxPerMm)))
                           .intersected(page.rect());
  // These start values lie outside any image, so the first ink pixel replaces all four; right
  // still at -1 means no ink was found.
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      if (!ink(QColor(row[x]))) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  // The + 1 takes in the whole of the last pixel: at 254 dpi, or 10 pixels per mm, ink in columns
  // 100 to 199 spans 10 to 20 mm.
  return QRectF(QPointF(left / pxPerMm, top / pxPerMm), QPointF((right + 1) / pxPerMm, (bottom + 1) / pxPerMm));
}

}  // namespace planovix::test
