#!/usr/bin/env bash
# Starts the real program under a virtual X server on a drawing and checks from a screenshot
# that the window came up with the drawing in its view.
# Usage: xvfb_smoke.sh PLANOVIX DRAWING
set -uo pipefail
program=$1
drawing=$2
source "${BASH_SOURCE[0]%/*}/xvfb_common.sh" || exit 1
require_drawing "$drawing"
require_tools xvfb xvfb-run
require_tools "x11-utils, imagemagick" xwininfo import convert
prepare_work "$drawing"

cat >"$work/inner.sh" <<'INNER'
set -u
"$1" "$2" &
pid=$!
# Wait for the window to be mapped with the drawing's name in its title.
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q "drawing.jww - PLANOVIX"; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then echo "planovix ended before its window appeared"; exit 1; fi
  sleep 0.1
done
xwininfo -root -tree | grep -q "drawing.jww - PLANOVIX" || { echo "no window titled drawing.jww - PLANOVIX"; kill "$pid"; exit 1; }
# The first frame is painted right after the window is mapped; on a busy machine it may take
# longer, so several screenshots are taken a moment apart and the checks use the best one.
for i in 1 2 3 4 5 6; do
  sleep 0.5
  import -window root "$3.$i.png"
done
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
INNER
run_in_xvfb "$work/inner.sh" "$program" "$work/drawing.jww" "$work/shot" || exit 1

# The view sits right of the page-file list and below the toolbar, above the edit-aid bar;
# its message line is at its top. Below that, the drawing's lines stand out from the
# background (palette colour 0) in thousands of pixels; an empty view has only the two
# base-point markers.
best=0
for shot in "$work"/shot.*.png; do
  background=$(convert "$shot" -crop 1x1+600+620 -format '%[pixel:p]' info:)
  drawn=$(convert "$shot" -crop 700x480+270+120 +repage -fill white -opaque "$background" \
            -fill black +opaque white -negate -format '%[fx:round(mean*w*h)]' info:)
  if [ "$drawn" -gt "$best" ]; then best=$drawn; fi
done
echo "pixels of the drawing in the best screenshot: $best"
if [ "$best" -lt 1000 ]; then
  cp "$work/shot.6.png" "${TMPDIR:-/tmp}/planovix-smoke-failed.png"
  echo "the view shows no drawing; screenshot kept in ${TMPDIR:-/tmp}/planovix-smoke-failed.png"
  exit 1
fi
