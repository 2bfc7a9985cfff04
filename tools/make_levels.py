#!/usr/bin/env python3
"""Generates levels 2 to 16 and their keyboard editions from one table, the
HUD they share and their road meshes.

assets/prefabs/level_hud.json   the level HUD: time left, pick-up count, pause
                                button, the level's name and goal, the time-up
                                panel that leads to "Game Over" and the back key
assets/prefabs/health_hud.json  the health bar and what it does
assets/scenes/2.json .. 16.json each level in its own place (THEMES): a road
                                with checkpoints, pools that put the car back
                                (death zones), gems, health crosses where the
                                health drains, rumble strips that sound, crowds
                                that cheer, props and far scenery, and the
                                finish gate (the level exit) or, in level 16,
                                the trophy (the goal)
assets/scenes/9TV.json ...      the keyboard and game-pad editions (car `car`)
assets/meshes/levelN_*.obj      each level's road and its edge lines

Every level places a car prefab at the start and an "AutopilotPath" along the
road to its end for demo drives and tests. The road is laid out as straight
pieces and arcs; everything else is placed by its distance along the road and
its offset to the right of the centre line. The script checks that the road
does not cross itself, that no pool touches it and that the end lies on it.
Only the standard library is used and nothing is random, so the files come out
the same on every run. Usage: tools/make_levels.py [assets folder]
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


def road_objects(name, key, tint=(1, 1, 1, 1), line_color=WHITE):
    return obj(name, children=[
        obj("Asphalt", components=[renderer("meshes/%s_road.obj" % key, paint(tint, texture="asphalt"),
                                            shadows=False)]),
        obj("Lines", components=[renderer("meshes/%s_lines.obj" % key, paint(line_color), shadows=False)])])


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


def lake(index, road, x, z, heading, width, length, hazard):
    """A pool (water, lava, ice hole, mud...) with a volume tagged "death" over it.
    It must keep clear of the road. The discs reach down under the ground, so
    only their tops show and no dark rim runs round the shore."""
    a = math.radians(heading)
    for i in range(-4, 5):
        for j in range(-4, 5):
            px = x + math.cos(a) * (j / 8 * width) + math.sin(a) * (i / 8 * length)
            pz = z - math.sin(a) * (j / 8 * width) + math.cos(a) * (i / 8 * length)
            if road.distance_to((px, pz)) < ROAD_WIDTH / 2 + 2:
                raise SystemExit("pool %d touches the road" % index)
    shore, surface, shader = hazard
    return obj("%s %d" % (hazard_name(hazard), index), (x, 0, z), (0, heading, 0), children=[
        part("Shore", "cylinder", (0, -0.5, 0), (width + 4, 0.515, length + 4), paint(shore), shadows=False),
        part("Surface", "cylinder", (0, -0.5, 0), (width, 0.53, length), paint(surface, shader=shader),
             shadows=False),
        obj("Death Zone", (0, 1.6, 0), tag="death", layer=TRIGGER_LAYER,
            components=[trigger((width - 1, 3, length - 1))])])


def hazard_name(hazard):
    return HAZARD_NAMES.get(tuple(hazard[1]), "Pool")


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
    """Stands beside the road, under a roof on columns, with a crowd whose
    animator starts when the car drives into the zone in front of them. The
    stand's front (its local -z) faces the road, and its steps rise away from
    it; text reads from its -z side, as on the gates."""
    (x, z), h = road.at(s, side * (ROAD_WIDTH / 2 + 9))
    turn = 90 if side > 0 else -90
    columns = [part("Column %d" % i, "box", (cx, 3.1, cz), (0.35, 6.2, 0.35), paint([0.3, 0.3, 0.34, 1]))
               for i, (cx, cz) in enumerate([(-12, 0), (12, 0), (-12, 7), (12, 7), (0, 7)])]
    stand = obj("Grandstand", (x, 0, z), (0, h + turn, 0), children=[
        part("Step 1", "box", (0, 0.5, 0), (24, 1, 3), paint([0.55, 0.57, 0.62, 1])),
        part("Step 2", "box", (0, 1.5, 2.5), (24, 1, 3), paint([0.6, 0.62, 0.67, 1])),
        part("Step 3", "box", (0, 2.5, 5), (24, 1, 3), paint([0.65, 0.67, 0.72, 1])),
        part("Roof", "box", (0, 6.35, 3.5), (25, 0.3, 8), paint([0.85, 0.15, 0.1, 1])),
        part("Sign Board", "box", (0, 7.3, -0.3), (14, 1.6, 0.2), paint([0.1, 0.1, 0.12, 1])),
        obj("Crowd", (0, 1.6, 1), components=[
            {"type": "Animator", "states": [{"name": "Cheer", "length": 1.5, "loop": True}]}],
            children=[part("Fan %d" % i, "cylinder",
                           ((i % 8) * 3 - 10.5, (i // 8) * 1.0, (i // 8) * 2.5),
                           (0.6, 0.5, 0.6), paint([0.9, 0.6 + 0.05 * (i % 5), 0.2 + 0.1 * (i % 4), 1]))
                      for i in range(24)]),
        # Text reads along its local +x seen from -z: from the road.
        obj("Sign", (0, 7.3, -0.45), components=[
            {"type": "TextMesh", "text": "GRANDSTAND", "characterSize": 1.1, "color": WHITE}])] + columns)
    (zx, zz), _ = road.at(s)
    zone = obj("Crowd Zone", (zx, 1.5, zz), (0, h, 0), layer=TRIGGER_LAYER, components=[
        trigger((ROAD_WIDTH + 4, 3, 20)), {"type": "Anim", "myAnimation": "Grandstand/Crowd"}])
    return [stand, zone]


def trophy_goal(road, s):
    """The championship trophy on its podium at the end of the road: the goal
    volume. The cup goes when the car takes it; two seconds later the goal's
    scene loads."""
    (x, z), h = road.at(s)
    (px, pz), _ = road.at(s + 9)
    return [
        obj("Podium", (px, 0, pz), (0, h, 0), children=[
            part("Step", "box", (0, 0.15, 0), (ROAD_WIDTH, 0.3, 6), paint([0.85, 0.7, 0.2, 1])),
            part("Post L", "box", (-ROAD_WIDTH / 2, 3, 2.5), (0.4, 6, 0.4), paint(POST)),
            part("Post R", "box", (ROAD_WIDTH / 2, 3, 2.5), (0.4, 6, 0.4), paint(POST)),
            part("Board", "box", (0, 5.6, 2.5), (ROAD_WIDTH + 0.4, 1.4, 0.2), paint([0.1, 0.1, 0.12, 1])),
            obj("Sign", (0, 5.6, 2.35), components=[
                {"type": "TextMesh", "text": "CHAMPION", "characterSize": 1.0, "color": [1, 0.8, 0.2, 1]}])]),
        obj("Goal", (x, 1.6, z), (0, h, 0), tag="goal", layer=TRIGGER_LAYER,
            components=[trigger((ROAD_WIDTH, 3.2, 3))],
            children=[part("Cup", "cylinder", (0, 0.5, 0), (1.2, 0.9, 1.2), paint([1, 0.78, 0.15, 1])),
                      part("Rim", "sphere", (0, 1.5, 0), (1.7, 0.6, 1.7), paint([1, 0.82, 0.2, 1])),
                      part("Foot", "cylinder", (0, -0.5, 0), (0.7, 0.5, 0.7), paint([0.95, 0.72, 0.1, 1])),
                      part("Glow", "sphere", (0, 0.5, 0), (4, 4, 4), paint([0.5, 0.4, 0.05, 0.5], shader="additive"),
                           shadows=False)])]


def finish(road, s, exit_component, label="FINISH", name="Finish"):
    """A gate over the road and, just behind its line, the level exit."""
    (x, z), h = road.at(s)
    line = [part("Line", "box", (0, 0.03, 0), (ROAD_WIDTH, 0.04, 1.6),
                 paint([1, 1, 1, 1], texture="checker", texture_scale=[6, 1]), shadows=False)]
    return [gate(name + " Gate", road, s, [0.1, 0.1, 0.12, 1], label, [1, 0.8, 0.2, 1]),
            obj(name + " Line", (x, 0, z), (0, h, 0), children=line),
            obj(name + " Exit", (x, 1.5, z), (0, h, 0), layer=TRIGGER_LAYER,
                components=[trigger((ROAD_WIDTH + 4, 3, 3), (0, 0, 2)), exit_component])]


def ball_goal(road, s, d):
    """A ball beside the road and a goal further out: pushing the ball in (the
    ball carries the tag "OKAY") finishes the level as its finish line does."""
    (bx, bz), h = road.at(s, d)
    (gx, gz), _ = road.at(s, d + 20)
    turn = 90 if d > 0 else -90
    white = paint(WHITE)
    ball = obj("Ball", (bx, 1.1, bz), tag="OKAY", components=[
        {"type": "Rigidbody", "mass": 40, "drag": 0.3, "angularDrag": 0.6},
        {"type": "SphereCollider", "radius": 1.1, "friction": 0.6, "bounciness": 0.3}],
        children=[part("Ball Mesh", "sphere", (0, 0, 0), (2.2, 2.2, 2.2), paint([1, 0.55, 0.1, 1]))])
    goal = obj("Goal Posts", (gx, 0, gz), (0, h + turn, 0), children=[
        part("Post L", "box", (-5, 1.6, 0), (0.3, 3.2, 0.3), white),
        part("Post R", "box", (5, 1.6, 0), (0.3, 3.2, 0.3), white),
        part("Bar", "box", (0, 3.2, 0), (10.3, 0.3, 0.3), white),
        part("Net", "box", (0, 1.6, 2.2), (10, 3.2, 0.05), paint([1, 1, 1, 0.35], shader="transparent"),
             shadows=False),
        obj("Sign", (0, 4.2, -0.2), components=[
            {"type": "TextMesh", "text": "BALL IN: FINISH", "characterSize": 0.7, "color": [1, 0.8, 0.2, 1]}]),
        obj("Goal Line", (0, 1.6, 1.2), layer=TRIGGER_LAYER, components=[trigger((9.4, 3, 1.6)), {"type": "LLOK"}])])
    return [ball, goal], (gx, gz, 14)


def cargo_drop(pool, index):
    """Crates on the quay beside a dock pool (tag "End") and a volume over its
    water: a crate pushed into the dock ends the level on "Game Over"."""
    x, z, h, width, length, road = pool
    a = math.radians(h)
    toward = -1 if road.distance_to((x + math.cos(a), z - math.sin(a))) < road.distance_to((x, z)) else 1
    edge = toward * (-(width / 2) - 4)
    crates = []
    for k, along in enumerate((-8, 0, 8)):
        cx = x + math.cos(a) * edge + math.sin(a) * along
        cz = z - math.sin(a) * edge + math.cos(a) * along
        crates.append(obj("Cargo Crate %d" % (k + 1), (cx, 0.8, cz), (0, h + 10 * k, 0), tag="End", components=[
            {"type": "Rigidbody", "mass": 150, "drag": 0.2, "angularDrag": 0.4},
            {"type": "BoxCollider", "size": [1.6, 1.6, 1.6], "friction": 0.5}],
            children=[part("Crate Mesh", "box", (0, 0, 0), (1.6, 1.6, 1.6), paint([0.62, 0.42, 0.2, 1]))]))
    sx = x + math.cos(a) * (edge + toward * 3)
    sz = z - math.sin(a) * (edge + toward * 3)
    sign = obj("Cargo Sign", (sx, 2.2, sz), (0, h + toward * 90, 0), children=[
        part("Board", "box", (0, 0, 0.1), (7, 1.2, 0.15), paint([0.1, 0.1, 0.12, 1])),
        obj("Text", (0, 0, -0.05), components=[
            {"type": "TextMesh", "text": "KEEP CARGO ON THE QUAY", "characterSize": 0.45, "color": [1, 0.8, 0.2, 1]}])])
    drop = obj("Cargo Drop %d" % index, (x, 1.6, z), (0, h, 0), layer=TRIGGER_LAYER,
               components=[trigger((width - 1, 3, length - 1)), {"type": "LL"}])
    return crates + [sign, drop]


def start_line(road):
    (x, z), h = road.at(6)
    return obj("Start Line", (x, 0, z), (0, h, 0), children=[
        part("Line", "box", (0, 0.03, 0), (ROAD_WIDTH, 0.04, 1.2),
             paint([1, 1, 1, 1], texture="checker", texture_scale=[6, 1]), shadows=False)])


def gems(road, count, s_from, s_to):
    """Pick-ups (gems) on the centre line, counted by the car."""
    step = (s_to - s_from) / max(1, count - 1)
    out = []
    for k in range(count):
        (x, z), _ = road.at(s_from + k * step)
        out.append({"prefab": "pick_up", "name": "Pick Up %02d" % (k + 1), "position": r([x, 1.1, z])})
    return obj("Pick Ups", children=out)


# ------------------------------------------------------------------ props


class Rand:
    """A small fixed pseudo-random sequence, the same on every run."""

    def __init__(self, seed):
        self.state = seed * 7919 + 17

    def __call__(self, lo=0.0, hi=1.0):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return lo + (hi - lo) * self.state / 2147483648


def capsule(radius, height):
    return {"type": "CapsuleCollider", "center": [0, height / 2, 0], "radius": radius, "height": height}


def solid(size, center):
    return {"type": "BoxCollider", "size": r(size), "center": r(center)}


def prop(kind, rnd, theme):
    """One prop of a kind: its children, its collider and the radius it keeps free."""
    k = rnd(0.8, 1.4)
    if kind == "tree":
        c = theme.get("leaves", [0.18, 0.45, 0.16, 1])
        shade = [c[0] * rnd(0.85, 1.15), c[1] * rnd(0.85, 1.15), c[2], 1]
        return [part("Trunk", "cylinder", (0, 1.5 * k, 0), (0.5 * k, 1.5 * k, 0.5 * k), paint([0.4, 0.27, 0.14, 1])),
                part("Crown", "sphere", (0, 4 * k, 0), (3.6 * k, 3.4 * k, 3.6 * k), paint(shade))], capsule(0.4 * k, 5 * k), 3
    if kind == "pine":
        green = theme.get("leaves", [0.1, 0.3, 0.16, 1])
        parts = [part("Trunk", "cylinder", (0, 1.2 * k, 0), (0.4 * k, 1.2 * k, 0.4 * k), paint([0.35, 0.22, 0.12, 1]))]
        for i, (y, w) in enumerate([(2.6, 3.2), (4.4, 2.4), (6.0, 1.5)]):
            parts.append(part("Tier %d" % (i + 1), "sphere", (0, y * k, 0), (w * k, 2.4 * k, w * k), paint(green)))
        if theme.get("snow_caps"):
            parts.append(part("Snow", "sphere", (0, 6.7 * k, 0), (1.0 * k, 0.7 * k, 1.0 * k), paint(WHITE)))
        return parts, capsule(0.35 * k, 6 * k), 2.5
    if kind == "palm":
        lean = rnd(-8, 8)
        return [part("Trunk", "cylinder", (0, 3.5 * k, 0), (0.35 * k, 3.5 * k, 0.35 * k), paint([0.55, 0.42, 0.28, 1]),
                     rotation=(lean, 0, 0)),
                part("Fronds", "sphere", (0, 7.2 * k, lean * 0.06 * k), (5.5 * k, 1.0 * k, 5.5 * k),
                     paint([0.2, 0.55, 0.2, 1]))], capsule(0.35 * k, 7 * k), 3
    if kind == "cactus":
        green = [0.25, 0.5, 0.25, 1]
        return [part("Stem", "cylinder", (0, 1.8 * k, 0), (0.6 * k, 1.8 * k, 0.6 * k), paint(green)),
                part("Arm L", "cylinder", (-0.6 * k, 2.2 * k, 0), (0.35 * k, 0.7 * k, 0.35 * k), paint(green)),
                part("Arm R", "cylinder", (0.6 * k, 2.8 * k, 0), (0.35 * k, 0.6 * k, 0.35 * k), paint(green))], \
            capsule(0.4 * k, 3.6 * k), 1.5
    if kind == "rock":
        grey = theme.get("rock", [0.5, 0.48, 0.45, 1])
        w, h, d = rnd(2, 6) * k, rnd(1.2, 3.5) * k, rnd(2, 5) * k
        return [part("Stone", "sphere", (0, h * 0.35, 0), (w, h, d), paint(grey), rotation=(0, rnd(0, 180), 0))], \
            {"type": "SphereCollider", "center": [0, round(h * 0.35, 3), 0], "radius": round(min(w, h, d) / 2, 3)}, \
            max(w, d) / 2
    if kind == "dead tree":
        bark = [0.25, 0.22, 0.2, 1]
        return [part("Trunk", "cylinder", (0, 2.2 * k, 0), (0.45 * k, 2.2 * k, 0.45 * k), paint(bark)),
                part("Branch L", "box", (-0.7 * k, 3.3 * k, 0), (1.6 * k, 0.2 * k, 0.2 * k), paint(bark),
                     rotation=(0, 0, 35)),
                part("Branch R", "box", (0.6 * k, 3.9 * k, 0), (1.3 * k, 0.18 * k, 0.18 * k), paint(bark),
                     rotation=(0, 30, -40))], capsule(0.4 * k, 4.4 * k), 1.5
    if kind == "hay":
        return [part("Bale", "cylinder", (0, 0.7, 0), (1.4, 0.9, 1.4), paint([0.85, 0.72, 0.3, 1]),
                     rotation=(0, 0, 90))], solid((1.8, 1.4, 1.4), (0, 0.7, 0)), 1.5
    if kind == "container":
        colours = [[0.75, 0.2, 0.15, 1], [0.15, 0.4, 0.7, 1], [0.2, 0.55, 0.3, 1], [0.85, 0.6, 0.15, 1]]
        stack = 1 + int(rnd(0, 2.99))
        parts = [part("Box %d" % i, "box", (0, 1.3 + 2.6 * i, 0), (2.5, 2.6, 6.1),
                      paint(colours[int(rnd(0, 3.99))])) for i in range(stack)]
        return parts, solid((2.5, 2.6 * stack, 6.1), (0, 1.3 * stack, 0)), 3.5
    if kind == "building":
        w, d, h = rnd(8, 14), rnd(8, 14), rnd(10, 34)
        wall = theme.get("walls", [0.45, 0.47, 0.52, 1])
        shade = [wall[0] * rnd(0.8, 1.2), wall[1] * rnd(0.8, 1.2), wall[2] * rnd(0.8, 1.2), 1]
        parts = [part("Block", "box", (0, h / 2, 0), (w, h, d), paint(shade))]
        lit = theme.get("windows", [0.9, 0.85, 0.6, 1])
        for i in range(int(h // 4)):
            y = 3 + i * 4
            for sx, sz, ww, dd in ((0, -d / 2 - 0.03, w * 0.8, 0.05), (0, d / 2 + 0.03, w * 0.8, 0.05),
                                   (-w / 2 - 0.03, 0, 0.05, d * 0.8), (w / 2 + 0.03, 0, 0.05, d * 0.8)):
                parts.append(part("Windows %d %d" % (i, len(parts)), "box", (sx, y, sz), (ww, 1.3, dd),
                                  paint(lit, shader="unlit"), shadows=False))
        return parts, solid((w, h, d), (0, h / 2, 0)), max(w, d) * 0.75
    if kind == "hangar":
        return [part("Hall", "box", (0, 5, 0), (30, 10, 22), paint([0.62, 0.64, 0.66, 1])),
                part("Roof", "cylinder", (0, 10, 0), (30, 11, 22), paint([0.5, 0.52, 0.55, 1]),
                     rotation=(0, 0, 90)),
                part("Door", "box", (0, 4, -11.05), (20, 8, 0.1), paint([0.2, 0.22, 0.26, 1]))], \
            solid((30, 12, 22), (0, 6, 0)), 20
    if kind == "barn":
        return [part("Barn", "box", (0, 3.5, 0), (10, 7, 14), paint([0.65, 0.15, 0.1, 1])),
                part("Roof", "box", (0, 7.5, 0), (11, 1, 15), paint([0.25, 0.22, 0.2, 1])),
                part("Door", "box", (0, 2.5, -7.05), (4, 5, 0.1), paint(WHITE))], solid((10, 8, 14), (0, 4, 0)), 10
    if kind == "crane":
        yellow = [0.95, 0.7, 0.1, 1]
        return [part("Tower", "box", (0, 12, 0), (1.5, 24, 1.5), paint(yellow)),
                part("Jib", "box", (0, 24, 8), (1.2, 1.2, 24), paint(yellow)),
                part("Counterweight", "box", (0, 23.4, -4), (2.5, 2, 3), paint([0.3, 0.3, 0.32, 1])),
                part("Hook", "box", (0, 17, 16), (0.2, 13, 0.2), paint([0.2, 0.2, 0.2, 1]))], \
            solid((1.5, 24, 1.5), (0, 12, 0)), 4
    if kind == "snowman":
        return [part("Body", "sphere", (0, 0.8, 0), (1.6, 1.6, 1.6), paint(WHITE)),
                part("Head", "sphere", (0, 2.0, 0), (1.0, 1.0, 1.0), paint(WHITE)),
                part("Nose", "box", (0, 2.0, -0.55), (0.12, 0.12, 0.4), paint([1, 0.5, 0.1, 1]))], \
            capsule(0.8, 2.5), 1.5
    raise SystemExit("unknown prop " + kind)


def scatter(road, theme, keep_out, seed):
    """The theme's props, scattered beside the road: none on the road and none
    in a pool. The trees' crowns and the blocks cast shadows."""
    rnd = Rand(seed)
    out = []
    for kind, count, near, far in theme["props"]:
        placed = tries = 0
        while placed < count and tries < count * 60:
            tries += 1
            s = rnd(0, road.length)
            side = 1 if rnd() < 0.5 else -1
            (x, z), h = road.at(s, side * rnd(near, far))
            children, collider, radius = prop(kind, rnd, theme)
            if road.distance_to((x, z)) < ROAD_WIDTH / 2 + 4 + radius:
                continue
            if any(math.hypot(x - kx, z - kz) < kr + radius for kx, kz, kr in keep_out):
                continue
            keep_out.append((x, z, radius))
            placed += 1
            turn = h if kind in ("building", "container", "hangar", "barn", "crane") else rnd(0, 360)
            out.append(obj("%s %02d" % (kind.title(), placed), (x, 0, z), (0, turn, 0), components=[collider],
                           children=children))
    return obj("Scenery", children=out)


def backdrop(road, theme, seed):
    """Far scenery on a ring round the level, out of reach: hills, snowy
    mountains, mesas or a smoking volcano."""
    kind = theme.get("backdrop")
    if not kind:
        return None
    rnd = Rand(seed + 1)
    xs = [p[0] for p in road.points]
    zs = [p[1] for p in road.points]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    ring = max(max(xs) - min(xs), max(zs) - min(zs)) / 2 + 260
    out = []
    for k in range(14 if kind != "volcano" else 9):
        a = 2 * math.pi * (k + rnd(0, 0.6)) / (14 if kind != "volcano" else 9)
        d = ring + rnd(0, 160)
        x, z = cx + math.sin(a) * d, cz + math.cos(a) * d
        w = rnd(120, 220)
        if kind == "hills":
            children = [part("Hill", "sphere", (0, -10, 0), (w, rnd(50, 90), w * 0.8), paint(theme["far"]),
                             shadows=False)]
        elif kind == "mountains":
            h = rnd(160, 280)
            children = [part("Mountain", "sphere", (0, -20, 0), (w, h, w * 0.9), paint(theme["far"]), shadows=False),
                        part("Snow Cap", "sphere", (0, h * 0.36, 0), (w * 0.42, h * 0.3, w * 0.38),
                             paint([0.95, 0.96, 1, 1]), shadows=False)]
        elif kind == "mesas":
            h = rnd(40, 90)
            children = [part("Mesa", "box", (0, h / 2, 0), (w * 0.6, h, w * 0.4), paint(theme["far"]),
                             rotation=(0, rnd(0, 90), 0), shadows=False),
                        part("Cap", "box", (0, h + 2, 0), (w * 0.62, 4, w * 0.42), paint([0.6, 0.32, 0.2, 1]),
                             rotation=(0, rnd(0, 90), 0), shadows=False)]
        else:
            h = rnd(90, 140) if k else 320
            w = w if k else 520
            children = [part("Cone", "sphere", (0, -20, 0), (w, h * 2, w), paint(theme["far"]), shadows=False)]
            if not k:
                children.append(part("Crater Glow", "sphere", (0, h * 0.95, 0), (w * 0.25, 30, w * 0.25),
                                     paint([1, 0.35, 0.05, 1], shader="unlit"), shadows=False))
        out.append(obj("%s %02d" % (kind.title(), k + 1), (x, 0, z), children=children))
    return obj("Backdrop", children=out)


def trees(road, lakes, seed, count=60):
    """Round trees scattered beside a road and clear of the lake discs (x, z, radius)."""
    return scatter(road, {"props": [("tree", count, 14, 260)]}, list(lakes), seed)


def street_lamps(road, spacing, color):
    """Lamps on both sides of the road; their heads glow."""
    out = []
    s, side = 45.0, 1
    while s < road.length - 10:
        (x, z), h = road.at(s, side * (ROAD_WIDTH / 2 + 2))
        out.append(obj("Lamp %02d" % (len(out) + 1), (x, 0, z), (0, h, 0), components=[capsule(0.15, 6)], children=[
            part("Post", "cylinder", (0, 3, 0), (0.2, 3, 0.2), paint([0.3, 0.3, 0.32, 1])),
            part("Arm", "box", (-side * 0.8, 6, 0), (1.6, 0.15, 0.15), paint([0.3, 0.3, 0.32, 1])),
            part("Head", "box", (-side * 1.5, 5.9, 0), (0.7, 0.2, 0.4), paint(color, shader="unlit"), shadows=False),
            part("Glow", "sphere", (-side * 1.5, 5.6, 0), (1.4, 1.4, 1.4),
                 paint([color[0] * 0.35, color[1] * 0.35, color[2] * 0.3, 0.35], shader="additive"), shadows=False)]))
        s += spacing
        side = -side
    return obj("Street Lamps", children=out)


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
    """Time left at the top left, the pick-up count at the top right, the pause
    button at the top centre, the level's name and goal on a band at the bottom, and the
    time-up panel that the countdown shows when the time has run out: three
    seconds later it leaves for "Game Over". Escape goes back to the level
    select through the loading screen."""
    shade = [0, 0, 0, 0.5]
    return obj("HUD", children=[
        ui_text("Timer Text", "upperLeft", 24, 14, 340, 46, "Time Left:0", 36, [1, 1, 1, 1]),
        ui_text("Count Text", "upperRight", -330, 84, 300, 40, "Count; 0", 30, [1, 0.85, 0.25, 1], "upperRight"),
        ui_text("Win Text", "middleCenter", -400, -150, 800, 90, "", 60, [1, 0.9, 0.2, 1], "middleCenter"),
        obj("Pause Button", components=[
            {"type": "UiButton", "anchor": "upperCenter", "x": -36, "y": 14, "width": 72, "height": 72,
             "color": [0.1, 0.12, 0.16, 0.55], "navigable": False, "onClick": [
                 {"object": "Pause Button", "component": "SumPause2", "operation": "TogglePause"}]},
            {"type": "UiImage", "anchor": "upperCenter", "x": -22, "y": 28, "width": 44, "height": 44,
             "texture": "textures/pause.png"},
            {"type": "SumPause2", "pausedSprite": "textures/play.png", "playingSprite": "textures/pause.png"}]),
        ui_text("Pause Hint", "upperCenter", -120, 90, 240, 22, "P: pause   Esc: levels", 16, [0.9, 0.93, 1, 0.8],
                "upperCenter"),
        # A band under the level's name and goal keeps them readable over a bright road or bonnet.
        obj("Title Band", components=[{"type": "UiImage", "anchor": "lowerCenter", "x": -330, "y": -80,
                                       "width": 660, "height": 68, "color": [0.06, 0.08, 0.12, 0.62]}]),
        ui_text("Level Title", "lowerCenter", -300, -74, 600, 30, "", 24, [1, 1, 1, 0.95], "middleCenter"),
        ui_text("Level Goal", "lowerCenter", -300, -44, 600, 26, "", 18, [0.9, 0.93, 1, 0.85], "middleCenter"),
        obj("Time Up", active=False, components=[{"type": "CSOTOK", "delay": 3, "NewLevel": "Game Over"}], children=[
            obj("Shade", components=[{"type": "UiImage", "anchor": "middleCenter", "x": -2000, "y": -2000,
                                      "width": 4000, "height": 4000, "color": shade}]),
            ui_text("Banner", "middleCenter", -400, -110, 800, 120, "TIME UP!", 96, [1, 0.35, 0.3, 1], "middleCenter"),
            ui_text("Reason", "middleCenter", -400, 16, 800, 40, "The clock beat you this time.", 28,
                    [1, 1, 1, 1], "middleCenter")]),
        obj("Back Key", components=[{"type": "CSDPDPDP", "NewLevel": "levelMenuMo"}])])


def health_prefab():
    """The health bar under the time, with a line that says what it does."""
    return obj("Health", children=[
        ui_text("Health Label", "upperLeft", 24, 64, 200, 24, "HEALTH", 18, [0.9, 0.93, 1, 1]),
        obj("Health Bar", components=[
            {"type": "UiSlider", "anchor": "upperLeft", "x": 24, "y": 90, "width": 280, "height": 20,
             "minValue": 0, "maxValue": 100, "value": 100, "wholeNumbers": True, "interactable": False,
             "backgroundColor": [0.1, 0.1, 0.12, 0.7], "fillColor": [0.3, 0.85, 0.35, 1]}]),
        ui_text("Health Hint", "upperLeft", 24, 114, 420, 22, "Drains 2 a second: grab the crosses. At 0 you start over.",
                16, [0.9, 0.93, 1, 0.8])])


# ------------------------------------------------------------------ places

SUN = {"rotation": [48, -35, 0], "intensity": 1.05}
GRASS = {"texture": "grass", "color": [1, 1, 1, 1]}
ROAD_TINT = [1, 1, 1, 1]
WATER = ([0.76, 0.7, 0.5, 1], [0.12, 0.36, 0.62, 1], None)
HAZARD_NAMES = {(0.12, 0.36, 0.62, 1): "Lake", (0.55, 0.42, 0.25, 1): "Quicksand", (0.35, 0.6, 0.8, 1): "Ice Hole",
                (0.3, 0.22, 0.14, 1): "Mud Pit", (1, 0.42, 0.05, 1): "Lava Pool", (0.22, 0.3, 0.14, 1): "Bog",
                (0.1, 0.3, 0.5, 1): "Dock Water", (0.2, 0.35, 0.55, 1): "Flooded Pit"}

# Each place: ground, light, sky, road colour, the pools' look and the props
# (kind, count, nearest and farthest offset from the road).
THEMES = {
    "meadow": {"ground": GRASS, "sun": SUN, "hazard": WATER, "backdrop": "hills", "far": [0.3, 0.5, 0.28, 1],
               "props": [("tree", 60, 14, 120)]},
    "autumn": {"ground": {"texture": "grass", "color": [1.1, 0.92, 0.6, 1]},
               "sun": {"rotation": [32, 60, 0], "color": [1, 0.86, 0.7, 1], "intensity": 1.0},
               "leaves": [0.78, 0.38, 0.1, 1], "hazard": WATER,
               "props": [("tree", 140, 10, 90), ("rock", 10, 12, 60)]},
    "valley": {"ground": {"texture": "grass", "color": [0.85, 1, 0.85, 1]}, "sun": SUN, "hazard": WATER,
               "backdrop": "mountains", "far": [0.42, 0.5, 0.44, 1],
               "props": [("pine", 60, 12, 110), ("rock", 16, 14, 80)]},
    "desert": {"ground": {"color": [0.86, 0.72, 0.5, 1]},
               "sun": {"rotation": [62, 20, 0], "color": [1, 0.95, 0.82, 1], "intensity": 1.15,
                       "ambientColor": [0.5, 0.45, 0.4, 1]},
               "road": [0.95, 0.88, 0.78, 1], "rock": [0.7, 0.45, 0.3, 1], "backdrop": "mesas", "far": [0.75, 0.45, 0.3, 1],
               "hazard": ([0.78, 0.66, 0.46, 1], [0.55, 0.42, 0.25, 1], None),
               "props": [("cactus", 45, 10, 90), ("rock", 35, 14, 120)]},
    "snow": {"ground": {"color": [0.93, 0.95, 1, 1]},
             "sun": {"rotation": [22, 140, 0], "color": [0.85, 0.9, 1, 1], "intensity": 0.95,
                     "ambientColor": [0.5, 0.55, 0.65, 1]},
             "road": [0.8, 0.84, 0.92, 1], "leaves": [0.1, 0.28, 0.18, 1], "snow_caps": True,
             "backdrop": "mountains", "far": [0.55, 0.6, 0.7, 1],
             "hazard": ([1, 1, 1, 1], [0.35, 0.6, 0.8, 1], None),
             "props": [("pine", 70, 10, 110), ("snowman", 6, 10, 30)]},
    "city": {"ground": {"color": [0.22, 0.22, 0.25, 1]},
             "sun": {"rotation": [60, 30, 0], "color": [0.55, 0.62, 0.9, 1], "intensity": 0.3,
                     "ambientColor": [0.14, 0.15, 0.22, 1]},
             "sky": [0.02, 0.03, 0.08, 1], "walls": [0.32, 0.34, 0.4, 1], "windows": [1, 0.85, 0.45, 1],
             "lamps": [1, 0.85, 0.5, 1], "hazard": ([0.3, 0.3, 0.32, 1], [0.05, 0.08, 0.15, 1], None),
             "props": [("building", 55, 14, 45)]},
    "coast": {"ground": {"color": [0.92, 0.82, 0.6, 1]},
              "sun": {"rotation": [12, -80, 0], "color": [1, 0.62, 0.38, 1], "intensity": 1.0,
                      "ambientColor": [0.5, 0.38, 0.42, 1]},
              "sky": [0.95, 0.6, 0.4, 1], "hazard": ([0.85, 0.76, 0.55, 1], [0.12, 0.36, 0.62, 1], None),
              "props": [("palm", 50, 10, 60), ("rock", 10, 10, 40)]},
    "farm": {"ground": {"texture": "grass", "color": [1.15, 1.05, 0.65, 1]}, "sun": SUN,
             "hazard": ([0.45, 0.35, 0.22, 1], [0.3, 0.22, 0.14, 1], None),
             "backdrop": "hills", "far": [0.45, 0.6, 0.3, 1],
             "props": [("hay", 40, 10, 60), ("barn", 3, 25, 60), ("tree", 25, 20, 100)]},
    "quarry": {"ground": {"color": [0.62, 0.6, 0.56, 1]},
               "sun": {"rotation": [40, 100, 0], "color": [1, 0.95, 0.85, 1], "intensity": 1.0,
                       "ambientColor": [0.45, 0.44, 0.42, 1]},
               "rock": [0.55, 0.53, 0.5, 1], "hazard": ([0.5, 0.48, 0.45, 1], [0.2, 0.35, 0.55, 1], None),
               "props": [("rock", 60, 10, 90), ("crane", 3, 20, 50)]},
    "mountain": {"ground": {"texture": "grass", "color": [0.7, 0.85, 0.72, 1]},
                 "sun": {"rotation": [35, -120, 0], "color": [0.95, 0.97, 1, 1], "intensity": 1.0}, "hazard": WATER,
                 "backdrop": "mountains", "far": [0.45, 0.47, 0.5, 1],
                 "props": [("pine", 80, 10, 110), ("rock", 30, 10, 90)]},
    "swamp": {"ground": {"texture": "grass", "color": [0.55, 0.65, 0.42, 1]},
              "sun": {"rotation": [30, 10, 0], "color": [0.8, 0.9, 0.7, 1], "intensity": 0.7,
                      "ambientColor": [0.35, 0.42, 0.32, 1]},
              "sky": [0.55, 0.62, 0.52, 1], "road": [0.75, 0.72, 0.65, 1],
              "hazard": ([0.35, 0.38, 0.22, 1], [0.22, 0.3, 0.14, 1], None),
              "props": [("dead tree", 60, 9, 90), ("tree", 15, 20, 90)]},
    "airfield": {"ground": GRASS, "sun": {"rotation": [70, 10, 0], "intensity": 1.1}, "road": [0.85, 0.85, 0.88, 1],
                 "hazard": WATER, "props": [("hangar", 4, 40, 70), ("tree", 25, 40, 150)]},
    "volcano": {"ground": {"color": [0.2, 0.17, 0.16, 1]},
                "sun": {"rotation": [25, 60, 0], "color": [1, 0.55, 0.4, 1], "intensity": 0.8,
                        "ambientColor": [0.35, 0.2, 0.18, 1]},
                "sky": [0.35, 0.12, 0.08, 1], "road": [0.6, 0.55, 0.55, 1], "rock": [0.25, 0.18, 0.16, 1],
                "backdrop": "volcano", "far": [0.16, 0.12, 0.11, 1],
                "hazard": ([0.3, 0.12, 0.06, 1], [1, 0.42, 0.05, 1], "unlit"),
                "props": [("rock", 70, 9, 100), ("dead tree", 10, 12, 60)]},
    "harbour": {"ground": {"color": [0.55, 0.56, 0.58, 1]},
                "sun": {"rotation": [50, -150, 0], "color": [0.9, 0.92, 0.95, 1], "intensity": 0.85,
                        "ambientColor": [0.45, 0.47, 0.52, 1]},
                "sky": [0.62, 0.68, 0.75, 1], "hazard": ([0.4, 0.4, 0.42, 1], [0.1, 0.3, 0.5, 1], None),
                "props": [("container", 50, 10, 50), ("crane", 5, 14, 40)]},
    "stadium": {"ground": {"texture": "grass", "color": [0.9, 1.05, 0.9, 1]},
                "sun": {"rotation": [20, -60, 0], "color": [1, 0.85, 0.6, 1], "intensity": 1.0}, "hazard": WATER,
                "lamps": [1, 0.95, 0.8, 1], "props": [("tree", 40, 30, 150)]},
}

# What each place looks like, for the docs.
PLACES = {
    "meadow": "green meadow with lakes, round trees and far hills",
    "autumn": "orange autumn forest round a lake",
    "valley": "pine valley under snowy mountains, three lakes",
    "desert": "sand desert with cacti, boulders, red mesas and quicksand pits",
    "snow": "snowfield with snow-capped pines, snowmen, ice holes and pale mountains",
    "city": "city at night: lit office blocks, street lamps, dark water",
    "coast": "sunset beach with palms beside the sea",
    "farm": "farmland with hay bales, barns, mud pits and rolling hills",
    "quarry": "grey stone quarry with boulders, cranes and flooded pits",
    "mountain": "switchbacks up a mountainside of pines and rocks",
    "swamp": "misty swamp of dead trees and bogs",
    "airfield": "grass airfield with a runway and hangars",
    "volcano": "black volcanic plain under a red sky, lava pools and a glowing crater",
    "harbour": "harbour docks with stacked containers, cranes and dock water",
    "stadium": "stadium final under floodlights, grandstands on both sides",
}

# Health: "drain" puts a PlayerManager in the level and health crosses on the
# road, enough for the whole countdown; "hold" a PlayerManager666Mo that keeps
# its own health full. A level without it has no health.
LEVELS = {
    "2": {"title": "Lakeside Sprint", "theme": "meadow", "countdown": "CountDown15", "health": "drain",
          "road": [("straight", 120), ("arc", 90, 28), ("straight", 70), ("arc", 90, -28), ("straight", 220)],
          "checkpoints": [100, 230, 360], "pools": [(200, 30, 34, 70), (330, -30, 36, 60)], "gems": 12,
          "rumble": [150], "grandstand": (270, 1), "finish": 470, "exit": {"type": "LoadLevelOK"},
          "ball_goal": (420, 12)},
    # The road bends left right behind the first checkpoint: who drives on
    # straight ends up in the lake and starts again at that checkpoint.
    "3": {"title": "Autumn Forest", "theme": "autumn", "countdown": "CountDown4", "health": "drain",
          "road": [("straight", 62), ("arc", 40, -90), ("straight", 50), ("arc", 50, 120), ("straight", 70),
                   ("arc", 60, -60), ("straight", 110)],
          "checkpoints": [55, 250, 420], "world_pools": [(21, 130, 58, 60)], "lake_ahead": True, "gems": 14,
          "rumble": [170], "grandstand": (300, -1), "finish": 510, "exit": {"type": "LoadLevelOK1"},
          "first_cross": 40},
    "4": {"title": "Hairpin Valley", "theme": "valley", "countdown": "CountDown13", "health": "drain",
          "road": [("straight", 50), ("arc", 45, 90), ("straight", 40), ("arc", 35, -180), ("straight", 60),
                   ("arc", 45, 90), ("straight", 80), ("arc", 70, -40), ("straight", 120)],
          "checkpoints": [80, 240, 420], "pools": [(150, 32, 30, 40), (300, -34, 36, 50), (470, 30, 30, 60)],
          "gems": 16, "rumble": [110], "grandstand": (370, 1), "finish": 610, "end": "End4"},
    "5": {"title": "Desert Canyon", "theme": "desert", "countdown": "CountDown14",
          "road": [("straight", 150), ("arc", 80, 60), ("straight", 100), ("arc", 60, -120), ("straight", 120),
                   ("arc", 90, 60), ("straight", 200)],
          "checkpoints": [200, 450, 650], "pools": [(120, -26, 24, 40), (330, 28, 30, 36), (560, -30, 26, 50)],
          "gems": 18, "rumble": [300, 700], "finish": 850, "end": "End5"},
    "6": {"title": "Frozen Pass", "theme": "snow", "countdown": "CountDown4T", "health": "drain",
          "road": [("straight", 80), ("arc", 50, -90), ("straight", 60), ("arc", 40, 180), ("straight", 60),
                   ("arc", 50, -90), ("straight", 150), ("arc", 70, 45), ("straight", 100)],
          "checkpoints": [120, 330, 520], "pools": [(40, 25, 20, 30), (250, -30, 26, 30), (560, 28, 24, 40)],
          "gems": 15, "finish": 760, "end": "End6"},
    "7": {"title": "Midnight City", "theme": "city", "countdown": "CountDown15_N",
          "road": [("straight", 120), ("arc", 25, 90), ("straight", 100), ("arc", 25, -90), ("straight", 120),
                   ("arc", 25, -90), ("straight", 100), ("arc", 25, 90), ("straight", 160)],
          "checkpoints": [160, 400, 640], "gems": 20, "rumble": [60, 300, 540], "lamps": 30,
          "finish": 730, "end": "End7"},
    "8": {"title": "Sunset Coast", "theme": "coast", "countdown": "CountDown9", "timeLeft": 170, "health": "drain",
          "road": [("straight", 100), ("arc", 200, 30), ("straight", 100), ("arc", 200, -50), ("straight", 150),
                   ("arc", 150, 40), ("straight", 200)],
          "checkpoints": [200, 450, 700], "pools": [(150, -65, 70, 140), (420, -90, 80, 150), (700, -70, 80, 140)],
          "gems": 18, "grandstand": (560, 1), "finish": 880, "end": "End8"},
    "9": {"title": "Harvest Lanes", "theme": "farm", "countdown": "CountDown10",
          "road": [("straight", 100), ("arc", 40, 90), ("straight", 120), ("arc", 40, -90), ("straight", 120),
                   ("arc", 40, -90), ("straight", 120), ("arc", 40, 90), ("straight", 80)],
          "checkpoints": [170, 420, 650], "pools": [(60, 24, 18, 24), (300, -26, 22, 30), (560, 25, 20, 26)],
          "gems": 16, "rumble": [230], "finish": 770, "end": "End9", "tv": "9TV"},
    "10": {"title": "Granite Quarry", "theme": "quarry", "countdown": "CountDown", "health": "drain",
           "road": [("straight", 60), ("arc", 30, 120), ("straight", 50), ("arc", 45, -150), ("straight", 60),
                    ("arc", 35, 150), ("straight", 100)],
           "checkpoints": [110, 260, 400], "pools": [(160, 40, 22, 26), (330, -30, 22, 30)],
           "gems": 14, "rumble": [200], "finish": 520, "end": "End10"},
    "11": {"title": "Mountain Switchbacks", "theme": "mountain", "countdown": "CountDown11", "health": "drain",
           "road": [("straight", 100), ("arc", 30, 170), ("straight", 120), ("arc", 30, -170), ("straight", 120),
                    ("arc", 30, 170), ("straight", 120), ("arc", 30, -170), ("straight", 200), ("arc", 100, 40),
                    ("straight", 200)],
           "checkpoints": [190, 400, 620, 850, 1050], "pools": [(920, 40, 40, 60), (1150, -36, 30, 50)],
           "gems": 22, "rumble": [700], "grandstand": (1200, 1), "finish": 1240, "end": "End11"},
    "12": {"title": "Misty Swamp", "theme": "swamp", "countdown": "CountDown13_N", "timeLeft": 190, "health": "drain",
           "road": [("straight", 80), ("arc", 60, 70), ("straight", 60), ("arc", 50, -110), ("straight", 80),
                    ("arc", 60, 80), ("straight", 60), ("arc", 45, -100), ("straight", 150), ("arc", 80, 40),
                    ("straight", 120)],
           "checkpoints": [150, 380, 600, 820], "pools": [(110, -30, 26, 40), (330, 30, 28, 40), (560, -30, 30, 30),
                                                          (760, 32, 30, 40)],
           "gems": 20, "finish": 915, "end": "End12"},
    "13": {"title": "Old Airfield", "theme": "airfield", "countdown": "CountDown1",
           "road": [("straight", 300), ("arc", 60, 180), ("straight", 250), ("arc", 50, -90), ("straight", 150)],
           "checkpoints": [250, 500, 700], "pools": [(430, -40, 30, 60)], "gems": 20, "rumble": [100, 600],
           "finish": 880, "end": "End13", "tv": "13TV", "tv_car": "car9TV"},
    "14": {"title": "Volcano Run", "theme": "volcano", "countdown": "CountDown16_NN", "timeLeft": 200,
           "health": "drain",
           "road": [("straight", 80), ("arc", 45, -100), ("straight", 70), ("arc", 55, 140), ("straight", 60),
                    ("arc", 40, -160), ("straight", 90), ("arc", 70, 100), ("straight", 120), ("arc", 60, -60),
                    ("straight", 100)],
           "checkpoints": [130, 350, 560, 800], "pools": [(50, -24, 18, 30), (230, 28, 22, 30), (480, -30, 24, 30),
                                                          (700, 30, 26, 40), (900, -30, 24, 40)],
           "gems": 20, "rumble": [420], "finish": 1000, "end": "End14", "tv": "14TV"},
    "15": {"title": "Harbour Docks", "theme": "harbour", "countdown": "CountDown19", "timeLeft": 230,
           "road": [("straight", 200), ("arc", 30, 90), ("straight", 150), ("arc", 30, 90), ("straight", 100),
                    ("arc", 30, -90), ("straight", 120), ("arc", 30, -90), ("straight", 200), ("arc", 40, 60),
                    ("straight", 150)],
           "checkpoints": [180, 420, 640, 900], "pools": [(120, -40, 40, 80), (520, 45, 50, 60), (950, -45, 50, 80)],
           "gems": 24, "rumble": [330, 760], "grandstand": (1020, 1), "finish": 1125, "end": "End15",
           "cargo": [1]},
    # The last level ends on the championship trophy: its goal loads build
    # index 1 ("Champion"), the end screen of the road.
    "16": {"title": "Grand Final", "theme": "stadium", "countdown": "CountDown4H", "health": "drain",
           "road": [("straight", 150), ("arc", 70, 90), ("straight", 120), ("arc", 60, -180), ("straight", 120),
                    ("arc", 70, 90), ("straight", 150), ("arc", 90, -60), ("straight", 200), ("arc", 60, 120),
                    ("straight", 150)],
           "checkpoints": [200, 450, 700, 950, 1150], "pools": [(330, 40, 30, 40), (820, -40, 40, 50)],
           "gems": 25, "rumble": [100, 600, 1000], "grandstand": (1180, 1), "grandstand2": (1180, -1), "lamps": 60,
           "trophy": 1480, "tv": "16TV"},
}


# ------------------------------------------------------------------ scenes


def check_road(name, road):
    """The road must not run into itself."""
    pts = road.points
    for i in range(0, len(pts), 3):
        for j in range(i + 40, len(pts), 3):
            if math.hypot(pts[i][0] - pts[j][0], pts[i][1] - pts[j][1]) < ROAD_WIDTH + 6:
                raise SystemExit("level %s: the road crosses itself at %d m and %d m" % (name, i, j))


def ground(road, theme):
    """Ground under the whole level: a few triangles for the wheels' rays (a
    very large box is unreliable for them) and a plane to look at."""
    xs = [p[0] for p in road.points]
    zs = [p[1] for p in road.points]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    half = max(max(xs) - min(xs), max(zs) - min(zs)) / 2 + 500
    vertices, triangles = [], []
    for i in range(3):
        for j in range(3):
            vertices.append(r([cx - half + j * half, 0, cz - half + i * half]))
    for i in range(2):
        for j in range(2):
            a, b = i * 3 + j, (i + 1) * 3 + j
            triangles += [a, b, b + 1, a, b + 1, a + 1]
    look = theme["ground"]
    tiles = half / 2.5
    material = paint(look["color"], texture=look.get("texture"),
                     texture_scale=[tiles, tiles] if look.get("texture") else None)
    return obj("Ground", components=[{"type": "MeshCollider", "vertices": vertices, "triangles": triangles}],
               children=[part("Surface", "plane", (cx, 0, cz), (half / 5, 1, half / 5), material, shadows=False)]), \
        (cx, cz, half)


def health_crosses(name, plan, road):
    """A +100 cross right after the start (the health may come in low from the
    last level), then +90 and +20 crosses along the road until the health they
    give outlasts the countdown."""
    countdown = plan.get("timeLeft", COUNTDOWN_SECONDS[plan["countdown"]])
    end = plan.get("finish", plan.get("trophy"))
    crosses = [(plan.get("first_cross", 15), "pickup_Health_INF")]
    total = 100
    k = 1
    while total < 2 * countdown + 20:
        kind = "pickup_Health" if k % 3 else "pickup"
        crosses.append((0, kind))
        total += 90 if kind == "pickup_Health" else 20
        k += 1
    spaced = [crosses[0]]
    step = (end - 40 - crosses[0][0]) / len(crosses)
    for i, (_, kind) in enumerate(crosses[1:], 1):
        spaced.append((crosses[0][0] + i * step + 7, kind))
    return [health_pickup(i, road, s, 0, kind) for i, (s, kind) in enumerate(spaced, 1)]


COUNTDOWN_SECONDS = {"CountDown": 100, "CountDown1": 99, "CountDown10": 99, "CountDown11": 320, "CountDown13": 159,
                     "CountDown13_N": 205, "CountDown14": 152, "CountDown15": 120, "CountDown15_N": 179,
                     "CountDown16_NN": 216, "CountDown19": 256, "CountDown2E": 180, "CountDown4": 149,
                     "CountDown4H": 303, "CountDown4T": 157, "CountDown9": 181}


def exit_component(name, plan, device):
    end = plan.get("end")
    if "exit" in plan:
        return plan["exit"]
    if name == "14TV":
        return {"type": "LoadLevel14TV", "NewLevel": end}
    # Even levels open their end screen through the loading screen, odd ones at once.
    if not device and name.isdigit() and int(name) % 2 == 0:
        return {"type": "LoadLevel4", "NewLevel": end}
    return {"type": "LoadLevel5", "NewLevel": end}


def goal_text(plan):
    if "trophy" in plan:
        return "Drive onto the championship podium and take the trophy"
    return "Reach the finish before the clock runs out"


def level_scene(name, plan, assets, device=False):
    """One level. `device` builds the keyboard and game-pad edition: the car
    `car` and no on-screen controls; everything else stays the same."""
    theme = THEMES[plan["theme"]]
    key = "level" + plan.get("mesh_key", name)
    road = Road((0.0, 0.0), 0.0, plan["road"])
    check_road(name, road)
    tint = theme.get("road", ROAD_TINT)
    road_meshes(key, road, assets)
    objects = []
    (cx, cz), ch = road.at(0)
    camera = {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 1500}
    if "sky" in theme:
        camera.update({"skybox": False, "backgroundColor": theme["sky"]})
    objects.append(obj("Main Camera", (cx, 2.6, cz - 8), (8, ch, 0), tag="MainCamera", components=[camera]))
    sun = dict(theme["sun"])
    objects.append(obj("Sun", rotation=sun.pop("rotation"), components=[dict({"type": "Light"}, **sun)]))
    ground_obj, (gx, gz, half) = ground(road, theme)
    objects.append(ground_obj)
    objects.append(obj("Fall Zone", (gx, -40, gz), tag="death", layer=TRIGGER_LAYER,
                       components=[trigger((4 * half, 20, 4 * half))]))
    objects.append(road_objects("Road", key, tint, [0.95, 0.95, 0.95, 1] if "sky" not in theme else [1, 0.9, 0.5, 1]))
    objects.append(start_line(road))

    # Pools by their place along the road ("pools": distance, offset, width,
    # length) or in the world ("world_pools": x, z, width, length).
    placed = []
    for s, d, width, length in plan.get("pools", []):
        (x, z), h = road.at(s, d)
        placed.append((x, z, h, width, length))
    placed += [(x, z, 0.0, width, length) for x, z, width, length in plan.get("world_pools", [])]
    for i, (x, z, h, width, length) in enumerate(placed, 1):
        objects.append(lake(i, road, x, z, h, width, length, theme["hazard"]))
    if plan.get("lake_ahead"):
        x, z, h, width, length = placed[0]
        if not (x - width / 2 < -1 < 1 < x + width / 2 and z - length / 2 > plan["checkpoints"][0] + 10):
            raise SystemExit("level %s: the first lake is not straight ahead beyond the first checkpoint" % name)
    keep_out = [(x, z, max(width, length) / 2 + 6) for x, z, h, width, length in placed]
    for i in plan.get("cargo", []):
        objects += cargo_drop(placed[i - 1] + (road,), i)
    if "ball_goal" in plan:
        pieces, spot = ball_goal(road, *plan["ball_goal"])
        objects += pieces
        keep_out.append(spot)

    for i, s in enumerate(plan["checkpoints"], 1):
        objects += checkpoint(i, road, s)
    if plan.get("health") == "drain":
        objects += health_crosses(name, plan, road)
    for s in plan.get("rumble", []):
        objects += rumble_strip(road, s)
    for k in ("grandstand", "grandstand2"):
        if k in plan:
            stand = grandstand(road, *plan[k])
            if k == "grandstand2":
                stand[0]["name"] += " Far Side"
                stand[1]["name"] += " Far Side"
                stand[1]["components"][1]["myAnimation"] = "Grandstand Far Side/Crowd"
            objects += stand
            (x, z), _ = road.at(plan[k][0], plan[k][1] * (ROAD_WIDTH / 2 + 12))
            keep_out.append((x, z, 18))
    end = plan.get("finish", plan.get("trophy"))
    if end > road.length - 10:
        raise SystemExit("level %s: the end lies past the road's %.0f m" % (name, road.length))
    if "trophy" in plan:
        objects += trophy_goal(road, plan["trophy"])
    else:
        objects += finish(road, plan["finish"], exit_component(name, plan, device))
    if plan.get("lamps"):
        objects.append(street_lamps(road, road.length / plan["lamps"], theme.get("lamps", [1, 0.9, 0.6, 1])))
    objects.append(gems(road, plan["gems"], 30, end - 20))
    objects.append(scatter(road, theme, keep_out, sum(map(ord, name))))
    far = backdrop(road, theme, sum(map(ord, name)))
    if far:
        objects.append(far)

    (sx, sz), sh = road.at(0)
    car = plan.get("tv_car", "car") if device else "car9"
    objects.append({"prefab": car, "position": r([sx, 0.52, sz]), "rotation": r([0, sh, 0]), "overrides": [
        {"path": ".", "components": {car: {"countText": "HUD/Count Text", "winText": "HUD/Win Text"}}}]})
    title = ("Level %s: " % name if name[0].isdigit() else "") + plan["title"]
    if device:
        title = "Level %s: %s (keyboard and game pad)" % (name[:-2], plan["title"])
    objects.append({"name": "HUD", "prefab": "level_hud", "overrides": [
        {"path": "Level Title", "components": {"UiText": {"text": title}}},
        {"path": "Level Goal", "components": {"UiText": {"text": goal_text(plan)}}}]})
    # The pause menu; Escape closes it rather than leaving through the back key.
    objects.append({"prefab": "pause_menu", "overrides": [
        {"path": ".", "components": {"PauseMenu": {"suspendWhileOpen": ["/HUD/Back Key"]}}}]})
    countdown = {"type": plan["countdown"], "text": "HUD/Timer Text", "Ball": "HUD/Time Up", "RI": "HUD/Pause Button",
                 "LF": "HUD/Pause Hint", "CT": "HUD/Count Text", "CM": "HUD/Level Goal"}
    if "timeLeft" in plan:
        countdown["timeLeft"] = plan["timeLeft"]
    if not device:
        objects.append({"name": "Touch Controls", "prefab": "touch_controls"})
        countdown["BallS"] = "Touch Controls"
    rules = [countdown]
    if plan.get("health"):
        health = {"name": "Health", "prefab": "health_hud"}
        if plan["health"] == "hold":
            health["overrides"] = [{"path": "Health Hint", "components": {"UiText": {
                "text": "Bonus stage: your health is held full here."}}}]
        objects.append(health)
        countdown.update({"BR": "Health/Health Bar", "HD": "Health/Health Label", "RH": "Health/Health Hint"})
        manager = "PlayerManager" if plan["health"] == "drain" else "PlayerManager666Mo"
        rules.append({"type": manager, "player": "Car", "healthBar": "Health/Health Bar"})
    objects.append(obj("Level Rules", components=rules))
    objects.append(autopilot_path(road, end))
    write_json(os.path.join(assets, "scenes", name + ".json"), {"objects": objects})
    return road


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    write_json(os.path.join(assets, "prefabs", "level_hud.json"), hud_prefab())
    write_json(os.path.join(assets, "prefabs", "health_hud.json"), health_prefab())
    for name, plan in LEVELS.items():
        road = level_scene(name, plan, assets)
        print("level %s: %.0f m" % (name, road.length))
        if "tv" in plan:
            level_scene(plan["tv"], dict(plan, mesh_key=name), assets, device=True)


if __name__ == "__main__":
    main()
