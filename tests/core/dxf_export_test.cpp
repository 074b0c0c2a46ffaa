// DXF export, read back by a real DXF reader (ezdxf) rather than by our own code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include "model/builtin_palette.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "render/arc_points.h"
#include "render/image_source.h"
#include "support/ezdxf.h"
#include "support/test_support.h"
#include "util/sjis.h"

#if PLANOVIX_HAVE_DXF
#include "dxf/dxf_export.h"
#endif

namespace planovix {
namespace {

using test::FixturesDir;
using test::TempDir;

#if PLANOVIX_HAVE_DXF

using test::HaveEzdxf;
using test::RunEzdxf;

// The audit's errors and the entities per kind, model space and blocks together.
constexpr const char* kCountScript = R"(
import sys, collections, ezdxf
d = ezdxf.readfile(sys.argv[1])
counts = collections.Counter({"audit-errors": len(d.audit().errors)})
for e in d.modelspace(): counts[e.dxftype()] += 1
for b in d.blocks:
    if not b.is_any_layout:
        for e in b: counts[e.dxftype()] += 1
for k, v in sorted(counts.items()): print(k, v)
)";

std::map<std::string, int> ParseCounts(const std::string& text) {
  std::map<std::string, int> counts;
  std::istringstream in(text);
  std::string kind;
  int n;
  while (in >> kind >> n) counts[kind] = n;
  return counts;
}

const char* CurveKind(double flatness, double sweep) {
  if (flatness != 1) return "ELLIPSE";
  return std::abs(sweep) >= 2 * std::numbers::pi - 1e-9 ? "CIRCLE" : "ARC";
}

// What the drawing holds, by the DXF kind each entity becomes.
void CountKinds(const model::EntityList& entities, std::map<std::string, int>& counts) {
  using model::EntityClass;
  for (const auto& entity : entities) {
    switch (entity->GetRuntimeClass()) {
      case EntityClass::Sen:
        ++counts["LINE"];
        break;
      case EntityClass::Ten:
        ++counts["POINT"];
        break;
      case EntityClass::Block:
        ++counts["INSERT"];
        break;
      case EntityClass::Enko: {
        const auto& arc = static_cast<const model::CDataEnko&>(*entity);
        ++counts[CurveKind(arc.flatness, arc.sweepAngle)];
        break;
      }
      case EntityClass::Moji:
        ++counts[static_cast<const model::CDataMoji&>(*entity).isImage ? "IMAGE" : "TEXT"];
        break;
      case EntityClass::Solid: {
        const auto& solid = static_cast<const model::CDataSolid&>(*entity);
        if (solid.penStyle == model::CDataSolid::kArcOutline)
          ++counts[CurveKind(solid.values[3], solid.values[6])];
        else
          ++counts[solid.IsArcKind() ? "HATCH" : "SOLID"];
        break;
      }
      case EntityClass::Sunpou: {
        const auto& dimension = static_cast<const model::CDataSunpou&>(*entity);
        ++counts["LINE"];
        ++counts["TEXT"];
        if (dimension.HoldsSubParts()) {
          counts["LINE"] += 2;
          counts["POINT"] += 4;
        }
        break;
      }
      default:
        break;
    }
  }
}

TEST(DxfExport, EveryFixtureReadsBackWithTheEntitiesItHolds) {
  PLANOVIX_REQUIRE_FIXTURES();
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(FixturesDir() / "jww")) {
    if (entry.path().extension() != ".jww") continue;
    SCOPED_TRACE(entry.path().filename().string());
    model::CJwwDoc doc;
    ASSERT_TRUE(doc.ReadFile(entry.path()));
    const std::filesystem::path out = dir / "out.dxf";
    std::string error;
    ASSERT_TRUE(dxf::ExportDxf(doc, {model::BuiltinPalette()}, out, &error)) << error;

    std::map<std::string, int> expected{{"audit-errors", 0}};
    CountKinds(doc.entities, expected);
    for (const auto& definition : doc.blockDefinitions) CountKinds(definition->entities, expected);
    EXPECT_EQ(ParseCounts(RunEzdxf(kCountScript, out).value_or("")), expected);
  }
}

// One drawing built here with what a reader most easily gets wrong: Japanese text, a tilted
// ellipse arc flatter across than along, a true colour, nested insertions, a hidden named layer,
// and two blocks inserting each other. Written at real size: group 0 at 1/50 and group 1 at
// 1/20 come out 50 and 20 times their paper size, blocks at paper size scaled by the insertion.
TEST(DxfExport, ReaderSeesTextEllipseInsertionsAndLayersAsDrawn) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  model::CJwwDoc doc;
  doc.drawingSettings.groupName[1] = util::Utf8ToSjis("一階");
  doc.drawingSettings.layerName[1][2] = util::Utf8ToSjis("壁");
  doc.drawingSettings.layerState[1][2] = model::kHidden;
  doc.drawingSettings.groupScale[1] = 20;

  auto text = std::make_unique<model::CDataMoji>();
  text->layerGroup = 1;
  text->layer = 2;
  text->startX = 10;
  text->startY = 20;
  text->charHeight = 4;
  text->charWidth = 3;
  text->textAngle = 30;
  text->text = util::Utf8ToSjis("日本語の文字 ABC");
  text->fontName = util::Utf8ToSjis("ＭＳ ゴシック");
  doc.entities.push_back(std::move(text));

  auto arc = std::make_unique<model::CDataEnko>();
  arc->centerX = 5;
  arc->centerY = -3;
  arc->radius = 10;
  arc->flatness = -2.5;
  arc->tiltAngle = 0.4;
  arc->startAngle = 0.3;
  arc->sweepAngle = 1.7;
  doc.entities.push_back(std::move(arc));

  // A dashed line at 1:50: the dashes are millimetres on paper, scaled by the group's scale.
  doc.drawingSettings.groupScale[0] = 50;
  auto dashed = std::make_unique<model::CDataSen>();
  dashed->penStyle = 2;
  dashed->endX = 100;
  doc.entities.push_back(std::move(dashed));

  // A quad of its own colour: the corners go round in order.
  auto solid = std::make_unique<model::CDataSolid>();
  solid->penColor = model::CDataSolid::kOwnColorPen;
  solid->solidColor = model::MakeColorRef(255, 0, 0);
  solid->values = {0, 0, 4, 0, 4, 3, 0, 3};
  doc.entities.push_back(std::move(solid));

  // Block 1 holds a line and an insertion of block 2; block 2 holds a point and an insertion
  // of block 1, which closes a circle and is left out.
  auto insertionOf = [](uint32_t number, double scale, double angle) {
    auto insertion = std::make_unique<model::CDataBlock>();
    insertion->blockNumber = number;
    insertion->insertX = 7;
    insertion->insertY = 8;
    insertion->scaleX = scale;
    insertion->scaleY = 2 * scale;
    insertion->blockAngle = angle;
    return insertion;
  };
  for (uint32_t number : {1u, 2u}) {
    auto definition = std::make_unique<model::CDataList>();
    definition->blockNumber = number;
    definition->blockName = util::Utf8ToSjis(number == 1 ? "扉" : "窓");
    if (number == 1)
      definition->entities.push_back(std::make_unique<model::CDataSen>());
    else
      definition->entities.push_back(std::make_unique<model::CDataTen>());
    definition->entities.push_back(insertionOf(3 - number, 0.5, std::numbers::pi / 2));
    doc.blockDefinitions.push_back(std::move(definition));
  }
  doc.entities.push_back(insertionOf(1, 3, std::numbers::pi / 6));

  TempDir dir;
  const std::filesystem::path out = dir / "built.dxf";
  std::string error;
  std::vector<dxf::LeftOut> leftOut;
  ASSERT_TRUE(dxf::ExportDxf(doc, {model::BuiltinPalette()}, out, &error, &leftOut)) << error;
  EXPECT_EQ(dxf::EnglishNames(leftOut), std::vector<std::string>{"a block inserted into itself"});

  constexpr const char* kScript = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
lines = ["audit-errors %d" % len(d.audit().errors), "units %d" % d.header["$INSUNITS"]]
for e in d.modelspace():
    if e.dxftype() == "TEXT":
        lines.append("text %s|%s|%g|%g|%g|%s|%s" % (e.dxf.text, e.dxf.layer, e.dxf.height,
                     e.dxf.width, e.dxf.rotation, d.styles.get(e.dxf.style).get_extended_font_data()[0],
                     d.layers.get(e.dxf.layer).is_off()))
    elif e.dxftype() == "ELLIPSE":
        lines.append("ellipse %.9f %.9f %.9f %.9f" % (e.start_point.x, e.start_point.y, e.end_point.x, e.end_point.y))
    elif e.dxftype() == "LINE":
        dashes = [t.value for t in d.linetypes.get(e.dxf.linetype).pattern_tags.tags if t.code == 49]
        lines.append("line %s %g %s %g" % (e.dxf.linetype, e.dxf.ltscale, dashes, e.dxf.end.x - e.dxf.start.x))
    elif e.dxftype() == "SOLID":
        lines.append("solid %06X %d %s" % (e.dxf.true_color, e.dxf.color,
                     " ".join("%g,%g" % (v.x, v.y) for v in e.vertices())))
    elif e.dxftype() == "INSERT":
        lines.append("insert %s %g,%g %g %g %g" % (e.dxf.name, e.dxf.insert.x, e.dxf.insert.y, e.dxf.xscale,
                     e.dxf.yscale, e.dxf.rotation))
for name in ("B0 扉", "B1 窓"):
    lines.append(name + ": " + " ".join(e.dxftype() for e in d.blocks.get(name)))
sys.stdout.buffer.write("\n".join(lines).encode("utf-8"))
)";
  // The mirrored arc runs clockwise; DXF arcs run anticlockwise, so from our end to our start.
  const model::Point2 end = render::EllipsePoint(5, -3, 10, -2.5, 0.3, 0.4);
  const model::Point2 start = render::EllipsePoint(5, -3, 10, -2.5, 0.3 + 1.7, 0.4);
  constexpr double k = 50;
  char ellipse[200];
  std::snprintf(ellipse, sizeof ellipse, "ellipse %.9f %.9f %.9f %.9f", k * start.x, k * start.y,
                k * end.x, k * end.y);
  // The text 4 mm high on paper at 1/20; the dashes of paper millimetres scaled by 50 along a
  // line of 100 mm on paper, 5 m long.
  const std::string expected = std::string("audit-errors 0\nunits 4\n") +
                               "text 日本語の文字 ABC|1-2 一階 壁|80|0.75|30|ＭＳ ゴシック|True\n" +
                               ellipse + "\nline LT2 50 [1.0, -0.5] 5000" +
                               "\nsolid FF0000 1 0,0 200,0 200,150 0,150" +
                               "\ninsert B0 扉 350,400 150 300 30\nB0 扉: LINE INSERT\nB1 窓: POINT";
  EXPECT_EQ(RunEzdxf(kScript, out), expected);
}

// A pen colour number takes the colour printing gives it: the palette's entry, as a true colour
// with the nearest indexed colour beside it.
TEST(DxfExport, PenColourIsThePrintPalettesColour) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  model::TDPalette palette = model::BuiltinPalette();
  constexpr int kPen = 3;
  palette.Set(kPen, "moss", model::MakeColorRef(40, 120, 20));
  model::CJwwDoc doc;
  auto line = std::make_unique<model::CDataSen>();
  line->penColor = kPen;
  line->endX = 10;
  doc.entities.push_back(std::move(line));

  TempDir dir;
  const std::filesystem::path out = dir / "colour.dxf";
  std::string error;
  ASSERT_TRUE(dxf::ExportDxf(doc, {palette}, out, &error)) << error;
  constexpr const char* kScript = R"(
import sys, ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    print("%06X %d %s" % (e.dxf.true_color, e.dxf.color, ezdxf.colors.aci2rgb(e.dxf.color)))
)";
  // Of the indexed colours, the darker yellowish green (31, 127, 0) lies nearest.
  EXPECT_EQ(RunEzdxf(kScript, out), "287814 84 (31, 127, 0)\n");
}

// Filled arc shapes become solid hatches: circular edges stay true arcs (a clockwise one for
// the inner edge of a ring), an elliptic band follows its ellipses in fine chords.
TEST(DxfExport, FilledArcShapesAreHatchesWithArcEdges) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  struct Shape {
    uint8_t kind;
    std::array<double, 8> values;  // centre x, y, radius, flatness, tilt, start, sweep, shape
  };
  constexpr double kPi = std::numbers::pi;
  const Shape shapes[] = {
      {model::CDataSolid::kSector, {0, 0, 10, 1, 0, 0, kPi / 2, 0}},
      {model::CDataSolid::kRing, {20, 0, 10, 1, kPi / 6, -kPi / 6, kPi, 5}},
      {model::CDataSolid::kBand, {0, -30, 10, 0.5, 0, 0, 2 * kPi, 8}},
      // Damaged: left out and named.
      {model::CDataSolid::kSector, {0, std::numeric_limits<double>::quiet_NaN(), 10, 1, 0, 0, 1, 0}},
  };
  model::CJwwDoc doc;
  for (const Shape& shape : shapes) {
    auto solid = std::make_unique<model::CDataSolid>();
    solid->penStyle = shape.kind;
    solid->penColor = 2;
    solid->values = shape.values;
    doc.entities.push_back(std::move(solid));
  }
  TempDir dir;
  const std::filesystem::path out = dir / "fills.dxf";
  std::string error;
  std::vector<dxf::LeftOut> leftOut;
  ASSERT_TRUE(dxf::ExportDxf(doc, {model::BuiltinPalette()}, out, &error, &leftOut)) << error;
  EXPECT_EQ(dxf::EnglishNames(leftOut), std::vector<std::string>{"a filled arc shape off the plane"});

  constexpr const char* kScript = R"(
import sys, ezdxf
from ezdxf import path
d = ezdxf.readfile(sys.argv[1])
print("audit-errors", len(d.audit().errors))
for e in d.modelspace():
    edges = e.paths.paths[0].edges
    if all(g.type == ezdxf.entities.boundary_paths.EdgeType.LINE for g in edges):
        box = path.bbox([path.make_path(e)])
        print("%s lines %d box %.6f %.6f %.6f %.6f" % (e.dxf.pattern_name, len(edges),
              box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
        continue
    parts = []
    n = lambda v: "%g" % (round(v, 9) + 0)
    for g in edges:
        if g.type == ezdxf.entities.boundary_paths.EdgeType.LINE:
            parts.append("line %s,%s %s,%s" % (n(g.start[0]), n(g.start[1]), n(g.end[0]), n(g.end[1])))
        else:
            parts.append("arc %g,%g r%g %g-%g %s" % (g.center[0], g.center[1], g.radius,
                         g.start_angle, g.end_angle, "ccw" if g.ccw else "cw"))
    print(e.dxf.pattern_name, " | ".join(parts))
)";
  // The ring from -30 to 150 degrees, turned by its tilt of 30: 0 to 180 around (20, 0).
  const std::string expected =
      "audit-errors 0\n"
      "SOLID line 0,0 10,0 | arc 0,0 r10 0-90 ccw | line 0,10 0,0\n"
      "SOLID arc 20,0 r10 0-180 ccw | line 10,0 15,0 | arc 20,0 r5 0-180 cw | line 25,0 30,0\n"
      "SOLID lines 722 box -10.000000 -35.000000 10.000000 -25.000000\n";
  EXPECT_EQ(RunEzdxf(kScript, out), expected);
}

// An image reference becomes an IMAGE of its picture's pixels over the reference's rectangle,
// with its file; a picture that cannot be measured counts a pixel per millimetre.
TEST(DxfExport, ImageReferenceIsAnImageOfItsPicture) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  class Pictures : public render::ImageSource {
   public:
    bool Exists(const std::filesystem::path& path) override { return path.filename() == "a.png"; }
    std::shared_ptr<const render::ImageData> Load(const std::filesystem::path&) override {
      auto image = std::make_shared<render::ImageData>();
      image->width = 400;
      image->height = 100;
      return image;
    }
  } pictures;
  TempDir dir;
  model::CJwwDoc doc;
  for (const char* reference : {"^@BMa.png,40,10", "^@BMmissing.png,30,20"}) {
    auto text = std::make_unique<model::CDataMoji>();
    text->startX = 5;
    text->startY = 6;
    text->text = reference;
    text->UpdateFromText();
    text->textAngle = 90;
    doc.entities.push_back(std::move(text));
  }
  const std::filesystem::path out = dir / "pictures.dxf";
  std::string error;
  ASSERT_TRUE(dxf::ExportDxf(doc, {model::BuiltinPalette(), &pictures, dir.path()}, out, &error))
      << error;
  constexpr const char* kScript = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("audit-errors", len(d.audit().errors))
for e in d.modelspace():
    print("%s %s %s %s %s" % (e.dxftype(), e.image_def.dxf.filename, e.dxf.insert,
          e.dxf.image_size, " ".join("%.4f,%.4f" % (p.x, p.y) for p in e.boundary_path_wcs())))
)";
  // Turned a quarter: the bottom edge runs up from the start point, the picture lies left of it.
  const std::string expected =
      "audit-errors 0\nIMAGE " + (dir / "a.png").string() +
      " (5.0, 6.0, 0.0) (400.0, 100.0, 0.0) -5.0000,6.0000 -5.0000,46.0000 5.0000,46.0000 "
      "5.0000,6.0000 -5.0000,6.0000\n"
      "IMAGE missing.png (5.0, 6.0, 0.0) (30.0, 20.0, 0.0) -15.0000,6.0000 -15.0000,36.0000 "
      "5.0000,36.0000 5.0000,6.0000 -15.0000,6.0000\n";
  EXPECT_EQ(RunEzdxf(kScript, out), expected);
}

// A BMP file of `width` × `height` white pixels, 24 bits each.
void WriteBmp(const std::filesystem::path& path, int width, int height) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes * height);
  constexpr uint32_t kHeaderBytes = 54, kInfoBytes = 40;
  std::vector<uint8_t> bytes;
  auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  bytes = {'B', 'M'};
  put(kHeaderBytes + pixelBytes, 4);
  put(0, 4);
  put(kHeaderBytes, 4);
  put(kInfoBytes, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);   // planes
  put(24, 2);  // bits per pixel
  for (int i = 0; i < 6; ++i) put(0, 4);  // no compression, sizes and palette left open
  bytes.resize(bytes.size() + pixelBytes, 0xFF);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(file);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// The command line measures a picture beside the drawing through the platform's decoders.
TEST(DxfExport, ConvertMeasuresPicturesBesideTheDrawing) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  if (test::RunCli({"--help"}).out.find("render IN OUT") == std::string::npos)
    GTEST_SKIP() << "planovix-cli is built without the Qt layer's image decoders";
  TempDir dir;
  WriteBmp(dir / "pic.bmp", 20, 5);
  model::CJwwDoc doc;
  auto reference = std::make_unique<model::CDataMoji>();
  reference->text = "^@BMpic.bmp,40,10";
  reference->UpdateFromText();
  doc.entities.push_back(std::move(reference));
  ASSERT_TRUE(doc.WriteFile(dir / "in.jww"));
  const test::CommandResult result =
      test::RunCli({"convert", (dir / "in.jww").string(), (dir / "out.dxf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  constexpr const char* kScript = R"(
import sys, ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    print(e.image_def.dxf.filename, e.dxf.image_size)
)";
  EXPECT_EQ(RunEzdxf(kScript, dir / "out.dxf"), (dir / "pic.bmp").string() + " (20.0, 5.0, 0.0)\n");
}

// The command line writes real size (a 50 mm line of a 1/100 group is 5 m long), or paper
// millimetres with --paper-scale; both in millimetres.
TEST(DxfExport, ConvertWritesRealSizeOrPaperSize) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  TempDir dir;
  model::CJwwDoc doc;
  doc.drawingSettings.groupScale[0] = 100;
  auto line = std::make_unique<model::CDataSen>();
  line->endX = 50;
  doc.entities.push_back(std::move(line));
  ASSERT_TRUE(doc.WriteFile(dir / "in.jww"));
  constexpr const char* kScript = R"(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace():
    print(d.header["$INSUNITS"], e.dxf.end.x - e.dxf.start.x)
)";
  const std::string in = (dir / "in.jww").string(), out = (dir / "out.dxf").string();
  ASSERT_EQ(test::RunCli({"convert", in, out}).exitCode, 0);
  EXPECT_EQ(RunEzdxf(kScript, out), "4 5000.0\n");
  ASSERT_EQ(test::RunCli({"convert", in, out, "--paper-scale"}).exitCode, 0);
  EXPECT_EQ(RunEzdxf(kScript, out), "4 50.0\n");
}

// The command line writes DXF by the extension; what DXF cannot carry is named and turns the
// exit status to 1, with the rest still written.
TEST(DxfExport, ConvertNamesWhatItLeftOut) {
  TempDir dir;
  model::CJwwDoc doc;
  doc.entities.push_back(std::make_unique<model::CDataSen>());
  auto orphan = std::make_unique<model::CDataBlock>();
  orphan->blockNumber = 9;
  doc.entities.push_back(std::move(orphan));
  ASSERT_TRUE(doc.WriteFile(dir / "in.jww"));

  const test::CommandResult result =
      test::RunCli({"convert", (dir / "in.jww").string(), (dir / "out.DXF").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "planovix-cli: left out an insertion of a missing block\n");
  const std::vector<uint8_t> bytes = test::ReadBytes(dir / "out.DXF");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("AcDbLine"), std::string::npos);
  EXPECT_EQ(text.find("AcDbBlockReference"), std::string::npos);
}

#else

TEST(DxfExport, BuiltWithoutDxflib) { GTEST_SKIP() << "dxflib is not installed"; }

#endif

}  // namespace
}  // namespace planovix
