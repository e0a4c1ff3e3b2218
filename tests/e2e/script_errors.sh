#!/usr/bin/env bash
# The real binary with --headless --script: a bad line stops it before it runs (exit 2, naming the
# line); a good script runs, writes its dump and quits with 0.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The runs that start the game use the bare play scene (no start-up popups): this checks the script.
scene=(--scene Scenes/Game)

printf 'frames 2\n# fine so far\nfrobnicate 3\nquit\n' > "$tmp/bad.txt"
"$bin" --headless --data-dir "$tmp/data" --script "$tmp/bad.txt" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 2 ] || fail "bad script exited $rc, expected 2"
grep -q "script:3: unknown command 'frobnicate'" "$tmp/err" || fail "no line number in: $(cat "$tmp/err")"
[ ! -e "$tmp/data/prefs.json" ] || fail "the bad script ran"

printf 'frames 3\nclick NoSuchButton\n' > "$tmp/missing.txt"
"$bin" --headless "${scene[@]}" --data-dir "$tmp/data" --script "$tmp/missing.txt" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 2 ] || fail "missing button exited $rc, expected 2"
grep -q "script:2: click: no visible button named 'NoSuchButton'" "$tmp/err" || fail "runtime error: $(cat "$tmp/err")"

# A button the player could not press fails its line, naming why: scrolled out of the size list's
# view at start, covered by the lucky spin's mask while it spins. Nothing is pressed in its place.
refused() {  # name, script, expected message
  mkdir -p "$tmp/r_$1"
  printf '{"NewRotateTip": 1, "DailyRewardTime": "9999-01-01 00:00:00"}' > "$tmp/r_$1/prefs.json"
  printf "$2" "$tmp/r_$1.json" > "$tmp/$1.txt"
  "$bin" --headless --seed 3 --policy-agreed --data-dir "$tmp/r_$1" --script "$tmp/$1.txt" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "$1 exited $rc, expected 2: $(tail -3 "$tmp/err")"
  grep -q "$3" "$tmp/err" || fail "$1: $(grep script: "$tmp/err")"
}
refused scrolled 'wait 0.5\ndump %s\nclick RowItem_8\n' "script:3: click: 'RowItem_8' cannot be pressed at [0-9]* [0-9]*: it is scrolled out of its view"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if 'GameSelectRowPopup' in d['popups'] else 1)" \
  "$tmp/r_scrolled.json" || fail "the size popup was not open"
# The dump's texts name, for a label on a button, the name that click takes.
python3 - "$tmp/r_scrolled.json" <<'PY' || fail "the dump's texts do not name their buttons"
import json, sys
texts = {t["path"].split("/", 1)[1]: t for t in json.load(open(sys.argv[1]))["texts"]}
start = texts["Boot/UICamera/PopupRoot/GameSelectRowPopup/Panel/StartBtn/Label"]
assert start["button"] == "SelectRowStartBtn", start
assert texts["Game/Canvas/SafeArea/Right_1/SettingsBtn/Label"]["button"] == "SettingBtn"
assert all("button" not in t for t in texts.values() if not t["onButton"])
PY
refused covered 'wait 0.5\nclick SelectRowStartBtn\nwait 0.8\nclick LotteryBtn\nwait 0.6\nclick TicketBtn\nwait 0.3\nclick CloseBtn\n' \
  "script:8: click: 'CloseBtn' cannot be pressed at [0-9]* [0-9]*: it is covered by '.*SpinMask'"

printf 'frames 5\nwait 0.25\ndump %s\nquit\nframes 1000000\n' "$tmp/state.json" > "$tmp/good.txt"
"$bin" --headless "${scene[@]}" --data-dir "$tmp/data" --script "$tmp/good.txt" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "good script exited $rc: $(cat "$tmp/err")"
[ -s "$tmp/state.json" ] || fail "no dump written"
grep -q '"frame": 20' "$tmp/state.json" || fail "dump frame: $(cat "$tmp/state.json")"
grep -q '"time":' "$tmp/state.json" || fail "dump has no time"

# A folder is no script.
"$bin" --headless "${scene[@]}" --data-dir "$tmp/data" --script "$tmp" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 2 ] || fail "--script DIR exited $rc, expected 2"
grep -q "is a folder, not a script file" "$tmp/err" || fail "--script DIR: $(cat "$tmp/err")"

"$bin" --frames 0 >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] || fail "bad command line did not exit 2"
grep -q "^Try 'twisty --help'" "$tmp/err" || fail "no hint at --help on a bad command line"
"$bin" --version | grep -q "^twisty [0-9]" || fail "--version"

"$bin" --headless "${scene[@]}" --data-dir "$tmp/data" --frames 3 --screenshot "$tmp/x.png" >/dev/null 2>&1
[ $? -eq 0 ] || fail "--frames run failed"
echo "script_errors: ok"
