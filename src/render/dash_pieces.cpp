#include "render/dash_pieces.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace planovix::render {
namespace {

double Distance(PointF a, PointF b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// Where the pattern stands: entry k (counted from the start, so that its parity tells dash
// from gap even when an odd pattern swaps them) with `remaining` of it left.
class Pattern {
 public:
  Pattern(std::vector<double> entries, double cycle) : entries_(std::move(entries)), cycle_(cycle) {}
  bool Dash() const { return k_ % 2 == 0; }
  double remaining() const { return remaining_; }
  void Use(double d) { remaining_ -= d; }
  void Next() { remaining_ = entries_[++k_ % entries_.size()]; }
  // Moves on by `d` without drawing. Whole cycles keep the parity: a cycle has an even
  // number of entries.
  void Skip(double d) {
    if (d < remaining_) {
      remaining_ -= d;
      return;
    }
    d = std::fmod(d - remaining_, cycle_);
    Next();
    while (d >= remaining_) {
      d -= remaining_;
      Next();
    }
    remaining_ -= d;
  }

 private:
  std::vector<double> entries_;
  double cycle_;
  size_t k_ = 0;
  double remaining_ = entries_[0];
};

// The part of segment a-b (of length `length`) inside `r`, as distances from a; empty when
// the segment misses it.
std::optional<std::pair<double, double>> VisiblePart(PointF a, PointF b, double length, const RectF& r) {
  double t0 = 0, t1 = 1;
  const double d[2] = {double(b.x) - a.x, double(b.y) - a.y};
  const double from[2] = {a.x, a.y};
  const double low[2] = {r.x, r.y}, high[2] = {double(r.x) + r.width, double(r.y) + r.height};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return std::nullopt;
      continue;
    }
    double enter = (low[axis] - from[axis]) / d[axis], leave = (high[axis] - from[axis]) / d[axis];
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
  }
  // A segment that only touches the rectangle shows nothing.
  if (t0 > t1 || (t0 == t1 && length > 0)) return std::nullopt;
  return std::pair{t0 * length, t1 * length};
}

}  // namespace

bool ForEachDashPiece(std::span<const PointF> points, const Pen& pen, double maxPieces, const RectF* visible,
                      const std::function<void(std::span<const PointF>)>& hand) {
  if (points.size() < 2 || pen.dashes.empty()) return false;
  const double unit = pen.width > 0 ? pen.width : 1.0;
  std::vector<double> entries;
  double cycle = 0;
  for (float d : pen.dashes) {
    entries.push_back(std::max(0.0, double(d)) * unit);
    cycle += entries.back();
  }
  if (!(cycle > 0)) return false;
  // An odd pattern swaps dashes and gaps on its second round: a full cycle is two rounds.
  size_t entriesPerCycle = entries.size();
  if (entries.size() % 2 != 0) {
    cycle *= 2;
    entriesPerCycle *= 2;
  }

  // Each segment's length and the part of it that is drawn.
  struct Part {
    double length, from, to;
    bool shown;
  };
  std::vector<Part> parts;
  parts.reserve(points.size() - 1);
  double shownLength = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const double length = Distance(points[i - 1], points[i]);
    Part part{length, 0, length, true};
    if (visible) {
      const auto inside = VisiblePart(points[i - 1], points[i], length, *visible);
      part.shown = inside.has_value();
      if (inside) std::tie(part.from, part.to) = *inside;
    }
    if (part.shown) shownLength += part.to - part.from;
    parts.push_back(part);
  }
  if (!(shownLength / cycle * double(entriesPerCycle) <= maxPieces)) return false;

  // The pattern runs on across the corners of the polyline, as one stroke's dashes do, and
  // across the parts that are not drawn.
  Pattern pattern(std::move(entries), cycle);
  DashPiece piece;
  // Pieces of no length are left out.
  auto finish = [&] {
    if (piece.size() >= 2 && !std::all_of(piece.begin(), piece.end(), [&](PointF q) { return q == piece.front(); })) {
      hand(piece);
    }
    piece.clear();
  };
  for (size_t i = 1; i < points.size(); ++i) {
    const PointF a = points[i - 1], b = points[i];
    const Part& part = parts[i - 1];
    auto at = [&](double t) {
      if (t == part.length) return b;
      const double f = t / part.length;
      return PointF{static_cast<float>(a.x + (b.x - a.x) * f), static_cast<float>(a.y + (b.y - a.y) * f)};
    };
    if (!part.shown) {
      finish();
      pattern.Skip(part.length);
      continue;
    }
    if (part.from > 0) {
      finish();
      pattern.Skip(part.from);
    }
    double t = part.from;
    if (pattern.Dash() && piece.empty()) piece.push_back(at(t));
    while (part.to - t > pattern.remaining()) {
      t += pattern.remaining();
      const PointF p = at(t);
      if (pattern.Dash()) {
        piece.push_back(p);
        finish();
      } else {
        piece.assign(1, p);
      }
      pattern.Next();
    }
    pattern.Use(part.to - t);
    if (pattern.Dash()) piece.push_back(at(part.to));
    if (part.to < part.length) {
      finish();
      pattern.Skip(part.length - part.to);
    }
  }
  finish();
  return true;
}

std::optional<std::vector<DashPiece>> DashPieces(std::span<const PointF> points, const Pen& pen,
                                                 double maxPieces, const RectF* visible) {
  std::vector<DashPiece> pieces;
  if (!ForEachDashPiece(points, pen, maxPieces, visible,
                        [&](std::span<const PointF> piece) { pieces.emplace_back(piece.begin(), piece.end()); })) {
    return std::nullopt;
  }
  return pieces;
}

}  // namespace planovix::render
