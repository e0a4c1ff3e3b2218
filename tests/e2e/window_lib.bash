# Shared by the real-window tests (sourced, not a test of its own): the environment for a window
# under Xvfb with software GL and no sound device, and xrun, which runs a command in such a window.
# The caller sets $out to a temporary folder first.
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
# Under the sanitizers: the GL driver's compiled code and D-Bus (through SDL) leak at exit, outside our
# code; our own leaks are caught by the headless suites, so leak checks are off for these windows.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

if ! command -v xvfb-run >/dev/null; then
  echo "$(basename "$0"): xvfb-run is missing (scripts/deps installs it)" >&2
  exit 1
fi

# xvfb-run -a can lose a race for a display number with another test starting at the same moment.
# The command's own exit code is kept in a file: xvfb-run can end with its own code (5) when removing
# its temporary folder fails under load, after the command has run.
xrun() {
  local try rc
  for try in 1 2 3; do
    rc=0
    rm -f "$out/xrun.rc"
    XRUN_RC="$out/xrun.rc" timeout 180 xvfb-run -a -s "-screen 0 720x1280x24" \
      bash -c '"$@"; echo $? >"$XRUN_RC"' xrun "$@" 2>"$out/xvfb.err" || rc=$?
    cat "$out/xvfb.err" >&2
    [ -s "$out/xrun.rc" ] && return "$(cat "$out/xrun.rc")"
    grep -q "Xvfb failed to start" "$out/xvfb.err" || return "$rc"
    sleep "$try"
  done
  return 1
}
