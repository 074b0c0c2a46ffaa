#pragma once
// One pass of a batch run over the page files of a folder: each file is read into a fresh
// drawing, visited, and written back when the visit changed it. The progress window shows
// "<prefix> [ i / n ]" after every file and the user's Cancel is seen between two files, so a
// cancelled or failing pass leaves each file either done or untouched, never half written
// (the write replaces the file only once the new one is complete).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/progress.h"

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::texttools {

// What a visit does to one drawing: true when it is to be written back.
using PageVisit = std::function<bool(model::CJwwDoc& drawing)>;

// A page file that was not done, with the reason.
struct PageFailure {
  std::string name;    // the page file's name in the folder
  std::string reason;  // UTF-8
};

// Page files a run over a folder leaves alone without trying them.
struct PagesLeftAlone {
  // Not regular files lying in the folder: links, named pipes, devices, folders. Nothing is
  // read or written through them.
  std::vector<PageFailure> notRegular;
  // Names a rule file cannot hold (a line break, a character Shift-JIS cannot write): such a
  // page could never be restored from its duplicate, so it is neither duplicated nor changed.
  std::vector<PageFailure> unnamable;
  bool empty() const { return notRegular.empty() && unnamable.empty(); }
};

struct PassOutcome {
  int handled = 0;  // files the pass went through, missing ones included
  int written = 0;
  bool cancelled = false;
  std::vector<PageFailure> failures;  // could not be read or written
  PagesLeftAlone leftAlone;
};

// Whether a page file's name can be written into a rule file and read back as it was.
bool RuleFileCanName(std::string_view pageName);
inline constexpr std::string_view kUnnamableReason = "the name has a line break or a character Shift-JIS cannot write";

// "<prefix> [ done / total ]", the text a pass shows.
std::string PassProgressText(std::string_view prefix, int done, int total);

// Opens the progress window through `host` (default caption), visits every page of `pages`
// in `folder` in order and closes the window. A page that no longer exists is passed over
// silently; one that is no drawing, is cut short or cannot be written is left as it is and
// listed in the outcome, and the pass goes on with the next. Only regular files lying in the
// folder are read and replaced, checked as each is opened: a page that is a link, a pipe, a
// device or a folder, or whose name a rule file cannot hold, is left alone and listed. The
// reader's own boxes about such a file are not shown: the failures are told once, by the
// caller, at the end.
PassOutcome RunPagePass(const std::filesystem::path& folder, const std::vector<std::string>& pages,
                        std::string_view prefix, util::ProgressHost& host, const PageVisit& visit);

// The failures as lines for a message ("name: reason" each); control characters in a name
// are shown as "?" so that each failure keeps one line.
std::string FailureLines(const std::vector<PageFailure>& failures);

}  // namespace planovix::texttools
