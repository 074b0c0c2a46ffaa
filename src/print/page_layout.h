#pragma once
// Where a printed page's drawing goes on the printer: the printer's capabilities as printing
// reads them, the canvas of a vector or raster page, and the bands a raster page is drawn in
// when the whole page would not fit the memory goal.
#include <cstddef>
#include <vector>

#include "render/canvas.h"
#include "render/output_config.h"

namespace planovix::print {

// What the printer reports. The drawing's origin on the printer is the printable area's
// top-left corner; the physical offsets say how far that lies inside the sheet.
struct PrinterMetrics {
  double dpiX = 0, dpiY = 0;
  int pageWidthDots = 0, pageHeightDots = 0;  // the whole sheet
  int offsetXDots = 0, offsetYDots = 0;       // the printable area's corner on the sheet
  int sizeWidthMm = 0, sizeHeightMm = 0;      // the printable area in whole millimetres

  bool valid() const {
    return dpiX > 0 && dpiY > 0 && pageWidthDots > 0 && pageHeightDots > 0 && sizeWidthMm > 0 &&
           sizeHeightMm > 0;
  }
  // The sheet less twice the physical offset, in millimetres.
  double PrintableWidthMm() const;
  double PrintableHeightMm() const;
};

// The canvas of a vector page (drawing units are millimetres from the printable corner).
void ConfigureVectorPage(render::TDPrnCanvas2d& canvas, const PrinterMetrics& printer,
                         const render::PrintPlacement& placement);

// A raster page: the bitmap's size in dots and where its top-left corner goes, in dots from
// the printable corner (the physical offset's millimetres taken as dots, which sets the
// bitmap a few dots up and left of the printable corner).
struct RasterPage {
  int widthDots = 0, heightDots = 0;
  int destX = 0, destY = 0;
};
RasterPage PlanRasterPage(const PrinterMetrics& printer);
void ConfigureRasterPage(render::TDPrnCanvas2d& canvas, const PrinterMetrics& printer,
                         const render::PrintPlacement& placement);

// The JPEG export's bitmap (the printable dots) and canvas.
RasterPage PlanJpegPage(const PrinterMetrics& printer);

// Rows [top, top + height) of a bitmap.
struct Band {
  int top = 0, height = 0;
  bool operator==(const Band&) const = default;
};
// The bands of a bitmap `width` × `height` of 4-byte pixels: one band when the whole bitmap
// fits in `memoryGoal` bytes, else as few bands of equal height as fit (at least one row).
std::vector<Band> PlanBands(int width, int height, size_t memoryGoal);

// What a raster page's bitmap may take at once (the rest of the printing process comes on top).
inline constexpr size_t kRasterMemoryGoal = size_t{64} << 20;

}  // namespace planovix::print
