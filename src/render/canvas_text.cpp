// Text runs with their control sequences, and single glyphs as filled outlines.
#include <cmath>
#include <numbers>

#include "model/text_string.h"
#include "render/canvas.h"
#include "render/full_width.h"

namespace planovix::render {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

struct Vec {
  double x = 0, y = 0;
  Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
  Vec operator*(double f) const { return {x * f, y * f}; }
  PointF ToPoint() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

}  // namespace

void TDPrnCanvas2d::SetTextStyle(bool bold, bool italic, bool underline, bool strikeout,
                                 std::u16string_view font) {
  style_.switches = {bold, italic, underline, strikeout};
  style_.font = font.empty() ? std::u16string(kDefaultFontFace) : std::u16string(font);
}

PointF TDPrnCanvas2d::DrawTextRun(const TextRun& run) {
  const PointF start = Map(run.startX, run.startY);
  const PointF end = Map(run.endX, run.endY);
  // The glyphs turn with the run's direction on the device.
  double glyphAngle = 0;
  const double ddx = static_cast<double>(end.x) - start.x,
               ddy = static_cast<double>(end.y) - start.y;
  if (std::hypot(ddx, ddy) >= 1e-6) {
    glyphAngle = std::atan2(ddy, ddx) * kDegrees;
    if (glyphAngle < 0) glyphAngle += 360;
  }

  const double wd = std::abs(run.w * kx_), sd = std::abs(run.s * ky_), hd = std::abs(run.h * ky_);
  const double theta = run.angle / kDegrees;
  const double mag = magnification_;
  // Device y grows downwards, so the model's counter-clockwise angle turns the other way.
  const Vec full{(wd + sd) * std::cos(theta) * mag, -(wd + sd) * std::sin(theta) * mag};
  const Vec up{-hd * std::sin(theta) * mag, -hd * std::cos(theta) * mag};

  SetTextStyle(false, false, false, false, run.font);
  if (run.textKind >= 20000) style_.switches.bold = true;
  if (run.textKind >= 30000) style_.switches.italic = true;
  // A "^&" with no "^!" or the like before it in this text restores the text's own style,
  // not whatever an earlier text happened to save.
  savedStyle_ = style_;

  const std::u16string_view text = run.text;
  Vec pen{start.x, start.y};
  PointF last = start;
  auto glyph = [&](Vec at, double w, double h, std::u16string_view chars) {
    if (chars.empty()) return;
    last = at.ToPoint();
    DrawGlyph(last, glyphAngle, w, h, run.s, style_.font, chars, run.vertical);
  };
  // The small characters of "^d" and its kin are drawn in their full-width forms.
  auto small = [&](Vec at, char16_t t) {
    std::u16string wide = model::IsHalfWidth(t) ? ToFullWidth(t) : std::u16string(1, t);
    if (wide.empty()) wide.assign(1, t);
    glyph(at, run.w / 2, run.h / 2, wide);
  };

  for (const model::TextStep& step : model::ParseTextSteps(text)) {
    const size_t i = step.start;
    if (step.kind == model::TextStep::Kind::Glyph) {
      glyph(pen, run.w, run.h, text.substr(i, 1));
    } else if (step.kind == model::TextStep::Kind::Sequence) {
      const char16_t r = text[i + 1];
      const bool hasT = step.length >= 3;
      const char16_t t = hasT ? text[i + 2] : u'\0';
      switch (r) {
        case u'd':
          if (hasT) small(pen, t);
          break;
        case u'u':
          if (hasT) small(pen + up * 0.5, t);
          break;
        case u'c':
          if (hasT) small(pen + up * 0.25, t);
          break;
        case u'o':
          if (hasT) small(pen - full + full * 0.25 + up * 0.25, t);
          break;
        case u'b':
          if (hasT) glyph(pen - full * 0.625, run.w, run.h, text.substr(i + 2, 1));
          break;
        case u'B':
          if (hasT) glyph(pen - full * 0.375, run.w, run.h, text.substr(i + 2, 1));
          break;
        case u'n':
          if (hasT) glyph(pen - full * 0.5, run.w, run.h, text.substr(i + 2, 1));
          break;
        case u'!':
          SaveTextStyle();
          style_.switches.bold = true;
          break;
        case u'/':
          SaveTextStyle();
          style_.switches.italic = true;
          break;
        case u'_':
          SaveTextStyle();
          style_.switches.underline = true;
          break;
        case u'-':
          SaveTextStyle();
          style_.switches.strikeout = true;
          break;
        case u'#':
          SaveTextStyle();
          style_.switches = {};
          break;
        case u'\\':
          SaveTextStyle();
          style_.font = kDefaultFontFace;
          break;
        case u'&': RestoreTextStyle(); break;
        case u'%':
          if (run.textKind > 0) style_.switches.bold = true;
          if (run.textKind > 2) style_.switches.italic = true;
          break;
        case u'w': {
          // A pair of half-width characters shares one small cell; a single one before a
          // full-width character sits a little further on.
          const bool pair = step.length == 4 || i + 3 >= text.size();
          const Vec at = pen - full + full * (pair ? 0.2 : 0.3) + up * 0.25;
          glyph(at, run.w / 2, run.h / 2, text.substr(i + 2, pair ? 2 : 1));
          break;
        }
        case u'$': SetBrushColorNumber(t >= u'1' && t <= u'8' ? t - u'0' : 1); break;
        default:  // "^*" and "^^" only switch the sequences, which the walk has done
          break;
      }
    }
    if (step.advance == model::TextAdvance::Full) pen = pen + full;
    if (step.advance == model::TextAdvance::Half) pen = pen + full * 0.5;
  }
  return last;
}

// The spacing `s` is laid out by the run, between glyphs; one glyph has no use for it.
void TDPrnCanvas2d::DrawGlyph(PointF position, double angle, double w, double h,
                              [[maybe_unused]] double s, std::u16string_view font,
                              std::u16string_view chars, bool vertical) {
  if (magnification_ != 1) {
    w *= magnification_;
    h *= magnification_;
  }
  const double hd = std::abs(h * ky_);
  if (!(h > 1)) return;
  if (!fonts_ || chars.empty()) return;
  const std::optional<FamilyMetrics> metrics = fonts_->Metrics(font);
  if (!metrics || metrics->emHeight == 0) return;
  const double A = metrics->cellAscent, D = metrics->cellDescent, E = metrics->emHeight,
               Ls = metrics->lineSpacing;
  // The line height of the font at this em size.
  const double F = hd * Ls / E;

  // The offsets are made for a layout that puts the bottom of a horizontal line box (a
  // vertical line box's left edge) on the given point, and that leaves 1/6 em before the
  // first glyph of a horizontal line, which dx takes back. The outlines come relative to the
  // line box and without any leading space, so the line box and that one padding are added
  // here. In vertical text dx works across the line: nothing is added along it, so a vertical
  // text starts at its start point as a horizontal one does.
  const double padding = hd / 6;
  double dx = -0.17 * F, dy = 0, rotationOffset = 0;
  Vec origin;
  if (!vertical) {
    dy = F * ((((Ls - E) * Ls / E - D) * 2 + A) / E) * (25.4 / graphics_->DpiY());
    if (baselineShift_) dy += 0.1 * F;
    origin = {dx + padding, dy - F};
  } else {
    rotationOffset = 90;
    if (baselineShift_) dy += 0.1 * F;
    origin = {dx + F / 2, dy};
  }

  const Affine transform = Affine::Translation(origin.x, origin.y)
                               .Then(Affine::Scaling(w / h, 1))
                               .Then(Affine::Rotation(angle - rotationOffset))
                               .Then(Affine::Translation(position.x, position.y));
  if (monochrome_) brush_ = {255, 0, 0, 0};
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  if (graphics_->DrawText({chars, font, style_.switches, static_cast<float>(hd), vertical}, transform, brush_)) {
    ++pointsDrawn_;
    return;
  }
  Path path = fonts_->Outline(chars, font, style_.switches, static_cast<float>(hd), vertical);
  if (path.Empty()) return;
  path.Transform(transform);
  EmitPath(path, true);
}

}  // namespace planovix::render
