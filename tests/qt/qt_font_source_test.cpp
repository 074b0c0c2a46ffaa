// Fonts: the Windows Japanese names mapped to the IPA fonts, family metrics from the font
// tables, glyph outlines horizontal and vertical, underline and strikeout.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QPainterPath>

#include "model/builtin_palette.h"
#include "platform/qt/font_mapping.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_surfaces.h"
#include "qt/qt_test_support.h"
#include "render/canvas.h"
#include "render/output_config.h"

namespace planovix::platform {
namespace {

struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  float width() const { return right - left; }
  float height() const { return bottom - top; }
};

Box Bounds(const render::Path& path) {
  Box b;
  for (render::PointF p : path.points()) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.top = std::min(b.top, p.y);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

// The path filled black on white, moved by (dx, dy).
QImage Fill(const render::Path& path, int width, int height, float dx, float dy) {
  ImageSurface surface(width, height, 96);
  render::Path moved = path;
  moved.Transform(render::Affine::Translation(dx, dy));
  surface.graphics().FillPath(moved, {255, 0, 0, 0});
  return surface.Finish();
}

TEST(FontMapping, WindowsJapaneseFacesFindTheIpaFonts) {
  const std::pair<std::u16string, QString> cases[] = {
      {u"ＭＳ ゴシック", "IPAGothic"},     {u"MS Gothic", "IPAGothic"},      {u"ＭＳ 明朝", "IPAMincho"},
      {u"MS Mincho", "IPAMincho"},         {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
      {u"MS UI Gothic", "IPAPGothic"},     {u"ＭＳ Ｐ明朝", "IPAPMincho"},     {u"MS PMincho", "IPAPMincho"},
      {u"HGPｺﾞｼｯｸE", "IPAPGothic"},       {u"HG明朝B", "IPAMincho"},
      // Installed faces are used as they are; an empty name is the default face.
      {u"IPAexGothic", "IPAexGothic"},     {u"", "IPAGothic"},
  };
  QtFontSource fonts;
  for (const auto& [face, family] : cases) {
    EXPECT_EQ(ResolveFontFamily(ToQString(face)), family) << ToQString(face).toStdString();
    EXPECT_EQ(fonts.FamilyOf(face), family);
  }
  // A Latin face that merely ends in "Gothic" is not a Japanese one.
  EXPECT_TRUE(MapWindowsJapaneseFace("Century Gothic").isEmpty());
  // Every QFont of the program finds the same fonts once the mapping is installed.
  InstallJapaneseFontMapping();
  EXPECT_EQ(QFontInfo(QFont(QString::fromUtf16(u"ＭＳ 明朝"))).family().toLower(), "ipamincho");
  EXPECT_EQ(QFontInfo(QFont("MS PGothic")).family().toLower(), "ipapgothic");
}

TEST(QtFontSource, FamilyMetricsComeFromTheFontTables) {
  // IPAGothic and IPAMincho: 2048 units to the em, Windows ascent 1802, descents 401 and 455;
  // the horizontal header's line gap adds nothing beyond that cell.
  struct Case {
    std::u16string face;
    render::FamilyMetrics metrics;
  };
  const Case cases[] = {
      {u"IPAGothic", {1802, 401, 2048, 2203}},
      {u"ＭＳ ゴシック", {1802, 401, 2048, 2203}},
      {u"ＭＳ 明朝", {1802, 455, 2048, 2257}},
  };
  QtFontSource fonts;
  for (const Case& c : cases) {
    auto m = fonts.Metrics(c.face);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->cellAscent, c.metrics.cellAscent);
    EXPECT_EQ(m->cellDescent, c.metrics.cellDescent);
    EXPECT_EQ(m->emHeight, c.metrics.emHeight);
    EXPECT_EQ(m->lineSpacing, c.metrics.lineSpacing);
  }
}

TEST(QtFontSource, HorizontalOutlinesSitOnTheBaselineAndScaleWithTheEmSize) {
  QtFontSource fonts;
  const render::Path small = fonts.Outline(u"図", u"IPAGothic", {}, 100, false);
  const render::Path large = fonts.Outline(u"図", u"IPAGothic", {}, 200, false);
  ASSERT_FALSE(small.Empty());
  ASSERT_EQ(small.points().size(), large.points().size());
  for (size_t i = 0; i < small.points().size(); ++i) {
    EXPECT_NEAR(large.points()[i].x, 2 * small.points()[i].x, 1e-3);
    EXPECT_NEAR(large.points()[i].y, 2 * small.points()[i].y, 1e-3);
  }
  const Box b = Bounds(small);
  const float baseline = 100.0f * 1802 / 2048;
  // A full-width ideograph: most of the em high, within the line box, from the origin
  // without leading space (only the glyph's own side bearing), within one em of advance.
  EXPECT_GT(b.height(), 70);
  EXPECT_LE(b.height(), 100);
  EXPECT_GE(b.top, 0);
  EXPECT_LE(b.bottom, baseline + 100.0f * 401 / 2048);
  EXPECT_GT(b.bottom, baseline - 10);
  EXPECT_GE(b.left, 0);
  EXPECT_LT(b.left, 100.0f / 10);
  EXPECT_LE(b.right, 100);
  // Two characters advance by one em.
  const Box two = Bounds(fonts.Outline(u"図図", u"IPAGothic", {}, 100, false));
  EXPECT_NEAR(two.right - b.right, 100, 0.01);
}

TEST(QtFontSource, VerticalTextTakesTheVerticalForms) {
  QtFontSource fonts;
  // The long vowel mark is a horizontal bar across the line and a vertical bar down it.
  const Box across = Bounds(fonts.Outline(u"ー", u"ＭＳ ゴシック", {}, 100, false));
  const Box down = Bounds(fonts.Outline(u"ー", u"ＭＳ ゴシック", {}, 100, true));
  EXPECT_GT(across.width(), 4 * across.height());
  EXPECT_GT(down.height(), 4 * down.width());
  // Vertical glyphs are centred on the line's centre line, within the first em down from the
  // origin.
  EXPECT_NEAR((down.left + down.right) / 2, 0, 3);
  EXPECT_GE(down.top, 0);
  EXPECT_LE(down.bottom, 100);
  // An ideograph without a vertical form is the same shape, moved.
  const Box h = Bounds(fonts.Outline(u"図", u"IPAGothic", {}, 100, false));
  const Box v = Bounds(fonts.Outline(u"図", u"IPAGothic", {}, 100, true));
  EXPECT_NEAR(v.width(), h.width(), 1e-3);
  EXPECT_NEAR(v.height(), h.height(), 1e-3);
  EXPECT_LT(v.left, 0);
  EXPECT_GT(v.right, 0);
  // Two characters go one under the other, one em apart.
  const Box two = Bounds(fonts.Outline(u"図図", u"IPAGothic", {}, 100, true));
  EXPECT_NEAR(two.bottom - v.bottom, 100, 0.01);
  EXPECT_NEAR(two.width(), v.width(), 1e-3);
}

TEST(QtFontSource, VerticalTextSetsLatinAndHalfWidthCharactersSideways) {
  QtFontSource fonts;
  const float em = 100;
  // The horizontal line turned a quarter clockwise about its centre line, half the line box
  // (ascent + descent) below the top: a height y there lies at x = half - y.
  const float half = em * (1802 + 401) / 2 / 2048;
  for (const char16_t* text : {u"l", u"ｰ"}) {
    const Box across = Bounds(fonts.Outline(text, u"IPAGothic", {}, em, false));
    const Box down = Bounds(fonts.Outline(text, u"IPAGothic", {}, em, true));
    EXPECT_NEAR(down.left, half - across.bottom, 1e-3);
    EXPECT_NEAR(down.right, half - across.top, 1e-3);
    EXPECT_NEAR(down.top, across.left, 1e-3);
    EXPECT_NEAR(down.bottom, across.right, 1e-3);
  }
  // The tall l lies across the line; half-width characters advance by their own width.
  const Box l = Bounds(fonts.Outline(u"l", u"IPAGothic", {}, em, true));
  EXPECT_GT(l.width(), 3 * l.height());
  const Box ll = Bounds(fonts.Outline(u"ll", u"IPAGothic", {}, em, true));
  EXPECT_NEAR(ll.bottom - l.bottom, em / 2, 0.01);
  // Mixed: the ideograph after the sideways l starts half an em further down.
  const Box mixed = Bounds(fonts.Outline(u"l図", u"IPAGothic", {}, em, true));
  const Box alone = Bounds(fonts.Outline(u"図", u"IPAGothic", {}, em, true));
  EXPECT_NEAR(mixed.bottom - alone.bottom, em / 2, 0.01);
}

TEST(QtFontSource, UnderlineAndStrikeoutAreSolidAcrossTheGlyphs) {
  QtFontSource fonts;
  const float em = 100, start = 0, baseline = em * 1802 / 2048;
  render::FontStyle style;
  style.underline = true;
  style.strikeout = true;
  const render::Path path = fonts.Outline(u"図目", u"IPAGothic", style, em, false);
  const QImage image = Fill(path, 260, 140, 10, 10);
  // IPAGothic: underline 246 below the baseline, 104 thick; strikeout 858 above, 160 thick.
  const int underlineRow = 10 + int(baseline + em * (246 + 52) / 2048);
  const int strikeRow = 10 + int(baseline - em * (858 - 80) / 2048);
  const int x0 = 10 + int(start) + 2, x1 = 10 + int(start + 2 * em) - 2;
  // Drawn with the glyphs' own turning, the lines cross the strokes without holes.
  EXPECT_EQ(test::CountPixels(image, QRect(x0, underlineRow, x1 - x0, 1), test::IsDark), x1 - x0);
  EXPECT_EQ(test::CountPixels(image, QRect(x0, strikeRow, x1 - x0, 1), test::IsDark), x1 - x0);
  // Vertical text: the underline runs down the left of the line.
  const Box glyph = Bounds(fonts.Outline(u"図", u"IPAGothic", {}, em, true));
  render::FontStyle underline;
  underline.underline = true;
  const Box lined = Bounds(fonts.Outline(u"図", u"IPAGothic", underline, em, true));
  EXPECT_LT(lined.left, glyph.left - 1);
  EXPECT_EQ(lined.right, glyph.right);
}

TEST(QtFontSource, BoldAndItalicChangeTheOutline) {
  QtFontSource fonts;
  const Box regular = Bounds(fonts.Outline(u"図", u"IPAGothic", {}, 100, false));
  render::FontStyle bold;
  bold.bold = true;
  render::FontStyle italic;
  italic.italic = true;
  const Box b = Bounds(fonts.Outline(u"図", u"IPAGothic", bold, 100, false));
  const Box i = Bounds(fonts.Outline(u"図", u"IPAGothic", italic, 100, false));
  EXPECT_GT(b.width(), regular.width() + 1);
  // Slanted: the top leans right.
  EXPECT_GT(i.right, regular.right + 5);
}

TEST(QtFontSource, GlyphsMissingFromAFaceComeFromTheDefaultFace) {
  QtFontSource fonts;
  // Whatever Qt matches for an unknown name, an ideograph is drawn.
  EXPECT_FALSE(fonts.Outline(u"図", u"NoSuchFontAnywhere", {}, 100, false).Empty());
  EXPECT_TRUE(fonts.Outline(u"", u"IPAGothic", {}, 100, false).Empty());
}

// The canvas and the real fonts together: the text layout's leading space is taken back once,
// so the first glyph's ink starts at the text's start point, along and down the line alike.
TEST(TextOnTheCanvas, InkStartsAtTheStartPoint) {
  QtFontSource fonts;
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetFontSource(&fonts);
  render::ResetScreen(canvas, 600, 600, 4);
  canvas.SetWindow(0, 0, 0, 60);  // 10 pixels a millimetre: 10 mm characters are 100 pixels
  constexpr double kEm = 100, kTolerance = 0.1 * kEm;
  for (const char16_t* text : {u"図", u"A"}) {
    for (bool vertical : {false, true}) {
      SCOPED_TRACE(testing::Message() << (vertical ? "vertical " : "horizontal ") << ToQString(text).toStdString());
      ImageSurface surface(600, 600, 96);
      canvas.SetGraphics(&surface.graphics());
      render::TDPrnCanvas2d::TextRun run;
      run.startX = 20;
      run.startY = 40;
      run.endX = vertical ? 20 : 50;
      run.endY = vertical ? 10 : 40;
      run.w = run.h = 10;
      run.angle = vertical ? 270 : 0;
      run.text = text;
      run.font = u"ＭＳ ゴシック";
      run.vertical = vertical;
      canvas.DrawTextRun(run);
      canvas.SetGraphics(nullptr);
      const QImage& image = surface.Finish();
      const render::PointF start = canvas.Map(run.startX, run.startY);
      // The first inked column (or row, down a vertical line) after the start point.
      int first = -1;
      for (int along = 0; along < 600 && first < 0; ++along) {
        const QRect line = vertical ? QRect(0, along, 600, 1) : QRect(along, 0, 1, 600);
        if (test::CountPixels(image, line, test::IsNotWhite) > 0) first = along;
      }
      ASSERT_GE(first, 0);
      EXPECT_NEAR(first, vertical ? start.y : start.x, kTolerance);
    }
  }
}

}  // namespace
}  // namespace planovix::platform
