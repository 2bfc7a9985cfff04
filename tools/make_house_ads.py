#!/usr/bin/env python3
"""Generates the house adverts of the local advert network as 16:9 RGB PNG
pictures in assets/textures/ads/ (their headlines are drawn by the game):

night_run.png     a car on a night road under the moon
drift_school.png  cones and skid marks on a sunset skidpad
tv_cup.png        a chequered flag and a trophy

Flat colours in few bands keep the files small. Only the standard library.
Usage: tools/make_house_ads.py [output folder]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_textures import rounded_box, write_png  # noqa: E402

W, H = 480, 270
SAMPLES = 2


def band(t, top, bottom, steps=6):
    """A sky gradient from `top` to `bottom` in a few flat steps."""
    t = min(max(t, 0.0), 1.0)
    t = math.floor(t * steps) / (steps - 1) if steps > 1 else 0
    t = min(t, 1.0)
    return tuple(a + (b - a) * t for a, b in zip(top, bottom))


def render(sky, layers):
    """sky(x, y) -> colour; layers: (inside(x, y), colour) pairs painted in order."""
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px, py = x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES
                    c = sky(px, py)
                    for inside, colour in layers:
                        if inside(px, py):
                            c = colour
                    for i in range(3):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            row.append(tuple(int(round(min(max(v / n, 0.0), 1.0) * 255)) for v in acc) + (255,))
        rows.append(row)
    return rows


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def box(cx, cy, hw, hh, r=0):
    return lambda x, y: rounded_box(x, y, cx, cy, hw, hh, r) <= 0


def road(horizon, left, right):
    """A road narrowing to a point on the horizon."""
    def inside(x, y):
        if y < horizon:
            return False
        t = (y - horizon) / (H - horizon)
        return W / 2 + (left - W / 2) * t <= x <= W / 2 + (right - W / 2) * t
    return inside


def dashes(horizon):
    def inside(x, y):
        if y < horizon + 6:
            return False
        t = (y - horizon) / (H - horizon)
        return abs(x - W / 2) <= 1 + 5 * t and int(math.log(t + 0.02) * 9) % 2 == 0
    return inside


def car(cx, cy, scale, body, cabin):
    s = scale
    return [
        (box(cx, cy, 70 * s, 18 * s, 8 * s), body),
        (box(cx, cy - 22 * s, 42 * s, 14 * s, 7 * s), cabin),
        (box(cx - 52 * s, cy + 2 * s, 9 * s, 5 * s, 3 * s), (1.0, 0.9, 0.6)),
        (box(cx + 52 * s, cy + 2 * s, 9 * s, 5 * s, 3 * s), (1.0, 0.9, 0.6)),
        (circle(cx - 44 * s, cy + 20 * s, 12 * s), (0.05, 0.05, 0.06)),
        (circle(cx + 44 * s, cy + 20 * s, 12 * s), (0.05, 0.05, 0.06)),
    ]


def night_run():
    horizon = 150
    sky = lambda x, y: band(y / horizon, (0.03, 0.05, 0.14), (0.2, 0.16, 0.36)) if y < horizon else (0.05, 0.09, 0.07)
    stars = [(37, 22), (96, 58), (150, 30), (212, 70), (300, 18), (356, 52), (420, 28), (455, 80), (260, 44)]
    return render(sky, [(circle(x, y, 1.4), (0.95, 0.95, 1.0)) for x, y in stars] + [
        (circle(380, 58, 26), (0.96, 0.94, 0.82)),
        (circle(370, 52, 24), (0.2, 0.16, 0.36)),
        (road(horizon, -60, W + 60), (0.14, 0.14, 0.16)),
        (dashes(horizon), (0.95, 0.85, 0.3)),
    ] + car(W / 2, 212, 1.1, (1.0, 0.76, 0.17), (0.12, 0.14, 0.2)))


def drift_school():
    horizon = 118
    sky = lambda x, y: band(y / horizon, (0.98, 0.55, 0.2), (0.99, 0.82, 0.45)) if y < horizon else (0.32, 0.33, 0.36)

    def skid(cx, cy, r):
        return lambda x, y: y > horizon and abs(math.hypot((x - cx) / 2.2, y - cy) - r) <= 2.2

    def cone(cx, base, h):
        return lambda x, y: base - h <= y <= base and abs(x - cx) <= (y - (base - h)) * 0.32

    return render(sky, [
        (circle(240, horizon, 46), (1.0, 0.93, 0.7)),
        (lambda x, y: y >= horizon, (0.32, 0.33, 0.36)),
        (skid(240, 200, 52), (0.12, 0.12, 0.13)),
        (skid(240, 200, 40), (0.12, 0.12, 0.13)),
        (cone(90, 250, 50), (0.98, 0.4, 0.1)),
        (cone(390, 250, 50), (0.98, 0.4, 0.1)),
        (lambda x, y: 232 <= y <= 238 and (abs(x - 90) <= 9 or abs(x - 390) <= 9), (0.97, 0.97, 0.97)),
    ] + car(248, 196, 0.8, (0.9, 0.12, 0.08), (0.15, 0.18, 0.22)))


def tv_cup():
    sky = lambda x, y: band(y / H, (0.06, 0.22, 0.16), (0.1, 0.42, 0.3))

    def flag(x, y):
        wave = 8 * math.sin((x - 40) / 30)
        if not (40 <= x <= 230 and 40 + wave <= y <= 160 + wave):
            return False
        return (int((x - 40) // 24) + int((y - 40 - wave) // 24)) % 2 == 0

    return render(sky, [
        (lambda x, y: 40 <= x <= 230 and 40 + 8 * math.sin((x - 40) / 30) <= y <= 160 + 8 * math.sin((x - 40) / 30),
         (0.97, 0.97, 0.97)),
        (flag, (0.06, 0.06, 0.07)),
        (box(36, 150, 4, 116), (0.75, 0.75, 0.78)),
        (lambda x, y: 70 <= y <= 150 and abs(x - 350) <= 46 - (y - 70) * 0.3, (1.0, 0.76, 0.17)),
        (lambda x, y: abs(math.hypot(x - 300, y - 95) - 22) <= 5 and x < 300, (1.0, 0.76, 0.17)),
        (lambda x, y: abs(math.hypot(x - 400, y - 95) - 22) <= 5 and x > 400, (1.0, 0.76, 0.17)),
        (box(350, 172, 8, 22), (0.9, 0.66, 0.12)),
        (box(350, 204, 40, 10, 3), (0.42, 0.27, 0.1)),
    ])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "textures", "ads")
    os.makedirs(out, exist_ok=True)
    for name, make in (("night_run.png", night_run), ("drift_school.png", drift_school), ("tv_cup.png", tv_cup)):
        write_png(os.path.join(out, name), W, H, make())


if __name__ == "__main__":
    main()
