#pragma once
// Paper and file outputs on the current printer: a print job of vector or raster pages with
// their header and footer on a QPrinter (a CUPS queue), and the JPEG and metafile exports
// sized to that printer's page. The window and planovix-cli print through these alone.
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/hf_text_file.h"
#include "print/page_layout.h"
#include "print/print_settings.h"
#include "render/canvas.h"

class QImage;
class QPainter;
class QPrinter;

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::platform {

// A printer on the CUPS queue `queue`, or on the default queue when empty, at the resolution
// the queue prints at (UsePrinterResolution; call it again when the printer set-up changed
// the queue).
std::unique_ptr<QPrinter> MakePrinter(const QString& queue = {});
// The printer's capabilities: its resolution, its sheet and the printable area its minimum
// margins leave; not valid() when there is no usable printer (a CUPS queue that exists, or a
// printer writing a PDF file).
print::PrinterMetrics ReadPrinterMetrics(const QPrinter& printer);
// The printer's paper in millimetres as the print setup shows it (width, length), upright or
// turned as its orientation says.
std::pair<double, double> PaperMillimetres(const QPrinter& printer);

// What a printed page shows.
struct PrintedPage {
  const model::CJwwDoc* doc = nullptr;  // none: the page stays empty
  std::filesystem::path folder;         // where the drawing's pictures are looked up
  bool blockPositions = false;
  print::OutputKind kind = print::OutputKind::Vector;  // Vector or Raster
  render::PrintPlacement placement;
  // The six slots' expanded texts (UTF-8) with their fonts and sizes.
  std::array<std::string, print::kSlotCount> texts;
  print::Slots headerFooter;
  size_t rasterMemoryGoal = print::kRasterMemoryGoal;
};

// Draws one page with `painter`, active on `printer`.
void DrawPrintPage(QPainter& painter, QPrinter& printer, render::TDPrnCanvas2d& canvas, const PrintedPage& page);

// Runs one job of `pageCount` pages on the whole sheet (the printer is set to full-page
// layout); `drawPage(painter, p)` draws page p (from 1) and returns false to end the job
// early. False, with the reason, when the printer refused the job.
bool RunPrintJob(QPrinter& printer, const QString& title, int pageCount,
                 const std::function<bool(QPainter&, int)>& drawPage, std::string* error);

// What an export draws.
struct ExportContent {
  const model::CJwwDoc* doc = nullptr;
  std::filesystem::path folder;
  bool blockPositions = false;
  render::PrintPlacement placement;
};

inline constexpr int kJpegExportQuality = 80;
// The drawing as a JPEG of the printer's printable dots. False, with the reason, when it
// could not be written.
bool ExportJpeg(const std::filesystem::path& path, const print::PrinterMetrics& printer,
                render::TDPrnCanvas2d& canvas, const ExportContent& content, std::string* error);
// The drawing as an enhanced metafile of the printer's printable area; `bytes` receives the
// metafile and `picture` (when given) the same drawing as an image for the clipboard.
bool ExportMetafile(const std::filesystem::path& path, const print::PrinterMetrics& printer,
                    render::TDPrnCanvas2d& canvas, const ExportContent& content,
                    std::vector<uint8_t>* bytes, QImage* picture, std::string* error);

}  // namespace planovix::platform
