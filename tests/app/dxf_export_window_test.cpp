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

// A drawing exported as 敷地図.dxf beside 敷地図.jww, opened again from the DXF: a new,
// unsaved drawing named after the file, with what the export wrote.
TEST_F(FrameTest, DxfOpensAsANewDrawingAfterTheExport) {
  model::CJwwDoc drawing;
  auto line = std::make_unique<model::CDataSen>();
  line->endX = 50;
  drawing.entities.push_back(std::move(line));
  drawing.drawingSettings.groupScale[0] = 100;
  const std::filesystem::path jww = dir / "敷地図.jww";
  ASSERT_TRUE(drawing.WriteFile(jww));
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString(jww.string())));

  log.exportFile = QString::fromStdString((dir / "敷地図.dxf").string());
  frame->Action(app::cmd::kFileExportDxf)->trigger();
  ASSERT_EQ(log.exportSuggested.size(), 1);
  EXPECT_TRUE(log.exportSuggested[0].endsWith(QStringLiteral("/敷地図.dxf"))) << log.exportSuggested[0].toStdString();
  EXPECT_TRUE(Pane(0).contains(QString::fromStdString((dir / "敷地図.dxf").string()))) << Pane(0).toStdString();
  // Real size: 50 mm on paper at 1/100 is 5 m.
  EXPECT_NE(Text(dir / "敷地図.dxf").find("\n 11\n5000"), std::string::npos);

  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString((dir / "敷地図.dxf").string())));
  const app::CPLANOVIXDoc& doc = frame->Document();
  EXPECT_EQ(doc.GetTitle(), "敷地図");
  EXPECT_TRUE(doc.GetPathName().empty()) << "saving asks for the JWW file";
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(doc.entities.size(), 1u);
  const auto& back = static_cast<const model::CDataSen&>(*doc.entities[0]);
  EXPECT_DOUBLE_EQ(back.endX, 50);
  EXPECT_EQ(doc.drawingSettings.groupScale[0], 100);
  EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();
}

#endif

}  // namespace
}  // namespace planovix::test
