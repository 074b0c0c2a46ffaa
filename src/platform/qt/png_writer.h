#pragma once
// PNG files written fast enough for whole folders of photographs. Qt's writer lets libpng try
// every row filter on every row and compresses with zlib, which together take more than three
// times as long as decoding the JPEG the picture came from. Here every row takes the
// "difference to the pixel on the left" filter, which for photographs compresses about as
// well as choosing per row, and libdeflate compresses at its fastest level in well under half
// of zlib's time for a slightly smaller file. Nothing of the picture is lost.
#include <QImage>
#include <QIODevice>
#include <QString>

namespace planovix::platform {

// Whether WritePng takes `image`: opaque 32-bit pictures, what JPEG files and most BMP files
// decode to. Others (alpha, grey, palettes, 16 bits a channel) keep their kind through Qt's
// writer.
bool WritePngTakes(const QImage& image);

// Writes `image` (which WritePngTakes) as a PNG of 8-bit RGB to `device`, with its
// resolution, colour space and texts. The rows are filtered in the image's own memory, so
// the image is spent: pass it moved, or it is copied first. False with `error` when writing
// fails or memory runs out.
bool WritePng(QImage image, QIODevice& device, QString& error);

}  // namespace planovix::platform
