#include <algorithm>
#include <cmath>

#include "render/entity_drawing.h"
#include "render/entity_pens.h"
#include "render/image_lookup.h"
#include "render/line_types.h"
#include "render/text_rules.h"
#include "util/sjis.h"

namespace planovix::render {
namespace {

// Texts smaller than this many points on the screen are shown as their box.
constexpr double kSmallTextPoints = 12;
constexpr uint16_t kVerticalFlag = 0x20;

void DrawTextBox(const model::CDataMoji& text, TDPrnCanvas2d& canvas) { canvas.DrawOutline(text.textBox); }

// Whether the glyphs of a plain text may land on the device. Its box spans the measured width
// along the angle; raised, overlaid and stepped-back glyphs, turned or vertical ones and the
// spread of trailing dots stay within two character sizes of it.
bool GlyphsMayShow(const model::CDataMoji& text, const TDPrnCanvas2d& canvas) {
  double xMin = text.endX, xMax = text.endX, yMin = text.endY, yMax = text.endY;
  for (const model::Point2& p : text.textBox) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  const double margin = 2 * std::max(std::abs(text.charWidth), std::abs(text.charHeight)) +
                        std::abs(text.charSpacing);
  return canvas.MayShow(xMin - margin, yMin - margin, xMax + margin, yMax + margin);
}

void DrawPicture(const model::CDataMoji& text, DrawContext& ctx) {
  TDPrnCanvas2d& canvas = ctx.canvas;
  std::optional<std::filesystem::path> file;
  if (ImageSource* images = canvas.imageSource())
    file = FindImageFile(text, ctx.drawingFolder, *images);
  if (!file) {
    // The screen shows where the missing picture belongs; paper shows nothing.
    if (canvas.printing()) return;
    const double x = text.startX, y = text.startY, w = text.imageWidth, h = text.imageHeight;
    canvas.SetPenColorNumber(text.penColor);
    canvas.SetLineType(kAuxiliaryLineType);
    canvas.DrawLine(x, y, x + w, y);
    canvas.DrawLine(x + w, y, x + w, y + h);
    canvas.DrawLine(x + w, y + h, x, y + h);
    canvas.DrawLine(x, y + h, x, y);
    return;
  }
  canvas.DrawImage(text.startX, text.startY, text.imageWidth, text.imageHeight, text.textAngle,
                   text.cropX, text.cropY, text.cropScale, *file);
}

}  // namespace

void Draw(const model::CDataMoji& text, DrawContext& ctx, const DrawFlags& flags) {
  TDPrnCanvas2d& canvas = ctx.canvas;
  const Tint tint = TintOf(text, ctx, flags);
  switch (tint) {
    case Tint::Selected:
      canvas.SetPenRGB(kSelectedColor);
      canvas.SetBrushRGB(kSelectedColor);
      canvas.SetLineType(1);
      break;
    case Tint::Grey:
      canvas.SetPenRGB(kDisplayOnlyColor);
      canvas.SetBrushRGB(kDisplayOnlyColor);
      break;
    case Tint::Own:
      canvas.SetPenColorNumber(text.penColor);
      canvas.SetBrushColorNumber(text.penColor);
      canvas.SetLineType(1);
      break;
  }
  const bool selected = tint == Tint::Selected;

  if (selected) {
    DrawTextBox(text, canvas);
    if (text.isImage) {
      canvas.DrawImageFrame(text.startX, text.startY, text.imageWidth, text.imageHeight,
                            text.textAngle);
      return;
    }
  }
  if (!text.isImage && !selected && !canvas.printing()) {
    const double m = std::min(text.charWidth, text.charHeight);
    if (std::abs(canvas.ky() * m * 96 / 25.4) < kSmallTextPoints) {
      DrawTextBox(text, canvas);
      return;
    }
  }
  if (text.text.empty()) return;
  if (text.isImage) {
    DrawPicture(text, ctx);
    return;
  }

  // Laying out glyphs is the costly part of a drawing; texts wholly off the device are spared
  // it once their colours are set, as those carry over to the next entity.
  if (!GlyphsMayShow(text, canvas)) return;
  const std::optional<PreparedText> prepared =
      PrepareText(text.text, text.charWidth, text.charHeight, text.charSpacing, text.textAngle);
  if (!prepared) return;
  const std::u16string font = util::SjisToUtf16(text.fontName);
  TDPrnCanvas2d::TextRun run;
  run.startX = text.startX;
  run.startY = text.startY;
  run.endX = text.endX;
  run.endY = text.endY;
  run.w = prepared->w;
  run.h = text.charHeight;
  run.s = prepared->s;
  run.angle = text.textAngle;
  run.text = prepared->text;
  run.font = font;
  run.textKind = text.textKind;
  run.vertical = (text.attributeFlags & kVerticalFlag) != 0;
  canvas.DrawTextRun(run);
}

}  // namespace planovix::render
