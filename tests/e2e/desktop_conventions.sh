#!/usr/bin/env bash
# The game as a desktop citizen: GNU-style --help, --version and bad options; a clean start logs
# nothing at warning or error level; in a window (under Xvfb) the language comes from LANGUAGE,
# LC_ALL, LC_MESSAGES and LANG in that order, a relative XDG_DATA_HOME is ignored, the window has an
# icon (_NET_WM_ICON) and the desktop entry's class, and a second copy started without a terminal
# shows its reason in a message box.
set -uo pipefail
bin="$(realpath "$1")"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"

"$bin" --help >"$out/help" 2>"$out/help.err" || fail "--help exited $?"
[ -s "$out/help.err" ] && fail "--help wrote to stderr"
grep -q "^Usage: twisty " "$out/help" || fail "--help: no usage line"
grep -q "^Report bugs at <https://" "$out/help" || fail "--help: no bug-report line"
"$bin" --version >"$out/version" || fail "--version exited $?"
grep -q "^twisty [0-9]" "$out/version" || fail "--version: $(cat "$out/version")"
grep -q "^License MIT" "$out/version" || fail "--version names no licence"
for bad in --bogus "--frames 0" "--frames" stray; do
    # shellcheck disable=SC2086
    "$bin" $bad >"$out/bad.out" 2>"$out/bad.err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "'$bad' exited $rc, expected 2"
    [ -s "$out/bad.out" ] && fail "'$bad' wrote to stdout"
    [ "$(wc -l <"$out/bad.err")" -eq 2 ] || fail "'$bad': not two lines: $(cat "$out/bad.err")"
    head -1 "$out/bad.err" | grep -q "^twisty: " || fail "'$bad': $(head -1 "$out/bad.err")"
    sed -n 2p "$out/bad.err" | grep -qx "Try 'twisty --help' for more information." || fail "'$bad': no hint"
done

# A clean start says nothing alarming: no warning or error lines, and every line in English.
env -i HOME="$out/home" PATH="$PATH" "$bin" --headless --frames 120 >"$out/clean.log" 2>&1 || fail "headless start failed"
grep -E "\[(warning|error)\]" "$out/clean.log" && fail "a clean headless start logs warnings or errors"
LC_ALL=C grep -P '[^\x00-\x7F]' "$out/clean.log" && fail "log lines not in English"

source "$here/window_lib.bash"
cat >"$out/window.sh" <<'INNER'
set -uo pipefail
bin="$1"; out="$2"
fail() { echo "FAIL: $*"; exit 1; }
# Waits (up to a minute) for a shown window named Twisty other than the ids given; prints its id.
window_of() {
    for _ in $(seq 600); do
        for id in $(xwininfo -root -tree 2>/dev/null | grep -F '"Twisty"' | awk '{print $1}'); do
            case " $* " in *" $id "*) continue;; esac
            xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
mkdir -p "$out/cwd" "$out/home"
cd "$out/cwd" || exit 1
# The gettext order: LC_ALL over LC_MESSAGES over LANG, LANGUAGE over all of them.
while read -r want vars; do
    env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$out/home" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 $vars \
        XDG_DATA_HOME=relative/data "$bin" --frames 3 --policy-agreed >"$out/lang.log" 2>&1 || fail "window start ($vars)"
    grep -q "InitLanguage $want" "$out/lang.log" || fail "$vars: $(grep InitLanguage "$out/lang.log")"
    grep -E "\[(warning|error)\]" "$out/lang.log" && fail "a clean window start logs warnings or errors"
done <<'CASES'
ru-ru LC_ALL=ru_RU.UTF-8 LANG=en_US.UTF-8
ja-jp LC_MESSAGES=ja_JP.UTF-8 LANG=en_US.UTF-8
de:fr LANGUAGE=de:fr LC_ALL=ru_RU.UTF-8
CASES
[ -e "$out/cwd/relative" ] && fail "a relative XDG_DATA_HOME was used"
[ -d "$out/home/.local/share/twisty" ] || fail "no data folder under ~/.local/share"

# The first copy's window: its icon and class.
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$out/data" --policy-agreed >"$out/first.log" 2>&1 &
first=$!
id=$(window_of) || fail "no game window"
xprop -id "$id" WM_CLASS | grep -q '"org.twistygame.twisty"' || fail "window class: $(xprop -id "$id" WM_CLASS)"
for _ in $(seq 100); do
    icon=$(xprop -id "$id" _NET_WM_ICON | head -c 200)
    echo "$icon" | grep -q "Icon (128 x 128)" && break
    sleep 0.1
done
echo "$icon" | grep -q "Icon (128 x 128)" || fail "window icon: $icon"
# A second copy on the same folder, started as a menu starts it (no terminal): a message box.
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$out/data" --policy-agreed >"$out/second.log" 2>&1 </dev/null &
second=$!
box=$(window_of "$id") || fail "no message box from the second copy: $(cat "$out/second.log")"
grep -q "is in use by another copy" "$out/second.log" || fail "second copy: $(cat "$out/second.log")"
kill -0 "$second" 2>/dev/null || fail "the second copy did not wait for the box to be read"
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
xwininfo -id "$box" | grep -q "Width: [1-9][0-9]\{0,2\}$" || fail "the message box is wider than 999 pixels"
# The box waits for its button; SIGTERM only queues a quit event that the box does not read.
{ kill -KILL "$second"; wait "$second"; } 2>/dev/null
kill "$first"
wait "$first"
exit 0
INNER
xrun bash "$out/window.sh" "$bin" "$out" || fail "window checks failed"
echo "desktop_conventions: ok"
