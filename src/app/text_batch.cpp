/*
 * Runs the text tools over the page files of the document's folder and reports the result on the
 * status line and in message boxes. Run and both scans go through Pass, which hands each drawing
 * to a callback whose result says whether the file is to be written back. Run, ScanStrings and
 * Restore then reopen the current drawing before they tell the outcome, so their message is set
 * last. MakeDuplicates is a separate step that the caller takes before a run, and it notes what it
 * made in the shared records.
 */
#include "app/text_batch.h"

#include <algorithm>
#include <cstdio>

#include "app/page_list.h"
#include "app/planovix_doc.h"
#include "texttools/text_conversions.h"
#include "util/messages.h"
#include "util/time_stamp.h"

namespace planovix::app {
namespace {

template <typename T>
void AddOnce(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

std::string Counted(std::string_view format, size_t count) {
  char text[256];
  // The format must hold exactly one %d, as the count is passed as an int. Copying it into a
  // string supplies the terminating null that a string_view need not have.
  std::snprintf(text, sizeof text, std::string(format).c_str(), static_cast<int>(count));
  return text;
}

// The box listing what a pass did not do, by kind; empty when it did everything.
std::string Unfinished(const std::vector<texttools::PageFailure>& failures, const texttools::PagesLeftAlone& left) {
  std::string text;
  // A kind without files adds neither heading nor separator, so the text stays empty when nothing
  // is left to tell, and TellPassOutcome then shows no box.
  auto add = [&text](const char* heading, const std::vector<texttools::PageFailure>& list) {
    if (list.empty()) return;
    if (!text.empty()) text += '\n';
    text += std::string(heading) + "\n" + texttools::FailureLines(list);
  };
  add("変換できなかったページファイル:", failures);
  add("リンクまたは通常のファイルでないため飛ばしたファイル:", left.notRegular);
  add("名前に改行または Shift-JIS にない文字があるため飛ばしたファイル:", left.unnamable);
  return text;
}

}  // namespace

namespace batch {
std::string SpacingDone(double spacing) {
  char text[128];
  std::snprintf(text, sizeof text, "すべてのファイルの【文字間隔を%.1fに】変換しました", spacing);
  return text;
}
}  // namespace batch

void TellPassOutcome(std::string_view message, const texttools::PassOutcome& outcome) {
  std::string status(message);
  if (!outcome.failures.empty()) status += " (" + Counted("%d 個のファイルは変換できませんでした", outcome.failures.size()) + ")";
  if (!outcome.leftAlone.notRegular.empty()) {
    status += " (" + Counted(batch::kLeftAloneCount, outcome.leftAlone.notRegular.size()) + ")";
  }
  if (!outcome.leftAlone.unnamable.empty()) {
    status += " (" + Counted(batch::kUnnamableCount, outcome.leftAlone.unnamable.size()) + ")";
  }
  // The text goes in as an argument, not as the format, so a percent sign in it is not read as a
  // conversion.
  util::SetStatusMessage("%s", status.c_str());
  if (std::string box = Unfinished(outcome.failures, outcome.leftAlone); !box.empty()) {
    util::ShowMessageF("%s", box.c_str());
  }
}

void TellRestoreOutcome(const texttools::RestoreOutcome& outcome) {
  std::string status = Counted("%d 個のページファイルを元に戻しました", static_cast<size_t>(outcome.restored));
  if (outcome.skipped > 0) status += " (場所の合わない " + std::to_string(outcome.skipped) + " 行は飛ばしました)";
  if (!outcome.notRegular.empty()) status += " (" + Counted(batch::kLeftAloneCount, outcome.notRegular.size()) + ")";
  if (outcome.failed > 0) status += " (" + std::to_string(outcome.failed) + " 個は戻せませんでした)";
  util::SetStatusMessage("%s", status.c_str());
  if (!outcome.notRegular.empty()) {
    std::string lines;
    for (const std::string& line : outcome.notRegular) lines += line + "\n";
    util::ShowMessageF("リンクまたは通常のファイルでないため飛ばしたファイル:\n%s", lines.c_str());
  }
}

texttools::DuplicateOutcome TextBatch::MakeDuplicates(std::string_view label) {
  const std::vector<std::string> pages = doc_.PageList();
  texttools::DuplicateOutcome made =
      texttools::MakeDuplicates(doc_.PageFolder(), pages, label, util::TimeStampName(), host_);
  // The folder is noted whenever there is one, even if `made` is false, so that an incomplete one
  // can still be offered for deletion. The rule file is noted only when it was made and there were
  // pages to restore.
  if (!made.folder.empty()) AddOnce(records_.duplicateFolders, {doc_.PageFolder(), made.folder});
  if (made.made && !pages.empty()) AddOnce(records_.ruleFiles, made.ruleFile);
  return made;
}

texttools::PassOutcome TextBatch::Pass(std::string_view prefix, const texttools::PageVisit& visit) {
  texttools::PassOutcome outcome = texttools::RunPagePass(doc_.PageFolder(), doc_.PageList(), prefix, host_, visit);
  std::vector<texttools::PageFailure> others;
  ListPageFiles(doc_.PageFolder(), &others);
  for (texttools::PageFailure& other : others) {
    // The pass may already have reported the same entry, so names are compared and each is counted
    // and listed once. The search includes entries added by this loop.
    const bool told = std::any_of(outcome.leftAlone.notRegular.begin(), outcome.leftAlone.notRegular.end(),
                                  [&](const texttools::PageFailure& f) { return f.name == other.name; });
    if (!told) outcome.leftAlone.notRegular.push_back(std::move(other));
  }
  return outcome;
}

std::optional<texttools::PassOutcome> TextBatch::Run(const BatchConversion& conversion) {
  if (doc_.PageFolder().empty()) return std::nullopt;
  texttools::PassOutcome outcome =
      Pass(conversion.progressPrefix, [&](model::CJwwDoc& drawing) { return conversion.apply(drawing) > 0; });
  Reopen();
  TellPassOutcome(conversion.finalMessage, outcome);
  return outcome;
}

bool TextBatch::ScanFontNames(std::vector<std::string>& names) {
  if (doc_.PageFolder().empty()) return false;
  // The callback returns false for each page, so the scan asks for no write. The names found stay
  // in the list even when a cancel makes the result false.
  texttools::PassOutcome outcome = Pass(batch::kFontScanProgress, [&](model::CJwwDoc& drawing) {
    texttools::CollectFontNames(drawing, names);
    return false;
  });
  return !outcome.cancelled;
}

bool TextBatch::ScanStrings(std::vector<std::string>& strings) {
  if (doc_.PageFolder().empty()) return false;
  texttools::PassOutcome outcome = Pass(batch::kStringScanProgress, [&](model::CJwwDoc& drawing) {
    texttools::CollectStrings(drawing, strings);
    return false;
  });
  Reopen();
  TellPassOutcome(batch::kStringScanDone, outcome);
  return true;
}

int TextBatch::Restore(const std::filesystem::path& ruleFile) {
  texttools::RestoreOutcome outcome = texttools::RestoreFromRuleFile(ruleFile);
  // The files are already restored at this point, with or without an open drawing; only reopening
  // and telling are left out.
  if (doc_.GetPathName().empty()) return outcome.restored;
  Reopen();
  TellRestoreOutcome(outcome);
  return outcome.restored;
}

void TextBatch::Reopen() {
  std::filesystem::path path = doc_.GetPathName();
  if (path.empty()) return;
  std::string failure;
  // A failed open that gives no reason stays silent, and the callers carry on with their message
  // either way.
  if (!doc_.OnOpenDocument(path, &failure) && !failure.empty()) {
    util::ShowMessageF("%s を開けません。\n%s", path.string().c_str(), failure.c_str());
  }
}

void TextBatch::ReopenAndTell(std::string_view message) {
  Reopen();
  // The length is passed along because a string_view need not end in a null.
  util::SetStatusMessage("%.*s", static_cast<int>(message.size()), message.data());
}

}  // namespace planovix::app
