#!/usr/bin/python3
"""Makes the web build's copy of the resources small enough for a phone's first load:
every font cut to the characters the game can show (the language files, tables and templates, plus
printable ASCII for numbers and names) and renamed as its licence asks of a changed font, the skin textures re-encoded as 256-colour palettes, and
long sounds (the music) at half the sample rate.

usage: web_resources.py WEB_RESOURCES SOURCE_RESOURCES
"""
import audioop
import os
import subprocess
import wave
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
    # A cut font is a modified version, which some font licences (OFL fonts with reserved names)
    # allow only under another name: the web copies are called "Twisty <file>".
    own = "Twisty " + os.path.splitext(os.path.basename(path))[0]
    for rec in font["name"].names:
        if rec.nameID in (1, 3, 4, 16, 21):
            rec.string = own
        elif rec.nameID in (6, 20):
            rec.string = own.replace(" ", "-")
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


def half_rate_wav(path):
    with wave.open(path, "rb") as w:
        params = w.getparams()
        frames = w.readframes(params.nframes)
    if params.framerate < 44100 or params.sampwidth != 2:
        return
    rate = params.framerate // 2
    frames, _ = audioop.ratecv(frames, params.sampwidth, params.nchannels, params.framerate, rate, None)
    with wave.open(path, "wb") as w:
        w.setnchannels(params.nchannels)
        w.setsampwidth(params.sampwidth)
        w.setframerate(rate)
        w.writeframes(frames)


def main():
    web, source = sys.argv[1], sys.argv[2]
    text = characters(source)
    fonts = os.path.join(web, "Fonts")
    for name in sorted(os.listdir(fonts)):
        if name.endswith((".ttf", ".otf")):
            subset_font(os.path.join(fonts, name), text)
    pngs = [os.path.join(web, "Skins", n) for n in sorted(os.listdir(os.path.join(web, "Skins"))) if n.endswith(".png")]
    with ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(palette_png, pngs))
    for folder, _, names in os.walk(web):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(".wav") and os.path.getsize(path) > 256 * 1024:
                half_rate_wav(path)
    print(f"web resources: {len(text)} characters kept in the fonts")


if __name__ == "__main__":
    main()
