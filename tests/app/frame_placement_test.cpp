/*
 * Checks that the main window takes its place from the "Window" group of the settings and stores
 * it there again, and that a stored rectangle of no size is passed over.
 */
#include <QSettings>
#include <memory>

#include "app/qt/main_frame.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

void WriteWindow(int left, int top, int right, int bottom) {
  QSettings settings;
  settings.beginGroup(QStringLiteral("Window"));
  settings.setValue(QStringLiteral("left"), left);
  settings.setValue(QStringLiteral("top"), top);
  settings.setValue(QStringLiteral("right"), right);
  settings.setValue(QStringLiteral("bottom"), bottom);
}

TEST(FramePlacement, StoredRectangleIsRestoredAndTheLastOneStored) {
  EXPECT_EQ(QSettings().organizationName(), QStringLiteral("RODEVIR"));
  WriteWindow(40, 30, 840, 630);
  {
    app::qt::CMainFrame frame;
    // The stored values are edges: 840 - 40 gives the width 800, 630 - 30 the height 600.
    EXPECT_EQ(frame.geometry(), QRect(40, 30, 800, 600));
    frame.setGeometry(QRect(50, 60, 700, 500));
  }
  QSettings settings;
  settings.beginGroup(QStringLiteral("Window"));
  EXPECT_EQ(settings.value(QStringLiteral("left")).toInt(), 50);
  // bottom is top plus height, 60 + 500; QRect::bottom() would give 559.
  EXPECT_EQ(settings.value(QStringLiteral("bottom")).toInt(), 560);
}

TEST(FramePlacement, AnEmptyRectangleLeavesTheDefaultPlacement) {
  WriteWindow(0, 0, 0, 0);
  app::qt::CMainFrame frame;
  EXPECT_EQ(frame.size(), QSize(1280, 800)) << "the window's own default size, not the zero rectangle";
}

}  // namespace
}  // namespace planovix::test
