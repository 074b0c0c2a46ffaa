#include "dxf/fill_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/data_solid.h"
#include "render/arc_points.h"

namespace planovix::dxf {
namespace {

using model::Point2;

constexpr double kTwoPi = 2 * std::numbers::pi;
// Elliptic arcs are followed in chords of π/kChordSteps: a degree and less.
constexpr int kChordSteps = 180;
// Below this radius an arc holds no points.
constexpr double kSmallestRadius = 1e-6;
// Ends closer than this meet without a joining line.
constexpr double kJoinTolerance = 1e-9;

// The shapes of a sector solid, by its shape value.
constexpr int kShapeSector = 0;
constexpr int kShapeSectorToo = 100;
constexpr int kShapeSegment = 5;
constexpr int kShapeCorner = -1;

int ShapeParameter(double value) {
  return std::abs(value) < 2147483647.0 ? static_cast<int>(value) : 2147483647;
}

double Cross(Point2 a, Point2 b) { return a.x * b.y - a.y * b.x; }

// Collects pieces and joins each to the one before by a line where their ends differ.
class Loop {
 public:
  void Through(Point2 p) {
    JoinTo(p);
    last_ = p;
    started_ = true;
  }

  // The arc of centre (cx, cy), radius r, flatness f and tilt h from angle a0 to a1 (a1 below
  // a0 gains a turn, more than a turn is one turn), mirrored about the horizontal through the
  // centre when m is -1, travelled backwards when `reversed`. Whether anything was added.
  bool Arc(double cx, double cy, double r, double f, double a0, double a1, double h, double m,
           bool reversed) {
    if (!(r >= kSmallestRadius) || !std::isfinite(a0) || !std::isfinite(a1)) return false;
    if (a1 < a0) a1 += kTwoPi;
    a1 = std::min(a1, a0 + kTwoPi);
    if (f == 1 && m == 1) {
      const Point2 p0 = render::EllipsePoint(cx, cy, r, 1, a0, h);
      const Point2 p1 = render::EllipsePoint(cx, cy, r, 1, a1, h);
      JoinTo(reversed ? p1 : p0);
      pieces_.push_back(OutlinePiece::Arc({cx, cy}, r, a0 + h, a1 + h, !reversed));
      last_ = reversed ? p0 : p1;
      started_ = true;
      return true;
    }
    std::vector<Point2> points;
    render::ArcPoints(kChordSteps, cx, cy, r, f, a0, a1, h, m, points);
    if (points.empty()) return false;
    if (reversed) std::reverse(points.begin(), points.end());
    for (const Point2& p : points) Through(p);
    return true;
  }

  // Closes the loop back to its first point.
  std::vector<OutlinePiece> Close() {
    if (pieces_.empty()) return {};
    const OutlinePiece& first = pieces_.front();
    Point2 start = first.from;
    if (first.kind == OutlinePiece::Kind::Arc) {
      const double a = first.counterClockwise ? first.start : first.end;
      start = {first.centre.x + first.radius * std::cos(a),
               first.centre.y + first.radius * std::sin(a)};
    }
    JoinTo(start);
    return std::move(pieces_);
  }

 private:
  void JoinTo(Point2 p) {
    if (started_ && std::hypot(p.x - last_.x, p.y - last_.y) > kJoinTolerance)
      pieces_.push_back(OutlinePiece::Line(last_, p));
  }

  std::vector<OutlinePiece> pieces_;
  Point2 last_;
  bool started_ = false;
};

// The point where the tangents at both ends of an arc of at most half a turn meet.
bool CornerPoint(double cx, double cy, double r, double f, double start, double end, double h,
                 Point2& corner) {
  if (end < start) end += kTwoPi;
  if (std::nearbyint((end - start) / kTwoPi) != 0) return false;
  const Point2 p0 = render::EllipsePoint(cx, cy, r, f, start, h);
  const Point2 p1 = render::EllipsePoint(cx, cy, r, f, end, h);
  const Point2 d0 = render::EllipseTangent(r, f, start, h);
  const Point2 d1 = render::EllipseTangent(r, f, end, h);
  const double cross = Cross(d0, d1);
  if (!(std::abs(cross) > 1e-12 * std::hypot(d0.x, d0.y) * std::hypot(d1.x, d1.y))) return false;
  const double t = Cross({p1.x - p0.x, p1.y - p0.y}, d1) / cross;
  corner = {p0.x + t * d0.x, p0.y + t * d0.y};
  return true;
}

}  // namespace

std::vector<OutlinePiece> FillOutline(const model::CDataSolid& solid) {
  const std::array<double, 8>& v = solid.values;
  for (double value : v)
    if (!std::isfinite(value)) return {};
  const double cx = v[0], cy = v[1], r = v[2], f = v[3], h = v[4];
  double start = v[5], end = v[5] + v[6];
  if (v[6] < 0) std::swap(start, end);
  Loop loop;
  // The inner edge of a ring or band runs the same way round as the outer one: a mirrored
  // (negative) flatness turns the outer edge clockwise.
  const double innerMirror = f < 0 ? -1 : 1;
  switch (solid.penStyle) {
    case model::CDataSolid::kSector:
      switch (ShapeParameter(v[7])) {
        case kShapeSector:
        case kShapeSectorToo:
          loop.Through({cx, cy});
          loop.Arc(cx, cy, r, f, start, end, h, 1, false);
          break;
        case kShapeSegment: loop.Arc(cx, cy, r, f, start, end, h, 1, false); break;
        case kShapeCorner: {
          Point2 corner;
          if (!CornerPoint(cx, cy, r, f, start, end, h, corner)) return {};
          loop.Through(corner);
          loop.Arc(cx, cy, r, f, start, end, h, 1, false);
          break;
        }
        default: return {};
      }
      break;
    case model::CDataSolid::kRing:
      if (!loop.Arc(cx, cy, r, f, start, end, h, 1, false)) return {};
      if (!loop.Arc(cx, cy, v[7], f, start, end, h, innerMirror, true)) loop.Through({cx, cy});
      break;
    case model::CDataSolid::kBand: {
      if (!(r >= kSmallestRadius) || !(v[7] >= kSmallestRadius)) return {};
      if (!loop.Arc(cx, cy, r, f, start, end, h, 1, false)) return {};
      // The inner edge keeps the band's width on both axes.
      const double innerMinor = r * f - (r - v[7]);
      if (!(innerMinor > 0) ||
          !loop.Arc(cx, cy, v[7], innerMinor / v[7], start, end, h, innerMirror, true))
        loop.Through({cx, cy});
      break;
    }
    default: return {};
  }
  return loop.Close();
}

}  // namespace planovix::dxf
