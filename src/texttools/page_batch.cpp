/*
 * Runs one visitor over a list of page files and rewrites the pages it reports as changed.
 * RunPagePass opens the folder once, sorts out names it must not touch and hands each regular file
 * to VisitPage, which reads, visits and writes it. A page that fails is recorded with its reason
 * and the pass goes on. Names are tested with the same RuleLine that MakeDuplicates uses, so a
 * page that could get no duplicate is not changed either.
 */
#include "texttools/page_batch.h"

#include <exception>
#include <system_error>

#include "model/jww_doc.h"
#include "texttools/rule_file.h"
#include "util/folder_file.h"
#include "util/messages.h"

namespace planovix::texttools {
namespace {

// Keeps the reader's error boxes for the failure list while a pass runs; the status line and
// information boxes still reach the user.
class ErrorsCaptured {
 public:
  explicit ErrorsCaptured(std::string& into) {
    // Installing empty sinks is the way to get hold of the current ones; they go back in with only
    // the error sink replaced. That sink holds a reference to `into`, which must outlive this
    // object, and keeps just the latest text.
    util::MessageSinks sinks = util::InstallMessageSinks({});
    previous_ = sinks;
    sinks.error = [&into](std::string_view text) { into.assign(text); };
    util::InstallMessageSinks(std::move(sinks));
  }
  ~ErrorsCaptured() { util::InstallMessageSinks(std::move(previous_)); }
  ErrorsCaptured(const ErrorsCaptured&) = delete;
  ErrorsCaptured& operator=(const ErrorsCaptured&) = delete;

 private:
  util::MessageSinks previous_;
};

// Reads, visits and writes one page; false with `reason` when it could not be done.
bool VisitPage(const util::FileRef& page, const PageVisit& visit, bool& written,
               std::string& reason) {
  written = false;
  // Declared before `captured` so that it is destroyed after it: the sink writes here until the
  // old sinks are back.
  std::string shown;
  ErrorsCaptured captured(shown);
  try {
    model::CJwwDoc drawing;
    if (!drawing.ReadFile(page, &reason)) {
      if (reason.empty()) reason = shown.empty() ? "the file could not be read" : shown;
      return false;
    }
    // A visitor that returns false changed nothing: the file is not rewritten, and the page counts
    // as done with `written` still false.
    if (!visit(drawing)) return true;
    drawing.CountBlockUse();  // the file says which definitions the drawing shows
    if (!drawing.WriteFile(page, &reason)) {
      if (reason.empty()) reason = "the file could not be written";
      return false;
    }
    written = true;
    return true;
  } catch (const std::exception& e) {  // running out of memory on a huge file, say
    reason = e.what();
    return false;
  }
}

}  // namespace

bool RuleFileCanName(std::string_view pageName) {
  // Both folders are made up and the line is thrown away; only whether one can be formed matters.
  return RuleLine(std::filesystem::path("/") / std::string(pageName), "/d").has_value();
}

std::string PassProgressText(std::string_view prefix, int done, int total) {
  return std::string(prefix) + " [ " + std::to_string(done) + " / " + std::to_string(total) + " ]";
}

PassOutcome RunPagePass(const std::filesystem::path& folder, const std::vector<std::string>& pages,
                        std::string_view prefix, util::ProgressHost& host, const PageVisit& visit) {
  PassOutcome outcome;
  const int total = static_cast<int>(pages.size());
  std::unique_ptr<util::ProgressWindow> progress = host.OpenProgress("", PassProgressText(prefix, 1, total));
  util::Folder pageFolder;
  std::string folderError;
  // A folder given as empty is no page folder: the current directory is never taken for one.
  const bool opened = !folder.empty() && pageFolder.Open(folder, &folderError);
  if (folder.empty()) folderError = "there is no page folder";
  // Runs even when the folder did not open, so that every page is listed with that reason.
  for (int i = 0; i < total; ++i) {
    const std::string& name = pages[static_cast<size_t>(i)];
    const util::EntryKind kind = opened ? pageFolder.KindOf(name) : util::EntryKind::Missing;
    if (!opened) {
      outcome.failures.push_back({name, folderError});
    } else if (!RuleFileCanName(name)) {
      // Tested before the kind, so an unnamable page is reported even if it is missing. A missing
      // page with a usable name is only counted as handled.
      outcome.leftAlone.unnamable.push_back({name, std::string(kUnnamableReason)});
    } else if (kind == util::EntryKind::Regular) {
      bool written = false;
      std::string reason;
      if (!VisitPage(util::FileRef(pageFolder, name), visit, written, reason)) outcome.failures.push_back({name, reason});
      if (written) ++outcome.written;
    } else if (kind != util::EntryKind::Missing) {
      outcome.leftAlone.notRegular.push_back({name, util::NotRegularText(kind)});
    }
    ++outcome.handled;
    progress->SetText(PassProgressText(prefix, i + 1, total));
    progress->SetPos(util::ProgressPercent(i + 1, total));
    progress->Pump();
    // Looked at after a page is finished, so a cancel never interrupts a write; pages already
    // written stay changed.
    if (progress->Cancelled()) {
      outcome.cancelled = true;
      break;
    }
  }
  progress->Close();
  return outcome;
}

std::string FailureLines(const std::vector<PageFailure>& failures) {
  std::string lines;
  for (const PageFailure& f : failures) {
    std::string name = f.name;
    for (char& c : name) {
      // Keeps one failure to one line: "a\nb" shows as "a?b". Without the cast, bytes from 0x80 up
      // could be negative and would be replaced as well, spoiling non-ASCII names.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    lines += name + ": " + f.reason + "\n";
  }
  return lines;
}

}  // namespace planovix::texttools
