#!/usr/bin/env bash
# A solve from start to records: a seeded scramble of the 3x3x3, then (in a second run with the same
# seed and steps) the timer on and the scramble's inverse played with `moves`: the celebration, the
# "Solved!" popup, the records popup, the event, the record kept in the save file; bad `moves`
# lines stop the run naming the line.
. "$(dirname "$0")/play_lib.bash"
play_run play_solve '{"NewRotateTip": 1}'
inverse=$(python3 - "$tmp/scrambled.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
moves = d["lastScramble"].split()
assert len(moves) == 15, moves
def inv(m):
    if m.endswith("2"): return m
    return m[:-1] if m.endswith("'") else m + "'"
print(" ".join(inv(m) for m in reversed(moves)))
PY
) || fail "no scramble in the dump"
{
    cat "$here/play_solve.script"
    cat <<EOF2
click RecordTimeBtn
wait 2.1
moves $inverse
dump celebrating.json
wait 2
dump solved.json
click SolvedCloseBtn
wait 0.6
click RecordsBtn
wait 0.6
dump records.json
quit
EOF2
} >"$tmp/solve2.script"
rm -rf "$tmp/data"; mkdir -p "$tmp/data"
printf '{"NewRotateTip": 1, "DailyRewardTime": "2999-01-01 00:00:00"}\n' >"$tmp/data/prefs.json"
"$bin" --headless --policy-agreed --seed 3 --data-dir "$tmp/data" --script "$tmp/solve2.script" >"$tmp/solve2.out" 2>"$tmp/solve2.err" \
    || fail "the solving run failed: $(tail -3 "$tmp/solve2.err")"
play_check '
s, c, v, r = (dump(n) for n in ("scrambled", "celebrating", "solved", "records"))
check(not s["solved"] and s["historyCount"] == 0, "scrambled, nothing to undo")
check(c["solved"] and c["celebrating"] and not c["canRotateCubes"] and not c["recordTime"], "celebrating: %s" % c["celebrating"])
check(c["facelets"] == "".join(f * 9 for f in "URFDLB"), "solved facelets: %s" % c["facelets"])
check(v["popups"] == ["GameSolvedPopup"] and v["canRotateCubes"], "the Solved! popup: %s" % v["popups"])
check(v["timeText"] == c["timeText"] and c["curTime"] >= 2, "the timer stopped at the solve")
rec = r["records"]["3"]
check(rec["count"] == 1 and rec["bestMoves"] == 15 and rec["times"] == [c["curTime"]], "the record: %s" % rec)
check(r["popups"] == ["GameRecordsPopup"] and r["recordsPopup"][0][:2] == ["3x3", "1"], "records popup: %s" % r.get("recordsPopup"))
check(events("CubeSolved") == ["CubeSolved Size=3 Seconds=%d Moves=15" % c["curTime"]], "event: %s" % events("CubeSolved"))
'
# A bad sequence stops the run before anything happens, naming the line; a size it cannot play
# stops it when the line runs.
printf 'wait 0.1\nmoves R Q\n' >"$tmp/bad.script"
"$bin" --headless --policy-agreed --data-dir "$tmp/bad" --script "$tmp/bad.script" >/dev/null 2>"$tmp/bad.err"
[ $? -eq 2 ] && grep -q "script:2: moves: column 3: unknown move 'Q'" "$tmp/bad.err" || fail "bad moves: $(cat "$tmp/bad.err")"
printf '{"NewRotateTip": 1, "DailyRewardTime": "2999-01-01 00:00:00"}\n' >"$tmp/prefs.json"
printf 'wait 0.5\nclick SelectRowStartBtn\nwait 0.7\nmoves M\n' >"$tmp/even.script"
mkdir -p "$tmp/even" && cp "$tmp/prefs.json" "$tmp/even/prefs.json"
printf 'wait 0.5\nclick RowItem_4\nclick SelectRowStartBtn\nwait 0.7\nmoves M\n' >"$tmp/even.script"
"$bin" --headless --policy-agreed --data-dir "$tmp/even" --script "$tmp/even.script" >/dev/null 2>"$tmp/even.err"
[ $? -eq 2 ] && grep -q "script:5: moves: column 1: M needs an odd size" "$tmp/even.err" || fail "M on 4x4x4: $(cat "$tmp/even.err")"
echo "play_solve: ok"
