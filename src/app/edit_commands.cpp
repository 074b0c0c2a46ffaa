/*
 * Turns button releases and keys into edits of the drawing, one command class per task. A press
 * clears gestureDone_, and a release that ended no gesture reaches OnFreePoint (left) or
 * OnRightRelease (right), which by default searches a point and hands it to OnPoint. Commands that
 * need several points step through state_, whose value also tells which marks to draw. After a
 * change of the entity list the order is EntitiesChanged, UpdateView, then the document's
 * CheckPoint.
 */
#include "app/edit_commands.h"

#include <cmath>

#include "app/command_ids.h"
#include "app/planovix_doc.h"
#include "edit/entity_change.h"
#include "edit/point_search.h"
#include "edit/selection.h"
#include "model/data_moji.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::app {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBasePointMoving = 0xFFE100;  // (255, 225, 0)

// The wait cursor while the drawing is searched.
class WaitCursor {
 public:
  explicit WaitCursor(EditView& view) : view_(view) { view_.SetWaitCursor(true); }
  ~WaitCursor() { view_.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  EditView& view_;
};

// The centre fills both points of the mark, as a circle uses only the first; the diameter is in
// pixels, so it does not grow with the zoom.
ViewMark CircleAt(edit::ModelPoint p, uint32_t rgb, int diameter = 7) {
  return {ViewMark::Kind::Circle, p, p, diameter, rgb};
}

}  // namespace

CommandEditBase::CommandEditBase(EditView& view, std::string title, std::vector<std::string> prompts)
    : CommandBaseEditer(view, std::move(title), std::move(prompts)), edit_(view) {}

void CommandEditBase::OnLButtonDown(uint32_t flags, int x, int y) {
  // Cleared before the base class sees the press, so a gesture ended earlier cannot swallow the
  // release of this one.
  gestureDone_ = false;
  CommandBaseEditer::OnLButtonDown(flags, x, y);
}

void CommandEditBase::OnRButtonDown(uint32_t flags, int x, int y) {
  gestureDone_ = false;
  CommandBaseEditer::OnRButtonDown(flags, x, y);
}

void CommandEditBase::OnLButtonUp(uint32_t, int x, int y) {
  // Has to run before the test below, which reads gestureDone_ as this release leaves it.
  ButtonUp(x, y);
  if (gestureDone_) return;
  OnFreePoint(canvas_.DeviceToModel(x, y));
}

void CommandEditBase::OnRButtonUp(uint32_t flags, int x, int y) {
  ButtonUp(x, y);
  if (gestureDone_) return;
  OnRightRelease(flags, x, y);
}

// When no point is found nothing happens and the command stays in its state, waiting for another
// release.
void CommandEditBase::OnRightRelease(uint32_t flags, int x, int y) {
  if (std::optional<edit::ModelPoint> p = SearchPoint(flags, x, y)) OnPoint(*p);
}

void CommandEditBase::OnKeyDown(int key, int repeat, uint32_t flags) {
  if (key == kKeyEscape) {
    OnEscape();
  } else {
    CommandBaseEditer::OnKeyDown(key, repeat, flags);  // the arrow keys pan in every command
  }
}

void CommandEditBase::OnEscape() { edit_.MakeCurrent(edit_.DefaultCommand(), 0); }

std::optional<edit::ModelPoint> CommandEditBase::SearchPoint(uint32_t, int x, int y) {
  WaitCursor wait(edit_);
  std::optional<model::Point2> p = edit::SearchPointAt(edit_.Document(), edit_.Index(), canvas_, x, y);
  if (!p) return std::nullopt;
  return edit::ModelPoint{p->x, p->y};
}

// Reports the flipped marks through EntitiesChanged so the view can keep its index instead of
// making it again. It does not redraw: callers follow it with UpdateView.
int CommandEditBase::PickAt(uint32_t, int x, int y, edit::PickKind kind) {
  WaitCursor wait(edit_);
  pick_ = canvas_.DeviceToModel(x, y);
  edit::EntityListChange change;
  const int flipped = edit::PickAt(edit_.Document(), edit_.Index(), canvas_, x, y, kind, &change);
  edit_.EntitiesChanged(change);
  return flipped;
}

// --- Add polygon.

CommandAddPolygon::CommandAddPolygon(EditView& view)
    : CommandEditBase(view, "【ポリゴン追加】",
                      {"始点を指定してください <L>任意点 <R>検索点", "終点を指定してください <L>任意点 <R>検索点",
                       "２点を指定してください <L>任意点 <R>検索点", "３点を指定してください <L>任意点 <R>検索点"}) {}

void CommandAddPolygon::ShowTakenPoints() {
  std::vector<ViewMark> marks;
  // state_ equals the number of corners taken: in state 2 circles appear at corners_[0] and
  // corners_[1]. The bound of 3 keeps the index inside the array.
  for (int k = 0; k < state_ && k < 3; ++k) marks.push_back(CircleAt(corners_[static_cast<size_t>(k)], kRed));
  edit_.ShowMarks(std::move(marks));
}

void CommandAddPolygon::SetState(int i) {
  // The base call comes first because ShowTakenPoints reads state_ to decide how many circles to
  // draw.
  CommandEditBase::SetState(i);
  ShowTakenPoints();
}

void CommandAddPolygon::OnMouseMove(uint32_t flags, int x, int y) {
  CommandEditBase::OnMouseMove(flags, x, y);
  ShowTakenPoints();
}

void CommandAddPolygon::OnPoint(edit::ModelPoint p) {
  switch (state_) {
    case 0: corners_[0] = p; SetState(1); break;
    case 1: corners_[1] = p; SetState(2); break;
    default: {
      corners_[2] = p;
      // Going back to state 0 removes the circles but leaves corners_ filled, so the solid below
      // can still be built from them. The command is then ready for the next triangle.
      SetState(0);
      CPLANOVIXDoc& doc = edit_.Document();
      AddTriangleSolid(doc, {corners_[0].x, corners_[0].y}, {corners_[1].x, corners_[1].y}, {p.x, p.y});
      edit::EntityListChange change;
      // AddTriangleSolid appends exactly one entity, and this count must match it for the view to
      // bring its index up to date.
      change.appended = 1;
      edit_.EntitiesChanged(change);
      view_.UpdateView(hints::kInvalidate);
      doc.CheckPoint(change);
      break;
    }
  }
}

void CommandAddPolygon::OnEscape() {
  // One point back at a time; with none taken the command ends.
  if (state_ > 0) {
    // The corner itself stays in corners_ but is no longer counted: from state 2, Esc hides the
    // second circle and the next point overwrites corners_[1].
    SetState(state_ - 1);
  } else {
    CommandEditBase::OnEscape();
  }
}

// --- Area selection.

CommandEditSelectArea::CommandEditSelectArea(EditView& view)
    : CommandEditBase(view, "【範囲選択】",
                      {"始点を指定してください <L>任意点 <R>検索点", "終点を指定してください <L>任意点 <R>検索点",
                       "追加・除外図形指示　<L>線・円・点、<R>文字"}) {}

void CommandEditSelectArea::SetState(int i) {
  CommandEditBase::SetState(i);
  // Each change of state drops the rubber rectangle, including a repeated SetState(2) after a
  // pick.
  edit_.ShowMarks({});
}

void CommandEditSelectArea::OnMouseMove(uint32_t flags, int x, int y) {
  CommandEditBase::OnMouseMove(flags, x, y);
  // Only state 1 has a first corner without a second, so only then does a rectangle follow the
  // mouse.
  if (state_ != 1) return;
  second_ = canvas_.DeviceToModel(x, y);
  edit_.ShowMarks({{ViewMark::Kind::Rectangle, first_, second_, 0, kRed}});
}

void CommandEditSelectArea::Select() {
  const int marked = edit::SelectArea(edit_.Document(), first_.x, first_.y, second_.x, second_.y);
  util::SetStatusMessage("【範囲選択】%d 個の図形を選択しました", marked);
  view_.UpdateView(hints::kInvalidate);
}

void CommandEditSelectArea::OnFreePoint(edit::ModelPoint p) {
  switch (state_) {
    case 0:
      // Both corners start at the same point, so no corner of an earlier rectangle is left over
      // before the mouse moves.
      first_ = second_ = p;
      view_.InvalidateView(true);
      SetState(1);
      break;
    case 1:
      second_ = p;
      Select();
      SetState(2);
      break;
    default:
      // The release's pixel is the button pixel ButtonUp kept.
      PickAt(0, buttonX_, buttonY_, edit::PickKind::Any);
      view_.UpdateView(hints::kInvalidate);
      // The state stays at 2, so every further click flips more entities until the command ends.
      SetState(2);
      break;
  }
}

void CommandEditSelectArea::OnRightRelease(uint32_t flags, int x, int y) {
  switch (state_) {
    case 0:
      if (std::optional<edit::ModelPoint> p = SearchPoint(flags, x, y)) {
        first_ = second_ = *p;
        view_.InvalidateView(true);
        SetState(1);
      }
      break;
    case 1:
      if (std::optional<edit::ModelPoint> p = SearchPoint(flags, x, y)) {
        second_ = *p;
        Select();
      }
      // Reached even when the search finds nothing: the rectangle is then dropped without
      // selecting, and picking begins.
      SetState(2);
      break;
    default:
      // The right button picks texts only, while the left one in OnFreePoint picks with
      // PickKind::Any.
      PickAt(flags, x, y, edit::PickKind::TextsOnly);
      view_.UpdateView(hints::kInvalidate);
      SetState(2);
      break;
  }
}

void CommandEditSelectArea::OnEscape() {
  // A rectangle begun is dropped first; otherwise the command ends and the marks stay.
  if (state_ != 1) {
    CommandEditBase::OnEscape();
    return;
  }
  SetState(0);
  view_.InvalidateView(true);  // the frame shows the edit base point's marker
}

// --- Paste.

CommandEditPaste::CommandEditPaste(EditView& view)
    : CommandEditBase(view, "【貼り付け】", {"配置点を指定してください <L>任意点 <R>検索点"}) {}

void CommandEditPaste::OnMouseMove(uint32_t flags, int x, int y) {
  CommandEditBase::OnMouseMove(flags, x, y);
  edit_.ShowPastePreview(canvas_.DeviceToModel(x, y));
}

void CommandEditPaste::OnPoint(edit::ModelPoint p) {
  CPLANOVIXDoc& doc = edit_.Document();
  const size_t before = doc.entities.size();
  // A failed placement has already been told to the user; leaving here skips the redraw and the
  // checkpoint.
  if (!PlaceCopyBuffer(doc, {p.x, p.y}, edit_.EditAid())) return;
  edit::EntityListChange change;
  // The growth of the list is the number of pasted entities: 120 before and 135 after gives 15.
  // The command stays current, so another point places another copy.
  change.appended = doc.entities.size() - before;
  edit_.EntitiesChanged(change);
  view_.UpdateView(hints::kInvalidate);
  doc.CheckPoint(change);
}

// --- Base points.

void CommandBasePointBase::SetReturnCommand(MouseListener* command, int state) {
  // The pointer is kept without ownership and used later in Return, so the command it names must
  // still exist then.
  returnCommand_ = command;
  returnState_ = state;
}

void CommandBasePointBase::OnRightRelease(uint32_t flags, int x, int y) {
  // Without a point found the command still gives the view back.
  if (std::optional<edit::ModelPoint> p = SearchPoint(flags, x, y)) {
    OnPoint(*p);
  } else {
    Return();
  }
}

void CommandBasePointBase::OnPoint(edit::ModelPoint p) {
  // Stored before Return invalidates the view, so that the new point is in place when the view is
  // drawn again.
  Store(p);
  Return();
}

void CommandBasePointBase::Return() {
  view_.InvalidateView(true);
  edit_.ShowMarks({});
  // With no command to return to, or with this command named as its own successor, area selection
  // starts at state 0; otherwise the view would be handed straight back to this command.
  if (returnCommand_ && returnCommand_ != this) {
    edit_.MakeCurrent(*returnCommand_, returnState_);
  } else {
    edit_.MakeCurrent(edit_.AreaSelection(), 0);
  }
}

CommandEditBasePoint::CommandEditBasePoint(EditView& view)
    : CommandBasePointBase(view, "【編集基準点】", {"編集基準点を指定してください <L>任意点 <R>検索点"}) {}

void CommandEditBasePoint::OnMouseMove(uint32_t flags, int x, int y) {
  CommandBasePointBase::OnMouseMove(flags, x, y);
  edit_.ShowMarks({CircleAt(canvas_.DeviceToModel(x, y), kBasePointMoving)});
}

void CommandEditBasePoint::Store(edit::ModelPoint p) {
  // A reference into the document, so the assignments change the drawing's own settings;
  // ImportFigure places figures at this point.
  model::DrawingSettings& s = edit_.Document().drawingSettings;
  s.editBaseX = p.x;
  s.editBaseY = p.y;
}

// --- Text editing.

CommandEditText::CommandEditText(EditView& view)
    : CommandEditBase(view, "【文字編集】", {"編集する文字を指定してください <L>変更"}) {}

void CommandEditText::OnFreePoint(edit::ModelPoint p) {
  CPLANOVIXDoc& doc = edit_.Document();
  const double scale = canvas_.ScaleY();
  // The scale divides below, so one near zero is refused; written as a negated comparison, the
  // test refuses NaN as well.
  if (!(std::fabs(scale) > edit::kGeometryEpsilon)) return;
  std::vector<model::CData*> hits;
  {
    WaitCursor wait(edit_);
    // Turns the pick distance from pixels into drawing units: at a scale of 2 it is half of
    // kPickPixels. The absolute value allows for a negative scale. The enclosing block ends the
    // wait cursor before the input box opens.
    hits = edit::PickEntities(doc, edit_.Index(), {p.x, p.y}, std::fabs(edit::kPickPixels / scale));
  }
  for (model::CData* entity : hits) {
    // The class check is what makes the static_cast below valid; other entities under the pointer
    // are passed over.
    if (entity->GetRuntimeClass() != model::EntityClass::Moji) continue;
    auto& text = static_cast<model::CDataMoji&>(*entity);
    if (std::optional<std::string> edited = edit_.AskText("編集", util::SjisToUtf8(text.text))) {
      // The entity holds Shift-JIS while the input box works in UTF-8, so the text is converted
      // both ways. UpdateFromText must follow the assignment, as it works from the new text.
      text.text = util::Utf8ToSjis(*edited);
      text.UpdateFromText();
      view_.UpdateView(hints::kInvalidate);
      doc.CheckPoint();
      doc.SetModifiedFlag();
    }
    break;  // only the first text hit
  }
  view_.InvalidateView(false);
}

}  // namespace planovix::app
