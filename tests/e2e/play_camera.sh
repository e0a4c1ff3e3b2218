#!/usr/bin/env bash
# The settings popup's camera switch: limited (180) then free (360) again, each press resetting the
# view and sending its analytics event (the sound switches are pressed too, as a smoke check).
. "$(dirname "$0")/play_lib.bash"
play_run play_camera '{"NewRotateTip": 1}'
play_check '
o, a, b = dump("orbited"), dump("mode1"), dump("mode2")
check(not o["rotateByCamera"] and abs(o["yaw"] - 45) > 5, "free orbit to start, the view turned by a drag")
check(a["rotateByCamera"] and a["yaw"] == 45 and a["pitch"] == 30, "first press: limited, the view reset")
check(not b["rotateByCamera"] and b["yaw"] == 45, "second press: free again")
cam = [e for e in events("ClickBtn") if "SetCame" in e]
check(cam == ["ClickBtn Position=SetCame_180", "ClickBtn Position=SetCame_360"], "camera events: %s" % cam)
check(prefs().get("rotateByCamera") == -1, "the mode is saved: %s" % prefs())
'
echo "play_camera: ok"
