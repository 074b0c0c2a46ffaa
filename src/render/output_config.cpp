/*
 * Sets up the canvas for one kind of output. The four paper functions differ in the PaperSetup
 * they hand to ConfigurePaper, which applies it together with the placement; the two screen
 * functions share UseScreen and differ in where the window comes from. In each case the window is
 * set last, after the device rectangle.
 */
#include "render/output_config.h"

#include <cmath>

namespace planovix::render {
namespace {

struct PaperSetup {
  int deviceWidth, deviceHeight;  // millimetres, rounded as the output asks
  double windowWidth, windowHeight;
  double magnification, penScale;
  bool baselineShift;
};

// A millimetre size as the int device rectangle takes it, saturated so that a damaged size
// cannot overflow.
int DeviceMillimetres(double mm) {
  // Written so that NaN gives 0 just as negative sizes do; infinity ends at the upper limit.
  if (!(mm > 0)) return 0;
  return mm >= 1e9 ? 1000000000 : static_cast<int>(mm);
}

void ConfigurePaper(TDPrnCanvas2d& canvas, const PaperSetup& setup, double dpiY,
                    const PrintPlacement& placement) {
  double scale = placement.printScale;
  // Guards the divisions below: a zero, negative, NaN or infinite scale would give a window
  // without a usable size.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  canvas.SetPrinting(true);
  canvas.SetLevelOfDetail(false);
  canvas.SetMonochrome(!placement.colour);
  canvas.SetMagnification(setup.magnification);
  canvas.SetPenScale(setup.penScale);
  canvas.SetPrintScale(scale);
  canvas.SetBaselineShift(setup.baselineShift);
  canvas.SetResolution(dpiY);
  canvas.SetDeviceRect(0, 0, setup.deviceWidth, setup.deviceHeight);
  // Half sizes come from the exact millimetres, not the rounded device size: 420 wide at scale 0.5
  // gives 420 / 0.5 / 2 = 420 on each side of the base point.
  const double halfW = setup.windowWidth / scale / 2, halfH = setup.windowHeight / scale / 2;
  canvas.SetWindow(placement.originX - halfW, placement.originY - halfH, placement.originX + halfW,
                   placement.originY + halfH);
}

// The screen's output settings and its client area in pixels (the caller sets the window).
void UseScreen(TDPrnCanvas2d& canvas, int widthPx, int heightPx) {
  canvas.SetPrinting(false);
  canvas.SetLevelOfDetail(false);
  canvas.SetMonochrome(false);
  canvas.SetMagnification(1);
  canvas.SetPenScale(1);
  canvas.SetBaselineShift(false);
  canvas.SetDeviceRect(0, 0, widthPx, heightPx);
}

}  // namespace

void ConfigureScreen(TDPrnCanvas2d& canvas, int widthPx, int heightPx) {
  // Taken before UseScreen replaces the device rectangle, so that the same extent can be set again
  // for the new client area.
  const WindowExtent zoom = canvas.GetWindow();
  UseScreen(canvas, widthPx, heightPx);
  canvas.SetWindow(zoom.xMin, zoom.yMin, zoom.xMax, zoom.yMax);
}

void ResetScreen(TDPrnCanvas2d& canvas, int widthPx, int heightPx, uint32_t paperCode) {
  const model::PaperSize paper = TDPrnCanvas2d::GetPaperSize(paperCode);
  // Centred on the model origin: a paper of 420 by 297 runs from -210 to 210 and from -148.5 to
  // 148.5.
  const double x1 = -paper.width / 2, y1 = -paper.height / 2, x2 = paper.width / 2,
               y2 = paper.height / 2;
  canvas.SetHomeWindow(x1, y1, x2, y2);
  canvas.SetPreviousWindow(x1, y1, x2, y2);
  UseScreen(canvas, widthPx, heightPx);
  canvas.SetWindow(x1, y1, x2, y2);
}

void ConfigureVectorPrint(TDPrnCanvas2d& canvas, double sizeWidthMm, double sizeHeightMm,
                          double dpiY, const PrintPlacement& placement) {
  ConfigurePaper(
      canvas,
      {DeviceMillimetres(std::round(sizeWidthMm)), DeviceMillimetres(std::round(sizeHeightMm)),
       sizeWidthMm, sizeHeightMm, 1, 1, true},
      dpiY, placement);
}

void ConfigureRasterPrint(TDPrnCanvas2d& canvas, double printableWidthMm, double printableHeightMm,
                          double dpiX, double dpiY, const PrintPlacement& placement) {
  // At 600 dpi this is about 23.62; it serves as both the magnification and the pen scale.
  const double dotsPerMm = dpiX / 25.4;
  ConfigurePaper(canvas,
                 {DeviceMillimetres(std::round(printableWidthMm)),
                  DeviceMillimetres(std::round(printableHeightMm)), printableWidthMm,
                  printableHeightMm, dotsPerMm, dotsPerMm, false},
                 dpiY, placement);
}

void ConfigureJpeg(TDPrnCanvas2d& canvas, double printableWidthMm, double printableHeightMm,
                   double dpiX, double dpiY, const PrintPlacement& placement) {
  const double dotsPerMm = dpiX / 25.4;
  // No rounding before the conversion: 287.6 becomes 287 here but 288 in raster print.
  ConfigurePaper(canvas,
                 {DeviceMillimetres(printableWidthMm), DeviceMillimetres(printableHeightMm),
                  printableWidthMm, printableHeightMm, dotsPerMm, dotsPerMm, false},
                 dpiY, placement);
}

void ConfigureMetafile(TDPrnCanvas2d& canvas, double printableWidthMm, double printableHeightMm,
                       double dpiX, double dpiY, const PrintPlacement& placement) {
  // Only the magnification is in dots per millimetre; the pen scale stays 1.
  ConfigurePaper(canvas,
                 {DeviceMillimetres(printableWidthMm), DeviceMillimetres(printableHeightMm),
                  printableWidthMm, printableHeightMm, dpiX / 25.4, 1, true},
                 dpiY, placement);
}

double PrintableMillimetres(double pageDots, double offsetDots, double dpi) {
  // The offset counts on both sides: 6200 dots with an offset of 100 at 600 dpi give 6000 / 600 *
  // 25.4 = 254 mm.
  return (pageDots - 2 * offsetDots) / dpi * 25.4;
}

}  // namespace planovix::render
