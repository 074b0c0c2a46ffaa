/*
 * Copies page files into a fresh stamped folder before a batch run and deletes such a folder
 * again. MakeDuplicates opens the page folder, makes the subfolder in it and does the copying
 * through those two open folders. Each page that is copied adds one line to a rule text held in
 * memory, and that text is written last, so the rule file lists finished copies only.
 * DeleteFolderTree accepts a folder only if its name passes the same form test and its place is
 * directly under the page folder.
 */
#include "texttools/duplicates.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "texttools/page_batch.h"
#include "texttools/rule_file.h"
#include "util/file_bytes.h"
#include "util/folder_file.h"
#include "util/messages.h"

namespace planovix::texttools {
namespace {

constexpr std::string_view kDuplicatePrefix = "PLNV";
constexpr size_t kStampDigits = 14;  // yyyymmddhhmmss

// Works on the spelling of the path alone: links are not resolved, so two routes to one folder
// compare as different. If no absolute path can be formed, the path is normalised as given.
std::filesystem::path Normal(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  std::filesystem::path normal = (ec ? path : absolute).lexically_normal();
  // "/a/b/" and "/a/b" name one folder.
  return normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

bool IsDuplicateFolderName(std::string_view name) {
  // The length test comes first because the digit scan starts 4 bytes in: 4 + 14 = 18 bytes must
  // be there before that offset is valid.
  return name.size() == kDuplicatePrefix.size() + kStampDigits && name.starts_with(kDuplicatePrefix) &&
         std::all_of(name.begin() + kDuplicatePrefix.size(), name.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string DuplicateName(int index, std::string_view page) {
  return "(" + std::to_string(index) + ")" + std::string(page);
}

std::filesystem::path DuplicatePath(const std::filesystem::path& folder, int index, std::string_view page) {
  return folder / DuplicateName(index, page);
}

std::string RuleFileName(std::string_view label) { return "UndoRule(" + std::string(label) + ").txt"; }

std::filesystem::path RuleFilePath(const std::filesystem::path& folder, std::string_view label) {
  return folder / RuleFileName(label);
}

DuplicateOutcome MakeDuplicates(const std::filesystem::path& pageFolder, const std::vector<std::string>& pages,
                                std::string_view label, std::string_view stamp, util::ProgressHost& host) {
  DuplicateOutcome outcome;
  const int total = static_cast<int>(pages.size());
  std::unique_ptr<util::ProgressWindow> progress =
      host.OpenProgress("", PassProgressText(kDuplicateProgressPrefix, 1, total));
  const std::filesystem::path folder = pageFolder / std::string(stamp);
  util::Folder pagesHere, duplicates;
  // The folder is made new: one of that name already there, whatever it is, is not used. A
  // folder the rule file cannot name could never be restored from.
  const bool nameable = RuleLine(folder, folder).has_value();
  // An empty text means "go on": the next condition stops on any text before it touches the disk,
  // and otherwise the two folder calls get `why` to fill.
  std::string why = pageFolder.empty() ? "there is no page folder"
                    : nameable         ? ""
                                       : "the path has a line break or a character Shift-JIS cannot write";
  if (!why.empty() || !pagesHere.Open(pageFolder, &why) || !pagesHere.MakeSubfolder(stamp, duplicates, &why)) {
    util::ShowErrorF("保存ディレクトリの作成に失敗しました(%s)\n%s", folder.string().c_str(), why.c_str());
    progress->Close();
    util::SetStatusMessage("0 個のJwwファイルの【複製】を作成しました");
    return outcome;
  }
  // Set only once the folder exists, so the early return above leaves both paths empty.
  outcome.folder = folder;
  outcome.ruleFile = RuleFilePath(folder, label);
  std::string rules;
  for (int i = 0; i < total; ++i) {
    const std::string& name = pages[static_cast<size_t>(i)];
    // The number is the page's place in `pages`, not a count of copies, so skipped pages leave
    // gaps: a, b, c with b missing gives (0)a and (2)c.
    const std::string duplicate = DuplicateName(i, name);
    const std::optional<std::string> line = RuleLine(pageFolder / name, outcome.folder / duplicate);
    const util::EntryKind kind = pagesHere.KindOf(name);
    // A path the rule file cannot name gets no duplicate: it could never be restored.
    if (!line) {
      outcome.leftAlone.unnamable.push_back({name, std::string(kUnnamableReason)});
    } else if (kind == util::EntryKind::Regular) {
      if (util::CopyFileBytes(util::FileRef(pagesHere, name), util::FileRef(duplicates, duplicate), &why,
                              util::AtomicFileWriter::Existing::Refuse)) {
        // Added only after the copy succeeded; a line for a failed copy would send a restore to a
        // duplicate that is not there.
        rules += *line;
        ++outcome.copied;
      } else {
        outcome.failures.push_back({name, why});
      }
    } else if (kind != util::EntryKind::Missing) {
      outcome.leftAlone.notRegular.push_back({name, util::NotRegularText(kind)});
    }
    // Counts skipped and failed pages too, so it can exceed `copied`: three pages with one missing
    // end as handled 3, copied 2.
    ++outcome.handled;
    progress->SetText(PassProgressText(kDuplicateProgressPrefix, i + 1, total));
    progress->SetPos(util::ProgressPercent(i + 1, total));
    progress->Pump();
    if (progress->Cancelled()) {
      outcome.cancelled = true;
      break;
    }
  }
  util::SetStatusMessage("%d 個のJwwファイルの【複製】を作成しました", outcome.handled);
  if (!outcome.failures.empty()) {
    util::ShowMessageF("複製できなかったページファイル:\n%s", FailureLines(outcome.failures).c_str());
  }
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(rules.data()), rules.size());
  std::string error;
  // Reached after a cancel or failed copies as well, so the copies made so far can still be
  // restored. If this write fails, the copies stay on disk and `outcome.folder` still names them.
  outcome.made = util::WriteFileBytesAtomically(util::FileRef(duplicates, RuleFileName(label)), bytes, &error,
                                                util::AtomicFileWriter::Existing::Refuse);
  // Without its rule file the duplicates could not be restored: the run must not start.
  if (!outcome.made) util::ShowErrorF("ルールファイルの作成に失敗しました(%s)", error.c_str());
  progress->Close();
  return outcome;
}

bool DeleteFolderTree(const std::filesystem::path& pageFolder, const std::filesystem::path& folder) {
  std::filesystem::path target = Normal(folder);
  // Both sides are normalised first, so ".." cannot slip past: "/p/x/.." becomes "/p", whose
  // parent "/" is not "/p", and is refused.
  if (target.parent_path() != Normal(pageFolder) || !IsDuplicateFolderName(target.filename().string())) {
    return false;
  }
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link to a folder does not count as a directory.
  // A missing entry fails here too.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(target, ec))) return false;
  // remove_all removes a link inside as the link itself, never what it points to.
  return std::filesystem::remove_all(target, ec) > 0 && !ec;
}

}  // namespace planovix::texttools
