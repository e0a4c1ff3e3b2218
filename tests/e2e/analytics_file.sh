#!/usr/bin/env bash
# The analytics file of a scripted run: the sound switches of the framework demo send
# "Setting_popup_sound" with the new state, in order, and the last event (sent right before quit)
# is in the file too.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat > "$tmp/run.script" <<SCRIPT
frames 3
click MusicToggle
wait 0.3
click SoundToggle
wait 0.3
click MusicToggle
quit
SCRIPT
"$bin" --headless --scene Scenes/FrameworkDemo --data-dir "$tmp/data" --script "$tmp/run.script" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "script exited $rc: $(tail -5 "$tmp/err")"
[ -f "$tmp/data/analytics.jsonl" ] || fail "no analytics.jsonl in the data folder"

python3 - "$tmp/data/analytics.jsonl" <<'PY' || exit 1
import json, re, sys
lines = [json.loads(l, object_pairs_hook=list) for l in open(sys.argv[1], encoding="utf-8")]
want = [("Setting_popup_sound", [("Action", "off")]),
        ("Setting_popup_sound", [("Action", "off")]),
        ("Setting_popup_sound", [("Action", "on")])]
got = [(dict(l)["event"], dict(l)["params"]) for l in lines]
if got != want:
    sys.exit(f"FAIL: events {got}, want {want}")
for l in lines:
    if [k for k, _ in l] != ["time", "event", "params"]:
        sys.exit(f"FAIL: members {l}")
    if not re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d", dict(l)["time"]):
        sys.exit(f"FAIL: time {dict(l)['time']}")
print("analytics file ok:", len(lines), "events")
PY
