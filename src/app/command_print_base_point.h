#pragma once
// Picking the print base point on the drawing after the print area dialog's "原点変更": a
// button release sets the drawing's print base point (the centre of the printed area) and
// hands the view back to the command that was current; Esc hands it back unchanged.
#include <functional>

#include "app/mouse_listener.h"
#include "model/drawing_settings.h"

namespace planovix::app {

class CommandPrintBasePoint final : public MouseListener {
 public:
  // `done` is called once the point is taken or the command is left.
  CommandPrintBasePoint(CommandView& view, model::DrawingSettings& drawing, std::function<void()> done);

  // Left: the free point. Right: the point search belongs to the editing commands; until the
  // view has one, right takes the free point as well.
  void OnLButtonUp(uint32_t, int x, int y) override { Take(x, y); }
  void OnRButtonUp(uint32_t, int x, int y) override { Take(x, y); }
  void OnKeyDown(int key, int repeat, uint32_t flags) override;

 private:
  void Take(int x, int y);

  model::DrawingSettings& drawing_;
  std::function<void()> done_;
};

}  // namespace planovix::app
