#pragma once
// A preview of a drawing: its whole paper as the window shows a drawing it has just opened
// (the screen's background and colours, the screen's pen widths), at a given size in pixels,
// drawn within a time so that a drawing of any size gives one promptly.
#include <QByteArray>
#include <QImage>
#include <QSize>

#include <chrono>
#include <filesystem>

#include "model/jww_doc.h"
#include "render/canvas.h"

namespace planovix::platform {

// The paper in pixels: `longSide` on its long side and the short side in proportion.
QSize ThumbnailSize(uint32_t paperCode, int longSide);

struct Thumbnail {
  QImage image;  // opaque, of ThumbnailSize
  // The deadline came before every entity was drawn: the picture shows those drawn by then.
  bool stoppedAtDeadline = false;
};

// Draws `doc` on `canvas` (whose palette, fonts and images it uses) into a new picture.
// Image references without a folder are found in `drawingFolder`.
Thumbnail DrawThumbnail(const model::CJwwDoc& doc, render::TDPrnCanvas2d& canvas, int longSide,
                        const std::filesystem::path& drawingFolder,
                        std::chrono::steady_clock::time_point deadline);

// The picture as the bytes of a PNG file.
QByteArray EncodePng(const QImage& image);

}  // namespace planovix::platform
