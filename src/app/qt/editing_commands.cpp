#include "app/qt/editing_commands.h"

#include <QAction>

#include "app/command_ids.h"
#include "app/command_print_base_point.h"
#include "app/edit_operations.h"
#include "app/qt/block_list_dialog.h"
#include "app/qt/edit_dialogbar.h"
#include "app/qt/main_frame.h"
#include "app/qt/planovix_view.h"
#include "edit/entity_change.h"
#include "edit/selection.h"

namespace planovix::app::qt {

EditingCommands::EditingCommands(CMainFrame& frame) : frame_(frame) {
  CPLANOVIXView& view = frame_.View();
  view.editAid = [this] {
    const CEditDialogbar& bar = frame_.EditBar();
    return PasteSettings{bar.pasteScaleX, bar.pasteScaleY, bar.pasteAngle};
  };
  view.askText = [this](const std::string& label, const std::string& text) -> std::optional<std::string> {
    std::optional<QString> edited =
        frame_.Prompts().AskText(&frame_, QString::fromStdString(label), QString::fromStdString(text));
    if (!edited) return std::nullopt;
    return edited->toStdString();
  };
}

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
    case cmd::kInsertFigure: RunImportFigure(); return true;
    case cmd::kEditCopy: CopySelection(doc); return true;
    case cmd::kEditCut: {
      CopySelection(doc);
      edit::EntityListChange change;
      edit::DeleteSelected(doc, &change);
      Changed(change);
      return true;
    }
    case cmd::kEditClear: {
      edit::EntityListChange change;
      edit::DeleteSelected(doc, &change);
      Changed(change);
      return true;
    }
    case cmd::kEditPaste:
      if (ReadCopyBuffer(doc)) {
        view.MakeCurrent(view.PasteCommand(), 0);
        frame_.EditBar().show();
      }
      frame_.UpdateAllViews(hints::kInvalidate);
      return true;
    default: return false;
  }
}

void EditingCommands::RunBlockList() {
  CPLANOVIXDoc& doc = frame_.Document();
  CBlockListDialog dialog(edit::BlockListRows(doc), [this, &doc](uint32_t number) {
    edit::SelectBlockInsertions(doc, number);
    frame_.UpdateAllViews(hints::kInvalidate);
  }, &frame_);
  frame_.Prompts().RunDialog(dialog);
  frame_.View().blockPositionDisplay = true;
  frame_.UpdateAllViews(hints::kRender);
}

void EditingCommands::RunImportFigure() {
  QString path = frame_.Prompts().OpenFigureFileName(&frame_);
  if (path.isEmpty()) return;
  if (ImportFigure(frame_.Document(), path.toStdString())) {
    frame_.UpdateAllViews(hints::kRender);
    frame_.Document().CheckPoint();
  }
}

void EditingCommands::RefreshActions() {
  CPLANOVIXDoc& doc = frame_.Document();
  const bool selected = frame_.View().AnySelected();
  for (int id : {cmd::kEditCopy, cmd::kEditCut, cmd::kEditClear}) frame_.Action(id)->setEnabled(selected);
  frame_.Action(cmd::kEditPaste)->setEnabled(CopyBufferAvailable(doc));
  CPLANOVIXView& view = frame_.View();
  frame_.Action(cmd::kEditBasePoint)->setEnabled(&view.CurrentCommand() != &view.PasteCommand());
}

}  // namespace planovix::app::qt
