#!/usr/bin/env python3
"""Takes one screenshot of every scene in the build with the game's headless
--screenshot option (levels a few seconds into an autopilot drive, menus as
they open), shrinks each to a third of its size and writes them to
docs/levels/NAME.png for docs/levels.md.

Only the standard library is used. Usage:
    tools/make_level_shots.py [game binary] [scene ...]
"""

import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SHRINK = 3


def read_png(path):
    """Decodes an 8-bit RGBA or RGB PNG into rows of bytes."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit("%s: only 8-bit RGB and RGBA are read" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        f, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def shrink(width, height, bpp, rows, k):
    """Averages k x k blocks into one RGB pixel."""
    out = []
    w, h = width // k, height // k
    for y in range(h):
        block = rows[y * k:(y + 1) * k]
        line = bytearray()
        for x in range(w):
            for c in range(3):
                total = 0
                for row in block:
                    base = x * k * bpp + c
                    total += sum(row[base + j * bpp] for j in range(k))
                line.append(total // (k * k))
        out.append(line)
    return w, h, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def is_level(name):
    scene = json.load(open(os.path.join(ROOT, "assets", "scenes", scene_file(name))))
    return any(o.get("name") == "AutopilotPath" for o in scene["objects"])


def scene_file(name):
    build = json.load(open(os.path.join(ROOT, "assets", "build.json")))
    return next(s["file"] for s in build["scenes"] if s["name"] == name)[len("scenes/"):]


def shoot(binary, name, out_dir, scratch):
    full = os.path.join(scratch, "shot.png")
    args = [binary, "--headless", "--quiet", "--scene", name, "--prefs", os.path.join(scratch, "prefs"),
            "--assets", os.path.join(ROOT, "assets"), "--screenshot", full]
    if is_level(name):
        args += ["--autopilot", "--seconds", "9", "--screenshot-at", "8.5"]
    else:
        args += ["--seconds", "1"]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    w, h, rows = shrink(*read_png(full), SHRINK)
    write_png(os.path.join(out_dir, name.replace(" ", "_") + ".png"), w, h, rows)


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "skidpad")
    build = json.load(open(os.path.join(ROOT, "assets", "build.json")))
    names = sys.argv[2:] or [s["name"] for s in build["scenes"]]
    out_dir = os.path.join(ROOT, "docs", "levels")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for name in names:
            shoot(binary, name, out_dir, scratch)
            print("shot", name)


if __name__ == "__main__":
    main()
