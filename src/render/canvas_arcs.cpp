// Arcs, the arc fills of solids, quadrilateral fills and points.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "render/arc_points.h"
#include "render/level_of_detail.h"
#include "render/canvas.h"

namespace planovix::render {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Steps of π/n: outlines are finer than fills of the same size.
int OutlineSteps(double p) { return p < 10 ? 5 : p < 100 ? 50 : p < 500 ? 250 : 500; }
int FillSteps(double p) { return p < 10 ? 5 : p < 100 ? 20 : p < 500 ? 80 : 320; }

// Raises `end` by whole turns until it is not below `start`, in one step so that absurd
// angles cannot keep the loop going.
double RaisedEnd(double start, double end) {
  if (end < start) end += kTwoPi * std::ceil((start - end) / kTwoPi);
  return end;
}

double Cross(model::Point2 a, model::Point2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

double TDPrnCanvas2d::ArcDeviceSize(double r) const {
  double p = std::abs(r * ky_ * magnification_);
  if (printing_) p *= resolution_;
  return p;
}

void TDPrnCanvas2d::FillModelPolygon(std::span<const model::Point2> points) {
  if (points.size() <= 2) return;
  std::vector<PointF> device;
  device.reserve(points.size());
  for (const model::Point2& p : points) device.push_back(Map(p.x, p.y));
  if (levelOfDetail_) {
    if (OffDevice(device)) return;
    if (const std::optional<Dot> dot = FillDot(device)) {
      EmitInk(dot->at, dot->coverage, brush_);
      return;
    }
  }
  EmitPolygon(device);
}

void TDPrnCanvas2d::DrawArc(double cx, double cy, double r, double flatness, double start,
                            double end, double tilt) {
  const double p = ArcDeviceSize(r);
  if (!(p >= 1)) return;
  // An arc wholly off the device, or off the rows a band draws, draws nothing: its points are
  // not worked out. Its box reaches beyond the ellipse by the pen's half width and a drawn unit
  // of smoothing.
  const double reach = std::max(std::abs(r), std::abs(r * flatness)) +
                       (pen_.width / 2 + 1) / std::abs(ky_ * magnification_);
  if (!MayShow(cx - reach, cy - reach, cx + reach, cy + reach)) return;
  const int n = OutlineSteps(p);
  end = RaisedEnd(start, end);
  // An arc of a single chord is not drawn, on any output.
  if (ArcChordCount(n, start, end) <= 1) return;
  std::vector<model::Point2> points;
  if (graphics_->KeepsCurves()) {
    ArcCurvePoints(cx, cy, r, flatness, start, end, tilt, ArcCurveStep(p), points);
    if (points.empty()) return;
    Path path;
    path.MoveTo(Map(points[0].x, points[0].y));
    for (size_t i = 1; i + 2 < points.size(); i += 3)
      path.CubicTo(Map(points[i].x, points[i].y), Map(points[i + 1].x, points[i + 1].y),
                   Map(points[i + 2].x, points[i + 2].y));
    EmitPath(path, false);
    return;
  }
  ArcPoints(n, cx, cy, r, flatness, start, end, tilt, 1, points);
  if (points.size() <= 2) return;
  std::vector<PointF> device;
  device.reserve(points.size());
  for (const model::Point2& q : points) device.push_back(Map(q.x, q.y));
  StrokeDevice(device);
}

void TDPrnCanvas2d::FillQuad(std::span<const model::Point2, 4> corners) {
  FillModelPolygon(corners);
}

void TDPrnCanvas2d::FillArcSector(double cx, double cy, double r, double flatness, double start,
                                  double end, double tilt) {
  FillArcPoints(true, cx, cy, r, flatness, start, end, tilt);
}

void TDPrnCanvas2d::FillArcSegment(double cx, double cy, double r, double flatness, double start,
                                   double end, double tilt) {
  FillArcPoints(false, cx, cy, r, flatness, start, end, tilt);
}

void TDPrnCanvas2d::FillArcPoints(bool withCentre, double cx, double cy, double r,
                                  double flatness, double start, double end, double tilt) {
  const double p = ArcDeviceSize(r);
  if (!(p >= 1)) return;
  std::vector<model::Point2> points;
  if (withCentre) points.push_back({cx, cy});
  ArcPoints(FillSteps(p), cx, cy, r, flatness, start, end, tilt, 1, points);
  FillModelPolygon(points);
}

void TDPrnCanvas2d::FillArcCorner(double cx, double cy, double r, double flatness, double start,
                                  double end, double tilt) {
  const double p = ArcDeviceSize(r);
  if (!(p >= 1)) return;
  if (end < start) end += kTwoPi;
  // Up to half a turn only: the corner is where the end tangents meet. nearbyint rounds a
  // half to even, so exactly half a turn still counts.
  if (std::nearbyint((end - start) / kTwoPi) != 0) return;
  constexpr int kCornerSteps = 55;

  const model::Point2 p0 = EllipsePoint(cx, cy, r, flatness, start, tilt);
  const model::Point2 p1 = EllipsePoint(cx, cy, r, flatness, end, tilt);
  const model::Point2 d0 = EllipseTangent(r, flatness, start, tilt);
  const model::Point2 d1 = EllipseTangent(r, flatness, end, tilt);
  const double cross = Cross(d0, d1);
  if (!(std::abs(cross) > 1e-12 * std::hypot(d0.x, d0.y) * std::hypot(d1.x, d1.y))) return;
  const double t = Cross({p1.x - p0.x, p1.y - p0.y}, d1) / cross;

  std::vector<model::Point2> points{{p0.x + t * d0.x, p0.y + t * d0.y}};
  ArcPoints(kCornerSteps, cx, cy, r, flatness, start, end, tilt, 1, points);
  FillModelPolygon(points);
}

namespace {

// The outer arc followed by the inner one backwards. The inner arc runs the same way round
// as the outer one.
void AppendInnerReversed(std::vector<model::Point2>& polygon, size_t outerCount, double cx,
                         double cy, int n, double r2, double f2, bool inner, double start,
                         double end, double tilt) {
  double m = 1;
  if (outerCount >= 2) {
    const model::Point2 a{polygon[0].x - cx, polygon[0].y - cy};
    const model::Point2 b{polygon[1].x - cx, polygon[1].y - cy};
    if (Cross(a, b) < 0) m = -1;
  }
  std::vector<model::Point2> innerPoints;
  if (inner) ArcPoints(n, cx, cy, r2, f2, start, end, tilt, m, innerPoints);
  if (innerPoints.empty()) innerPoints.push_back({cx, cy});
  polygon.insert(polygon.end(), innerPoints.rbegin(), innerPoints.rend());
}

}  // namespace

void TDPrnCanvas2d::FillArcRing(double cx, double cy, double r, double r2, double flatness,
                                double start, double end, double tilt) {
  const double p = ArcDeviceSize(r);
  if (!(p >= 1)) return;
  const int n = FillSteps(p);
  std::vector<model::Point2> polygon;
  ArcPoints(n, cx, cy, r, flatness, start, end, tilt, 1, polygon);
  AppendInnerReversed(polygon, polygon.size(), cx, cy, n, r2, flatness, true, start, end, tilt);
  FillModelPolygon(polygon);
}

void TDPrnCanvas2d::FillArcBand(double cx, double cy, double r, double r2, double flatness,
                                double start, double end, double tilt) {
  const double p = ArcDeviceSize(r);
  if (!(p >= 1)) return;
  if (!(r >= 1e-6) || !(r2 >= 1e-6)) return;
  const int n = FillSteps(p);
  std::vector<model::Point2> polygon;
  ArcPoints(n, cx, cy, r, flatness, start, end, tilt, 1, polygon);
  // The inner edge keeps the band's width on both axes: its minor semi-axis is the outer one
  // less the same amount the radius lost.
  const double innerMinor = r * flatness - (r - r2);
  AppendInnerReversed(polygon, polygon.size(), cx, cy, n, r2, innerMinor / r2, innerMinor > 0,
                      start, end, tilt);
  FillModelPolygon(polygon);
}

void TDPrnCanvas2d::DrawPoint(double x, double y, double diameter) {
  lastPoint_ = {x, y};
  if (std::abs(ky_) < 0.1) return;
  const PointF center = Map(x, y);
  if (monochrome_) brush_ = {255, 0, 0, 0};
  const float d = static_cast<float>(diameter);
  if (levelOfDetail_ && d <= kDotSize) {
    if (d > 0 && !OffDevice(std::span(&center, 1))) {
      EmitInk(center, std::numbers::pi_v<float> / 4 * d * d, brush_);
    }
    return;
  }
  EmitDot(center, d);
}

}  // namespace planovix::render
