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

run() {  # scene, dump file, screenshot file
  cat >"$out/script.txt" <<SCRIPT
frames 30
dump $2
quit
SCRIPT
  timeout 120 xvfb-run -a -s "-screen 0 720x1280x24" "$bin" --data-dir "$out/data" --scene "$1" \
    --script "$out/script.txt" --screenshot "$3"
}

run Scenes/Demo "$out/demo.json" "$out/demo.png"
python3 "$here/window_check.py" "$out/demo.png" "$out/demo.json" 8 40
run Scenes/Demo10 "$out/big.json" "$out/big.png"
python3 "$here/window_check.py" "$out/big.png" "$out/big.json" 8 40
# The renderer's UI paths and the GUI pass, read back from captures (gtest, skipped without a display).
if [ -x "$build/tests/test_sdl" ]; then
  timeout 120 xvfb-run -a -s "-screen 0 720x1280x24" "$build/tests/test_sdl" --gtest_brief=1 --gtest_filter='WindowRender.*'
fi
echo "window_pixels: ok"
