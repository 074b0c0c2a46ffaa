#!/usr/bin/env bash
# Drives the real program under a virtual X server with synthetic input: selects part of a
# drawing by a rectangle, deletes it and saves; the saved file has fewer entities.
# Usage: xvfb_edit_e2e.sh PLANOVIX PLANOVIX_CLI DRAWING
set -uo pipefail
program=$1
cli=$2
drawing=$3
source "${BASH_SOURCE[0]%/*}/xvfb_common.sh" || exit 1
require_drawing "$drawing"
require_tools "xvfb, xdotool" xvfb-run xdotool
prepare_work "$drawing"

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
run_in_xvfb "$work/inner.sh" "$program" "$work/drawing.jww" || exit 1

after=$(count "$work/drawing.jww")
echo "entities before: $before, after: $after"
[ -n "$after" ] && [ "$after" -lt "$before" ] || { echo "the saved drawing does not have fewer entities"; exit 1; }
