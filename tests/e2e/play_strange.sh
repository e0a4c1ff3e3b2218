#!/usr/bin/env bash
# The strange cube: a video closed early changes nothing and leaves the popup open; a watched one
# builds the uneven 3x3x3 cube from a 5x5x5 with the timer running and a scramble under way.
. "$(dirname "$0")/play_lib.bash"
play_run play_strange '{"NewRotateTip": 1}'
play_check '
d_mid = dump("mid")
b, e, w, l = dump("before"), dump("early"), dump("watched"), dump("later")
check(b["curRow"] == 5 and b["recordTime"] and not b["strange"], "a 5x5x5 cube with the timer on")
check(d_mid["scrambling"], "the scramble was running when the video started")
check(e["popups"] == ["GameStrangeCubePopup"] and not e["strange"] and e["curRow"] == 5, "closed early: no change")
check(e["ads"]["rewardsGranted"] == 0, "and no reward")
check(w["strange"] and w["curRow"] == 3 and len(w["cubies"]) == 26 and w["popups"] == [], "watched: the strange cube")
check(w["historyCount"] == 0 and not w["recordTime"] and w["timeText"] == "00:00:00", "empty history, timer off")
check(e["scrambling"] is False and w["canRotateCubes"] and not w["turning"] and not w["scrambling"],
      "the rebuild ended the scramble: the cube is idle")
check(l["turnCount"] == w["turnCount"] and moved(l, w) < 1e-6, "no old scramble turn reached the new cube")
check(events("Main_StrangeCubePopup_show") == ["Main_StrangeCubePopup_show"] * 2, "one show event per opening")
check(events("ClickBtn")[-1] == "ClickBtn Position=StrangeCubeBtn", "button reported")
'
echo "play_strange: ok"
