#!/usr/bin/env python3
"""Generates levels 2 to 4, the HUD they share and their road meshes.

assets/prefabs/level_hud.json   the level HUD: time left, health bar, pause
                                button, the time-up panel that leads to "Game
                                Over", the back key and the touch controls
assets/scenes/2.json .. 4.json  the levels: a road with checkpoints, lakes that
                                put the car back (death zones), health pick-ups,
                                a rumble strip that sounds, a grandstand whose
                                crowd starts to cheer, a bonus trophy (the goal)
                                at the end of a side road, and the finish gate
                                that ends the level (the level exit)
assets/meshes/levelN_*.obj      each level's road, its edge lines and the spur

Every level places the car prefab (assets/prefabs/car9.json) at the start and an
"AutopilotPath" along the road to the finish for demo drives. The road is laid
out as straight pieces and arcs; everything else is placed by its distance
along the road and its offset to the right of the centre line. The script checks
that no lake touches the road. Only the standard library is used and nothing is
random, so the files come out the same on every run.
Usage: tools/make_levels.py [assets folder]
"""

import functools
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scene_json  # noqa: E402
from scene_json import paint, renderer, write_json  # noqa: E402

ROAD_WIDTH = 12.0
CAR_HEIGHT = 0.65  # the car's resting height above the road, and so the respawn height

# ------------------------------------------------------------ scene objects


def r(v):
    """Rounds coordinates so the files stay short and stable."""
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    x = round(v, 3) + 0.0
    return int(x) if x.is_integer() else x


obj = functools.partial(scene_json.obj, vector=r)
part = functools.partial(scene_json.part, vector=r)


def trigger(size, center=None):
    c = {"type": "BoxCollider", "isTrigger": True, "size": r(size)}
    if center:
        c["center"] = r(center)
    return c


# Trigger volumes sit on the "Ignore Raycast" layer so that the wheels and the
# chase camera see through them.
TRIGGER_LAYER = 2

WHITE = [0.95, 0.95, 0.95, 1]
POST = [0.82, 0.84, 0.88, 1]

# ------------------------------------------------------------------ the road


class Road:
    """A centre line sampled every metre: positions and headings (degrees, 0 = +z,
    90 = +x). Pieces are ("straight", length) and ("arc", radius, degrees); a
    positive arc turns right."""

    STEP = 1.0

    def __init__(self, start, heading, pieces):
        self.points = [(start[0], start[1])]
        self.headings = [heading]
        x, z, h = start[0], start[1], heading
        for piece in pieces:
            if piece[0] == "straight":
                n = int(round(piece[1] / self.STEP))
                turn = 0.0
            else:
                radius, degrees = piece[1], piece[2]
                n = max(1, int(round(abs(math.radians(degrees)) * radius / self.STEP)))
                turn = degrees / n
            for _ in range(n):
                mid = math.radians(h + turn / 2)
                x += math.sin(mid) * self.STEP
                z += math.cos(mid) * self.STEP
                h += turn
                self.points.append((x, z))
                self.headings.append(h)

    @property
    def length(self):
        return (len(self.points) - 1) * self.STEP

    def at(self, s, d=0.0):
        """Point at distance s along the road, d metres to the right, and the heading there."""
        i = max(0, min(len(self.points) - 1, int(round(s / self.STEP))))
        x, z = self.points[i]
        h = self.headings[i]
        rx, rz = math.cos(math.radians(h)), -math.sin(math.radians(h))
        return (x + rx * d, z + rz * d), h

    def distance_to(self, p):
        return min(math.hypot(p[0] - q[0], p[1] - q[1]) for q in self.points)


class ObjMesh:
    """Triangles in world (left-handed) coordinates, written as a right-handed OBJ:
    the loader mirrors x and turns every triangle, so a face that points up in
    the world is written counter-clockwise as seen from above in the file."""

    def __init__(self):
        self.v, self.vt, self.f = [], [], []

    def vertex(self, p, uv):
        self.v.append((-p[0], p[1], p[2]))
        self.vt.append(uv)
        return len(self.v)

    def up_quad(self, a, b, c, d):
        """a-b-c-d around a quad lying flat; the face points up."""
        for tri in ((a, b, c), (a, c, d)):
            pa, pb, pc = (self.v[i - 1] for i in tri)
            ny = (pb[2] - pa[2]) * (pc[0] - pa[0]) - (pb[0] - pa[0]) * (pc[2] - pa[2])
            self.f.append(tri if ny > 0 else (tri[0], tri[2], tri[1]))

    def strip(self, road, left, right, y, u_per_metre, s_from=0.0, s_to=None):
        """A band from `left` to `right` metres off the centre line, along the road."""
        s_to = road.length if s_to is None else s_to
        first = int(round(s_from / road.STEP))
        last = int(round(s_to / road.STEP))
        prev = None
        for i in range(first, last + 1):
            s = i * road.STEP
            (lx, lz), _ = road.at(s, left)
            (rx, rz), _ = road.at(s, right)
            u = s * u_per_metre
            pair = (self.vertex((lx, y, lz), (u, 0.0)), self.vertex((rx, y, rz), (u, 1.0)))
            if prev:
                self.up_quad(prev[0], pair[0], pair[1], prev[1])
            prev = pair

    def write(self, path, comment):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write("# " + comment + " (generated by tools/make_levels.py)\n")
            for p in self.v:
                out.write("v %.3f %.3f %.3f\n" % p)
            for uv in self.vt:
                out.write("vt %.3f %.3f\n" % uv)
            for a, b, c in self.f:
                out.write("f %d/%d %d/%d %d/%d\n" % (a, a, b, b, c, c))


def road_meshes(key, road, assets, y=0.02):
    asphalt, lines = ObjMesh(), ObjMesh()
    half = ROAD_WIDTH / 2
    # The asphalt texture repeats every 12 m along the road; its dashed line
    # runs down the middle.
    asphalt.strip(road, -half, half, y, 1 / 12.0)
    for side in (-1, 1):
        edge = side * (half - 0.5)
        lines.strip(road, edge - 0.15, edge + 0.15, y + 0.01, 0.1)
    asphalt.write(os.path.join(assets, "meshes", key + "_road.obj"), "level %s road" % key[5:])
    lines.write(os.path.join(assets, "meshes", key + "_lines.obj"), "level %s edge lines" % key[5:])


def road_objects(name, key):
    return obj(name, children=[
        obj("Asphalt", components=[renderer("meshes/%s_road.obj" % key, paint([1, 1, 1, 1], texture="asphalt"),
                                            shadows=False)]),
        obj("Lines", components=[renderer("meshes/%s_lines.obj" % key, paint(WHITE), shadows=False)])])


# ------------------------------------------------------------ level pieces


def gate(name, road, s, banner_color, label, label_color):
    """Two posts over the road with a banner and its text, facing the oncoming car."""
    (x, z), h = road.at(s)
    half = ROAD_WIDTH / 2 + 0.8
    return obj(name, (x, 0, z), (0, h, 0), children=[
        part("Post L", "box", (-half, 2.6, 0), (0.45, 5.2, 0.45), paint(POST)),
        part("Post R", "box", (half, 2.6, 0), (0.45, 5.2, 0.45), paint(POST)),
        part("Banner", "box", (0, 4.7, 0), (2 * half + 0.45, 1.3, 0.25), paint(banner_color)),
        obj("Label", (0, 4.7, -0.2), components=[
            {"type": "TextMesh", "text": label, "characterSize": 0.95, "color": label_color}])])


def checkpoint(index, road, s):
    """The respawn pose is the checkpoint volume's own transform, so it stands on
    the road at the car's height, facing along the road. The glow inside the gate
    goes with the volume when the car takes it."""
    (x, z), h = road.at(s)
    volume = obj("Checkpoint %d" % index, (x, CAR_HEIGHT, z), (0, h, 0), tag="checkpoint", layer=TRIGGER_LAYER,
                 components=[trigger((ROAD_WIDTH + 2, 4, 2), (0, 1.2, 0))],
                 children=[part("Glow", "box", (0, 1.6, 0), (ROAD_WIDTH, 3.2, 0.08),
                                paint([0.1, 0.45, 0.9, 0.18], shader="additive"), shadows=False)])
    return [gate("Checkpoint Gate %d" % index, road, s, [0.1, 0.42, 0.85, 1], "CHECKPOINT", WHITE), volume]


def lake(index, road, x, z, heading, width, length):
    """A lake: water to look at and a volume tagged "death" over it. It must keep
    clear of the road."""
    a = math.radians(heading)
    for i in range(-4, 5):
        for j in range(-4, 5):
            px = x + math.cos(a) * (j / 8 * width) + math.sin(a) * (i / 8 * length)
            pz = z - math.sin(a) * (j / 8 * width) + math.cos(a) * (i / 8 * length)
            if road.distance_to((px, pz)) < ROAD_WIDTH / 2 + 2:
                raise SystemExit("lake %d touches the road" % index)
    return obj("Lake %d" % index, (x, 0, z), (0, heading, 0), children=[
        part("Shore", "cylinder", (0, 0.005, 0), (width + 4, 0.01, length + 4), paint([0.76, 0.7, 0.5, 1]),
             shadows=False),
        part("Water", "cylinder", (0, 0.03, 0), (width, 0.02, length), paint([0.12, 0.36, 0.62, 1]), shadows=False),
        obj("Death Zone", (0, 1.6, 0), tag="death", layer=TRIGGER_LAYER,
            components=[trigger((width - 1, 3, length - 1))])])


HEALTH_KINDS = {
    "pickup": ("Health +20", [0.25, 0.85, 0.35, 1]),
    "pickup_Health": ("Health +90", [0.2, 0.75, 1, 1]),
    "pickup_Health_INF": ("Health +100", [1, 0.35, 0.85, 1]),
}


def health_pickup(index, road, s, d, kind):
    """A floating cross; any collider that touches it takes it."""
    label, color = HEALTH_KINDS[kind]
    (x, z), h = road.at(s, d)
    return obj("%s %d" % (label, index), (x, 1.5, z), (0, h + 45, 0), layer=TRIGGER_LAYER,
               components=[trigger((2.4, 2.2, 2.4)), {"type": kind}],
               children=[part("Bar", "box", (0, 0, 0), (1.3, 0.4, 0.4), paint(color)),
                         part("Stem", "box", (0, 0, 0), (0.4, 1.3, 0.4), paint(color)),
                         part("Glow", "sphere", (0, 0, 0), (1.9, 1.9, 1.9),
                              paint([color[0] * 0.5, color[1] * 0.5, color[2] * 0.5, 0.5], shader="additive"),
                              shadows=False)])


def rumble_strip(road, s):
    """Red and white bars across the road; the first car over them hears the bump
    (a one-shot sound zone that removes itself a second later)."""
    (x, z), h = road.at(s)
    bars = [part("Bar %d" % i, "box", (0, 0.03, -3 + i * 0.75), (ROAD_WIDTH - 1, 0.04, 0.55),
                 paint([0.85, 0.1, 0.08, 1] if i % 2 == 0 else WHITE), shadows=False) for i in range(9)]
    zone = obj("Rumble Sound", (x, 1.2, z), (0, h, 0), layer=TRIGGER_LAYER, components=[
        trigger((ROAD_WIDTH, 2.4, 6)),
        {"type": "AudioSource", "clip": "sounds/bump.wav", "playOnAwake": False, "volume": 1},
        {"type": "TireTriggerSoundDestroy1"}])
    return [obj("Rumble Strip", (x, 0, z), (0, h, 0), children=bars), zone]


def grandstand(road, s, side):
    """Stands beside the road with a crowd whose animator starts when the car
    drives into the zone in front of them."""
    (x, z), h = road.at(s, side * (ROAD_WIDTH / 2 + 9))
    turn = -90 if side > 0 else 90
    stand = obj("Grandstand", (x, 0, z), (0, h + turn, 0), children=[
        part("Step 1", "box", (0, 0.5, 0), (24, 1, 3), paint([0.55, 0.57, 0.62, 1])),
        part("Step 2", "box", (0, 1.5, 2.5), (24, 1, 3), paint([0.6, 0.62, 0.67, 1])),
        part("Step 3", "box", (0, 2.5, 5), (24, 1, 3), paint([0.65, 0.67, 0.72, 1])),
        part("Roof", "box", (0, 6.2, 3.5), (25, 0.3, 8), paint([0.85, 0.15, 0.1, 1])),
        obj("Crowd", (0, 1.6, 1), components=[
            {"type": "Animator", "states": [{"name": "Cheer", "length": 1.5, "loop": True}]}],
            children=[part("Fan %d" % i, "cylinder",
                           ((i % 8) * 3 - 10.5, (i // 8) * 1.0, (i // 8) * 2.5),
                           (0.6, 0.5, 0.6), paint([0.9, 0.6 + 0.05 * (i % 5), 0.2 + 0.1 * (i % 4), 1]))
                      for i in range(24)]),
        obj("Sign", (0, 7.2, 0), (0, 180, 0), components=[
            {"type": "TextMesh", "text": "GRANDSTAND", "characterSize": 1.1, "color": WHITE}])])
    (zx, zz), _ = road.at(s)
    zone = obj("Crowd Zone", (zx, 1.5, zz), (0, h, 0), layer=TRIGGER_LAYER, components=[
        trigger((ROAD_WIDTH + 4, 3, 20)), {"type": "Anim", "myAnimation": "Grandstand/Crowd"}])
    return [stand, zone]


def bonus_goal(key, road, s, side, spur_length, assets):
    """A short side road from the main road to a trophy: the goal volume. The
    trophy goes when the car takes it; two seconds later the goal's scene loads."""
    (x, z), h = road.at(s, side * (ROAD_WIDTH / 2 - 1))
    spur = Road((x, z), h + side * 40, [("straight", spur_length)])
    mesh = ObjMesh()
    mesh.strip(spur, -4, 4, 0.028, 1 / 12.0)
    mesh.write(os.path.join(assets, "meshes", key + "_spur.obj"), "level %s side road to the trophy" % key[5:])
    (tx, tz), th = spur.at(spur.length - 4)
    (sx, sz), _ = spur.at(spur.length - 1)
    return [
        obj("Side Road", components=[renderer("meshes/%s_spur.obj" % key, paint([1, 1, 1, 1], texture="asphalt"),
                                              shadows=False)]),
        obj("Trophy Stand", (sx, 0, sz), (0, th, 0), children=[
            part("Plinth", "cylinder", (0, 0.4, 0), (3, 0.4, 3), paint([0.2, 0.2, 0.24, 1])),
            part("Post", "box", (0, 2.2, 1.2), (0.25, 4.4, 0.25), paint(POST)),
            part("Board", "box", (0, 4.6, 1.1), (6.4, 1.3, 0.15), paint([0.1, 0.1, 0.12, 1])),
            obj("Sign", (0, 4.6, 0.95), components=[
                {"type": "TextMesh", "text": "BONUS GOAL", "characterSize": 0.8, "color": [1, 0.8, 0.2, 1]}])]),
        obj("Goal", (tx, 1.6, tz), (0, th, 0), tag="goal", layer=TRIGGER_LAYER,
            components=[trigger((7, 3.2, 3))],
            children=[part("Cup", "cylinder", (0, 0.5, 0), (0.9, 0.7, 0.9), paint([1, 0.78, 0.15, 1])),
                      part("Rim", "sphere", (0, 1.2, 0), (1.3, 0.5, 1.3), paint([1, 0.82, 0.2, 1])),
                      part("Foot", "cylinder", (0, -0.3, 0), (0.5, 0.4, 0.5), paint([0.95, 0.72, 0.1, 1])),
                      part("Glow", "sphere", (0, 0.5, 0), (3, 3, 3), paint([0.5, 0.4, 0.05, 0.5], shader="additive"),
                           shadows=False)])]


def finish(road, s, exit_component):
    """The finish gate and, just behind its line, the level exit."""
    (x, z), h = road.at(s)
    line = [part("Line", "box", (0, 0.03, 0), (ROAD_WIDTH, 0.04, 1.6),
                 paint([1, 1, 1, 1], texture="checker", texture_scale=[6, 1]), shadows=False)]
    return [gate("Finish Gate", road, s, [0.1, 0.1, 0.12, 1], "FINISH", [1, 0.8, 0.2, 1]),
            obj("Finish Line", (x, 0, z), (0, h, 0), children=line),
            obj("Level Exit", (x, 1.5, z), (0, h, 0), layer=TRIGGER_LAYER,
                components=[trigger((ROAD_WIDTH + 4, 3, 3), (0, 0, 2)), exit_component])]


def start_line(road):
    (x, z), h = road.at(6)
    return obj("Start Line", (x, 0, z), (0, h, 0), children=[
        part("Line", "box", (0, 0.03, 0), (ROAD_WIDTH, 0.04, 1.2),
             paint([1, 1, 1, 1], texture="checker", texture_scale=[6, 1]), shadows=False)])


def trees(road, lakes, seed, count=60, spread=260):
    """Trees scattered away from the road and the lakes."""
    state = seed
    out = []
    xs = [p[0] for p in road.points]
    zs = [p[1] for p in road.points]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    while len(out) < count:
        state = (state * 1103515245 + 12345) % 2147483648
        a = state / 2147483648 * 2 * math.pi
        state = (state * 1103515245 + 12345) % 2147483648
        dist = 30 + state / 2147483648 * spread
        p = (cx + math.cos(a) * dist, cz + math.sin(a) * dist)
        if road.distance_to(p) < ROAD_WIDTH / 2 + 10:
            continue
        if any(math.hypot(p[0] - l[0], p[1] - l[1]) < l[2] for l in lakes):
            continue
        size = 0.8 + (len(out) * 37 % 10) / 20
        shade = 0.32 + (len(out) * 13 % 7) / 40
        out.append(obj("Tree %02d" % (len(out) + 1), (p[0], 0, p[1]),
                       components=[{"type": "CapsuleCollider", "center": [0, 2.5 * size, 0], "radius": 0.4 * size,
                                    "height": 5 * size}],
                       children=[part("Trunk", "cylinder", (0, 1.5 * size, 0), (0.5 * size, 1.5 * size, 0.5 * size),
                                      paint([0.4, 0.27, 0.14, 1])),
                                 part("Crown", "sphere", (0, 4 * size, 0), (3.6 * size, 3.6 * size, 3.6 * size),
                                      paint([0.16, shade, 0.14, 1]))]))
    return obj("Trees", children=out)


def autopilot_path(road, s_end):
    points = []
    s = 10.0
    while s < s_end + 8:
        (x, z), _ = road.at(s)
        points.append(obj("Waypoint %03d" % (len(points) + 1), (x, 0, z)))
        s += 10.0
    return obj("AutopilotPath", children=points)


# ------------------------------------------------------------------ the HUD


def ui_text(name, anchor, x, y, w, h, text, size, color, align="upperLeft"):
    return obj(name, components=[{"type": "UiText", "anchor": anchor, "x": x, "y": y, "width": w, "height": h,
                                  "text": text, "fontSize": size, "color": color, "alignment": align}])


def hud_prefab():
    """Time left and health at the top left, the pause button at the top centre,
    and the time-up panel that the countdown shows when the time has run out:
    three seconds later it leaves for "Game Over"."""
    shade = [0, 0, 0, 0.5]
    return obj("HUD", children=[
        ui_text("Timer Text", "upperLeft", 24, 14, 340, 46, "Time Left:0", 36, [1, 1, 1, 1]),
        ui_text("Health Label", "upperLeft", 24, 64, 200, 24, "HEALTH", 18, [0.9, 0.93, 1, 1]),
        obj("Health Bar", components=[
            {"type": "UiSlider", "anchor": "upperLeft", "x": 24, "y": 90, "width": 280, "height": 20,
             "minValue": 0, "maxValue": 100, "value": 100, "wholeNumbers": True, "interactable": False,
             "backgroundColor": [0.1, 0.1, 0.12, 0.7], "fillColor": [0.3, 0.85, 0.35, 1]}]),
        obj("Pause Button", components=[
            {"type": "UiButton", "anchor": "upperCenter", "x": -36, "y": 14, "width": 72, "height": 72,
             "color": [0.1, 0.12, 0.16, 0.55], "navigable": False, "onClick": [
                 {"object": "Pause Button", "component": "SumPause2", "operation": "TogglePause"}]},
            {"type": "UiImage", "anchor": "upperCenter", "x": -22, "y": 28, "width": 44, "height": 44,
             "texture": "textures/pause.png"},
            {"type": "SumPause2", "pausedSprite": "textures/play.png", "playingSprite": "textures/pause.png"}]),
        ui_text("Pause Hint", "upperCenter", -60, 90, 120, 22, "P: pause", 16, [0.9, 0.93, 1, 0.8], "upperCenter"),
        obj("Time Up", active=False, components=[{"type": "CSOTOK", "delay": 3, "NewLevel": "Game Over"}], children=[
            obj("Shade", components=[{"type": "UiImage", "anchor": "middleCenter", "x": -2000, "y": -2000,
                                      "width": 4000, "height": 4000, "color": shade}]),
            ui_text("Banner", "middleCenter", -400, -110, 800, 120, "TIME UP!", 96, [1, 0.35, 0.3, 1], "middleCenter"),
            ui_text("Reason", "middleCenter", -400, 16, 800, 40, "The clock beat you this time.", 28,
                    [1, 1, 1, 1], "middleCenter")]),
        obj("Back Key", components=[{"type": "CSDPDPDP", "NewLevel": "levelMenuMo"}]),
        {"name": "Touch Controls", "prefab": "touch_controls"}])


# ------------------------------------------------------------------- levels


LEVELS = {
    "2": {
        "countdown": "CountDown15",
        "road": [("straight", 120), ("arc", 90, 28), ("straight", 70), ("arc", 90, -28), ("straight", 220)],
        "checkpoints": [100, 230, 360],
        "lakes": [(200, 30, 34, 70), (330, -30, 36, 60)],
        "health": [(60, 0, "pickup"), (180, -2, "pickup"), (300, 2, "pickup"), (420, 0, "pickup")],
        "rumble": 150,
        "grandstand": (270, 1),
        "goal": (395, -1, 44),
        "finish": 470,
        "exit": {"type": "LoadLevelOK"},
        "seed": 2,
    },
    # The road bends left right behind the first checkpoint: who drives on
    # straight ends up in the lake and starts again at that checkpoint.
    "3": {
        "countdown": "CountDown4",
        "road": [("straight", 62), ("arc", 40, -90), ("straight", 50), ("arc", 50, 120), ("straight", 70),
                 ("arc", 60, -60), ("straight", 110)],
        "checkpoints": [55, 250, 420],
        "world_lakes": [(21, 130, 58, 60)],
        "lake_ahead": True,
        "health": [(30, 0, "pickup_Health"), (330, -1.5, "pickup")],
        "rumble": 170,
        "grandstand": (300, -1),
        "goal": (470, 1, 40),
        "finish": 510,
        "exit": {"type": "LoadLevelOK1"},
        "seed": 3,
    },
    "4": {
        "countdown": "CountDown13",
        "road": [("straight", 50), ("arc", 45, 90), ("straight", 40), ("arc", 35, -180), ("straight", 60),
                 ("arc", 45, 90), ("straight", 80), ("arc", 70, -40), ("straight", 120)],
        "checkpoints": [80, 240, 420],
        "lakes": [(150, 32, 30, 40), (300, -34, 36, 50), (470, 30, 30, 60)],
        "health": [(40, 0, "pickup"), (330, 0, "pickup_Health_INF"), (500, 0, "pickup")],
        "rumble": 110,
        "grandstand": (370, 1),
        "goal": (540, -1, 40),
        "finish": 610,
        "exit": {"type": "LoadLevel5", "NewLevel": "End4"},
        "seed": 4,
    },
}


def level_scene(name, spec, assets):
    key = "level" + name
    road = Road((0.0, 0.0), 0.0, spec["road"])
    road_meshes(key, road, assets)
    objects = []
    (cx, cz), ch = road.at(0)
    objects.append(obj("Main Camera", (cx, 2.6, cz - 8), (8, ch, 0), tag="MainCamera",
                       components=[{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 1500}]))
    objects.append(obj("Sun", rotation=(48, -35, 0), components=[{"type": "Light", "intensity": 1.05}]))
    objects.append(obj("Ground", (0, -1, 0), components=[{"type": "BoxCollider", "size": [1200, 2, 1200]}], children=[
        part("Grass", "plane", (0, 1, 0), (140, 1, 140), paint([1, 1, 1, 1], texture="grass", texture_scale=[280, 280]),
             shadows=False)]))
    objects.append(obj("Fall Zone", (0, -40, 0), tag="death", layer=TRIGGER_LAYER,
                       components=[trigger((1400, 20, 1400))]))
    objects.append(road_objects("Road", key))
    objects.append(start_line(road))

    # Lakes by their place along the road ("lakes": distance, offset, width,
    # length) or in the world ("world_lakes": x, z, width, length).
    placed = []
    for s, d, width, length in spec.get("lakes", []):
        (x, z), h = road.at(s, d)
        placed.append((x, z, h, width, length))
    placed += [(x, z, 0.0, width, length) for x, z, width, length in spec.get("world_lakes", [])]
    for i, (x, z, h, width, length) in enumerate(placed, 1):
        objects.append(lake(i, road, x, z, h, width, length))
    if spec.get("lake_ahead"):
        x, z, h, width, length = placed[0]
        if not (x - width / 2 < -1 < 1 < x + width / 2 and z - length / 2 > spec["checkpoints"][0] + 10):
            raise SystemExit("level %s: the first lake is not straight ahead beyond the first checkpoint" % name)
    lake_discs = [(x, z, max(width, length) / 2 + 8) for x, z, h, width, length in placed]

    for i, s in enumerate(spec["checkpoints"], 1):
        objects += checkpoint(i, road, s)
    for i, (s, d, kind) in enumerate(spec["health"], 1):
        objects.append(health_pickup(i, road, s, d, kind))
    objects += rumble_strip(road, spec["rumble"])
    objects += grandstand(road, *spec["grandstand"])
    s, side, length = spec["goal"]
    objects += bonus_goal(key, road, s, side, length, assets)
    objects += finish(road, spec["finish"], spec["exit"])
    objects.append(trees(road, lake_discs, spec["seed"]))

    (sx, sz), sh = road.at(0)
    objects.append({"prefab": "car9", "position": r([sx, 0.52, sz]), "rotation": r([0, sh, 0])})
    objects.append({"name": "HUD", "prefab": "level_hud"})
    objects.append({"prefab": "pause_menu", "overrides": [
        {"path": ".", "components": {"PauseMenu": {"suspendWhileOpen": ["/HUD/Back Key"]}}}]})
    rules = [
        {"type": spec["countdown"], "text": "HUD/Timer Text", "Ball": "HUD/Time Up", "BallS": "HUD/Touch Controls",
         "RI": "HUD/Pause Button", "BR": "HUD/Health Bar", "HD": "HUD/Health Label", "LF": "HUD/Pause Hint"},
        {"type": "PlayerManager", "player": "Car", "healthBar": "HUD/Health Bar"}]
    objects.append(obj("Level Rules", components=rules))
    objects.append(autopilot_path(road, spec["finish"]))
    write_json(os.path.join(assets, "scenes", name + ".json"), {"objects": objects})


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    write_json(os.path.join(assets, "prefabs", "level_hud.json"), hud_prefab())
    for name, spec in LEVELS.items():
        level_scene(name, spec, assets)


if __name__ == "__main__":
    main()
