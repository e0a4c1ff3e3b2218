#!/usr/bin/env bash
# The road of one rewarded video through the real binary and its boot: a video closed early earns
# nothing, one watched to the end earns the reward, a failed load makes the next click a not-ready
# click; the analytics file tells the three apart.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat > "$tmp/run.script" <<SCRIPT
ads latency 0.3
ads video 2
wait 1
click DemoRvBtn
wait 1
click AdsCloseBtn
wait 3
dump $tmp/early.json
click DemoRvBtn
wait 2.5
ads fail-load on
click AdsCloseBtn
wait 3
dump $tmp/watched.json
click DemoRvBtn
wait 0.5
dump $tmp/failed.json
quit
SCRIPT
"$bin" --headless --scene _Ads/AdsDemo --data-dir "$tmp/data" --script "$tmp/run.script" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "script exited $rc: $(tail -5 "$tmp/err")"

python3 - "$tmp" <<'PY' || exit 1
import json, sys
tmp = sys.argv[1]
def ads(name):
    return json.load(open(f"{tmp}/{name}.json"))["ads"]
early, watched, failed = ads("early"), ads("watched"), ads("failed")
problems = []
def check(what, got, want):
    if got != want:
        problems.append(f"{what}: got {got!r}, want {want!r}")
check("early: videos shown", early["videosShown"], 1)
check("early: rewards", early["rewardsGranted"], 0)
check("early: ready again", early["rvReady"], True)
check("watched: videos shown", watched["videosShown"], 2)
check("watched: rewards", watched["rewardsGranted"], 1)
check("failed: ready", failed["rvReady"], False)
check("failed: state", failed["rvState"], "LoadFailed")
check("failed: videos shown", failed["videosShown"], 2)
events = []
for line in open(f"{tmp}/data/analytics.jsonl", encoding="utf-8"):
    e = json.loads(line)
    if e["event"].startswith("RV_"):
        events.append(" ".join([e["event"]] + [f"{k}={v}" for k, v in e["params"].items()]))
want = [
    "RV_request Position=DemoRvBtn",
    "RV_show_fail Position=DemoRvBtn Reason=SDKCallback",
    "RV_request Position=DemoRvBtn",
    "RV_played_complete Position=DemoRvBtn",
    "RV_request Position=DemoRvBtn",
    "RV_show_fail Position=DemoRvBtn Reason=ClickNotReady",
]
check("analytics", events, want)
if problems:
    print("FAIL: " + "; ".join(problems))
    sys.exit(1)
PY
echo "ads_video: ok"
