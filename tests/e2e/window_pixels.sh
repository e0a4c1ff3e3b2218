#!/usr/bin/env bash
# The real window under Xvfb: the demo scene renders the cube and its text, and the frame stays
# within the draw-call budget, also with a 10x10x10 cube; then the renderer's window tests.
# usage: window_pixels.sh TWISTY_BINARY BUILD_DIR
set -euo pipefail
bin=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# shellcheck source=window_lib.bash
source "$here/window_lib.bash"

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
# A screenshot that cannot be written fails its line (a full device takes the open but not the bytes),
# and a path with spaces is written in quotes.
printf 'frames 3\nscreenshot "%s"\nscreenshot /dev/full\nquit\n' "$out/with space.png" >"$out/full.txt"
rc=0
xrun "$bin" --data-dir "$out/data" --scene Scenes/Demo --script "$out/full.txt" 2>"$out/full.err" || rc=$?
[ "$rc" -eq 2 ] || { echo "FAIL: screenshot /dev/full exited $rc, expected 2"; cat "$out/full.err"; exit 1; }
grep -q "script:3: screenshot: cannot write '/dev/full'" "$out/full.err" || { cat "$out/full.err"; exit 1; }
[ -s "$out/with space.png" ] || { echo "FAIL: no screenshot at a path with a space"; exit 1; }
# The renderer's UI paths and the GUI pass, read back from captures (gtest, skipped without a display).
if [ -x "$build/tests/test_sdl" ]; then
  xrun "$build/tests/test_sdl" --gtest_brief=1 --gtest_filter='WindowRender.*:WindowInput.*'
fi
echo "window_pixels: ok"
