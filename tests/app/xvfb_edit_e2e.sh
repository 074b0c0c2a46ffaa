#!/usr/bin/env bash
# Drives the real program under a virtual X server with synthetic input: selects part of a
# drawing by a rectangle, deletes it and saves; the saved file has fewer entities.
# Usage: xvfb_edit_e2e.sh PLANOVIX PLANOVIX_CLI DRAWING
set -uo pipefail
program=$1
cli=$2
drawing=$3
if [ ! -f "$drawing" ]; then
  echo "SKIP: the drawing $drawing is absent (the fixtures folder ../shared/fixtures)"
  exit 77
fi
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (packages xvfb, xdotool); the window was not driven"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$drawing" "$work/drawing.jww"
export XDG_CONFIG_HOME="$work/config" PLANOVIX_HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

count() { "$cli" info "$1" | sed -n 's/.*"entities":\([0-9]*\).*/\1/p' | head -n 1; }
before=$(count "$work/drawing.jww")

cat >"$work/inner.sh" <<'INNER'
set -u
"$1" "$2" &
pid=$!
wid=
for _ in $(seq 1 100); do
  wid=$(xdotool search --name "drawing.jww - PLANOVIX" 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window titled drawing.jww - PLANOVIX"; kill "$pid"; exit 1; }
sleep 1
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
# Area selection (Ctrl+H), two corners well inside the view, delete, save (Ctrl+S).
xdotool key --window "$wid" ctrl+h
sleep 0.3
xdotool mousemove --window "$wid" 400 250 click 1
sleep 0.3
xdotool mousemove --window "$wid" 800 600 click 1
sleep 0.5
xdotool key --window "$wid" Delete
sleep 0.3
xdotool key --window "$wid" ctrl+s
sleep 1
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inner.sh" "$program" "$work/drawing.jww" || exit 1

after=$(count "$work/drawing.jww")
echo "entities before: $before, after: $after"
[ -n "$after" ] && [ "$after" -lt "$before" ] || { echo "the saved drawing does not have fewer entities"; exit 1; }
