#!/usr/bin/env bash
# `make install DESTDIR=...` and `make deb`: the binary, the resources, the desktop entry, the hicolor
# icons and valid AppStream metainfo are where a desktop looks for them, and the installed game starts
# (it finds its resources relative to itself), also from an extracted copy of the package.
set -uo pipefail
build="$(cd "$2" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
id=org.twistygame.Twisty

check_tree() {  # ROOT PREFIX
    local root="$1" p="$2"
    [ -x "$root$p/bin/twisty" ] || fail "no binary in $root$p/bin"
    for f in Language/language_en.txt Fonts/latin.ttf Skins/skin_001_001.png Scenes/Start.json; do
        [ -f "$root$p/share/twisty/resources/$f" ] || fail "resource $f missing under $root$p/share/twisty"
    done
    [ -f "$root$p/share/applications/$id.desktop" ] || fail "no desktop entry"
    grep -q '^Exec=twisty$' "$root$p/share/applications/$id.desktop" || fail "desktop entry runs something else"
    for s in 48 64 128 256 512; do
        local icon="$root$p/share/icons/hicolor/${s}x$s/apps/$id.png"
        [ -f "$icon" ] || fail "no ${s}px icon"
        python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); sys.exit(0 if struct.unpack('>II', d[16:24]) == ($s, $s) else 1)" "$icon" \
            || fail "the ${s}px icon has another size"
    done
    appstreamcli validate --no-net --pedantic "$root$p/share/metainfo/$id.metainfo.xml" >"$tmp/as.txt" 2>&1 \
        || fail "metainfo: $(cat "$tmp/as.txt")"
    # Started from the installed tree, away from the build folder.
    mkdir -p "$tmp/data"
    (cd / && "$root$p/bin/twisty" --headless --frames 30 --data-dir "$tmp/data" >"$tmp/run.out" 2>&1) \
        || fail "the installed game did not run: $(tail -5 "$tmp/run.out")"
    grep -q "cannot load the scene" "$tmp/run.out" && fail "the installed game found no resources"
    return 0
}

DESTDIR="$tmp/stage" cmake --install "$build" --prefix /usr >"$tmp/install.out" 2>&1 || fail "install: $(tail -5 "$tmp/install.out")"
check_tree "$tmp/stage" /usr

(cd "$build" && cpack -G DEB -B "$tmp/deb" >"$tmp/cpack.out" 2>&1) || fail "cpack: $(tail -5 "$tmp/cpack.out")"
deb="$(ls "$tmp"/deb/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "no package written"
dpkg-deb -c "$deb" >"$tmp/list.txt" || fail "not a Debian package"
for f in ./usr/bin/twisty ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/twisty/resources/Language/language_en.txt; do
    grep -q " $f\$" "$tmp/list.txt" || fail "package lacks $f"
done
dpkg-deb -f "$deb" Package Version Depends >"$tmp/fields.txt"
grep -q '^Package: twisty$' "$tmp/fields.txt" || fail "package name: $(cat "$tmp/fields.txt")"
grep -q '^Depends:.*libsdl2' "$tmp/fields.txt" || fail "the package does not depend on SDL: $(cat "$tmp/fields.txt")"
rm -rf "$tmp/data"
dpkg-deb -x "$deb" "$tmp/extracted" || fail "cannot extract"
check_tree "$tmp/extracted" /usr
echo "install_deb: ok"
