#!/usr/bin/env python3
"""Generates the menu and HUD icons as RGBA PNG files in assets/textures/.

lock.png    the padlock that covers a level-select button while its level is locked
pause.png   the two bars of the in-level pause button
play.png    the triangle of the resume button on the pause panel

The shapes are drawn from signed distances with 4 x 4 samples a pixel, so the
edges are smooth. Only the standard library is used.
Usage: tools/make_ui_textures.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples in 0..255."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance to a rounded rectangle centred at (cx, cy)."""
    qx = abs(px - cx) - hw + r
    qy = abs(py - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def ring(px, py, cx, cy, radius, thickness):
    return abs(math.hypot(px - cx, py - cy) - radius) - thickness / 2


def render(layers):
    """layers: (distance function, colour) pairs, painted in order over a clear background."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = x + (sx + 0.5) / SAMPLES
                    py = y + (sy + 0.5) / SAMPLES
                    colour = (0.0, 0.0, 0.0, 0.0)
                    for shape, c in layers:
                        if shape(px, py) <= 0:
                            colour = c
                    a = colour[3]
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0.0, 0.0, 0.0]
            row.append(tuple(int(round(max(0.0, min(1.0, v)) * 255)) for v in (*rgb, alpha)))
        rows.append(row)
    return rows


def lock():
    gold = (0.98, 0.80, 0.25, 1.0)
    rim = (0.45, 0.30, 0.05, 1.0)
    hole = (0.25, 0.16, 0.03, 1.0)

    def shackle(px, py):
        # The upper half of a ring, with straight legs down into the body.
        if py <= 52:
            return ring(px, py, 64, 52, 24, 11)
        return min(abs(px - 40), abs(px - 88)) - 5.5 if py <= 70 else 1.0

    def shackle_rim(px, py):
        if py <= 52:
            return ring(px, py, 64, 52, 24, 15)
        return min(abs(px - 40), abs(px - 88)) - 7.5 if py <= 70 else 1.0

    def keyhole(px, py):
        top = math.hypot(px - 64, py - 84) - 8
        slot = rounded_box(px, py, 64, 96, 3.5, 10, 2)
        return min(top, slot)

    return render([
        (shackle_rim, rim),
        (shackle, gold),
        (lambda px, py: rounded_box(px, py, 64, 88, 40, 30, 9), rim),
        (lambda px, py: rounded_box(px, py, 64, 88, 36, 26, 7), gold),
        (keyhole, hole),
    ])


def pause():
    white = (1.0, 1.0, 1.0, 1.0)
    return render([
        (lambda px, py: rounded_box(px, py, 46, 64, 13, 40, 5), white),
        (lambda px, py: rounded_box(px, py, 82, 64, 13, 40, 5), white),
    ])


def play():
    white = (1.0, 1.0, 1.0, 1.0)

    def triangle(px, py):
        # Pointing right: the left edge and the two slanted edges, each a half plane.
        edges = [40 - px]
        for (ax, ay, bx, by) in ((40, 24, 100, 64), (100, 64, 40, 104)):
            nx, ny = by - ay, ax - bx
            length = math.hypot(nx, ny)
            edges.append(((px - ax) * nx + (py - ay) * ny) / length)
        return max(edges)

    return render([(triangle, white)])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, make in (("lock.png", lock), ("pause.png", pause), ("play.png", play)):
        write_png(os.path.join(out, name), SIZE, SIZE, make())


if __name__ == "__main__":
    main()
