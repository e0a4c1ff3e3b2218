#!/usr/bin/python3
"""Finishes the web build's folder beside twisty.js / .wasm / .data: the page, the manifest, the
icons (the art tools' app icon at 192 and 512 pixels, plain and maskable), the install dialog's
screenshots, the licences, and the service worker with the list of files to keep offline, versioned
by their contents.

usage: web_site.py WEB_SOURCE SITE HOST_RESOURCES VERSION
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys


def main():
    src, site, resources, version = sys.argv[1:5]
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copyfile(os.path.join(src, name), os.path.join(site, name))
    icon = os.path.join(resources, "UI", "app_icon.png")
    for size in (192, 512):
        subprocess.run(["convert", icon, "-resize", f"{size}x{size}", os.path.join(site, f"icon-{size}.png")],
                       check=True)
        # The maskable icon fills its square: the rounded tile's inner part, its gradient carried out
        # to the edges, with the cube inside the central safe circle (80%) that every mask keeps.
        subprocess.run(["convert", icon, "-crop", "416x416+48+48", "+repage", "-alpha", "off",
                        "-virtual-pixel", "Edge", "-define", "distort:viewport=512x512-48-48",
                        "-distort", "SRT", "0", "+repage", "-resize", f"{size}x{size}",
                        os.path.join(site, f"icon-maskable-{size}.png")], check=True)
    # The install dialog's pictures, from the README's.
    shots = os.path.join(os.path.dirname(os.path.abspath(src)), "docs", "screenshots")
    for name, shot in (("screenshot-phone.png", "web_play_360x640.png"),
                       ("screenshot-tablet.png", "web_play_tablet_1024x768.png")):
        shutil.copyfile(os.path.join(shots, shot), os.path.join(site, name))
    # The licences: the game's, and the fonts' (packed into twisty.data) beside it.
    shutil.copyfile(os.path.join(os.path.dirname(os.path.abspath(src)), "LICENSE"), os.path.join(site, "LICENSE.txt"))
    shutil.copyfile(os.path.join(resources, "Fonts", "LICENSES.txt"), os.path.join(site, "LICENSES-fonts.txt"))
    files = ["index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png",
             "icon-maskable-192.png", "icon-maskable-512.png",
             "twisty.js", "twisty.wasm", "twisty.data", "twisty-later.data"]
    digest = hashlib.sha256(version.encode())
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(f.read())
    with open(os.path.join(src, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    sw = sw.replace("@VERSION@", f"{version}-{digest.hexdigest()[:12]}")
    sw = sw.replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)


if __name__ == "__main__":
    main()
