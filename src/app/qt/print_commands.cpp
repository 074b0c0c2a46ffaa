/*
 * Carries out print set-up, printing, preview and file export for the open drawing, and serves as
 * host for the continuous runs. The choices gather in `settings_`, while the base point lives in
 * the document's drawing settings; `Placement()` joins the two for each output. Paper goes through
 * `PrintSingle` or `PrintPageJob`, files through `Export`, and all of them draw on the one canvas
 * that `PaperCanvas()` hands out with the view's current colours. While `settings_.run` is set,
 * the output kind already stored is used and no dialog asks for it or for a file name.
 */
#include "app/qt/print_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "app/command_ids.h"
#include "app/planovix_doc.h"
#include "app/qt/planovix_view.h"
#include "app/qt/print_area_dialog.h"
#include "app/qt/print_kind_dialog.h"
#include "app/qt/user_prompts.h"
#include "model/paper_size.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/print_output.h"
#include "platform/qt/printer_resolution.h"
#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_image_source.h"
#include "print/header_footer.h"
#include "print/hf_text_file.h"
#include "print/print_area_logic.h"
#include "util/messages.h"

namespace planovix::app::qt {
namespace {

constexpr std::string_view kClipboardBusyMessage = "クリップボードが開けませんでした";

// The copy supplies the terminating null that `%s` needs, and the fixed format keeps a percent
// sign in the text from being read as a directive.
void Tell(std::string_view text) { util::ShowMessageF("%s", std::string(text).c_str()); }

}  // namespace

CPrintCommands::CPrintCommands(QWidget& window, CPLANOVIXDoc& doc, CPLANOVIXView& view,
                               std::function<UserPrompts&()> prompts)
    : window_(window),
      doc_(doc),
      view_(view),
      prompts_(std::move(prompts)),
      printer_(platform::MakePrinter()),
      fonts_(std::make_unique<platform::QtFontSource>()),
      images_(std::make_unique<platform::QtImageSource>()),
      canvas_(std::make_unique<render::TDPrnCanvas2d>(view.Palette())) {
  // The canvas gets plain pointers to sources this object owns. `canvas_` is declared after them
  // in the class, so it is destroyed first and its pointers never outlive their targets.
  canvas_->SetFontSource(fonts_.get());
  canvas_->SetImageSource(images_.get());
  settings_.headerFooter = print::ReadHfTextFile(print::HfTextFilePath());
}

// Header and footer settings are written back to the file the constructor read them from, so they
// carry over to the next session.
CPrintCommands::~CPrintCommands() { print::WriteHfTextFile(print::HfTextFilePath(), settings_.headerFooter); }

// The palette is copied at each call, and callers take the canvas once before a job starts; a job
// of many pages therefore keeps the colours it began with.
render::TDPrnCanvas2d& CPrintCommands::PaperCanvas() {
  canvas_->palette() = view_.Palette();
  return *canvas_;
}

// Scale and colour come from the print settings, but the origin comes from the document, so a
// change to either shows up in the next call.
render::PrintPlacement CPrintCommands::Placement() const {
  const model::DrawingSettings& s = doc_.drawingSettings;
  return {settings_.printScale, s.printOriginX, s.printOriginY, settings_.colour()};
}

// Runs the printer set-up and then the print area dialog. Cancelling the first changes nothing
// more and returns false; cancelling the second still updates the print area, because the printer
// may be a different one by then.
bool CPrintCommands::OnPrintSetup() {
  if (!prompts_().PrinterSetup(&window_, *printer_)) return false;
  platform::UsePrinterResolution(*printer_);  // the set-up may have chosen another queue
  // The dialog starts from the scale stored with the drawing, not from the one last used for
  // printing.
  settings_.printScale = doc_.drawingSettings.printScale;
  std::array<std::string, print::kSlotCount> texts;
  for (int k = 0; k < print::kSlotCount; ++k) texts[size_t(k)] = settings_.headerFooter[size_t(k)].text;
  const print::PrinterMetrics m = platform::ReadPrinterMetrics(*printer_);
  const model::PaperSize paper = model::GetPaperSize(doc_.drawingSettings.paperSize);
  // Without valid printer metrics there is no sheet to fit, so the dialog makes no offer.
  const std::optional<double> fitScale =
      m.valid() ? print::FittingScale(paper.width, paper.height, m.sizeWidthMm, m.sizeHeightMm) : std::nullopt;
  CSetPrintAreaDlg dialog(print::PresetIndexForScale(settings_.printScale), settings_.printScale,
                          {doc_.drawingSettings.printOriginX, doc_.drawingSettings.printOriginY}, texts, prompts_(),
                          &window_, fitScale);
  const bool ok = prompts_().RunDialog(dialog);
  // "原点変更" closes the dialog with its own code, so it is tested apart from OK. Both apply the
  // choice; otherwise a scale or text just entered would be lost when the user goes on to pick the
  // point.
  const bool changeOrigin = dialog.result() == CSetPrintAreaDlg::kChangeOrigin;
  if (ok || changeOrigin) print::ApplyPrintAreaChoice(settings_, doc_.drawingSettings, dialog.Choice());
  if (m.valid()) {
    print::SetPrintArea(settings_, m.sizeWidthMm, m.sizeHeightMm);
  } else {
    print::SetPrintArea(settings_, 0, 0);
    Tell(print::kNoPrinterMessage);
  }
  view_.OnUpdate(hints::kShowPrintPaper);
  return changeOrigin;
}

// Only returns what was chosen; the callers here store it. An empty result means the user
// cancelled.
std::optional<OutputChoice> CPrintCommands::AskOutput(int colourPrinting, bool fileOutputsAllowed) {
  CSetPrnBefore dialog(colourPrinting, fileOutputsAllowed, &window_);
  if (!prompts_().RunDialog(dialog)) return std::nullopt;
  return OutputChoice{dialog.outputKind(), dialog.colourPrinting()};
}

// The metrics are read afresh each time, so the answer follows the printer as it is now set.
bool CPrintCommands::PrinterAvailable() { return platform::ReadPrinterMetrics(*printer_).valid(); }

std::unique_ptr<util::ProgressWindow> CPrintCommands::OpenProgress(std::string_view caption, std::string_view text) {
  return prompts_().OpenProgress(&window_, caption, text);
}

void CPrintCommands::OnPrint() {
  // In a run this is called for drawing after drawing through `PrintOpenDrawing`, and the question
  // would come up each time.
  if (!settings_.run) {
    std::optional<OutputChoice> choice = AskOutput(settings_.colourPrinting, true);
    if (!choice) return;
    settings_.outputKind = choice->kind;
    settings_.colourPrinting = choice->colourPrinting;
  }
  // Exports do their own printer check inside `Export`, so the check below covers paper only.
  if (settings_.outputKind == print::OutputKind::Metafile || settings_.outputKind == print::OutputKind::Jpeg) {
    Export(settings_.outputKind);
  } else if (!PrinterAvailable()) {
    Tell(print::kNoPrinterMessage);
  } else {
    // The job goes to the printer chosen in the printer set-up, without another dialog.
    std::string error;
    if (!PrintSingle(*printer_, &error)) TellPrintFailure(error);
  }
  view_.OnUpdate(hints::kShowPaper);
}

void CPrintCommands::OnPrintPreview() {
  // Only paper can be previewed.
  std::optional<OutputChoice> choice = AskOutput(settings_.colourPrinting, false);
  if (!choice) return;
  settings_.outputKind = choice->kind;
  settings_.colourPrinting = choice->colourPrinting;
  if (!PrinterAvailable()) {
    Tell(print::kNoPrinterMessage);
  } else {
    // The preview draws through the same page as the paper; printing from it is the job.
    std::string error;
    // Starts as true so that no failure is reported if the preview never calls the function.
    bool printed = true;
    prompts_().PreviewPrint(&window_, *printer_, [&](QPrinter* p) { printed = PrintSingle(*p, &error); });
    if (!printed) TellPrintFailure(error);
  }
  view_.OnUpdate(hints::kShowPaper);
}

// `doc` points at the live document rather than a copy, so the page must be built after its
// drawing is opened and drawn before another replaces it.
platform::PrintedPage CPrintCommands::PageOfOpenDrawing(int page, int total) const {
  platform::PrintedPage printed;
  printed.doc = &doc_;
  printed.folder = doc_.Folder();
  printed.blockPositions = view_.blockPositionDisplay;
  printed.kind = settings_.outputKind;
  printed.placement = Placement();
  printed.headerFooter = settings_.headerFooter;
  printed.texts = print::ExpandSlots(settings_.headerFooter, page, total, doc_.GetPathName());
  return printed;
}

bool CPrintCommands::PrintSingle(QPrinter& printer, std::string* error) {
  // A single drawing is always page 1 of 1.
  const platform::PrintedPage page = PageOfOpenDrawing(1, 1);
  render::TDPrnCanvas2d& canvas = PaperCanvas();
  // Counted before the job runs, so a job that fails counts too.
  ++settings_.pageCounter;
  return platform::RunPrintJob(printer, QString::fromStdString(doc_.GetTitle()), 1,
                               [&](QPainter& painter, int) {
                                 platform::DrawPrintPage(painter, printer, canvas, page);
                                 return true;
                               },
                               error);
}

// Prints many pages as one job. `openPage` is asked for page `p` just before it is drawn: Stop
// makes the callback return false, Drawing draws the document now open, and other content returns
// true with nothing drawn. The header and footer use `page.number`, not `p`, against `pageCount`,
// for example page 3 of 10.
void CPrintCommands::PrintPageJob(int pageCount, const std::function<PageToPrint(int)>& openPage) {
  std::string error;
  render::TDPrnCanvas2d& canvas = PaperCanvas();
  // `dir()` drops whatever follows the last separator, so the title depends on how the folder is
  // written: `/work/plans/` gives `plans`, while `/work/plans` would give `work`.
  const QString title = QFileInfo(QString::fromStdString(doc_.PageFolder().string())).dir().dirName();
  const bool printed = platform::RunPrintJob(
      *printer_, title.isEmpty() ? QStringLiteral("PLANOVIX") : title, pageCount,
      [&](QPainter& painter, int p) {
        const PageToPrint page = openPage(p);
        if (page.content == PageContent::Stop) return false;
        if (page.content == PageContent::Drawing) {
          platform::DrawPrintPage(painter, *printer_, canvas, PageOfOpenDrawing(page.number, pageCount));
        }
        return true;
      },
      &error);
  if (!printed) TellPrintFailure(error);
}

void CPrintCommands::TellPrintFailure(const std::string& error) {
  util::ShowMessageF("印刷できませんでした。\n%s", error.c_str());
}

// Returns the file to write, or an empty path when the user cancels. In a run it also changes the
// document: the saved origin is restored and the modified flag cleared.
std::filesystem::path CPrintCommands::ExportPath(print::OutputKind kind) {
  const bool jpeg = kind == print::OutputKind::Jpeg;
  const std::string extension = jpeg ? ".jpg" : ".emf";
  std::filesystem::path automatic = std::filesystem::path(doc_.Folder()) / (doc_.FileName() + extension);
  if (settings_.run) {
    print::RestoreSavedOrigin(settings_, doc_.drawingSettings);
    doc_.SetModifiedFlag(false);
    return automatic;
  }
  const QString filter = jpeg ? QStringLiteral("JpegFile(*.jpg)") : QStringLiteral("MetaFile(*.emf)");
  QString chosen = prompts_().ExportFileName(&window_, filter, QString::fromStdString(automatic.string()));
  if (chosen.isEmpty()) return {};
  // The extension is added only when the name has none: `plan` becomes `plan.jpg` for a JPEG, but
  // `plan.png` stays as typed.
  if (QFileInfo(chosen).suffix().isEmpty()) chosen += QString::fromStdString(extension);
  return chosen.toStdString();
}

void CPrintCommands::Export(print::OutputKind kind) {
  // File outputs need a valid printer as well, because the exporters take its metrics.
  const print::PrinterMetrics m = platform::ReadPrinterMetrics(*printer_);
  if (!m.valid()) {
    Tell(print::kNoPrinterMessage);
    return;
  }
  const std::filesystem::path path = ExportPath(kind);
  if (path.empty()) return;
  // Must come after `ExportPath`, which in a run may alter the document's origin that
  // `Placement()` reads.
  platform::ExportContent content{&doc_, doc_.Folder(), view_.blockPositionDisplay, Placement()};
  std::string error;
  bool written = false;
  if (kind == print::OutputKind::Jpeg) {
    written = platform::ExportJpeg(path, m, PaperCanvas(), content, &error);
  } else {
    std::vector<uint8_t> bytes;
    QImage picture;
    // Outside a run a metafile also goes to the clipboard, which needs the extra picture; in a run
    // a null pointer is passed instead. A busy clipboard has its own message, since the file has
    // been written by then.
    const bool onClipboard = !settings_.run;
    written = platform::ExportMetafile(path, m, PaperCanvas(), content, &bytes, onClipboard ? &picture : nullptr, &error);
    if (written && onClipboard && !platform::PutPictureOnClipboard(bytes, picture)) Tell(kClipboardBusyMessage);
  }
  if (!written) util::ShowMessageF("%s に書き込めませんでした。\n%s", path.string().c_str(), error.c_str());
}

}  // namespace planovix::app::qt
