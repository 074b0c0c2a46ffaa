#pragma once
// The one canvas all drawing goes through: the mapping from model millimetres (origin at the
// paper centre, y up) to device units (y down), the output settings that tell the screen from
// paper, the pen, brush and palette, the text style and the grid.
//
// The canvas draws on a Graphics it is given for each output and does not own it; the font
// and image sources are given the same way. Without them it draws nothing (drawing never
// fails).
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.h"
#include "model/palette.h"
#include "model/paper_size.h"
#include "render/font_source.h"
#include "render/graphics.h"
#include "render/image_source.h"

namespace planovix::model {
class ArchiveReader;
class ArchiveWriter;
}  // namespace planovix::model

namespace planovix::render {

struct DeviceBox;

// A model rectangle as two corners, in the order the window operations take them.
struct WindowRect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const WindowRect&) const = default;
};

// The shown model range: x min, y max (at the device top), x max, y min.
struct WindowExtent {
  double xMin = 0, yMax = 0, xMax = 0, yMin = 0;
  bool operator==(const WindowExtent&) const = default;
};

struct GridSettings {
  double originX = 0, originY = 0;
  double spacingX = 10, spacingY = 10;
  int subdivisions = 5;  // minor lines per major spacing; below 1 draws as 5
  bool operator==(const GridSettings&) const = default;
};

struct GridColors {
  Argb axis, major, minor;
  bool operator==(const GridColors&) const = default;
};

inline constexpr GridColors kLightGridColors{
    {255, 195, 195, 195}, {255, 225, 225, 225}, {255, 240, 240, 240}};
inline constexpr GridColors kDarkGridColors{
    {255, 60, 60, 60}, {255, 30, 30, 30}, {255, 15, 15, 15}};
inline constexpr GridColors kMidGridColors{
    {255, 180, 180, 180}, {255, 155, 155, 155}, {255, 125, 125, 125}};

// The switches and face of the glyphs drawn next; the face is UTF-16.
struct TextStyle {
  FontStyle switches;
  std::u16string font;
  bool operator==(const TextStyle&) const = default;
};

// The face texts fall back to, "ＭＳ ゴシック".
inline constexpr std::u16string_view kDefaultFontFace = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";

class TDPrnCanvas2d {
 public:
  explicit TDPrnCanvas2d(model::TDPalette palette);
  TDPrnCanvas2d(const TDPrnCanvas2d&) = delete;
  TDPrnCanvas2d& operator=(const TDPrnCanvas2d&) = delete;

  // --- The surface and sources of the current output.
  void SetGraphics(Graphics* graphics);
  Graphics& graphics() const { return *graphics_; }
  // Device points handed to the graphics so far (a dot, a glyph and a picture count as one):
  // the measure of a pass's work, in which its budgets are kept.
  uint64_t pointsDrawn() const { return pointsDrawn_; }
  void SetFontSource(FontSource* fonts) { fonts_ = fonts; }
  FontSource* fontSource() const { return fonts_; }
  void SetImageSource(ImageSource* images) { images_ = images; }
  ImageSource* imageSource() const { return images_; }

  // Handed out for change: the pen kept from a palette colour is no longer trusted.
  model::TDPalette& palette() {
    ++penGeneration_;
    return palette_;
  }
  const model::TDPalette& palette() const { return palette_; }

  // --- Device and window.
  // Stores the device rectangle. A usable one (both sides at least 1) also becomes the window
  // itself, with kx = -1 and ky = 1, until the caller sets the model window.
  void SetDeviceRect(int top, int left, int width, int height);
  int deviceLeft() const { return deviceLeft_; }
  int deviceTop() const { return deviceTop_; }
  int deviceWidth() const { return deviceWidth_; }
  int deviceHeight() const { return deviceHeight_; }

  // Fits the model window to the device height, aligned on its left edge (x2 only decides
  // nothing). Zooms beyond 0.001 to 500 device units per millimetre are refused with a message
  // and the window stays.
  void SetWindow(double x1, double y1, double x2, double y2);
  WindowExtent GetWindow() const { return {xMin_, yMax_, xMax_, yMin_}; }
  double kx() const { return kx_; }
  double ky() const { return ky_; }

  // The mapping without the magnification, and its inverse.
  model::Point2 ModelToDevice(double x, double y) const {
    return {(x - xMin_) * kx_ + devLeft_, devTop_ + ky_ * (y - yMax_)};
  }
  model::Point2 DeviceToModel(double x, double y) const {
    return {(x - devLeft_) / kx_ + xMin_, (y - devTop_) / ky_ + yMax_};
  }
  // Whether any part of the model box (x1, y1)-(x2, y2) falls on the device rectangle: work
  // for what lies wholly outside it can be spared, as it would draw nothing.
  bool MayShow(double x1, double y1, double x2, double y2) const;
  // Narrows MayShow to the rows [top, bottom] of the drawn device units (after the
  // magnification): a band of a bitmap drawn in several passes, whose other rows the other
  // passes draw. ShowAllRows widens it to the whole device again.
  void LimitShownRows(double top, double bottom) {
    rowsLimited_ = true;
    shownTop_ = top;
    shownBottom_ = bottom;
    UpdateShownArea();
  }
  void ShowAllRows() {
    rowsLimited_ = false;
    UpdateShownArea();
  }
  // The full mapping every drawing operation uses: with the magnification, single precision.
  PointF Map(double x, double y) const {
    model::Point2 d = ModelToDevice(x, y);
    if (magnification_ != 1) {
      d.x *= magnification_;
      d.y *= magnification_;
    }
    return {static_cast<float>(d.x), static_cast<float>(d.y)};
  }

  void SetHomeWindow(double x1, double y1, double x2, double y2) { home_ = {x1, y1, x2, y2}; }
  WindowRect GetHomeWindow() const { return home_; }
  void SetPreviousWindow(double x1, double y1, double x2, double y2) {
    previous_ = {x1, y1, x2, y2};
  }
  WindowRect GetPreviousWindow() const { return previous_; }

  // The home window and then the previous window, eight doubles x1, y1, x2, y2 each.
  void Serialize(model::ArchiveReader& ar);
  void Serialize(model::ArchiveWriter& ar) const;

  static model::PaperSize GetPaperSize(uint32_t paperCode) {
    return model::GetPaperSize(paperCode);
  }

  // --- Output settings (see render/output_config.h for each output).
  void SetPrinting(bool on) {
    printing_ = on;
    screenLineType_ = -1;
    ++penGeneration_;
  }
  bool printing() const { return printing_; }
  void SetMonochrome(bool on) {
    monochrome_ = on;
    ++penGeneration_;
  }
  bool monochrome() const { return monochrome_; }
  void SetMagnification(double m) {
    magnification_ = m;
    UpdateShownArea();
  }
  double magnification() const { return magnification_; }
  void SetResolution(double dpi) { resolution_ = dpi; }
  double resolution() const { return resolution_; }
  void SetPenScale(double s) { penScale_ = s; }
  double penScale() const { return penScale_; }
  void SetPrintScale(double s) { printScale_ = s; }
  double printScale() const { return printScale_; }
  void SetBaselineShift(bool on) { baselineShift_ = on; }
  bool baselineShift() const { return baselineShift_; }
  // Level of detail (render/level_of_detail.h), for raster screen frames only: marks within a
  // device unit are inked as dots, polylines simplified, and what lies wholly off the device is
  // not handed to the surface. Every output's set-up turns it off.
  void SetLevelOfDetail(bool on);
  bool levelOfDetail() const { return levelOfDetail_; }

  // --- Grid (screen only).
  void SetGrid(double originX, double originY, double spacingX, double spacingY, int subdivisions) {
    grid_ = {originX, originY, spacingX, spacingY, subdivisions};
  }
  GridSettings GetGrid() const { return grid_; }
  void SetGridVisible(bool on) { gridVisible_ = on; }
  bool gridVisible() const { return gridVisible_; }
  void SetGridColors(Argb axis, Argb major, Argb minor) { gridColors_ = {axis, major, minor}; }
  GridColors gridColors() const { return gridColors_; }
  // The screen grid must stand out from the background (palette entry 0): the screen render
  // calls this before DrawGrid.
  void SelectGridColorsForBackground();
  void DrawGrid();

  // --- Pens and brushes.
  void SetPenColorNumber(int n);
  void SetPenRGB(uint32_t colorRef);
  void SetBrushColorNumber(int n);
  void SetBrushRGB(uint32_t colorRef);
  // w in model millimetres; on paper the device width follows the pen and print scales.
  void SetPenWidth(double w);
  void SetLineType(int lineType);
  void SetZigzagSpacing(double step) { zigzagSpacing_ = step; }
  double zigzagSpacing() const { return zigzagSpacing_; }
  const Pen& pen() const { return pen_; }
  // Moves on whenever what the pen is made of may have changed: every pen setter, the grid, a
  // zigzag line, the palette handed out for change, a new surface. A caller that set the pen
  // may keep using it while this stays where it was.
  uint64_t penGeneration() const { return penGeneration_; }
  Argb brush() const { return brush_; }
  double currentWidth() const { return currentWidth_; }

  void DrawLine(double x1, double y1, double x2, double y2);
  // The closed outline through `corners`, its sides drawn as lines from corner 0 to 3, 0 to 1,
  // 1 to 2 and 2 to 3; at the level of detail, the dot it makes when it lies within a device
  // unit, and nothing when it lies wholly off the device.
  void DrawOutline(std::span<const model::Point2, 4> corners);
  void DrawZigzagLine(double x1, double y1, double x2, double y2);
  // The vertices DrawZigzagLine draws, in model units (empty when it draws nothing).
  std::vector<model::Point2> ZigzagVertices(double x1, double y1, double x2, double y2) const;

  // --- Arcs, fills and points. Angles in radians, counter-clockwise.
  void DrawArc(double cx, double cy, double r, double flatness, double start, double end,
               double tilt);
  void FillQuad(std::span<const model::Point2, 4> corners);
  void FillArcSector(double cx, double cy, double r, double flatness, double start, double end,
                     double tilt);
  void FillArcSegment(double cx, double cy, double r, double flatness, double start, double end,
                      double tilt);
  void FillArcCorner(double cx, double cy, double r, double flatness, double start, double end,
                     double tilt);
  void FillArcRing(double cx, double cy, double r, double r2, double flatness, double start,
                   double end, double tilt);
  void FillArcBand(double cx, double cy, double r, double r2, double flatness, double start,
                   double end, double tilt);
  // A filled circle of `diameter` device units (not magnified) in the brush colour.
  void DrawPoint(double x, double y, double diameter);
  model::Point2 lastPoint() const { return lastPoint_; }

  // --- Images. (x, y) is the image's lower left corner; angle in degrees.
  void DrawImage(double x, double y, double width, double height, double angle, double cropX,
                 double cropY, double cropScale, const std::filesystem::path& file);
  void DrawImageFrame(double x, double y, double width, double height, double angle);

  // --- Text.
  struct TextRun {
    double startX = 0, startY = 0, endX = 0, endY = 0;
    double w = 0, h = 0, s = 0;  // character width, height, spacing in model millimetres
    double angle = 0;            // degrees
    std::u16string_view text;
    std::u16string_view font;
    uint32_t textKind = 0;
    bool vertical = false;
  };
  // Lays out and draws a string with its control sequences; returns the device position of
  // the last glyph.
  PointF DrawTextRun(const TextRun& run);
  // One glyph (or the pair of "^w") at a device position; `angle` is the baseline direction
  // on the device in degrees, w, h, s in model millimetres.
  void DrawGlyph(PointF position, double angle, double w, double h, double s,
                 std::u16string_view font, std::u16string_view chars, bool vertical);
  void SetTextStyle(bool bold, bool italic, bool underline, bool strikeout,
                    std::u16string_view font);
  void SaveTextStyle() { savedStyle_ = style_; }
  void RestoreTextStyle() { style_ = savedStyle_; }
  const TextStyle& textStyle() const { return style_; }

 private:
  void RecomputeScale();
  // The drawn device the level of detail compares with.
  void UpdateShownArea();
  // Every shape goes to the graphics through these: those with points that are not finite
  // draw nothing, those reaching beyond FarBox are cut to it, and the points are counted.
  DeviceBox FarBox() const;
  void EmitPolyline(std::span<const PointF> points);
  // A straight line between device points, as DrawLine draws it after mapping.
  void DrawDeviceSegment(PointF a, PointF b);
  void EmitPolygon(std::span<const PointF> points);
  void EmitPath(const Path& path, bool fill);
  void EmitDot(PointF center, float diameter);
  // At the level of detail, `coverage` of a device unit's square in `color` at `at`, which the
  // caller has found on the shown device (so within FarBox); a point that is not finite draws
  // nothing.
  void EmitInk(PointF at, float coverage, Argb color);
  void FillModelPolygon(std::span<const model::Point2> points);
  // Strokes device points with the pen, at the level of detail as a dot or simplified.
  void StrokeDevice(std::vector<PointF>& points);
  // Whether device points lie wholly off the drawn device, by more than the pen's width.
  bool OffDevice(std::span<const PointF> points) const;
  // A sector (the centre, then the arc) or a segment (the arc closed by its chord).
  void FillArcPoints(bool withCentre, double cx, double cy, double r, double flatness,
                     double start, double end, double tilt);
  // Device units per model millimetre of an arc of radius r on this output, which sets how
  // finely it is tessellated.
  double ArcDeviceSize(double r) const;

  Graphics* graphics_;
  uint64_t pointsDrawn_ = 0;
  FontSource* fonts_ = nullptr;
  ImageSource* images_ = nullptr;

  // Device.
  int deviceLeft_ = 0, deviceTop_ = 0, deviceWidth_ = 640, deviceHeight_ = 400;
  double devLeft_ = 0, devTop_ = 0, devRight_ = 640, devBottom_ = 400;
  bool rowsLimited_ = false;
  double shownTop_ = 0, shownBottom_ = 0;

  // Window.
  double xMin_ = -320, xMax_ = 320, yMax_ = 200, yMin_ = -200;
  double kx_ = 1, ky_ = 1;
  WindowRect home_{-320, -200, 320, 200};
  WindowRect previous_{-320, -200, 320, 200};

  // Output.
  bool printing_ = false;
  bool monochrome_ = false;
  double magnification_ = 1;
  double resolution_ = 600;
  double penScale_ = 1;
  double printScale_ = 1;
  bool baselineShift_ = false;
  bool levelOfDetail_ = false;
  // The drawn device at the level of detail (after the magnification, within the shown rows).
  float shownLeft_ = 0, shownRight_ = 0, shownTopLod_ = 0, shownBottomLod_ = 0;

  // Grid.
  bool gridVisible_ = true;
  GridSettings grid_;
  GridColors gridColors_ = kDarkGridColors;

  // Drawing state.
  Pen pen_;
  // The line type whose screen pattern pen_.dashes holds (-1: none known); on paper the
  // pattern follows the pen width and is made at each change.
  int screenLineType_ = -1;
  uint64_t penGeneration_ = 0;
  Argb brush_;
  model::TDPalette palette_;
  double currentWidth_ = 1;
  double zigzagSpacing_ = 5;
  TextStyle style_{{}, std::u16string(kDefaultFontFace)};
  TextStyle savedStyle_{{}, std::u16string(kDefaultFontFace)};
  model::Point2 lastPoint_;
};

}  // namespace planovix::render
