// "DXF 形式で保存..." in the window: the save dialog, the file, and what is told.
#include <memory>

#include "app/command_ids.h"
#include "frame_fixture.h"

namespace planovix::test {
namespace {

#if PLANOVIX_HAVE_DXF

std::string Text(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(FrameTest, DxfExportWritesTheDrawingAndTellsWhatItLeftOut) {
  // A line and an insertion of a block the drawing does not hold.
  auto line = std::make_unique<model::CDataSen>();
  line->endX = 50;
  frame->Document().entities.push_back(std::move(line));

  log.exportFile = QString::fromStdString((dir / "plan").string());
  frame->Action(app::cmd::kFileExportDxf)->trigger();
  EXPECT_EQ(log.exportFilters, QStringList{QStringLiteral("DXF (*.dxf)")});
  EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();
  const std::string written = Text(dir / "plan.dxf");
  EXPECT_NE(written.find("  0\nSECTION\n  2\nHEADER"), std::string::npos) << "a DXF file, the suffix added";
  EXPECT_NE(written.find("AcDbLine"), std::string::npos);

  auto orphan = std::make_unique<model::CDataBlock>();
  orphan->blockNumber = 9;
  frame->Document().entities.push_back(std::move(orphan));
  log.exportFile = QString::fromStdString((dir / "plan2.dxf").string());
  frame->Action(app::cmd::kFileExportDxf)->trigger();
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_TRUE(log.messages[0].endsWith(QStringLiteral("省きました:\nan insertion of a missing block")))
      << log.messages[0].toStdString();
  EXPECT_NE(Text(dir / "plan2.dxf").find("AcDbLine"), std::string::npos) << "the rest is written";

  log.exportFile = QString::fromStdString((dir / "no" / "such" / "x.dxf").string());
  frame->Action(app::cmd::kFileExportDxf)->trigger();
  ASSERT_EQ(log.messages.size(), 2);
  EXPECT_TRUE(log.messages[1].contains(QStringLiteral("に書き込めませんでした"))) << log.messages[1].toStdString();

  log.exportFile.clear();  // cancelled
  frame->Action(app::cmd::kFileExportDxf)->trigger();
  EXPECT_EQ(log.messages.size(), 2);
  EXPECT_EQ(frame->Document().entities.size(), 2u) << "exporting changes nothing in the drawing";
}

#endif

}  // namespace
}  // namespace planovix::test
