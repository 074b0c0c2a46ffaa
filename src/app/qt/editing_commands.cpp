/*
 * Carries out the window's editing commands on the open drawing and keeps their actions enabled or
 * disabled to match its state. Run() either finishes a command at once or makes one of the view's
 * interactive commands current. Cut and delete pass a record of what changed to Changed(), which
 * informs the document and the views. The constructor also gives the view callbacks for the paste
 * settings and for text input; they capture this object, so it must exist as long as the view may
 * call them.
 */
#include "app/qt/editing_commands.h"

#include <QAction>
#include <QFileSystemWatcher>
#include <vector>

#include "app/command_ids.h"
#include "app/command_print_base_point.h"
#include "app/edit_operations.h"
#include "app/qt/block_list_dialog.h"
#include "app/qt/edit_dialogbar.h"
#include "app/qt/main_frame.h"
#include "app/qt/planovix_view.h"
#include "edit/entity_change.h"
#include "edit/selection.h"
#include "model/entity.h"

namespace planovix::app::qt {

// The watcher is a child of the frame, which deletes it.
EditingCommands::EditingCommands(CMainFrame& frame)
    : frame_(frame), watcher_(new QFileSystemWatcher(&frame)) {
  // The folder may be busy with other files; only Paste follows it.
  QObject::connect(watcher_, &QFileSystemWatcher::directoryChanged, &frame_, [this] {
    frame_.Action(cmd::kEditPaste)->setEnabled(CopyBufferAvailable(frame_.Document()));
  });
  CPLANOVIXView& view = frame_.View();
  // The bar is read at each call, so the view gets the values that hold at that moment.
  view.editAid = [this] {
    const CEditDialogbar& bar = frame_.EditBar();
    return PasteSettings{bar.pasteScaleX, bar.pasteScaleY, bar.pasteAngle};
  };
  view.askText = [this](const std::string& label, const std::string& text) -> std::optional<std::string> {
    std::optional<QString> edited =
        frame_.Prompts().AskText(&frame_, QString::fromStdString(label), QString::fromStdString(text));
    // A cancelled prompt gives nullopt, which keeps it apart from a text edited to be empty.
    if (!edited) return std::nullopt;
    return edited->toStdString();
  };
}

// The view gets the change record before the repaint is requested, so it can update what it holds
// first. The checkpoint comes last, once the document is marked as modified.
void EditingCommands::Changed(const edit::EntityListChange& change) {
  CPLANOVIXDoc& doc = frame_.Document();
  doc.SetModifiedFlag();
  frame_.View().EntitiesChanged(change);
  frame_.UpdateAllViews(hints::kInvalidate);
  doc.CheckPoint(change);
}

bool EditingCommands::Run(int id) {
  CPLANOVIXDoc& doc = frame_.Document();
  CPLANOVIXView& view = frame_.View();
  switch (id) {
    case cmd::kAddPolygon:
      doc.SetSelectAll(0);
      view.MakeCurrent(view.AddPolygonCommand(), 0);
      frame_.UpdateAllViews(hints::kInvalidate);
      return true;
    case cmd::kSelectArea:
      view.MakeCurrent(view.SelectAreaCommand(), 0);
      doc.SetSelectAll(0);
      frame_.UpdateAllViews(hints::kInvalidate);
      return true;
    case cmd::kSelectBlock: RunBlockList(); return true;
    case cmd::kEditBasePoint: view.StartBasePointCommand(view.EditBasePointCommand()); return true;
    case cmd::kPrintBasePoint: view.StartBasePointCommand(view.PrintBasePointCommand()); return true;
    case cmd::kEditText: view.MakeCurrent(view.EditTextCommand(), 0); return true;
    case cmd::kInsertFigure: {
      QString path = frame_.Prompts().OpenFigureFileName(&frame_);
      if (!path.isEmpty()) ImportFigureFile(path);
      return true;
    }
    case cmd::kEditCopy: CopySelection(doc); return true;
    case cmd::kEditCut: {
      edit::EntityListChange change;
      // When CutSelection() returns false, the document is not marked as modified and gets no
      // checkpoint.
      if (CutSelection(doc, &change)) Changed(change);
      return true;
    }
    case cmd::kEditClear: {
      edit::EntityListChange change;
      edit::DeleteSelected(doc, &change);
      Changed(change);
      return true;
    }
    case cmd::kEditPaste:
      // The paste command starts only when the buffer could be read; the edit bar is then shown
      // because its scale and angle apply to the placement.
      if (ReadCopyBuffer(doc)) {
        view.MakeCurrent(view.PasteCommand(), 0);
        frame_.EditBar().show();
      }
      frame_.UpdateAllViews(hints::kInvalidate);
      return true;
    default: return false;
  }
}

// Each pick marks entities in the drawing while the dialog is still open, so cancelling has to
// undo work already done.
void EditingCommands::RunBlockList() {
  CPLANOVIXDoc& doc = frame_.Document();
  // The marks as they were, for Cancel: a pick in the list replaces the insertions' marks.
  std::vector<int> marks;
  marks.reserve(doc.entities.size());
  for (const auto& entity : doc.entities) marks.push_back(entity->selected);
  CBlockListDialog dialog(edit::BlockListRows(doc), [this, &doc](uint32_t number) {
    edit::SelectBlockInsertions(doc, number);
    frame_.UpdateAllViews(hints::kInvalidate);
  }, &frame_);
  // Over the drawing it selects in, so that the marks show beside the list.
  dialog.move(frame_.View().mapToGlobal(QPoint(0, 0)));
  // The saved marks belong to entities by position. If the number of entities changed while the
  // dialog was open, they would land on the wrong ones, so nothing is restored then.
  if (!frame_.Prompts().RunDialog(dialog) && marks.size() == doc.entities.size()) {
    for (size_t i = 0; i < marks.size(); ++i) doc.entities[i]->selected = marks[i];
  }
  // Set after both closing and cancelling.
  frame_.View().blockPositionDisplay = true;
  frame_.UpdateAllViews(hints::kRender);
}

void EditingCommands::ImportFigureFile(const QString& path) {
  CMainFrame::NamedFile named(frame_, path);
  if (ImportFigure(frame_.Document(), path.toStdString())) {
    frame_.UpdateAllViews(hints::kRender);
    frame_.Document().CheckPoint();
  }
}

void EditingCommands::RefreshActions() {
  CPLANOVIXDoc& doc = frame_.Document();
  const bool selected = edit::AnySelected(doc);
  for (int id : {cmd::kEditCopy, cmd::kEditCut, cmd::kEditClear}) frame_.Action(id)->setEnabled(selected);
  // Runs at each refresh because the document's buffer path may point to another folder by now.
  WatchCopyBufferFolder();
  frame_.Action(cmd::kEditPaste)->setEnabled(CopyBufferAvailable(doc));
  CPLANOVIXView& view = frame_.View();
  // The edit base point cannot be started while a paste is being placed.
  frame_.Action(cmd::kEditBasePoint)->setEnabled(&view.CurrentCommand() != &view.PasteCommand());
}

void EditingCommands::WatchCopyBufferFolder() {
  std::filesystem::path folder = frame_.Document().copyBufferPath.parent_path();
  if (folder == watchedFolder_) return;
  if (!watchedFolder_.empty()) watcher_->removePath(QString::fromStdString(watchedFolder_.string()));
  // Cleared before the new folder is tried: if it cannot be watched, the member stays empty and
  // the next refresh tries again.
  watchedFolder_.clear();
  // A folder not made yet (no copy so far) is watched from a refresh after it is.
  std::error_code ec;
  // The error_code overload returns false for a folder that cannot be examined instead of
  // throwing.
  if (std::filesystem::is_directory(folder, ec) && watcher_->addPath(QString::fromStdString(folder.string()))) {
    watchedFolder_ = folder;
  }
}

}  // namespace planovix::app::qt
