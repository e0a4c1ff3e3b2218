#!/usr/bin/env bash
# First start and a later start: the settings popup with the rotation tip comes first only once,
# then the size popup, and the game is Inited once no popup is open.
. "$(dirname "$0")/play_lib.bash"
play_run play_first_start
play_run play_later_start
play_check '
s, z, i = dump("first_settings"), dump("first_size"), dump("first_inited")
check(s["popups"] == ["GameSettingPopup"], "first start opens the settings popup: %s" % s["popups"])
check(s["rotateTipShown"] and s["newRotateTip"] == 0 and not s["Inited"], "the tip shows, unseen, not Inited")
check(z["popups"] == ["GameSelectRowPopup"], "the size popup follows the settings popup: %s" % z["popups"])
check(z["newRotateTip"] == 1 and not z["Inited"], "closing the settings stores the tip as seen")
r = z["rowPopup"]
check(len(r["items"]) == 9 and r["items"][0] == "2x2" and r["items"][1] == "3x3 Classic" and r["items"][8] == "10x10",
      "nine sizes, 2x2 first, the classic caption for 3: %s" % r["items"])
check(r["marked"] == [3] and r["curRow"] == 3, "the current size is marked: %s" % r["marked"])
check(i["popups"] == [] and i["Inited"] and i["timeText"] == "00:00:00", "Inited once the popups are closed")
l, li, ls = dump("later_size"), dump("later_inited"), dump("later_settings")
check(l["popups"] == ["GameSelectRowPopup"], "a later start opens the size popup directly: %s" % l["popups"])
check(li["Inited"] and li["curRow"] == 3, "closing it with the close button keeps the cube")
check(ls["popups"] == ["GameSettingPopup"] and not ls["rotateTipShown"], "later openings never show the tip")
ev = events("ClickBtn", "SelectRowPop")
check(ev[:2] == ["ClickBtn Position=SettingBtn", "SelectRowPop Position=Auto"], "start-up analytics: %s" % ev)
'
echo "play_start: ok"
