#pragma once
// Glyph outlines and font family metrics, as text drawing needs them. The platform layer
// implements it (Qt raw fonts, HarfBuzz for vertical text); tests use a fake.
#include <optional>
#include <string_view>

#include "render/graphics.h"

namespace planovix::render {

// Font family metrics in design units, of the regular style.
struct FamilyMetrics {
  int cellAscent = 0, cellDescent = 0, emHeight = 0, lineSpacing = 0;
};

class FontSource {
 public:
  virtual ~FontSource() = default;

  // Metrics of the face (Windows Japanese face names are mapped to installed fonts);
  // nullopt when no font can stand for it.
  virtual std::optional<FamilyMetrics> Metrics(std::u16string_view face) = 0;

  // The outline of `text` (a glyph or two) at `emSize` device units, with underline and
  // strikeout lines when the style asks for them.
  // Horizontal: the origin is the top-left corner of the line box (the line's cell ascent
  // above the baseline), y growing downwards, as a string added to a path at a point.
  // Vertical: characters set top to bottom in their vertical forms; the origin is the top of
  // the line box's centre line.
  // Either way the first glyph starts at the origin itself, without leading space: the canvas
  // adds the space a text layout leaves there, which its glyph offsets count on.
  virtual Path Outline(std::u16string_view text, std::u16string_view face, FontStyle style,
                       float emSize, bool vertical) = 0;
};

}  // namespace planovix::render
