/*
 * Brings shapes that reach far beyond the output down to a box around it. Polygons are cut against
 * the four sides in turn, each pass working on the result of the one before; polylines are cut
 * segment by segment into separate pieces. Paths are first turned into figures of straight chords,
 * which can then be cut in the same two ways. Nothing is kept between calls, and the canvas checks
 * that its points are finite before it cuts them.
 */
#include "render/device_clip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace planovix::render {
namespace {

struct Point {
  double x, y;
};

Point Lerp(Point a, Point b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }
Point ToPoint(PointF p) { return {p.x, p.y}; }
PointF ToPointF(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// One side of the box: a point is inside when Distance >= 0.
struct Edge {
  int axis;     // 0: x, 1: y
  double at;    // the coordinate of the side
  double sign;  // +1 keeps what lies above `at`, -1 what lies below
  double Distance(Point p) const { return sign * ((axis == 0 ? p.x : p.y) - at); }
};

// Sutherland–Hodgman against one side.
std::vector<Point> ClipAgainst(const std::vector<Point>& in, const Edge& edge) {
  std::vector<Point> out;
  if (in.empty()) return out;
  out.reserve(in.size() + 4);
  // Starting from the last point treats the closing edge like the others, so the polygon need not
  // repeat its first point.
  Point previous = in.back();
  double dPrevious = edge.Distance(previous);
  for (const Point& current : in) {
    const double d = edge.Distance(current);
    // The signs differ here, so the divisor cannot be 0. With distances -30 and 10 the crossing
    // lies at -30 / -40 = 0.75 of the edge. It goes in before the current point, which keeps the
    // outline's order.
    if ((d >= 0) != (dPrevious >= 0)) {
      // On the side itself, not a rounding error off it.
      Point crossing = Lerp(previous, current, dPrevious / (dPrevious - d));
      (edge.axis == 0 ? crossing.x : crossing.y) = edge.at;
      out.push_back(crossing);
    }
    if (d >= 0) out.push_back(current);
    previous = current;
    dPrevious = d;
  }
  return out;
}

// The parameters [t0, t1] of the segment a→b inside the box (Liang–Barsky); false when none.
bool ClipSegment(Point a, Point b, const DeviceBox& box, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // Inside side i means t * p[i] <= q[i], the sides being left, right, top, bottom. For x from -50
  // to 150 and a box from 0 to 100, left gives -50 / -200 = 0.25 and right 150 / 200 = 0.75.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    // Equality passes, so a segment that only touches the box counts as inside. After false, t0
    // and t1 are half worked out and not to be used.
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool AllFinite(std::span<const PointF> points) {
  return std::all_of(points.begin(), points.end(),
                     [](PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

bool AllWithin(std::span<const PointF> points, const DeviceBox& box) {
  return std::all_of(points.begin(), points.end(), [&](PointF p) { return box.Contains(p); });
}

// The result may have fewer than three points or none, so callers check its size before filling.
std::vector<PointF> ClipPolygon(std::span<const PointF> polygon, const DeviceBox& box) {
  std::vector<Point> clipped;
  clipped.reserve(polygon.size());
  for (PointF p : polygon) clipped.push_back(ToPoint(p));
  for (const Edge& edge : {Edge{0, box.left, 1}, Edge{0, box.right, -1}, Edge{1, box.top, 1},
                           Edge{1, box.bottom, -1}}) {
    clipped = ClipAgainst(clipped, edge);
  }
  std::vector<PointF> out;
  out.reserve(clipped.size());
  for (const Point& p : clipped) out.push_back(ToPointF(p));
  return out;
}

// A piece that enters the box starts a whole number of periods along the line, so a pattern
// repeating at that length and restarted there falls as on the uncut line. A period of 0 starts it
// at the cut.
std::vector<std::vector<PointF>> ClipPolyline(std::span<const PointF> polyline, const DeviceBox& box,
                                              double period) {
  std::vector<std::vector<PointF>> pieces;
  if (polyline.size() < 2) return pieces;
  // Distance along the line at each point.
  std::vector<double> along(polyline.size(), 0);
  for (size_t i = 1; i < polyline.size(); ++i) {
    along[i] = along[i - 1] + std::hypot(double(polyline[i].x) - polyline[i - 1].x,
                                         double(polyline[i].y) - polyline[i - 1].y);
  }
  // The point `s` along the line, no later than segment `last`.
  auto pointAlong = [&](double s, size_t last, size_t& segment) {
    // Walks back to the segment holding `s` and reports it, so that the caller can add the corners
    // passed on the way.
    segment = last;
    while (segment > 0 && along[segment] > s) --segment;
    const double length = along[segment + 1] - along[segment];
    const double t = length > 0 ? std::clamp((s - along[segment]) / length, 0.0, 1.0) : 0.0;
    return Lerp(ToPoint(polyline[segment]), ToPoint(polyline[segment + 1]), t);
  };

  // Points into `pieces`, whose growth may move its elements; it is therefore set anew right after
  // each emplace_back.
  std::vector<PointF>* open = nullptr;  // the piece that the previous segment left inside
  for (size_t i = 0; i + 1 < polyline.size(); ++i) {
    const Point a = ToPoint(polyline[i]), b = ToPoint(polyline[i + 1]);
    double t0, t1;
    if (!ClipSegment(a, b, box, t0, t1)) {
      open = nullptr;
      continue;
    }
    if (!open || t0 > 0) {
      pieces.emplace_back();
      open = &pieces.back();
      const double length = along[i + 1] - along[i];
      double start = along[i] + t0 * length;
      // With a period of 10, an entry at 1037 starts the piece at 1030, 7 units before the box.
      if (period > 0) start = std::floor(start / period) * period;
      size_t segment;
      open->push_back(ToPointF(pointAlong(start, i, segment)));
      // The corners between the piece's start and this segment, outside the box.
      for (size_t k = segment + 1; k <= i; ++k) open->push_back(polyline[k]);
    }
    open->push_back(ToPointF(Lerp(a, b, t1)));
    if (t1 < 1) open = nullptr;
  }
  return pieces;
}

std::vector<Figure> FlattenPath(const Path& path) {
  // Chords per curve: fine enough for the few outputs and shapes that would rather have lines.
  constexpr int kChords = 16;
  auto at = [](float t, std::initializer_list<PointF> control) {
    // De Casteljau over the control points.
    std::vector<PointF> p(control);
    // Working in place is sound because p[i + 1] still holds the previous level's value when p[i]
    // is replaced.
    for (size_t level = p.size() - 1; level > 0; --level)
      for (size_t i = 0; i < level; ++i) p[i] = {p[i].x + t * (p[i + 1].x - p[i].x), p[i].y + t * (p[i + 1].y - p[i].y)};
    return p[0];
  };
  std::vector<Figure> figures;
  Figure figure;
  auto flush = [&] {
    if (!figure.points.empty()) figures.push_back(std::move(figure));
    figure = {};
  };
  const std::vector<PointF>& pts = path.points();
  // Each verb must take exactly its own points, or all later ones shift: one for a move or line,
  // two or three for a curve, none for Close.
  size_t k = 0;
  for (Path::Verb verb : path.verbs()) {
    switch (verb) {
      case Path::Verb::MoveTo:
        flush();
        figure.points.push_back(pts[k++]);
        break;
      case Path::Verb::LineTo:
        figure.points.push_back(pts[k++]);
        break;
      case Path::Verb::QuadTo:
      case Path::Verb::CubicTo: {
        const bool cubic = verb == Path::Verb::CubicTo;
        const PointF start = figure.points.empty() ? pts[k] : figure.points.back();
        for (int i = 1; i <= kChords; ++i) {
          const float t = float(i) / kChords;
          figure.points.push_back(cubic ? at(t, {start, pts[k], pts[k + 1], pts[k + 2]})
                                        : at(t, {start, pts[k], pts[k + 1]}));
        }
        k += cubic ? 3 : 2;
        break;
      }
      case Path::Verb::Close:
        if (!figure.points.empty()) {
          // The repeated first point makes a stroke, drawn as a plain polyline, include the
          // closing side.
          figure.points.push_back(figure.points.front());
          figure.closed = true;
        }
        flush();
        break;
    }
  }
  flush();
  return figures;
}

}  // namespace planovix::render
