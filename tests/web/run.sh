#!/usr/bin/env bash
# The browser tests of the web build, when there is one (make web); puppeteer-core is installed
# from the lock file on the first run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$1"
if [ ! -f "$site/twisty.wasm" ]; then
    echo "no web build in $site (make web): skipped"
    exit 77
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
exec node "$here/browser_test.js" "$@"
