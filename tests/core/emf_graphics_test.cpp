// The enhanced-metafile surface, read back record by record as a player would.
#include "platform/emf/emf_graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <set>

#include "support/test_support.h"

namespace planovix::platform::emf {
namespace {

using render::Argb;
using render::PointF;

struct Rec {
  uint32_t type = 0;
  std::vector<uint8_t> bytes;  // the whole record
  uint32_t U(size_t offset) const {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
  }
  int32_t I(size_t offset) const { return static_cast<int32_t>(U(offset)); }
  int16_t S(size_t offset) const {
    int16_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 2);
    return v;
  }
  float F(size_t offset) const {
    float v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
  }
};

// Splits the metafile into records, checking the framing that every player relies on.
std::vector<Rec> Parse(const std::vector<uint8_t>& file) {
  std::vector<Rec> records;
  size_t at = 0;
  while (at < file.size()) {
    EXPECT_LE(at + 8, file.size());
    if (at + 8 > file.size()) break;
    Rec r;
    std::memcpy(&r.type, file.data() + at, 4);
    uint32_t size = 0;
    std::memcpy(&size, file.data() + at + 4, 4);
    EXPECT_GE(size, 8u) << "record " << records.size();
    EXPECT_EQ(size % 4, 0u) << "record " << records.size();
    EXPECT_LE(at + size, file.size());
    if (size < 8 || at + size > file.size()) break;
    r.bytes.assign(file.begin() + at, file.begin() + at + size);
    records.push_back(std::move(r));
    at += size;
  }
  return records;
}

// The header and end agree with the records between them, and the objects are used as a
// player requires: created into free slots, selected only while alive, never deleted while
// a current or saved context holds them.
void CheckStructure(const std::vector<uint8_t>& file, const std::vector<Rec>& records) {
  ASSERT_GE(records.size(), 2u);
  const Rec& header = records.front();
  ASSERT_EQ(header.type, EMR_HEADER);
  EXPECT_EQ(header.U(40), kEmfSignature);
  EXPECT_EQ(header.U(44), kEmfVersion);
  EXPECT_EQ(header.U(48), file.size());
  EXPECT_EQ(header.U(52), records.size());
  const uint32_t handles = header.U(56) & 0xFFFF;
  const uint32_t nDescription = header.U(60), offDescription = header.U(64);
  EXPECT_LE(offDescription + 2 * nDescription, header.bytes.size());
  const Rec& eof = records.back();
  ASSERT_EQ(eof.type, EMR_EOF);
  EXPECT_EQ(eof.U(16), eof.bytes.size());
  for (size_t i = 1; i + 1 < records.size(); ++i) {
    EXPECT_NE(records[i].type, EMR_HEADER);
    EXPECT_NE(records[i].type, EMR_EOF);
  }

  struct Dc {
    uint32_t pen = BLACK_PEN, brush = WHITE_BRUSH;
  };
  std::map<uint32_t, bool> live;  // handle -> is a pen
  Dc dc;
  std::vector<Dc> saved;
  auto held = [&](uint32_t h) {
    if (dc.pen == h || dc.brush == h) return true;
    for (const Dc& s : saved)
      if (s.pen == h || s.brush == h) return true;
    return false;
  };
  for (const Rec& r : records) {
    switch (r.type) {
      case EMR_EXTCREATEPEN:
      case EMR_CREATEBRUSHINDIRECT: {
        uint32_t h = r.U(8);
        EXPECT_GT(h, 0u);
        EXPECT_LT(h, handles);
        EXPECT_FALSE(live.count(h)) << "handle " << h << " created twice";
        live[h] = r.type == EMR_EXTCREATEPEN;
        break;
      }
      case EMR_SELECTOBJECT: {
        uint32_t h = r.U(8);
        if (h & kStockObject) {
          if (h == NULL_PEN || h == BLACK_PEN) dc.pen = h;
          else dc.brush = h;
        } else {
          ASSERT_TRUE(live.count(h)) << "selected a handle that does not exist: " << h;
          (live[h] ? dc.pen : dc.brush) = h;
        }
        break;
      }
      case EMR_DELETEOBJECT: {
        uint32_t h = r.U(8);
        EXPECT_TRUE(live.count(h));
        EXPECT_FALSE(held(h)) << "deleted handle " << h << " while a context holds it";
        live.erase(h);
        break;
      }
      case EMR_SAVEDC:
        saved.push_back(dc);
        break;
      case EMR_RESTOREDC:
        EXPECT_EQ(r.I(8), -1);
        ASSERT_FALSE(saved.empty());
        dc = saved.back();
        saved.pop_back();
        break;
      default:
        break;
    }
  }
  EXPECT_TRUE(saved.empty()) << "a saved context is left open at the end";
}

std::vector<Rec> OfType(const std::vector<Rec>& records, std::set<uint32_t> types) {
  std::vector<Rec> out;
  for (const Rec& r : records)
    if (types.count(r.type)) out.push_back(r);
  return out;
}

constexpr int kSub = EmfGraphics::kSubdivision;

TEST(EmfGraphics, HeaderDescribesThePageAtItsResolution) {
  // An A4 landscape page at 600 dots per inch.
  EmfGraphics emf(7016, 4961, 600);
  const std::vector<uint8_t> file = emf.Bytes();
  const auto records = Parse(file);
  CheckStructure(file, records);
  const Rec& h = records.front();
  EXPECT_EQ(h.I(8), 0);
  EXPECT_EQ(h.I(16), 7015);  // bounds, inclusive, in dots
  EXPECT_EQ(h.I(20), 4960);
  EXPECT_EQ(h.I(32), 29700);  // frame, inclusive, in hundredths of a millimetre
  EXPECT_EQ(h.I(36), 21001);
  EXPECT_EQ(h.I(72), 7016);  // the reference device in dots and millimetres
  EXPECT_EQ(h.I(76), 4961);
  EXPECT_EQ(h.I(80), 297);
  EXPECT_EQ(h.I(84), 210);
  EXPECT_EQ(h.I(100), 297011);  // micrometres
  // One dot is kSub logical units.
  const auto mapping = OfType(records, {EMR_SETMAPMODE, EMR_SETWINDOWEXTEX, EMR_SETVIEWPORTEXTEX});
  ASSERT_EQ(mapping.size(), 3u);
  EXPECT_EQ(mapping[0].U(8), MM_ANISOTROPIC);
  EXPECT_EQ(mapping[1].I(8), 7016 * kSub);
  EXPECT_EQ(mapping[2].I(8), 7016);
}

TEST(EmfGraphics, PensWithDashEntriesCarryThemInLogicalUnits) {
  struct Case {
    render::Pen pen;
    uint32_t style;
    uint32_t width;
    std::vector<uint32_t> entries;
  };
  const Case cases[] = {
      {{Argb{255, 10, 20, 30}, 2.5f, {}}, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_MITER, 40, {}},
      // Dashes are multiples of the width; geometric pens take them in logical units.
      {{Argb{255, 0, 0, 0}, 2, {5, 1}}, PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, 32, {160, 32}},
      {{Argb{255, 0, 0, 0}, 0.5f, {10, 0.5f, 1, 0.5f}},
       PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER,
       8,
       {80, 4, 8, 4}},
      // A hairline is one dot wide.
      {{Argb{255, 0, 0, 0}, 0, {}}, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_MITER, 16, {}},
  };
  for (const Case& c : cases) {
    EmfGraphics emf(1000, 1000, 600, {.dashesAsPieces = false});
    const PointF line[] = {{1, 2}, {30.5f, 2}, {30.5f, 40.25f}};
    emf.DrawPolyline(line, c.pen);
    const auto file = emf.Bytes();
    const auto records = Parse(file);
    CheckStructure(file, records);
    const auto pens = OfType(records, {EMR_EXTCREATEPEN});
    ASSERT_EQ(pens.size(), 1u);
    const Rec& p = pens[0];
    EXPECT_EQ(p.U(28), c.style);
    EXPECT_EQ(p.U(32), c.width);
    EXPECT_EQ(p.U(36), BS_SOLID);
    EXPECT_EQ(p.U(40), uint32_t(c.pen.color.r) | uint32_t(c.pen.color.g) << 8 | uint32_t(c.pen.color.b) << 16);
    ASSERT_EQ(p.U(48), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(p.U(52 + 4 * i), c.entries[i]);
    const auto lines = OfType(records, {EMR_POLYLINE16});
    ASSERT_EQ(lines.size(), 1u);
    const Rec& l = lines[0];
    ASSERT_EQ(l.U(24), 3u);
    EXPECT_EQ(l.S(28), 1 * kSub);
    EXPECT_EQ(l.S(30), 2 * kSub);
    EXPECT_EQ(l.S(32), 488);
    EXPECT_EQ(l.S(38), 644);
    EXPECT_EQ(l.I(8), 16);  // bounds
    EXPECT_EQ(l.I(20), 644);
  }
}

TEST(EmfGraphics, DashedLinesAreWrittenAsTheirDashPieces) {
  struct Case {
    float width;
    std::vector<float> dashes;
    std::vector<PointF> line;
    std::vector<std::vector<PointF>> pieces;  // device units
  };
  const Case cases[] = {
      // 8 on, 2 off; the first dash goes round the corner, the pattern runs on after it.
      {2, {4, 1}, {{0, 0}, {5, 0}, {5, 20}}, {{{0, 0}, {5, 0}, {5, 3}}, {{5, 5}, {5, 13}}, {{5, 15}, {5, 20}}}},
      // An odd pattern swaps dashes and gaps on its second round.
      {1, {1, 1, 2}, {{0, 0}, {10, 0}}, {{{0, 0}, {1, 0}}, {{2, 0}, {4, 0}}, {{5, 0}, {6, 0}}, {{8, 0}, {9, 0}}}},
      // Pieces wholly off the page (1000 dots square) are left out.
      {2, {10, 10}, {{-100, 5}, {30, 5}}, {{{-20, 5}, {0, 5}}, {{20, 5}, {30, 5}}}},
  };
  for (const Case& c : cases) {
    EmfGraphics emf(1000, 1000, 600);
    emf.DrawPolyline(c.line, {Argb{255, 0, 0, 255}, c.width, c.dashes});
    const auto file = emf.Bytes();
    const auto records = Parse(file);
    CheckStructure(file, records);
    // A solid pen with flat ends draws the pieces.
    const auto pens = OfType(records, {EMR_EXTCREATEPEN});
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].U(28), PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER);
    EXPECT_EQ(pens[0].U(32), uint32_t(c.width * kSub));
    const auto lines = OfType(records, {EMR_POLYPOLYLINE16});
    ASSERT_EQ(lines.size(), 1u);
    const Rec& l = lines[0];
    ASSERT_EQ(l.U(24), c.pieces.size());
    size_t point = 32 + 4 * c.pieces.size();
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      ASSERT_EQ(l.U(32 + 4 * i), c.pieces[i].size()) << "piece " << i;
      for (PointF p : c.pieces[i]) {
        EXPECT_EQ(l.S(point), p.x * kSub) << "piece " << i;
        EXPECT_EQ(l.S(point + 2), p.y * kSub) << "piece " << i;
        point += 4;
      }
    }
    EXPECT_EQ(point, l.bytes.size());
    EXPECT_TRUE(OfType(records, {EMR_POLYLINE16, EMR_POLYLINE}).empty());
  }
}

TEST(EmfGraphics, LargeCoordinatesUseThirtyTwoBitRecords) {
  EmfGraphics emf(7016, 4961, 600);
  const PointF far[] = {{0, 0}, {7000, 4900}};
  const PointF polygon[] = {{6000, 10}, {7000, 10}, {7000, 300}};
  emf.DrawPolyline(far, {Argb{}, 1, {}});
  emf.FillPolygon(polygon, Argb{255, 255, 0, 0});
  const auto file = emf.Bytes();
  const auto records = Parse(file);
  CheckStructure(file, records);
  const auto lines = OfType(records, {EMR_POLYLINE});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].U(24), 2u);
  EXPECT_EQ(lines[0].I(36), 7000 * kSub);
  EXPECT_EQ(lines[0].I(40), 4900 * kSub);
  const auto polygons = OfType(records, {EMR_POLYGON});
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].I(28), 6000 * kSub);
  EXPECT_TRUE(OfType(records, {EMR_POLYLINE16, EMR_POLYGON16}).empty());
}

TEST(EmfGraphics, GlyphPathsAreFilledByTheWindingRule) {
  EmfGraphics emf(1000, 1000, 600);
  render::Path path;
  path.MoveTo({10, 10});
  path.LineTo({20, 10});
  path.LineTo({20, 20});
  path.QuadTo({15, 30}, {10, 20});
  path.Close();
  path.MoveTo({40, 40});
  path.CubicTo({41, 40}, {42, 41}, {42, 42});
  path.Close();
  emf.FillPath(path, Argb{255, 1, 2, 3});
  const auto file = emf.Bytes();
  const auto records = Parse(file);
  CheckStructure(file, records);
  std::vector<uint32_t> sequence;
  bool inPath = false;
  for (const Rec& r : records) {
    if (r.type == EMR_BEGINPATH) inPath = true;
    if (inPath) sequence.push_back(r.type);
    if (r.type == EMR_FILLPATH) inPath = false;
  }
  const std::vector<uint32_t> expected = {EMR_BEGINPATH,      EMR_MOVETOEX,   EMR_POLYLINETO16, EMR_POLYBEZIERTO16,
                                          EMR_CLOSEFIGURE,    EMR_MOVETOEX,   EMR_POLYBEZIERTO16, EMR_CLOSEFIGURE,
                                          EMR_ENDPATH,        EMR_FILLPATH};
  EXPECT_EQ(sequence, expected);
  // The quadratic becomes the cubic with controls two thirds of the way to its control point.
  const Rec curve = OfType(records, {EMR_POLYBEZIERTO16})[0];
  ASSERT_EQ(curve.U(24), 3u);
  EXPECT_EQ(curve.S(28), 20 * kSub - 53);  // 20 - 5 · 2/3 = 16.667
  EXPECT_EQ(curve.S(30), 427);            // 20 + 10 · 2/3 = 26.667
  EXPECT_EQ(curve.S(36), 10 * kSub);
  EXPECT_EQ(curve.S(38), 20 * kSub);
  // The brush in force is the path's colour; the fill mode the winding rule.
  const auto brushes = OfType(records, {EMR_CREATEBRUSHINDIRECT});
  ASSERT_EQ(brushes.size(), 1u);
  EXPECT_EQ(brushes[0].U(16), 0x030201u);
  const auto modes = OfType(records, {EMR_SETPOLYFILLMODE});
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.back().U(8), WINDING);
}

TEST(EmfGraphics, ImagesAreCutToTheirSourceAsBottomUpBitmaps) {
  EmfGraphics emf(1000, 1000, 600);
  // 3 × 2 picture; the source takes its right two columns. The middle of the lower row is half
  // transparent red and is laid over white.
  const render::ImageData image{3, 2, {0xFF000000, 0xFF00FF00, 0xFF0000FF, 0xFF111111, 0x80FF0000, 0xFFFFFFFF}};
  emf.DrawImage(image, {1, 0, 2, 2}, {0, -50, 100, 50}, render::Affine::Translation(100, 200));
  const auto file = emf.Bytes();
  const auto records = Parse(file);
  CheckStructure(file, records);
  const auto blits = OfType(records, {EMR_STRETCHDIBITS});
  ASSERT_EQ(blits.size(), 1u);
  const Rec& b = blits[0];
  EXPECT_EQ(b.I(24), 100 * kSub);  // destination left, top
  EXPECT_EQ(b.I(28), 150 * kSub);
  EXPECT_EQ(b.I(40), 2);  // source size: the cut bitmap
  EXPECT_EQ(b.I(44), 2);
  EXPECT_EQ(b.U(64), DIB_RGB_COLORS);
  EXPECT_EQ(b.U(68), SRCCOPY);
  EXPECT_EQ(b.I(72), 100 * kSub);  // destination size
  EXPECT_EQ(b.I(76), 50 * kSub);
  const uint32_t offBmi = b.U(48), cbBmi = b.U(52), offBits = b.U(56), cbBits = b.U(60);
  EXPECT_EQ(cbBmi, 40u);
  EXPECT_EQ(b.U(offBmi), 40u);
  EXPECT_EQ(b.I(offBmi + 4), 2);
  EXPECT_EQ(b.I(offBmi + 8), 2);  // positive: bottom-up rows
  EXPECT_EQ(b.U(offBmi + 12) >> 16, 24u);
  EXPECT_EQ(cbBits, 16u);  // two rows of 6 bytes, each padded to 8
  ASSERT_LE(offBits + cbBits, b.bytes.size());
  const uint8_t* px = b.bytes.data() + offBits;
  // First row in the file is the picture's bottom row: (half red over white), white.
  const std::vector<uint8_t> bottom(px, px + 6), top(px + 8, px + 14);
  EXPECT_EQ(bottom, (std::vector<uint8_t>{127, 127, 255, 255, 255, 255}));
  EXPECT_EQ(top, (std::vector<uint8_t>{0, 255, 0, 255, 0, 0}));
}

TEST(EmfGraphics, TurnedImagesCanUseTheWorldTransformAndResetIt) {
  EmfGraphics emf(1000, 1000, 600, {.turnImagesHere = false});
  const render::ImageData image{1, 1, {0xFF808080}};
  emf.DrawImage(image, {0, 0, 1, 1}, {0, -10, 20, 10},
                render::Affine::Rotation(-30).Then(render::Affine::Translation(100, 100)));
  const auto file = emf.Bytes();
  const auto records = Parse(file);
  CheckStructure(file, records);
  const auto seq = OfType(records, {EMR_SETWORLDTRANSFORM, EMR_STRETCHDIBITS, EMR_MODIFYWORLDTRANSFORM});
  ASSERT_EQ(seq.size(), 3u);
  ASSERT_EQ(seq[0].type, EMR_SETWORLDTRANSFORM);
  EXPECT_NEAR(seq[0].F(8), std::cos(-30 * std::numbers::pi / 180), 1e-6);
  EXPECT_NEAR(seq[0].F(12), std::sin(-30 * std::numbers::pi / 180), 1e-6);
  EXPECT_NEAR(seq[0].F(24), 100.0 * kSub, 1e-3);
  EXPECT_EQ(seq[1].I(28), -10 * kSub);  // the destination stays in world units
  ASSERT_EQ(seq[2].type, EMR_MODIFYWORLDTRANSFORM);
  EXPECT_EQ(seq[2].U(32), MWT_IDENTITY);
}

TEST(EmfGraphics, TurnedImagesAreResampledUprightAndClippedToTheirCorners) {
  EmfGraphics emf(1000, 1000, 600);
  // Red | blue, 20 × 10 units, turned a quarter clockwise about (100, 100): red above blue
  // in the column x 90..100.
  const render::ImageData image{2, 1, {0xFFFF0000, 0xFF0000FF}};
  emf.DrawImage(image, {0, 0, 2, 1}, {0, 0, 20, 10},
                render::Affine::Rotation(90).Then(render::Affine::Translation(100, 100)));
  const auto file = emf.Bytes();
  const auto records = Parse(file);
  CheckStructure(file, records);
  std::vector<uint32_t> sequence;
  for (const Rec& r : records)
    if (r.type != EMR_HEADER && r.type != EMR_EOF && r.type != EMR_SETMAPMODE && r.type != EMR_SETWINDOWEXTEX &&
        r.type != EMR_SETVIEWPORTEXTEX && r.type != EMR_SETBKMODE && r.type != EMR_SETSTRETCHBLTMODE)
      sequence.push_back(r.type);
  const std::vector<uint32_t> expected = {EMR_SAVEDC,  EMR_BEGINPATH,      EMR_MOVETOEX,      EMR_POLYLINETO16,
                                          EMR_CLOSEFIGURE, EMR_ENDPATH,    EMR_SELECTCLIPPATH, EMR_STRETCHDIBITS,
                                          EMR_RESTOREDC};
  EXPECT_EQ(sequence, expected);
  const Rec start = OfType(records, {EMR_MOVETOEX})[0];
  EXPECT_EQ(start.I(8), 100 * kSub);
  EXPECT_EQ(start.I(12), 100 * kSub);
  const Rec corners = OfType(records, {EMR_POLYLINETO16})[0];
  ASSERT_EQ(corners.U(24), 3u);
  EXPECT_EQ(corners.S(28), 100 * kSub);  // (100, 120), (90, 120), (90, 100)
  EXPECT_EQ(corners.S(30), 120 * kSub);
  EXPECT_EQ(corners.S(32), 90 * kSub);
  EXPECT_EQ(OfType(records, {EMR_SELECTCLIPPATH})[0].U(8), RGN_AND);
  const Rec b = OfType(records, {EMR_STRETCHDIBITS})[0];
  EXPECT_EQ(b.I(24), 90 * kSub);  // the upright box of the turned picture
  EXPECT_EQ(b.I(28), 100 * kSub);
  EXPECT_EQ(b.I(72), 10 * kSub);
  EXPECT_EQ(b.I(76), 20 * kSub);
  // At the picture's own density: one pixel across, two down; rows bottom-up: blue, red.
  EXPECT_EQ(b.I(40), 1);
  EXPECT_EQ(b.I(44), 2);
  const uint8_t* px = b.bytes.data() + b.U(56);
  EXPECT_EQ(std::vector<uint8_t>(px, px + 3), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(px + 4, px + 7), (std::vector<uint8_t>{0, 0, 255}));
  EXPECT_TRUE(OfType(records, {EMR_SETWORLDTRANSFORM}).empty());
}

TEST(EmfGraphics, ClipsReplaceEachOtherThroughSavedContexts) {
  EmfGraphics emf(1000, 1000, 600);
  const PointF triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  // Many colours and pens inside changing clips: objects are recycled but never deleted while
  // a saved context holds them.
  for (int i = 0; i < 40; ++i) {
    if (i % 7 == 0) emf.SetClip({float(i), 0, 100, 100});
    emf.FillPolygon(triangle, Argb{255, uint8_t(i * 5), 0, 0});
    emf.DrawPolyline(triangle, {Argb{255, 0, uint8_t(i * 3), 0}, float(1 + i % 3), {}});
    if (i % 11 == 10) emf.ResetClip();
  }
  emf.SetClip({5, 6, 7, 8});
  const auto file = emf.Bytes();  // still clipped: the file closes the saved context itself
  const auto records = Parse(file);
  CheckStructure(file, records);
  const auto clips = OfType(records, {EMR_INTERSECTCLIPRECT});
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.back().I(8), 5 * kSub);
  EXPECT_EQ(clips.back().I(12), 6 * kSub);
  EXPECT_EQ(clips.back().I(16), 12 * kSub);
  EXPECT_EQ(clips.back().I(20), 14 * kSub);
  EXPECT_LE(records.front().U(56) & 0xFFFF, 1u + 2 * 8 + 2);
}

TEST(EmfGraphics, WriteFileStoresTheBytes) {
  test::TempDir dir;
  EmfGraphics emf(100, 100, 600);
  emf.FillEllipse({50, 50}, 20, 10, Argb{255, 0, 0, 255});
  ASSERT_TRUE(emf.WriteFile(dir / "a.emf"));
  EXPECT_EQ(test::ReadBytes(dir / "a.emf"), emf.Bytes());
  std::string error;
  EXPECT_FALSE(emf.WriteFile(dir / "missing" / "a.emf", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace planovix::platform::emf
