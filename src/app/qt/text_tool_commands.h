#pragma once
// The text tool commands of the window: the five conversions of the open drawing, their batch
// runs over the page files, duplicates on their own and restoring them, and the offer to
// delete this run's duplicate folders when the window closes.
#include <memory>
#include <string_view>

#include "app/text_batch.h"
#include "util/progress.h"

namespace planovix::app::qt {

class CMainFrame;

class TextToolCommands : public util::ProgressHost {
 public:
  explicit TextToolCommands(CMainFrame& frame) : frame_(frame) {}

  // Whether `id` is one of the commands here.
  static bool Handles(int id);
  void OnCommand(int id);
  // Restoring needs a rule file made since the program started.
  bool CanRestore() const { return !records_.ruleFiles.empty(); }
  // The runs over the page files need a page folder, and the conversions a drawing opened or
  // saved in it (they open it again afterwards): without them they are disabled, so no run
  // ever works on the current directory.
  void RefreshActions(CMainFrame& frame) const;
  // Asks which duplicate folders made since the program started to delete, and deletes them.
  void OfferDuplicateDeletion();
  const BatchRecords& Records() const { return records_; }

  // util::ProgressHost: the progress window over the main window.
  std::unique_ptr<util::ProgressWindow> OpenProgress(std::string_view caption, std::string_view text) override;

 private:
  // One drawing.
  void ConvertKind();
  void SetSpacing();
  void ChangeFont();
  void ReplaceStrings();
  void ReplaceWord();
  // Every page file.
  void BatchKind();
  void BatchSpacing();
  void BatchFont();
  void BatchStrings();
  void BatchWord();
  void Duplicate();
  void Restore();
  // After a conversion of the open drawing that changed `count` texts: one undo checkpoint,
  // the modified mark and a redraw with `hint`; nothing when nothing changed.
  void Changed(int count, int hint);
  // The question before a run; duplicates first when the user asks for them. False: no run.
  bool ConfirmBatchRun(std::string_view label);
  TextBatch Batch();

  CMainFrame& frame_;
  BatchRecords records_;
};

}  // namespace planovix::app::qt
