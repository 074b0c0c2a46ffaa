#pragma once
// The boundary of a solid built on an ellipse (a sector, segment, corner, ring or band), as one
// closed loop of pieces a hatch can take: circular arcs stay arcs, elliptic ones become fine
// chords along the same points the drawing is filled through.
#include <vector>

#include "model/geometry.h"

namespace planovix::model {
class CDataSolid;
}

namespace planovix::dxf {

struct OutlinePiece {
  enum class Kind { Line, Arc };
  static OutlinePiece Line(model::Point2 from, model::Point2 to) {
    OutlinePiece piece;
    piece.from = from;
    piece.to = to;
    return piece;
  }
  static OutlinePiece Arc(model::Point2 centre, double radius, double start, double end,
                          bool counterClockwise) {
    OutlinePiece piece;
    piece.kind = Kind::Arc;
    piece.centre = centre;
    piece.radius = radius;
    piece.start = start;
    piece.end = end;
    piece.counterClockwise = counterClockwise;
    return piece;
  }

  Kind kind = Kind::Line;
  model::Point2 from, to;  // a line
  // An arc: its circle, and the angles (radians) it covers counter-clockwise from `start` to
  // `end` (end above start); `counterClockwise` tells which way the loop travels along it.
  model::Point2 centre;
  double radius = 0, start = 0, end = 0;
  bool counterClockwise = true;
};

// The loop in order; empty when the shape fills nothing (no size, an unknown shape, or a
// corner whose tangents never meet).
std::vector<OutlinePiece> FillOutline(const model::CDataSolid& solid);

}  // namespace planovix::dxf
