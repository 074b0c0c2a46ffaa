#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/builtin_palette.h"
#include "render/canvas.h"
#include "render/full_width.h"
#include "render/output_config.h"
#include "render/text_rules.h"
#include "support/fake_sources.h"
#include "support/recording_graphics.h"
#include "util/sjis.h"

namespace planovix::render {
namespace {

using test::DrawCall;

TEST(TextRules, ACondenseSuffixTakesHalfCellsOff) {
  struct Case {
    std::string text;
    std::u16string drawn;
    double w, s;
  };
  const Case cases[] = {
      {"ABCDE^2", u"ABCDE", 1.8, 0.3},                // k = 5, n = 2: 3/5 of w = 3 and s = 0.5
      {"\x82\x60\x82\x61^4", u"\uFF21\uFF22", 0, 0},  // full-width: k = 4 bytes, g = 0
      {"^3", u"^3", 3, 0.5},                          // only the suffix: shown as written
      {"AB^0", u"AB^0", 3, 0.5},                      // 0 is no suffix
      {"AB3", u"AB3", 3, 0.5},
  };
  for (const Case& c : cases) {
    const std::optional<PreparedText> prepared = PrepareText(c.text, 3, 3, 0.5, 0);
    ASSERT_TRUE(prepared) << c.text;
    EXPECT_EQ(prepared->text, c.drawn) << c.text;
    EXPECT_NEAR(prepared->w, c.w, 1e-12) << c.text;
    EXPECT_NEAR(prepared->s, c.s, 1e-12) << c.text;
  }
  EXPECT_FALSE(PrepareText("AB^1", -3, 3, 0, 0));  // nothing to condense
}

TEST(TextRules, TrailingDotsSpreadTheTextOverTheirWidth) {
  // Three full-width characters and three dots: the three spread over all six cells.
  const std::string dotted = "\x88\x9F\x88\x9F\x88\x9F\x81\x45\x81\x45\x81\x45";
  std::optional<PreparedText> p = PrepareText(dotted, 3, 3, 0.5, 0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->text, u"\u4E9C\u4E9C\u4E9C");
  EXPECT_NEAR(p->s, 0.5 + 3 * 3.5 / 2, 1e-12);
  // The last character now stands where the last dot stood.
  EXPECT_NEAR(2 * (p->w + p->s), 5 * 3.5, 1e-12);

  // Half-width dots count too, measured as half cells along the text angle.
  p = PrepareText("AB\xA5\xA5", 4, 4, 0, 60);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->text, u"AB");
  EXPECT_NEAR(p->s, 2 * (2 * std::cos(std::numbers::pi / 3)), 1e-12);

  // One character before the dots stays as it is, dots included.
  p = PrepareText("\x88\x9F\x81\x45\x81\x45", 3, 3, 0.5, 0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->text, u"\u4E9C\u30FB\u30FB");
  EXPECT_EQ(p->s, 0.5);
}

TEST(FullWidth, MapsAsciiSpaceAndHalfWidthKatakana) {
  const std::pair<char16_t, std::u16string> cases[] = {
      {u'!', u"\uFF01"},
      {u'2', u"\uFF12"},
      {u'~', u"\uFF5E"},
      {u'\\', u"\uFF3C"},
      {u' ', u"\u3000"},
      {u'\uFF61', u"\u3002"},
      {u'\uFF66', u"\u30F2"},
      {u'\uFF71', u"\u30A2"},
      {u'\uFF76', u"\u30AB"},
      {u'\uFF9D', u"\u30F3"},
      {u'\uFF9E', u"\u309B"},
      {u'\u4E9C', u"\u4E9C"},
      {static_cast<char16_t>(0xD800), u""},
  };
  for (const auto& [c, expected] : cases) EXPECT_EQ(ToFullWidth(c), expected) << int(c);
}

// A screen canvas at 10 pixels per millimetre drawing glyphs on a recording surface.
class TextDrawing : public testing::Test {
 protected:
  TextDrawing() : canvas(model::BuiltinPalette()) {
    canvas.SetGraphics(&g);
    canvas.SetFontSource(&fonts);
    ResetScreen(canvas, 1000, 1000, 4);
    canvas.SetWindow(0, 0, 0, 100);
  }

  // Draws `text` from (10, 50) with 4 mm cells and returns the glyphs it drew: their
  // characters, em sizes and the device positions they were placed at.
  struct Glyph {
    std::u16string text;
    float emSize;
    PointF at;
  };
  std::vector<Glyph> Run(std::u16string_view text, double angle = 0, uint32_t textKind = 0) {
    // Where the outline's origin lands relative to the glyph position grows with the em
    // size; a glyph drawn at a known place gives that ratio.
    g.Clear();
    fonts.requests.clear();
    const double deviceAngle = std::fmod(360 - angle, 360);  // y grows downwards
    canvas.DrawGlyph({0, 0}, deviceAngle, 4, 4, 0, kDefaultFontFace, u"x", false);
    const PointF unit = g.calls.at(0).points.at(0);
    const float unitSize = fonts.requests.at(0).emSize;
    g.Clear();
    fonts.requests.clear();

    const double rad = angle * std::numbers::pi / 180;
    TDPrnCanvas2d::TextRun run;
    run.startX = 10;
    run.startY = 50;
    run.endX = 10 + 4 * std::cos(rad);
    run.endY = 50 + 4 * std::sin(rad);
    run.w = run.h = 4;
    run.angle = angle;
    run.text = text;
    run.textKind = textKind;
    canvas.DrawTextRun(run);

    std::vector<Glyph> glyphs;
    const std::vector<DrawCall> paths = g.Of(DrawCall::Kind::Path);
    EXPECT_EQ(paths.size(), fonts.requests.size());
    for (size_t i = 0; i < paths.size(); ++i) {
      const float f = fonts.requests[i].emSize / unitSize;
      const PointF first = paths[i].points.at(0);
      glyphs.push_back({fonts.requests[i].text,
                        fonts.requests[i].emSize,
                        {first.x - f * unit.x, first.y - f * unit.y}});
    }
    return glyphs;
  }

  test::RecordingGraphics g{96};
  test::FakeFontSource fonts;
  TDPrnCanvas2d canvas;
};

TEST_F(TextDrawing, ControlSequencesPlaceTheirGlyphs) {
  // Positions in cells along the text (a cell is 40 pixels) and heights up (40 pixels).
  struct Expected {
    std::u16string text;
    double cells, up;
    bool small;
  };
  struct Case {
    std::u16string text;
    std::vector<Expected> glyphs;
  };
  const Case cases[] = {
      {u"m^u2", {{u"m", 0, 0, false}, {u"\uFF12", 0.5, 0.5, true}}},
      {u"10^o5X",
       {{u"1", 0, 0, false},
        {u"0", 0.5, 0, false},
        {u"\uFF15", 0.25, 0.25, true},
        {u"X", 1, 0, false}}},
      {u"^d2^c3", {{u"\uFF12", 0, 0, true}, {u"\uFF13", 0.5, 0.25, true}}},
      {u"A^bxB^By^nz",
       {{u"A", 0, 0, false},
        {u"x", 0.5 - 0.625, 0, false},
        {u"B", 0.5, 0, false},
        {u"y", 1 - 0.375, 0, false},
        {u"z", 1 - 0.5, 0, false}}},
      {u"A^w12\u4E9C",
       {{u"A", 0, 0, false}, {u"12", 0.5 - 1 + 0.2, 0.25, true}, {u"\u4E9C", 0.5, 0, false}}},
      {u"A^w1\u4E9C",
       {{u"A", 0, 0, false}, {u"1", 0.5 - 1 + 0.3, 0.25, true}, {u"\u4E9C", 0.5, 0, false}}},
      // After ^* the style switch is no sequence: the caret is invisible, ! and x are drawn.
      {u"^*^!x", {{u"!", 1, 0, false}, {u"x", 1.5, 0, false}}},
      {u"^3", {{u"3", 0.5, 0, false}}},
  };
  const double cell = 40;
  for (const Case& c : cases) {
    const std::vector<Glyph> glyphs = Run(c.text);
    ASSERT_EQ(glyphs.size(), c.glyphs.size()) << testing::PrintToString(c.text);
    const PointF start = canvas.Map(10, 50);
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const Expected& e = c.glyphs[i];
      EXPECT_EQ(glyphs[i].text, e.text);
      EXPECT_FLOAT_EQ(glyphs[i].emSize, e.small ? 20 : 40) << i;
      EXPECT_NEAR(glyphs[i].at.x, start.x + e.cells * cell, 1e-3) << i;
      EXPECT_NEAR(glyphs[i].at.y, start.y - e.up * cell, 1e-3) << i;
    }
  }
}

TEST_F(TextDrawing, TurnedTextsAdvanceAndRiseAlongTheirAngle) {
  const std::vector<Glyph> glyphs = Run(u"m^u2", 90);
  ASSERT_EQ(glyphs.size(), 2u);
  const PointF start = canvas.Map(10, 50);
  // A quarter turn: the text runs up the page and its tops face left.
  EXPECT_NEAR(glyphs[1].at.x, start.x - 20, 1e-3);
  EXPECT_NEAR(glyphs[1].at.y, start.y - 20, 1e-3);
}

TEST_F(TextDrawing, StyleSequencesSwitchAndRestoreTheStyle) {
  struct Case {
    std::u16string text;
    uint32_t textKind;
    std::vector<FontStyle> styles;  // of each glyph in turn
  };
  const FontStyle plain{}, bold{true, false, false, false};
  const FontStyle boldItalic{true, true, false, false};
  const Case cases[] = {
      {u"^!bold^&plain", 0, {bold, bold, bold, bold, plain, plain, plain, plain, plain}},
      {u"^!^/a^&b", 0, {boldItalic, bold}},  // one saved copy: the second save overwrites it
      {u"^_^-a^#b", 0, {{false, false, true, true}, plain}},
      {u"a^%b", 3, {plain, boldItalic}},
      {u"a^%b", 1, {plain, bold}},
      {u"a^&b", 20001, {bold, bold}},  // nothing saved in this text: its own style again
      {u"a", 30001, {boldItalic}},
  };
  for (const Case& c : cases) {
    Run(c.text, 0, c.textKind);
    ASSERT_EQ(fonts.requests.size(), c.styles.size()) << testing::PrintToString(c.text);
    for (size_t i = 0; i < c.styles.size(); ++i) {
      EXPECT_EQ(fonts.requests[i].style, c.styles[i]) << testing::PrintToString(c.text) << i;
    }
  }
  // "^\" goes back to the default face.
  TDPrnCanvas2d::TextRun run;
  run.startX = run.startY = 0;
  run.endX = 4;
  run.w = run.h = 4;
  run.text = u"a^\\b";
  run.font = u"IPAMincho";
  fonts.requests.clear();
  canvas.DrawTextRun(run);
  ASSERT_EQ(fonts.requests.size(), 2u);
  EXPECT_EQ(fonts.requests[0].face, u"IPAMincho");
  EXPECT_EQ(fonts.requests[1].face, kDefaultFontFace);
}

TEST_F(TextDrawing, ColourSequencesSetTheBrushFromThePalette) {
  Run(u"^$3a^$9b");
  const std::vector<DrawCall> paths = g.Of(DrawCall::Kind::Path);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].color, Argb::FromColorRef(model::BuiltinPalette().ColorAt(3)));
  EXPECT_EQ(paths[1].color, Argb::FromColorRef(model::BuiltinPalette().ColorAt(1)));  // 9 is no pen: pen 1
}

TEST_F(TextDrawing, GlyphsSitOnTheBaselineByTheFamilyMetrics) {
  // IPA Gothic's metrics: ascent 1802, descent 401, em 2048, line spacing 2203. At an em of
  // 100 pixels the line box starts 1.62 left of the position and 89.04 above it on a 96-dpi
  // screen, which puts the baseline (87.99 below the box top) a pixel above the position.
  struct Case {
    float dpi;
    bool baselineShift;
    PointF origin;
  };
  const Case cases[] = {
      {96, false, {-1.6199544f, -89.037409f}},
      {600, true, {-1.6199544f, -93.846571f}},  // vector print: a tenth of the height lower
  };
  for (const Case& c : cases) {
    test::RecordingGraphics surface(c.dpi);
    canvas.SetGraphics(&surface);
    canvas.SetBaselineShift(c.baselineShift);
    canvas.DrawGlyph({500, 500}, 0, 10, 10, 0, kDefaultFontFace, u"A", false);
    const PointF first = surface.calls.at(0).points.at(0);
    EXPECT_NEAR(first.x, 500 + c.origin.x, 1e-3) << c.dpi;
    EXPECT_NEAR(first.y, 500 + c.origin.y, 1e-3) << c.dpi;
    EXPECT_FLOAT_EQ(fonts.requests.back().emSize, 100);
  }
  canvas.SetGraphics(&g);
  canvas.SetBaselineShift(false);

  // Vertical glyphs hang from the position, with no leading space down the line, their
  // column's centre line a third of the line height to the right, turned by the baseline
  // direction less a quarter turn.
  g.Clear();
  canvas.DrawGlyph({500, 500}, 90, 10, 10, 0, kDefaultFontFace, u"\u4E9C", true);
  EXPECT_TRUE(fonts.requests.back().vertical);
  const PointF first = g.calls.at(0).points.at(0);
  EXPECT_NEAR(first.x, 500 + 35.497559, 1e-3);
  EXPECT_NEAR(first.y, 500, 1e-3);

  // Narrow characters squeeze the outline across.
  g.Clear();
  canvas.DrawGlyph({0, 0}, 0, 5, 10, 0, kDefaultFontFace, u"A", false);
  const std::vector<PointF> square = g.calls.at(0).points;
  EXPECT_NEAR(square[1].x - square[0].x, 50, 1e-3);  // an em of 100, half as wide
}

TEST_F(TextDrawing, GlyphsWithoutAFontOrTooLowAreNotDrawn) {
  canvas.DrawGlyph({0, 0}, 0, 1, 1, 0, kDefaultFontFace, u"A", false);  // 1 mm high
  fonts.knownFaces = {u"IPAGothic"};
  canvas.DrawGlyph({0, 0}, 0, 4, 4, 0, u"Unknown", u"A", false);
  fonts.knownFaces.clear();
  fonts.metrics.emHeight = 0;
  canvas.DrawGlyph({0, 0}, 0, 4, 4, 0, kDefaultFontFace, u"A", false);
  EXPECT_TRUE(g.calls.empty());

  // Magnified outputs draw a millimetre-high glyph: its height counts magnified.
  fonts.metrics.emHeight = 2048;
  canvas.SetMagnification(2);
  canvas.DrawGlyph({0, 0}, 0, 1, 1, 0, kDefaultFontFace, u"A", false);
  EXPECT_EQ(g.calls.size(), 1u);
}

}  // namespace
}  // namespace planovix::render
