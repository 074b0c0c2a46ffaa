#pragma once
// The program's icons, drawn as vector pictures at whatever size and pixel ratio they are
// shown, so they stay crisp on every screen.
#include <QIcon>
#include <functional>

class QPainter;

namespace planovix::app::qt {

// The toolbar picture of command `id`; a null icon for ids without one.
QIcon CommandIcon(int id);
// The program's own icon (window, about box).
QIcon AppIcon();
// An icon whose picture `draw` paints on a 16 × 16 grid, scaled to every size it is shown at
// and faded when disabled.
QIcon VectorIcon(std::function<void(QPainter&)> draw);

}  // namespace planovix::app::qt
