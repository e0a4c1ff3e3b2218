#!/usr/bin/env bash
# The real window under Xvfb: the demo scene renders the cube and its text, and the frame stays
# within the draw-call budget, also with a 10x10x10 cube; then the renderer's window tests.
# usage: window_pixels.sh TWISTY_BINARY BUILD_DIR
set -euo pipefail
bin=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v xvfb-run >/dev/null; then
  echo "window_pixels: xvfb-run is missing (scripts/deps installs it)" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
# Under the sanitizers: the GL driver's compiled code and D-Bus (through SDL) leak at exit, outside our
# code; our own leaks are caught by the headless suites, so leak checks are off for these windows.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# xvfb-run -a can lose a race for a display number with another test starting at the same moment.
xrun() {
  local try rc
  for try in 1 2 3; do
    rc=0
    timeout 120 xvfb-run -a -s "-screen 0 720x1280x24" "$@" 2>"$out/xvfb.err" || rc=$?
    cat "$out/xvfb.err" >&2
    [ "$rc" -eq 0 ] && return 0
    grep -q "Xvfb failed to start" "$out/xvfb.err" || return "$rc"
    sleep "$try"
  done
  return 1
}

run() {  # scene, dump file, screenshot file
  cat >"$out/script.txt" <<SCRIPT
frames 30
dump $2
quit
SCRIPT
  xrun "$bin" --data-dir "$out/data" --scene "$1" --script "$out/script.txt" --screenshot "$3"
}

run Scenes/Demo "$out/demo.json" "$out/demo.png"
python3 "$here/window_check.py" "$out/demo.png" "$out/demo.json" 8 40
run Scenes/Demo10 "$out/big.json" "$out/big.png"
python3 "$here/window_check.py" "$out/big.png" "$out/big.json" 8 40
# The renderer's UI paths and the GUI pass, read back from captures (gtest, skipped without a display).
if [ -x "$build/tests/test_sdl" ]; then
  xrun "$build/tests/test_sdl" --gtest_brief=1 --gtest_filter='WindowRender.*:WindowInput.*'
fi
echo "window_pixels: ok"
