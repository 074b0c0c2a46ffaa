/*
 * Turns each drawing call into one record appended to a single list, so the order across kinds is
 * kept and a test can check, for instance, that a clip came before a fill. Nothing is drawn, and a
 * clip does not affect the calls recorded after it. The records are filled by position, so a field
 * added to or moved within DrawCall has to be followed in every method here.
 */
#include "support/recording_graphics.h"

namespace planovix::test {

using render::PointF;

// The points are copied out of the span, which may refer to memory that the caller reuses after
// the call.
void RecordingGraphics::DrawPolyline(std::span<const PointF> points, const render::Pen& pen) {
  DrawCall call{DrawCall::Kind::Polyline,
                {points.begin(), points.end()},
                pen,
                {},
                {},
                0,
                0,
                0,
                0,
                {},
                {},
                {}};
  calls.push_back(std::move(call));
}

void RecordingGraphics::FillPolygon(std::span<const PointF> points, render::Argb color) {
  DrawCall call{DrawCall::Kind::Polygon,
                {points.begin(), points.end()},
                {},
                color,
                {},
                0,
                0,
                0,
                0,
                {},
                {},
                {}};
  calls.push_back(std::move(call));
}

// Keeps the points twice, alone and inside the path, so tests can check coordinates the same way
// as for polygons.
void RecordingGraphics::FillPath(const render::Path& path, render::Argb color) {
  DrawCall call{DrawCall::Kind::Path, path.points(), {}, color, path, 0, 0, 0, 0, {}, {}, {}};
  calls.push_back(std::move(call));
}

void RecordingGraphics::FillEllipse(PointF center, float width, float height, render::Argb color) {
  DrawCall call{DrawCall::Kind::Ellipse, {center}, {}, color, {}, width, height, 0, 0, {}, {}, {}};
  calls.push_back(std::move(call));
}

// Records the image's size but not its pixels.
void RecordingGraphics::DrawImage(const render::ImageData& image, render::RectF source,
                                  render::RectF destination, const render::Affine& transform) {
  DrawCall call{DrawCall::Kind::Image, {},           {},     {},          {},       0, 0,
                image.width,           image.height, source, destination, transform};
  calls.push_back(std::move(call));
}

// The clip rectangle goes into destination; source stays empty.
void RecordingGraphics::SetClip(render::RectF rect) {
  DrawCall call{DrawCall::Kind::Clip, {}, {}, {}, {}, 0, 0, 0, 0, {}, rect, {}};
  calls.push_back(std::move(call));
}

void RecordingGraphics::ResetClip() {
  calls.push_back(DrawCall{DrawCall::Kind::ResetClip, {}, {}, {}, {}, 0, 0, 0, 0, {}, {}, {}});
}

// Returns copies, so the result outlives a later Clear or further drawing.
std::vector<DrawCall> RecordingGraphics::Of(DrawCall::Kind kind) const {
  std::vector<DrawCall> out;
  for (const DrawCall& call : calls) {
    if (call.kind == kind) out.push_back(call);
  }
  return out;
}

}  // namespace planovix::test
