/*
 * Chooses the tint, pen and width an entity is drawn with. For lines and arcs, ApplyEntityLinePen
 * compares the wanted pen with the one kept in the context and, on a difference, sets width,
 * colour and line type and records them. Points and fills take only the tint from here.
 */
#include "render/entity_pens.h"

namespace planovix::render {
namespace {

size_t PenIndex(int penColor) { return static_cast<size_t>(penColor) % model::kPenCount; }

}  // namespace

Tint TintOf(const model::CData& entity, const DrawContext& ctx, const DrawFlags& flags) {
  // Selection is tested first, so it wins over grey and holds on paper too.
  if (SelectionOf(entity, flags) != 0) return Tint::Selected;
  if (flags.displayOnly && !ctx.canvas.printing()) return Tint::Grey;
  return Tint::Own;
}

void ApplyLinePen(const model::CData& entity, Tint tint, TDPrnCanvas2d& canvas, int lineType) {
  switch (tint) {
    case Tint::Selected:
      canvas.SetPenRGB(kSelectedColor);
      canvas.SetLineType(1);
      return;
    case Tint::Grey: canvas.SetPenRGB(kDisplayOnlyColor); break;
    case Tint::Own: canvas.SetPenColorNumber(entity.penColor); break;
  }
  canvas.SetLineType(lineType);
}

void ApplyEntityLinePen(const model::CData& entity, int lineType, DrawContext& ctx, const DrawFlags& flags) {
  TDPrnCanvas2d& canvas = ctx.canvas;
  const Tint tint = TintOf(entity, ctx, flags);
  DrawContext::KeptLinePen& kept = ctx.keptLinePen;
  // A changed generation means the canvas's pen was altered elsewhere, so equal values alone are
  // not enough.
  const bool same = !canvas.printing() && kept.generation == canvas.penGeneration() &&
                    kept.penColor == entity.penColor && kept.lineType == lineType &&
                    kept.tint == static_cast<int>(tint);
  if (same) return;
  canvas.SetPenWidth(EntityPenWidth(ctx, entity.penColor, lineType));
  ApplyLinePen(entity, tint, canvas, lineType);
  // The generation is read after the setters, so it covers their own changes.
  kept = {entity.penColor, lineType, static_cast<int>(tint), canvas.penGeneration()};
}

double EntityPenWidth(const DrawContext& ctx, int penColor, int lineType) {
  const TDPrnCanvas2d& canvas = ctx.canvas;
  if (!canvas.printing()) return ctx.settings.screenPenWidth[PenIndex(penColor)];
  double v = ctx.settings.printPenWidth[PenIndex(penColor)];
  if (penColor > 100 || lineType > 30) v /= 100;
  if (ctx.realWidthMode) return v * 0.01;
  // Dots become millimetres: 6 dots at 600 per inch give 0.254.
  return v / (canvas.resolution() / 25.4);
}

double PointDiameter(const DrawContext& ctx, int penColor) {
  if (!ctx.canvas.printing()) return 1;
  const double radius = ctx.settings.pointRadius[PenIndex(penColor)];
  // Zero, negative or above 100 falls back to 0.3.
  return radius > 0 && radius <= 100 ? radius : 0.3;
}

}  // namespace planovix::render
