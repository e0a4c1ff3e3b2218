#!/usr/bin/env bash
# The version line's hidden build details, and the crash button of --debug runs: it ends the
# process by a signal after its countdown; a normal run has no such button.
. "$(dirname "$0")/play_lib.bash"
ulimit -c 0  # the crash is the point; no core file
"$bin" --headless --debug --policy-agreed --seed 3 --data-dir "$tmp/data" \
  --script "$here/play_debug_crash.script" >"$tmp/crash.out" 2>"$tmp/crash.err"
rc=$?
[ "$rc" -gt 128 ] || fail "the crash button should end the process by a signal, exit $rc"
grep -q "ForceCrash" "$tmp/crash.err" || fail "no crash message: $(tail -3 "$tmp/crash.err")"
play_check '
e, d, c = dump("debug_eight"), dump("debug_details"), dump("debug_countdown")
check(e["versionDetails"] == "", "eight quick taps show nothing: %r" % e["versionDetails"])
check(d["versionDetails"].startswith("v") and " build1 Twisty desktop \n" in d["versionDetails"],
      "the ninth shows the build details: %r" % d["versionDetails"])
check(not exists("debug_survived"), "the process ended before the countdown was over")
'
"$bin" --headless --policy-agreed --seed 3 --data-dir "$tmp/data2" \
  --script "$here/play_debug_none.script" >"$tmp/none.out" 2>"$tmp/none.err"
rc=$?
[ "$rc" -eq 2 ] && grep -q "CrashBtn" "$tmp/none.err" || fail "a normal run must have no crash button (exit $rc)"
echo "play_debug: ok"
