/*
 * Turns the printer's metrics into canvas settings for vector and raster pages, and into the size,
 * position and bands of a bitmap. The raster plan and the raster canvas must be given the same
 * metrics, or the drawing and its bitmap differ in size. The resolutions are divisors here, so the
 * metrics should have passed valid() first.
 */
#include "print/page_layout.h"

#include <algorithm>
#include <cmath>

namespace planovix::print {

double PrinterMetrics::PrintableWidthMm() const {
  return render::PrintableMillimetres(pageWidthDots, offsetXDots, dpiX);
}
double PrinterMetrics::PrintableHeightMm() const {
  return render::PrintableMillimetres(pageHeightDots, offsetYDots, dpiY);
}

void ConfigureVectorPage(render::TDPrnCanvas2d& canvas, const PrinterMetrics& printer,
                         const render::PrintPlacement& placement) {
  render::ConfigureVectorPrint(canvas, printer.sizeWidthMm, printer.sizeHeightMm, printer.dpiY,
                               placement);
}

RasterPage PlanRasterPage(const PrinterMetrics& printer) {
  RasterPage page;
  // The offset comes off both sides: 4960 dots with an offset of 100 leave 4760. The bitmap keeps
  // at least one dot.
  page.widthDots = std::max(1, printer.pageWidthDots - 2 * printer.offsetXDots);
  page.heightDots = std::max(1, printer.pageHeightDots - 2 * printer.offsetYDots);
  // The cast drops the fraction: 100 dots at 600 dpi are 4.23 mm, which gives -4.
  page.destX = -static_cast<int>(printer.offsetXDots / printer.dpiX * 25.4);
  page.destY = -static_cast<int>(printer.offsetYDots / printer.dpiY * 25.4);
  return page;
}

void ConfigureRasterPage(render::TDPrnCanvas2d& canvas, const PrinterMetrics& printer,
                         const render::PrintPlacement& placement) {
  render::ConfigureRasterPrint(canvas, printer.PrintableWidthMm(), printer.PrintableHeightMm(),
                               printer.dpiX, printer.dpiY, placement);
}

RasterPage PlanJpegPage(const PrinterMetrics& printer) {
  RasterPage page = PlanRasterPage(printer);
  page.destX = page.destY = 0;
  return page;
}

std::vector<Band> PlanBands(int width, int height, size_t memoryGoal) {
  std::vector<Band> bands;
  if (width <= 0 || height <= 0) return bands;
  // Widened before multiplying, so that a wide row cannot overflow int.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // A row larger than the goal still gets a band, which then exceeds the goal; the minimum of 1
  // also keeps the next division valid.
  const size_t rowsPerBand = std::max<size_t>(1, memoryGoal / rowBytes);
  const size_t count = (static_cast<size_t>(height) + rowsPerBand - 1) / rowsPerBand;
  // Equal bands, the first ones a row taller when the height does not divide.
  const int base = static_cast<int>(static_cast<size_t>(height) / count);
  // Ten rows at up to four per band need three bands: base 3 and extra 1 give heights 4, 3 and 3.
  // As count never exceeds the height, base is at least 1 and the loop below ends.
  int extra = static_cast<int>(static_cast<size_t>(height) % count);
  for (int top = 0; top < height;) {
    const int h = base + (extra-- > 0 ? 1 : 0);
    bands.push_back({top, h});
    top += h;
  }
  return bands;
}

}  // namespace planovix::print
