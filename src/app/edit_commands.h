#pragma once
// The editing commands of the view: add a solid by three points, area selection with picks,
// paste placement, the edit base point and text editing. Each takes its free point from a left
// release and its searched point from a right release; releases that end a zoom or pan
// gesture do nothing.
#include <array>
#include <optional>

#include "app/command_base_editer.h"
#include "app/edit_view.h"
#include "edit/selection.h"

namespace planovix::app {

// What every editing command shares: the points, the searched point and picking.
class CommandEditBase : public CommandBaseEditer {
 public:
  CommandEditBase(EditView& view, std::string title, std::vector<std::string> prompts);

  void OnLButtonDown(uint32_t flags, int x, int y) override;
  void OnRButtonDown(uint32_t flags, int x, int y) override;
  void OnLButtonUp(uint32_t flags, int x, int y) override;
  void OnRButtonUp(uint32_t flags, int x, int y) override;
  void OnKeyDown(int key, int repeat, uint32_t flags) override;

  // The nearest significant point within 10 pixels of (x, y), or none.
  std::optional<edit::ModelPoint> SearchPoint(uint32_t flags, int x, int y);
  // Flips the marks of what is hit at (x, y); returns how many.
  int PickAt(uint32_t flags, int x, int y, edit::PickKind kind);

 protected:
  // A left release with its free point, a right release with its pixel (most commands search
  // there), not after a gesture.
  virtual void OnFreePoint(edit::ModelPoint) {}
  virtual void OnRightRelease(uint32_t flags, int x, int y);
  // A point taken either way.
  virtual void OnPoint(edit::ModelPoint) {}
  // Esc: ends the command, giving the view back to its default command.
  virtual void OnEscape();

  EditView& edit_;
  edit::ModelPoint first_, second_, pick_;
};

class CommandAddPolygon : public CommandEditBase {
 public:
  explicit CommandAddPolygon(EditView& view);
  void OnMouseMove(uint32_t flags, int x, int y) override;
  void SetState(int i) override;

 protected:
  void OnFreePoint(edit::ModelPoint p) override { OnPoint(p); }
  void OnPoint(edit::ModelPoint p) override;
  void OnEscape() override;

 private:
  void ShowTakenPoints();
  std::array<edit::ModelPoint, 3> corners_{};
};

class CommandEditSelectArea : public CommandEditBase {
 public:
  explicit CommandEditSelectArea(EditView& view);
  void OnMouseMove(uint32_t flags, int x, int y) override;
  void SetState(int i) override;

 protected:
  void OnFreePoint(edit::ModelPoint p) override;
  void OnRightRelease(uint32_t flags, int x, int y) override;
  void OnEscape() override;

 private:
  void Select();
};

class CommandEditPaste : public CommandEditBase {
 public:
  explicit CommandEditPaste(EditView& view);
  void OnMouseMove(uint32_t flags, int x, int y) override;

 protected:
  void OnFreePoint(edit::ModelPoint p) override { OnPoint(p); }
  void OnPoint(edit::ModelPoint p) override;
};

// The base-point commands: set a point of the document, then give the view back to the
// command that was current before.
class CommandBasePointBase : public CommandEditBase {
 public:
  using CommandEditBase::CommandEditBase;
  void SetReturnCommand(MouseListener* command, int state) override;

 protected:
  void OnFreePoint(edit::ModelPoint p) override { OnPoint(p); }
  void OnRightRelease(uint32_t flags, int x, int y) override;
  void OnPoint(edit::ModelPoint p) override;
  // Esc gives the view back without a new point.
  void OnEscape() override { Return(); }
  virtual void Store(edit::ModelPoint p) = 0;
  void Return();

  MouseListener* returnCommand_ = nullptr;
  int returnState_ = 0;
};

class CommandEditBasePoint : public CommandBasePointBase {
 public:
  explicit CommandEditBasePoint(EditView& view);
  void OnMouseMove(uint32_t flags, int x, int y) override;

 protected:
  void Store(edit::ModelPoint p) override;
};

class CommandEditText : public CommandEditBase {
 public:
  explicit CommandEditText(EditView& view);

 protected:
  void OnFreePoint(edit::ModelPoint p) override;
  void OnRightRelease(uint32_t, int, int) override {}
};

}  // namespace planovix::app
