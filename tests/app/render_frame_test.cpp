/*
 * Renders drawings into off-screen images and judges the result by its pixels. The fixture sets up
 * a canvas and a document with two base points; each of its tests renders with its own
 * FrameOptions and then looks for a colour near a drawing point, found through the same canvas
 * that placed it. A separate test renders real drawings twice, with and without an entity index,
 * and compares the images. The last one drives a view through update hints and looks at its cached
 * frame.
 */
#include "app/qt/render_frame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <random>

#include "app/command_ids.h"
#include "app/planovix_doc.h"
#include "app/qt/planovix_view.h"
#include "app/qt/screen_canvas.h"
#include "edit/entity_index.h"
#include "model/entities.h"
#include "support/test_support.h"

namespace planovix::test {
namespace {

using app::qt::FrameOptions;

class RenderFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = app::qt::MakeScreenCanvas();
    edit::ViewCanvas& canvas = app::qt::AsViewCanvas(*screen);
    canvas.SetDeviceRect(0, 0, 400, 200);
    canvas.SetWindow(-200, -100, 200, 100);  // one pixel per unit, origin at (200, 100)
    // At one pixel per unit the bases land at x = 150 and x = 250 in the image, so a search of 4
    // pixels round one cannot reach the other.
    doc.drawingSettings.editBaseX = -50;
    doc.drawingSettings.printOriginX = 50;
  }
  QRgb Pixel(const QImage& image, double x, double y) {
    edit::ModelPoint p = app::qt::AsViewCanvas(*screen).ModelToDevice(x, y);
    return image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Whether a pixel of `color` lies within `radius` pixels of the drawing point (x, y).
  bool ColourNear(const QImage& image, double x, double y, QRgb color, int radius = 4) {
    // The canvas must still have the window the image was rendered with, or the point maps to the
    // wrong pixel.
    edit::ModelPoint p = app::qt::AsViewCanvas(*screen).ModelToDevice(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        QPoint at(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
        // The bounds test comes first so that a search at the frame's edge reads no pixel outside
        // the image; the mask leaves alpha out of the comparison.
        if (image.rect().contains(at) && (image.pixel(at) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
      }
    }
    return false;
  }
  std::unique_ptr<app::qt::ScreenCanvas> screen;
  app::CPLANOVIXDoc doc;
};

TEST_F(RenderFrameTest, WithoutAPrintAreaTheEditBaseIsYellowAndThePrintBaseRed) {
  QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
  app::qt::RenderDocumentToImage(doc, *screen, image, FrameOptions{});
  EXPECT_TRUE(ColourNear(image, -50, 0, qRgb(255, 255, 0)));
  EXPECT_TRUE(ColourNear(image, 50, 0, qRgb(255, 0, 0)));
  EXPECT_FALSE(ColourNear(image, -50, 0, qRgb(255, 0, 0)));
}

TEST_F(RenderFrameTest, WithAPrintAreaOnlyTheAreaAndThePrintBaseAreMarked) {
  QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
  FrameOptions options;
  options.printAreaSet = true;
  options.printAreaWidth = 100;
  options.printAreaHeight = 60;
  app::qt::RenderDocumentToImage(doc, *screen, image, options);
  EXPECT_FALSE(ColourNear(image, -50, 0, qRgb(255, 255, 0)));
  EXPECT_TRUE(ColourNear(image, 50, 0, qRgb(255, 0, 0)));
  // The print base is the middle of the area: 50 - 100 / 2 = 0 and 60 / 2 = 30, which is pixel
  // (200, 70).
  EXPECT_TRUE(ColourNear(image, 0, 30, qRgb(255, 0, 0), 2)) << "the area's left upper corner";
}

TEST_F(RenderFrameTest, MessageLineIsBlackOnWhiteAtTheTopLeft) {
  QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
  FrameOptions options;
  options.messageLine = QStringLiteral("【範囲】 ");
  app::qt::RenderDocumentToImage(doc, *screen, image, options);
  int white = 0, black = 0;
  // Both colours must turn up in this box of 35 by 15 pixels; a plain background could supply one
  // of them at most.
  for (int y = 5; y < 20; ++y) {
    for (int x = 5; x < 40; ++x) {
      QRgb p = image.pixel(x, y) & 0xFFFFFF;
      white += p == 0xFFFFFF;
      black += p == 0;
    }
  }
  EXPECT_GT(white, 0);
  EXPECT_GT(black, 0);
}

TEST_F(RenderFrameTest, PastItsDrawingTimeTheFrameShowsWhatWasDrawnAndSaysSo) {
  // Bands across the frame in pen colour 2, drawn in full or not at all.
  for (int i = 0; i < 10; ++i) {
    auto band = std::make_unique<model::CDataSolid>();
    band->penColor = 2;
    band->penStyle = 1;
    // The ten bands join up from y = -45 to y = -35, so the search below, 6 pixels round (0, -35),
    // meets several of them.
    band->values = {-150, -45.0 + i, 150, -45.0 + i, 150, -44.0 + i, -150, -44.0 + i};
    doc.entities.push_back(std::move(band));
  }
  const uint32_t c2 = screen->canvas.palette().ColorAt(2);
  // The palette keeps red in the lowest byte, while QRgb has it above green and blue: 0x0000FF has
  // to become qRgb(255, 0, 0).
  const QRgb pen = qRgb(c2 & 0xFF, (c2 >> 8) & 0xFF, (c2 >> 16) & 0xFF);
  struct Case {
    const char* name;
    std::chrono::milliseconds time;
    bool drawn;
  };
  // A time of -1 ms has run out before drawing begins, so this case does not depend on how fast
  // the machine is.
  for (const Case& c : {Case{"none left", std::chrono::milliseconds(-1), false},
                        Case{"the default", FrameOptions{}.drawingTime, true}}) {
    SCOPED_TRACE(c.name);
    MessageRecorder recorder;
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    FrameOptions options;
    options.drawingTime = c.time;
    app::qt::RenderDocumentToImage(doc, *screen, image, options);
    EXPECT_EQ(ColourNear(image, 0, -35, pen, 6), c.drawn);
    EXPECT_EQ(recorder.status.size(), c.drawn ? 0u : 1u);
    if (!c.drawn && !recorder.status.empty()) {
      // Searching backwards from position 0 can match at the start alone, which makes this a
      // prefix test.
      EXPECT_EQ(recorder.status[0].rfind("【表示】", 0), 0u) << recorder.status[0];
    }
  }
}

// A frame of part of a drawing draws only the entities the index finds there: on every real
// drawing, at views from a tenth of it to a few millimetres, the frame is the one the whole
// list draws, pixel for pixel.
TEST(FrameThroughTheIndex, IsTheFrameOfTheWholeList) {
  PLANOVIX_REQUIRE_FIXTURES();
  // The seed is fixed, but directory_iterator has no specified order, so the views a given file
  // gets may differ between machines; the trace and the assertion text identify a failing one.
  std::mt19937 random(23);
  int throughTheIndex = 0;
  for (const auto& file : std::filesystem::directory_iterator(test::FixturesDir() / "jww")) {
    SCOPED_TRACE(file.path().filename().string());
    app::CPLANOVIXDoc doc;
    ASSERT_TRUE(doc.ReadFile(file.path()));
    doc.ComputeExtent();
    const model::Bounds e = doc.drawExtent;
    const edit::EntityIndex index(doc);
    std::unique_ptr<app::qt::ScreenCanvas> screen = app::qt::MakeScreenCanvas();
    edit::ViewCanvas& canvas = app::qt::AsViewCanvas(*screen);
    canvas.SetDeviceRect(0, 0, 320, 200);
    std::uniform_real_distribution<double> x(e.x, e.x + e.width), y(e.y, e.y + e.height);
    for (double part : {0.1, 0.03, 0.01, 0.002}) {
      const double w = std::max(e.width, e.height) * part, cx = x(random), cy = y(random);
      // 0.3125 each way makes the height 0.625 of the width, the shape of the 320 by 200 frame.
      // For an extent of 1000 by 600 and a part of 0.1, the window is 100 by 62.5.
      canvas.SetWindow(cx - w / 2, cy - w * 0.3125, cx + w / 2, cy + w * 0.3125);
      QImage whole(320, 200, QImage::Format_ARGB32_Premultiplied), indexed(whole.size(), whole.format());
      app::qt::RenderDocumentToImage(doc, *screen, whole, FrameOptions{});
      FrameOptions options;
      options.index = &index;
      app::qt::RenderDocumentToImage(doc, *screen, indexed, options);
      ASSERT_EQ(whole, indexed) << "a " << part << " part about " << cx << ", " << cy;
      // Counts the frames where the index gives a selection. Without this, the comparison would
      // also pass if both renders walked the whole list.
      if (app::qt::EntitiesShownInFrame(doc, *screen, indexed, &index)) ++throughTheIndex;
    }
  }
  EXPECT_GT(throughTheIndex, 10);  // the index did choose what most frames drew
}

TEST(ViewHints, HintZeroBeforeAnyRenderOnlyInvalidates) {
  app::CPLANOVIXDoc doc;
  app::qt::CPLANOVIXView view(doc);
  view.resize(300, 200);
  view.OnUpdate(app::hints::kInvalidate);
  EXPECT_TRUE(view.CachedFrame().isNull());
  view.OnUpdate(app::hints::kRender);
  // The frame is kept in device pixels: at a ratio of 2 a 300 by 200 view has a 600 by 400 frame.
  EXPECT_EQ(view.CachedFrame().size(), QSize(300, 200) * view.devicePixelRatioF());
}

}  // namespace
}  // namespace planovix::test
