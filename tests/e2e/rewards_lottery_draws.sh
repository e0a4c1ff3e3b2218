#!/usr/bin/env bash
# The lottery wheel through the real game: the free first draw spins to its slot and awards it, the
# spin's mask keeps the close button out, a watched video gives one more draw, and the counters,
# skins and analytics end where they should.
. "$(dirname "$0")/play_lib.bash"
play_run rewards_lottery_draws '{"NewRotateTip": 1, "DailyRewardTime": "9999-01-01 00:00:00"}'
play_check '
s, o, sp, f = dump("start"), dump("open"), dump("spinning"), dump("free")
v, vd, c = dump("video"), dump("video_done"), dump("closed")
L = s["lottery"]
check(L["count"] == 1 and L["dailyRv"] == 8 and L["redPoint"] and not L["once"], "fresh install: one free draw, 8 videos: %s" % L)
check(len(set(L["slots"])) == 8 and min(L["slots"]) >= 2, "eight different skins on the slots: %s" % L["slots"])
P = o["lotteryPopup"]
check(o["popups"] == ["GameLotteryPopup"] and P["ticket"] and not P["video"] and not P["noVideo"], "opened on the ticket")
check(P["ticketText"].endswith("（1/1）") and P["marks"] == [False] * 6, "label and open marks: %s" % P)
SP = sp["lotteryPopup"]
check(SP["spinning"] and SP["mask"] and SP["video"] and not SP["ticket"], "spinning behind the mask, action area on videos")
check(SP["marks"] == [True] + [False] * 5 and sp["lottery"]["count"] == 0 and sp["lottery"]["once"], "draw counted at the click")
F = f["lotteryPopup"]
g = F["drawn"]
check(f["popups"] == ["GameLotteryPopup"], "the close click during the spin was held back")
check(not F["spinning"] and not F["mask"] and abs(F["angle"] - (-1800 - 45 * g)) < 1e-3, "stopped on slot %d: %s" % (g, F["angle"]))
V = v["lotteryPopup"]
check(V["spinning"] and v["lottery"]["dailyRv"] == 7 and v["lottery"]["count"] == 0, "a watched video draws at once")
g2 = vd["lotteryPopup"]["drawn"]
check(abs(vd["lotteryPopup"]["angle"] - (-1800 - 45 * g2)) < 1e-3 and vd["lottery"]["progress"] == 2, "second spin ends on its slot")
check(c["popups"] == [] and c["lottery"]["redPoint"], "closed; video draws left keep the red point")
p = prefs()
for slot in {g, g2}:
    skin = L["slots"][slot]
    check(p.get("SkinSaveKey_%d" % skin, 0) >= 1, "slot %d gave skin %d" % (slot, skin))
check(events("Lucky_draw_Count") == ["Lucky_draw_Count"] * 2, "two draws reported")
check(events("Lucky_draw_Specific_Count") == ["Lucky_draw_Specific_Count Count=%d" % g, "Lucky_draw_Specific_Count Count=%d" % g2], "slots reported")
check(events("Main_interface_lucky_show", "Main_interface_lucky_close", "Main_interface_lucky_rv") ==
      ["Main_interface_lucky_show", "Main_interface_lucky_rv", "Main_interface_lucky_close"], "show, video click, close")
check("ClickBtn Position=LotteryBtn" in events("ClickBtn"), "button reported")
check(events("Lucky_draw_Seven") == [], "no grand-prize cycle yet")
'
echo "rewards_lottery_draws: ok"
