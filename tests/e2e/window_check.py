#!/usr/bin/env python3
"""Pixel checks of a real-window screenshot of the bare play screen (standard library only).

usage: window_check.py SHOT.png [DUMP.json MAX_CUBE_DRAWS MAX_FRAME_DRAWS]
"""
import colorsys
import json
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("unsupported PNG layout")
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        ftype, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if ftype == 1:
                line[x] = (line[x] + a) & 255
            elif ftype == 2:
                line[x] = (line[x] + b) & 255
            elif ftype == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])


def sticker_class(rgb):
    """Which sticker colour a lit pixel shows, or None for body, background and edges."""
    if min(rgb) > 238:  # brighter than the background, so neither it nor the floor shadow
        return "white"
    h, l, s = colorsys.rgb_to_hls(*(v / 255 for v in rgb))
    if s < 0.45 or l < 0.22 or l > 0.9:
        return None
    deg = h * 360
    for name, lo, hi in (("red", 340, 360), ("red", 0, 12), ("orange", 14, 38), ("yellow", 40, 65),
                         ("green", 90, 170), ("blue", 195, 250)):
        if lo <= deg < hi:
            return name
    return None


def main():
    w, h, px = read_png(sys.argv[1])
    failures = []
    if w < 200 or h < 300:
        failures.append(f"screenshot is only {w}x{h}")
    # Corners: the soft backdrop, blue-white at the top and rose at the bottom.
    for (cx, cy), bg in (((4, 4), (0xE2, 0xEB, 0xFF)), ((w - 5, 4), (0xE2, 0xEB, 0xFF)),
                         ((4, h - 5), (0xFF, 0xE8, 0xF2)), ((w - 5, h - 5), (0xFF, 0xE8, 0xF2))):
        c = px(cx, cy)
        if max(abs(c[k] - bg[k]) for k in range(3)) > 12:
            failures.append(f"corner ({cx},{cy}) is {c}, expected the backdrop {bg}")
    # Middle, left of the button column: the cube, with coloured stickers (white aside: the backdrop
    # is nearly white there) and the dark bodies between them.
    seen, dark = {}, 0
    for y in range(int(h * 0.25), int(h * 0.75), 3):
        for x in range(int(w * 0.15), int(w * 0.76), 3):
            c = px(x, y)
            k = sticker_class(c)
            if k:
                seen[k] = seen.get(k, 0) + 1
            if max(c) < 70:
                dark += 1
    strong = sorted(k for k, n in seen.items() if n >= 40 and k != "white")
    if len(strong) < 2:
        failures.append(f"cube colours in the middle: {seen}; expected at least two sticker colours")
    if dark < 100:
        failures.append(f"only {dark} dark body pixels in the middle")
    # Top centre: the timer's digits, dark on its white pill.
    ink = sum(1 for y in range(int(h * 0.03), int(h * 0.085)) for x in range(int(w * 0.33), int(w * 0.63))
              if max(px(x, y)) < 110)
    if ink < 200:
        failures.append(f"timer text missing at the top ({ink} ink pixels)")
    if len(sys.argv) >= 5:
        with open(sys.argv[2]) as f:
            render = json.load(f)["render"]
        if render["batches3d"] > int(sys.argv[3]):
            failures.append(f"cube drawn in {render['batches3d']} calls, budget {sys.argv[3]}")
        if render["drawCalls"] > int(sys.argv[4]):
            failures.append(f"frame drawn in {render['drawCalls']} calls, budget {sys.argv[4]}")
        print(f"render: {render}")
    print(f"stickers: {seen}, dark: {dark}, timer ink: {ink}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
