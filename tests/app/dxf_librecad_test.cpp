// A DXF file saved from the window, drawn by LibreCAD: its ink lies where our own PDF of the
// same drawing puts it.
#include <QImage>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/command_ids.h"
#include "frame_fixture.h"
#include "qt/qt_test_support.h"
#include "support/pdf_pages.h"

namespace planovix::test {
namespace {

#if PLANOVIX_HAVE_DXF

constexpr int kDpi = 100;
// The ink's box is cut into this many cells each way; a cell inked in one picture must have an
// inked cell at most one step away in the other.
constexpr int kCells = 12;
constexpr double kAspectTolerance = 0.03;
// Anything darker than paper: our fills keep their light colours where LibreCAD's are black.
constexpr int kInkGrey = 230;

// Where the ink lies within its own box, which takes away paper, margins and scale.
struct InkLayout {
  double aspect = 0;  // width over height of the ink's box
  int width = 0, height = 0;  // of the ink's box, in pixels
  std::vector<bool> cells = std::vector<bool>(kCells * kCells);
  bool Inked(int cx, int cy) const {
    return cx >= 0 && cy >= 0 && cx < kCells && cy < kCells && cells[size_t(cy * kCells + cx)];
  }
};

InkLayout LayoutOf(const QImage& page) {
  auto ink = [&](int x, int y) { return qGray(page.pixel(x, y)) < kInkGrey; };
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (ink(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  InkLayout layout;
  if (right < 0) return layout;
  const int width = right - left + 1, height = bottom - top + 1;
  layout.aspect = double(width) / height;
  layout.width = width;
  layout.height = height;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (ink(x, y)) layout.cells[size_t((y - top) * kCells / height * kCells + (x - left) * kCells / width)] = true;
  return layout;
}

// The cells as rows of '#' and '.', for the failure message.
std::string Picture(const InkLayout& layout) {
  std::string rows;
  for (int cy = 0; cy < kCells; ++cy) {
    for (int cx = 0; cx < kCells; ++cx) rows += layout.Inked(cx, cy) ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

// The cells of `a` with no inked cell near them in `b`, as "x,y".
QStringList Unmatched(const InkLayout& a, const InkLayout& b) {
  QStringList missing;
  for (int cy = 0; cy < kCells; ++cy)
    for (int cx = 0; cx < kCells; ++cx) {
      if (!a.Inked(cx, cy)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || b.Inked(cx + dx, cy + dy);
      if (!near) missing << QStringLiteral("%1,%2").arg(cx).arg(cy);
    }
  return missing;
}

// Lines, a circle, an arc, a tilted ellipse, a filled quadrangle, a filled sector, half a
// filled ring (its inner edge runs clockwise) and a text, spread over the paper's middle.
model::CJwwDoc Plan() {
  model::CJwwDoc doc;
  auto line = [&](double x1, double y1, double x2, double y2) {
    auto sen = std::make_unique<model::CDataSen>();
    sen->startX = x1, sen->startY = y1, sen->endX = x2, sen->endY = y2;
    doc.entities.push_back(std::move(sen));
  };
  line(-80, -50, 80, -50);
  line(80, -50, 80, 50);
  line(80, 50, -80, 50);
  line(-80, 50, -80, -50);
  line(-80, 0, 0, 0);
  auto arc = [&](double cx, double cy, double r, double flatness, double tilt, double start, double sweep) {
    auto enko = std::make_unique<model::CDataEnko>();
    enko->centerX = cx, enko->centerY = cy, enko->radius = r, enko->flatness = flatness;
    enko->tiltAngle = tilt, enko->startAngle = start, enko->sweepAngle = sweep;
    doc.entities.push_back(std::move(enko));
  };
  constexpr double kPi = std::numbers::pi;
  arc(-50, 25, 18, 1, 0, 0, 2 * kPi);
  arc(45, -25, 15, 1, 0, 0, kPi);
  arc(45, 25, 25, 0.4, 0.3, 0, 2 * kPi);
  auto quad = std::make_unique<model::CDataSolid>();
  quad->values = {-75, -45, -55, -45, -55, -30, -75, -30};
  doc.entities.push_back(std::move(quad));
  auto sector = std::make_unique<model::CDataSolid>();
  sector->penStyle = model::CDataSolid::kSector;
  sector->values = {0, -45, 25, 1, 0, 0, kPi / 2, 0};
  doc.entities.push_back(std::move(sector));
  auto ring = std::make_unique<model::CDataSolid>();
  ring->penStyle = model::CDataSolid::kRing;
  ring->values = {-25, -35, 12, 1, 0, 0, kPi, 6};
  doc.entities.push_back(std::move(ring));
  auto text = std::make_unique<model::CDataMoji>();
  text->startX = -30, text->startY = 15, text->charHeight = 8, text->charWidth = 6;
  text->text = "PLAN 12";
  doc.entities.push_back(std::move(text));
  return doc;
}

TEST_F(FrameTest, LibreCadDrawsTheDxfFileWhereOurPdfPutsTheInk) {
  const QString librecad = FindProgram(QStringLiteral("librecad"));
  if (librecad.isEmpty()) GTEST_SKIP() << "LibreCAD is not installed";
  if (FindProgram(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  const std::filesystem::path drawing = dir / "plan.jww";
  ASSERT_TRUE(Plan().WriteFile(drawing));
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString(drawing.string())));
  log.exportFile = QString::fromStdString((dir / "plan.dxf").string());
  frame->Action(app::cmd::kFileExportDxf)->trigger();
  ASSERT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();

  // Fitted to its page within margins (without them the edges are cut), in black; the PDF is
  // written beside the DXF file, by its name.
  const ProgramResult drawn = RunProgram(
      librecad, {"dxf2pdf", "--fit", "--monochrome", "--margins", "20,20,20,20", "plan.dxf"}, dir.path());
  ASSERT_TRUE(drawn.ran && drawn.exitCode == 0) << drawn.output.toStdString();
  const CommandResult ours = RunCli({"render", drawing.string(), (dir / "ours.pdf").string()});
  ASSERT_EQ(ours.exitCode, 0) << ours.err;

  const InkLayout theirs = LayoutOf(RasterisePdf(dir / "plan.pdf", kDpi));
  const InkLayout mine = LayoutOf(RasterisePdf(dir / "ours.pdf", kDpi));
  ASSERT_GT(mine.aspect, 0);
  ASSERT_GT(theirs.aspect, 0) << "LibreCAD drew nothing";
  EXPECT_NEAR(theirs.aspect / mine.aspect, 1, kAspectTolerance);
  EXPECT_EQ(Unmatched(mine, theirs).join(' ').toStdString(), "")
      << "ink of ours missing from LibreCAD's picture\nours:\n" << Picture(mine) << "LibreCAD's:\n" << Picture(theirs);
  EXPECT_EQ(Unmatched(theirs, mine).join(' ').toStdString(), "")
      << "ink in LibreCAD's picture where ours has none\nours:\n" << Picture(mine) << "LibreCAD's:\n" << Picture(theirs);
}

// The plan at 1/100 is written at real size: LibreCAD printing it at 1:100 puts ink of the
// very size our own PDF of the paper has.
TEST_F(FrameTest, LibreCadPrintsTheRealSizeDxfAtItsScaleAsOurPaper) {
  const QString librecad = FindProgram(QStringLiteral("librecad"));
  if (librecad.isEmpty()) GTEST_SKIP() << "LibreCAD is not installed";
  if (FindProgram(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  model::CJwwDoc plan = Plan();
  plan.drawingSettings.groupScale[0] = 100;
  plan.drawingSettings.paperSize = 4;  // A4, 297 × 210 mm
  const std::filesystem::path drawing = dir / "plan.jww";
  ASSERT_TRUE(plan.WriteFile(drawing));
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString(drawing.string())));
  log.exportFile = QString::fromStdString((dir / "plan.dxf").string());
  frame->Action(app::cmd::kFileExportDxf)->trigger();
  ASSERT_TRUE(log.messages.isEmpty()) << log.messages.join('\n').toStdString();

  const ProgramResult drawn =
      RunProgram(librecad, {"dxf2pdf", "--scale", "0.01", "--center", "--paper", "297x210", "--monochrome",
                            "plan.dxf"}, dir.path());
  ASSERT_TRUE(drawn.ran && drawn.exitCode == 0) << drawn.output.toStdString();
  const CommandResult ours = RunCli({"render", drawing.string(), (dir / "ours.pdf").string()});
  ASSERT_EQ(ours.exitCode, 0) << ours.err;

  const InkLayout theirs = LayoutOf(RasterisePdf(dir / "plan.pdf", kDpi));
  const InkLayout mine = LayoutOf(RasterisePdf(dir / "ours.pdf", kDpi));
  ASSERT_GT(mine.width, 0);
  ASSERT_GT(theirs.width, 0) << "LibreCAD drew nothing";
  // 160 mm of lines on paper either way, within a few pixels of pens and rounding.
  EXPECT_NEAR(theirs.width, mine.width, 0.02 * mine.width);
  EXPECT_NEAR(theirs.height, mine.height, 0.02 * mine.height);
}

#endif

}  // namespace
}  // namespace planovix::test
