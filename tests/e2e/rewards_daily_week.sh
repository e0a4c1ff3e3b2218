#!/usr/bin/env bash
# Seven daily claims over nine calendar days with advance-clock: the counter, the midnight rule,
# the seventh day's three skins and the next cycle.
. "$(dirname "$0")/play_lib.bash"
play_run rewards_daily_week '{"NewRotateTip": 1, "DailyRewardTime": ""}'
play_check '
d1, c1, due2, d3, d7, done, nxt = (dump(n) for n in
    ("day1", "day1_claimed", "day2_due", "day3", "day7", "week_done", "next_cycle"))
check(d1["popups"] == ["GameDailyReWardPopup"], "fresh install: the popup opens by itself: %s" % d1["popups"])
days = d1["dailyPopup"]
check([x["current"] for x in days] == [True] + [False] * 6, "day 1 is current: %s" % days)
check(days[0]["skins"] == [2] and len(days[6]["skins"]) == 3, "day 1 gives skin 2, day 7 three: %s" % days)
check(c1["popups"] == [] and not c1["redPoints"]["daily"], "claimed: closed, no mark")
check(due2["popups"] == [] and due2["redPoints"]["daily"], "the next day: the mark, no popup by itself")
check([x["current"] for x in d3["dailyPopup"]].index(True) == 2, "after two skipped days the next is day 3")
check([x["claimed"] for x in d7["dailyPopup"]] == [True] * 6 + [False], "day 7 current: %s" % d7["dailyPopup"])
p = prefs()
check(p["CurLogInDay"] == 7, "seven claims: %s" % p.get("CurLogInDay"))
seventh = d7["dailyPopup"][6]["skins"]
for s in [2] + seventh:
    check(p.get("SkinSaveKey_%d" % s, 0) >= 1, "skin %d was given" % s)
check(done["popups"] == [], "the week is done")
cyc = nxt["dailyPopup"]
check([x["current"] for x in cyc][0] and not any(x["claimed"] for x in cyc), "a new cycle starts at day 1: %s" % cyc)
check(cyc[0]["skins"] == [seventh[-1]], "the next cycle starts at the last skin given: %s" % cyc[0])
ev = events("Main_Daily_login_show", "Main_Daily_login_ck")
check(ev.count("Main_Daily_login_ck") == 7, "seven claim events: %s" % ev)
'
echo "rewards_daily_week: ok"
