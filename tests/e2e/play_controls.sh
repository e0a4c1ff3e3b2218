#!/usr/bin/env bash
# The play screen's buttons: menu, scramble, undo, redo, reset (which asks first after turns), the solve timer (00:01:05 after 65 s,
# held while a popup is open) and the online gift before its time.
. "$(dirname "$0")/play_lib.bash"
play_run play_controls '{"NewRotateTip": 1}'
play_check '
d = {n: dump(n) for n in ("solved", "menu", "scrambled", "turned", "undone", "redone", "reset", "timer", "held", "off")}
check(d["solved"]["Inited"] and d["solved"]["historyCount"] == 0, "a solved cube after the size popup closed")
check(d["menu"]["menuBtnsShowed"], "the menu opened")
check(moved(d["solved"], d["scrambled"]) > 0.5 and d["scrambled"]["historyCount"] == 0, "the scramble moved cubies, no history")
check(d["scrambled"]["canRotateCubes"], "and is over")
check(d["turned"]["historyCount"] == 1 and d["turned"]["userOpeIndex"] == 0, "a swipe made one turn")
check(d["undone"]["userOpeIndex"] == -1 and moved(d["undone"], d["scrambled"]) < 1e-3, "undo restores the scramble")
check(d["redone"]["userOpeIndex"] == 0 and moved(d["redone"], d["turned"]) < 1e-3, "redo repeats the turn")
check(moved(d["reset"], d["solved"]) < 1e-3 and d["reset"]["historyCount"] == 0, "reset solves the cube, no history")
check(d["timer"]["timeText"] == "00:01:05" and d["timer"]["recordTime"], "65 s on the timer: %s" % d["timer"]["timeText"])
check(d["held"]["timeText"] == "00:01:06", "10 s in a popup add only the tick that fell due: %s" % d["held"]["timeText"])
check(not d["off"]["recordTime"] and d["off"]["timeText"] == "00:01:06", "switched off, the display freezes")
check(d["off"]["onlineTotalTime"] < 600 and d["off"]["popups"] == [], "the online gift opens nothing before 600 s")
want = ["ClickBtn Position=RandomCubesBtn", "ClickBtn Position=ResetCubesBtn", "ClickBtn Position=TimeOn",
        "ClickBtn Position=SettingBtn", "ClickBtn Position=TimeOff", "ClickBtn Position=OnlineRewardBtn_Failed"]
check(events("ClickBtn") == want, "analytics: %s" % events("ClickBtn"))
'
echo "play_controls: ok"
