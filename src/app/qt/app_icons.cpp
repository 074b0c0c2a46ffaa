/*
 * Draws the command and application icons from vector shapes, so they stay sharp at different
 * sizes. A command id selects a drawing function, which is wrapped in an icon engine; the engine
 * maps the 16-unit grid onto the rectangle Qt asks for and runs the function at each paint. Later
 * shapes cover earlier ones, so the order of calls within a picture decides what lies in front.
 * The shape helpers leave their pen and brush set on the painter, apart from the arrow, so a
 * picture sets its own before drawing on.
 */
#include "app/qt/app_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/command_ids.h"

namespace planovix::app::qt {
namespace {

using Draw = std::function<void(QPainter&)>;

// Paints a picture designed on a 16 × 16 grid into any rectangle.
class VectorIconEngine : public QIconEngine {
 public:
  explicit VectorIconEngine(Draw draw) : draw_(std::move(draw)) {}
  // Moves the origin to the rectangle's corner and scales each axis on its own. In a 32 × 32
  // rectangle the factor is 2, so grid point (4.5, 1.5) lands at (9, 3) from the corner; a
  // rectangle that is not square stretches the picture. save and restore give the caller its
  // painter back unchanged.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 16.0, rect.height() / 16.0);
    // Set before drawing, so it fades the whole picture; the on/off state makes no difference to
    // the icon.
    if (mode == QIcon::Disabled) painter->setOpacity(0.35);
    draw_(*painter);
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap has undefined content, and the pictures do not cover the whole grid.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  // QIcon calls this when it needs an engine of its own and takes ownership of the copy.
  QIconEngine* clone() const override { return new VectorIconEngine(draw_); }

 private:
  Draw draw_;
};

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(40, 100, 190);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 140, 60);
const QColor kYellow(235, 190, 40);

// The round cap also gives a visible dot when a single point is drawn, as the printer's green lamp
// is.
QPen Ink(qreal width = 1, const QColor& color = kInk) {
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// Draws a sheet with its top right corner folded by 3 units, so w and h must be larger than 3.
// Page(p, 3.5, 1.5, 9, 13) runs along the top to (9.5, 1.5), slants to (12.5, 4.5) and goes down
// to 14.5; the two extra lines meet at (9.5, 4.5) to form the fold.
void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
  QPainterPath path;
  path.moveTo(x, y);
  path.lineTo(x + w - 3, y);
  path.lineTo(x + w, y + 3);
  path.lineTo(x + w, y + h);
  path.lineTo(x, y + h);
  path.closeSubpath();
  p.setPen(Ink());
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
  p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// The half-unit coordinates suit the 1-unit pen: a line at 4.5 covers 4 to 5, which is exactly one
// pixel column at 16 × 16. The lower sheet starts at 10.5 while the body ends at 12.5, so it must
// be drawn after the body to seem to come out of it.
void Printer(QPainter& p) {
  p.setPen(Ink());
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(QColor(170, 170, 170));
  p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 10.5, 7, 4));
  p.setPen(Ink(1, kGreen));
  p.drawPoint(QPointF(12.5, 8.5));
}

void Arrow(QPainter& p, bool back) {
  p.save();
  if (!back) {
    // Mirrors the left-pointing arrow: x becomes 16 - x, so the tip at 1.5 moves to 14.5. The
    // mirroring must not reach later drawing, hence the save and restore around it.
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  QPainterPath arc;
  arc.moveTo(4, 7);
  arc.cubicTo(7, 3, 13, 4, 13, 9);
  arc.cubicTo(13, 12, 11, 13.5, 8, 13.5);
  p.setPen(Ink(1.6, kBlue));
  // The arc is an open path; with a brush set, Qt would close and fill it.
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
  QPainterPath head;
  head.moveTo(1.5, 4);
  head.lineTo(6.5, 4.5);
  head.lineTo(3, 9);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPath(head);
  p.restore();
}

// Returns an empty function for an id without a picture, which CommandIcon tests for. The lambdas
// capture nothing, so the engine can keep and call them long after this returns.
Draw Picture(int id) {
  switch (id) {
    case cmd::kFileNew: return [](QPainter& p) { Page(p, 3.5, 1.5, 9, 13); };
    case cmd::kFileOpen:
      return [](QPainter& p) {
        p.setPen(Ink());
        p.setBrush(kYellow.darker(115));
        p.drawRect(QRectF(1.5, 3.5, 12, 10));
        p.setBrush(kYellow);
        QPolygonF front({{3.5, 6.5}, {15, 6.5}, {12.5, 13.5}, {1.5, 13.5}});
        p.drawPolygon(front);
      };
    case cmd::kFileSave:
      return [](QPainter& p) {
        p.setPen(Ink());
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
      };
    case cmd::kFilePageSetup:
      return [](QPainter& p) {
        Printer(p);
        QPen dash = Ink(1, kRed);
        // Dash lengths are in units of the pen width, which is 1 here, so dashes and gaps are 1.5
        // grid units long and grow with the icon.
        dash.setDashPattern({1.5, 1.5});
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
      };
    case cmd::kFilePrint: return [](QPainter& p) { Printer(p); };
    case cmd::kFilePrintFiles:
      return [](QPainter& p) {
        Page(p, 0.5, 0.5, 7, 9);
        Page(p, 2.5, 2.5, 7, 9);
        p.save();
        // Shrinks the printer into the lower right corner, over the sheets: its right edge at 14.5
        // goes to 5 + 0.7 * 14.5 = 15.15, still inside the grid.
        p.translate(5, 5);
        p.scale(0.7, 0.7);
        Printer(p);
        p.restore();
      };
    case cmd::kFilePrintPages:
      return [](QPainter& p) {
        Page(p, 0.5, 0.5, 7, 9);
        // Page has left the dark pen set, so the text lines need theirs set after it.
        p.setPen(Ink(1, kBlue));
        p.drawLine(QPointF(2, 4), QPointF(6, 4));
        p.drawLine(QPointF(2, 6), QPointF(6, 6));
        p.save();
        p.translate(5, 5);
        p.scale(0.7, 0.7);
        Printer(p);
        p.restore();
      };
    case cmd::kEditUndo: return [](QPainter& p) { Arrow(p, true); };
    case cmd::kEditRedo: return [](QPainter& p) { Arrow(p, false); };
    case cmd::kSelectArea:
      return [](QPainter& p) {
        QPen dash = Ink(1, kBlue);
        dash.setDashPattern({2, 1.5});
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 10, 8));
        QPolygonF cursor({{8, 7}, {8, 15}, {10, 13}, {12, 15.5}, {13.5, 14.5}, {11.5, 12}, {14, 11.5}});
        p.setPen(Ink());
        p.setBrush(kPaper);
        p.drawPolygon(cursor);
      };
    case cmd::kSelectBlock:
      return [](QPainter& p) {
        p.setPen(Ink());
        p.setBrush(kGreen);
        p.drawRect(QRectF(1.5, 1.5, 6, 6));
        p.setBrush(kBlue);
        p.drawRect(QRectF(8.5, 8.5, 6, 6));
        // The brush is still blue from the square and would fill the circle.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(8.5, 1.5, 6, 6));
        p.drawLine(QPointF(1.5, 14.5), QPointF(7.5, 8.5));
      };
    case cmd::kEditBasePoint:
      return [](QPainter& p) {
        p.setPen(Ink(1.2, kRed));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.setPen(Ink());
        p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
        p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
      };
    case cmd::kEditCut:
      return [](QPainter& p) {
        p.setPen(Ink(1.2));
        // The blades cross at x = 8, a little above y = 7.2, and each ends near the ring on the
        // opposite side.
        p.drawLine(QPointF(4, 1), QPointF(10.5, 11));
        p.drawLine(QPointF(12, 1), QPointF(5.5, 11));
        p.setBrush(Qt::NoBrush);
        p.setPen(Ink(1.2, kRed));
        p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
      };
    case cmd::kEditCopy:
      return [](QPainter& p) {
        Page(p, 1.5, 1.5, 8, 10);
        // Drawn second, so its white fill hides the part of the first sheet that lies behind it.
        Page(p, 6.5, 4.5, 8, 10);
      };
    case cmd::kEditPaste:
      return [](QPainter& p) {
        p.setPen(Ink());
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4.5, 1, 4, 3));
        Page(p, 7.5, 6.5, 7, 9);
      };
    case cmd::kEditClear:
      return [](QPainter& p) {
        p.setPen(Ink(2.2, kRed));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
      };
    case cmd::kPhotoAlbum:
      return [](QPainter& p) {
        p.setPen(Ink());
        p.setBrush(QColor(170, 210, 240));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        // The hills and the sun have no outline; the pen stays off for both.
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({{2, 13}, {6.5, 7}, {9, 10}, {11, 8}, {14, 13}}));
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(11.5, 5.5), 1.5, 1.5);
      };
    case cmd::kEditText:
      return [](QPainter& p) {
        p.setPen(Ink(1.4));
        p.drawLine(QPointF(1.5, 13.5), QPointF(5.5, 2.5));
        p.drawLine(QPointF(5.5, 2.5), QPointF(9.5, 13.5));
        p.drawLine(QPointF(3, 9.5), QPointF(8, 9.5));
        p.setPen(Ink(1.6, kBlue));
        p.drawLine(QPointF(9.5, 14), QPointF(15, 8.5));
      };
    default: return {};
  }
}

}  // namespace

// The icon takes ownership of the engine.
QIcon VectorIcon(Draw draw) { return QIcon(new VectorIconEngine(std::move(draw))); }

QIcon CommandIcon(int id) {
  Draw draw = Picture(id);
  // An engine holding an empty function would throw when painted, so an unknown id gives a null
  // icon instead.
  return draw ? VectorIcon(std::move(draw)) : QIcon();
}

QIcon AppIcon() {
  return VectorIcon([](QPainter& p) {
    p.setPen(Ink(0.8, kBlue.darker(130)));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
    p.setPen(Ink(0.6, QColor(255, 255, 255, 90)));
    // Runs for 4, 8 and 12, giving three faint lines each way; they are drawn before the white
    // shapes so that they lie behind them.
    for (qreal v = 4; v < 15; v += 4) {
      p.drawLine(QPointF(v, 1.5), QPointF(v, 14.5));
      p.drawLine(QPointF(1.5, v), QPointF(14.5, v));
    }
    p.setPen(Ink(1.4, kPaper));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 5.5, 6, 6));
    p.drawEllipse(QPointF(10.5, 6), 3, 3);
    p.setPen(Ink(1.4, kYellow));
    p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 13.5));
  });
}

}  // namespace planovix::app::qt
