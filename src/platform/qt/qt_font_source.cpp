#include "platform/qt/qt_font_source.h"

#include <hb-ot.h>
#include <hb.h>

#include <QFont>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/qt/font_mapping.h"
#include "platform/qt/qt_convert.h"

namespace planovix::platform {
namespace {

// Design-unit layouts kept; texts are drawn glyph by glyph, so keys are one or two characters.
constexpr size_t kMaxLayouts = 8192;

int StyleIndex(render::FontStyle s) { return (s.bold ? 1 : 0) | (s.italic ? 2 : 0); }

// Big-endian fields of a font table; zero past its end.
int ReadU16(const QByteArray& t, int offset) {
  if (offset < 0 || offset + 2 > t.size()) return 0;
  return (static_cast<uint8_t>(t[offset]) << 8) | static_cast<uint8_t>(t[offset + 1]);
}
int ReadS16(const QByteArray& t, int offset) { return static_cast<int16_t>(ReadU16(t, offset)); }

hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* user) {
  const char name[4] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
                        static_cast<char>(tag)};
  auto* data = new QByteArray(static_cast<const QRawFont*>(user)->fontTable(name));
  if (data->isEmpty()) {
    delete data;
    return nullptr;
  }
  return hb_blob_create(data->constData(), static_cast<unsigned>(data->size()), HB_MEMORY_MODE_READONLY, data,
                        [](void* p) { delete static_cast<QByteArray*>(p); });
}

// Adds a glyph outline (Qt's, y down, origin on the baseline) with each point placed by
// `place`. Every contour of a glyph is closed.
template <typename Place>
void AppendGlyph(render::Path& out, const QPainterPath& glyph, Place place) {
  bool open = false;
  for (int i = 0; i < glyph.elementCount(); ++i) {
    const QPainterPath::Element e = glyph.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        if (open) out.Close();
        out.MoveTo(place(e.x, e.y));
        open = true;
        break;
      case QPainterPath::LineToElement:
        out.LineTo(place(e.x, e.y));
        break;
      case QPainterPath::CurveToElement: {
        const QPainterPath::Element c2 = glyph.elementAt(i + 1), end = glyph.elementAt(i + 2);
        out.CubicTo(place(e.x, e.y), place(c2.x, c2.y), place(end.x, end.y));
        i += 2;
        break;
      }
      case QPainterPath::CurveToDataElement:
        break;
    }
  }
  if (open) out.Close();
}

render::PointF Point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Characters that vertical text sets sideways (turned a quarter clockwise), as the Windows
// layout does with Latin and half-width text; ideographs, kana and full-width forms stand
// upright. After the Unicode vertical orientation property, in broad ranges.
bool Sideways(char32_t c) {
  return c < 0x1100 || (c >= 0xFF61 && c <= 0xFFDC) || (c >= 0xFFE8 && c <= 0xFFEE);
}

// Twice the signed area enclosed by the path's contours, taking curve points as corners: its
// sign tells which way the font turns its outer contours.
double SignedArea(const render::Path& path) {
  double area = 0;
  const auto& pts = path.points();
  render::PointF start{}, prev{};
  size_t k = 0;
  auto edge = [&](render::PointF a, render::PointF b) { area += double(a.x) * b.y - double(b.x) * a.y; };
  for (render::Path::Verb v : path.verbs()) {
    switch (v) {
      case render::Path::Verb::MoveTo:
        start = prev = pts[k++];
        break;
      case render::Path::Verb::LineTo:
        edge(prev, pts[k]);
        prev = pts[k++];
        break;
      case render::Path::Verb::QuadTo:
        edge(prev, pts[k]);
        edge(pts[k], pts[k + 1]);
        prev = pts[k + 1];
        k += 2;
        break;
      case render::Path::Verb::CubicTo:
        edge(prev, pts[k]);
        edge(pts[k], pts[k + 1]);
        edge(pts[k + 1], pts[k + 2]);
        prev = pts[k + 2];
        k += 3;
        break;
      case render::Path::Verb::Close:
        edge(prev, start);
        prev = start;
        break;
    }
  }
  return area;
}

// A rectangle turning the way the glyphs' outer contours turn, so that with the non-zero rule
// a line across a stroke adds to it instead of cutting a hole.
void AppendRect(render::Path& out, double x0, double y0, double x1, double y1, bool positive) {
  const render::PointF a{float(x0), float(y0)}, b{float(x1), float(y0)}, c{float(x1), float(y1)}, d{float(x0), float(y1)};
  out.MoveTo(a);
  if (positive) {
    out.LineTo(b);
    out.LineTo(c);
    out.LineTo(d);
  } else {
    out.LineTo(d);
    out.LineTo(c);
    out.LineTo(b);
  }
  out.Close();
}

}  // namespace

struct QtFontSource::Face {
  QString family;
  QRawFont raw[4];  // regular, bold, italic, bold italic; all at one em = one pixel per design unit
  bool made[4] = {};
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  render::FamilyMetrics metrics;
  double upem = 0;
  double underlineTop = 0, underlineThickness = 0, strikeoutTop = 0, strikeoutSize = 0;  // above the baseline

  ~Face() {
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
  }

  QRawFont& Styled(render::FontStyle style) {
    const int i = StyleIndex(style);
    if (!made[i]) {
      QFont f(family);
      f.setBold(style.bold);
      f.setItalic(style.italic);
      f.setHintingPreference(QFont::PreferNoHinting);
      // Left at its default size: Qt does not synthesise bold for a font asked at a large
      // pixel size, and outlines are taken at one em per design unit below anyway.
      raw[i] = QRawFont::fromFont(f);
      if (!raw[i].isValid()) raw[i] = raw[0];
      raw[i].setPixelSize(upem);
      made[i] = true;
    }
    return raw[i];
  }

  bool HasGlyphs(const QString& text) {
    const QList<quint32> glyphs = raw[0].glyphIndexesForString(text);
    return !glyphs.isEmpty() && std::none_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; });
  }
};

QtFontSource::QtFontSource() = default;
QtFontSource::~QtFontSource() = default;

QtFontSource::Face* QtFontSource::LoadFamily(const QString& family) {
  if (family.isEmpty()) return nullptr;
  auto found = byFamily_.find(family);
  if (found != byFamily_.end()) return found->second.get();

  auto face = std::make_unique<Face>();
  face->family = family;
  QFont f(family);
  f.setHintingPreference(QFont::PreferNoHinting);
  QRawFont probe = QRawFont::fromFont(f);
  if (!probe.isValid() || probe.unitsPerEm() <= 0) {
    byFamily_[family] = nullptr;
    return nullptr;
  }
  face->upem = probe.unitsPerEm();
  face->raw[0] = probe;
  face->raw[0].setPixelSize(face->upem);
  face->made[0] = true;
  QRawFont& raw = face->raw[0];

  // Metrics of the regular style as the Windows drawing library reports them: the cell from
  // the OS/2 Windows ascent and descent, line spacing with the external leading that the
  // horizontal header's line gap leaves beyond that cell.
  const QByteArray os2 = raw.fontTable("OS/2"), hhea = raw.fontTable("hhea"), post = raw.fontTable("post");
  const int upem = static_cast<int>(face->upem);
  int ascent = os2.size() >= 78 ? ReadU16(os2, 74) : static_cast<int>(std::lround(raw.ascent()));
  int descent = os2.size() >= 78 ? ReadU16(os2, 76) : static_cast<int>(std::lround(raw.descent()));
  int leading = 0;
  if (hhea.size() >= 10) {
    const int hAscent = ReadS16(hhea, 4), hDescent = ReadS16(hhea, 6), lineGap = ReadS16(hhea, 8);
    leading = std::max(0, lineGap - ((ascent + descent) - (hAscent - hDescent)));
  }
  face->metrics = {ascent, descent, upem, ascent + descent + leading};
  if (post.size() >= 12) {
    face->underlineTop = ReadS16(post, 8);
    face->underlineThickness = ReadS16(post, 10);
  }
  if (face->underlineThickness <= 0) {
    face->underlineThickness = upem / 20.0;
    face->underlineTop = -upem / 10.0;
  }
  if (os2.size() >= 30) {
    face->strikeoutSize = ReadS16(os2, 26);
    face->strikeoutTop = ReadS16(os2, 28);
  }
  if (face->strikeoutSize <= 0) {
    face->strikeoutSize = face->underlineThickness;
    face->strikeoutTop = upem * 0.3;
  }

  // HarfBuzz reads the same font through its tables (GSUB vertical forms, vmtx, VORG).
  face->hbFace = hb_face_create_for_tables(ReferenceTable, &face->raw[0], nullptr);
  hb_face_set_upem(face->hbFace, static_cast<unsigned>(upem));
  face->hbFont = hb_font_create(face->hbFace);
  hb_ot_font_set_funcs(face->hbFont);
  hb_font_set_scale(face->hbFont, upem, upem);

  Face* result = face.get();
  byFamily_[family] = std::move(face);
  return result;
}

QtFontSource::Face* QtFontSource::FindFace(std::u16string_view name) {
  std::u16string key(name.empty() ? std::u16string_view(kDefaultFace) : name);
  auto found = byName_.find(key);
  if (found != byName_.end()) return found->second;
  Face* face = LoadFamily(ResolveFontFamily(ToQString(key)));
  byName_.emplace(std::move(key), face);
  return face;
}

QString QtFontSource::FamilyOf(std::u16string_view face) {
  Face* f = FindFace(face);
  return f ? f->family : QString();
}

std::optional<render::FamilyMetrics> QtFontSource::Metrics(std::u16string_view face) {
  Face* f = FindFace(face);
  if (!f) return std::nullopt;
  return f->metrics;
}

QtFontSource::Face* QtFontSource::FaceFor(const QString& text, std::u16string_view faceName) {
  Face* face = FindFace(faceName);
  if (!face || !face->HasGlyphs(text)) {
    Face* fallback = FindFace(kDefaultFace);
    if (fallback && fallback->HasGlyphs(text)) face = fallback;
  }
  return face;
}

render::Path QtFontSource::Outline(std::u16string_view text, std::u16string_view faceName, render::FontStyle style,
                                   float emSize, bool vertical) {
  if (text.empty()) return {};
  Face* face = FaceFor(ToQString(text), faceName);
  if (!face) return {};
  render::Path path = Layout(*face, text, style, vertical);
  const double scale = emSize / face->upem;
  path.Transform(render::Affine::Scaling(scale, scale));
  return path;
}

const QtFontSource::Glyphs* QtFontSource::TextGlyphs(std::u16string_view text, std::u16string_view faceName,
                                                      render::FontStyle style, bool vertical) {
  if (text.empty() || vertical || !(style == render::FontStyle{})) return nullptr;
  std::u16string key(faceName);
  key.push_back(u'\0');
  key.append(text);
  auto found = glyphRuns_.find(key);
  if (found == glyphRuns_.end()) {
    if (glyphRuns_.size() >= kMaxLayouts) glyphRuns_.clear();
    found = glyphRuns_.emplace(std::move(key), MakeGlyphs(ToQString(text), faceName)).first;
  }
  return found->second ? &*found->second : nullptr;
}

std::optional<QtFontSource::Glyphs> QtFontSource::MakeGlyphs(const QString& qtext, std::u16string_view faceName) {
  Face* face = FaceFor(qtext, faceName);
  if (!face) return std::nullopt;
  // As LayoutHorizontal places them: the first glyph at the origin, the baseline the cell
  // ascent below it.
  const QRawFont& raw = face->raw[0];
  const QList<quint32> glyphs = raw.glyphIndexesForString(qtext);
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  double x = 0;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    positions.append(QPointF(x, face->metrics.cellAscent));
    x += advances.value(i).x();
  }
  Glyphs result;
  result.run.setRawFont(raw);
  result.run.setGlyphIndexes(glyphs);
  result.run.setPositions(positions);
  result.unitsPerEm = face->upem;
  return result;
}

const render::Path& QtFontSource::Layout(Face& face, std::u16string_view text, render::FontStyle style,
                                         bool vertical) {
  // The key: family, the four style switches and the direction, then the text.
  std::u16string key = face.family.toStdU16String();
  key.push_back(u'\0');
  key.push_back(static_cast<char16_t>(u'0' + StyleIndex(style) + (style.underline ? 4 : 0) +
                                      (style.strikeout ? 8 : 0) + (vertical ? 16 : 0)));
  key.append(text);
  auto found = layouts_.find(key);
  if (found != layouts_.end()) return found->second;
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();
  const QString qtext = ToQString(text);
  render::Path path = vertical ? LayoutVertical(face, qtext, style) : LayoutHorizontal(face, qtext, style);
  return layouts_.emplace(std::move(key), std::move(path)).first->second;
}

render::Path QtFontSource::LayoutHorizontal(Face& face, const QString& text, render::FontStyle style) {
  QRawFont& raw = face.Styled(style);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  const double baseline = face.metrics.cellAscent;
  // The first glyph starts at the origin: the leading space of a text line is the canvas's.
  double x = 0;
  render::Path path;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    AppendGlyph(path, raw.pathForGlyph(glyphs[i]), [&](double gx, double gy) { return Point(x + gx, baseline + gy); });
    x += advances.value(i).x();
  }
  if (style.underline || style.strikeout) {
    const bool positive = SignedArea(path) >= 0;
    if (style.underline)
      AppendRect(path, 0, baseline - face.underlineTop, x, baseline - face.underlineTop + face.underlineThickness,
                 positive);
    if (style.strikeout)
      AppendRect(path, 0, baseline - face.strikeoutTop, x, baseline - face.strikeoutTop + face.strikeoutSize,
                 positive);
  }
  return path;
}

render::Path QtFontSource::LayoutVertical(Face& face, const QString& text, render::FontStyle style) {
  QRawFont& raw = face.Styled(style);
  const double ascent = face.metrics.cellAscent, descent = face.metrics.cellDescent;
  // A height y in the horizontal line box (top 0, baseline at the ascent) lies at
  // x = (ascent + descent) / 2 - y across the vertical line: the horizontal layout turned a
  // quarter clockwise about the line's centre.
  const double half = (ascent + descent) / 2.0;
  double pen = 0;  // down the line, from the origin
  render::Path path;

  const QList<uint> codePoints = text.toUcs4();
  qsizetype i = 0;
  while (i < codePoints.size()) {
    const bool sideways = Sideways(codePoints[i]);
    qsizetype j = i;
    while (j < codePoints.size() && Sideways(codePoints[j]) == sideways) ++j;
    const QString run = QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData() + i), j - i);
    i = j;
    if (sideways) {
      const QList<quint32> glyphs = raw.glyphIndexesForString(run);
      const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
      for (qsizetype g = 0; g < glyphs.size(); ++g) {
        AppendGlyph(path, raw.pathForGlyph(glyphs[g]),
                    [&](double gx, double gy) { return Point(half - (ascent + gy), pen + gx); });
        pen += advances.value(g).x();
      }
      continue;
    }
    // Upright characters take their vertical forms and advances from HarfBuzz, whose pen
    // runs downwards with y growing upwards; the glyph offsets put each glyph's vertical
    // origin (top centre) on the pen.
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(run.utf16()), static_cast<int>(run.size()), 0,
                        static_cast<int>(run.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_shape(face.hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned g = 0; g < count; ++g) {
      const double ox = pos[g].x_offset, oy = pen - pos[g].y_offset;
      AppendGlyph(path, raw.pathForGlyph(info[g].codepoint),
                  [&](double gx, double gy) { return Point(ox + gx, oy + gy); });
      pen -= pos[g].y_advance;
    }
    hb_buffer_destroy(buffer);
  }

  if (style.underline || style.strikeout) {
    const bool positive = SignedArea(path) >= 0;
    auto bar = [&](double top, double thickness) {
      const double y0 = ascent - top, y1 = y0 + thickness;
      AppendRect(path, half - y1, 0, half - y0, pen, positive);
    };
    if (style.underline) bar(face.underlineTop, face.underlineThickness);
    if (style.strikeout) bar(face.strikeoutTop, face.strikeoutSize);
  }
  return path;
}

}  // namespace planovix::platform
