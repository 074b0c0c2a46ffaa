// DXF import: drawings written by ezdxf (a real DXF writer) and by our own export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

#include "model/builtin_palette.h"
#include "model/entities.h"
#include "model/image_reference.h"
#include "model/jww_doc.h"
#include "render/line_types.h"
#include "support/ezdxf.h"
#include "support/test_support.h"
#include "util/sjis.h"

#if PLANOVIX_HAVE_DXF
#include "dxf/drawing_scale.h"
#include "dxf/dxf_export.h"
#include "dxf/dxf_import.h"
#endif

namespace planovix {
namespace {

using test::FixturesDir;
using test::TempDir;

#if PLANOVIX_HAVE_DXF

using test::HaveEzdxf;
using test::RunEzdxf;

using Kinds = std::map<model::EntityClass, int>;

Kinds KindsOf(const model::EntityList& entities, Kinds kinds = {}) {
  for (const auto& entity : entities) ++kinds[entity->GetRuntimeClass()];
  return kinds;
}

Kinds AllKinds(const model::CJwwDoc& doc) {
  Kinds kinds = KindsOf(doc.entities);
  for (const auto& definition : doc.blockDefinitions) kinds = KindsOf(definition->entities, kinds);
  return kinds;
}

// Reads `path` with the built-in palette; what was left out, in English, into `leftOut`.
bool Import(const std::filesystem::path& path, model::CJwwDoc& doc,
            std::vector<std::string>* leftOut = nullptr, dxf::DxfImportOptions options = {}) {
  options.palette = model::BuiltinPalette();
  std::string error;
  std::vector<dxf::LeftOut> omitted;
  const bool read = dxf::ImportDxf(path, options, doc, &error, &omitted);
  EXPECT_TRUE(read) << error;
  if (leftOut) *leftOut = dxf::EnglishNames(omitted);
  return read;
}

void ExpectNear(const model::Bounds& a, const model::Bounds& b) {
  const double tolerance = 1e-6 * std::max({1.0, std::abs(b.width), std::abs(b.height)});
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.width, b.width, tolerance);
  EXPECT_NEAR(a.height, b.height, tolerance);
}

// Every fixture written at real size and read back: the same extent, block definitions,
// entities per kind (dimensions as their parts), groups, scales and paper; and the paper
// form comes back the same way.
TEST(DxfImport, EveryFixtureComesBackAsItLeft) {
  PLANOVIX_REQUIRE_FIXTURES();
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(FixturesDir() / "jww")) {
    if (entry.path().extension() != ".jww") continue;
    SCOPED_TRACE(entry.path().filename().string());
    model::CJwwDoc doc;
    ASSERT_TRUE(doc.ReadFile(entry.path()));
    doc.ComputeExtent();
    Kinds expected = AllKinds(doc);
    // A dimension comes back as its line, its text and, when it holds them, its parts.
    for (const auto& entity : doc.entities) {
      if (entity->GetRuntimeClass() != model::EntityClass::Sunpou) continue;
      const auto& dimension = static_cast<const model::CDataSunpou&>(*entity);
      --expected[model::EntityClass::Sunpou];
      ++expected[model::EntityClass::Sen];
      ++expected[model::EntityClass::Moji];
      if (dimension.HoldsSubParts()) {
        expected[model::EntityClass::Sen] += 2;
        expected[model::EntityClass::Ten] += 4;
      }
    }
    std::erase_if(expected, [](const auto& kind) { return kind.second == 0; });
    for (dxf::DxfSize size : {dxf::DxfSize::Real, dxf::DxfSize::Paper}) {
      const std::filesystem::path out = dir / "out.dxf";
      std::string error;
      ASSERT_TRUE(dxf::ExportDxf(doc, {model::BuiltinPalette()}, out, &error, nullptr, size)) << error;
      model::CJwwDoc back;
      ASSERT_TRUE(Import(out, back));
      EXPECT_EQ(AllKinds(back), expected);
      ExpectNear(back.drawExtent, doc.drawExtent);
      ASSERT_EQ(back.blockDefinitions.size(), doc.blockDefinitions.size());
      for (size_t i = 0; i < doc.blockDefinitions.size(); ++i)
        EXPECT_EQ(KindsOf(back.blockDefinitions[i]->entities), KindsOf(doc.blockDefinitions[i]->entities));
      EXPECT_EQ(back.drawingSettings.paperSize, doc.drawingSettings.paperSize);
      EXPECT_EQ(back.drawingSettings.groupScale, doc.drawingSettings.groupScale);
      EXPECT_EQ(back.drawingSettings.layerName, doc.drawingSettings.layerName);
      EXPECT_EQ(back.drawingSettings.layerState, doc.drawingSettings.layerState);
      // Pens, line types and layers entity by entity, in order.
      ASSERT_GE(back.entities.size(), doc.entities.size());
      for (size_t i = 0, j = 0; i < doc.entities.size() && j < back.entities.size(); ++i) {
        const model::CData& a = *doc.entities[i];
        if (a.GetRuntimeClass() == model::EntityClass::Sunpou) {
          j += static_cast<const model::CDataSunpou&>(a).HoldsSubParts() ? 8 : 2;
          continue;
        }
        const model::CData& b = *back.entities[j++];
        EXPECT_EQ(b.penColor, a.penColor) << i;
        EXPECT_EQ(b.layerGroup & 0xF, a.layerGroup & 0xF) << i;
        EXPECT_EQ(b.layer & 0xF, a.layer & 0xF) << i;
        if (a.GetRuntimeClass() == model::EntityClass::Sen ||
            a.GetRuntimeClass() == model::EntityClass::Enko) {
          EXPECT_EQ(b.penStyle, render::LineTypePattern(a.penStyle).empty() ? 1 : a.penStyle) << i;
        }
      }
    }
  }
}

// A drawing in metres made by ezdxf (UTF-8 strings of AutoCAD 2018) with every kind the
// import reads.
constexpr const char* kEveryKind = R"(
import sys, ezdxf
from ezdxf.math import Vec2
d = ezdxf.new("R2018", setup=True)
d.header["$INSUNITS"] = 6
msp = d.modelspace()
d.layers.add("壁", color=1)
d.layers.add("隠し", color=3).off()
inner = d.blocks.new("窓")
inner.add_line((0, 0), (1, 0))
outer = d.blocks.new("扉", base_point=(1, 1))
outer.add_circle((1, 1), 0.5)
outer.add_blockref("窓", (1, 1))
msp.add_line((0, 0), (2, 0), dxfattribs={"layer": "壁", "linetype": "DASHED"})
msp.add_arc((0, 0), 1, 0, 90)
msp.add_circle((5, 5), 1, dxfattribs={"layer": "隠し"})
msp.add_ellipse((0, 0), major_axis=(2, 0), ratio=0.5, start_param=0, end_param=3.14159265)
msp.add_point((1, 2))
msp.add_lwpolyline([(0, 0, 0, 0, 1), (1, 0), (1, 1)], format="xyseb", close=False,
                   dxfattribs={"linetype": "DASHED"})
msp.add_polyline2d([(0, 0), (0, 1), (1, 1)], close=True)
msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
msp.add_text("日本語", dxfattribs={"height": 0.5, "insert": (1, 1)})
msp.add_text("A한B", dxfattribs={"height": 0.5, "insert": (1, 3)})
msp.add_mtext("{\\fArial|b1;一行目}\\P二行目", dxfattribs={"char_height": 0.25, "insert": (0, 10)})
msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)])
h = msp.add_hatch(color=2)
h.paths.add_polyline_path([(0, 0), (4, 0), (4, 3), (0, 3)], is_closed=True)
h = msp.add_hatch(color=2)
h.paths.add_polyline_path([(10, 0), (14, 0), (14, 3), (10, 3)], is_closed=True, flags=1)
h.paths.add_polyline_path([(11, 1), (12, 1), (12, 2), (11, 2)], is_closed=True, flags=16)
h.set_seed_points([(10.5, 0.5)])
msp.add_blockref("扉", (10, 10))
msp.add_blockref("扉", (20, 10), dxfattribs={"xscale": -1})
picture = d.add_image_def(filename="写真.jpg", size_in_pixel=(640, 360))
msp.add_image(picture, insert=(2, 2), size_in_units=(1.6, 0.9), rotation=30)
msp.add_xline((0, 0), (1, 1))
dim = msp.add_linear_dim(base=(0, -2), p1=(0, 0), p2=(3, 0))
dim.render()
d.saveas(sys.argv[1])
)";

// The distance from `p` to the segment from `a` to `b`.
double Distance(model::Point2 p, model::Point2 a, model::Point2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

TEST(DxfImport, EzdxfDrawingOfEveryKindConverts) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  TempDir dir;
  ASSERT_TRUE(RunEzdxf(kEveryKind, dir / "kinds.dxf"));
  model::CJwwDoc doc;
  std::vector<std::string> leftOut;
  ASSERT_TRUE(Import(dir / "kinds.dxf", doc, &leftOut));
  EXPECT_EQ(leftOut, (std::vector<std::string>{
                         "the islands of hatches (filled over)", "infinite lines (XLINE)",
                         "characters without a Shift-JIS form, shown as \"?\""}));
  // Metres become millimetres: 22.5 m by 12.9 m is too wide for an A3 sheet at 1/50 (450 mm)
  // and fits one at 1/100, where A4 holds it.
  EXPECT_EQ(doc.drawingSettings.groupScale[0], 100);
  EXPECT_EQ(doc.drawingSettings.paperSize, 4u);
  using model::EntityClass;
  // The dimension comes back as its block's lines, arrows and text; its definition points,
  // never printed, are left behind. Arc, circle, ellipse and the bulge are arcs; the solid,
  // the trace and the hatches' triangles solids (two for the first hatch, two each for the
  // outer boundary and the island of the second, the point inside it no corner of either).
  const Kinds top = KindsOf(doc.entities);
  EXPECT_EQ(top.at(EntityClass::Block), 2 + 2);
  EXPECT_EQ(top.at(EntityClass::Enko), 4);
  EXPECT_EQ(top.at(EntityClass::Ten), 1);
  EXPECT_EQ(top.at(EntityClass::Moji), 5 + 1);
  EXPECT_EQ(top.at(EntityClass::Solid), 2 + 2 + 4);
  EXPECT_GE(top.at(EntityClass::Sen), 1 + 1 + 3 + 12 + 3);
  // ezdxf's three arrow blocks, the two blocks and the dimension's.
  ASSERT_EQ(doc.blockDefinitions.size(), 6u);
  EXPECT_EQ(util::SjisToUtf8(doc.blockDefinitions[4]->blockName), "扉");

  std::vector<std::string> texts;
  std::vector<model::ImageReferenceFields> pictures;
  for (const auto& entity : doc.entities) {
    if (entity->GetRuntimeClass() != EntityClass::Moji) continue;
    const std::string& text = static_cast<const model::CDataMoji&>(*entity).text;
    if (model::ParseImageReference(text, pictures.emplace_back())) continue;
    pictures.pop_back();
    texts.push_back(util::SjisToUtf8(text));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"日本語", "A?B", "一行目", "二行目", "300"}));
  // The picture: a reference to its file, 1.6 m by 0.9 m at 1/100, turned as placed.
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(util::SjisToUtf8(pictures[0].imagePath), "写真.jpg");
  EXPECT_NEAR(pictures[0].imageWidth, 16, 1e-6);
  EXPECT_NEAR(pictures[0].imageHeight, 9, 1e-6);
  EXPECT_NEAR(pictures[0].imageAngle, 30, 1e-6);

  std::vector<const model::CDataSen*> lines;
  for (const auto& entity : doc.entities)
    if (entity->GetRuntimeClass() == EntityClass::Sen)
      lines.push_back(static_cast<const model::CDataSen*>(entity.get()));
  // The first line: 2 m long, 20 mm on paper, on the layer "壁". Where it starts, the file's
  // origin landed on the paper.
  const model::CDataSen& first = *lines[0];
  EXPECT_DOUBLE_EQ(first.endX - first.startX, 20);
  EXPECT_EQ(util::SjisToUtf8(doc.drawingSettings.layerName[first.layerGroup][first.layer]), "壁");
  const model::Point2 origin{first.startX, first.startY};
  // Dashed, and so are the pieces of the dashed polyline.
  EXPECT_NE(first.penStyle, 1);
  EXPECT_EQ(lines[1]->penStyle, first.penStyle);
  auto onPaper = [&](double x, double y) { return model::Point2{origin.x + x * 10, origin.y + y * 10}; };

  // The spline, the lines after those of the line and the polylines and before the first
  // text, follows the curve through its points (not the three straight pieces between them)
  // and passes through each.
  std::vector<const model::CDataSen*> spline;
  size_t linesSeen = 0;
  for (const auto& entity : doc.entities) {
    if (entity->GetRuntimeClass() == EntityClass::Moji) break;
    if (entity->GetRuntimeClass() == EntityClass::Sen && linesSeen++ >= 1 + 1 + 3)
      spline.push_back(static_cast<const model::CDataSen*>(entity.get()));
  }
  EXPECT_GE(spline.size(), 12u);
  for (const model::Point2 fit : {onPaper(0, 0), onPaper(1, 1), onPaper(2, 0), onPaper(3, 1)}) {
    double nearest = 1e9;
    for (const model::CDataSen* piece : spline)
      nearest = std::min(nearest, Distance(fit, {piece->startX, piece->startY}, {piece->endX, piece->endY}));
    EXPECT_LT(nearest, 0.01) << fit.x << "," << fit.y;
  }

  // The mirrored insertion of "扉": its base point (1, 1) lands on the insertion point
  // (20, 10), x mirrored.
  std::vector<const model::CDataBlock*> doors;
  for (const auto& entity : doc.entities)
    if (entity->GetRuntimeClass() == EntityClass::Block &&
        static_cast<const model::CDataBlock&>(*entity).blockNumber == doc.blockDefinitions[4]->blockNumber)
      doors.push_back(static_cast<const model::CDataBlock*>(entity.get()));
  ASSERT_EQ(doors.size(), 2u);
  const model::CDataBlock& mirrored = *doors[1];
  EXPECT_DOUBLE_EQ(mirrored.scaleX, -0.01);
  EXPECT_DOUBLE_EQ(mirrored.scaleY, 0.01);
  EXPECT_NEAR(mirrored.insertX + mirrored.scaleX * 1000, onPaper(20, 10).x, 1e-9);
  EXPECT_NEAR(mirrored.insertY + mirrored.scaleY * 1000, onPaper(20, 10).y, 1e-9);
  // "隠し", switched off, is the fourth layer used (after "0" and "Defpoints" in the blocks,
  // and "壁").
  EXPECT_EQ(util::SjisToUtf8(doc.drawingSettings.layerName[0][3]), "隠し");
  EXPECT_EQ(doc.drawingSettings.layerState[0][3], model::kHidden);
}

// Japanese TEXT and MTEXT in the code page 932 of AutoCAD 2000 files, and the R12 and R2000
// forms other programs write.
TEST(DxfImport, OlderFormsAndTheJapaneseCodePage) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  constexpr const char* kScript = R"(
import sys, ezdxf
version = sys.argv[1].split("/")[-1].split(".")[0]
d = ezdxf.new(version)
d.encoding = "cp932"
d.header["$INSUNITS"] = 4
msp = d.modelspace()
b = d.blocks.new("B")
b.add_line((0, 0), (10, 0))
msp.add_blockref("B", (5, 5), dxfattribs={"rotation": 30})
msp.add_line((0, 0), (100, 50))
msp.add_circle((0, 0), 20)
msp.add_text("寸法 ｱｲｳ", dxfattribs={"height": 3.5})
if version != "R12":
    msp.add_mtext("図面\\P名称", dxfattribs={"char_height": 5})
msp.add_polyline2d([(0, 0), (10, 0), (10, 10)])
d.saveas(sys.argv[1])
)";
  TempDir dir;
  for (const char* version : {"R12", "R2000"}) {
    SCOPED_TRACE(version);
    const std::filesystem::path file = dir / (std::string(version) + ".dxf");
    ASSERT_TRUE(RunEzdxf(kScript, file));
    model::CJwwDoc doc;
    std::vector<std::string> leftOut;
    ASSERT_TRUE(Import(file, doc, &leftOut));
    EXPECT_TRUE(leftOut.empty()) << leftOut.front();
    EXPECT_EQ(doc.blockDefinitions.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& entity : doc.entities)
      if (entity->GetRuntimeClass() == model::EntityClass::Moji)
        texts.push_back(static_cast<const model::CDataMoji&>(*entity).text);
    std::vector<std::string> expected{util::Utf8ToSjis("寸法 ｱｲｳ")};
    if (std::string(version) != "R12") {
      expected.push_back(util::Utf8ToSjis("図面"));
      expected.push_back(util::Utf8ToSjis("名称"));
    }
    EXPECT_EQ(texts, expected);
    // Unitless: millimetres, 1/1 on A4.
    EXPECT_EQ(doc.drawingSettings.groupScale[0], 1);
    EXPECT_EQ(doc.drawingSettings.paperSize, 4u);
  }
}

// The usual scales and the smallest paper that holds the drawing.
TEST(DxfImport, PlacementChoosesScaleAndPaper) {
  struct Case {
    double width, height;
    std::optional<double> scale;
    std::optional<uint32_t> paper;
    double wantScale;
    uint32_t wantPaper;
  };
  const Case cases[] = {
      {9150, 7280, {}, {}, 50, 4},       // a house plan: 1/50 on A4
      {200, 100, {}, {}, 1, 4},          // a part at full size
      {60000, 40000, {}, {}, 200, 3},    // a site: 1/200 on A3
      {9150, 7280, 100, {}, 100, 4},     // the scale given: the paper that holds it
      {9150, 7280, {}, 1, 20, 1},        // the paper given: the largest scale that fits it
      {1e9, 1e9, 1, {}, 1, 14},          // too large for every paper: the largest
  };
  for (const Case& c : cases) {
    const dxf::Placement p = dxf::ChoosePlacement(c.width, c.height, c.scale, c.paper);
    EXPECT_EQ(p.scale, c.wantScale) << c.width;
    EXPECT_EQ(p.paper, c.wantPaper) << c.width;
  }
  EXPECT_EQ(dxf::PaperCodeOf("a3"), 3u);
  EXPECT_EQ(dxf::PaperCodeOf("10m"), 12u);
  EXPECT_FALSE(dxf::PaperCodeOf("B4"));
}

// Damaged and hostile files: refused with a reason, or read with the damage named.
TEST(DxfImport, BadFilesAreRefusedOrBounded) {
  TempDir dir;
  auto write = [&](const char* name, const std::string& text) {
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return dir / name;
  };
  model::CJwwDoc doc;
  std::string error;
  dxf::DxfImportOptions options;
  EXPECT_FALSE(dxf::ImportDxf(dir.path(), options, doc, &error));
  EXPECT_EQ(error, "not a regular file (a folder): " + dir.path().string());
  EXPECT_FALSE(dxf::ImportDxf(write("b.dxf", std::string("AutoCAD Binary DXF\r\n\x1a", 22)), options, doc, &error));
  EXPECT_NE(error.find("binary DXF"), std::string::npos);
  EXPECT_FALSE(dxf::ImportDxf(write("t.dxf", "hello\n"), options, doc, &error));
  // A polyline that claims two thousand million vertices, a coordinate beyond reason and
  // one that is not a number.
  const std::string entities =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLWPOLYLINE\n  8\n0\n 90\n2000000000\n 10\n0\n 20\n0\n"
      "  0\nLINE\n  8\n0\n 10\n1e300\n 20\n0\n 11\n1\n 21\n1\n"
      "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n5\n 21\n5\n"
      "  0\nENDSEC\n  0\nEOF\n";
  std::vector<dxf::LeftOut> leftOut;
  ASSERT_TRUE(dxf::ImportDxf(write("h.dxf", entities), options, doc, &error, &leftOut)) << error;
  EXPECT_EQ(doc.entities.size(), 1u);
  EXPECT_EQ(dxf::EnglishNames(leftOut),
            (std::vector<std::string>{"entities with more points than the file holds or 1000000 (LWPOLYLINE)",
                                      "entities with coordinates off the plane"}));
}

// planovix-cli converts a DXF drawing at the scale and paper it chooses or is given; what it
// left out is named and makes the exit status 1, the drawing still written.
TEST(DxfImport, ConvertTakesScaleAndPaperAndNamesWhatItLeftOut) {
  TempDir dir;
  const std::string header = "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n4\n  0\nENDSEC\n";
  const std::string line = "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n9150\n 21\n0\n";
  const std::string xline = "  0\nXLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n";
  auto write = [&](const std::string& name, const std::string& entities) {
    const std::string text =
        header + "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return (dir / name).string();
  };
  const std::string plain = write("plain.dxf", line), infinite = write("infinite.dxf", line + xline);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
    double scale;
    uint32_t paper;
  };
  const std::string out = (dir / "out.jww").string();
  const Case cases[] = {
      // 9.15 m: 1/50 fits an A3 sheet, A4 holds it.
      {{"convert", plain, out}, 0, "", 50, 4},
      {{"convert", plain, out, "--scale", "1/100", "--paper", "A3"}, 0, "", 100, 3},
      // A1 given: the largest usual scale that fits it.
      {{"convert", plain, out, "--paper", "a1"}, 0, "", 20, 1},
      {{"convert", infinite, out}, 1, "planovix-cli: left out infinite lines (XLINE)\n", 50, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size());
    std::filesystem::remove(out);
    const test::CommandResult result = test::RunCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err, c.err);
    model::CJwwDoc doc;
    ASSERT_TRUE(doc.ReadFile(out));
    EXPECT_EQ(doc.drawingSettings.groupScale[0], c.scale);
    EXPECT_EQ(doc.drawingSettings.paperSize, c.paper);
    ASSERT_EQ(doc.entities.size(), 1u);
    const auto& read = static_cast<const model::CDataSen&>(*doc.entities[0]);
    EXPECT_DOUBLE_EQ(read.endX - read.startX, 9150 / c.scale);
  }
  EXPECT_EQ(test::RunCli({"convert", plain, out, "--scale", "1/0"}).exitCode, 2);
  EXPECT_EQ(test::RunCli({"convert", plain, out, "--paper", "B4"}).exitCode, 2);
}

// Layers fill the 16 x 16 slots in order of first use, names cut to fit and those beyond the
// last slot merged into it; colours take the nearest pen, a fill's own colour stays its own;
// a line weight becomes its pen's width.
TEST(DxfImport, LayersColoursAndWeightsFindTheirSlotsAndPens) {
  TempDir dir;
  const std::string longName = "L" + std::string(70, 'x');
  auto layer = [](int i) { return "L" + std::to_string(1000 + i).substr(1); };
  std::string text = "  0\nSECTION\n  2\nENTITIES\n";
  // Red with a weight of 0.50 mm, true green, a fill of a colour no pen has, blue.
  text += "  0\nLINE\n  8\n" + longName + "\n 62\n1\n370\n50\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n";
  text += "  0\nLINE\n  8\n" + layer(1) + "\n420\n65280\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n";
  text += "  0\nSOLID\n  8\n" + layer(2) + "\n420\n1193046\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
          " 12\n0\n 22\n1\n 13\n1\n 23\n1\n";
  text += "  0\nLINE\n  8\n" + layer(3) + "\n 62\n5\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n";
  for (int i = 4; i < 260; ++i)
    text += "  0\nLINE\n  8\n" + layer(i) + "\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n";
  text += "  0\nENDSEC\n  0\nEOF\n";
  const std::filesystem::path path = dir / "layers.dxf";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  model::CJwwDoc doc;
  std::vector<std::string> leftOut;
  ASSERT_TRUE(Import(path, doc, &leftOut));
  EXPECT_EQ(leftOut, (std::vector<std::string>{
                         "layers beyond the 256 group and layer slots, merged into the last (4)"}));
  ASSERT_EQ(doc.entities.size(), 260u);
  const model::DrawingSettings& s = doc.drawingSettings;
  EXPECT_EQ(s.layerName[0][0], longName.substr(0, 64));
  EXPECT_EQ(s.layerName[0][1], "L001");
  EXPECT_EQ(s.layerName[15][15], "L255");
  for (size_t i = 0; i < doc.entities.size(); ++i) {
    const size_t slot = std::min<size_t>(i, 255);
    EXPECT_EQ(doc.entities[i]->layerGroup, slot / 16) << i;
    EXPECT_EQ(doc.entities[i]->layer, slot % 16) << i;
  }
  // The built-in pens: 1 light sky blue, 6 brown, 7 spring green.
  EXPECT_EQ(doc.entities[0]->penColor, 6);
  EXPECT_EQ(doc.entities[1]->penColor, 7);
  const auto& fill = static_cast<const model::CDataSolid&>(*doc.entities[2]);
  EXPECT_EQ(fill.penColor, model::CDataSolid::kOwnColorPen);
  EXPECT_EQ(fill.solidColor, 0x563412u);  // 0x123456 as blue, green, red
  EXPECT_EQ(doc.entities[3]->penColor, 1);
  EXPECT_TRUE(doc.realWidthMode);
  EXPECT_EQ(s.printPenWidth[6], 50u);
  EXPECT_EQ(s.printPenWidth[1], 25u) << "a pen no weight was given for keeps the default";
}

// info, render and thumbnail read a DXF drawing as convert does: the drawing is used, what it
// held that a drawing cannot is named, and the exit status says so.
TEST(DxfImport, EveryCommandThatReadsADrawingReadsADxfDrawing) {
  TempDir dir;
  const std::filesystem::path in = dir / "a.dxf";
  {
    std::FILE* f = std::fopen(in.c_str(), "wb");
    const std::string text =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n150\n 21\n0\n"
        "  0\nXLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  const std::string png = (dir / "out.png").string();
  const std::vector<std::string> commands[] = {
      {"info", in.string()},
      {"render", in.string(), png},
      {"thumbnail", in.string(), png, "--size", "64"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    std::filesystem::remove(png);
    const test::CommandResult result = test::RunCli(args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("planovix-cli: left out infinite lines (XLINE)\n"), std::string::npos) << result.err;
    if (args[0] == "info") {
      EXPECT_TRUE(result.out.starts_with("{\"format\":\"dxf\"")) << result.out;
      EXPECT_NE(result.out.find("\"entities\":1,"), std::string::npos) << result.out;
    } else {
      const std::vector<uint8_t> bytes = test::ReadBytes(png);
      ASSERT_GE(bytes.size(), 8u);
      EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "\x89PNG\r\n\x1a\n");
    }
  }
}

// A disk that fails part way: the read ends with the error instead of reading on for ever.
TEST(DxfImport, ReadErrorFailsTheRead) {
  struct Disk {
    std::string bytes;
    size_t at = 0;
  } disk{"  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n5\n 21\n5\n"};
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buffer, size_t size) -> ssize_t {
    auto& d = *static_cast<Disk*>(cookie);
    if (d.at == d.bytes.size()) {
      errno = EIO;
      return -1;
    }
    const size_t n = std::min(size, d.bytes.size() - d.at);
    std::copy_n(d.bytes.data() + d.at, n, buffer);
    d.at += n;
    return static_cast<ssize_t>(n);
  };
  std::FILE* file = ::fopencookie(&disk, "r", io);
  ASSERT_TRUE(file);
  model::CJwwDoc doc;
  std::string error;
  EXPECT_FALSE(dxf::ImportDxf(file, 1 << 20, {}, doc, &error));
  EXPECT_EQ(error, "read error: Input/output error");
  EXPECT_TRUE(doc.entities.empty());
  std::fclose(file);
}

#endif

}  // namespace
}  // namespace planovix
