# Shared by the play_*.sh tests: run the game headless on a script in a temp folder, then check the
# dumps with python3. Usage in a test:  . "$(dirname "$0")/play_lib.bash"; play_run NAME [PREFS_JSON]
set -uo pipefail
bin="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$tmp" || fail "no temp folder"
mkdir -p "$tmp/data"

# play_run SCRIPT [PREFS_JSON]: runs tests/e2e/SCRIPT.script in $tmp with data folder $tmp/data,
# seeding the engine preferences first when given (they then replace what is there). The privacy
# consent counts as given unless the test sets play_consent=ask first.
play_consent=agreed
play_run() {
    local name="$1"
    if [ $# -ge 2 ]; then printf '%s\n' "$2" >"$tmp/data/prefs.json"; fi
    # The play tests are about the cube and its screen: the day's login reward counts as claimed
    # (unless a test seeds its own due time), so its popup does not open by itself between steps.
    python3 - "$tmp/data/prefs.json" <<'PY' || fail "cannot seed the prefs"
import json, os, sys
path = sys.argv[1]
p = json.load(open(path, encoding="utf-8")) if os.path.exists(path) else {}
p.setdefault("DailyRewardTime", "2999-01-01 00:00:00")
json.dump(p, open(path, "w", encoding="utf-8"), indent=1)
PY
    local consent=()
    [ "$play_consent" = ask ] || consent=(--policy-agreed)
    "$bin" --headless --seed 3 "${consent[@]}" --data-dir "$tmp/data" --script "$here/$name.script" >"$tmp/$name.out" 2>"$tmp/$name.err"
    local rc=$?
    [ "$rc" -eq 0 ] || fail "$name exited $rc: $(tail -5 "$tmp/$name.err")"
}

# play_check 'python code': runs the checks with helpers dump(name), events(prefix), prefs(), check().
play_check() {
    python3 - "$tmp" "$1" <<'PY' || exit 1
import json, math, os, sys
tmp, code = sys.argv[1], sys.argv[2]
def dump(name):
    with open(os.path.join(tmp, name + ".json"), encoding="utf-8") as f:
        return json.load(f)
def exists(name):
    return os.path.exists(os.path.join(tmp, name + ".json"))
def events(*names):
    out = []
    path = os.path.join(tmp, "data", "analytics.jsonl")
    if not os.path.exists(path):
        return out
    for line in open(path, encoding="utf-8"):
        e = json.loads(line)
        if not names or e["event"] in names:
            out.append(" ".join([e["event"]] + ["%s=%s" % kv for kv in e["params"].items()]))
    return out
def prefs():
    with open(os.path.join(tmp, "data", "prefs.json"), encoding="utf-8") as f:
        return json.load(f)
def places(d):
    return [tuple(c["pos"]) for c in d["cubies"]]
def moved(a, b):
    return max(math.dist(p, q) for p, q in zip(places(a), places(b)))
errors = []
def check(cond, what):
    if not cond:
        errors.append(what)
exec(code)
if errors:
    print("FAIL:\n  " + "\n  ".join(errors))
    sys.exit(1)
PY
}
