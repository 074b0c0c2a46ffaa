#pragma once
// Duplicates of the page files, made before a batch run so that it can be taken back: a
// folder "PLNV" + local date and time (yyyymmddhhmmss) inside the page folder, holding
// "(i)name" for page file i and the rule file "UndoRule(<label>).txt" that pairs them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "util/progress.h"

namespace planovix::texttools {

inline constexpr std::string_view kDuplicateProgressPrefix = "Jwwファイルの【複製】を作成中";

// Whether `name` has the form of a duplicate folder's name: "PLNV" and fourteen digits.
bool IsDuplicateFolderName(std::string_view name);

// The duplicate of page `index` named `page` in `folder`: "(index)page".
std::filesystem::path DuplicatePath(const std::filesystem::path& folder, int index, std::string_view page);
// The rule file of `folder` for a run labelled `label` (UTF-8).
std::filesystem::path RuleFilePath(const std::filesystem::path& folder, std::string_view label);

// Makes `folder` and every missing folder above it; true when it is a folder afterwards
// (something else of that name is no folder, and fails).
bool CreateFolderPath(const std::filesystem::path& folder);

struct DuplicateOutcome {
  bool made = false;  // the folder and the rule file were made (also when cancelled midway)
  std::filesystem::path folder, ruleFile;
  int handled = 0;   // page files gone through before the copying ended
  int copied = 0;    // page files that have a duplicate and a rule line
  bool cancelled = false;
};

// Copies every page file of `pages` in `pageFolder` into a new duplicate folder named by the
// time `stamp` ("PLNV…") and writes its rule file, showing progress through `host`; a cancel
// stops the copying only. A page file that no longer exists or cannot be copied gets no rule
// line. Tells the user: an error box when the folder or the rule file cannot be made, a
// status line with the number of files handled.
DuplicateOutcome MakeDuplicates(const std::filesystem::path& pageFolder, const std::vector<std::string>& pages,
                                std::string_view label, std::string_view stamp, util::ProgressHost& host);

// Removes the duplicate folder `folder` with everything in it; true when it was removed. Only
// a folder whose name has the duplicate form and that lies directly in `pageFolder` is
// removed, and a symbolic link inside is removed as a link: nothing it points to is touched.
// A `folder` that is itself a link is refused.
bool DeleteFolderTree(const std::filesystem::path& pageFolder, const std::filesystem::path& folder);

}  // namespace planovix::texttools
