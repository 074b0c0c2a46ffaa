/*
 * Draws a whole drawing into a small image and can encode an image as PNG. DrawThumbnail derives
 * the pixel size from the paper, resets the caller's canvas to it, lends the canvas a temporary
 * graphics object and runs the normal entity drawing under a deadline.
 */
#include "platform/qt/thumbnail.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "model/paper_size.h"
#include "platform/qt/qt_graphics.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"

namespace planovix::platform {
namespace {

// The window's pen widths and text sizes are worked out for a screen of this density.
constexpr float kScreenDotsPerInch = 96;

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

QSize ThumbnailSize(uint32_t paperCode, int longSide) {
  const model::PaperSize paper = model::GetPaperSize(paperCode);
  const double longest = std::max(paper.width, paper.height);
  // For longSide 200 and paper of 420 × 297 the sides are 200 and 141; the minimum of 1 keeps a
  // very narrow paper from giving an empty image.
  auto side = [&](double mm) { return std::max(1, static_cast<int>(std::lround(longSide * mm / longest))); };
  return {side(paper.width), side(paper.height)};
}

Thumbnail DrawThumbnail(const model::CJwwDoc& doc, render::TDPrnCanvas2d& canvas, int longSide,
                        const std::filesystem::path& drawingFolder,
                        std::chrono::steady_clock::time_point deadline) {
  const uint32_t paperCode = doc.drawingSettings.paperSize;
  const QSize size = ThumbnailSize(paperCode, longSide);
  render::ResetScreen(canvas, size.width(), size.height(), paperCode);
  Thumbnail thumbnail;
  thumbnail.image = QImage(size, QImage::Format_RGB32);
  const model::TDPalette& palette = canvas.palette();
  thumbnail.image.fill(palette.Size() > 0 ? FromColorRef(palette.ColorAt(0)) : QColor(Qt::white));
  {
    // The block ends the painter before the image is returned.
    QPainter painter(&thumbnail.image);
    QtGraphicsOptions options;
    options.dpiX = options.dpiY = kScreenDotsPerInch;
    QtGraphics graphics(painter, options);
    canvas.SetGraphics(&graphics);
    render::DrawContext ctx = render::MakeDrawContext(canvas, doc, drawingFolder);
    ctx.deadline = deadline;
    render::DrawEntities(doc, ctx);
    // The graphics object dies with this block while the canvas belongs to the caller, so the
    // canvas must not keep the pointer.
    canvas.SetGraphics(nullptr);
    thumbnail.stoppedAtDeadline = ctx.stoppedAtDeadline;
  }
  return thumbnail;
}

QByteArray EncodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // An empty array tells the caller that encoding failed.
  return writer.write(image) ? bytes : QByteArray();
}

}  // namespace planovix::platform
