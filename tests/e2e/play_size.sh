#!/usr/bin/env bash
# The size popup: picking 5 then 7 rebuilds once at 7; reopened on the 7x7x7 cube it marks 7 and
# scrolls it into view; confirming the same size changes nothing (history and timer survive).
. "$(dirname "$0")/play_lib.bash"
play_run play_size '{"NewRotateTip": 1}'
play_check '
p, b, t, o, s = (dump(n) for n in ("picked", "built", "turned", "reopened", "same"))
check(p["rowPopup"]["marked"] == [7] and p["rowPopup"]["curRow"] == 7, "the mark moves to the last pick")
check(p["curRow"] == 3, "picking alone does not rebuild")
check(b["curRow"] == 7 and len(b["cubies"]) == 7**3 - 5**3 and b["popups"] == [], "start rebuilds at 7")
check(t["historyCount"] == 1 and t["recordTime"], "a swipe on the 7x7x7 cube and the timer on")
r = o["rowPopup"]
check(r["marked"] == [7] and 7 in r["visible"], "reopened: 7 marked and in view: %s" % r)
check(2 not in r["visible"], "the list scrolled away from the top: %s" % r["visible"])
check(s["curRow"] == 7 and s["historyCount"] == 1 and s["recordTime"] and s["popups"] == [],
      "confirming the same size keeps history and timer")
check(moved(t, s) < 1e-4, "and the cube itself")
check(events("SelectRowBtn") == ["SelectRowBtn Position=7"], "one SelectRowBtn event: %s" % events("SelectRowBtn"))
check(events("SelectRowPop") == ["SelectRowPop Position=Auto", "SelectRowPop Position=Click"], "popup opening events")
'
echo "play_size: ok"
