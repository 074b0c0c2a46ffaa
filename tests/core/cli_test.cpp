// planovix-cli as a script uses it.
#include <gtest/gtest.h>

#include <fstream>

#include "model/jww_doc.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

TEST(Cli, InfoOnTheSampleDrawing) {
  CommandResult r = RunCli({"info", PLANOVIX_SAMPLE});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"format\":\"jww\",\"version\":600,\"entities\":27,\"blockDefinitions\":1,"
            "\"classes\":{\"CDataSen\":14,\"CDataEnko\":3,\"CDataTen\":4,\"CDataMoji\":5,"
            "\"CDataSolid\":1,\"CDataSunpou\":1,\"CDataBlock\":2,\"CDataList\":1},"
            "\"extent\":[-200,-138,400,276],"
            "\"paper\":\"A3\",\"memo\":\"PLANOVIX サンプル図面\"}\n");
}

TEST(Cli, InfoOnAFigureFile) {
  PLANOVIX_REQUIRE_FIXTURES();
  CommandResult r = RunCli({"info", (FixturesDir() / "jws" / "jGL.jws").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"format\":\"jws\",\"version\":351,\"entities\":1,\"blockDefinitions\":29"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"CDataList\":29"), std::string::npos) << r.out;
}

TEST(Cli, ConvertRoundTripsLosslessly) {
  PLANOVIX_REQUIRE_FIXTURES();
  TempDir dir;
  std::filesystem::copy(FixturesDir() / "jww" / "2blocks.jww", dir / "in.jww");
  CommandResult r = RunCli({"convert", (dir / "in.jww").string(), (dir / "out.jww").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = RunCli({"convert", (dir / "out.jww").string(), (dir / "again.jww").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir / "out.jww"), ReadBytes(dir / "again.jww"));
  CommandResult before = RunCli({"info", (dir / "in.jww").string()});
  CommandResult after = RunCli({"info", (dir / "out.jww").string()});
  EXPECT_EQ(after.out.substr(after.out.find("\"entities\"")),
            before.out.substr(before.out.find("\"entities\"")));
}

TEST(Cli, FailuresAndUsage) {
  TempDir dir;
  {
    std::ofstream bad(dir / "bad.jww", std::ios::binary);
    bad << "NotAJwwFile and more bytes";
  }
  CommandResult r = RunCli({"info", (dir / "bad.jww").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("JW_CAD のファイルではありません"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");

  // A figure without its signature is reported as a figure, in the figure reader's words.
  {
    std::ofstream bad(dir / "bad.jws", std::ios::binary);
    bad << "NotAJwsFile and more bytes";
  }
  r = RunCli({"info", (dir / "bad.jws").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("JW_CAD の図形ファイル(JWS)ではありません"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("JW_CAD のファイルではありません"), std::string::npos) << r.err;

  r = RunCli({"info", (dir / "missing.jww").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("missing.jww"), std::string::npos);

  r = RunCli({"convert", PLANOVIX_SAMPLE, (dir / "no" / "such" / "out.jww").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos);

  EXPECT_EQ(RunCli({}).exitCode, 2);
  EXPECT_EQ(RunCli({"info"}).exitCode, 2);
  EXPECT_EQ(RunCli({"frobnicate"}).exitCode, 2);
  r = RunCli({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("convert IN OUT.jww"), std::string::npos);
}

}  // namespace
}  // namespace planovix::test
