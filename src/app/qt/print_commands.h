#pragma once
// The window's printing: the printer and print area setup, print, its preview and the
// exports, and the runs over page files. It owns the view's print settings and the printer the
// user chose; paper outputs draw on a canvas of their own through platform/qt/print_output.
#include <QString>
#include <functional>
#include <memory>

#include "app/continuous_print.h"
#include "print/print_settings.h"
#include "render/canvas.h"
#include "render/output_config.h"

class QPrinter;
class QWidget;

namespace planovix::platform {
class QtFontSource;
class QtImageSource;
struct PrintedPage;
}  // namespace planovix::platform

namespace planovix::app::qt {

class UserPrompts;
class CPLANOVIXView;

class CPrintCommands final : public PrintRunHost {
 public:
  // `prompts` gives the window's prompts at the time of asking (tests replace them).
  CPrintCommands(QWidget& window, CPLANOVIXDoc& doc, CPLANOVIXView& view, std::function<UserPrompts&()> prompts);
  ~CPrintCommands() override;

  // The printer and print area setup; true when the user asked to pick the print base point
  // on the drawing ("原点変更").
  bool OnPrintSetup();
  // Print: the output kind asked, then the job on the printer of the set-up, or the export.
  void OnPrint();
  // The preview of the printed page, which can print it from there.
  void OnPrintPreview();
  void OnFileContinuous() { RunFileContinuous(doc_, settings_, *this); }
  void OnPageContinuous() { RunPageContinuous(doc_, settings_, *this); }

  print::PrintSettings& Settings() { return settings_; }
  QPrinter& Printer() { return *printer_; }

  // PrintRunHost
  std::optional<OutputChoice> AskOutput(int colourPrinting, bool fileOutputsAllowed) override;
  bool PrinterAvailable() override;
  void PrintOpenDrawing() override { OnPrint(); }
  void PrintPageJob(int pageCount, const std::function<PageToPrint(int)>& openPage) override;
  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view caption, std::string_view text) override;

 private:
  // Prints the open drawing as one page on `printer` (the job or its preview).
  bool PrintSingle(QPrinter& printer, std::string* error);
  void Export(print::OutputKind kind);
  std::filesystem::path ExportPath(print::OutputKind kind);
  // The canvas of paper outputs, with the colours the view shows now (the palette editor may
  // have changed them since the last output).
  render::TDPrnCanvas2d& PaperCanvas();
  render::PrintPlacement Placement() const;
  // The open drawing as page `page` of `total`, its header and footer filled in.
  platform::PrintedPage PageOfOpenDrawing(int page, int total) const;
  void TellPrintFailure(const std::string& error);

  QWidget& window_;
  CPLANOVIXDoc& doc_;
  CPLANOVIXView& view_;
  std::function<UserPrompts&()> prompts_;
  print::PrintSettings settings_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<platform::QtFontSource> fonts_;
  std::unique_ptr<platform::QtImageSource> images_;
  std::unique_ptr<render::TDPrnCanvas2d> canvas_;
};

}  // namespace planovix::app::qt
