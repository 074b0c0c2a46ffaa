#pragma once
// What the interactive commands need of the view's canvas: the model window and the mapping
// between pixels and drawing coordinates. The canvas of the renderer satisfies it through a
// thin adapter; the tests use their own.
namespace planovix::edit {

struct ModelWindow {
  double xmin = 0, ymax = 0, xmax = 0, ymin = 0;
  double Width() const { return xmax - xmin; }
  double Height() const { return ymax - ymin; }
};

struct ModelPoint {
  double x = 0, y = 0;
};

struct GridSettings {
  double originX = 0, originY = 0, spacingX = 10, spacingY = 10;
  int subdivisions = 5;
  bool visible = true;
};

class ViewCanvas {
 public:
  virtual ~ViewCanvas() = default;
  // The device rectangle in pixels.
  virtual void SetDeviceRect(int top, int left, int width, int height) = 0;
  virtual ModelWindow GetWindow() const = 0;
  // Fits the window to the device; false when the canvas refused it (the window is then
  // unchanged).
  virtual bool SetWindow(double x1, double y1, double x2, double y2) = 0;
  virtual void SetHomeWindow(double x1, double y1, double x2, double y2) = 0;
  virtual void SetPreviousWindow(double x1, double y1, double x2, double y2) = 0;
  virtual ModelWindow GetPreviousWindow() const = 0;
  virtual ModelPoint DeviceToModel(double x, double y) const = 0;
  virtual ModelPoint ModelToDevice(double x, double y) const = 0;
  // Pixels per drawing unit along y (negative: y grows upwards in the drawing).
  virtual double ScaleY() const = 0;
  virtual GridSettings GetGrid() const = 0;
  virtual void SetGrid(const GridSettings& grid) = 0;
};

}  // namespace planovix::edit
