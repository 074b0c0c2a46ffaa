#pragma once
// The rule file of a duplicate folder: which page file each duplicate stands for, so that a
// batch run can be taken back. Shift-JIS text with CR LF line ends, one line per duplicated
// page file in page order, two quoted fields: the page file's full path, then its duplicate's:
//   "/home/a/plans/page.jww","/home/a/plans/PLNV20240315093000/(0)page.jww"
//
// A rule file is outside input: it may have been edited or made by anyone. Reading it is
// bounded, and a restore copies back only duplicates that lie in the rule file's own folder
// onto page files of the folder that holds that one, so no line can overwrite any other file.
// Both folders are worked through as util::Folder: a duplicate or a page file that is a link,
// a pipe, a device or a folder is left alone, never read or written through.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planovix::texttools {

// A larger file is no rule file of ours: it is not read.
inline constexpr size_t kRuleFileLimit = 16 << 20;
// A longer line holds no two paths of this system: it is skipped.
inline constexpr size_t kRuleLineLimit = 16 << 10;

// The rule file's line for one page file (CR LF included), or none when a path has a
// character Shift-JIS cannot write or a line break (the line would name another file).
std::optional<std::string> RuleLine(const std::filesystem::path& page, const std::filesystem::path& duplicate);

// One line as read: the two paths, or `complete` false for a line that gives fewer than two
// fields, is too long, or whose paths are not valid Shift-JIS or hold a line break.
struct RuleEntry {
  bool complete = false;
  std::filesystem::path page, duplicate;
};

// Every line of a rule file's bytes, in order (an empty last line after the final CR LF is
// no line).
std::vector<RuleEntry> ReadRuleEntries(std::string_view bytes);

// Whether `entry` may be restored by the rule file at `ruleFile`: the duplicate lies directly
// in the rule file's folder, and the page file is a drawing directly in the folder that holds
// that one. The paths are compared as written, after removing "." and ".." steps.
bool RuleEntryInPlace(const RuleEntry& entry, const std::filesystem::path& ruleFile);

struct RestoreOutcome {
  int restored = 0;  // page files copied back
  int skipped = 0;   // lines that were incomplete or named files elsewhere
  int failed = 0;    // copies that did not succeed (a missing duplicate, say)
  bool readable = true;  // false when the rule file itself could not be read
  // Duplicates or page files that are no regular files in their folder ("path: what it is"):
  // left alone, never copied through.
  std::vector<std::string> notRegular;
};

// Copies every duplicate the rule file lists back over its page file. Each page file is
// replaced only once its new content is complete. The duplicates stay where they are.
RestoreOutcome RestoreFromRuleFile(const std::filesystem::path& ruleFile);

}  // namespace planovix::texttools
