// The frame's settings dialogs: the group and layer tables, the pen kinds per layer, the
// palette editor and the line colour viewer.
#include <QDir>

#include "app/command_ids.h"
#include "app/group_layer_table.h"
#include "app/line_colour_table.h"
#include "app/palette_editor.h"
#include "app/qt/group_layer_dialog.h"
#include "app/qt/line_colour_dialog.h"
#include "app/qt/main_frame.h"
#include "app/qt/palette_editor_dialog.h"
#include "app/qt/pen_kinds_dialog.h"
#include "app/qt/planovix_view.h"
#include "model/jwf_file.h"
#include "model/palette_file.h"
#include "util/messages.h"

namespace planovix::app::qt {

namespace {
// The explicit length matters because a string_view need not end in a zero byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr std::string_view kApplyPaletteQuestion =
    "編集中のドキュメントのパレットも変更しますか？\n変更しない場合、次回起動時に変更されます";
constexpr std::string_view kPaletteReadFailed = "パレットファイルの読み込みに失敗しました";
constexpr std::string_view kPaletteWriteFailed = "パレットファイルの書き込みに失敗しました";
}  // namespace

// Any command other than kGroupDialog shows layers, and then the counts cover the current write
// group alone. The dialog edits the copy made by CopyGroupLayers, so cancelling leaves the
// document as it was; ApplyGroupLayers is the one step that writes back.
void CMainFrame::OnGroupLayerTable(int command) {
  TableKind kind = command == cmd::kGroupDialog ? TableKind::Groups : TableKind::Layers;
  const model::DrawingSettings& s = doc_.drawingSettings;
  RowCounts counts = kind == TableKind::Groups ? GroupEntityCounts(doc_) : LayerEntityCounts(doc_, s.writeGroup);
  CGroupLayerDialog dialog(kind, CopyGroupLayers(s), counts, *prompts_, this);
  if (!prompts_->RunDialog(dialog)) return;
  ApplyGroupLayers(doc_, dialog.Copy());
  UpdateAllViews(hints::kRender);
}

// The tree changes nothing in the document. OK redraws with kShowPaper, which also sets the view's
// window back to the whole paper.
void CMainFrame::OnPenKinds() {
  CBaseTreeDlg dialog(doc_, this);
  if (prompts_->RunDialog(dialog)) UpdateAllViews(hints::kShowPaper);
}

void CMainFrame::OnPaletteEditor() {
  std::filesystem::path path = model::PaletteFilePath();
  if (path.empty()) {
    // The %s format needs a terminated string, hence the std::string made from the view.
    util::ShowMessageF("%s", std::string(kPaletteReadFailed).c_str());
    return;
  }
  CPaletteEditorDlg dialog(ReadPaletteRows(path), doc_.drawingSettings, *prompts_, this);
  if (!prompts_->RunDialog(dialog)) return;
  std::string error;
  // The file is written before the question is asked, so a "no" there still leaves the new palette
  // stored for the next start.
  if (!WritePaletteRows(path, dialog.Rows(), &error)) {
    // The file stays as it was; the view keeps its colours.
    prompts_->Message(this, Q(kPaletteWriteFailed) + QStringLiteral("\n%1\n%2").arg(
                                                         QDir::toNativeSeparators(QString::fromStdString(path.string())),
                                                         Q(error)));
    return;
  }
  // The answer decides only whether the view's live palette takes the rows too; the redraw follows
  // either way.
  if (prompts_->AskYesNo(this, Q(kApplyPaletteQuestion))) ApplyPaletteRows(dialog.Rows(), view_->Palette());
  view_->OnUpdate(hints::kRender);
}

void CMainFrame::OnLineColourViewer() {
  QString path = prompts_->OpenFileWith(this, Q(kLineColourFileTitle), Q(kLineColourFileFilter));
  model::CJwfText file;
  // A cancelled file choice is no exit: the table is then built from the empty `file` and the
  // dialog still opens.
  if (!path.isEmpty()) file.Load(path.toStdString());  // a file that cannot be read is told by Load
  const LineColourTable table = LineColourRows(file);
  // A cut table is still shown; the status message gives the row and column limits.
  if (table.cut) {
    util::SetStatusMessage("【線色の設定】線色 %zu 行, 項目 %zu 列までを表示しています.", kMaxLineColourRows,
                           kMaxLineColourColumns);
  }
  CLineColourDlg dialog(table, this);
  if (prompts_->RunDialog(dialog)) UpdateAllViews(hints::kShowPaper);
}

}  // namespace planovix::app::qt
