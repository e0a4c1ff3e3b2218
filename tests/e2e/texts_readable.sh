#!/usr/bin/env bash
# Every screen and popup in all ten languages at 360x640 and 540x960, headless with the window's
# fonts: no visible text below 11 px on the small phone, none cut or running past its rect, and
# text on buttons at a contrast of 4.5:1 or more (see texts_readable.py).
# usage: texts_readable.sh TWISTY_BINARY BUILD_DIR
set -euo pipefail
exec python3 "$(dirname "$0")/texts_readable.py" "$1" "$2"
