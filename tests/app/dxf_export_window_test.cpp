// "DXF 形式で保存..." in the window: the save dialog, the file, and what is told.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>
#include <fstream>
#include <memory>

#include "app/command_ids.h"
#include "frame_fixture.h"
#include "model/palette.h"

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
  EXPECT_TRUE(log.messages[0].endsWith(QStringLiteral("省きました:\n定義のないブロックの挿入")))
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

// A DXF drawing of another program, opened through the menu: shown as a new drawing named
// after the file, and what it held that a drawing cannot is named in Japanese with the file.
TEST_F(FrameTest, DxfOfAnotherProgramIsShownAndItsOmissionsNamed) {
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nSOLID\n  8\n0\n 62\n1\n 10\n-50\n 20\n-50\n 11\n50\n 21\n-50\n 12\n-50\n 22\n50\n"
      " 13\n50\n 23\n50\n"
      "  0\nXLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::filesystem::path path = dir / "他社図面.dxf";
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  OpenThroughMenu(QString::fromStdString(path.string()));
  EXPECT_EQ(frame->Document().GetTitle(), "他社図面");
  EXPECT_TRUE(frame->Document().GetPathName().empty());
  ASSERT_EQ(frame->Document().entities.size(), 1u);
  // The square is shown in its colour: its pen's on screen, or its own.
  const auto& square = static_cast<const model::CDataSolid&>(*frame->Document().entities[0]);
  const uint32_t colour = square.penColor == model::CDataSolid::kOwnColorPen
                              ? square.solidColor
                              : frame->View().Palette().ColorAt(square.penColor);
  const QImage& image = frame->View().CachedFrame();
  int shown = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      shown += (image.pixel(x, y) & 0xFFFFFF) ==
               (qRgb(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF) & 0xFFFFFF);
  EXPECT_GT(shown, 1000);
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_TRUE(log.messages[0].contains(QString::fromStdString(path.string()))) << log.messages[0].toStdString();
  EXPECT_TRUE(log.messages[0].endsWith(QStringLiteral("省きました:\n無限長の線 (XLINE)")))
      << log.messages[0].toStdString();
}

// A DXF drawing dropped on the window, and picked again from the recent files: each time a
// new, unsaved drawing named after the file.
TEST_F(FrameTest, DxfOpensFromADropAndFromTheRecentFiles) {
  const std::filesystem::path path = dir / "配置図.dxf";
  {
    std::ofstream out(path, std::ios::binary);
    out << "  0\nSECTION\n  2\nENTITIES\n"
           "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n100\n 21\n0\n"
           "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 40\n30\n"
           "  0\nENDSEC\n  0\nEOF\n";
  }
  const QString file = QString::fromStdString(path.string());
  auto expectShown = [&] {
    const app::CPLANOVIXDoc& doc = frame->Document();
    EXPECT_EQ(doc.GetTitle(), "配置図");
    EXPECT_TRUE(doc.GetPathName().empty()) << "saving asks for the JWW file";
    EXPECT_EQ(doc.entities.size(), 2u);
    EXPECT_EQ(frame->RecentFiles().value(0), file);
  };

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame.get(), &drop);
  expectShown();

  // The imported drawing let go, a new one started; the recent files bring the DXF back.
  frame->Document().SetModifiedFlag(false);
  frame->Action(app::cmd::kFileNew)->trigger();
  ASSERT_TRUE(frame->Document().entities.empty());
  QMenu* recent = frame->findChild<QMenu*>(QStringLiteral("recentFiles"));
  ASSERT_TRUE(recent);
  QAction* entry = nullptr;
  for (QAction* action : recent->actions())
    if (action->text().endsWith(QDir::toNativeSeparators(file))) entry = action;
  ASSERT_TRUE(entry);
  entry->trigger();
  expectShown();
  EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();
}

// A DXF file that cannot be read is an error box in Japanese naming the file; the drawing on
// screen stays.
TEST_F(FrameTest, DxfThatCannotBeReadIsAnErrorInJapanese) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "バイナリ形式の DXF は読み込めません"},
      {"text.dxf", "hello\n", "DXF のファイルではありません"},
  };
  static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = dir / c.name;
    {
      std::ofstream out(path, std::ios::binary);
      out << c.bytes;
    }
    const QString file = QString::fromStdString(path.string());
    log.errors.clear();
    OpenThroughMenu(file);
    ASSERT_EQ(log.errors.size(), 1);
    EXPECT_TRUE(log.errors[0].contains(file)) << log.errors[0].toStdString();
    EXPECT_TRUE(log.errors[0].contains(QString::fromUtf8(c.reason))) << log.errors[0].toStdString();
    QString words = log.errors[0];
    words.remove(file);
    words.remove(QStringLiteral("DXF"));
    EXPECT_FALSE(words.contains(english)) << "one language: " << log.errors[0].toStdString();
    EXPECT_EQ(frame->Document().GetTitle(), "無題");
  }
}

#endif

}  // namespace
}  // namespace planovix::test
