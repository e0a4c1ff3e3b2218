#!/usr/bin/env bash
# The confirm popup and a tip in the real window under Xvfb, from the same automation script that
# makes docs/screenshots/framework_*.png: the popup dims the screen and shows its green yes button,
# the tip shows its dark pill, and the demo screen alone shows neither.
# usage: framework_window.sh TWISTY_BINARY BUILD_DIR
set -euo pipefail
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# shellcheck source=window_lib.bash
source "$here/window_lib.bash"
cp "$root/docs/screenshots/framework_popups.script" "$out/"
(cd "$out" && xrun "$bin" --data-dir "$out/data" --size 720x1280 \
   --scene Scenes/FrameworkDemo --script framework_popups.script >"$out/log" 2>&1) ||
  { tail -20 "$out/log"; exit 1; }

python3 - "$out" "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from window_check import read_png  # noqa: E402

out = sys.argv[1]

def count(path, rgb, tol=24):
    w, h, px = read_png(path)
    n = 0
    for y in range(0, h, 4):
        for x in range(0, w, 4):
            p = px(x, y)
            if all(abs(p[i] - rgb[i]) <= tol for i in range(3)):
                n += 1
    return n, w * h // 16

def mean(path):
    w, h, px = read_png(path)
    s = sum(sum(px(x, y)) for y in range(0, h, 4) for x in range(0, w, 4))
    return s / (3 * ((h + 3) // 4) * ((w + 3) // 4))

green = (0x2a, 0x81, 0x58)
pill = (0x3a, 0x36, 0x5a)
demo_green, total = count(f"{out}/framework_demo.png", green)
confirm_green, _ = count(f"{out}/framework_confirm.png", green)
tip_dark, _ = count(f"{out}/framework_tip.png", pill, 30)
demo_dark, _ = count(f"{out}/framework_demo.png", pill, 30)
errors = []
if demo_green > total * 0.001:
    errors.append(f"demo shows green ({demo_green})")
if confirm_green < total * 0.01:
    errors.append(f"confirm popup: yes button not seen ({confirm_green} of {total})")
if mean(f"{out}/framework_confirm.png") > mean(f"{out}/framework_demo.png") - 40:
    errors.append("confirm popup: the screen behind is not dimmed")
if tip_dark < total * 0.01 or tip_dark < demo_dark * 3:
    errors.append(f"tip: pill not seen ({tip_dark}, demo {demo_dark})")
if errors:
    sys.exit("FAIL: " + "; ".join(errors))
print("framework_window: ok")
PY
