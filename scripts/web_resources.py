#!/usr/bin/python3
"""Makes the web build's copy of the resources small enough for a phone's first load:
every font cut to the characters the game can show (the language files, tables and templates, plus
printable ASCII for numbers and names), the skin textures re-encoded as 256-colour palettes, and
every sound as Ogg Vorbis (the game finds NAME.ogg where NAME.wav is missing; the browser build
decodes it itself). The desktop's window icon is left out: the page has its own icons.

The faces of every skin but the first (the first screen shows skin 1, or the saved one, which the
game shows grey until it comes) go into LATER_PACKAGE instead, which the page fetches once the first
frame is up: a little-endian uint32 length, a JSON list of [path, bytes] under the resources
folder, then the files' bytes one after another.

usage: web_resources.py WEB_RESOURCES SOURCE_RESOURCES LATER_PACKAGE
"""
import json
import re
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from fontTools import subset

TEXT_EXTENSIONS = {".txt", ".json", ".csv", ".mat"}


def characters(source):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update("…—–’‘“”•×÷·°%")
    for folder, _, files in os.walk(source):
        for name in files:
            if os.path.splitext(name)[1].lower() not in TEXT_EXTENSIONS and "Language" not in folder:
                continue
            try:
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    chars.update(f.read())
            except (UnicodeDecodeError, OSError):
                continue
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def subset_font(path, text):
    options = subset.Options()
    options.hinting = False  # the web's rasteriser does not hint
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(path, options)
    sub = subset.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    subset.save_font(font, path + ".tmp", options)
    os.replace(path + ".tmp", path)


def palette_png(path):
    # A palette PNG is a third to a fifth of the size; the generated art has few colours.
    out = path + ".tmp.png"
    subprocess.run(["convert", path, "+dither", "-colors", "256", "PNG8:" + out], check=True)
    if os.path.getsize(out) < os.path.getsize(path):
        os.replace(out, path)
    else:
        os.remove(out)


def ogg_vorbis(path):
    # Quality 2 (about 50 kbit/s for the mono music): a tenth of the WAV, no audible loss on a phone.
    out = os.path.splitext(path)[0] + ".ogg"
    subprocess.run(["oggenc", "--quiet", "-q", "2", "-o", out, path], check=True)
    os.remove(path)


# Faces of skins 2 and up: Skins/skin_SSS_FFF.png with SSS > 001.
LATER = re.compile(r"^Skins/skin_(?!001_)\d{3}_\d{3}\.png$")


def later_package(web, out):
    files = []
    for folder, _, names in os.walk(web):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), web).replace(os.sep, "/")
            if LATER.match(rel):
                files.append(rel)
    files.sort()
    blobs = []
    for rel in files:
        with open(os.path.join(web, rel), "rb") as f:
            blobs.append(f.read())
        os.remove(os.path.join(web, rel))
    index = json.dumps([[rel, len(b)] for rel, b in zip(files, blobs)], separators=(",", ":")).encode()
    with open(out + ".tmp", "wb") as f:
        f.write(len(index).to_bytes(4, "little"))
        f.write(index)
        for b in blobs:
            f.write(b)
    os.replace(out + ".tmp", out)
    return len(files)


def main():
    web, source, later = sys.argv[1], sys.argv[2], sys.argv[3]
    text = characters(source)
    fonts = os.path.join(web, "Fonts")
    for name in sorted(os.listdir(fonts)):
        if name.endswith((".ttf", ".otf")):
            subset_font(os.path.join(fonts, name), text)
    pngs = [os.path.join(web, "Skins", n) for n in sorted(os.listdir(os.path.join(web, "Skins"))) if n.endswith(".png")]
    with ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(palette_png, pngs))
    wavs = [os.path.join(folder, n) for folder, _, names in os.walk(web) for n in names if n.endswith(".wav")]
    with ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(ogg_vorbis, sorted(wavs)))
    icon = os.path.join(web, "UI", "app_icon.png")
    if os.path.exists(icon):
        os.remove(icon)
    n = later_package(web, later)
    print(f"web resources: {len(text)} characters kept in the fonts, {n} files fetched after the first frame")


if __name__ == "__main__":
    main()
