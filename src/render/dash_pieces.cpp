#include "render/dash_pieces.h"

#include <algorithm>
#include <cmath>

namespace planovix::render {
namespace {

double Distance(PointF a, PointF b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

}  // namespace

std::optional<std::vector<DashPiece>> DashPieces(std::span<const PointF> points, const Pen& pen,
                                                 double maxPieces) {
  if (points.size() < 2 || pen.dashes.empty()) return std::nullopt;
  const double unit = pen.width > 0 ? pen.width : 1.0;
  std::vector<double> entries;
  double cycle = 0;
  for (float d : pen.dashes) {
    entries.push_back(std::max(0.0, double(d)) * unit);
    cycle += entries.back();
  }
  if (!(cycle > 0)) return std::nullopt;
  // An odd pattern swaps dashes and gaps on its second round: a full cycle is two rounds.
  size_t entriesPerCycle = entries.size();
  if (entries.size() % 2 != 0) {
    cycle *= 2;
    entriesPerCycle *= 2;
  }
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  if (!(length / cycle * double(entriesPerCycle) <= maxPieces)) return std::nullopt;

  std::vector<DashPiece> pieces;
  DashPiece piece{points[0]};
  size_t k = 0;
  double remaining = entries[0];
  bool on = true;
  for (size_t i = 1; i < points.size(); ++i) {
    const PointF a = points[i - 1], b = points[i];
    const double segment = Distance(a, b);
    double t = 0;
    while (segment - t > remaining) {
      t += remaining;
      const double f = t / segment;
      const PointF p{static_cast<float>(a.x + (b.x - a.x) * f), static_cast<float>(a.y + (b.y - a.y) * f)};
      if (on) {
        piece.push_back(p);
        pieces.push_back(std::move(piece));
      }
      piece.assign(1, p);
      on = !on;
      remaining = entries[++k % entries.size()];
    }
    remaining -= segment - t;
    if (on) piece.push_back(b);
  }
  if (on) pieces.push_back(std::move(piece));
  std::erase_if(pieces, [](const DashPiece& p) {
    return p.size() < 2 || std::all_of(p.begin(), p.end(), [&](PointF q) { return q == p.front(); });
  });
  return pieces;
}

}  // namespace planovix::render
