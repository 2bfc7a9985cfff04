#!/usr/bin/env python3
"""Takes one screenshot of every scene in the build with the game's headless
--screenshot option (levels a few seconds into an autopilot drive, menus as
they open), shrinks each to a third of its size and writes them to
docs/levels/NAME.png, and writes docs/levels.md: each scene with its picture,
its goal and how it ends, in build order.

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


# What the menus and screens are for, and where they lead.
SCREENS = {
    "levelMenuB": "The title screen the game opens on. PLAY opens the level select.",
    "Champion": "Build index 1: the first goal of a session (the Grand Final trophy) ends the road here. "
                "Its button opens the level select; Esc goes to the title.",
    "levelMenuMo": "The level select: sixteen levels, locked until the level before is finished and its Next "
                   "button pressed (the progress is stored), and the four keyboard and game-pad editions. "
                   "A level opens through the loading screen.",
    "LoadScreen": "The loading screen with its progress bar, between a request and its scene.",
    "Button1": "The garage (from the end screen of level 4): its button loads level 4 into the garage itself, "
               "with a bar that shows the progress; level 4's car starts in the garage's drive-out zone, which "
               "puts the garage's texts and button away, so level 4 is driven clean and added once. "
               "Esc goes to the title.",
    "Game Over": "After the time ran out in any level, or a cargo crate went into the dock in level 15: back to "
                 "the level select or the title.",
    "ArcadeRun": "The arcade car (tools/make_car_levels.py) on a country road: the 20th gem loads \"C2MOt\".",
    "C2MOt": "Arcade-car sprint: four gems on the straight; the fourth wins and opens the level select.",
    "C4MO": "Arcade hill (from the level select): two gems at the ends of a hill road; the second wins and "
            "opens the level select.",
    "PedalCar": "The pedal car's course (from the level select), driven with the on-screen pedals; its finish "
                "opens \"PedalCarEnd\".",
    "PedalCarEnd": "After the pedal course: Next opens the camera park.",
    "CameraPark": "The orbit camera, the cabin look-around and the camera buttons; its finish opens "
                  "\"CameraParkEnd\".",
    "CameraParkEnd": "After the camera park: Next opens the prop yard.",
    "PropYard": "The yard tug under the strategy camera among moving props; its finish opens \"PropYardEnd\".",
    "PropYardEnd": "After the prop yard: Next opens the arcade run.",
    "Bonus": "The bonus levels (from the level select): a rewarded video opens level 9 or its pad edition "
             "through the loading screen, locked or not.",
}


def level_line(name):
    sys.path.insert(0, HERE)
    import make_levels  # noqa: E402

    plan = make_levels.LEVELS.get(name)
    device = False
    if plan is None:
        base = next((k for k, v in make_levels.LEVELS.items() if v.get("tv") == name), None)
        if base is None:
            return None
        plan, device = make_levels.LEVELS[base], True
    clock = plan.get("timeLeft", make_levels.COUNTDOWN_SECONDS[plan["countdown"]])
    parts = ["**%s**%s: a %s. %s." % (plan["title"], " (keyboard and game-pad edition, car `%s`)" % plan.get("tv_car", "car") if device else "",
                                     make_levels.PLACES[plan["theme"]], make_levels.goal_text(plan))]
    parts.append("%s: %d s on the clock; time up shows TIME UP and then \"Game Over\"." % (plan["countdown"], clock))
    if plan.get("health") == "drain":
        parts.append("Health drains 2 a second (crosses on the road add to it); at 0 the level starts over.")
    elif plan.get("health") == "hold":
        parts.append("Health is held full.")
    parts.append("%d gems to count, %d checkpoints%s." % (plan["gems"], len(plan["checkpoints"]),
                                                        ", pools that put the car back on the last one"
                                                        if plan.get("pools") or plan.get("world_pools") else ""))
    if "ball_goal" in plan:
        parts.append("Beside the road before the finish a ball waits by a goal: pushing it in (the ball is tagged "
                     "\"OKAY\", the goal line is an LLOK exit) also opens \"OK\".")
    if "cargo" in plan:
        parts.append("Cargo crates (tagged \"End\") stand on the quay by the first dock: one pushed into the water "
                     "(an LL exit) ends the level on \"Game Over\".")
    if "bonus" in plan:
        parts.append("A side road leads to the bonus stage \"%s\"." % plan["bonus"][3])
    if "trophy" in plan:
        parts.append("The trophy is the goal: two seconds later build index 1 (\"Champion\") opens, or index 0 "
                     "(the title) for the second goal of a session.")
    else:
        parts.append("The finish opens \"%s\"." % plan.get("end", {"2": "OK", "3": "OK1"}.get(name)))
    parts.append("Esc returns to the level select.")
    return " ".join(parts)


def describe(name):
    if name in SCREENS:
        return SCREENS[name]
    if name == "1":
        return ("**Green Circuit**: a racing circuit with kerbs among trees and hills, driven by touch with the "
                "on-screen controls (steering arrows lower left; GAS, BRAKE and HAND lower right; CAMERA upper "
                "right) or with the keys and a game pad, which feed the same controls (car `car9`). One lap: the "
                "finish on the start line opens when the car passes the HALFWAY gate (its lamps turn from red to "
                "green) and then opens \"Win\"; 24 gems to count on the way. CountDown2E: 180 s; time up shows "
                "TIME UP and then \"Game Over\". Esc returns to the level select.")
    line = level_line(name)
    if line:
        return line
    if name == "Win":
        return "The end screen of level 1: Next unlocks and opens level 2."
    if name in ("OK", "OK1") or name.startswith("End"):
        n = {"OK": 2, "OK1": 3}.get(name) or int(name[3:])
        return "The end screen of level %d: Next unlocks and opens level %d." % (n, n + 1)
    return ""


def write_page(names):
    lines = ["# Levels and screens", "",
             "Every scene of the build, in build order, with its goal and how it ends. The pictures are made",
             "by `tools/make_level_shots.py` from the game's headless `--screenshot` option; the levels come",
             "from `tools/make_level1.py` and `tools/make_levels.py`, the screens from `tools/make_menus.py`.", ""]
    for index, name in enumerate(names):
        lines += ["## %d. \"%s\"" % (index, name), "",
                  "![%s](levels/%s.png)" % (name, name.replace(" ", "_")), "", describe(name), ""]
    with open(os.path.join(ROOT, "docs", "levels.md"), "w") as f:
        f.write("\n".join(lines))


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
    write_page([s["name"] for s in build["scenes"]])


if __name__ == "__main__":
    main()
