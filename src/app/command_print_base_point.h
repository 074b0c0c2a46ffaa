#pragma once
// The print base point: the centre of the printed area, set by a click. While the mouse moves
// the printed area is previewed around it.
#include "app/edit_commands.h"

namespace planovix::app {

class CommandPrintBasePoint : public CommandBasePointBase {
 public:
  explicit CommandPrintBasePoint(EditView& view);
  void OnMouseMove(uint32_t flags, int x, int y) override;

 protected:
  void Store(edit::ModelPoint p) override;
};

}  // namespace planovix::app
