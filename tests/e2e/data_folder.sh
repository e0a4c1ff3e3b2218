#!/usr/bin/env bash
# One copy of the game per data folder: a second copy on the same folder says so and stops without
# touching the first one's files; copies on their own folders run side by side. A start also clears
# temp files that a killed write left behind.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
scene=(--scene Scenes/Game)

mkdir -p "$tmp/a" "$tmp/b"
printf 'half a save' > "$tmp/a/.PlayerDatas.data.tmp-k1ll3d"
# The first copy stays up (a long wait) until it is killed.
printf 'frames 1\ndump %s\nwait 100000\n' "$tmp/a.json" > "$tmp/long.txt"
"$bin" --headless "${scene[@]}" --data-dir "$tmp/a" --script "$tmp/long.txt" >"$tmp/first.out" 2>&1 &
first=$!
for _ in $(seq 100); do [ -s "$tmp/a.json" ] && break; sleep 0.1; done
[ -s "$tmp/a.json" ] || fail "the first copy did not start: $(cat "$tmp/first.out")"
[ ! -e "$tmp/a/.PlayerDatas.data.tmp-k1ll3d" ] || fail "a stale temp file was left"
before=$(ls -l --time-style=full-iso "$tmp/a")

printf 'frames 2\nquit\n' > "$tmp/short.txt"
"$bin" --headless "${scene[@]}" --data-dir "$tmp/a" --script "$tmp/short.txt" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a second copy on the same folder exited $rc, expected 1"
grep -q "the data folder '$tmp/a' is in use by another copy of the game" "$tmp/err" ||
  fail "no clear message: $(cat "$tmp/err")"
[ "$(ls -l --time-style=full-iso "$tmp/a")" = "$before" ] || fail "the second copy changed the first one's files"

"$bin" --headless "${scene[@]}" --data-dir "$tmp/b" --script "$tmp/short.txt" >"$tmp/out" 2>"$tmp/err" ||
  fail "a copy on another folder failed: $(cat "$tmp/err")"

kill "$first"
wait "$first" 2>/dev/null
first=""
# Once the first copy is gone the folder is free again.
"$bin" --headless "${scene[@]}" --data-dir "$tmp/a" --script "$tmp/short.txt" >"$tmp/out" 2>"$tmp/err" ||
  fail "the folder stayed locked: $(cat "$tmp/err")"
# A folder in the lock's place locks all the same: a second copy is kept out.
mkdir -p "$tmp/c/.twisty.lock"
"$bin" --headless "${scene[@]}" --data-dir "$tmp/c" --script "$tmp/long.txt" >"$tmp/first.out" 2>&1 &
first=$!
rm -f "$tmp/a.json"
for _ in $(seq 100); do [ -s "$tmp/a.json" ] && break; sleep 0.1; done
[ -s "$tmp/a.json" ] || fail "a copy with a folder as its lock did not start: $(cat "$tmp/first.out")"
"$bin" --headless "${scene[@]}" --data-dir "$tmp/c" --script "$tmp/short.txt" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a second copy beside a folder lock exited $rc, expected 1"
grep -q "is in use by another copy of the game" "$tmp/err" || fail "no clear message: $(cat "$tmp/err")"
kill "$first"
wait "$first" 2>/dev/null
first=""
# A lock that cannot be taken at all stops the start with a message, exit code 1.
mkdir -p "$tmp/d"
ln -s "$tmp/d/missing/lock" "$tmp/d/.twisty.lock"
"$bin" --headless "${scene[@]}" --data-dir "$tmp/d" --script "$tmp/short.txt" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a start without a lock exited $rc, expected 1"
grep -q "the data folder '$tmp/d' cannot be locked" "$tmp/err" || fail "no clear message: $(cat "$tmp/err")"
[ ! -e "$tmp/d/PlayerDatas.data" ] || fail "a start without the lock wrote the save"
echo "data_folder: ok"
