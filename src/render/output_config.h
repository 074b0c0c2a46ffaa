#pragma once
// How each output sets up the canvas before the drawing is drawn on it. Every paper output
// centres the window on the print base point and shows the paper size divided by the print
// scale; they differ in the device unit (millimetres, or dots through the magnification), in
// how the pen widths and the text baseline are treated, and in how the size is rounded.
#include <cstdint>

#include "render/canvas.h"

namespace planovix::render {

// The screen: the client area in pixels, keeping the current zoom; screen drawing is always
// in colour.
void ConfigureScreen(TDPrnCanvas2d& canvas, int widthPx, int heightPx);
// A full reset of the screen: the window, the home window and the previous window all become
// the whole paper of `paperCode`.
void ResetScreen(TDPrnCanvas2d& canvas, int widthPx, int heightPx, uint32_t paperCode);

// Where the drawing lands on the paper (the print settings).
struct PrintPlacement {
  double printScale = 1;            // a non-positive scale counts as 1
  double originX = 0, originY = 0;  // the print base point, centre of the printed area
  bool colour = true;               // off: monochrome output
};

// Vector print: the device is the printer's reported size in millimetres and drawing is in
// millimetres.
void ConfigureVectorPrint(TDPrnCanvas2d& canvas, double sizeWidthMm, double sizeHeightMm,
                          double dpiY, const PrintPlacement& placement);
// Raster print: the device is the printable size (the page less twice the physical offset) in
// millimetres, rounded; drawing is in printer dots.
void ConfigureRasterPrint(TDPrnCanvas2d& canvas, double printableWidthMm, double printableHeightMm,
                          double dpiX, double dpiY, const PrintPlacement& placement);
// A JPEG (or other bitmap) file sized to the printable area, truncated to whole millimetres.
void ConfigureJpeg(TDPrnCanvas2d& canvas, double printableWidthMm, double printableHeightMm,
                   double dpiX, double dpiY, const PrintPlacement& placement);
// An enhanced metafile: as the bitmap, but pen widths in millimetres and the text baseline
// shifted as in vector print.
void ConfigureMetafile(TDPrnCanvas2d& canvas, double printableWidthMm, double printableHeightMm,
                       double dpiX, double dpiY, const PrintPlacement& placement);

// The printable size in millimetres of a page of `pageDots` with physical offset
// `offsetDots` on each side, at `dpi`.
double PrintableMillimetres(double pageDots, double offsetDots, double dpi);

}  // namespace planovix::render
