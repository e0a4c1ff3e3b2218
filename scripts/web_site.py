#!/usr/bin/python3
"""Finishes the web build's folder beside twisty.js / .wasm / .data: the page, the manifest, the
icons (the art tools' app icon at 192 and 512 pixels) and the service worker with the list of files
to keep offline, versioned by their contents.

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
    files = ["index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png",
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
