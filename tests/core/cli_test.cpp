// planovix-cli as a script uses it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "model/jww_doc.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

TEST(Cli, InfoOnTheSampleDrawing) {
  CommandResult r = RunCli({"info", PLANOVIX_SAMPLE});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The whole line is compared, so key order and spacing count too. The class counts add up to 31
  // against 27 entities: the tally reaches beyond the entity list and has one CDataList for the
  // one block definition.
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

TEST(Cli, InfoOnAnEnvironmentFileListsItsRecords) {
  TempDir dir;
  {
    // CP932 with CR LF: "線色" 0x90 0xFC 0x90 0x46, "青" 0x90 0xC2; a lone lead byte 0x81 at
    // the end of a value is no character and shows as U+FFFD.
    std::ofstream out(dir / "ENV.JWF", std::ios::binary);
    // The bracketed line has no equals sign and yields no record. A key ends at the first equals
    // sign and loses its leading tab, so the third line gives KEY with the value starting "a=b".
    // Inside quotes a space does not split and a doubled quote stands for one, which makes the
    // last item of LCOLLOR_1 a single text with 1 in quotes.
    out << "[\x90\xFC\x90\x46]\r\n"
           "LCOLLOR_1 = 0 0 255 \"\x90\xC2 \"\"1\"\"\"\r\n"
           "\tKEY=a=b \\\x81\r\n"
           "LCOLLOR_2=\r\n";
  }
  CommandResult r = RunCli({"info", (dir / "ENV.JWF").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"format\":\"jwf\",\"records\":["
            "{\"key\":\"LCOLLOR_1\",\"value\":\"0 0 255 \\\"青 \\\"\\\"1\\\"\\\"\\\"\","
            "\"items\":[\"0\",\"0\",\"255\",\"青 \\\"1\\\"\"]},"
            "{\"key\":\"KEY\",\"value\":\"a=b \\\\\uFFFD\",\"items\":[\"a=b\",\"\\\\\uFFFD\"]},"
            "{\"key\":\"LCOLLOR_2\",\"value\":\"\",\"items\":[]}]}\n");

  // Short and empty files are environment files by their name; a missing one is told.
  {
    // Opening and closing the stream without writing leaves a file of zero bytes.
    std::ofstream out(dir / "empty.jwf", std::ios::binary);
  }
  r = RunCli({"info", (dir / "empty.jwf").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "{\"format\":\"jwf\",\"records\":[]}\n");
  r = RunCli({"info", (dir / "missing.jwf").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("missing.jwf"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// A named pipe blocks whoever opens it for reading until someone writes, and a device never
// ends: both are refused as no drawing, at once, and no writer replaces them.
TEST(Cli, NamedPipesAndDevicesAreRefusedNotWaitedOnOrReplaced) {
  TempDir dir;
  const std::string pipe = (dir / "pipe.jww").string();
  // Asserted because without the pipe the command would also exit with 1, but for a missing file.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  // The link gives a device a drawing's name, so the refusal has to come from what the path leads
  // to and not from its extension.
  std::filesystem::create_symlink("/dev/null", dir / "null.jww");
  CommandResult r = RunCli({"info", pipe});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not a regular file (a named pipe)"), std::string::npos) << r.err;
  r = RunCli({"convert", PLANOVIX_SAMPLE, (dir / "null.jww").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not a regular file (a device)"), std::string::npos) << r.err;
  // A regular file put in place of the pipe or the device would show here as a changed file type.
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(Cli, ConvertRoundTripsLosslessly) {
  PLANOVIX_REQUIRE_FIXTURES();
  TempDir dir;
  std::filesystem::copy(FixturesDir() / "jww" / "2blocks.jww", dir / "in.jww");
  CommandResult r = RunCli({"convert", (dir / "in.jww").string(), (dir / "out.jww").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = RunCli({"convert", (dir / "out.jww").string(), (dir / "again.jww").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Stability is asked of the tool's own output: converting it once more must give the same bytes.
  // The input is not compared byte for byte, only through what info reports.
  EXPECT_EQ(ReadBytes(dir / "out.jww"), ReadBytes(dir / "again.jww"));
  CommandResult before = RunCli({"info", (dir / "in.jww").string()});
  CommandResult after = RunCli({"info", (dir / "out.jww").string()});
  // The comparison starts at the entities, so the format and version printed before them may
  // differ after writing.
  EXPECT_EQ(after.out.substr(after.out.find("\"entities\"")),
            before.out.substr(before.out.find("\"entities\"")));
}

TEST(Cli, FailuresAndUsage) {
  TempDir dir;
  {
    std::ofstream bad(dir / "bad.jww", std::ios::binary);
    bad << "NotAJwwFile and more bytes";
  }
  // The error output holds two parts, the reader's own reason and the tool's "cannot read", and
  // both are looked for.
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
  // The drawing reader's sentence is not contained in the figure reader's, so this check fails
  // only if the wrong reader has spoken.
  EXPECT_EQ(r.err.find("JW_CAD のファイルではありません"), std::string::npos) << r.err;

  r = RunCli({"info", (dir / "missing.jww").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("missing.jww"), std::string::npos);

  // The sample can be read and the parent folders do not exist, so the failure comes from the
  // writing side; it ends with 1 like a failed read.
  r = RunCli({"convert", PLANOVIX_SAMPLE, (dir / "no" / "such" / "out.jww").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos);

  // Exit code 2 marks a command line that cannot be carried out: no command, a missing operand or
  // an unknown command. Asking for help is a success and prints to standard output.
  EXPECT_EQ(RunCli({}).exitCode, 2);
  EXPECT_EQ(RunCli({"info"}).exitCode, 2);
  EXPECT_EQ(RunCli({"frobnicate"}).exitCode, 2);
  r = RunCli({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("convert IN OUT.jww"), std::string::npos);
}

}  // namespace
}  // namespace planovix::test
