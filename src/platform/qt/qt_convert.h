/*
 * Turns the renderer's colours, points, rectangles, transforms and UTF-16 text into their Qt
 * counterparts, field by field and without scaling.
 */
#pragma once
// Crossings between our value types and Qt's.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <string_view>

#include "render/graphics.h"

namespace planovix::platform {

inline QColor ToQColor(render::Argb c) { return QColor(c.r, c.g, c.b, c.a); }
inline QPointF ToQPointF(render::PointF p) { return QPointF(p.x, p.y); }
inline QRectF ToQRectF(render::RectF r) { return QRectF(r.x, r.y, r.width, r.height); }
inline QTransform ToQTransform(const render::Affine& a) { return QTransform(a.m11, a.m12, a.m21, a.m22, a.dx, a.dy); }
// The characters are copied by length, so the view needs no terminating null and need not outlive
// the QString.
inline QString ToQString(std::u16string_view s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

}  // namespace planovix::platform
