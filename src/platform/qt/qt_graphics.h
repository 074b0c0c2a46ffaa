#pragma once
// The drawing surface on a QPainter, over any paint device: an image, a printer or PDF, an
// SVG generator.
//
// Pens are never cosmetic, so widths and dashes scale with the device units on paper (a PDF
// prints cosmetic dashes solid). Qt gives a pen one cap style where the interface asks for
// round line ends and flat dash ends: solid pens get round caps, dashed pens flat caps, so
// that dashes and gaps keep their exact lengths; a dashed line therefore ends flat. Dashed
// lines of one pixel or less on an image keep their dash length along the line at every
// angle: straight ones by a pattern fitted to their direction, polylines as their dash
// pieces. On a screen frame (a dot target given) marks smaller than a pixel and short thin
// strokes are inked straight into its pixels.
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <vector>

#include "render/graphics.h"

namespace planovix::platform {

class QtFontSource;

struct QtGraphicsOptions {
  // What DpiX and DpiY report: the resolution the output stands for.
  float dpiX = 96, dpiY = 96;
  // Paint-device pixels per device unit: 1 when device units are pixels or dots,
  // dpi / 25.4 when they are millimetres.
  double pixelsPerUnit = 1;
  bool antialias = true;
  // Where the device origin lies on the paint device, in its pixels (a band of a larger
  // page starts above the band's first row).
  double originX = 0, originY = 0;
  // A vector page (a printer's or a PDF file's): arcs are stroked as Bézier curves rather than
  // as polylines, and solid lines that meet end to start are drawn as one polyline with round
  // joins (the same ink in half the bytes).
  bool vectorPage = false;
  // When set, texts the font source can give as glyph runs are drawn as text in their font
  // (a PDF page then embeds the font once instead of carrying every glyph's outline); the
  // rest are filled outlines. For vector pages.
  QtFontSource* textFonts = nullptr;
  // The image the painter draws on, when the dots of the level of detail may be inked into its
  // pixels directly: a screen frame, whose device units are the image's pixels (pixelsPerUnit 1,
  // origin 0), in 32-bit RGB or premultiplied ARGB. `dotClip` is the painter's clip rectangle
  // (a frame may be drawn in part): dots stay within it and ResetClip returns to it. Without a
  // target dots are drawn through the painter.
  QImage* dotTarget = nullptr;
  QRect dotClip{};
};

class QtGraphics final : public render::Graphics {
 public:
  // The painter must be active on its device and outlive this object.
  QtGraphics(QPainter& painter, const QtGraphicsOptions& options);
  ~QtGraphics() override;

  void DrawPolyline(std::span<const render::PointF> points, const render::Pen& pen) override;
  void FillPolygon(std::span<const render::PointF> points, render::Argb color) override;
  void FillPath(const render::Path& path, render::Argb color) override;
  void FillEllipse(render::PointF center, float width, float height, render::Argb color) override;
  void InkDot(render::PointF at, float coverage, render::Argb color) override;
  bool DrawText(const render::TextGlyphs& text, const render::Affine& transform, render::Argb color) override;
  bool KeepsCurves() const override { return options_.vectorPage; }
  void StrokePath(const render::Path& path, const render::Pen& pen) override;
  void DrawImage(const render::ImageData& image, render::RectF source, render::RectF destination,
                 const render::Affine& transform) override;
  void SetClip(render::RectF rect) override;
  void ResetClip() override;
  float DpiX() const override { return options_.dpiX; }
  float DpiY() const override { return options_.dpiY; }

  // The Qt pen that stands for `pen` on this surface; `flatEnds` gives a solid pen flat ends
  // (for dash pieces); `majorShare` (the share of a line's length its major axis takes)
  // shortens the pattern of a line of one pixel or less on an image, whose stroker counts
  // dashes along that axis.
  QPen ToQPen(const render::Pen& pen, bool flatEnds = false, double majorShare = 1) const;

  // Draws what is held back: texts that follow each other in one font, colour, size and
  // direction go to the painter as one glyph run (a PDF page then carries one text object for
  // them instead of one per glyph), and on a vector page solid lines that meet end to start go as
  // one polyline. Every drawing call of another kind and the destructor do so first.
  void Flush();

 private:
  void FlushText();
  void FlushLines();
  void UsePen(const render::Pen& pen, bool flatEnds = false, double majorShare = 1, bool roundJoins = false);
  void UseFill(render::Argb color);
  const std::vector<QPointF>& Points(std::span<const render::PointF> points);

  // The dot target's part the frame draws on: its clip within the image.
  QRect FrameClip() const;
  void SetDotClip(const QRect& clip);
  // Blends `share` (0 to 1) of `ink` into pixel (x, y) of the dot target, within the clip.
  void InkPixel(int x, int y, float share, uint32_t ink);
  // The same for a pixel known to lie in the frame.
  void InkPixelInside(int x, int y, float share, uint32_t ink);
  // On a screen frame, a short stroke a pixel wide, solid or within its first dash, inked
  // straight into the pixels as an antialiased line; false when it is not such a stroke.
  bool InkShortLine(std::span<const render::PointF> points, const render::Pen& pen);
  void InkSegment(render::PointF a, render::PointF b, float capA, float capB, uint32_t ink);
  QPainter& painter_;
  QtGraphicsOptions options_;
  // Where dots may be inked directly: the target's pixels within its clip as drawing goes on
  // (SetClip narrows it); none without a usable target.
  uchar* dotBits_ = nullptr;
  qsizetype dotStride_ = 0;
  int dotLeft_ = 0, dotTop_ = 0, dotRight_ = -1, dotBottom_ = -1;
  QTransform base_;
  bool raster_ = false;
  // The painter's pen and brush as last set, so unchanged pens are not rebuilt.
  bool penSet_ = false;
  render::Pen pen_;
  bool penFlatEnds_ = false;
  double penMajorShare_ = 1;
  bool penRoundJoins_ = false;
  bool fillSet_ = false;
  render::Argb fill_;
  std::vector<QPointF> points_;
  std::vector<QLineF> lines_;
  // The held-back lines: a polyline of one solid pen.
  std::vector<QPointF> chain_;
  render::Pen chainPen_;
  // The held-back texts: their font, colour and the frame (design units of the first glyph to
  // device units) their positions are in.
  QRawFont textFont_;
  QColor textColour_;
  QTransform textFrame_, textFrameInverse_;
  QList<quint32> textGlyphs_;
  QList<QPointF> textPositions_;
};

}  // namespace planovix::platform
