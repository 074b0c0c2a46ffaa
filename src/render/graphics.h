#pragma once
// The drawing surface every output draws on: the screen's off-screen image, a printer page,
// a PDF or SVG file, an enhanced metafile, a JPEG image, and the recording surface of the
// tests. Rendering code speaks only to this interface; the platform layer implements it.
//
// All coordinates are device units (pixels, printer dots or millimetres, as the output
// decides), single precision, y growing downwards.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace planovix::render {

struct PointF {
  float x = 0, y = 0;
  bool operator==(const PointF&) const = default;
};

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectF&) const = default;
};

// An opaque or translucent colour.
struct Argb {
  uint8_t a = 255, r = 0, g = 0, b = 0;
  bool operator==(const Argb&) const = default;
  // A drawing colour (0x00BBGGRR), made fully opaque.
  static constexpr Argb FromColorRef(uint32_t colorRef) {
    return {255, static_cast<uint8_t>(colorRef & 0xFF), static_cast<uint8_t>((colorRef >> 8) & 0xFF),
            static_cast<uint8_t>((colorRef >> 16) & 0xFF)};
  }
};

// x' = m11·x + m21·y + dx, y' = m12·x + m22·y + dy.
struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  bool operator==(const Affine&) const = default;

  static Affine Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise on the screen for positive degrees (y grows downwards).
  static Affine Rotation(double degrees);
  // This transform followed by `next`.
  Affine Then(const Affine& next) const;
  PointF Map(PointF p) const {
    return {static_cast<float>(m11 * p.x + m21 * p.y + dx), static_cast<float>(m12 * p.x + m22 * p.y + dy)};
  }
};

// Round start and end caps, flat dash caps, as the line types need.
struct Pen {
  Argb color;
  float width = 1;             // device units
  std::vector<float> dashes;   // dash, gap, dash, ... in multiples of the width; empty: solid
  bool operator==(const Pen&) const = default;
};

// Filled outlines, for glyphs: closed figures of lines and Bézier curves, filled by the
// non-zero winding rule.
class Path {
 public:
  enum class Verb : uint8_t { MoveTo, LineTo, QuadTo, CubicTo, Close };

  void MoveTo(PointF p);
  void LineTo(PointF p);
  void QuadTo(PointF control, PointF end);
  void CubicTo(PointF c1, PointF c2, PointF end);
  void Close();
  void Append(const Path& other);
  void Transform(const Affine& t);
  bool Empty() const { return verbs_.empty(); }

  const std::vector<Verb>& verbs() const { return verbs_; }
  // The points of each verb in order: one for MoveTo and LineTo, two for QuadTo, three for
  // CubicTo, none for Close.
  const std::vector<PointF>& points() const { return points_; }

 private:
  std::vector<Verb> verbs_;
  std::vector<PointF> points_;
};

struct FontStyle {
  bool bold = false, italic = false, underline = false, strikeout = false;
  bool operator==(const FontStyle&) const = default;
};

// A glyph or two of a face at an em size in device units, laid out as FontSource::Outline
// lays them out (the origin at the top-left corner of the line box).
struct TextGlyphs {
  std::u16string_view chars, face;
  FontStyle style;
  float emSize = 0;
  bool vertical = false;
};

// Decoded pixels, 32-bit ARGB (0xAARRGGBB), rows top to bottom.
struct ImageData {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

class Graphics {
 public:
  virtual ~Graphics() = default;

  virtual void DrawPolyline(std::span<const PointF> points, const Pen& pen) = 0;
  virtual void FillPolygon(std::span<const PointF> points, Argb color) = 0;
  virtual void FillPath(const Path& path, Argb color) = 0;
  virtual void FillEllipse(PointF center, float width, float height, Argb color) = 0;
  // Whether the output keeps curves as curves (a PDF page): arcs then come to StrokePath as
  // Bézier curves instead of as the polylines of their steps.
  virtual bool KeepsCurves() const { return false; }
  // Strokes each figure of `path`, a closed one back to its start. By default the curves are
  // flattened into short chords and drawn as polylines.
  virtual void StrokePath(const Path& path, const Pen& pen);
  // Draws `text` mapped by `transform` as text in its font, where the output keeps texts as
  // text (a PDF page embeds the font once instead of every glyph's outline). False when it
  // does not or cannot for this text: the caller then fills the outline.
  virtual bool DrawText([[maybe_unused]] const TextGlyphs& text, [[maybe_unused]] const Affine& transform,
                        [[maybe_unused]] Argb color) {
    return false;
  }
  // Level of detail on raster screen frames: `coverage` (0 to 1) of a device unit's square of
  // ink in `color` at `at`, standing for a mark smaller than a unit. By default a filled circle
  // of that area.
  virtual void InkDot(PointF at, float coverage, Argb color);
  // Draws `source` (image pixels) into `destination`, both mapped by `transform` first.
  virtual void DrawImage(const ImageData& image, RectF source, RectF destination,
                         const Affine& transform) = 0;
  virtual void SetClip(RectF rect) = 0;
  virtual void ResetClip() = 0;
  // The resolution of the device, dots per inch.
  virtual float DpiX() const = 0;
  virtual float DpiY() const = 0;
};

}  // namespace planovix::render
