#!/usr/bin/env bash
# The real window under Xvfb: the bare play screen renders the cube and its text, within the
# draw-call budget, also with a 10x10x10 cube; a still screen captures the same pixels twice, and on
# a fixed clock a turn caught mid-way repeats pixel for pixel; then the renderer's window tests.
# usage: window_pixels.sh TWISTY_BINARY BUILD_DIR
set -euo pipefail
bin=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# shellcheck source=window_lib.bash
source "$here/window_lib.bash"

play() {  # name, script lines...: the play scene from a fresh data folder on a fixed clock
  local name=$1
  shift
  printf '%s\n' "$@" quit >"$out/$name.txt"
  rm -rf "$out/data"
  xrun "$bin" --data-dir "$out/data" --scene Scenes/Game --policy-agreed --clock 2026-01-05T10:00:00 \
    --script "$out/$name.txt"
}

play small "frames 30" "screenshot $out/small.png" "frames 20" "screenshot $out/small_again.png" \
  "dump $out/small.json"
python3 "$here/window_check.py" "$out/small.png" "$out/small.json" 8 40
cmp -s "$out/small.png" "$out/small_again.png" || { echo "FAIL: a still screen captured two pictures"; exit 1; }
play big "frames 5" "key ctrl+0" "frames 30" "screenshot $out/big.png" "dump $out/big.json"
python3 "$here/window_check.py" "$out/big.png" "$out/big.json" 8 40
grep -q '"curRow": 10' "$out/big.json" || { echo "FAIL: no 10x10x10 cube"; exit 1; }
# A layer turn and the camera's swing, caught at the same frame in two runs.
for run in 1 2; do
  play "turn$run" "frames 10" "drag 215 540 150 540 0.2" "frames 4" "screenshot $out/turn$run.png"
done
cmp -s "$out/turn1.png" "$out/turn2.png" || { echo "FAIL: two runs on the same clock drew a turn differently"; exit 1; }
# A screenshot that cannot be written fails its line (a full device takes the open but not the bytes),
# and a path with spaces is written in quotes.
rc=0
play full "frames 3" "screenshot \"$out/with space.png\"" "screenshot /dev/full" 2>"$out/full.err" || rc=$?
[ "$rc" -eq 2 ] || { echo "FAIL: screenshot /dev/full exited $rc, expected 2"; cat "$out/full.err"; exit 1; }
grep -q "script:3: screenshot: cannot write '/dev/full'" "$out/full.err" || { cat "$out/full.err"; exit 1; }
[ -s "$out/with space.png" ] || { echo "FAIL: no screenshot at a path with a space"; exit 1; }
# The renderer's UI paths and the GUI pass, read back from captures (gtest, skipped without a display).
if [ -x "$build/tests/test_sdl" ]; then
  xrun "$build/tests/test_sdl" --gtest_brief=1 --gtest_filter='WindowRender.*:WindowInput.*'
fi
echo "window_pixels: ok"
