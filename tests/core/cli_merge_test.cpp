/*
 * Runs the merge command on a drawing and a figure, then reads the written file back and compares
 * it with both inputs, loaded directly through the model classes. Accepted runs are judged by
 * entity counts and by where the first figure entity lands, refused ones by exit code and by the
 * absence of an output file.
 */
#include <gtest/gtest.h>

#include "model/entities.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

TEST(CliMerge, MergesAFigureAtTheBasePointOrWhereAskedAndRefusesWhatIsNoFigure) {
  PLANOVIX_REQUIRE_FIXTURES();
  TempDir dir;
  const std::string drawing = (FixturesDir() / "jww" / "2blocks.jww").string();
  const std::string figurePath = (FixturesDir() / "jws" / "jGL.jws").string();
  model::CJwwDoc before;
  model::CJwsDoc figure;
  ASSERT_TRUE(before.ReadFile(drawing));
  ASSERT_TRUE(figure.ReadFile(figurePath));
  // The loop reads these bounds as the unshifted reference, so they have to be computed before it.
  figure.entities[0]->ComputeBounds(figure.blockDefinitions);
  struct Case {
    std::vector<std::string> extra;
    double x, y;
  } cases[] = {{{}, before.drawingSettings.editBaseX, before.drawingSettings.editBaseY},
               {{"--at", "12.5,-40"}, 12.5, -40}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {"merge", drawing, figurePath, (dir / "out.jww").string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    CommandResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    model::CJwwDoc merged;
    ASSERT_TRUE(merged.ReadFile(dir / "out.jww"));
    ASSERT_EQ(merged.entities.size(), before.entities.size() + figure.entities.size());
    ASSERT_EQ(merged.blockDefinitions.size(), before.blockDefinitions.size() + figure.blockDefinitions.size());
    // The figure's entities follow the drawing's own, so the old entity count is the index of the
    // first merged one.
    model::CData& placed = *merged.entities[before.entities.size()];
    placed.ComputeBounds(merged.blockDefinitions);
    EXPECT_NEAR(placed.bounds.x, figure.entities[0]->bounds.x + c.x, 1e-6);
    EXPECT_NEAR(placed.bounds.y, figure.entities[0]->bounds.y + c.y, 1e-6);
  }

  struct Bad {
    std::vector<std::string> args;
    int exitCode;
  } bad[] = {
      {{"merge", drawing, drawing, (dir / "bad.jww").string()}, 1},
      {{"merge", drawing, figurePath, (dir / "bad.jww").string(), "--at", "1;2"}, 2},
      {{"merge", drawing, figurePath}, 2},
  };
  // Exit code 1 is for a file of the wrong kind, 2 for arguments that do not parse or are missing.
  for (const Bad& b : bad) {
    EXPECT_EQ(RunCli(b.args).exitCode, b.exitCode) << b.args.back();
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.jww"));
  }
}

}  // namespace
}  // namespace planovix::test
