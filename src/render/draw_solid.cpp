#include <cmath>

#include "render/entity_drawing.h"
#include "render/entity_pens.h"

namespace planovix::render {
namespace {

// The shape parameter of the ellipse kinds as the integer it was written as; values no
// integer can hold select no shape.
int ShapeParameter(double value) {
  return std::abs(value) < 2147483647.0 ? static_cast<int>(value) : 2147483647;
}

// The shapes of kSector, by its shape parameter.
constexpr int kShapeSector = 0;
constexpr int kShapeSectorToo = 100;
constexpr int kShapeSegment = 5;
constexpr int kShapeCorner = -1;

}  // namespace

void Draw(const model::CDataSolid& solid, DrawContext& ctx, const DrawFlags& flags) {
  TDPrnCanvas2d& canvas = ctx.canvas;
  // Fills keep their colours in monochrome output: only the pen turns black.
  switch (TintOf(solid, ctx, flags)) {
    case Tint::Selected:
      canvas.SetPenRGB(kSelectedColor);
      canvas.SetLineType(1);
      canvas.SetBrushRGB(kSelectedColor);
      break;
    case Tint::Grey:
      canvas.SetPenRGB(kDisplayOnlyColor);
      canvas.SetLineType(1);
      canvas.SetBrushRGB(kDisplayOnlyColor);
      break;
    case Tint::Own:
      if (solid.penColor <= 9) {
        canvas.SetBrushColorNumber(solid.penColor);
      } else if (solid.penColor == model::CDataSolid::kOwnColorPen) {
        canvas.SetPenRGB(solid.solidColor);
        canvas.SetBrushRGB(solid.solidColor);
      }
      // Any other pen colour fills with whatever the previous entity left.
      break;
  }

  const std::array<double, 8>& v = solid.values;
  if (solid.penStyle <= model::CDataSolid::kLastQuad) {
    const std::array<model::Point2, 4> corners{
        {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}}};
    canvas.FillQuad(corners);
    return;
  }
  const double cx = v[0], cy = v[1], r = v[2], flatness = v[3], tilt = v[4];
  double start = v[5], end = v[5] + v[6];
  if (v[6] < 0) std::swap(start, end);
  switch (solid.penStyle) {
    case model::CDataSolid::kSector:
      switch (ShapeParameter(v[7])) {
        case kShapeSector:
        case kShapeSectorToo: canvas.FillArcSector(cx, cy, r, flatness, start, end, tilt); break;
        case kShapeSegment: canvas.FillArcSegment(cx, cy, r, flatness, start, end, tilt); break;
        case kShapeCorner: canvas.FillArcCorner(cx, cy, r, flatness, start, end, tilt); break;
        default: break;
      }
      break;
    case model::CDataSolid::kRing: canvas.FillArcRing(cx, cy, r, v[7], flatness, start, end, tilt); break;
    case model::CDataSolid::kBand: canvas.FillArcBand(cx, cy, r, v[7], flatness, start, end, tilt); break;
    case model::CDataSolid::kArcOutline: canvas.DrawArc(cx, cy, r, flatness, start, end, tilt); break;
    default: break;
  }
}

}  // namespace planovix::render
