// Printing from the window on the real CUPS queue of cups-pdf: the printer and print area
// setup, print with its preview, the exports and the runs over page files. The script answers
// every dialog; nothing a print does changes a drawing.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "app/command_ids.h"
#include "app/qt/print_area_dialog.h"
#include "app/qt/print_commands.h"
#include "app/qt/print_kind_dialog.h"
#include "app/qt/print_preview_dialog.h"
#include "frame_fixture.h"
#include "model/paper_size.h"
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

// While it lives, every window that becomes modal (a dialog run with exec) is handed to
// `handle` once, shortly after it shows.
class ModalWatcher {
 public:
  // exec() blocks its caller but runs an event loop of its own, and this timer goes on ticking
  // there. That is how the handler gets at a dialog while the code that opened it is still
  // waiting. The connection needs no context object, since the sender is a member and ends with
  // the watcher.
  explicit ModalWatcher(std::function<void(QWidget&)> handle) : handle_(std::move(handle)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // The same window is found at every tick while it stays open; comparing it with the last one
      // keeps the handler to one call per dialog.
      if (!modal || modal == last_) return;
      last_ = modal;
      handle_(*modal);
    });
    timer_.start(50);
  }

 private:
  std::function<void(QWidget&)> handle_;
  // Used for comparison between ticks, never to reach the window, which may be gone by then.
  QWidget* last_ = nullptr;
  QTimer timer_;
};

// Answers the two print dialogs from its members. A test sets `outputKind`, `colour` and
// `fillArea`, sends a command and then looks at the settings, the log or the files.
class PrintingTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The members are read when a dialog opens and not here, so a test may change them between two
    // commands.
    log.fillDialog = [this](QDialog& dialog) {
      if (auto* kind = qobject_cast<CSetPrnBefore*>(&dialog)) {
        // Noted before anything is clicked, so it tells how the dialog came up: "1:0" means that
        // the metafile button was enabled and colour was off.
        shownKinds << QStringLiteral("%1:%2").arg(kind->kindButton(OutputKind::Metafile)->isEnabled())
                          .arg(kind->colourCheck()->isChecked());
        kind->kindButton(outputKind)->click();
        // A click toggles the box, so it is made when the state differs from the wanted one.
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
    // The files are made in the order c, a, b, and the names are sorted afterwards. A run that
    // followed the order of creation would thus not match the returned list, in which index 0 is
    // the "_a" file.
    for (const char* page : {"_c", "_a", "_b"}) {
      names.push_back(prefix + page);
      Fixture("Test1.jww", names.back() + ".jww");
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  OutputKind outputKind = OutputKind::Vector;
  bool colour = false;
  // Does nothing by default, but must not be empty: calling an empty std::function throws.
  std::function<void(CSetPrintAreaDlg&)> fillArea = [](CSetPrintAreaDlg&) {};
  QStringList shownKinds;
};

TEST_F(PrintingTest, ThePrintAreaDialogSetsScaleBasePointAndHeaders) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  struct Case {
    const char* what;
    QString freeScale, origin;
    // The scale expected in the print settings and the one expected in the drawing; both are
    // factors, so 150 % is 1.5.
    double viewScale, drawingScale;
    model::Point2 drawingOrigin;
    QStringList messages;
  };
  // A scale of 300 is refused with a message, and the base point typed with it is dropped too,
  // though 12, -8 is accepted in the first case. The far base point is refused without a message,
  // while the scale of 50 % typed with it is kept.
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
    QString freeItemShown;
    // The lambda refers to locals of this round, so it is set anew in every round.
    fillArea = [&](CSetPrintAreaDlg& d) {
      presetShown = d.scaleCombo()->currentIndex();
      freeItemShown = d.scaleCombo()->itemText(print::kFreeScaleIndex);
      // Setting a combo or a line edit from code does not emit the signals of user input,
      // activated and textEdited. The test emits them so that the dialog reacts as it would to
      // typing.
      emit d.scaleCombo()->activated(print::kFreeScaleIndex);
      d.originEdit()->setText(c.origin);
      emit d.originEdit()->textEdited(c.origin);
      d.slotCombo(1)->setEditText(QStringLiteral("&[ファイル名] &[ページ番号]/&[総ページ数]"));
    };
    frame->OnCommand(app::cmd::kFilePageSetup);
    EXPECT_EQ(presetShown, 2) << "a new drawing prints at 100 %";
    EXPECT_EQ(freeItemShown, QStringLiteral("任意倍率")) << "no free scale is shown on a preset";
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
    // The area is measured in the drawing, so it shrinks as the scale grows: at 1.5 the sheet of
    // 210 x 297 covers 140 x 198, at 0.5 it covers 420 x 594.
    EXPECT_DOUBLE_EQ(s.areaWidth, m.sizeWidthMm / c.viewScale);
    EXPECT_DOUBLE_EQ(s.areaHeight, m.sizeHeightMm / c.viewScale);
    // cups-pdf prints to the edges of its A4 sheet: the whole sheet is the print area.
    EXPECT_EQ(m.sizeWidthMm, 210);
    EXPECT_EQ(m.sizeHeightMm, 297);
  }
  EXPECT_TRUE(log.textPrompts.first().startsWith(QString::fromUtf8(print::kFreeScalePrompt.data()) + ":"));
}

TEST_F(PrintingTest, ChangeOriginLetsTheUserPickTheBasePointAndWithoutAPrinterThereIsNoArea) {
  log.printerName = QStringLiteral("NoSuchQueue");
  // The button ends the dialog and starts a command in the view that waits for a click. This also
  // works without a printer, so the test needs no PDF queue.
  fillArea = [](CSetPrintAreaDlg& d) { d.changeOriginButton()->click(); };
  frame->OnCommand(app::cmd::kFilePageSetup);
  EXPECT_FALSE(Printing().Settings().areaKnown);
  EXPECT_EQ(log.messages, QStringList{QString::fromUtf8(print::kNoPrinterMessage.data())});
  app::qt::CPLANOVIXView& view = frame->View();
  ASSERT_EQ(view.CurrentCommand().GetTitle(), "【印刷基準点】");
  // Worked out before the click, with the canvas mapping in force at that moment; the click ends
  // the command.
  const edit::ModelPoint p = view.Canvas().DeviceToModel(300, 200);
  view.CurrentCommand().OnLButtonUp(0, 300, 200);
  EXPECT_DOUBLE_EQ(frame->Document().drawingSettings.printOriginX, p.x);
  EXPECT_DOUBLE_EQ(frame->Document().drawingSettings.printOriginY, p.y);
  EXPECT_NE(view.CurrentCommand().GetTitle(), "【印刷基準点】") << "the view is handed back";
}

TEST_F(PrintingTest, PrintGoesStraightToTheQueueThePreviewOnRequestAndTheDrawingStaysAsItWas) {
  PLANOVIX_REQUIRE_FIXTURES();
  PLANOVIX_REQUIRE_PDF_QUEUE();
  UsePdfQueue();
  const std::string title = UniqueJobTitle("window_print");
  // The copy bears the unique title because the job is named after the drawing's file and is
  // looked up by that name below.
  ASSERT_TRUE(frame->OpenDocumentFile(Fixture("Test7.jww", title + ".jww")));
  const std::vector<uint8_t> before = ReadBytes(dir / (title + ".jww"));
  outputKind = OutputKind::Vector;
  frame->OnCommand(app::cmd::kFilePrint);
  EXPECT_EQ(log.previews, 0) << "print needs no preview";
  outputKind = OutputKind::Raster;
  // Changed between the two commands, so the second dialog still comes up with colour off, as the
  // first print left it, and the settings hold 1 after the preview.
  colour = true;
  frame->OnCommand(app::cmd::kFilePrintPreview);
  EXPECT_EQ(log.previews, 1);
  EXPECT_EQ(shownKinds, (QStringList{"1:0", "0:0"})) << "only paper is previewed; colour starts as last chosen";
  EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();
  EXPECT_FALSE(WaitForJobPdf(title).empty()) << "the job reached the queue";
  EXPECT_EQ(Printing().Settings().colourPrinting, 1);
  EXPECT_FALSE(frame->Document().IsModified());
  EXPECT_EQ(ReadBytes(dir / (title + ".jww")), before);
  EXPECT_EQ(frame->Action(app::cmd::kFilePrintPreview)->text().left(7), QStringLiteral("印刷プレビュー")) << "in the menu";
}

TEST_F(PrintingTest, ThePreviewsPrintButtonPrintsOnTheChosenPrinterWithoutAnotherDialog) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  std::unique_ptr<QPrinter> printer = platform::MakePrinter(kPdfQueue);
  const std::string title = UniqueJobTitle("preview_print");
  QStringList others;
  // This test uses the real prompts and not the script, so real dialogs open. One that is not the
  // preview is noted and closed; left open, it would block PreviewPrint() for good.
  ModalWatcher watcher([&](QWidget& modal) {
    if (auto* preview = qobject_cast<app::qt::CPrintPreviewDlg*>(&modal)) {
      preview->printButton()->click();
    } else {
      others << QString::fromLatin1(modal.metaObject()->className());
      modal.close();
    }
  });
  std::vector<QString> printers;
  app::qt::UserPrompts prompts;
  // The callback paints on whatever printer it is given. It is called for the pages on show and
  // again for the job, so the last printer noted is the one that printed.
  const bool printed = prompts.PreviewPrint(nullptr, *printer, [&](QPrinter* p) {
    printers.push_back(p->printerName());
    std::string error;
    EXPECT_TRUE(platform::RunPrintJob(*p, QString::fromStdString(title), 1,
                                      [](QPainter& painter, int) {
                                        painter.fillRect(QRect(0, 0, 300, 300), Qt::blue);
                                        return true;
                                      },
                                      &error))
        << error;
  });
  EXPECT_TRUE(printed);
  EXPECT_TRUE(others.isEmpty()) << others.join(' ').toStdString();
  ASSERT_GE(printers.size(), 2u) << "the preview's pages, then the job";
  EXPECT_EQ(printers.back(), QString::fromLatin1(kPdfQueue));
  EXPECT_FALSE(WaitForJobPdf(title).empty()) << "the job reached the queue";
}

TEST_F(PrintingTest, ThePrinterSetUpIsConfirmedWithOk) {
  std::unique_ptr<QPrinter> printer = platform::MakePrinter();
  QStringList accepts;
  // Notes the text of each Ok button and closes the dialog without pressing it, so the setup
  // returns false. Exactly one such button, labelled "OK", is expected.
  ModalWatcher watcher([&](QWidget& modal) {
    for (QDialogButtonBox* box : modal.findChildren<QDialogButtonBox*>()) {
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) accepts << ok->text();
    }
    modal.close();
  });
  app::qt::UserPrompts prompts;
  EXPECT_FALSE(prompts.PrinterSetup(nullptr, *printer)) << "closed";
  EXPECT_EQ(accepts, QStringList{QStringLiteral("OK")});
}

TEST_F(PrintingTest, APaperLargerThanThePrintersIsOfferedTheScaleThatFits) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  // The offer is the smaller of the two side ratios. A3 is 420 x 297: on a standing A4 sheet 210 /
  // 420 = 0.5 decides, on a lying one 297 / 420 and 210 / 297 both give about 0.707. A4 on a lying
  // A4 sheet fits as it is, so there is no offer.
  const struct {
    const char* what;
    uint32_t paper;
    QPageLayout::Orientation sheet;
    QString offer;  // empty: nothing is offered
  } cases[] = {
      {"A3 on A4 standing", 3, QPageLayout::Portrait, QStringLiteral("用紙に合わせる (50.0%)")},
      {"A3 on A4 lying", 3, QPageLayout::Landscape, QStringLiteral("用紙に合わせる (70.7%)")},
      {"A4 on A4 lying", 4, QPageLayout::Landscape, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame->NewDocument();
    frame->Document().drawingSettings.paperSize = c.paper;
    // Not zero, so that the check below can tell that fitting moves the base point back to 0.
    frame->Document().drawingSettings.printOriginX = 12;
    log.printerName = kPdfQueue;
    Printing().Printer().setPrinterName(kPdfQueue);
    Printing().Printer().setPageOrientation(c.sheet);
    QString offered;
    fillArea = [&](CSetPrintAreaDlg& d) {
      // There is no button when the paper fits; `offered` then stays empty, which is what the last
      // case expects.
      if (!d.fitButton()) return;
      offered = d.fitButton()->text();
      d.fitButton()->click();
    };
    frame->OnCommand(app::cmd::kFilePageSetup);
    EXPECT_EQ(offered, c.offer);
    if (c.offer.isEmpty()) continue;
    const model::DrawingSettings& d = frame->Document().drawingSettings;
    // The scale is cut to three decimals, not rounded up: 297 / 0.707 is 420.08 and still holds
    // the 420 of A3, whereas 297 / 0.708 would be 419.5 and too narrow.
    EXPECT_DOUBLE_EQ(d.printScale, c.sheet == QPageLayout::Portrait ? 0.5 : 0.707);
    EXPECT_EQ(d.printOriginX, 0) << "the whole paper, centred";
    const model::PaperSize paper = model::GetPaperSize(c.paper);
    EXPECT_LE(paper.width, Printing().Settings().areaWidth) << "the paper lies within the print area";
    EXPECT_LE(paper.height, Printing().Settings().areaHeight);
  }
  Printing().Printer().setPageOrientation(QPageLayout::Portrait);
}

// After the palette editor changed the view's colours, a colour output draws with them.
TEST_F(PrintingTest, OutputsDrawWithTheColoursTheViewHasNow) {
  PLANOVIX_REQUIRE_PDF_QUEUE();
  UsePdfQueue();
  constexpr int kPen = 2;
  auto line = std::make_unique<model::CDataSen>();
  line->penColor = kPen;
  line->startX = -100, line->endX = 100;
  frame->Document().entities.push_back(std::move(line));
  frame->Document().drawingSettings.printPenWidth[kPen] = 30;
  // The middle byte alone is set, so the colour is green whichever end of the number holds red.
  frame->View().Palette().Set(kPen, "green", 0x00C800);  // as the palette editor applies it
  outputKind = OutputKind::Jpeg;
  colour = true;
  log.exportFile = QString::fromStdString((dir / "green.jpg").string());
  frame->OnCommand(app::cmd::kFilePrint);
  const QImage page(log.exportFile);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(CountPixels(page, page.rect(), IsGreen), 1000) << "the line in the view's new colour";
}

TEST_F(PrintingTest, ExportsWriteTheirFilesAndTellWhatFailed) {
  PLANOVIX_REQUIRE_FIXTURES();
  PLANOVIX_REQUIRE_PDF_QUEUE();
  UsePdfQueue();
  ASSERT_TRUE(frame->OpenDocumentFile(Fixture("Test1.jww")));
  const print::PrinterMetrics m = platform::ReadPrinterMetrics(Printing().Printer());
  outputKind = OutputKind::Jpeg;
  // Given without an extension; the export adds ".jpg".
  log.exportFile = QString::fromStdString((dir / "page").string());
  frame->OnCommand(app::cmd::kFilePrint);
  QImageReader jpeg(QString::fromStdString((dir / "page.jpg").string()));
  EXPECT_EQ(jpeg.format(), "jpeg");
  // The offset is the unprintable margin and is taken off on both sides.
  EXPECT_EQ(jpeg.size(), QSize(m.pageWidthDots - 2 * m.offsetXDots, m.pageHeightDots - 2 * m.offsetYDots))
      << "sized to the printer's printable page";
  // cups-pdf's whole A4 sheet at the queue's 300 dots per inch.
  EXPECT_NEAR(jpeg.size().width(), 210 / 25.4 * 300, 1.5);
  // 297 / 25.4 * 300 is 3507.9 dots; the tolerance leaves room for rounding to whole dots.
  EXPECT_NEAR(jpeg.size().height(), 297 / 25.4 * 300, 1.5);

  outputKind = OutputKind::Metafile;
  log.exportFile = QString::fromStdString((dir / "page.emf").string());
  frame->OnCommand(app::cmd::kFilePrint);
  const std::vector<uint8_t> emf = ReadBytes(dir / "page.emf");
  ASSERT_GT(emf.size(), 100u);
  // An enhanced metafile carries this signature at byte 40 of its header. The size check above
  // keeps the iterators within the data.
  EXPECT_EQ(std::string(emf.begin() + 40, emf.begin() + 44), " EMF");
  // A metafile goes to the clipboard as well as to the file, with the same number of bytes.
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->data(QStringLiteral("image/x-emf")).size(), qsizetype(emf.size()));
  EXPECT_EQ(log.exportFilters, (QStringList{"JpegFile(*.jpg)", "MetaFile(*.emf)"}));

  // The folder does not exist, so the file cannot be made; the failure has to show up as a single
  // message.
  log.exportFile = QString::fromStdString((dir / "no" / "such" / "folder" / "x.emf").string());
  frame->OnCommand(app::cmd::kFilePrint);
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_TRUE(log.messages[0].contains(QStringLiteral("に書き込めませんでした"))) << log.messages[0].toStdString();
  EXPECT_FALSE(frame->Document().IsModified());
}

TEST_F(PrintingTest, FileContinuousRunMakesAFileOrJobPerPageFileInPageListOrder) {
  PLANOVIX_REQUIRE_FIXTURES();
  PLANOVIX_REQUIRE_PDF_QUEUE();
  UsePdfQueue();
  const std::vector<std::string> names = MakePageFiles("file_run");
  // The middle file is the open one, so the run has to go back to the first page file and
  // afterwards return to this one.
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString((dir / (names[1] + ".jww")).string())));

  outputKind = OutputKind::Jpeg;
  frame->OnCommand(app::cmd::kFilePrintFiles);
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(dir / (name + ".jpg"))) << name;
  EXPECT_TRUE(log.exportFilters.isEmpty()) << "a run names its files itself";
  QStringList expectedTexts{QStringLiteral("caption:ファイル連続印刷"), QString::fromUtf8(util::kDefaultProgressText.data())};
  for (const std::string& name : names) expectedTexts << QString::fromStdString(name + ".jww");
  // Compared before the second run, which would add its own texts to the log.
  EXPECT_EQ(log.progressTexts, expectedTexts);

  outputKind = OutputKind::Vector;
  frame->OnCommand(app::cmd::kFilePrintFiles);
  for (const std::string& name : names) EXPECT_FALSE(WaitForJobPdf(name).empty()) << "a job for " << name;
  EXPECT_EQ(log.previews, 0) << "runs print without a preview";
  EXPECT_EQ(frame->Document().GetPathName(), dir / (names[1] + ".jww")) << "the drawing open before is open again";
  EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();
}

TEST_F(PrintingTest, PageContinuousRunIsOneJobWithAFooterOnEveryPage) {
  PLANOVIX_REQUIRE_FIXTURES();
  PLANOVIX_REQUIRE_PDF_QUEUE();
  if (FindProgram(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  UsePdfQueue();
  // Cleared first, so that the one text set next is the only header or footer on the page.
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
  // Goes one page past the three expected, so that a surplus page is noticed as well as a missing
  // one.
  for (int page = 1; page <= 4; ++page) {
    const QImage sheet = RasterisePdf(pdf, kDpi, page);
    if (page == 4) {
      EXPECT_TRUE(sheet.isNull()) << "one page per page file";
      break;
    }
    ASSERT_FALSE(sheet.isNull());
    // The right half of the lowest 20 mm; at 150 dots per inch that strip is 20 * 150 / 25.4,
    // about 118 pixels, high.
    const QRect corner(sheet.width() / 2, sheet.height() - 20 * kDpi / 25.4, sheet.width() / 2, 20 * kDpi / 25.4);
    footers.push_back(sheet.copy(corner));
    // Guards the comparisons below: a strip without a footer would have too few dark pixels.
    EXPECT_GT(CountPixels(footers.back(), footers.back().rect(), IsDark), 50) << "footer on page " << page;
  }
  ASSERT_EQ(footers.size(), 3u);
  // The page files are copies of one drawing, so a difference between the strips comes from the
  // footers: file name and page number change, as in 1/3 and 2/3.
  EXPECT_NE(footers[0], footers[1]);
  EXPECT_NE(footers[1], footers[2]);
  EXPECT_EQ(frame->Document().GetPathName(), dir / (names[0] + ".jww"));
}

}  // namespace
}  // namespace planovix::test
