#pragma once
// Printing every page file of the folder: file-continuous (each page file its own job, or its
// own JPEG or metafile file named after it) and page-continuous (one job, a page per page
// file). The window and the command line provide the printer through PrintRunHost.
#include <functional>
#include <optional>
#include <string_view>

#include "app/planovix_doc.h"
#include "print/print_settings.h"
#include "util/progress.h"

namespace planovix::app {

inline constexpr std::string_view kRunOpenFailedMessage =
    "ファイル読み込み中にエラーが発生しました。印刷を中止します。";
inline constexpr std::string_view kReopenFailedMessage =
    "ファイル読み込み中にエラーが発生しました。ファイルを変更できません。";
inline constexpr std::string_view kFileRunCaption = "ファイル連続印刷";
inline constexpr std::string_view kPageRunCaption = "ページ連続印刷";

// The choice of the print dialog (output kind and colour).
struct OutputChoice {
  print::OutputKind kind = print::OutputKind::Vector;
  int colourPrinting = 0;
};

// What a page of a page-continuous job holds.
enum class PageContent { Drawing, Empty, Stop };
// A page of a page-continuous job: what it holds and, for a drawing, the page number its
// header and footer show (pages left empty for a vanished file take no number).
struct PageToPrint {
  PageContent content = PageContent::Empty;
  int number = 0;
};

class PrintRunHost : public util::ProgressHost {
 public:
  // The print dialog; none when cancelled. Without file outputs only vector and raster.
  virtual std::optional<OutputChoice> AskOutput(int colourPrinting, bool fileOutputsAllowed) = 0;
  // Whether the chosen printer can be used (its size is known).
  virtual bool PrinterAvailable() = 0;
  // Prints or exports the drawing now open, as the print command does inside a file run.
  virtual void PrintOpenDrawing() = 0;
  // One job of `pageCount` pages; before drawing page p (from 1) it calls `openPage(p)` and
  // stops at Stop.
  virtual void PrintPageJob(int pageCount, const std::function<PageToPrint(int page)>& openPage) = 0;
};

// Both runs leave the settings' run state cleared, the page list as it was and the drawing
// that was open before the run open again.
void RunFileContinuous(CPLANOVIXDoc& doc, print::PrintSettings& settings, PrintRunHost& host);
void RunPageContinuous(CPLANOVIXDoc& doc, print::PrintSettings& settings, PrintRunHost& host);

}  // namespace planovix::app
