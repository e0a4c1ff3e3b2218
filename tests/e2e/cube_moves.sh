#!/usr/bin/env bash
# `moves` through the real binary: a line longer than 3,000 quarter turns plays in full (the same
# cube as its short form, every turn in the history), one longer than a line may hold is refused
# before anything plays, naming the limit, and `command` runs a play-screen command.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$tmp" || fail "no temp folder"
run() { "$bin" --headless --scene Scenes/Game --seed 7 --policy-agreed --data-dir "$tmp/data" --script "$1" >"$tmp/out" 2>"$tmp/err"; }

# R U R' U' six times is no change: 751 times is the same cube as once, in 3,004 quarter turns.
line=$(python3 -c 'print(" ".join(["R U R'"'"' U'"'"'"] * 751))')
printf 'frames 5\nmoves %s\ndump long.json\ncommand undo\nframes 30\ndump undone.json\nquit\n' "$line" >long.script
printf 'frames 5\nmoves R U R'"'"' U'"'"'\ndump short.json\nquit\n' >short.script
run long.script || fail "the long line exited $?: $(tail -3 "$tmp/err")"
run short.script || fail "the short line exited $?: $(tail -3 "$tmp/err")"
python3 - "$tmp" <<'PY' || exit 1
import json, os, sys
d = sys.argv[1]
load = lambda n: json.load(open(os.path.join(d, n)))
long, short, undone = load("long.json"), load("short.json"), load("undone.json")
errors = []
if long["facelets"] != short["facelets"]: errors.append("the long line did not end on the short line's cube")
if long["historyCount"] != 3004: errors.append("history %d, expected 3004" % long["historyCount"])
if undone["userOpeIndex"] != 3002: errors.append("command undo: index %d, expected 3002" % undone["userOpeIndex"])
if errors:
    print("FAIL:\n  " + "\n  ".join(errors)); sys.exit(1)
PY

# 100,001 quarter turns: refused up front, the limit named, nothing played.
python3 -c 'print("dump before.json\nmoves " + "R " * 100001 + "\nquit")' >huge.script
run huge.script
rc=$?
[ "$rc" -eq 2 ] || fail "a line over the limit exited $rc, expected 2"
grep -q "100001 quarter turns, more than the 100000 one line may hold" "$tmp/err" "$tmp/out" ||
  fail "the refusal does not name the limit: $(tail -2 "$tmp/err")"
[ ! -e before.json ] || fail "a refused script ran its first line"
echo "cube_moves: ok"
