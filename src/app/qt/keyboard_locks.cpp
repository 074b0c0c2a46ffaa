/*
 * Reads and switches the keyboard locks through Xlib and XKB when built with X11 and running on
 * it; otherwise the query gives nullopt and the switch false. The display is looked up on each
 * call, so no state is kept between them.
 */
#include "app/qt/keyboard_locks.h"

#include <QGuiApplication>

#include "app/command_ids.h"

#if PLANOVIX_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace planovix::app::qt {

#if PLANOVIX_HAVE_X11
namespace {

Display* X11Display() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

bool IndicatorOn(Display* display, const char* name) {
  // True means only look up: an indicator name the server does not know gives None and counts as
  // off.
  Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  Bool on = False;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
  return on;
}

}  // namespace

std::optional<LockState> QueryLockState() {
  Display* display = X11Display();
  if (!display) return std::nullopt;
  return LockState{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                   IndicatorOn(display, "Scroll Lock")};
}

bool ToggleLock(int paneId) {
  Display* display = X11Display();
  if (!display) return false;
  // Caps and Num Lock are locked modifiers; Scroll Lock is usually bound to none.
  unsigned mask = 0;
  bool on = false;
  if (paneId == cmd::kPaneCaps) {
    mask = LockMask;
    on = IndicatorOn(display, "Caps Lock");
  } else if (paneId == cmd::kPaneNum) {
    mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    on = IndicatorOn(display, "Num Lock");
  }
  // Scroll Lock ends here, as does Num Lock when no modifier carries its key.
  if (mask == 0) return false;
  // The mask limits the change to one lock; the last argument is its new state.
  XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? 0 : mask);
  XSync(display, False);
  return true;
}

#else

std::optional<LockState> QueryLockState() { return std::nullopt; }
bool ToggleLock(int) { return false; }

#endif

}  // namespace planovix::app::qt
