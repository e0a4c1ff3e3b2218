#!/usr/bin/env bash
# Pause and resume: a splash ad only after more than five minutes away, and only when one is ready.
. "$(dirname "$0")/play_lib.bash"
play_run play_splash '{"NewRotateTip": 1}'
play_check '
r, f, s = dump("ready"), dump("four"), dump("six")
check(r["ads"]["splashReady"] and r["ads"]["splashShown"] == 0, "a splash is ready, none shown at start")
check(f["ads"]["splashShown"] == 0, "4 minutes away: no splash")
check(s["ads"]["splashShown"] == 1, "6 minutes away: a splash")
check(events("SplashAdShow") == ["SplashAdShow Position=BackApp"], "analytics: %s" % events("SplashAdShow"))
'
echo "play_splash: ok"
