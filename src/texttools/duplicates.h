#pragma once
// Duplicates of the page files, made before a batch run so that it can be taken back: a
// folder "PLNV" + local date and time (yyyymmddhhmmss) inside the page folder, holding
// "(i)name" for page file i and the rule file "UndoRule(<label>).txt" that pairs them. The
// folder is made new (a name that exists already, a link included, fails the run) and so is
// every file in it; only regular files lying in the page folder are copied.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "texttools/page_batch.h"
#include "util/progress.h"

namespace planovix::texttools {

inline constexpr std::string_view kDuplicateProgressPrefix = "Jwwファイルの【複製】を作成中";

// Whether `name` has the form of a duplicate folder's name: "PLNV" and fourteen digits.
bool IsDuplicateFolderName(std::string_view name);

// The duplicate of page `index` named `page`: "(index)page", and its path in `folder`.
std::string DuplicateName(int index, std::string_view page);
std::filesystem::path DuplicatePath(const std::filesystem::path& folder, int index, std::string_view page);
// The rule file's name for a run labelled `label` (UTF-8), and its path in `folder`.
std::string RuleFileName(std::string_view label);
std::filesystem::path RuleFilePath(const std::filesystem::path& folder, std::string_view label);

struct DuplicateOutcome {
  bool made = false;  // the folder and the rule file were made (also when cancelled midway)
  std::filesystem::path folder, ruleFile;  // empty when the folder could not be made
  int handled = 0;   // page files gone through before the copying ended
  int copied = 0;    // page files that have a duplicate and a rule line
  bool cancelled = false;
  std::vector<PageFailure> failures;  // page files whose copy failed
  PagesLeftAlone leftAlone;
};

// Copies every page file of `pages` in `pageFolder` into a new duplicate folder named by the
// time `stamp` ("PLNV…") and writes its rule file, showing progress through `host`; a cancel
// stops the copying only. A page file that no longer exists or cannot be copied gets no rule
// line, and neither does one that is no regular file or whose name a rule file cannot hold.
// Tells the user: an error box when the folder or the rule file cannot be made (an empty page
// folder, a name in use, a folder path a rule file cannot hold), a status line with the number
// of files handled, a box naming the page files whose copy failed.
DuplicateOutcome MakeDuplicates(const std::filesystem::path& pageFolder, const std::vector<std::string>& pages,
                                std::string_view label, std::string_view stamp, util::ProgressHost& host);

// Removes the duplicate folder `folder` with everything in it; true when it was removed. Only
// a folder whose name has the duplicate form and that lies directly in `pageFolder` is
// removed, and a symbolic link inside is removed as a link: nothing it points to is touched.
// A `folder` that is itself a link is refused.
bool DeleteFolderTree(const std::filesystem::path& pageFolder, const std::filesystem::path& folder);

}  // namespace planovix::texttools
