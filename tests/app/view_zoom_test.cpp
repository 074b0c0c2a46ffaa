/*
 * Drives the drawing view with synthetic mouse, wheel and key events and compares the model window
 * before and after. The fixture opens a drawing first, so the starting window is the one that fits
 * the paper. Events go through QApplication::sendEvent, which returns after the view has handled
 * them, so the window can be read at once. Model positions of device points are taken before a
 * gesture, because the gesture changes the mapping they depend on.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "app/command_base_editer.h"
#include "frame_fixture.h"
#include "model/paper_size.h"

namespace planovix::test {
namespace {

using edit::ModelPoint;
using edit::ModelWindow;

class ViewZoomTest : public FrameTest {
 protected:
  // The base SetUp runs first, since opening the drawing and view() both need the frame.
  void SetUp() override {
    FrameTest::SetUp();
    PLANOVIX_REQUIRE_FIXTURES();
    OpenThroughMenu(Fixture("Test1.jww"));
  }
  app::qt::CPLANOVIXView& view() { return frame->View(); }
  edit::ModelWindow Window() { return view().Canvas().GetWindow(); }
  // `button` is the one that caused the event and `held` the state after it, as Qt reports them: a
  // press includes its own button in `held`, a release leaves it out, and a move has no button of
  // its own.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(view().mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&view(), &event);
  }
  // Both buttons pressed at `from`, dragged to `to` and released there, left first.
  void BothButtonDrag(QPoint from, QPoint to) {
    Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
  }
  // `delta` is the vertical angle in Qt's units, where 120 is one notch of a common wheel.
  void Wheel(QPoint at, int delta) {
    QWheelEvent event(QPointF(at), QPointF(view().mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view(), &event);
  }
  edit::ModelPoint ToModel(QPoint p) { return view().Canvas().DeviceToModel(p.x(), p.y()); }
};

TEST_F(ViewZoomTest, OpenFitsThePaperToTheView) {
  model::PaperSize paper = model::GetPaperSize(frame->Document().drawingSettings.paperSize);
  edit::ModelWindow w = Window();
  EXPECT_NEAR(w.ymax, paper.height / 2, 1e-9);
  EXPECT_NEAR(w.ymin, -paper.height / 2, 1e-9);
  EXPECT_NEAR(w.xmin, -paper.width / 2, 1e-9);
  // The cached frame is in device pixels: a view of 800 x 600 at ratio 2 needs 1600 x 1200.
  EXPECT_EQ(view().CachedFrame().size(), view().size() * view().devicePixelRatioF());
}

TEST_F(ViewZoomTest, DragToTheLowerRightZoomsToTheRectangleAndToTheUpperRightRefits) {
  QPoint from(100, 80), to(300, 200);
  edit::ModelPoint a = ToModel(from), b = ToModel(to);
  edit::ModelWindow before = Window();
  BothButtonDrag(from, to);
  edit::ModelWindow w = Window();
  // Centred on the rectangle, covering it, with the view's proportions.
  EXPECT_NEAR((w.xmin + w.xmax) / 2, (a.x + b.x) / 2, 1e-6);
  EXPECT_NEAR((w.ymin + w.ymax) / 2, (a.y + b.y) / 2, 1e-6);
  EXPECT_GE(w.Width() + 1e-6, std::fabs(b.x - a.x));
  EXPECT_GE(w.Height() + 1e-6, std::fabs(b.y - a.y));
  // At least one side of the rectangle fits tightly; the other may have room to spare, because the
  // view's proportions are kept.
  EXPECT_TRUE(std::fabs(w.Width() - std::fabs(b.x - a.x)) < 1e-6 || std::fabs(w.Height() - std::fabs(b.y - a.y)) < 1e-6);
  EXPECT_NEAR(w.Width() / w.Height(), before.Width() / before.Height(), 1e-9);

  // Right and up, from y 300 to y 100 in device coordinates, brings back the fitted window that
  // `before` holds.
  BothButtonDrag(QPoint(200, 300), QPoint(400, 100));
  EXPECT_NEAR(Window().ymax, before.ymax, 1e-9);
  EXPECT_NEAR(Window().xmin, before.xmin, 1e-9);
}

TEST_F(ViewZoomTest, ShortDragPansTheReleasePointToTheCentre) {
  edit::ModelWindow before = Window();
  QPoint to(250, 190);
  edit::ModelPoint target = ToModel(to);
  // This drag also goes to the lower right, but only by 20 pixels each way, so its length is what
  // makes it a pan and not a zoom.
  BothButtonDrag(QPoint(230, 170), to);
  edit::ModelWindow w = Window();
  EXPECT_NEAR((w.ymin + w.ymax) / 2, target.y, 1e-6);
  EXPECT_NEAR((w.xmin + w.xmax) / 2, target.x, 1e-6);
  EXPECT_NEAR(w.Height(), before.Height(), 1e-9);
}

TEST_F(ViewZoomTest, TwoWheelNotchesInQuickSuccessionZoomOnce) {
  edit::ModelWindow before = Window();
  QPoint at(view().width() / 2, view().height() / 2);
  Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  Wheel(at, -120);
  Wheel(at, -120);  // well within 500 ms of the first
  // A window 210 high ends at 105; if the second notch counted as well, it would be 52.5.
  EXPECT_NEAR(Window().Height(), before.Height() / 2, 1e-9);
}

TEST_F(ViewZoomTest, ArrowKeysMoveHalfAWindow) {
  edit::ModelWindow before = Window();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(&view(), &press);
  // The window moves up by half its height: with ymin -105 and ymax 105, ymax becomes 210.
  EXPECT_NEAR(Window().ymax, before.ymax + before.Height() / 2, 1e-9);
}

}  // namespace
}  // namespace planovix::test
