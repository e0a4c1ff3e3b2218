#!/usr/bin/env bash
# The cube through the real binary and an automation script: a scramble, turns by drags, undo and
# redo, then the dumps are checked (lattice places, history, view).
set -uo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cd "$tmp" || fail "no temp folder"
"$bin" --headless --scene Scenes/Game --seed 7 --policy-agreed --data-dir "$tmp/data" --script "$here/cube_turns.script" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "script exited $rc: $(cat "$tmp/err")"

python3 - "$tmp" <<'PY' || exit 1
import json, math, sys, os
d = sys.argv[1]
def load(n):
    with open(os.path.join(d, n)) as f:
        return json.load(f)
solved, scrambled, turned, undone, redone, viewed = (load(n + ".json") for n in
    ("solved", "scrambled", "turned", "undone", "redone", "viewed"))
errors = []
def check(cond, what):
    if not cond:
        errors.append(what)

def places(dump):
    return [tuple(c["pos"]) for c in dump["cubies"]]
def on_lattice(dump):
    a = -dump["curRow"] * 0.5 + 0.5
    return max(abs((p - a) - round(p - a)) for c in dump["cubies"] for p in c["pos"])
def dist(x, y):
    return max(math.dist(p, q) for p, q in zip(places(x), places(y)))

check(solved["curRow"] == 3 and len(solved["cubies"]) == 26, "a 3x3x3 cube of 26 cubies")
check(solved["cubies"][0]["name"] == "CubePrefab_0[-1_-1_-1]", "first cubie name")
check(solved["historyCount"] == 0 and solved["canRotateCubes"], "a new cube is idle with no history")
for c in solved["cubies"]:
    check(c["pos"] == [c["Z"] - 1, c["X"] - 1, c["Y"] - 1], "lattice mapping of " + c["name"])
check(dist(solved, scrambled) > 0.5, "the scramble moved cubies")
check(scrambled["historyCount"] == 0 and scrambled["userOpeIndex"] == 0, "a scramble leaves no history")
check(scrambled["canRotateCubes"] and not scrambled["recordTime"], "after the scramble: idle, timer off")
check(turned["historyCount"] == 2 and turned["userOpeIndex"] == 1, "two swipes made two turns: %d/%d" %
      (turned["historyCount"], turned["userOpeIndex"]))
check(dist(scrambled, turned) > 0.5, "the swipes turned layers")
check(undone["userOpeIndex"] == -1 and undone["historyCount"] == 2, "two undos")
check(dist(undone, scrambled) < 1e-3, "undo brings back the scrambled cube")
check(redone["userOpeIndex"] == 0, "one redo")
for n, dmp in (("scrambled", scrambled), ("turned", turned), ("undone", undone), ("redone", redone)):
    check(on_lattice(dmp) < 0.01, n + " cubies on the lattice")
check(viewed["yaw"] > solved["yaw"], "a drag beside the cube orbits (yaw %s -> %s)" % (solved["yaw"], viewed["yaw"]))
check(viewed["zoom"] > solved["zoom"], "the wheel zooms in (%s -> %s)" % (solved["zoom"], viewed["zoom"]))
check(viewed["historyCount"] == 2 and viewed["userOpeIndex"] == 0, "the orbit and the wheel turned no layer")
if errors:
    print("FAIL:\n  " + "\n  ".join(errors))
    sys.exit(1)
PY
echo "cube_script: ok"
