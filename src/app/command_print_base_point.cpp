#include "app/command_print_base_point.h"

namespace planovix::app {

CommandPrintBasePoint::CommandPrintBasePoint(CommandView& view, model::DrawingSettings& drawing,
                                             std::function<void()> done)
    : MouseListener(view, "【印刷基準点】", {"印刷範囲の中心を指示してください <L>任意点 <R>任意点"}),
      drawing_(drawing),
      done_(std::move(done)) {}

void CommandPrintBasePoint::Take(int x, int y) {
  const ModelPoint p = canvas_.DeviceToModel(x, y);
  drawing_.printOriginX = p.x;
  drawing_.printOriginY = p.y;
  view_.InvalidateView(true);
  done_();
}

void CommandPrintBasePoint::OnKeyDown(int key, int, uint32_t) {
  if (key == kKeyEscape) done_();
}

}  // namespace planovix::app
