#pragma once
// The batch runs of the text tools on the window's document: one conversion over every page
// file of the page folder, the scan passes that gather fonts and strings from them first, the
// duplicates made before a run and their restoring. The dialogs that ask the parameters are
// the window's; everything after them is here, and `planovix-cli text --folder` runs the same
// on a document that has a page folder but no drawing open. Each run that changes the page
// files opens the current drawing again afterwards, so the window shows the converted file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texttools/duplicates.h"
#include "texttools/page_batch.h"
#include "texttools/rule_file.h"
#include "util/progress.h"

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::app {

class CPLANOVIXDoc;

// What batch runs made since the program started: offered for deletion when the window
// closes and for restoring. Kept in memory only; the folders and files stay on disk.
struct BatchRecords {
  struct DuplicateFolder {
    std::filesystem::path pageFolder, folder;
    bool operator==(const DuplicateFolder&) const = default;
  };
  std::vector<DuplicateFolder> duplicateFolders;   // distinct, in the order made
  std::vector<std::filesystem::path> ruleFiles;    // distinct, in the order made
};

// One conversion of every page file.
struct BatchConversion {
  std::string label;           // UTF-8; names the rule file of the duplicates
  std::string progressPrefix;  // "文字の種類を変換中", shown as "<prefix> [ i / n ]"
  std::string finalMessage;    // the status line when the run is over
  std::function<int(model::CJwwDoc&)> apply;  // a count above 0: write the file back
};

// The labels and texts of the five runs.
namespace batch {
inline constexpr std::string_view kSpacingLabel = "文字間隔の変更";
inline constexpr std::string_view kFontLabel = "フォントを変換";
inline constexpr std::string_view kStringLabel = "文字列を変換";
inline constexpr std::string_view kWordLabel = "単語を変換";
inline constexpr std::string_view kKindProgress = "文字の種類を変換中";
inline constexpr std::string_view kSpacingProgress = "文字間隔を変換中";
inline constexpr std::string_view kFontProgress = "フォントを変換中";
inline constexpr std::string_view kStringProgress = "変換中";
inline constexpr std::string_view kWordProgress = "ページファイルの単語を変換中";
inline constexpr std::string_view kFontScanProgress = "ページファイルのフォントを検索中";
inline constexpr std::string_view kStringScanProgress = "ページファイルから文字を取得中";
inline constexpr std::string_view kKindDone = "すべてのファイルを【文字変換】しました";
inline constexpr std::string_view kFontDone = "すべてのファイルの【フォント】を変換しました";
inline constexpr std::string_view kStringDone = "すべてのファイル内で【指定文字列】を置換しました";
inline constexpr std::string_view kWordDone = "すべてのファイルの【検索単語】を【指定文字】に変換しました";
inline constexpr std::string_view kStringScanDone = "すべてのファイル内で【文字列】を取得しました";
// The spacing run's final message has the value in it.
std::string SpacingDone(double spacing);
inline constexpr std::string_view kLeftAloneCount = "%d 個のファイルはリンクまたは通常のファイルでないため飛ばしました";
inline constexpr std::string_view kUnnamableCount = "%d 個のファイルは名前に改行または Shift-JIS にない文字があるため飛ばしました";
}  // namespace batch

// The status line after a pass, `message` followed by the number of files that failed and of
// those left alone, each kind listed in a box. The same for every front.
void TellPassOutcome(std::string_view message, const texttools::PassOutcome& outcome);
// The status line after a restore: the page files that came back, the lines naming files
// elsewhere, the files left alone (listed in a box) and the copies that failed.
void TellRestoreOutcome(const texttools::RestoreOutcome& outcome);

class TextBatch {
 public:
  TextBatch(CPLANOVIXDoc& doc, util::ProgressHost& host, BatchRecords& records)
      : doc_(doc), host_(host), records_(records) {}

  // Duplicates every page file into a new duplicate folder with its rule file, named after
  // the run `label` (empty for duplicates made on their own). `made` is true when the folder
  // and the rule file were made, also when the user cancelled the copying.
  texttools::DuplicateOutcome MakeDuplicates(std::string_view label);

  // Converts every page file, opens the current drawing again (when there is one) and shows
  // the final message, with the files that failed or were left alone counted there and listed
  // in a box; page-named entries of the folder that are no regular files are among those left
  // alone. None, with nothing done, when the document has no page folder.
  std::optional<texttools::PassOutcome> Run(const BatchConversion& conversion);

  // Gathers the font names of every page file into `names`, writing nothing. False when the
  // document has no page folder or the user cancelled: the command ends then.
  bool ScanFontNames(std::vector<std::string>& names);
  // Gathers the strings of every page file into `strings` (a cancel ends the gathering but
  // keeps what was gathered), writing nothing, then opens the current drawing again and says
  // so. False when the document has no page folder.
  bool ScanStrings(std::vector<std::string>& strings);

  // Copies the duplicates of `ruleFile` back, opens the current drawing again and says how
  // many page files came back (TellRestoreOutcome); without a current drawing nothing is said.
  // The count of page files restored.
  int Restore(const std::filesystem::path& ruleFile);

  // Opens the current drawing again and shows `message` on the status line.
  void ReopenAndTell(std::string_view message);

 private:
  // Opens the current drawing again (asking first about its unsaved changes), when there is one.
  void Reopen();
  // One pass over the page list, with the folder's page-named entries that are no regular
  // files among those left alone.
  texttools::PassOutcome Pass(std::string_view prefix, const texttools::PageVisit& visit);

  CPLANOVIXDoc& doc_;
  util::ProgressHost& host_;
  BatchRecords& records_;
};

}  // namespace planovix::app
