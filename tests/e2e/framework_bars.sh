#!/usr/bin/env bash
# The framework demo's bars through scripts: gold added through its bar is saved and counted up;
# energy spent from full refills one slot per 300 s of clock, the rest carried, capped at the
# capacity, and a second run finds the slots earned while it was closed.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() {
  "$bin" --headless --scene Scenes/FrameworkDemo --data-dir "$tmp/data" --script "$tmp/$1.script" \
    >"$tmp/$1.out" 2>"$tmp/$1.err" || fail "$1 exited $?: $(tail -5 "$tmp/$1.err")"
}
cat > "$tmp/first.script" <<SCRIPT
frames 3
dump $tmp/start.json
click DemoGoldBar
click DemoEnergyBar
frames 8
click DemoEnergyBar
wait 0.2
dump $tmp/spent.json
wait 1.2
advance-clock 100
wait 0.3
dump $tmp/later.json
advance-clock 250
wait 0.3
dump $tmp/refilled.json
quit
SCRIPT
cat > "$tmp/second.script" <<SCRIPT
advance-clock 1000
frames 3
wait 0.3
dump $tmp/next_run.json
quit
SCRIPT
run first
run second
python3 - "$tmp" <<'PY' || exit 1
import json, os, sys
tmp = sys.argv[1]
def bars(name):
    d = json.load(open(os.path.join(tmp, name + ".json"), encoding="utf-8"))["bars"]
    return d["currency"][0], d["power"][0]
errors = []
def check(c, what):
    if not c: errors.append(what)
g, e = bars("start")
check(g["saved"] == 0 and e["count"] == 4 and e["capacity"] == 4 and e["max"] == 7 and e["text"] == "4/7", "fresh: %s %s" % (g, e))
g, e = bars("spent")
check(g["saved"] == 100 and g["target"] == 100, "gold saved at once: %s" % g)
check(e["count"] == 2 and e["nextSlot"] == 300 and e["text"] == "2/7", "two spent, the refill clock started: %s" % e)
g, e = bars("later")
check(g["shown"] == 100 and g["text"] == "100", "gold counted up: %s" % g)
check(e["count"] == 2 and e["nextSlot"] == 200, "100 s later: %s" % e)
g, e = bars("refilled")
check(e["count"] == 3 and e["nextSlot"] == 250, "a slot after 300 s, 50 s carried: %s" % e)
g, e = bars("next_run")
check(e["count"] == 4 and e["nextSlot"] == 0 and g["text"] == "100", "the next run finds what was earned: %s %s" % (g, e))
if errors:
    print("FAIL:\n  " + "\n  ".join(errors)); sys.exit(1)
PY
echo "framework_bars: ok"
