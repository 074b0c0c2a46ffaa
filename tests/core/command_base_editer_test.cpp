/*
 * Feeds mouse, wheel and key events straight to the command and judges them by the canvas window,
 * hints and rubber band they leave on a fake view. With both buttons, the direction of the drag
 * picks the action: lower right zooms to the rectangle, upper left zooms out, upper right refits
 * and lower left returns to the previous window, while a short drag only centres. The fixture maps
 * one pixel to one unit, so expected windows follow by hand.
 */
#include "app/command_base_editer.h"

#include <gtest/gtest.h>

#include "support/fake_view.h"
#include "support/test_support.h"

namespace planovix::app {
namespace {

using test::FakeView;

// Flags name the buttons still down after the event, which is why the left release in Gesture
// passes the right button alone.
constexpr uint32_t kBoth = kMouseLeftHeld | kMouseRightHeld;

class CommandBaseEditerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.canvas.SetDeviceRect(0, 0, 800, 400);
    // Pixel (x, y) is drawing (x - 400, 200 - y), as drawing y runs upwards: pixel (500, 250) is
    // (100, -50).
    view.canvas.SetWindow(-400, -200, 400, 200);  // one pixel per unit, origin at (400, 200)
  }
  // Both buttons pressed at (x0, y0), dragged and released at (x1, y1).
  void Gesture(int x0, int y0, int x1, int y1) {
    command.OnMouseMove(0, x0, y0);
    command.OnLButtonDown(kMouseLeftHeld, x0, y0);
    command.OnRButtonDown(kBoth, x0, y0);
    command.OnMouseMove(kBoth, x1, y1);
    command.OnLButtonUp(kMouseRightHeld, x1, y1);
    command.OnRButtonUp(0, x1, y1);
  }
  // Must be declared before the command, which is constructed from it and works on it throughout.
  FakeView view;
  CommandBaseEditer command{view};
};

TEST_F(CommandBaseEditerTest, TitleAndEmptyPromptMakeTheMessageLine) {
  command.SetState(0);
  EXPECT_EQ(view.messageLine, "【範囲】 ");
  EXPECT_EQ(command.GetPrompt(5), "");
}

TEST_F(CommandBaseEditerTest, DragToLowerRightZoomsToTheRectangleWithTheWindowsProportions) {
  // Pixels (400,200)-(500,250) are drawing (0,0)-(100,-50): twice as wide as high, as the
  // window; so the window becomes exactly that rectangle.
  Gesture(400, 200, 500, 250);
  edit::ModelWindow w = view.canvas.GetWindow();
  EXPECT_NEAR(w.xmin, 0, 1e-9);
  EXPECT_NEAR(w.xmax, 100, 1e-9);
  EXPECT_NEAR(w.ymax, 0, 1e-9);
  EXPECT_NEAR(w.ymin, -50, 1e-9);
  EXPECT_TRUE(command.GestureDone());
  EXPECT_FALSE(view.band.has_value()) << "the rubber band is taken away at the release";
  // The window before became the previous one: the lower-left gesture returns to it, and
  // twice in a row toggles between the two.
  Gesture(600, 100, 500, 200);
  EXPECT_NEAR(view.canvas.GetWindow().xmin, -400, 1e-9);
  EXPECT_NEAR(view.canvas.GetWindow().ymax, 200, 1e-9);
  Gesture(600, 100, 500, 200);
  EXPECT_NEAR(view.canvas.GetWindow().xmax, 100, 1e-9);
}

TEST_F(CommandBaseEditerTest, NarrowRectangleIsWidenedAroundItsCentre) {
  // Drawing (0,0)-(20,-100): the taller half (50) stays, the width follows the 2:1 window.
  Gesture(400, 200, 420, 300);
  // Half the width is 10 and half the height 50; the 2:1 shape turns 50 into a half width of 100,
  // so x runs from -90 to 110.
  edit::ModelWindow w = view.canvas.GetWindow();
  EXPECT_NEAR(w.ymax - w.ymin, 100, 1e-9);
  EXPECT_NEAR(w.xmax - w.xmin, 200, 1e-9);
  EXPECT_NEAR((w.xmin + w.xmax) / 2, 10, 1e-9);
}

TEST_F(CommandBaseEditerTest, GesturesByDirection) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    bool refit;
    double xmin, ymax;
  };
  // The short drag ends at drawing (30, 20), so the 800 by 400 window starts at 30 - 400 = -370
  // and tops out at 20 + 200 = 220. Zooming out keeps the release point (0, 0) in place and
  // doubles the distances to the edges. A refit is only a hint to the view, so the window itself
  // stays.
  const Case cases[] = {
      {"upper right refits (hint 1)", 300, 300, 400, 200, true, -400, 200},
      {"a short drag centres the release point", 400, 200, 430, 180, false, -370, 220},
      {"upper left zooms out by 2 about the mouse", 460, 260, 400, 200, false, -800, 400},
  };
  for (const Case& c : cases) {
    // One view and one command serve all cases, so the window is put back before each gesture.
    SetUp();
    view.hints.clear();
    Gesture(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(!view.hints.empty() && view.hints.back() == 1, c.refit) << c.what;
    EXPECT_NEAR(view.canvas.GetWindow().xmin, c.xmin, 1e-9) << c.what;
    EXPECT_NEAR(view.canvas.GetWindow().ymax, c.ymax, 1e-9) << c.what;
  }
}

TEST_F(CommandBaseEditerTest, RubberBandOnlyWhileDraggingDownRightWithBothButtons) {
  command.OnLButtonDown(kMouseLeftHeld, 100, 100);
  command.OnMouseMove(kMouseLeftHeld, 150, 150);
  EXPECT_FALSE(view.band);
  command.OnRButtonDown(kBoth, 100, 100);
  command.OnMouseMove(kBoth, 150, 160);
  ASSERT_TRUE(view.band);
  EXPECT_EQ(*view.band, (PixelRect{100, 100, 150, 160}));
  command.OnMouseMove(kBoth, 90, 160);  // left of the press point: nothing new
  EXPECT_EQ(*view.band, (PixelRect{100, 100, 150, 160}));
}

TEST_F(CommandBaseEditerTest, TwoWheelNotchesWithinTheFilterZoomOnce) {
  command.OnMouseMove(0, 400, 200);  // drawing (0, 0)
  EXPECT_TRUE(command.OnMouseWheel(0, -120, 400, 200));
  view.now += CommandBaseEditer::kWheelFilterMs - 1;
  EXPECT_TRUE(command.OnMouseWheel(0, -120, 400, 200));
  EXPECT_NEAR(view.canvas.GetWindow().xmin, -200, 1e-9) << "zoomed in by 2 once";
  view.now += 1;
  // Exactly the filter time has now passed since the first notch, but only 1 ms since the
  // swallowed one. The zoom out therefore shows that an ignored notch does not restart the filter.
  command.OnMouseWheel(0, 120, 400, 200);
  EXPECT_NEAR(view.canvas.GetWindow().xmin, -400, 1e-9) << "a notch after the filter zooms out";
}

TEST_F(CommandBaseEditerTest, ArrowKeysMoveHalfAWindowAndTheLimitRefuses) {
  command.OnKeyDown(kKeyUp, 1, 0);
  EXPECT_NEAR(view.canvas.GetWindow().ymax, 400, 1e-9);
  command.OnKeyDown(kKeyLeft, 1, 0);
  EXPECT_NEAR(view.canvas.GetWindow().xmin, -800, 1e-9);
  // Beyond ±2000 drawing units nothing changes.
  for (int i = 0; i < 10; ++i) command.OnKeyDown(kKeyLeft, 1, 0);
  // From -800 in steps of 400 the edge reaches -2000 after three presses, and the other seven are
  // refused.
  EXPECT_NEAR(view.canvas.GetWindow().xmin, -2000, 1e-9);
  edit::ModelWindow before = view.canvas.GetWindow();
  EXPECT_FALSE(command.Zoom(4, 0, 0));
  EXPECT_EQ(view.canvas.GetWindow().xmin, before.xmin);
}

TEST_F(CommandBaseEditerTest, RefusedZoomToRectangleShowsTheWindow) {
  test::MessageRecorder recorder;
  command.ZoomToRect(0, 0, 0.5, 0.1);  // 0.5 unit over 400 pixels: beyond the zoom limit
  ASSERT_EQ(recorder.messages.size(), 1u);
  // Searching backwards from position 0 tests for a prefix, so the numbers after it are left
  // unchecked.
  EXPECT_EQ(recorder.messages[0].rfind("ShowAreaScreen:sx ", 0), 0u);
  EXPECT_NEAR(view.canvas.GetWindow().xmin, -400, 1e-9);
}

}  // namespace
}  // namespace planovix::app
