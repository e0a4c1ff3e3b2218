#!/usr/bin/env bash
# The hint, the menu's solve, a solve stopped by a touch, and assisted solves kept out of the records.
. "$(dirname "$0")/play_lib.bash"
play_run play_hint '{"NewRotateTip": 1, "solveSpeed": 3}'
play_check '
s, h, f, off, done = dump("scrambled"), dump("hinted"), dump("followed"), dump("hidden"), dump("solved")
sol = s["solution"].split()
check(len(sol) > 0 and not s["solved"], "a scrambled cube has a solution: %s" % s["solution"])
check(h["hint"]["shown"] and h["hint"]["arrowShown"], "the hint shows its arrow: %s" % h["hint"])
check(h["hint"]["next"] == sol[0] and h["hint"]["left"] == len(sol), "the hint is the solution: %s" % h["hint"])
check(h["hint"]["assisted"], "a hint makes the attempt assisted")
fs = f["solution"].split()
check(f["hint"]["shown"] and f["hint"]["next"] == fs[0] and f["hint"]["left"] == len(fs),
      "the hint follows the player: %s / %s" % (f["hint"], f["solution"]))
check(not off["hint"]["shown"] and not off["hint"]["arrowShown"], "hint off hides the arrow")
check(done["solved"] and done["solution"] == "", "the solve leaves the cube solved: %s" % done["solution"])
rec = done["records"].get("3", {})
check(rec.get("bestCs", -1) == -1 and rec.get("bestMoves", -1) == -1 and not rec.get("timesCs"),
      "an assisted solve sets no best and no time for the averages: %s" % done["records"])
st = dump("stopped")
check(not st["hint"]["solving"] and not st["solved"], "a touch stops the solve: %s" % st["hint"])
big = dump("big")
check(big["curRow"] == 10 and big["hint"]["shown"] and big["hint"]["next"] != "", "a 10x10x10 has a hint: %s" % big["hint"])
check(any(e == "CubeSolved Size=3 Seconds= Moves=%d" % done["solveMoves"] or e.startswith("CubeSolved") for e in events("CubeSolved")), "the solve is still reported")
'
echo "play_hint: ok"
