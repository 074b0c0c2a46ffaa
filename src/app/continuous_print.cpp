#include "app/continuous_print.h"

#include <filesystem>
#include <string>

#include "util/messages.h"

namespace planovix::app {
namespace {

void Tell(std::string_view text) { util::ShowMessageF("%s", std::string(text).c_str()); }

// Opens a page file for the run. Opening the next file must not ask to save the one before:
// the run changed nothing in it but the restored print base point, which is not kept.
bool OpenForRun(CPLANOVIXDoc& doc, const print::PrintSettings& settings, const std::filesystem::path& path) {
  if (!doc.OnOpenDocument(path)) return false;
  RestoreSavedOrigin(settings, doc.drawingSettings);
  doc.SetModifiedFlag(false);
  return true;
}

// What the runs share: the page list kept, the drawing before the run remembered and opened
// again at the end.
class RunScope {
 public:
  explicit RunScope(CPLANOVIXDoc& doc, print::PrintSettings& settings)
      : doc_(doc), settings_(settings), before_(doc.GetPathName()), pages_(doc.PageList()) {
    doc_.keepPageList = true;
  }
  ~RunScope() {
    settings_.run.reset();
    doc_.keepPageList = false;
    if (before_.empty() || doc_.GetPathName() == before_) return;
    bool inList = false;
    for (const std::string& name : pages_) {
      inList = inList || (doc_.PageFolder() / name).lexically_normal() == before_.lexically_normal();
    }
    if (!inList) return;
    doc_.keepPageList = true;
    if (!doc_.OnOpenDocument(before_)) Tell(kReopenFailedMessage);
    doc_.keepPageList = false;
  }

 private:
  CPLANOVIXDoc& doc_;
  print::PrintSettings& settings_;
  std::filesystem::path before_;
  std::vector<std::string> pages_;
};

// The dialog and the printer check both runs start with; none when the run ends there.
std::optional<OutputChoice> Prepare(print::PrintSettings& settings, PrintRunHost& host, bool fileOutputs) {
  std::optional<OutputChoice> choice = host.AskOutput(settings.colourPrinting, fileOutputs);
  if (!choice) return std::nullopt;
  settings.outputKind = choice->kind;
  settings.colourPrinting = choice->colourPrinting;
  if (!host.PrinterAvailable()) {
    Tell(print::kNoPrinterMessage);
    return std::nullopt;
  }
  settings.pageCounter = 1;
  return choice;
}

}  // namespace

void RunFileContinuous(CPLANOVIXDoc& doc, print::PrintSettings& settings, PrintRunHost& host) {
  if (doc.PageList().empty()) return;
  RunScope scope(doc, settings);
  std::optional<OutputChoice> choice = Prepare(settings, host, true);
  if (!choice || !CPLANOVIXDoc::RunMayStart(doc.SettleChangesBeforePagesChange())) return;
  settings.run = print::PrintSettings::Run{choice->kind, false};
  const std::vector<std::string> pages = doc.PageList();
  const std::filesystem::path folder = doc.PageFolder();
  std::unique_ptr<util::ProgressWindow> progress = host.OpenProgress(kFileRunCaption, "");
  for (size_t i = 0; i < pages.size(); ++i) {
    progress->SetText(pages[i]);
    progress->SetPos(util::ProgressPercent(static_cast<long long>(i), static_cast<long long>(pages.size())));
    progress->Pump();
    if (progress->Cancelled()) break;
    const std::filesystem::path path = folder / pages[i];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    if (!OpenForRun(doc, settings, path)) {
      Tell(kRunOpenFailedMessage);
      break;
    }
    settings.outputKind = choice->kind;
    host.PrintOpenDrawing();
  }
  progress->SetPos(100);
}

void RunPageContinuous(CPLANOVIXDoc& doc, print::PrintSettings& settings, PrintRunHost& host) {
  if (doc.PageList().empty()) return;
  RunScope scope(doc, settings);
  std::optional<OutputChoice> choice = Prepare(settings, host, false);
  if (!choice || !CPLANOVIXDoc::RunMayStart(doc.SettleChangesBeforePagesChange())) return;
  settings.run = print::PrintSettings::Run{choice->kind, true};
  settings.outputKind = choice->kind;
  const std::vector<std::string> pages = doc.PageList();
  const std::filesystem::path folder = doc.PageFolder();
  std::unique_ptr<util::ProgressWindow> progress = host.OpenProgress(kPageRunCaption, "");
  host.PrintPageJob(static_cast<int>(pages.size()), [&](int page) -> PageToPrint {
    const std::string& name = pages[static_cast<size_t>(page - 1)];
    progress->SetText(name);
    progress->SetPos(util::ProgressPercent(page - 1, static_cast<long long>(pages.size())));
    progress->Pump();
    if (progress->Cancelled()) return {PageContent::Stop};
    const std::filesystem::path path = folder / name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {PageContent::Empty};
    if (!OpenForRun(doc, settings, path)) {
      Tell(kRunOpenFailedMessage);
      return {PageContent::Stop};
    }
    // The page counter counts the pages printed with a drawing: an empty page takes no number.
    return {PageContent::Drawing, settings.pageCounter++};
  });
  progress->SetPos(100);
}

}  // namespace planovix::app
