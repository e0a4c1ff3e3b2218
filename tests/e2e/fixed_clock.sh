#!/usr/bin/env bash
# --clock: a bad date-time is refused with a clear message (exit 2) before anything starts; a good one
# is the local date-time the game sees, moved on by the frames (1/60 s each) and advance-clock only,
# so two runs write the same analytics file to the second.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for bad in 2026-13-01T10:00:00 2026-02-29T10:00:00 "2026-01-05T10:00" yesterday ""; do
  "$bin" --headless --clock "$bad" --data-dir "$tmp/bad" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "--clock '$bad' exited $rc, expected 2"
  grep -q -- "--clock: expected a date-time YYYY-MM-DDTHH:MM:SS (years 1970 to 9998), got '$bad'" "$tmp/err" ||
    grep -q -- "--clock needs a value" "$tmp/err" || fail "--clock '$bad': $(head -1 "$tmp/err")"
  [ ! -e "$tmp/bad" ] || fail "--clock '$bad' started the game"
done

# Sound switches send an event each; between them a second of frames, a wait and a day.
cat > "$tmp/run.script" <<SCRIPT
frames 2
click MusicToggle
frames 60
click MusicToggle
wait 1.5
click MusicToggle
advance-clock 86400
wait 0.5
click MusicToggle
quit
SCRIPT
for run in 1 2; do
  "$bin" --headless --clock 2026-01-05T10:00:00 --scene Scenes/FrameworkDemo --data-dir "$tmp/d$run" \
    --script "$tmp/run.script" >"$tmp/out" 2>"$tmp/err" || fail "run $run: $(tail -3 "$tmp/err")"
done
times=$(python3 -c 'import json,sys; print(" ".join(json.loads(l)["time"] for l in open(sys.argv[1])))' \
  "$tmp/d1/analytics.jsonl")
# frame 3 (0.05 s), frame 65 (1.08 s), 2.6 s, and a day and 3.1 s later
[ "$times" = "2026-01-05T10:00:00 2026-01-05T10:00:01 2026-01-05T10:00:02 2026-01-06T10:00:03" ] ||
  fail "event times: $times"
cmp -s "$tmp/d1/analytics.jsonl" "$tmp/d2/analytics.jsonl" || fail "two runs on the same clock differ"
echo "fixed_clock: ok"
