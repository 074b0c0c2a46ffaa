/*
 * Draws real drawings and figures from the fixtures folder onto a recording surface and checks the
 * outcome by broad properties instead of exact pictures. Each file is read into a document, drawn
 * as a JPEG page at 100 dpi, and the recorded points are tallied against the paper's edges. The
 * same document then has its block uses counted, and the result is compared with a count made here
 * independently. A second test looks at what the font source is asked for, to see that Japanese
 * text arrives decoded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "model/builtin_palette.h"
#include "model/entities.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/fake_sources.h"
#include "support/recording_graphics.h"
#include "support/test_support.h"

namespace planovix::render {
namespace {

using test::DrawCall;

// Sums over the recorded calls; "inside" is a subset of "points", and "finite" turns false at the
// first NaN or infinity and stays so.
struct Tally {
  size_t points = 0, inside = 0, glyphs = 0;
  bool finite = true;
};

// Draws the whole drawing as the JPEG output of its paper at 100 dpi, block markers first.
Tally RenderPaper(const model::CJwwDoc& doc, const std::filesystem::path& folder) {
  model::TDPalette palette;
  model::BuildBuiltinPalette(palette);
  TDPrnCanvas2d canvas(std::move(palette));
  test::RecordingGraphics g(100);
  test::FakeFontSource fonts;
  test::FakeImageSource images;
  canvas.SetGraphics(&g);
  canvas.SetFontSource(&fonts);
  canvas.SetImageSource(&images);
  const model::PaperSize paper = TDPrnCanvas2d::GetPaperSize(doc.drawingSettings.paperSize);
  ConfigureJpeg(canvas, paper.width, paper.height, 100, 100, {1, 0, 0, true});
  DrawBlockMarkers(doc, canvas, folder);
  DrawEntities(doc, canvas, folder);

  Tally t;
  // Paper sizes are in millimetres and points in pixels: at 100 dpi a width of 420 mm ends at 420
  // * 100 / 25.4, about 1653.5.
  const float right = static_cast<float>(paper.width * 100 / 25.4);
  const float bottom = static_cast<float>(paper.height * 100 / 25.4);
  for (const DrawCall& call : g.calls) {
    if (call.kind == DrawCall::Kind::Path) ++t.glyphs;
    for (PointF p : call.points) {
      t.finite = t.finite && std::isfinite(p.x) && std::isfinite(p.y);
      ++t.points;
      // The edges count as inside. A NaN fails these comparisons, so it adds to the points but not
      // to those inside.
      if (p.x >= 0 && p.y >= 0 && p.x <= right && p.y <= bottom) ++t.inside;
    }
  }
  return t;
}

std::vector<std::filesystem::path> Files(const char* folder, const char* extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(test::FixturesDir() / folder)) {
    // The extension includes its dot and is compared exactly, letter case included. The sort below
    // is needed because a directory is iterated in no specified order.
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Insertions of the top-level list per block number.
std::map<uint32_t, int> InsertionsByNumber(const model::CJwwDoc& doc) {
  std::map<uint32_t, int> counts;
  for (const auto& entity : doc.entities) {
    // The class check is what makes the cast below valid.
    if (entity->GetRuntimeClass() == model::EntityClass::Block) {
      ++counts[static_cast<const model::CDataBlock&>(*entity).blockNumber];
    }
  }
  return counts;
}

TEST(FixtureRender, RealDrawingsAndFiguresDrawOnTheirPaperAndCountTheirBlocks) {
  PLANOVIX_REQUIRE_FIXTURES();
  std::vector<std::filesystem::path> files = Files("jww", ".jww");
  for (const auto& figure : Files("jws", ".jws")) files.push_back(figure);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    model::CJwwDoc doc;
    if (file.extension() == ".jws") {
      model::CJwsDoc figure;
      ASSERT_TRUE(figure.ReadFile(file));
      // A figure's lists are moved into a plain document so that both kinds take the same path.
      // Its paper size stays that of a freshly made document.
      doc.entities = std::move(figure.entities);
      doc.blockDefinitions = std::move(figure.blockDefinitions);
    } else {
      ASSERT_TRUE(doc.ReadFile(file));
    }
    // More than half of the points must lie on the paper, tested by doubling to stay in whole
    // numbers: 60 of 100 passes, 50 of 100 does not.
    const Tally t = RenderPaper(doc, file.parent_path());
    EXPECT_TRUE(t.finite);
    EXPECT_GT(t.points, 0u);
    // The drawings sit on their paper; only block markers reach beyond it.
    EXPECT_GT(t.inside * 2, t.points);

    doc.CountBlockUse();
    const std::map<uint32_t, int> inserted = InsertionsByNumber(doc);
    for (const auto& definition : doc.blockDefinitions) {
      const auto it = inserted.find(definition->blockNumber);
      // A definition that is not inserted at the top level has no entry in the map and must show 0
      // uses and not be marked as referenced.
      const int uses = it == inserted.end() ? 0 : it->second;
      EXPECT_EQ(definition->useCount, uses) << definition->blockNumber;
      EXPECT_EQ(definition->referenced, uses > 0 ? 1u : 0u) << definition->blockNumber;
    }
  }
}

TEST(FixtureRender, JapaneseTextsReachTheFontAsUtf16) {
  PLANOVIX_REQUIRE_FIXTURES();
  model::CJwwDoc doc;
  ASSERT_TRUE(doc.ReadFile(test::FixturesDir() / "jww" / "Test5.jww"));
  TDPrnCanvas2d canvas(model::BuiltinPalette());
  test::FakeFontSource fonts;
  canvas.SetFontSource(&fonts);
  // The drawing's own paper (A1): texts off the printed area lay out no glyphs.
  const model::PaperSize paper = model::GetPaperSize(doc.drawingSettings.paperSize);
  ConfigureJpeg(canvas, paper.width, paper.height, 100, 100, {1, 0, 0, true});
  DrawEntities(doc, canvas, {});
  size_t japanese = 0;
  for (const auto& request : fonts.requests) {
    // Kana and kanji lie above U+3000, such as あ at U+3042. Shift-JIS bytes passed on undecoded
    // would be at most 0xFF each and would leave the count at 0.
    if (request.text.size() == 1 && request.text[0] >= 0x3000) ++japanese;
  }
  EXPECT_GT(japanese, 10u);
}

}  // namespace
}  // namespace planovix::render
