#include "app/text_batch.h"

#include <algorithm>
#include <cstdio>

#include "app/planovix_doc.h"
#include "texttools/duplicates.h"
#include "texttools/page_batch.h"
#include "texttools/rule_file.h"
#include "texttools/text_conversions.h"
#include "util/messages.h"
#include "util/time_stamp.h"

namespace planovix::app {
namespace {

template <typename T>
void AddOnce(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The status line after a pass, with the files that failed counted there and listed in a box.
void TellOutcome(std::string_view message, const texttools::PassOutcome& outcome) {
  if (outcome.failures.empty()) {
    util::SetStatusMessage("%.*s", static_cast<int>(message.size()), message.data());
    return;
  }
  util::SetStatusMessage("%.*s (%d 個のファイルは変換できませんでした)", static_cast<int>(message.size()),
                         message.data(), static_cast<int>(outcome.failures.size()));
  util::ShowMessageF("変換できなかったページファイル:\n%s", texttools::FailureLines(outcome.failures).c_str());
}

}  // namespace

namespace batch {
std::string SpacingDone(double spacing) {
  char text[128];
  std::snprintf(text, sizeof text, "すべてのファイルの【文字間隔を%.1fに】変換しました", spacing);
  return text;
}
}  // namespace batch

bool TextBatch::MakeDuplicates(std::string_view label) {
  const std::vector<std::string> pages = doc_.PageList();
  texttools::DuplicateOutcome made =
      texttools::MakeDuplicates(doc_.PageFolder(), pages, label, util::TimeStampName(), host_);
  if (!made.folder.empty() && texttools::IsDuplicateFolderName(made.folder.filename().string())) {
    std::error_code ec;
    if (std::filesystem::is_directory(made.folder, ec)) AddOnce(records_.duplicateFolders, {doc_.PageFolder(), made.folder});
  }
  if (made.made && !pages.empty()) AddOnce(records_.ruleFiles, made.ruleFile);
  return made.made;
}

bool TextBatch::Run(const BatchConversion& conversion) {
  if (doc_.GetPathName().empty()) return false;
  texttools::PassOutcome outcome =
      texttools::RunPagePass(doc_.PageFolder(), doc_.PageList(), conversion.progressPrefix, host_,
                             [&](model::CJwwDoc& drawing) { return conversion.apply(drawing) > 0; });
  Reopen();
  TellOutcome(conversion.finalMessage, outcome);
  return true;
}

bool TextBatch::ScanFontNames(std::vector<std::string>& names) {
  if (doc_.GetPathName().empty()) return false;
  texttools::PassOutcome outcome =
      texttools::RunPagePass(doc_.PageFolder(), doc_.PageList(), batch::kFontScanProgress, host_,
                             [&](model::CJwwDoc& drawing) {
                               texttools::CollectFontNames(drawing, names);
                               return false;
                             });
  return !outcome.cancelled;
}

bool TextBatch::ScanStrings(std::vector<std::string>& strings) {
  if (doc_.GetPathName().empty()) return false;
  texttools::PassOutcome outcome =
      texttools::RunPagePass(doc_.PageFolder(), doc_.PageList(), batch::kStringScanProgress, host_,
                             [&](model::CJwwDoc& drawing) {
                               texttools::CollectStrings(drawing, strings);
                               return false;
                             });
  Reopen();
  TellOutcome(batch::kStringScanDone, outcome);
  return true;
}

int TextBatch::Restore(const std::filesystem::path& ruleFile) {
  texttools::RestoreOutcome outcome = texttools::RestoreFromRuleFile(ruleFile);
  if (doc_.GetPathName().empty()) return outcome.restored;
  Reopen();
  if (outcome.skipped > 0) {
    util::SetStatusMessage("%d 個のページファイルを元に戻しました (場所の合わない %d 行は飛ばしました)",
                           outcome.restored, outcome.skipped);
  } else {
    util::SetStatusMessage("%d 個のページファイルを元に戻しました", outcome.restored);
  }
  return outcome.restored;
}

void TextBatch::Reopen() {
  std::filesystem::path path = doc_.GetPathName();
  std::string failure;
  if (!doc_.OnOpenDocument(path, &failure) && !failure.empty()) {
    util::ShowMessageF("%s を開けません。\n%s", path.string().c_str(), failure.c_str());
  }
}

void TextBatch::ReopenAndTell(std::string_view message) {
  Reopen();
  util::SetStatusMessage("%.*s", static_cast<int>(message.size()), message.data());
}

}  // namespace planovix::app
