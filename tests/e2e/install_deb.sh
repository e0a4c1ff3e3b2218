#!/usr/bin/env bash
# `make install DESTDIR=...` and `make deb`: the game in games/ with its data in share/games/twisty,
# the fonts as links to the font packages' files, the desktop entry, the hicolor icons, valid
# AppStream metainfo, the manual page and the copyright file are where a desktop and Debian look for
# them; the installed binary is stripped and the installed game starts (it finds its resources
# relative to itself), also from an extracted copy of the package. The package passes lintian (when
# installed) with no error or warning, and depends on the font packages.
set -uo pipefail
build="$(cd "$2" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
id=org.twistygame.twisty

check_tree() {  # ROOT PREFIX
    local root="$1" p="$2" data="$1$2/share/games/twisty/resources"
    [ -x "$root$p/games/twisty" ] || fail "no binary in $root$p/games"
    [ -e "$root$p/bin/twisty" ] && fail "a binary in bin/ as well"
    file -L "$root$p/games/twisty" | grep -q "not stripped" && fail "the installed binary is not stripped"
    for f in Language/language_en.txt Skins/skin_001_001.png Scenes/Start.json; do
        [ -f "$data/$f" ] || fail "resource $f missing under $data"
    done
    for f in cjk latin latin_bold; do
        [ -L "$data/Fonts/$f.ttf" ] || fail "Fonts/$f.ttf is no link to a font package's file"
        # Relative within /usr, as Debian wants; it resolves once the font package is installed.
        case "$(readlink "$data/Fonts/$f.ttf")" in /*) fail "Fonts/$f.ttf links absolutely";; esac
        [ -f "$(realpath -m "$p/share/games/twisty/resources/Fonts/$(readlink "$data/Fonts/$f.ttf")")" ] \
            || fail "Fonts/$f.ttf links to a missing file: $(readlink "$data/Fonts/$f.ttf")"
    done
    [ -f "$root$p/share/doc/twisty/copyright" ] || fail "no copyright file"
    grep -q "^License: Expat" "$root$p/share/doc/twisty/copyright" || fail "the copyright file names no licence"
    gzip -t "$root$p/share/man/man6/twisty.6.gz" || fail "no manual page"
    zcat "$root$p/share/man/man6/twisty.6.gz" | grep -q "^\.TH TWISTY 6" || fail "the manual page has no title"
    [ -f "$root$p/share/applications/$id.desktop" ] || fail "no desktop entry"
    grep -q '^Exec=twisty$' "$root$p/share/applications/$id.desktop" || fail "desktop entry runs something else"
    desktop-file-validate "$root$p/share/applications/$id.desktop" >"$tmp/dfv.txt" 2>&1 \
        && [ ! -s "$tmp/dfv.txt" ] || fail "desktop entry: $(cat "$tmp/dfv.txt")"
    for s in 48 64 128 256 512; do
        local icon="$root$p/share/icons/hicolor/${s}x$s/apps/$id.png"
        [ -f "$icon" ] || fail "no ${s}px icon"
        python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); sys.exit(0 if struct.unpack('>II', d[16:24]) == ($s, $s) else 1)" "$icon" \
            || fail "the ${s}px icon has another size"
    done
    appstreamcli validate --no-net --pedantic "$root$p/share/metainfo/$id.metainfo.xml" >"$tmp/as.txt" 2>&1 \
        || fail "metainfo: $(cat "$tmp/as.txt")"
    grep -q "Validation was successful.$" "$tmp/as.txt" || fail "metainfo (pedantic): $(cat "$tmp/as.txt")"
    # Started from the installed tree, away from the build folder, with the font packages' files
    # where the links expect them.
    [ -e "$root$p/share/fonts" ] || ln -s "$p/share/fonts" "$root$p/share/fonts"
    mkdir -p "$tmp/data"
    (cd / && "$root$p/games/twisty" --headless --frames 30 --data-dir "$tmp/data" >"$tmp/run.out" 2>&1) \
        || fail "the installed game did not run: $(tail -5 "$tmp/run.out")"
    grep -q "cannot load the scene" "$tmp/run.out" && fail "the installed game found no resources"
    grep -q "no fonts under" "$tmp/run.out" && fail "the installed game found no fonts"
    return 0
}

DESTDIR="$tmp/stage" cmake --install "$build" --prefix /usr --strip >"$tmp/install.out" 2>&1 || fail "install: $(tail -5 "$tmp/install.out")"
check_tree "$tmp/stage" /usr

# The font options reach the build: a font file of one's own is what the build copies, and the
# install copies it too (it is no package's file), with the licence note beside it.
src="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$tmp/own.ttf"
cmake -S "$src" -B "$tmp/cfg" -G Ninja -DTWISTY_FONT_CJK="$tmp/own.ttf" -DTWISTY_TESTS=OFF -DTWISTY_BENCH=OFF \
    >"$tmp/cfg.out" 2>&1 || fail "configure with TWISTY_FONT_CJK: $(tail -5 "$tmp/cfg.out")"
grep -q "$tmp/own.ttf" "$tmp/cfg/build.ninja" || fail "-DTWISTY_FONT_CJK is not what the build copies"
grep -q "DroidSansFallback" "$tmp/cfg/build.ninja" && fail "the build still copies the default CJK font"
grep -q "own.ttf" "$tmp/cfg/cmake_install.cmake" || fail "the install does not copy a font of one's own"
grep -q "$tmp/own.ttf; see the licence" "$tmp/cfg/fonts/LICENSES.txt" || fail "no licence note for the own font"

(cd "$build" && cpack -G DEB -B "$tmp/deb" >"$tmp/cpack.out" 2>&1) || fail "cpack: $(tail -5 "$tmp/cpack.out")"
deb="$(ls "$tmp"/deb/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "no package written"
dpkg-deb -c "$deb" >"$tmp/list.txt" || fail "not a Debian package"
for f in ./usr/games/twisty ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/games/twisty/resources/Language/language_en.txt \
         ./usr/share/doc/twisty/copyright ./usr/share/doc/twisty/changelog.gz ./usr/share/man/man6/twisty.6.gz; do
    grep -q " $f\$" "$tmp/list.txt" || grep -q " $f -> " "$tmp/list.txt" || fail "package lacks $f"
done
grep -E '\.ttf$' "$tmp/list.txt" | grep -v '^l' && fail "the package holds copies of fonts"
dpkg-deb -f "$deb" Package Version Depends >"$tmp/fields.txt"
grep -q '^Package: twisty$' "$tmp/fields.txt" || fail "package name: $(cat "$tmp/fields.txt")"
grep -q '^Depends:.*libsdl2' "$tmp/fields.txt" || fail "the package does not depend on SDL: $(cat "$tmp/fields.txt")"
grep -q '^Depends:.*fonts-dejavu-core' "$tmp/fields.txt" || fail "the package does not depend on its fonts: $(cat "$tmp/fields.txt")"
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.txt" 2>&1
    grep -E '^(E|W): ' "$tmp/lintian.txt" && fail "lintian: $(grep -E '^(E|W): ' "$tmp/lintian.txt")"
fi
rm -rf "$tmp/data"
dpkg-deb -x "$deb" "$tmp/extracted" || fail "cannot extract"
check_tree "$tmp/extracted" /usr
echo "install_deb: ok"
