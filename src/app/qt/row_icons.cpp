/*
 * Paints a row's icon in a 16 by 16 square, with both the tile colour and the hexadecimal digit
 * taken from one picture number.
 */
#include "app/qt/row_icons.h"

#include <QPainter>
#include <array>

#include "app/qt/app_icons.h"

namespace planovix::app::qt {

namespace {

constexpr int kRowsPerState = 16;

// Tiles: hidden grey, display only pale blue, editable green, write target red.
constexpr std::array<QRgb, 4> kStateTiles = {0xFFB0B0B0, 0xFF9CC3E6, 0xFF7CC47C, 0xFFE05050};

}  // namespace

QIcon RowStateIcon(int image) {
  return VectorIcon([image](QPainter& painter) {
    // Picture 58 gives state 58 / 16 = 3 and row 58 % 16 = 10, an "A" on the red tile. The mask
    // keeps the index within the four tiles.
    int state = (image / kRowsPerState) & 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kStateTiles[static_cast<size_t>(state)]));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 16 / 6.0, 16 / 6.0);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::number(image % kRowsPerState, 16).toUpper());
  });
}

}  // namespace planovix::app::qt
