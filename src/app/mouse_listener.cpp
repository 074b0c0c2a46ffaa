/*
 * Keeps a command's state number and button flags, and shows the title with the matching prompt
 * whenever the state is set.
 */
#include "app/mouse_listener.h"

#include <utility>

namespace planovix::app {

MouseListener::MouseListener(CommandView& view, std::string title, std::vector<std::string> prompts)
    : view_(view), canvas_(view.Canvas()), title_(std::move(title)), prompts_(std::move(prompts)) {}

std::string MouseListener::GetPrompt(int i) const {
  if (i < 0 || i >= PromptCount()) return {};
  return prompts_[static_cast<size_t>(i)];
}

// Returns to state 0 silently: unlike SetState, it neither updates the message line nor asks for a
// repaint.
void MouseListener::Reset() {
  state_ = 0;
  leftDown_ = rightDown_ = bothDown_ = spare_ = false;
}

void MouseListener::SetState(int i) {
  if (i < 0 || i >= PromptCount()) i = 0;
  state_ = i;
  view_.SetMessageLine(title_ + " " + GetPrompt(i));
  view_.InvalidateView(true);
}

}  // namespace planovix::app
