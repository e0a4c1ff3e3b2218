#!/usr/bin/env bash
# The lottery wheel slides the play screen's panels out of view and brings them back, in the real
# window (pixels of the timer's panel and the bottom row, outside the wheel's frame) and in the dump
# over a run of openings and closings, so that no panel stays away.
set -uo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# shellcheck source=window_lib.bash
source "$here/window_lib.bash"
cat >"$out/script.txt" <<SCRIPT
ads latency 0.2
wait 0.8
click CloseBtn
wait 0.8
click SelectRowStartBtn
wait 0.8
screenshot $out/before.png
dump $out/before.json
click LotteryBtn
wait 0.6
screenshot $out/open.png
dump $out/open.json
click CloseBtn
wait 0.6
screenshot $out/closed.png
dump $out/closed.json
quit
SCRIPT
# Openings and closings in a row (headless, on the fixed clock): back keys before the wheel has
# shown, a close as soon as it has, and an opening right after a closing.
cat >"$out/runs.txt" <<SCRIPT
wait 0.8
click CloseBtn
wait 0.8
click SelectRowStartBtn
wait 0.8
click LotteryBtn
frames 3
key back
wait 0.4
key back
wait 0.6
click LotteryBtn
wait 0.5
key back
wait 0.3
click LotteryBtn
wait 0.8
click CloseBtn
wait 0.6
dump $out/final.json
quit
SCRIPT
# The day's login reward counts as claimed, so its popup stays out of the way.
mkdir -p "$out/data" && echo '{"DailyRewardTime": "2999-01-01 00:00:00"}' >"$out/data/prefs.json"
cp -r "$out/data" "$out/data2"
xrun "$bin" --data-dir "$out/data" --policy-agreed --seed 2 --script "$out/script.txt" >"$out/log" 2>&1 ||
  { tail -20 "$out/log"; exit 1; }
"$bin" --headless --data-dir "$out/data2" --policy-agreed --seed 2 --script "$out/runs.txt" >"$out/runs.log" 2>&1 ||
  { tail -20 "$out/runs.log"; exit 1; }
python3 - "$out" "$here" <<'PY'
import json, os, sys
out, here = sys.argv[1], sys.argv[2]
sys.path.insert(0, here)
from window_check import read_png
errors = []
def check(c, what):
    if not c: errors.append(what)
def dump(n):
    return json.load(open(os.path.join(out, n + ".json"), encoding="utf-8"))
def groups(d):
    return {g["name"]: g for g in d["canvasGroups"]}
names = {"TopCenter_1", "Right_1", "BottomCenter_2", "TopLeft_1"}
b, o, c, f = dump("before"), dump("open"), dump("closed"), dump("final")
check(set(groups(b)) == names, "the play screen's panels: %s" % sorted(groups(b)))
for n, g in groups(o).items():
    check(not g["shown"] and not g["atShowPos"] and not g["blocksRaycasts"], "open: %s slid away: %s" % (n, g))
check(o["popups"] == ["GameLotteryPopup"], "the wheel is open: %s" % o["popups"])
for d, when in ((c, "closed"), (f, "after open/close runs")):
    check(d["popups"] == [], "%s: no popup left: %s" % (when, d["popups"]))
    for n, g in groups(d).items():
        check(g["shown"] and g["atShowPos"] and g["blocksRaycasts"] and g["alpha"] == 1, "%s: %s back: %s" % (when, n, g))

# Pixels: the timer's panel (top centre) and the menu button (top left), both above the wheel's
# frame, are on screen before and after, and gone while the wheel is open.
def region(shot, x0, y0, x1, y1):
    w, h, px = read_png(os.path.join(out, shot))
    sx, sy = w / 540.0, h / 960.0
    cols = [px(int(x * sx), int(y * sy)) for y in range(y0, y1, 2) for x in range(x0, x1, 2)]
    mean = [sum(c[i] for c in cols) / len(cols) for i in range(3)]
    spread = max(max(c[i] for c in cols) - min(c[i] for c in cols) for i in range(3))
    return mean, spread
def dist(a, b):
    return sum((a[i] - b[i]) ** 2 for i in range(3)) ** 0.5
for label, box in (("timer", (200, 24, 340, 52)), ("menu", (22, 20, 90, 62))):
    mb, sb = region("before.png", *box)
    mo, so = region("open.png", *box)
    mc, sc = region("closed.png", *box)
    check(sb > 40, "%s: a panel with detail before opening (spread %d)" % (label, sb))
    check(so < 25, "%s: only the dimmed background while the wheel is open (spread %d)" % (label, so))
    check(dist(mb, mc) < 6 and abs(sb - sc) < 20, "%s: back as it was after closing (%s vs %s)" % (label, mb, mc))
if errors:
    print("FAIL:\n  " + "\n  ".join(errors)); sys.exit(1)
print("lottery_panels_window: ok")
PY
