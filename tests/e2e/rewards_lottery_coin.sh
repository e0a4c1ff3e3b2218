#!/usr/bin/env bash
# A coin prize of the lottery wheel (from a test table) goes through the gold bar: saved at once,
# counted on the label after the effect delay, and shown again on the next start.
. "$(dirname "$0")/play_lib.bash"
play_run rewards_lottery_coin '{"NewRotateTip": 1, "DailyRewardTime": "9999-01-01 00:00:00"}'
play_run rewards_lottery_coin_later
play_check '
def bar(d, name):
    return next((b for b in d["bars"]["currency"] if b["name"] == name), None)
o, l, c, n = dump("coin_open"), dump("coin_landed"), dump("coin_counted"), dump("coin_later")
g, m = bar(o, "Gold"), bar(o, "Gem")
check(g and g["active"] and g["saved"] == 0 and g["text"] == "0", "the gold bar shows while coins are in play: %s" % g)
check(m and not m["active"], "no gem prize, no gem bar: %s" % m)
g = bar(l, "Gold")
check(g["saved"] == 50 and g["target"] == 50, "the prize is saved at once: %s" % g)
g = bar(c, "Gold")
check(g["shown"] == 50 and g["text"] == "50", "the label counted up to it: %s" % g)
g = bar(n, "Gold")
check(g["saved"] == 50 and g["text"] == "50", "the next start shows the saved coins: %s" % g)
'
echo "rewards_lottery_coin: ok"
