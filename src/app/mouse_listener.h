#pragma once
// The interactive commands: every mouse and key event of the view goes to the current one.
// Each is a small state machine with a title and one prompt per state; the message line
// shows the title and the prompt of the state it is in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/view_canvas.h"

namespace planovix::app {

// Mouse flags as the view passes them.
inline constexpr uint32_t kMouseLeftHeld = 0x1, kMouseRightHeld = 0x2;
// Key codes the commands know, whatever the toolkit: the view maps its keys to these.
inline constexpr int kKeyEscape = 0x1B, kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

// The view as a command sees it.
class CommandView {
 public:
  virtual ~CommandView() = default;
  virtual edit::ViewCanvas& Canvas() = 0;
  // Update hints: 0 repaint from the cached frame, 1 refit, 20 render, 21 refit.
  virtual void UpdateView(int hint) = 0;
  // Asks for a repaint; `erase` tells that the next paint renders afresh.
  virtual void InvalidateView(bool erase) = 0;
  virtual void SetMessageLine(const std::string& text) = 0;
  // The rubber band drawn over the cached frame, or none.
  virtual void ShowRubberBand(std::optional<PixelRect> band) = 0;
  // Milliseconds of a steady clock.
  virtual int64_t NowMilliseconds() const = 0;
};

class MouseListener {
 public:
  MouseListener(CommandView& view, std::string title, std::vector<std::string> prompts);
  virtual ~MouseListener() = default;
  MouseListener(const MouseListener&) = delete;
  MouseListener& operator=(const MouseListener&) = delete;

  virtual int PromptCount() const { return static_cast<int>(prompts_.size()); }
  virtual std::string GetPrompt(int i) const;
  virtual void OnMouseMove(uint32_t, int, int) {}
  virtual void OnLButtonDown(uint32_t, int, int) {}
  virtual void OnRButtonDown(uint32_t, int, int) {}
  virtual void OnLButtonUp(uint32_t, int, int) {}
  virtual void OnRButtonUp(uint32_t, int, int) {}
  virtual void OnKeyDown(int, int, uint32_t) {}
  virtual bool OnMouseWheel(uint32_t, int, int, int) { return false; }
  virtual bool OnSetCursor() { return false; }
  virtual void Reset();
  virtual int GetState() const { return state_; }
  virtual std::string GetTitle() const { return title_; }
  // Stores the state (0 when beyond the last prompt) and shows title and prompt.
  virtual void SetState(int i);
  virtual void InvalidateView() { view_.InvalidateView(false); }
  virtual void SetReturnCommand(MouseListener*, int) {}

 protected:
  CommandView& view_;
  edit::ViewCanvas& canvas_;
  std::string title_;
  int state_ = 0;
  std::vector<std::string> prompts_;
  bool leftDown_ = false, rightDown_ = false, bothDown_ = false, spare_ = false;
};

}  // namespace planovix::app
