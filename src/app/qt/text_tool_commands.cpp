/*
 * Carries out the text commands of the main window. Each conversion first asks for its settings in
 * a dialog, then either changes the open drawing and reports through `Changed`, or passes a
 * callback to a `TextBatch` that applies it to other drawings. Batch conversions go through
 * `ConfirmBatchRun` between the dialog and the run, since unsaved changes must be settled and any
 * duplicates made before files are converted. `records_` is shared by all batches and supplies the
 * lists for restoring and for deleting duplicates.
 */
#include "app/qt/text_tool_commands.h"

#include <QAction>
#include <QLineEdit>
#include <optional>

#include "app/command_ids.h"
#include "app/qt/batch_dialogs.h"
#include "app/qt/main_frame.h"
#include "app/qt/text_dialogs.h"
#include "texttools/duplicates.h"
#include "texttools/exception_rows.h"
#include "texttools/text_conversions.h"
#include "util/evaluator.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::app::qt {
namespace {

const QString kSpacingStart = QStringLiteral("0.0");
const QString kSpacingLabel = QStringLiteral("文字間隔[mm]");

// Redraw hints: at the current zoom, and fitted to the paper.
constexpr int kRedrawHere = hints::kRender;
// Used after font, string and word changes; kind and spacing changes redraw with `kRedrawHere`.
constexpr int kRedrawFitted = hints::kShowPaper;

// The field's text is evaluated as an expression, and the evaluator is given Shift-JIS rather than
// Qt's UTF-8.
double Evaluate(const QLineEdit* edit) { return util::EvaluateExpression(util::Utf8ToSjis(edit->text().toStdString())); }

// Read again each time a kind dialog is opened, so an edited exception file counts from the next
// dialog on.
std::vector<std::string> ExceptionFileLines() { return texttools::ReadExceptionFile(texttools::ExceptionFilePath()); }

// Evaluates the spacing the user typed; out of range it is refused with a message.
std::optional<double> Spacing(const QLineEdit* edit) {
  // The optional keeps a refusal apart from a value of zero: an accepted 0.0 still tests true in
  // the callers. After a refusal the message has been shown already, so callers just end the
  // command.
  const double spacing = Evaluate(edit);
  if (texttools::CharSpacingInRange(spacing)) return spacing;
  util::ShowMessageF("文字間隔は -%.0f から %.0f [mm] の範囲で入力してください", texttools::kMaxCharSpacing,
                     texttools::kMaxCharSpacing);
  return std::nullopt;
}

}  // namespace

// The ids here must match the cases in `OnCommand`. An id listed only here would be claimed and
// then do nothing; one listed only there would be reported as not handled.
bool TextToolCommands::Handles(int id) {
  switch (id) {
    case cmd::kConvertKind:
    case cmd::kConvertSpacing:
    case cmd::kConvertFont:
    case cmd::kConvertStrings:
    case cmd::kConvertWord:
    case cmd::kBatchKind:
    case cmd::kBatchSpacing:
    case cmd::kBatchFont:
    case cmd::kBatchStrings:
    case cmd::kBatchWord:
    case cmd::kBatchRun:
    case cmd::kBatchRestore: return true;
    default: return false;
  }
}

void TextToolCommands::OnCommand(int id) {
  switch (id) {
    case cmd::kConvertKind: ConvertKind(); break;
    case cmd::kConvertSpacing: SetSpacing(); break;
    case cmd::kConvertFont: ChangeFont(); break;
    case cmd::kConvertStrings: ReplaceStrings(); break;
    case cmd::kConvertWord: ReplaceWord(); break;
    case cmd::kBatchKind: BatchKind(); break;
    case cmd::kBatchSpacing: BatchSpacing(); break;
    case cmd::kBatchFont: BatchFont(); break;
    case cmd::kBatchStrings: BatchStrings(); break;
    case cmd::kBatchWord: BatchWord(); break;
    // This id makes duplicates only; each conversion over the page files has an id of its own.
    case cmd::kBatchRun: Duplicate(); break;
    case cmd::kBatchRestore: Restore(); break;
    default: break;
  }
}

// Makes this object the progress host handed to `TextBatch`. Going through the prompts keeps the
// window replaceable in tests, and the main frame becomes its owner.
std::unique_ptr<util::ProgressWindow> TextToolCommands::OpenProgress(std::string_view caption, std::string_view text) {
  return frame_.Prompts().OpenProgress(&frame_, caption, text);
}

// Every call builds a new `TextBatch`, so whatever has to last from one command to the next lives
// in `records_`, not in the batch.
TextBatch TextToolCommands::Batch() { return TextBatch(frame_.Document(), *this, records_); }

void TextToolCommands::RefreshActions(CMainFrame& frame) const {
  const CPLANOVIXDoc& doc = frame.Document();
  const bool pages = !doc.PageFolder().empty();
  // The conversions need both a page folder and a path name, duplicates only the folder. With a
  // folder but an empty path name, these five are disabled while `kBatchRun` stays enabled.
  for (int id : {cmd::kBatchKind, cmd::kBatchSpacing, cmd::kBatchFont, cmd::kBatchStrings, cmd::kBatchWord}) {
    frame.Action(id)->setEnabled(pages && !doc.GetPathName().empty());
  }
  frame.Action(cmd::kBatchRun)->setEnabled(pages);
}

void TextToolCommands::Changed(int count, int hint) {
  // With no change there is no checkpoint, so a conversion that found nothing leaves the modified
  // mark as it was.
  if (count <= 0) return;
  CPLANOVIXDoc& doc = frame_.Document();
  // Callers have already converted the drawing by now, so the checkpoint is taken with the new
  // texts in place.
  doc.CheckPoint();
  doc.SetModifiedFlag(true);
  frame_.UpdateAllViews(hint);
}

void TextToolCommands::ConvertKind() {
  CSelectStringDlg dialog(ExceptionFileLines(), &frame_);
  // The dialog object outlives its modal run, so its choices can still be read below.
  if (!frame_.Prompts().RunDialog(dialog)) return;
  int count = texttools::ConvertCharKind(frame_.Document(), dialog.Kind(), dialog.ExceptionCharacters());
  Changed(count, kRedrawHere);
  // Shown for a count of 0 as well, unlike the redraw, so the user learns that nothing matched.
  util::SetStatusMessage("【全角半角変換】%d 文字変換しました", count);
}

void TextToolCommands::SetSpacing() {
  CInputBox dialog(kSpacingStart, kSpacingLabel, &frame_);
  if (!frame_.Prompts().RunDialog(dialog)) return;
  // A refused value ends the command; the input box is not opened again.
  const std::optional<double> typed = Spacing(dialog.valueEdit());
  if (!typed) return;
  const double spacing = *typed;
  int count = texttools::SetCharSpacing(frame_.Document(), spacing);
  Changed(count, kRedrawHere);
  // The message rounds to one decimal, the drawing does not: with 0.52 the text says 0.5, but 0.52
  // was applied.
  util::SetStatusMessage("【文字間隔を%.1fに】%d 文字変換しました", spacing, count);
}

void TextToolCommands::ChangeFont() {
  std::vector<std::string> fonts;
  // Collected before the dialog is built, because these fonts become its exception rows.
  texttools::CollectFontNames(frame_.Document(), fonts);
  CSelectFontDlg dialog(fonts, &frame_);
  if (!frame_.Prompts().RunDialog(dialog)) return;
  Changed(texttools::ChangeFont(frame_.Document(), dialog.NewFont(), dialog.ExceptionFonts()), kRedrawFitted);
}

void TextToolCommands::ReplaceStrings() {
  std::vector<std::string> strings;
  texttools::CollectStrings(frame_.Document(), strings);
  CRepStringDlg dialog(std::move(strings), &frame_);
  if (!frame_.Prompts().RunDialog(dialog)) return;
  Changed(texttools::ReplaceStrings(frame_.Document(), dialog.TickedStrings(), dialog.Replacement()), kRedrawFitted);
}

void TextToolCommands::ReplaceWord() {
  CRepCharDlg dialog(&frame_);
  // The word is read only after OK. An empty one ends the command quietly, as there is nothing to
  // search for.
  if (!frame_.Prompts().RunDialog(dialog) || dialog.Search().empty()) return;
  Changed(texttools::ReplaceWord(frame_.Document(), dialog.Search(), dialog.Replacement()), kRedrawFitted);
}

// Returns true only when the conversion may begin. The order matters: the question first, then the
// open drawing's unsaved changes, then the duplicates. Cancelling the question therefore leaves
// the document untouched.
bool TextToolCommands::ConfirmBatchRun(std::string_view label) {
  CExeAllDlg dialog(&frame_);
  if (!frame_.Prompts().RunDialog(dialog)) return false;
  if (dialog.choice() == CExeAllDlg::Choice::Cancel) return false;
  // The open drawing's changes are settled before its file is duplicated or converted.
  CPLANOVIXDoc::UnsavedChanges unsaved = frame_.Document().SettleChangesBeforePagesChange();
  if (!CPLANOVIXDoc::RunMayStart(unsaved)) return false;
  // `Run` returns at once without duplicates. The remaining choice makes them first, and only a
  // result with `made` set lets the run start.
  if (dialog.choice() == CExeAllDlg::Choice::Run || Batch().MakeDuplicates(label).made) return true;
  // No run after all: changes let go for it are still the user's.
  if (unsaved == CPLANOVIXDoc::UnsavedChanges::LetGo) frame_.Document().SetModifiedFlag(true);
  return false;
}

void TextToolCommands::BatchKind() {
  CSelectStringDlg dialog(ExceptionFileLines(), &frame_);
  if (!frame_.Prompts().RunDialog(dialog)) return;
  // The same label goes to the duplicates and to the run itself.
  std::string label = dialog.KindText();
  if (!ConfirmBatchRun(label)) return;
  texttools::CharKind kind = dialog.Kind();
  std::vector<std::string> exceptions = dialog.ExceptionCharacters();
  // The callback holds references to `kind` and `exceptions`, so it must not be kept after this
  // method returns. Both were read from the dialog beforehand, so the widgets are not consulted
  // again for each drawing. The other batch commands follow the same pattern.
  Batch().Run({label, std::string(batch::kKindProgress), std::string(batch::kKindDone),
               [&](model::CJwwDoc& drawing) { return texttools::ConvertCharKind(drawing, kind, exceptions); }});
}

void TextToolCommands::BatchSpacing() {
  CInputBox dialog(kSpacingStart, kSpacingLabel, &frame_);
  if (!frame_.Prompts().RunDialog(dialog)) return;
  // Checked before the question: a value refused later would leave duplicates made for nothing.
  const std::optional<double> typed = Spacing(dialog.valueEdit());
  // Left to right: a refused spacing stops here before `ConfirmBatchRun` can ask anything.
  if (!typed || !ConfirmBatchRun(batch::kSpacingLabel)) return;
  const double spacing = *typed;
  Batch().Run({std::string(batch::kSpacingLabel), std::string(batch::kSpacingProgress), batch::SpacingDone(spacing),
               [&](model::CJwwDoc& drawing) { return texttools::SetCharSpacing(drawing, spacing); }});
}

void TextToolCommands::BatchFont() {
  std::vector<std::string> fonts;
  // The fonts come from a batch scan rather than from the open drawing alone, since the ticked
  // exceptions apply to every drawing the run converts. A false result ends the command before any
  // dialog.
  if (!Batch().ScanFontNames(fonts)) return;
  CSelectFontDlg dialog(fonts, &frame_);
  if (!frame_.Prompts().RunDialog(dialog)) {
    Batch().ReopenAndTell(batch::kFontDone);
    return;
  }
  if (!ConfirmBatchRun(batch::kFontLabel)) return;
  std::string font = dialog.NewFont();
  std::vector<std::string> exceptions = dialog.ExceptionFonts();
  Batch().Run({std::string(batch::kFontLabel), std::string(batch::kFontProgress), std::string(batch::kFontDone),
               [&](model::CJwwDoc& drawing) { return texttools::ChangeFont(drawing, font, exceptions); }});
}

void TextToolCommands::BatchStrings() {
  std::vector<std::string> strings;
  if (!Batch().ScanStrings(strings)) return;
  CRepStringDlg dialog(std::move(strings), &frame_);
  // The confirmation is reached only after OK, so cancelling the dialog settles no changes and
  // makes no duplicates.
  if (!frame_.Prompts().RunDialog(dialog) || !ConfirmBatchRun(batch::kStringLabel)) return;
  std::vector<std::string> ticked = dialog.TickedStrings();
  std::string replacement = dialog.Replacement();
  Batch().Run({std::string(batch::kStringLabel), std::string(batch::kStringProgress), std::string(batch::kStringDone),
               [&](model::CJwwDoc& drawing) { return texttools::ReplaceStrings(drawing, ticked, replacement); }});
}

void TextToolCommands::BatchWord() {
  CRepCharDlg dialog(&frame_);
  // The empty word is tested before the confirmation, so a run with nothing to search for never
  // gets as far as settling changes or making duplicates.
  if (!frame_.Prompts().RunDialog(dialog) || dialog.Search().empty() || !ConfirmBatchRun(batch::kWordLabel)) return;
  std::string word = dialog.Search(), replacement = dialog.Replacement();
  Batch().Run({std::string(batch::kWordLabel), std::string(batch::kWordProgress), std::string(batch::kWordDone),
               [&](model::CJwwDoc& drawing) { return texttools::ReplaceWord(drawing, word, replacement); }});
}

void TextToolCommands::Duplicate() {
  // A drawing never saved has no page folder to duplicate.
  if (frame_.Document().PageFolder().empty()) return;
  Batch().MakeDuplicates("");
}

void TextToolCommands::Restore() {
  // Offers the rule files held in `records_`, the same list `CanRestore()` tests.
  CUndoRuleDlg dialog(records_.ruleFiles, &frame_);
  if (!frame_.Prompts().RunDialog(dialog)) return;
  std::filesystem::path ruleFile = dialog.Selected();
  // OK without a selection stops here, before the user is asked about unsaved changes.
  if (ruleFile.empty()) return;
  if (!CPLANOVIXDoc::RunMayStart(frame_.Document().SettleChangesBeforePagesChange())) return;
  Batch().Restore(ruleFile);
}

void TextToolCommands::OfferDuplicateDeletion() {
  if (records_.duplicateFolders.empty()) return;
  std::vector<std::filesystem::path> folders;
  // The dialog gets the folder paths only; the page folder belonging to each one is looked up in
  // the records again when deleting.
  for (const BatchRecords::DuplicateFolder& d : records_.duplicateFolders) folders.push_back(d.folder);
  CDelFolderDlg dialog(folders, &frame_);
  if (!frame_.Prompts().RunDialog(dialog)) return;
  for (const std::filesystem::path& folder : dialog.Ticked()) {
    // The predicate does the deleting itself. The path is compared first, so `DeleteFolderTree` is
    // called only for the ticked folder, and a record goes only if that call returns true. With A,
    // B and C recorded, A and C ticked and C failing, B and C remain and can be offered again.
    std::erase_if(records_.duplicateFolders, [&](const BatchRecords::DuplicateFolder& d) {
      return d.folder == folder && texttools::DeleteFolderTree(d.pageFolder, d.folder);
    });
  }
}

}  // namespace planovix::app::qt
