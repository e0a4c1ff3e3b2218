#!/usr/bin/env bash
# The layering holds in src/, and the check refuses each kind of include that breaks it: a layer
# including one above it, SDL or OpenGL outside the window backends, the engine reaching into a
# backend, the headless backend reaching into the window one.
# usage: layering.sh TWISTY_BINARY BUILD_DIR   (neither is used)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
check=$root/scripts/check_layers
"$check" "$root/src" >/dev/null

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
plant() {  # plant FILE LINE: a one-line source file in a fresh tree; the check must fail on it
  rm -rf "$tree/src"
  mkdir -p "$tree/src/$(dirname "$1")"
  printf '%s\n' "$2" >"$tree/src/$1"
  if "$check" "$tree/src" >"$tree/out" 2>&1; then
    echo "FAIL: not refused: $1: $2"
    exit 1
  fi
  grep -q "$1:1:" "$tree/out" || { echo "FAIL: the message does not name $1:1"; cat "$tree/out"; exit 1; }
}
plant cube/GameThing.h '#include "rewards/GameLotteryPopup.h"'
plant data/GameThing.cpp '#include "framework/KivDialogManager.h"'
plant platform/scene/Thing.cpp '#include "app/App.h"'
plant framework/Thing.cpp '#include <SDL.h>'
plant platform/render/Thing.cpp '#include <epoxy/gl.h>'
plant platform/ui/Thing.cpp '#include "platform/backends/sdl/SdlBackend.h"'
plant platform/backends/headless/Thing.cpp '#include "platform/backends/gl/GlRenderer.h"'
plant platform/backends/gl/Thing.cpp '#include <SDL.h>'

# What the layering allows passes.
rm -rf "$tree/src" && mkdir -p "$tree/src/rewards" "$tree/src/platform/backends/sdl"
printf '#include "cube/GameManager.h"\n#include "platform/Engine.h"\n' >"$tree/src/rewards/Ok.cpp"
printf '#include <SDL.h>\n#include "platform/backends/gl/GlRenderer.h"\n' >"$tree/src/platform/backends/sdl/Ok.cpp"
"$check" "$tree/src" >/dev/null
echo "layering: ok"
