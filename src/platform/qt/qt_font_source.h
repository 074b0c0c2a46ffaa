#pragma once
// Glyph outlines and family metrics from the installed fonts: Qt raw fonts for the outlines,
// the font's own tables for the metrics, HarfBuzz for vertical text.
//
// Outlines follow the FontSource contract: the first glyph starts at the origin, without the
// leading space a text line leaves (the canvas adds that once). Horizontal text has its
// baseline the cell ascent below the origin. Vertical text is the horizontal line
// turned a quarter clockwise about its centre line, except that ideographs, kana and
// full-width forms stand upright: those are shaped top to bottom by HarfBuzz (vertical
// alternates from the font's tables), each centred on the line's centre line; Latin and
// half-width characters lie sideways. Underline and strikeout are rectangles in the path; in
// vertical text they lie where the quarter turn puts them (left of the line).
//
// Faces without the bold or italic style get Qt's synthesised ones. A text whose glyphs the
// face lacks is drawn with the default face. Use from one thread.
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/font_source.h"

namespace planovix::platform {

class QtFontSource final : public render::FontSource {
 public:
  QtFontSource();
  ~QtFontSource() override;

  std::optional<render::FamilyMetrics> Metrics(std::u16string_view face) override;
  render::Path Outline(std::u16string_view text, std::u16string_view face, render::FontStyle style, float emSize,
                       bool vertical) override;

  // The glyphs Outline would draw for `text`, placed in design units (the run's raw font has
  // one pixel per design unit), for outputs that keep texts as text. Nullopt where only the
  // outline serves: vertical text, underline or strikeout (drawn as part of the outline),
  // bold or italic (a face without those styles has them synthesised in its outlines), or no
  // face.
  struct Glyphs {
    QGlyphRun run;
    double unitsPerEm = 0;
  };
  // Cached; the result stays valid until the next call.
  const Glyphs* TextGlyphs(std::u16string_view text, std::u16string_view face, render::FontStyle style,
                           bool vertical);

  // The installed family that draws `face`; empty when none can.
  QString FamilyOf(std::u16string_view face);

 private:
  struct Face;
  Face* FindFace(std::u16string_view face);
  std::optional<Glyphs> MakeGlyphs(const QString& text, std::u16string_view faceName);
  // The face that draws `text`: `faceName`, or the default face when only that has its glyphs.
  Face* FaceFor(const QString& text, std::u16string_view faceName);
  Face* LoadFamily(const QString& family);
  // The outline in design units, origin as described above; cached.
  const render::Path& Layout(Face& face, std::u16string_view text, render::FontStyle style, bool vertical);
  render::Path LayoutHorizontal(Face& face, const QString& text, render::FontStyle style);
  render::Path LayoutVertical(Face& face, const QString& text, render::FontStyle style);

  std::unordered_map<std::u16string, Face*> byName_;
  std::map<QString, std::unique_ptr<Face>> byFamily_;
  std::unordered_map<std::u16string, render::Path> layouts_;
  // By face name and text; nullopt where the face cannot draw the text.
  std::unordered_map<std::u16string, std::optional<Glyphs>> glyphRuns_;
};

}  // namespace planovix::platform
