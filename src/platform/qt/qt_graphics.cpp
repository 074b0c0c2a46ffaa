#include "platform/qt/qt_graphics.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_font_source.h"
#include "render/dash_pieces.h"

namespace planovix::platform {
namespace {

// Beyond this many dash pieces a thin line is left to Qt's own dashing (a zoomed-in canvas
// can hand over lines far longer than the image).
constexpr double kMaxDashPieces = 200000;
// Strokes up to this many pixels long are inked straight into a screen frame's pixels.
constexpr float kShortLine = 32;
constexpr float kShortDashedLine = 128;

bool IsDashed(const render::Pen& pen) {
  return std::any_of(pen.dashes.begin(), pen.dashes.end(), [](float d) { return d > 0; });
}

}  // namespace

QtGraphics::QtGraphics(QPainter& painter, const QtGraphicsOptions& options)
    : painter_(painter), options_(options) {
  base_ = QTransform::fromScale(options_.pixelsPerUnit, options_.pixelsPerUnit) *
          QTransform::fromTranslate(options_.originX, options_.originY);
  painter_.setTransform(base_);
  painter_.setRenderHint(QPainter::Antialiasing, options_.antialias);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Fills have no outline; the painter's default pen would draw one.
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Qt::NoBrush);
  raster_ = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  QImage* target = options_.dotTarget;
  if (target && raster_ && options_.pixelsPerUnit == 1 && options_.originX == 0 && options_.originY == 0 &&
      (target->format() == QImage::Format_ARGB32_Premultiplied || target->format() == QImage::Format_RGB32)) {
    dotBits_ = target->bits();
    dotStride_ = target->bytesPerLine();
    SetDotClip(FrameClip());
  }
}

void QtGraphics::SetDotClip(const QRect& clip) {
  dotLeft_ = clip.left();
  dotRight_ = clip.right();
  dotTop_ = clip.top();
  dotBottom_ = clip.bottom();
}

QRect QtGraphics::FrameClip() const {
  const QRect image = options_.dotTarget->rect();
  return options_.dotClip.isNull() ? image : options_.dotClip & image;
}

QtGraphics::~QtGraphics() {
  if (painter_.isActive()) Flush();
}

QPen QtGraphics::ToQPen(const render::Pen& pen, bool flatEnds, double majorShare) const {
  QPen q(ToQColor(pen.color));
  q.setCosmetic(false);
  q.setWidthF(pen.width);
  q.setJoinStyle(Qt::MiterJoin);
  // Qt measures the miter from the join point in widths; the drawing library's limit of 10
  // is a ratio to the whole width.
  q.setMiterLimit(5);
  if (!IsDashed(pen)) {
    q.setStyle(Qt::SolidLine);
    q.setCapStyle(flatEnds ? Qt::FlatCap : Qt::RoundCap);
    return q;
  }
  // Qt's raster engine strokes lines of one pixel or less with its cosmetic stroker, which
  // reads the pattern in pixels instead of widths, counted along the line's major axis; the
  // pattern is scaled for it.
  double scale = 1;
  const double pixels = pen.width * options_.pixelsPerUnit;
  if (raster_ && pixels <= 1) scale = (pixels > 0 ? pixels : 1) * majorShare;
  QList<qreal> pattern;
  pattern.reserve(static_cast<qsizetype>(pen.dashes.size()) * 2);
  for (float d : pen.dashes) pattern.push_back(std::max(0.0f, d) * scale);
  // Qt needs dash-gap pairs; an odd pattern is taken twice, so that its second round swaps
  // dashes and gaps as a repeating odd pattern does.
  if (pattern.size() % 2 != 0) pattern.append(QList<qreal>(pattern));
  q.setDashPattern(pattern);
  q.setCapStyle(Qt::FlatCap);
  return q;
}

void QtGraphics::UsePen(const render::Pen& pen, bool flatEnds, double majorShare, bool roundJoins) {
  if (!penSet_ || !(pen == pen_) || flatEnds != penFlatEnds_ || majorShare != penMajorShare_ ||
      roundJoins != penRoundJoins_) {
    QPen q = ToQPen(pen, flatEnds, majorShare);
    if (roundJoins) q.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(q);
    pen_ = pen;
    penFlatEnds_ = flatEnds;
    penMajorShare_ = majorShare;
    penRoundJoins_ = roundJoins;
    penSet_ = true;
  }
  if (fillSet_) {
    painter_.setBrush(Qt::NoBrush);
    fillSet_ = false;
  }
}

void QtGraphics::UseFill(render::Argb color) {
  if (penSet_) {
    painter_.setPen(Qt::NoPen);
    penSet_ = false;
  }
  if (!fillSet_ || !(color == fill_)) {
    painter_.setBrush(ToQColor(color));
    fill_ = color;
    fillSet_ = true;
  }
}

const std::vector<QPointF>& QtGraphics::Points(std::span<const render::PointF> points) {
  points_.clear();
  points_.reserve(points.size());
  for (render::PointF p : points) points_.emplace_back(p.x, p.y);
  return points_;
}

void QtGraphics::DrawPolyline(std::span<const render::PointF> points, const render::Pen& pen) {
  if (points.size() < 2) return;
  if (options_.vectorPage && points.size() == 2 && !IsDashed(pen)) {
    FlushText();
    const QPointF start = ToQPointF(points[0]), end = ToQPointF(points[1]);
    if (chain_.empty() || !(pen == chainPen_) || chain_.back() != start) {
      FlushLines();
      chain_.push_back(start);
      chainPen_ = pen;
    }
    chain_.push_back(end);
    return;
  }
  if (InkShortLine(points, pen)) return;
  Flush();
  // The cosmetic stroker counts dashes in steps along the line's major axis, so a diagonal
  // dash would come out up to 1.41 times too long. A straight line gets its pattern
  // shortened by the share of its length the major axis takes; a polyline, whose segments
  // turn, is drawn as its dash pieces, measured along it, with a solid pen.
  if (raster_ && pen.width * options_.pixelsPerUnit <= 1 && IsDashed(pen)) {
    if (points.size() == 2) {
      const double dx = std::abs(double(points[1].x) - points[0].x), dy = std::abs(double(points[1].y) - points[0].y);
      const double length = std::hypot(dx, dy);
      UsePen(pen, false, length > 0 ? std::max(dx, dy) / length : 1);
      painter_.drawLine(ToQPointF(points[0]), ToQPointF(points[1]));
      return;
    }
    // Only the pieces on the image are made, a pixel beyond its edges.
    const QPaintDevice* device = painter_.device();
    const double margin = (1 + pen.width * options_.pixelsPerUnit) / options_.pixelsPerUnit;
    const render::RectF image{static_cast<float>(-margin), static_cast<float>(-margin),
                              static_cast<float>(device->width() / options_.pixelsPerUnit + 2 * margin),
                              static_cast<float>(device->height() / options_.pixelsPerUnit + 2 * margin)};
    if (const auto pieces = render::DashPieces(points, pen, kMaxDashPieces, &image)) {
      UsePen({pen.color, pen.width, {}}, true);
      // Straight pieces go together as lines, the few that turn a corner as polylines.
      lines_.clear();
      for (const render::DashPiece& piece : *pieces) {
        if (piece.size() == 2) {
          lines_.emplace_back(ToQPointF(piece[0]), ToQPointF(piece[1]));
        } else {
          const auto& q = Points(piece);
          painter_.drawPolyline(q.data(), static_cast<int>(q.size()));
        }
      }
      painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
      return;
    }
  }
  UsePen(pen);
  const auto& q = Points(points);
  painter_.drawPolyline(q.data(), static_cast<int>(q.size()));
}

void QtGraphics::FillPolygon(std::span<const render::PointF> points, render::Argb color) {
  Flush();
  if (points.size() < 3) return;
  UseFill(color);
  const auto& q = Points(points);
  // The drawing library fills polygons by the alternate rule.
  painter_.drawPolygon(q.data(), static_cast<int>(q.size()), Qt::OddEvenFill);
}

namespace {

QPainterPath ToQPainterPath(const render::Path& path) {
  QPainterPath q;
  const auto& pts = path.points();
  size_t k = 0;
  for (render::Path::Verb verb : path.verbs()) {
    switch (verb) {
      case render::Path::Verb::MoveTo:
        q.moveTo(ToQPointF(pts[k++]));
        break;
      case render::Path::Verb::LineTo:
        q.lineTo(ToQPointF(pts[k++]));
        break;
      case render::Path::Verb::QuadTo:
        q.quadTo(ToQPointF(pts[k]), ToQPointF(pts[k + 1]));
        k += 2;
        break;
      case render::Path::Verb::CubicTo:
        q.cubicTo(ToQPointF(pts[k]), ToQPointF(pts[k + 1]), ToQPointF(pts[k + 2]));
        k += 3;
        break;
      case render::Path::Verb::Close:
        q.closeSubpath();
        break;
    }
  }
  return q;
}

}  // namespace

void QtGraphics::FillPath(const render::Path& path, render::Argb color) {
  Flush();
  if (path.Empty()) return;
  QPainterPath q = ToQPainterPath(path);
  q.setFillRule(Qt::WindingFill);
  UseFill(color);
  painter_.drawPath(q);
}

void QtGraphics::StrokePath(const render::Path& path, const render::Pen& pen) {
  Flush();
  if (path.Empty()) return;
  UsePen(pen);
  painter_.drawPath(ToQPainterPath(path));
}

void QtGraphics::FillEllipse(render::PointF center, float width, float height, render::Argb color) {
  Flush();
  UseFill(color);
  painter_.drawEllipse(ToQPointF(center), width / 2.0, height / 2.0);
}

namespace {

// floor for the coordinates of a frame, without the library call.
inline int Floor(float v) {
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}

}  // namespace

void QtGraphics::InkDot(render::PointF at, float coverage, render::Argb color) {
  if (!dotBits_) {
    Flush();
    render::Graphics::InkDot(at, coverage, color);
    return;
  }
  if (!chain_.empty() || !textGlyphs_.isEmpty()) Flush();
  // The pixel the mark lies in, aliased filled and antialiased covered by its share.
  InkPixel(Floor(at.x), Floor(at.y), options_.antialias ? coverage : 1.0f, qRgb(color.r, color.g, color.b));
}

inline void QtGraphics::InkPixel(int x, int y, float share, uint32_t ink) {
  if (x < dotLeft_ || x > dotRight_ || y < dotTop_ || y > dotBottom_) return;
  InkPixelInside(x, y, share, ink);
}

inline void QtGraphics::InkPixelInside(int x, int y, float share, uint32_t ink) {
  auto* pixel = reinterpret_cast<uint32_t*>(dotBits_ + y * dotStride_) + x;
  const uint32_t d = *pixel;
  if (d == ink) return;  // already inked in the colour
  if (share >= 1) {
    *pixel = ink;
    return;
  }
  if (!(share > 0)) return;
  const uint32_t a = static_cast<uint32_t>(share * 255 + 0.5f);
  // An opaque colour over a premultiplied (or opaque) pixel, two channels at a time.
  const uint32_t keep = 255 - a;
  const uint32_t rb = (((ink & 0xFF00FF) * a + (d & 0xFF00FF) * keep + 0x800080) >> 8) & 0xFF00FF;
  const uint32_t ag = (((ink >> 8) & 0xFF00FF) * a + ((d >> 8) & 0xFF00FF) * keep + 0x800080) & 0xFF00FF00;
  *pixel = rb | ag;
}

bool QtGraphics::InkShortLine(std::span<const render::PointF> points, const render::Pen& pen) {
  if (!dotBits_ || !options_.antialias || pen.width != 1 || points.size() < 2) return false;
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const float dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
    length += std::sqrt(dx * dx + dy * dy);
  }
  const bool dashed = IsDashed(pen);
  if (!(length <= (dashed ? kShortDashedLine : kShortLine))) return false;
  // Dashes have flat ends. A dashed line no longer than its first dash is that dash; a longer
  // one is its dashes, as the surface's own dashing places them.
  const uint32_t ink = qRgb(pen.color.r, pen.color.g, pen.color.b);
  auto inkPolyline = [&](std::span<const render::PointF> line, float cap) {
    for (size_t i = 1; i < line.size(); ++i) {
      InkSegment(line[i - 1], line[i], i == 1 ? cap : 0, i + 1 == line.size() ? cap : 0, ink);
    }
  };
  if (!chain_.empty() || !textGlyphs_.isEmpty()) Flush();
  if (!dashed || length <= pen.dashes[0] * pen.width) {
    inkPolyline(points, dashed ? 0 : 0.5f);
    return true;
  }
  return render::ForEachDashPiece(points, pen, kMaxDashPieces, nullptr,
                                  [&](std::span<const render::PointF> piece) { inkPolyline(piece, 0); });
}

// Along the major axis a column (or row) at a time: the share of the column the segment (and
// its ends, `capA` and `capB` beyond them) spans, times the band's width across (a slanting band
// of one pixel's width is wider across), split between the two pixels across its centre lies
// between by how near it lies to each.
void QtGraphics::InkSegment(render::PointF a, render::PointF b, float capA, float capB, uint32_t ink) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const bool steep = std::abs(dy) > std::abs(dx);
  float u0 = steep ? a.y : a.x, v0 = steep ? a.x : a.y, u1 = steep ? b.y : b.x, v1 = steep ? b.x : b.y;
  if (u1 < u0) {
    std::swap(u0, u1);
    std::swap(v0, v1);
    std::swap(capA, capB);
  }
  const float slope = u1 > u0 ? (v1 - v0) / (u1 - u0) : 0;
  const float width = std::sqrt(1 + slope * slope);
  const float from = u0 - capA, to = u1 + capB;
  const int first = Floor(from), last = Floor(to);
  // Every pixel lies between the columns of the ends and the rows of the centre line's ends
  // and one beyond: within the frame, the per-pixel test is spared.
  const int low = Floor(std::min(v0, v1) - 0.5f), high = Floor(std::max(v0, v1) - 0.5f) + 1;
  const bool inside = steep ? low >= dotLeft_ && high <= dotRight_ && first >= dotTop_ && last <= dotBottom_
                            : first >= dotLeft_ && last <= dotRight_ && low >= dotTop_ && high <= dotBottom_;
  auto column = [&](int u, float share, float across) {
    const int v = Floor(across);
    const float next = across - static_cast<float>(v), ink1 = share * next, ink0 = share - ink1;
    const int x0 = steep ? v : u, y0 = steep ? u : v, x1 = steep ? v + 1 : u, y1 = steep ? u : v + 1;
    if (inside) {
      InkPixelInside(x0, y0, ink0, ink);
      InkPixelInside(x1, y1, ink1, ink);
    } else {
      InkPixel(x0, y0, ink0, ink);
      InkPixel(x1, y1, ink1, ink);
    }
  };
  auto partial = [&](int u) {
    const float cell = static_cast<float>(u);
    const float span = std::min(to, cell + 1) - std::max(from, cell);
    if (span <= 0) return;
    column(u, span * width, v0 + (std::clamp(cell + 0.5f, u0, u1) - u0) * slope - 0.5f);
  };
  // The columns the band spans whole, their centres along the segment, in one plain run.
  const int wholeFrom = std::max(first + 1, static_cast<int>(std::ceil(u0 - 0.5f)));
  const int wholeTo = std::min(last - 1, Floor(u1 - 0.5f));
  int u = first;
  for (; u <= last && u < wholeFrom; ++u) partial(u);
  for (; u <= wholeTo; ++u) {
    const float cell = static_cast<float>(u);
    column(u, width, v0 + (cell + 0.5f - u0) * slope - 0.5f);
  }
  for (; u <= last; ++u) partial(u);
}

bool QtGraphics::DrawText(const render::TextGlyphs& text, const render::Affine& transform, render::Argb color) {
  if (!options_.textFonts) return false;
  const QtFontSource::Glyphs* glyphs =
      options_.textFonts->TextGlyphs(text.chars, text.face, text.style, text.vertical);
  if (!glyphs || !(glyphs->unitsPerEm > 0)) return false;
  const double scale = text.emSize / glyphs->unitsPerEm;
  const QTransform frame = QTransform::fromScale(scale, scale) * ToQTransform(transform) * base_;
  if (!frame.isInvertible()) return true;  // squashed to nothing: no ink
  FlushLines();
  const QColor colour = ToQColor(color);
  const QRawFont font = glyphs->run.rawFont();
  const bool joins = !textGlyphs_.isEmpty() && font == textFont_ && colour == textColour_ &&
                     frame.m11() == textFrame_.m11() && frame.m12() == textFrame_.m12() &&
                     frame.m21() == textFrame_.m21() && frame.m22() == textFrame_.m22();
  if (!joins) {
    FlushText();
    textFont_ = font;
    textColour_ = colour;
    textFrame_ = frame;
    textFrameInverse_ = frame.inverted();
  }
  // This glyph's origin in the held texts' frame; both frames turn and scale alike.
  const QPointF origin = textFrameInverse_.map(QPointF(frame.dx(), frame.dy()));
  textGlyphs_.append(glyphs->run.glyphIndexes());
  for (const QPointF& p : glyphs->run.positions()) textPositions_.append(origin + p);
  return true;
}

void QtGraphics::Flush() {
  FlushText();
  FlushLines();
}

// Round joins: a polyline of solid segments so joined and round-capped covers exactly the ink
// of its segments drawn one by one with round caps.
void QtGraphics::FlushLines() {
  if (chain_.empty()) return;
  UsePen(chainPen_, false, 1, true);
  painter_.drawPolyline(chain_.data(), static_cast<int>(chain_.size()));
  chain_.clear();
}

void QtGraphics::FlushText() {
  if (textGlyphs_.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(textFont_);
  run.setGlyphIndexes(textGlyphs_);
  run.setPositions(textPositions_);
  painter_.setTransform(textFrame_);
  // Qt draws text in the pen's colour; the pen is put back to none, as fills expect.
  painter_.setPen(textColour_);
  painter_.drawGlyphRun(QPointF(0, 0), run);
  painter_.setPen(Qt::NoPen);
  penSet_ = false;
  painter_.setTransform(base_);
  textGlyphs_.clear();
  textPositions_.clear();
}

void QtGraphics::DrawImage(const render::ImageData& image, render::RectF source, render::RectF destination,
                           const render::Affine& transform) {
  Flush();
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return;
  // 0xAARRGGBB words are Qt's ARGB32 layout: the pixels are used in place.
  const QImage q(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                 image.width * 4, QImage::Format_ARGB32);
  painter_.save();
  painter_.setTransform(ToQTransform(transform) * base_);
  // Qt 6.4's PDF output takes the image's opacity from the brush: no brush, full opacity.
  painter_.setBrush(Qt::NoBrush);
  painter_.setPen(Qt::NoPen);
  painter_.drawImage(ToQRectF(destination), q, ToQRectF(source));
  painter_.restore();
}

void QtGraphics::SetClip(render::RectF rect) {
  Flush();
  painter_.setClipRect(ToQRectF(rect), Qt::ReplaceClip);
  if (options_.dotTarget && !options_.dotClip.isNull()) painter_.setClipRect(options_.dotClip, Qt::IntersectClip);
  if (dotBits_) SetDotClip(FrameClip() & ToQRectF(rect).toAlignedRect());
}

void QtGraphics::ResetClip() {
  Flush();
  if (options_.dotTarget && !options_.dotClip.isNull()) {
    painter_.setClipRect(options_.dotClip);  // the frame's own clip
  } else {
    painter_.setClipping(false);
  }
  if (dotBits_) SetDotClip(FrameClip());
}

}  // namespace planovix::platform
