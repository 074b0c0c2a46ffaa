#pragma once
// The program's icons, drawn as vector pictures at whatever size and pixel ratio they are
// shown, so they stay crisp on every screen.
#include <QIcon>

namespace planovix::app::qt {

// The toolbar picture of command `id`; a null icon for ids without one.
QIcon CommandIcon(int id);
// The program's own icon (window, about box).
QIcon AppIcon();

}  // namespace planovix::app::qt
