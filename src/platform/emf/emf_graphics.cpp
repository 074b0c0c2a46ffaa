/*
 * Turns drawing calls into the bytes of an enhanced metafile. A drawing call first selects the
 * pen, brush and fill mode it needs, then appends its records to `body_`. One `recordStart_`
 * serves the record being built, so records cannot nest and nothing may be selected while one is
 * open. `dc_` mirrors what the player has selected at that point, which lets repeated selections
 * be left out, and `savedDcs_` mirrors the player's stack of saved contexts. Bytes() wraps the
 * body in a header and an end record without changing the object.
 */
#include "platform/emf/emf_graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "render/dash_pieces.h"
#include "util/file_bytes.h"

namespace planovix::platform::emf {
namespace {

using render::PointF;

// Far-away points (a zoomed-in canvas maps distant geometry far off the page) are pinned well
// inside the 32-bit range so that every conversion stays defined.
constexpr double kLogicalLimit = 1 << 30;

// Device dots to whole logical units. NaN becomes 0, since the clamp would let it through to the
// integer conversion.
int32_t Logical(double deviceUnits) {
  double v = deviceUnits * EmfGraphics::kSubdivision;
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::lround(std::clamp(v, -kLogicalLimit, kLogicalLimit)));
}

// Red sits in the lowest byte: r 255, g 128, b 0 gives 0x000080FF. Alpha has no place in the
// value.
uint32_t ColorRef(render::Argb c) {
  return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16);
}

// Objects of one kind kept alive for reuse; drawings switch between few colours and pens.
constexpr size_t kMaxLiveObjectsPerKind = 8;

// Beyond this many dash pieces a line is left to a dashed pen (a zoomed-in canvas can hand
// over lines far longer than the page).
constexpr double kMaxDashPieces = 200000;

// A pattern made of zeros counts as solid.
bool IsDashed(const render::Pen& pen) {
  return std::any_of(pen.dashes.begin(), pen.dashes.end(), [](float d) { return d > 0; });
}

// Blends one channel with white; the 127 rounds to the nearest value. Black at alpha 128 gives (0
// + 255 * 127 + 127) / 255 = 127.
uint8_t OverWhite(uint32_t channel, uint32_t alpha) {
  return static_cast<uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

// Both sizes are held at 1 or more so that the extents below and the inclusive bounds in the
// header stay valid. The records written here open the body and apply to everything drawn later.
EmfGraphics::EmfGraphics(int widthDots, int heightDots, float dpi, EmfOptions options)
    : widthDots_(std::max(1, widthDots)),
      heightDots_(std::max(1, heightDots)),
      dpi_(dpi > 0 ? dpi : kDefaultDpi),
      options_(options) {
  // One dot is kSubdivision logical units; the player maps them back with these extents.
  Record(EMR_SETMAPMODE, {MM_ANISOTROPIC});
  // Extents have an effect only in a scalable map mode, so the map mode is recorded before them.
  Record(EMR_SETWINDOWEXTEX, {static_cast<uint32_t>(widthDots_ * kSubdivision),
                              static_cast<uint32_t>(heightDots_ * kSubdivision)});
  Record(EMR_SETVIEWPORTEXTEX, {static_cast<uint32_t>(widthDots_), static_cast<uint32_t>(heightDots_)});
  // Gaps of dashed lines stay see-through.
  Record(EMR_SETBKMODE, {BKMODE_TRANSPARENT});
  Record(EMR_SETSTRETCHBLTMODE, {STRETCH_HALFTONE});
}

void EmfGraphics::DrawPolyline(std::span<const PointF> points, const render::Pen& pen) {
  if (points.size() < 2) return;
  // A false result from DrawDashPieces means nothing was written, and the line falls through to
  // the dashed pen below.
  if (options_.dashesAsPieces && IsDashed(pen) && DrawDashPieces(points, pen)) return;
  SelectPen(pen);
  WritePoints(EMR_POLYLINE16, EMR_POLYLINE, points);
}

// Cuts the line into its dashes and writes them as one poly-polyline with a solid pen. True means
// the line is dealt with, even if no piece was left to draw; false means DashPieces gave no
// result.
bool EmfGraphics::DrawDashPieces(std::span<const PointF> points, const render::Pen& pen) {
  std::optional<std::vector<render::DashPiece>> dashes = render::DashPieces(points, pen, kMaxDashPieces);
  if (!dashes) return false;
  std::vector<render::DashPiece>& pieces = *dashes;
  // Pieces off the page are not kept.
  const float margin = pen.width > 0 ? pen.width : 1.0f;
  // A piece is dropped when its bounding box lies wholly outside the page widened by one pen
  // width, so a stroke whose centre line is just off the page still shows its edge.
  std::erase_if(pieces, [&](const render::DashPiece& p) {
    auto [minX, maxX] = std::minmax_element(p.begin(), p.end(), [](PointF a, PointF b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(p.begin(), p.end(), [](PointF a, PointF b) { return a.y < b.y; });
    return maxX->x < -margin || minX->x > widthDots_ + margin || maxY->y < -margin || minY->y > heightDots_ + margin;
  });
  // Still true: false would make DrawPolyline draw the line again with a dashed pen.
  if (pieces.empty()) return true;

  // The flat solid pen keeps the pieces from being dashed a second time or lengthened by round
  // caps. It is selected before BeginRecord because selecting may write records of its own.
  SelectPen(pen, true);
  std::vector<PointF> all;
  for (const auto& p : pieces) all.insert(all.end(), p.begin(), p.end());
  // One record has one point format, so a single far point puts all pieces into 32-bit form.
  const bool fits16 = Fits16(all);
  BeginRecord(fits16 ? EMR_POLYPOLYLINE16 : EMR_POLYPOLYLINE);
  PutBounds(all);
  // The order is fixed by the format: number of pieces, total points, the point count of each
  // piece, then the points of all pieces in a row.
  Put32(static_cast<uint32_t>(pieces.size()));
  Put32(static_cast<uint32_t>(all.size()));
  for (const auto& p : pieces) Put32(static_cast<uint32_t>(p.size()));
  PutPoints(all, fits16);
  EndRecord();
  return true;
}

void EmfGraphics::FillPolygon(std::span<const PointF> points, render::Argb color) {
  if (points.size() < 3 || color.a == 0) return;
  SelectBrush(color);
  // The polygon record also outlines with the selected pen; the null pen leaves the fill alone.
  SelectNullPen();
  // A filled polygon follows the alternate rule, as the drawing library's polygon fill does.
  SetFillMode(ALTERNATE);
  WritePoints(EMR_POLYGON16, EMR_POLYGON, points);
}

// Replays the path inside a path bracket and fills it at the end. Neighbouring segments of the
// same kind are gathered in `run` and written as one record. Brush and fill mode are set before
// the bracket opens and are still in force at EMR_FILLPATH.
void EmfGraphics::FillPath(const render::Path& path, render::Argb color) {
  if (path.Empty() || path.points().empty() || color.a == 0) return;
  SelectBrush(color);
  SetFillMode(WINDING);
  Record(EMR_BEGINPATH, {});

  std::vector<PointF> run;
  uint32_t runType16 = 0, runType32 = 0;
  auto flush = [&] {
    if (!run.empty()) WritePoints(runType16, runType32, run);
    run.clear();
  };
  // The old run must be flushed before the types change, or its points would be written under the
  // new record type.
  auto extend = [&](uint32_t type16, uint32_t type32) {
    if (runType16 != type16) flush();
    runType16 = type16;
    runType32 = type32;
  };

  const auto& pts = path.points();
  size_t k = 0;
  PointF current{}, start{};
  bool open = false;  // a figure has been started
  // Sets the player's current position. The "to" records continue from there, so a run does not
  // hold its own starting point.
  auto moveTo = [&](PointF p) {
    current = start = p;
    BeginRecord(EMR_MOVETOEX);
    PutI32(Logical(current.x));
    PutI32(Logical(current.y));
    EndRecord();
    open = true;
  };
  for (render::Path::Verb verb : path.verbs()) {
    switch (verb) {
      case render::Path::Verb::MoveTo:
        // The pending run belongs to the figure before the move and must be written first.
        flush();
        moveTo(pts[k++]);
        break;
      case render::Path::Verb::LineTo:
        if (!open) {
          // A figure must begin somewhere: a line without a start begins there.
          moveTo(pts[k++]);
          break;
        }
        extend(EMR_POLYLINETO16, EMR_POLYLINETO);
        current = pts[k++];
        run.push_back(current);
        break;
      // From (0,0) with control (3,3) to (6,0) the cubic controls become (2,2) and (4,2).
      // `current` has to be the true end of the previous segment for this to hold.
      case render::Path::Verb::QuadTo: {
        PointF q = pts[k], end = pts[k + 1];
        k += 2;
        extend(EMR_POLYBEZIERTO16, EMR_POLYBEZIERTO);
        // The metafile has cubic curves only; a quadratic is the cubic with these controls.
        run.push_back({current.x + 2.0f / 3.0f * (q.x - current.x), current.y + 2.0f / 3.0f * (q.y - current.y)});
        run.push_back({end.x + 2.0f / 3.0f * (q.x - end.x), end.y + 2.0f / 3.0f * (q.y - end.y)});
        run.push_back(end);
        current = end;
        open = true;
        break;
      }
      case render::Path::Verb::CubicTo:
        extend(EMR_POLYBEZIERTO16, EMR_POLYBEZIERTO);
        // Each curve adds two controls and an end, so a merged run stays a multiple of three
        // points, as the Bezier record requires.
        run.insert(run.end(), pts.begin() + k, pts.begin() + k + 3);
        current = pts[k + 2];
        k += 3;
        open = true;
        break;
      case render::Path::Verb::Close:
        // The closing record acts on what the player has received so far, so the gathered points
        // go out before it.
        flush();
        if (open) Record(EMR_CLOSEFIGURE, {});
        current = start;
        break;
    }
  }
  // Without this the last run of a path that does not end in a close would be lost.
  flush();
  Record(EMR_ENDPATH, {});
  BeginRecord(EMR_FILLPATH);
  // Control points are included. A Bezier curve stays within the hull of its points, so the bounds
  // may be larger than the shape but not smaller.
  PutBounds(pts);
  EndRecord();
}

void EmfGraphics::FillEllipse(PointF center, float width, float height, render::Argb color) {
  // The negated comparisons turn away NaN sizes as well as zero and negative ones.
  if (color.a == 0 || !(width > 0) || !(height > 0)) return;
  SelectBrush(color);
  SelectNullPen();
  BeginRecord(EMR_ELLIPSE);
  PutI32(Logical(center.x - width / 2.0));
  PutI32(Logical(center.y - height / 2.0));
  PutI32(Logical(center.x + width / 2.0));
  PutI32(Logical(center.y + height / 2.0));
  EndRecord();
}

// Places an image in one of three ways: stretched directly when the transform has no turn or skew,
// resampled by DrawTurnedImage when `turnImagesHere` is set, or otherwise written upright with a
// world transform around it.
void EmfGraphics::DrawImage(const render::ImageData& image, render::RectF source, render::RectF destination,
                            const render::Affine& transform) {
  // The loops below index the pixels by width and height, so a buffer of any other size is
  // refused.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return;
  // Whole image pixels only: the bitmap is cut to the source rectangle here, so no player has
  // to agree on where a bottom-up bitmap's source rectangle starts.
  auto clampRound = [](float v, int limit) { return std::clamp(static_cast<int>(std::lround(v)), 0, limit); };
  // Edges are rounded, not the size: x 0.4 with width 10.2 gives columns 0 to 11. Clamping to the
  // image keeps every later read inside it.
  const int x0 = clampRound(source.x, image.width), x1 = clampRound(source.x + source.width, image.width);
  const int y0 = clampRound(source.y, image.height), y1 = clampRound(source.y + source.height, image.height);
  if (x1 <= x0 || y1 <= y0 || !(destination.width != 0) || !(destination.height != 0)) return;
  const int cw = x1 - x0, ch = y1 - y0;

  const bool axisAligned = transform.m12 == 0 && transform.m21 == 0;
  if (!axisAligned && options_.turnImagesHere) {
    DrawTurnedImage(image, x0, y0, cw, ch, destination, transform);
    return;
  }

  PointF corners[4] = {{destination.x, destination.y},
                       {destination.x + destination.width, destination.y},
                       {destination.x + destination.width, destination.y + destination.height},
                       {destination.x, destination.y + destination.height}};
  for (PointF& c : corners) c = transform.Map(c);

  // Rows bottom to top, blue-green-red; translucent pixels are laid over white paper.
  const uint32_t rowBytes = (static_cast<uint32_t>(cw) * 3 + 3) & ~3u;
  // Rows are padded to four bytes: 5 pixels need 15 bytes and take 16. The zero fill supplies the
  // padding.
  std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * ch, 0);
  for (int row = 0; row < ch; ++row) {
    // The first source row goes to the end of the buffer: with 3 rows, row 0 is written at index
    // 2.
    uint8_t* out = rows.data() + static_cast<size_t>(ch - 1 - row) * rowBytes;
    const uint32_t* in = image.pixels.data() + static_cast<size_t>(y0 + row) * image.width + x0;
    for (int col = 0; col < cw; ++col) {
      // Alpha is the top byte of a pixel and blue the lowest, so taking the channels from the low
      // end gives the order the bitmap needs.
      const uint32_t p = in[col], a = p >> 24;
      *out++ = OverWhite(p & 0xFF, a);
      *out++ = OverWhite((p >> 8) & 0xFF, a);
      *out++ = OverWhite((p >> 16) & 0xFF, a);
    }
  }

  if (axisAligned) {
    // The size is the difference of two rounded edges, so images that share an edge meet without a
    // gap. A mirroring transform gives a negative size, which the stretch draws mirrored.
    const int32_t x = Logical(corners[0].x), y = Logical(corners[0].y);
    StretchBitmap(corners, x, y, Logical(corners[2].x) - x, Logical(corners[2].y) - y, cw, ch, rowBytes, rows);
    return;
  }
  // The player turns the picture: the world transform, in logical units.
  BeginRecord(EMR_SETWORLDTRANSFORM);
  PutFloat(static_cast<float>(transform.m11));
  PutFloat(static_cast<float>(transform.m12));
  PutFloat(static_cast<float>(transform.m21));
  PutFloat(static_cast<float>(transform.m22));
  // The four factors above are plain ratios, but the offsets are in dots and need scaling to
  // logical units.
  PutFloat(static_cast<float>(transform.dx * kSubdivision));
  PutFloat(static_cast<float>(transform.dy * kSubdivision));
  EndRecord();
  // The untransformed destination is used here because the player applies the transform; `corners`
  // are already mapped and serve as bounds.
  const int32_t x = Logical(destination.x), y = Logical(destination.y);
  StretchBitmap(corners, x, y, Logical(destination.x + destination.width) - x,
                Logical(destination.y + destination.height) - y, cw, ch, rowBytes, rows);
  // Back to the identity, or everything drawn afterwards would be turned too. With MWT_IDENTITY
  // the six numbers are ignored but still take their place in the record.
  BeginRecord(EMR_MODIFYWORLDTRANSFORM);
  for (float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) PutFloat(v);
  Put32(MWT_IDENTITY);
  EndRecord();
}

// Draws a turned or skewed image without asking the player to turn it. Each pixel of an upright
// bitmap over the bounding box is mapped back into the picture and sampled, and a clip along the
// mapped corners hides what lies outside.
void EmfGraphics::DrawTurnedImage(const render::ImageData& image, int x0, int y0, int cw, int ch,
                                  render::RectF destination, const render::Affine& t) {
  const double det = t.m11 * t.m22 - t.m12 * t.m21;
  // `det` divides below, so a transform that flattens the picture draws nothing; the negated test
  // stops NaN as well.
  if (!(std::abs(det) > 1e-12)) return;
  PointF corners[4] = {{destination.x, destination.y},
                       {destination.x + destination.width, destination.y},
                       {destination.x + destination.width, destination.y + destination.height},
                       {destination.x, destination.y + destination.height}};
  for (PointF& c : corners) c = t.Map(c);
  double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (PointF c : corners) {
    left = std::min(left, double(c.x));
    right = std::max(right, double(c.x));
    top = std::min(top, double(c.y));
    bottom = std::max(bottom, double(c.y));
  }
  // The upright bitmap keeps the picture's own density, but never more than one pixel per
  // device dot: finer detail than the printer's would only fill the file.
  const double area = std::abs(double(destination.width) * destination.height * det);
  // A 100 x 100 picture spread over 400 x 400 dots gives sqrt(10000 / 160000) = 0.25 pixels per
  // dot. Turned by 45 degrees its box is about 566 dots wide, and the bitmap 142 pixels.
  const double density = std::min(1.0, std::sqrt(double(cw) * ch / area));
  constexpr double kMaxSide = 16384;
  const int width = static_cast<int>(std::clamp(std::ceil((right - left) * density), 1.0, kMaxSide));
  const int height = static_cast<int>(std::clamp(std::ceil((bottom - top) * density), 1.0, kMaxSide));

  // Bilinear samples of the picture laid over white; beyond its edges the edge colour, which
  // the clip hides.
  auto channel = [&](int sx, int sy, int shift) {
    // `sx` and `sy` count from the cut rectangle. The callers keep them within it, so pixels
    // outside the source do not bleed in.
    const uint32_t p = image.pixels[static_cast<size_t>(y0 + sy) * image.width + x0 + sx];
    return double(OverWhite((p >> shift) & 0xFF, p >> 24));
  };
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * height, 0);
  for (int j = 0; j < height; ++j) {
    uint8_t* out = rows.data() + static_cast<size_t>(height - 1 - j) * rowBytes;
    // Samples are taken at pixel centres, hence the 0.5. The translation is removed here so that
    // only the 2 x 2 part is left to invert.
    const double py = top + (j + 0.5) * (bottom - top) / height - t.dy;
    for (int i = 0; i < width; ++i) {
      const double px = left + (i + 0.5) * (right - left) / width - t.dx;
      // The inverse of the 2 x 2 matrix, giving the point in destination coordinates before the
      // transform.
      const double qx = (t.m22 * px - t.m21 * py) / det, qy = (-t.m12 * px + t.m11 * py) / det;
      // The 0.5 moves from pixel edges to pixel centres: halfway across 4 pixels is 0.5 * 4 - 0.5
      // = 1.5, an even mix of pixels 1 and 2.
      const double u = std::clamp((qx - destination.x) / destination.width * cw - 0.5, 0.0, cw - 1.0);
      const double v = std::clamp((qy - destination.y) / destination.height * ch - 0.5, 0.0, ch - 1.0);
      const int iu = static_cast<int>(u), iv = static_cast<int>(v);
      // At the last column or row the neighbour is the pixel itself, so no read passes the edge.
      const int iu1 = std::min(iu + 1, cw - 1), iv1 = std::min(iv + 1, ch - 1);
      const double fu = u - iu, fv = v - iv;
      for (int shift : {0, 8, 16}) {
        const double top2 = channel(iu, iv, shift) * (1 - fu) + channel(iu1, iv, shift) * fu;
        const double bottom2 = channel(iu, iv1, shift) * (1 - fu) + channel(iu1, iv1, shift) * fu;
        *out++ = static_cast<uint8_t>(std::lround(top2 * (1 - fv) + bottom2 * fv));
      }
    }
  }

  // The clip lives between this save and the restore at the end, so it does not touch later
  // drawing.
  SaveDc();
  Record(EMR_BEGINPATH, {});
  BeginRecord(EMR_MOVETOEX);
  PutI32(Logical(corners[0].x));
  PutI32(Logical(corners[0].y));
  EndRecord();
  // The move gave the first corner and the close draws the fourth side, leaving three points here.
  WritePoints(EMR_POLYLINETO16, EMR_POLYLINETO, std::span<const PointF>(corners + 1, 3));
  Record(EMR_CLOSEFIGURE, {});
  Record(EMR_ENDPATH, {});
  // RGN_AND intersects with the clip in force, so a rectangle from SetClip still applies.
  Record(EMR_SELECTCLIPPATH, {RGN_AND});
  const int32_t x = Logical(left), y = Logical(top);
  StretchBitmap(corners, x, y, Logical(right) - x, Logical(bottom) - y, width, height, rowBytes, rows);
  RestoreDc();
}

// Writes one bitmap record: placement, bitmap header, then the pixels. `x`, `y`, `cx` and `cy` are
// logical units, `width` and `height` bitmap pixels. `rows` must hold at least rowBytes * height
// bytes, bottom row first.
void EmfGraphics::StretchBitmap(std::span<const PointF> bounds, int32_t x, int32_t y, int32_t cx, int32_t cy,
                                int width, int height, uint32_t rowBytes, const std::vector<uint8_t>& rows) {
  const uint32_t bitsBytes = rowBytes * static_cast<uint32_t>(height);
  BeginRecord(EMR_STRETCHDIBITS);
  PutBounds(bounds);
  PutI32(x);
  PutI32(y);
  PutI32(0);  // the whole bitmap
  PutI32(0);
  PutI32(width);
  PutI32(height);
  constexpr uint32_t kFixed = 80, kInfoHeader = 40;
  // Offsets count from the start of the record: the fixed part ends at byte 80, the bitmap header
  // fills 80 to 119 and the pixels begin at 120. A field added to the fixed part would have to
  // change kFixed.
  Put32(kFixed);
  Put32(kInfoHeader);
  Put32(kFixed + kInfoHeader);
  Put32(bitsBytes);
  Put32(DIB_RGB_COLORS);
  Put32(SRCCOPY);
  PutI32(cx);
  PutI32(cy);
  // BITMAPINFOHEADER of a bottom-up 24-bit bitmap.
  Put32(kInfoHeader);
  PutI32(width);
  // A positive height marks the rows as bottom-up, matching the order the callers fill them in.
  PutI32(height);
  Put32(1 | (24u << 16));  // planes, bits per pixel
  Put32(0);                // BI_RGB
  Put32(bitsBytes);
  Put32(0);
  Put32(0);
  Put32(0);
  Put32(0);
  body_.insert(body_.end(), rows.begin(), rows.begin() + bitsBytes);
  EndRecord();
}

void EmfGraphics::SetClip(render::RectF rect) {
  // A clip replaces the previous one: the clip lives in a saved device context of its own.
  if (clipped_) RestoreDc();
  // The save comes before the intersection, so the restore in ResetClip or in the next SetClip
  // removes the clip again.
  SaveDc();
  Record(EMR_INTERSECTCLIPRECT,
         {static_cast<uint32_t>(Logical(rect.x)), static_cast<uint32_t>(Logical(rect.y)),
          static_cast<uint32_t>(Logical(static_cast<double>(rect.x) + rect.width)),
          static_cast<uint32_t>(Logical(static_cast<double>(rect.y) + rect.height))});
  clipped_ = true;
}

void EmfGraphics::ResetClip() {
  if (clipped_) RestoreDc();
  clipped_ = false;
}

// Builds the whole file from the body. An open clip is closed in the output alone, so the object
// keeps its clip and drawing can go on afterwards.
std::vector<uint8_t> EmfGraphics::Bytes() const {
  constexpr std::u16string_view kDescription = u"PLANOVIX\0\0";
  constexpr uint32_t kHeaderFixed = 108;
  const uint32_t descriptionBytes = static_cast<uint32_t>(kDescription.size() * 2);
  const uint32_t headerSize = kHeaderFixed + ((descriptionBytes + 3) & ~3u);
  constexpr uint32_t kRestoreSize = 12, kEofSize = 20;
  const uint32_t closing = (clipped_ ? kRestoreSize : 0) + kEofSize;
  const uint32_t total = headerSize + static_cast<uint32_t>(body_.size()) + closing;
  // The header and the end record count as well, and so does the restore added for an open clip.
  const uint32_t records = recordCount_ + 1 + (clipped_ ? 1 : 0) + 1;

  std::vector<uint8_t> out;
  out.reserve(total);
  auto put = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // At 300 dpi, 3000 dots are 3000 * 2540 / 300 = 25400 hundredths, or 254 mm.
  auto hundredthsMm = [this](int dots) { return static_cast<uint32_t>(std::lround(dots * 2540.0 / dpi_)); };
  put(EMR_HEADER);
  put(headerSize);
  // Bounds, inclusive, in device dots: the whole page.
  put(0);
  put(0);
  put(static_cast<uint32_t>(widthDots_ - 1));
  put(static_cast<uint32_t>(heightDots_ - 1));
  // Frame, inclusive, in hundredths of a millimetre.
  put(0);
  put(0);
  put(hundredthsMm(widthDots_) - 1);
  put(hundredthsMm(heightDots_) - 1);
  put(kEmfSignature);
  put(kEmfVersion);
  put(total);
  put(records);
  put(handleCount_ & 0xFFFF);  // handles (16 bits), reserved (16 bits)
  put(static_cast<uint32_t>(kDescription.size()));
  put(kHeaderFixed);
  put(0);  // palette entries
  // The reference device is the page at the fixed resolution.
  put(static_cast<uint32_t>(widthDots_));
  put(static_cast<uint32_t>(heightDots_));
  put(static_cast<uint32_t>(std::lround(widthDots_ * 25.4 / dpi_)));
  put(static_cast<uint32_t>(std::lround(heightDots_ * 25.4 / dpi_)));
  put(0);  // no pixel format
  put(0);
  put(0);  // not OpenGL
  // The same size in micrometres, which keeps the fraction lost by rounding to whole millimetres
  // above.
  put(static_cast<uint32_t>(std::lround(widthDots_ * 25400.0 / dpi_)));
  put(static_cast<uint32_t>(std::lround(heightDots_ * 25400.0 / dpi_)));
  for (char16_t c : kDescription) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  out.resize(headerSize, 0);

  out.insert(out.end(), body_.begin(), body_.end());
  if (clipped_) {
    put(EMR_RESTOREDC);
    put(kRestoreSize);
    put(static_cast<uint32_t>(-1));
  }
  put(EMR_EOF);
  put(kEofSize);
  put(0);   // palette entries
  put(16);  // where they would start
  // The end record repeats its size as its last word, so it can be found from the end of the file.
  put(kEofSize);
  return out;
}

bool EmfGraphics::WriteFile(const std::filesystem::path& path, std::string* error) const {
  std::vector<uint8_t> bytes = Bytes();
  return util::WriteFileBytesAtomically(path, bytes, error);
}

// Describes the pen as a key and leaves finding or creating it to SelectKey. With `solidFlat` the
// dashes are ignored, for lines already cut into pieces.
void EmfGraphics::SelectPen(const render::Pen& pen, bool solidFlat) {
  ObjectKey key;
  key.pen = true;
  key.color = ColorRef(pen.color);
  // A pen of width 0 is one device dot wide, as a hairline is elsewhere.
  const double widthDots = pen.width > 0 ? pen.width : 1.0;
  key.width = static_cast<uint32_t>(std::max(1, Logical(widthDots)));
  double sum = 0;
  for (float d : pen.dashes) sum += std::max(0.0f, d);
  if (solidFlat) {
    key.style = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER;
  } else if (!pen.dashes.empty() && sum > 0) {
    // Round caps would lengthen every dash by the width; dashes keep flat ends, so dashed
    // lines end flat too (the format has one cap style per pen).
    key.style = PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER;
    // Geometric pens measure their dashes in logical units, not in pen widths.
    constexpr size_t kMaxEntries = 16;
    for (size_t i = 0; i < pen.dashes.size() && i < kMaxEntries; ++i)
      key.entries.push_back(static_cast<uint32_t>(std::max(1, Logical(std::max(0.0f, pen.dashes[i]) * widthDots))));
  } else {
    key.style = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_MITER;
  }
  SelectKey(std::move(key));
}

void EmfGraphics::SelectBrush(render::Argb color) {
  ObjectKey key;
  key.color = ColorRef(color);
  SelectKey(std::move(key));
}

// A stock object needs no create record and takes no place among the live objects.
void EmfGraphics::SelectNullPen() { Select(NULL_PEN, true); }

// Skips the record when the handle is already selected. This is right only while `dc_` agrees with
// the player, so selections have to go through here.
void EmfGraphics::Select(uint32_t handle, bool pen) {
  uint32_t& selected = pen ? dc_.pen : dc_.brush;
  if (selected == handle) return;
  Record(EMR_SELECTOBJECT, {handle});
  selected = handle;
}

// Reuses a live object with an equal key; otherwise it makes room, takes a handle, writes the
// create record and selects the new object.
void EmfGraphics::SelectKey(ObjectKey key) {
  ++useClock_;
  for (LiveObject& o : objects_) {
    if (o.key == key) {
      o.lastUse = useClock_;
      Select(o.handle, key.pen);
      return;
    }
  }
  // Make room: the least recently used object of this kind that no context holds goes.
  size_t sameKind = 0;
  auto victim = objects_.end();
  for (auto it = objects_.begin(); it != objects_.end(); ++it) {
    if (it->key.pen != key.pen) continue;
    ++sameKind;
    if (!Referenced(it->handle) && (victim == objects_.end() || it->lastUse < victim->lastUse)) victim = it;
  }
  // When saved or current contexts hold every object of the kind there is no victim, and the list
  // grows past the limit rather than deleting one in use.
  if (sameKind >= kMaxLiveObjectsPerKind && victim != objects_.end()) {
    Record(EMR_DELETEOBJECT, {victim->handle});
    freeHandles_.push_back(victim->handle);
    objects_.erase(victim);
  }
  uint32_t handle;
  // Freed handles are taken again before new ones, so the handle table grows only when none is
  // free.
  if (!freeHandles_.empty()) {
    auto lowest = std::min_element(freeHandles_.begin(), freeHandles_.end());
    handle = *lowest;
    freeHandles_.erase(lowest);
  } else {
    handle = handleCount_++;
  }
  if (key.pen) {
    const uint32_t n = static_cast<uint32_t>(key.entries.size());
    // Type and size take 8 bytes; eleven words and the dash entries follow. Two entries give 8 + 4
    // * 13 = 60.
    const uint32_t size = 8 + 4 * (11 + n);
    BeginRecord(EMR_EXTCREATEPEN);
    Put32(handle);
    Put32(size);  // no brush bitmap: its offsets point at the record's end
    Put32(0);
    Put32(size);
    Put32(0);
    Put32(key.style);
    Put32(key.width);
    Put32(BS_SOLID);
    Put32(key.color);
    Put32(0);
    Put32(n);
    for (uint32_t e : key.entries) Put32(e);
    EndRecord();
  } else {
    Record(EMR_CREATEBRUSHINDIRECT, {handle, BS_SOLID, key.color, 0});
  }
  // Read before `key` is moved into the list below.
  const bool pen = key.pen;
  objects_.push_back({handle, std::move(key), useClock_});
  Select(handle, pen);
}

void EmfGraphics::SetFillMode(uint32_t mode) {
  if (dc_.fillMode == mode) return;
  Record(EMR_SETPOLYFILLMODE, {mode});
  dc_.fillMode = mode;
}

// The record and the copy of `dc_` go together, so that both stacks keep the same depth.
void EmfGraphics::SaveDc() {
  Record(EMR_SAVEDC, {});
  savedDcs_.push_back(dc_);
}

void EmfGraphics::RestoreDc() {
  if (savedDcs_.empty()) return;
  Record(EMR_RESTOREDC, {static_cast<uint32_t>(-1)});
  // The player gets its old pen, brush and fill mode back, so the mirror must too; otherwise
  // Select would leave out a record that is needed.
  dc_ = savedDcs_.back();
  savedDcs_.pop_back();
}

// Saved contexts count because a restore selects their objects again, and those must still exist.
bool EmfGraphics::Referenced(uint32_t handle) const {
  if (dc_.pen == handle || dc_.brush == handle) return true;
  return std::any_of(savedDcs_.begin(), savedDcs_.end(),
                     [handle](const DcState& s) { return s.pen == handle || s.brush == handle; });
}

// Shared by the records made of bounds, count and points; the 16-bit form halves the point data.
void EmfGraphics::WritePoints(uint32_t type16, uint32_t type32, std::span<const PointF> points) {
  const bool fits16 = Fits16(points);
  BeginRecord(fits16 ? type16 : type32);
  PutBounds(points);
  Put32(static_cast<uint32_t>(points.size()));
  PutPoints(points, fits16);
  EndRecord();
}

// Tests the rounded logical values, the same ones PutPoints writes.
bool EmfGraphics::Fits16(std::span<const PointF> points) {
  constexpr int32_t lo = std::numeric_limits<int16_t>::min(), hi = std::numeric_limits<int16_t>::max();
  return std::all_of(points.begin(), points.end(), [](PointF p) {
    const int32_t x = Logical(p.x), y = Logical(p.y);
    return x >= lo && x <= hi && y >= lo && y <= hi;
  });
}

void EmfGraphics::PutPoints(std::span<const PointF> points, bool fits16) {
  for (PointF p : points) {
    const int32_t x = Logical(p.x), y = Logical(p.y);
    if (fits16) {
      // x in the low half, y in the high: (1, -1) becomes 0xFFFF0001. Without the mask the sign
      // bits of a negative x would overwrite y.
      Put32((static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) << 16));
    } else {
      PutI32(x);
      PutI32(y);
    }
  }
}

void EmfGraphics::Record(uint32_t type, std::initializer_list<uint32_t> words) {
  BeginRecord(type);
  for (uint32_t w : words) Put32(w);
  EndRecord();
}

// Remembers where the record starts so that EndRecord can fill in its size.
void EmfGraphics::BeginRecord(uint32_t type) {
  recordStart_ = body_.size();
  Put32(type);
  Put32(0);  // the size, known at the end
}

void EmfGraphics::Put32(uint32_t v) {
  // Low byte first, as the format stores its numbers, whatever the machine's own order.
  for (int i = 0; i < 4; ++i) body_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void EmfGraphics::PutFloat(float v) { Put32(std::bit_cast<uint32_t>(v)); }

void EmfGraphics::PutBounds(std::span<const PointF> points) {
  // The limits start inverted, so the first point sets all four sides.
  int32_t left = std::numeric_limits<int32_t>::max(), top = left;
  int32_t right = std::numeric_limits<int32_t>::min(), bottom = right;
  for (PointF p : points) {
    int32_t x = Logical(p.x), y = Logical(p.y);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  if (points.empty()) left = top = right = bottom = 0;
  PutI32(left);
  PutI32(top);
  PutI32(right);
  PutI32(bottom);
}

void EmfGraphics::EndRecord() {
  while ((body_.size() - recordStart_) % 4 != 0) body_.push_back(0);
  // The size includes the type and size words and goes into the slot BeginRecord left at offset 4.
  // The count kept here feeds the header, so each record must be ended exactly once.
  uint32_t size = static_cast<uint32_t>(body_.size() - recordStart_);
  for (int i = 0; i < 4; ++i) body_[recordStart_ + 4 + i] = static_cast<uint8_t>(size >> (8 * i));
  ++recordCount_;
}

}  // namespace planovix::platform::emf
