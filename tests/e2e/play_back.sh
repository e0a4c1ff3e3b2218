#!/usr/bin/env bash
# The back key closes the open popup (the start goes on to the next one) and quits the game from the
# bare play screen at once: the script's later lines never run and the exit code is 0.
. "$(dirname "$0")/play_lib.bash"
play_run play_back
play_check '
a, b = dump("back_settings"), dump("back_size")
check(a["popups"] == ["GameSelectRowPopup"] and a["newRotateTip"] == 1, "back closed the settings popup: %s" % a["popups"])
check(b["popups"] == [] and b["Inited"] and b["curRow"] == 3, "back closed the size popup, cube kept")
check(not exists("after_quit"), "back on the bare screen quit before the next dump")
'
echo "play_back: ok"
