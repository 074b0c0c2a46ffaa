#pragma once
// Caps Lock, Num Lock and Scroll Lock as the status bar's last three panes show and switch
// them. Only some windowing systems let a program read or press these keys (X11 does; Wayland
// and the offscreen platform do not); elsewhere nothing is known and nothing is pressed.
#include <optional>

namespace planovix::app::qt {

struct LockState {
  bool caps = false, num = false, scroll = false;
};

// The keyboard's lock state, or nullopt when the windowing system does not tell.
std::optional<LockState> QueryLockState();

// Switches the lock of status pane `paneId` (CAP, NUM or SCRL); false when it cannot be done
// here.
bool ToggleLock(int paneId);

}  // namespace planovix::app::qt
