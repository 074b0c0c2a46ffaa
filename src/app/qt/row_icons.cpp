#include "app/qt/row_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <array>

namespace planovix::app::qt {

namespace {

constexpr int kRowsPerState = 16;

// Tiles: hidden grey, display only pale blue, editable green, write target red.
constexpr std::array<QRgb, 4> kStateTiles = {0xFFB0B0B0, 0xFF9CC3E6, 0xFF7CC47C, 0xFFE05050};

class RowIconEngine : public QIconEngine {
 public:
  explicit RowIconEngine(int image) : image_(image) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    int state = (image_ / kRowsPerState) & 3;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(kStateTiles[static_cast<size_t>(state)]));
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), rect.width() / 6.0, rect.height() / 6.0);
    QFont font = painter->font();
    font.setPixelSize(std::max(1, rect.height() * 3 / 4));
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(rect, Qt::AlignCenter, QString::number(image_ % kRowsPerState, 16).toUpper());
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  QIconEngine* clone() const override { return new RowIconEngine(image_); }

 private:
  int image_;
};

}  // namespace

QIcon RowStateIcon(int image) { return QIcon(new RowIconEngine(image)); }

}  // namespace planovix::app::qt
