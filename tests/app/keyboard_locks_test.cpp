#include "app/qt/keyboard_locks.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"

namespace planovix::test {
namespace {

using app::qt::QueryLockState;
using app::qt::ToggleLock;

// Runs where the windowing system tells the lock state (X11, e.g. under xvfb-run with
// QT_QPA_PLATFORM=xcb); the offscreen platform of the other tests does not.
TEST(KeyboardLocks, CapsAndNumPanesSwitchTheirLocks) {
  if (!QueryLockState()) GTEST_SKIP() << "this windowing system does not tell the keyboard's locks";
  for (int pane : {app::cmd::kPaneCaps, app::cmd::kPaneNum}) {
    auto state = [pane] {
      auto s = *QueryLockState();
      return pane == app::cmd::kPaneCaps ? s.caps : s.num;
    };
    bool before = state();
    ASSERT_TRUE(ToggleLock(pane));
    EXPECT_NE(state(), before);
    ASSERT_TRUE(ToggleLock(pane));
    EXPECT_EQ(state(), before);
  }
}

}  // namespace
}  // namespace planovix::test
