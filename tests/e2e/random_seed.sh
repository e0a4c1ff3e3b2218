#!/usr/bin/env bash
# Without --seed every start draws its own random stream (the first scramble differs from start to
# start); with --seed N two starts draw the same one.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$tmp/walk.script" <<'SCRIPT'
wait 0.5
key ctrl+s
wait 3
dump scrambled.json
quit
SCRIPT
cd "$tmp" || fail "no temp folder"
scramble() {  # name, extra arguments
    local n=$1
    shift
    "$bin" --headless --scene Scenes/Game --policy-agreed --data-dir "$tmp/data_$n" --script "$tmp/walk.script" "$@" \
        >"$tmp/out_$n" 2>"$tmp/err_$n" || fail "run $n: $(cat "$tmp/err_$n")"
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["lastScramble"])' scrambled.json
}
a=$(scramble a) b=$(scramble b) c=$(scramble c)
[ -n "$a" ] || fail "no scramble was made"
[ "$a" != "$b" ] || [ "$b" != "$c" ] || fail "three starts drew the same scramble: $a"
s1=$(scramble s1 --seed 5) s2=$(scramble s2 --seed 5)
[ "$s1" = "$s2" ] || fail "--seed 5 twice gave '$s1' and '$s2'"
echo "random_seed: ok"
