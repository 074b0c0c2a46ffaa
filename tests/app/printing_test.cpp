// Printing from the window on the real CUPS queue of cups-pdf: the printer and print area
// setup, print with its preview, the exports and the runs over page files. The script answers
// every dialog; nothing a print does changes a drawing.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>

#include "app/command_ids.h"
#include "app/qt/print_area_dialog.h"
#include "app/qt/print_commands.h"
#include "app/qt/print_kind_dialog.h"
#include "frame_fixture.h"
#include "platform/qt/print_output.h"
#include "app/continuous_print.h"
#include "print/print_area_logic.h"
#include "qt/qt_test_support.h"
#include "support/pdf_pages.h"
#include "support/printed_pdf.h"

namespace planovix::test {
namespace {

using app::qt::CSetPrintAreaDlg;
using app::qt::CSetPrnBefore;
using print::OutputKind;

class PrintingTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    log.fillDialog = [this](QDialog& dialog) {
      if (auto* kind = qobject_cast<CSetPrnBefore*>(&dialog)) {
        shownKinds << QStringLiteral("%1:%2").arg(kind->kindButton(OutputKind::Metafile)->isEnabled())
                          .arg(kind->colourCheck()->isChecked());
        kind->kindButton(outputKind)->click();
        if (kind->colourCheck()->isChecked() != colour) kind->colourCheck()->click();
      } else if (auto* area = qobject_cast<CSetPrintAreaDlg*>(&dialog)) {
        fillArea(*area);
      }
    };
  }
  app::qt::CPrintCommands& Printing() { return frame->Printing(); }
  // Chooses the PDF queue in the printer setup (and with it a known print area).
  void UsePdfQueue() {
    log.printerName = kPdfQueue;
    fillArea = [](CSetPrintAreaDlg&) {};
    frame->OnCommand(app::cmd::kFilePageSetup);
  }
  // Page files a.jww, b.jww, c.jww (copies of a small real drawing) under a unique prefix.
  std::vector<std::string> MakePageFiles(const std::string& stem) {
    std::vector<std::string> names;
    const std::string prefix = UniqueJobTitle(stem);
    for (const char* page : {"_c", "_a", "_b"}) {
      names.push_back(prefix + page);
      Fixture("Test1.jww", names.back() + ".jww");
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  OutputKind outputKind = OutputKind::Vector;
  bool colour = false;
  std::function<void(CSetPrintAreaDlg&)> fillArea = [](CSetPrintAreaDlg&) {};
  QStringList shownKinds;
};

TEST_F(PrintingTest, ThePrintAreaDialogSetsScaleBasePointAndHeaders) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  struct Case {
    const char* what;
    QString freeScale, origin;
    double viewScale, drawingScale;
    model::Point2 drawingOrigin;
    QStringList messages;
  };
  const Case cases[] = {
      {"free scale 150 %", "150", "12, -8", 1.5, 1.5, {12, -8}, {}},
      {"out of range", "300", "12, -8", 1, 1, {0, 0}, {QString::fromUtf8(print::kScaleRangeMessage.data())}},
      {"far base point", "50", "12000, 3", 0.5, 0.5, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame->NewDocument();
    log.messages.clear();
    log.printerName = kPdfQueue;
    log.textAnswer = c.freeScale;
    int presetShown = -1;
    fillArea = [&](CSetPrintAreaDlg& d) {
      presetShown = d.scaleCombo()->currentIndex();
      emit d.scaleCombo()->activated(print::kFreeScaleIndex);
      d.originEdit()->setText(c.origin);
      emit d.originEdit()->textEdited(c.origin);
      d.slotCombo(1)->setEditText(QStringLiteral("&[ファイル名] &[ページ番号]/&[総ページ数]"));
    };
    frame->OnCommand(app::cmd::kFilePageSetup);
    EXPECT_EQ(presetShown, 2) << "a new drawing prints at 100 %";
    const print::PrintSettings& s = Printing().Settings();
    const model::DrawingSettings& d = frame->Document().drawingSettings;
    EXPECT_EQ(log.messages, c.messages);
    EXPECT_EQ(s.printScale, c.viewScale);
    EXPECT_EQ(d.printScale, c.drawingScale);
    EXPECT_EQ(d.printOriginX, c.drawingOrigin.x);
    EXPECT_EQ(d.printOriginY, c.drawingOrigin.y);
    EXPECT_EQ(s.headerFooter[1].text, "&[ファイル名] &[ページ番号]/&[総ページ数]");
    const print::PrinterMetrics m = platform::ReadPrinterMetrics(Printing().Printer());
    ASSERT_TRUE(s.areaKnown);
    EXPECT_DOUBLE_EQ(s.areaWidth, m.sizeWidthMm / c.viewScale);
    EXPECT_DOUBLE_EQ(s.areaHeight, m.sizeHeightMm / c.viewScale);
  }
  EXPECT_TRUE(log.textPrompts.first().startsWith(QString::fromUtf8(print::kFreeScalePrompt.data()) + ":"));
}

TEST_F(PrintingTest, ChangeOriginLetsTheUserPickTheBasePointAndWithoutAPrinterThereIsNoArea) {
  log.printerName = QStringLiteral("NoSuchQueue");
  fillArea = [](CSetPrintAreaDlg& d) { d.changeOriginButton()->click(); };
  frame->OnCommand(app::cmd::kFilePageSetup);
  EXPECT_FALSE(Printing().Settings().areaKnown);
  EXPECT_EQ(log.messages, QStringList{QString::fromUtf8(print::kNoPrinterMessage.data())});
  app::qt::CPLANOVIXView& view = frame->View();
  ASSERT_EQ(view.CurrentCommand().GetTitle(), "【印刷基準点】");
  const edit::ModelPoint p = view.Canvas().DeviceToModel(300, 200);
  view.CurrentCommand().OnLButtonUp(0, 300, 200);
  EXPECT_DOUBLE_EQ(frame->Document().drawingSettings.printOriginX, p.x);
  EXPECT_DOUBLE_EQ(frame->Document().drawingSettings.printOriginY, p.y);
  EXPECT_NE(view.CurrentCommand().GetTitle(), "【印刷基準点】") << "the view is handed back";
}

TEST_F(PrintingTest, PrintGoesThroughThePreviewToTheQueueAndLeavesTheDrawingAsItWas) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  UsePdfQueue();
  const std::string title = UniqueJobTitle("window_print");
  ASSERT_TRUE(frame->OpenDocumentFile(Fixture("Test7.jww", title + ".jww")));
  const std::vector<uint8_t> before = ReadBytes(dir / (title + ".jww"));
  for (OutputKind kind : {OutputKind::Vector, OutputKind::Raster}) {
    outputKind = kind;
    colour = kind == OutputKind::Raster;
    frame->OnCommand(app::cmd::kFilePrint);
  }
  EXPECT_EQ(shownKinds, (QStringList{"1:0", "1:0"})) << "file outputs offered; colour starts as last chosen";
  EXPECT_EQ(log.previews, 2);
  EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();
  EXPECT_FALSE(WaitForJobPdf(title).empty()) << "the job reached the queue";
  EXPECT_EQ(Printing().Settings().colourPrinting, 1);
  EXPECT_FALSE(frame->Document().IsModified());
  EXPECT_EQ(ReadBytes(dir / (title + ".jww")), before);
}

TEST_F(PrintingTest, ExportsWriteTheirFilesAndTellWhatFailed) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  UsePdfQueue();
  ASSERT_TRUE(frame->OpenDocumentFile(Fixture("Test1.jww")));
  const print::PrinterMetrics m = platform::ReadPrinterMetrics(Printing().Printer());
  outputKind = OutputKind::Jpeg;
  log.exportFile = QString::fromStdString((dir / "page").string());
  frame->OnCommand(app::cmd::kFilePrint);
  QImageReader jpeg(QString::fromStdString((dir / "page.jpg").string()));
  EXPECT_EQ(jpeg.format(), "jpeg");
  EXPECT_EQ(jpeg.size(), QSize(m.pageWidthDots - 2 * m.offsetXDots, m.pageHeightDots - 2 * m.offsetYDots))
      << "sized to the printer's printable page";

  outputKind = OutputKind::Metafile;
  log.exportFile = QString::fromStdString((dir / "page.emf").string());
  frame->OnCommand(app::cmd::kFilePrint);
  const std::vector<uint8_t> emf = ReadBytes(dir / "page.emf");
  ASSERT_GT(emf.size(), 100u);
  EXPECT_EQ(std::string(emf.begin() + 40, emf.begin() + 44), " EMF");
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->data(QStringLiteral("image/x-emf")).size(), qsizetype(emf.size()));
  EXPECT_EQ(log.exportFilters, (QStringList{"JpegFile(*.jpg)", "MetaFile(*.emf)"}));

  log.exportFile = QString::fromStdString((dir / "no" / "such" / "folder" / "x.emf").string());
  frame->OnCommand(app::cmd::kFilePrint);
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_TRUE(log.messages[0].contains(QStringLiteral("に書き込めませんでした"))) << log.messages[0].toStdString();
  EXPECT_FALSE(frame->Document().IsModified());
}

TEST_F(PrintingTest, FileContinuousRunMakesAFileOrJobPerPageFileInPageListOrder) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  UsePdfQueue();
  const std::vector<std::string> names = MakePageFiles("file_run");
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString((dir / (names[1] + ".jww")).string())));

  outputKind = OutputKind::Jpeg;
  frame->OnCommand(app::cmd::kFilePrintFiles);
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(dir / (name + ".jpg"))) << name;
  EXPECT_TRUE(log.exportFilters.isEmpty()) << "a run names its files itself";
  QStringList expectedTexts{QStringLiteral("caption:ファイル連続印刷"), QString::fromUtf8(util::kDefaultProgressText.data())};
  for (const std::string& name : names) expectedTexts << QString::fromStdString(name + ".jww");
  EXPECT_EQ(log.progressTexts, expectedTexts);

  outputKind = OutputKind::Vector;
  frame->OnCommand(app::cmd::kFilePrintFiles);
  for (const std::string& name : names) EXPECT_FALSE(WaitForJobPdf(name).empty()) << "a job for " << name;
  EXPECT_EQ(log.previews, 0) << "runs print without a preview";
  EXPECT_EQ(frame->Document().GetPathName(), dir / (names[1] + ".jww")) << "the drawing open before is open again";
  EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();
}

TEST_F(PrintingTest, PageContinuousRunIsOneJobWithAFooterOnEveryPage) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  if (FindProgram(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  UsePdfQueue();
  Printing().Settings().headerFooter = {};
  Printing().Settings().headerFooter[5].text = "&[ファイル名] &[ページ番号]/&[総ページ数]";
  const std::vector<std::string> names = MakePageFiles("page_run");
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString((dir / (names[0] + ".jww")).string())));
  outputKind = OutputKind::Raster;
  frame->OnCommand(app::cmd::kFilePrintPages);
  EXPECT_EQ(shownKinds.last(), QStringLiteral("0:0")) << "only paper outputs are offered";
  // One job, named after the folder, with a page per page file; each footer (bottom right)
  // names its own page, so no two are alike.
  const std::filesystem::path pdf = WaitForJobPdf(dir.path().filename().string());
  ASSERT_FALSE(pdf.empty());
  constexpr int kDpi = 150;
  std::vector<QImage> footers;
  for (int page = 1; page <= 4; ++page) {
    const QImage sheet = RasterisePdf(pdf, kDpi, page);
    if (page == 4) {
      EXPECT_TRUE(sheet.isNull()) << "one page per page file";
      break;
    }
    ASSERT_FALSE(sheet.isNull());
    const QRect corner(sheet.width() / 2, sheet.height() - 20 * kDpi / 25.4, sheet.width() / 2, 20 * kDpi / 25.4);
    footers.push_back(sheet.copy(corner));
    EXPECT_GT(CountPixels(footers.back(), footers.back().rect(), IsDark), 50) << "footer on page " << page;
  }
  ASSERT_EQ(footers.size(), 3u);
  EXPECT_NE(footers[0], footers[1]);
  EXPECT_NE(footers[1], footers[2]);
  EXPECT_EQ(frame->Document().GetPathName(), dir / (names[0] + ".jww"));
}

}  // namespace
}  // namespace planovix::test
