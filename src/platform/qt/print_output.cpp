#include "platform/qt/print_output.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "model/jww_doc.h"
#include "platform/emf/emf_graphics.h"
#include "platform/qt/printer_resolution.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_graphics.h"
#include "platform/qt/qt_surfaces.h"
#include "print/header_footer.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"

namespace planovix::platform {
namespace {

// The picture a metafile export also puts on the clipboard, for programs that take only images.
constexpr double kClipboardPictureDpi = 150;

// The printer's own printable area on the sheet, in dots from the sheet's corner: what its
// minimum margins leave (Qt would give every page margins of its own choosing instead).
QRect PrintableDots(const QPrinter& printer) {
  QPageLayout layout = printer.pageLayout();
  layout.setMargins(layout.minimumMargins());
  return layout.paintRectPixels(printer.resolution());
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Draws the drawing (and the block marks when asked) on the canvas's graphics.
void DrawDrawing(const model::CJwwDoc& doc, render::TDPrnCanvas2d& canvas, render::Graphics& graphics,
                 const std::filesystem::path& folder, bool blockPositions) {
  canvas.SetGraphics(&graphics);
  if (blockPositions) render::DrawBlockMarkers(doc, canvas, folder);
  render::DrawEntities(doc, canvas, folder);
  canvas.SetGraphics(nullptr);
}

void DrawVectorPage(QPainter& painter, const print::PrinterMetrics& m, render::TDPrnCanvas2d& canvas,
                    const PrintedPage& page) {
  print::ConfigureVectorPage(canvas, m, page.placement);
  painter.save();
  QtGraphicsOptions options{float(m.dpiX), float(m.dpiY), m.dpiY / 25.4, true};
  options.originX = m.offsetXDots;  // the drawing's origin is the printable area's corner
  options.originY = m.offsetYDots;
  // Texts stay text, arcs curves and joined lines polylines on paper: the job carries each
  // font once instead of every glyph's outline, a few curves for a circle instead of up to a
  // thousand points, and a line's end once.
  options.textFonts = dynamic_cast<QtFontSource*>(canvas.fontSource());
  options.vectorPage = true;
  {
    QtGraphics graphics(painter, options);
    graphics.SetClip({0, 0, float(m.sizeWidthMm), float(m.sizeHeightMm)});
    DrawDrawing(*page.doc, canvas, graphics, page.folder, page.blockPositions);
  }  // the texts it held back are drawn before the painter's state goes back
  painter.restore();
}

// The raster page is drawn into bitmaps of at most the memory goal, band under band, and each
// band is handed to the printer where it belongs. The bands are opaque RGB in 32-bit words:
// the format Qt's painter draws fastest and the one its PDF writer encodes as it is, where
// any other is first converted to a copy of the band (and one with alpha scanned for a mask).
// Bands of one height reuse one bitmap, whose memory is then mapped in once per page.
void DrawRasterPage(QPainter& painter, const print::PrinterMetrics& m, render::TDPrnCanvas2d& canvas,
                    const PrintedPage& page) {
  const print::RasterPage plan = print::PlanRasterPage(m);
  print::ConfigureRasterPage(canvas, m, page.placement);
  QImage bitmap;
  for (const print::Band& band : print::PlanBands(plan.widthDots, plan.heightDots, page.rasterMemoryGoal)) {
    if (bitmap.height() != band.height) {
      bitmap = QImage();  // the old band's memory goes before the new one is taken
      bitmap = QImage(plan.widthDots, band.height, QImage::Format_RGB32);
    }
    if (bitmap.isNull()) return;  // no memory for the band: the page stays as far as it got
    bitmap.fill(Qt::white);
    {
      QPainter bandPainter(&bitmap);
      QtGraphicsOptions options{float(m.dpiX), float(m.dpiY), 1.0, true};
      options.originY = -band.top;
      QtGraphics graphics(bandPainter, options);
      // Texts wholly on other bands are left to their passes.
      canvas.LimitShownRows(band.top, band.top + band.height);
      DrawDrawing(*page.doc, canvas, graphics, page.folder, page.blockPositions);
      canvas.ShowAllRows();
    }
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.drawImage(QPoint(m.offsetXDots + plan.destX, m.offsetYDots + plan.destY + band.top), bitmap);
    painter.restore();
  }
}

void DrawHeaderFooter(QPainter& painter, QPrinter& printer, const print::PrinterMetrics& m, const PrintedPage& page) {
  const QRectF printable = PrintableDots(printer);
  painter.save();
  painter.resetTransform();
  painter.setClipping(false);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  for (int k = 0; k < print::kSlotCount; ++k) {
    const std::string& text = page.texts[static_cast<size_t>(k)];
    if (text.empty()) continue;
    const print::HeaderFooterSlot& slot = page.headerFooter[static_cast<size_t>(k)];
    QFont font(Q(slot.font));
    font.setPixelSize(std::max(1, print::SlotFontPixels(slot.size, m.dpiY)));
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    Qt::Alignment align = print::SlotAtTop(k) ? Qt::AlignTop : Qt::AlignBottom;
    switch (print::SlotHorizontal(k)) {
      case print::SlotAlign::Left: align |= Qt::AlignLeft; break;
      case print::SlotAlign::Centre: align |= Qt::AlignHCenter; break;
      case print::SlotAlign::Right: align |= Qt::AlignRight; break;
    }
    painter.drawText(printable, static_cast<int>(align) | Qt::TextSingleLine, Q(text));
  }
  painter.restore();
}

}  // namespace

std::unique_ptr<QPrinter> MakePrinter(const QString& queue) {
  auto printer = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
  // A queue that does not exist leaves no printer at all, rather than the default one.
  if (!queue.isEmpty()) printer->setPrinterName(QPrinterInfo::availablePrinterNames().contains(queue) ? queue : QString());
  UsePrinterResolution(*printer);
  return printer;
}

print::PrinterMetrics ReadPrinterMetrics(const QPrinter& printer) {
  print::PrinterMetrics m;
  // A queue that exists, or a PDF file the printer writes.
  const bool queue = printer.outputFormat() == QPrinter::NativeFormat &&
                     QPrinterInfo::availablePrinterNames().contains(printer.printerName());
  const bool file = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
  if (!printer.isValid() || !(queue || file)) return m;
  m.dpiX = printer.logicalDpiX();
  m.dpiY = printer.logicalDpiY();
  const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
  const QRect printable = PrintableDots(printer);
  m.pageWidthDots = paper.width();
  m.pageHeightDots = paper.height();
  m.offsetXDots = printable.left() - paper.left();
  m.offsetYDots = printable.top() - paper.top();
  // To the nearest millimetre: a sheet's dots are its millimetres rounded down to whole dots
  // (A4's 210 mm are 2479 dots at 300 dots per inch), which must not cost the page a millimetre.
  if (m.dpiX > 0 && m.dpiY > 0) {
    m.sizeWidthMm = static_cast<int>(std::lround(printable.width() / m.dpiX * 25.4));
    m.sizeHeightMm = static_cast<int>(std::lround(printable.height() / m.dpiY * 25.4));
  }
  return m;
}

std::pair<double, double> PaperMillimetres(const QPrinter& printer) {
  const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  return {paper.width(), paper.height()};
}

void DrawPrintPage(QPainter& painter, QPrinter& printer, render::TDPrnCanvas2d& canvas, const PrintedPage& page) {
  if (!page.doc) return;
  const print::PrinterMetrics m = ReadPrinterMetrics(printer);
  if (!m.valid()) return;
  if (page.kind == print::OutputKind::Raster) {
    DrawRasterPage(painter, m, canvas, page);
  } else {
    DrawVectorPage(painter, m, canvas, page);
  }
  DrawHeaderFooter(painter, printer, m, page);
}

bool RunPrintJob(QPrinter& printer, const QString& title, int pageCount,
                 const std::function<bool(QPainter&, int)>& drawPage, std::string* error) {
  printer.setDocName(title);
  printer.setFullPage(true);  // pages are drawn from the sheet's corner (see PrintableDots)
  QPainter painter;
  if (!painter.begin(&printer)) {
    SetError(error, "the printer " + printer.printerName().toStdString() + " cannot start a job");
    return false;
  }
  for (int p = 1; p <= pageCount; ++p) {
    if (p > 1 && !printer.newPage()) break;
    if (!drawPage(painter, p)) break;
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    SetError(error, "the printer " + printer.printerName().toStdString() + " refused the job");
    return false;
  }
  return true;
}

bool ExportJpeg(const std::filesystem::path& path, const print::PrinterMetrics& m, render::TDPrnCanvas2d& canvas,
                const ExportContent& content, std::string* error) {
  const print::RasterPage plan = print::PlanJpegPage(m);
  render::ConfigureJpeg(canvas, m.PrintableWidthMm(), m.PrintableHeightMm(), m.dpiX, m.dpiY, content.placement);
  // The page's picture is the export's whole memory: three bytes a dot, which a JPEG keeps.
  ImageSurface surface(plan.widthDots, plan.heightDots, float(m.dpiX), true, ImageSurface::Pixels::ThreeBytes);
  if (!surface.ok()) {
    SetError(error, "not enough memory for a picture of " + std::to_string(plan.widthDots) + " × " +
                        std::to_string(plan.heightDots) + " dots");
    return false;
  }
  DrawDrawing(*content.doc, canvas, surface.graphics(), content.folder, content.blockPositions);
  return SaveImageFile(surface.Finish(), path, kJpegExportQuality, error);
}

bool ExportMetafile(const std::filesystem::path& path, const print::PrinterMetrics& m, render::TDPrnCanvas2d& canvas,
                    const ExportContent& content, std::vector<uint8_t>* bytes, QImage* picture, std::string* error) {
  const print::RasterPage plan = print::PlanJpegPage(m);
  render::ConfigureMetafile(canvas, m.PrintableWidthMm(), m.PrintableHeightMm(), m.dpiX, m.dpiY, content.placement);
  emf::EmfGraphics metafile(plan.widthDots, plan.heightDots, float(m.dpiX));
  metafile.SetClip({0, 0, float(plan.widthDots), float(plan.heightDots)});
  DrawDrawing(*content.doc, canvas, metafile, content.folder, content.blockPositions);
  if (!metafile.WriteFile(path, error)) return false;
  if (bytes) *bytes = metafile.Bytes();
  if (picture) {
    const double scale = kClipboardPictureDpi / m.dpiX;
    render::ConfigureJpeg(canvas, m.PrintableWidthMm(), m.PrintableHeightMm(), kClipboardPictureDpi,
                          kClipboardPictureDpi, content.placement);
    ImageSurface surface(std::max(1, int(plan.widthDots * scale)), std::max(1, int(plan.heightDots * scale)),
                         float(kClipboardPictureDpi));
    DrawDrawing(*content.doc, canvas, surface.graphics(), content.folder, content.blockPositions);
    *picture = surface.Finish();
  }
  return true;
}

}  // namespace planovix::platform
