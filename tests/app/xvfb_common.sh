# Sourced by the window tests that run the real program under a virtual X server: the skip
# rules (exit 77, which ctest reports as skipped) and a private home for the program.

# require_drawing DRAWING: skip when the fixture is absent.
require_drawing() {
  if [ ! -f "$1" ]; then
    echo "SKIP: the drawing $1 is absent (the fixtures folder ../shared/fixtures)"
    exit 77
  fi
}

# require_tools PACKAGES TOOL...: skip when a tool is missing, naming the packages that bring it.
require_tools() {
  local packages=$1
  shift
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (packages $packages); the window was not started"
      exit 77
    fi
  done
}

# prepare_work DRAWING: a temporary folder removed at exit, holding a copy of the drawing as
# "$work/drawing.jww"; the program's settings, data and runtime folders live inside it, and
# the program talks to the virtual X server, not to the offscreen platform.
prepare_work() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$1" "$work/drawing.jww"
  export XDG_CONFIG_HOME="$work/config" PLANOVIX_HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

# run_in_xvfb SCRIPT ARGS...: runs a bash script inside a fresh virtual X server.
run_in_xvfb() {
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$@"
}
