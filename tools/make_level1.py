#!/usr/bin/env python3
"""Generates the first level and the player car that levels drop in.

assets/prefabs/car9.json          the player car: body, physics wheels, wheel and
                                  steering-wheel models, dials, brake lights,
                                  camera rigs, driver with IK arms, sounds, smoke
assets/prefabs/pick_up.json       a pick-up: a trigger volume tagged "Pick Up"
assets/prefabs/touch_controls.json  on-screen pedals, steering, hand brake and
                                  camera buttons feeding the virtual axes
assets/meshes/*.obj               the track, its kerbs and lines, the steering wheel
assets/prefabs/car.json           the same car driven by `car` (keyboard and game
                                  pad), for the keyboard editions
assets/prefabs/car9TV.json        the same car driven by `car9TV`, for 13TV
assets/scenes/1.json              level 1: ground, track, 24 pick-ups along it,
                                  the halfway gate that opens the finish (which
                                  opens "Win"), the countdown, level HUD and
                                  on-screen controls, camera, sun, the car and
                                  the "AutopilotPath" waypoints

Only the standard library is used and nothing is random, so the files come out
the same on every run. Usage: tools/make_level1.py [assets folder]
"""

import functools
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_levels  # noqa: E402
import scene_json  # noqa: E402
from scene_json import paint, renderer  # noqa: E402

# ---------------------------------------------------------------- JSON output


def dump(value, indent=0):
    """JSON with objects broken over lines and short arrays kept on one."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        inner = ",\n".join(pad + "  " + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in value.items())
        return "{\n" + inner + "\n" + pad + "}"
    if isinstance(value, list):
        flat = all(not isinstance(v, (dict, list)) for v in value)
        if flat:
            line = "[" + ", ".join(dump(v) for v in value) + "]"
            if len(line) <= 100:
                return line
            rows, row = [], []
            for v in value:
                row.append(dump(v))
                if len(row) == 12:
                    rows.append(", ".join(row))
                    row = []
            if row:
                rows.append(", ".join(row))
            return "[\n" + ",\n".join(pad + "  " + r for r in rows) + "\n" + pad + "]"
        if all(isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v) for v in value):
            line = "[" + ", ".join(dump(v) for v in value) + "]"
            if len(line) <= 100:
                return line
        inner = ",\n".join(pad + "  " + dump(v, indent + 1) for v in value)
        return "[\n" + inner + "\n" + pad + "]"
    if isinstance(value, float):
        r = round(value, 4) + 0.0
        return str(int(r)) if r.is_integer() else repr(r)
    return json.dumps(value)


def write_json(path, value):
    scene_json.write_json(path, value, formatter=dump)


# ------------------------------------------------------------------ helpers


def floats(v):
    return [float(x) for x in v]


obj = functools.partial(scene_json.obj, vector=floats)
part = functools.partial(scene_json.part, vector=floats)


def pitch_towards(dy, dz):
    """Euler x angle that turns the forward axis (0, 0, 1) to (0, dy, dz)."""
    return -math.degrees(math.atan2(dy, dz))


# ------------------------------------------------------------ OBJ meshes


class ObjMesh:
    """Triangles in world (left-handed) coordinates, written as a right-handed OBJ."""

    def __init__(self):
        self.v, self.vt, self.f = [], [], []

    def vertex(self, p, uv):
        self.v.append(p)
        self.vt.append(uv)
        return len(self.v)

    def triangle(self, a, b, c, facing):
        # The loader mirrors x and turns every triangle, so a face that is front
        # in the world is written counter-clockwise in the file's own frame.
        pa, pb, pc = (self._file(self.v[i - 1]) for i in (a, b, c))
        u = [pb[k] - pa[k] for k in range(3)]
        w = [pc[k] - pa[k] for k in range(3)]
        n = [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]]
        f = self._file(facing)
        if sum(n[k] * f[k] for k in range(3)) < 0:
            b, c = c, b
        self.f.append((a, b, c))

    def quad(self, a, b, c, d, facing):
        self.triangle(a, b, c, facing)
        self.triangle(a, c, d, facing)

    @staticmethod
    def _file(p):
        return (-p[0], p[1], p[2])

    def write(self, path, comment):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write("# " + comment + " (generated by tools/make_level1.py)\n")
            for p in self.v:
                q = self._file(p)
                out.write("v %.4f %.4f %.4f\n" % q)
            for uv in self.vt:
                out.write("vt %.4f %.4f\n" % uv)
            for a, b, c in self.f:
                out.write("f %d/%d %d/%d %d/%d\n" % (a, a, b, b, c, c))


def torus(major, minor, rings=32, sides=8):
    """A ring in the x-z plane around the y axis (the steering-wheel rim)."""
    m = ObjMesh()
    idx = {}
    for i in range(rings + 1):
        a = 2 * math.pi * i / rings
        for j in range(sides + 1):
            b = 2 * math.pi * j / sides
            r = major + minor * math.cos(b)
            idx[i, j] = m.vertex((r * math.sin(a), minor * math.sin(b), r * math.cos(a)), (i / rings, j / sides))
    for i in range(rings):
        a = 2 * math.pi * (i + 0.5) / rings
        for j in range(sides):
            b = 2 * math.pi * (j + 0.5) / sides
            facing = (math.cos(b) * math.sin(a), math.sin(b), math.cos(b) * math.cos(a))
            m.quad(idx[i, j], idx[i + 1, j], idx[i + 1, j + 1], idx[i, j + 1], facing)
    return m


def add_ellipsoid(m, centre, radii, rings=6, segments=10):
    """A faceted ellipsoid appended to mesh m."""
    idx = {}
    for i in range(rings + 1):
        phi = math.pi * i / rings
        for j in range(segments + 1):
            theta = 2 * math.pi * j / segments
            d = (math.sin(phi) * math.cos(theta), -math.cos(phi), math.sin(phi) * math.sin(theta))
            p = tuple(centre[k] + radii[k] * d[k] for k in range(3))
            idx[i, j] = m.vertex(p, (j / segments, i / rings))
    for i in range(rings):
        for j in range(segments):
            phi = math.pi * (i + 0.5) / rings
            theta = 2 * math.pi * (j + 0.5) / segments
            out = (math.sin(phi) * math.cos(theta), -math.cos(phi), math.sin(phi) * math.sin(theta))
            if i > 0:
                m.triangle(idx[i, j], idx[i + 1, j], idx[i, j + 1], out)
            if i < rings - 1:
                m.triangle(idx[i + 1, j], idx[i + 1, j + 1], idx[i, j + 1], out)


def side_glass():
    """Both side windows, each filling the frame between the A and C pillars
    (y, z corners), seen from outside and inside."""
    m = ObjMesh()
    corners = [(0.37, 0.58), (1.03, 0.15), (1.03, -1.04), (0.37, -1.52)]
    for x in (-0.725, 0.725):
        idx = [m.vertex((x, y, z), (0.0, 0.0)) for y, z in corners]
        m.quad(*idx, (x, 0, 0))
        m.quad(*idx, (-x, 0, 0))
    return m


def add_cylinder(m, base, radius, height, sides=8):
    """The side of an upright cylinder appended to mesh m."""
    for k in range(sides):
        a0, a1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
        out = (math.sin((a0 + a1) / 2), 0, math.cos((a0 + a1) / 2))
        ring = []
        for a in (a0, a1):
            for y in (0.0, height):
                ring.append(m.vertex((base[0] + radius * math.sin(a), base[1] + y, base[2] + radius * math.cos(a)),
                                     (a / (2 * math.pi), y / height)))
        m.quad(ring[0], ring[1], ring[3], ring[2], out)


# ------------------------------------------------------------------ the car

# Layer of the car's colliders: the chase camera's obstacle cast looks through it.
CAR_LAYER = 8
# Everything but the Default layer: the chase camera stops at Default walls and ground.
CAMERA_IGNORES = 0xFFFFFFFF & ~1

WHEELBASE = 2.6
TRACK = 1.6
WHEEL_RADIUS = 0.35
SUSPENSION = 0.3
# Height of the car's origin above the ground at rest: radius plus half the travel.
RIDE_HEIGHT = WHEEL_RADIUS + SUSPENSION / 2

RED = [0.78, 0.07, 0.06, 1]
DARK = [0.07, 0.07, 0.08, 1]
TRIM = [0.16, 0.16, 0.18, 1]
METAL = [0.62, 0.64, 0.68, 1]
GLASS = [0.6, 0.75, 0.9, 0.18]
SEAT = [0.12, 0.12, 0.14, 1]
SKIN = [0.93, 0.72, 0.58, 1]
SLEEVE = [0.15, 0.3, 0.65, 1]
DIAL = [0.92, 0.92, 0.86, 1]
NEEDLE = [0.95, 0.2, 0.05, 1]

# Driver's seat: the driver sits left of the centre line.
DRIVER_X = -0.38
HUB = (DRIVER_X, 0.63, 0.12)
COLUMN_PITCH = -65.0
RIM_RADIUS = 0.17
SHOULDER_Y = 0.62
SHOULDER_Z = -0.38
SHOULDER_HALF_WIDTH = 0.2
UPPER_ARM = 0.3
FOREARM = 0.28

WHEELS = [
    # name suffix, side (-1 left, 1 right), front axle
    ("FL", -1, True),
    ("FR", 1, True),
    ("RL", -1, False),
    ("RR", 1, False),
]


def wheel_mount(side, front):
    return (side * TRACK / 2, 0.0, WHEELBASE / 2 if front else -WHEELBASE / 2)


def wheel_collider(key, side, front):
    # The rear tyres grip half as much again as the front ones (wider tyres):
    # the rear wheels both drive and brake, and with equal tyres braking in a
    # turn would swing the tail round.
    grip = 1.0 if front else 1.5
    return obj(
        "Wheel Collider " + key,
        wheel_mount(side, front),
        components=[
            {
                "type": "WheelCollider",
                "mass": 20.0,
                "radius": WHEEL_RADIUS,
                "wheelDampingRate": 0.25,
                "suspensionDistance": SUSPENSION,
                "forceAppPointDistance": 0.1,
                "suspensionSpring": {"spring": 35000.0, "damper": 4500.0, "targetPosition": 0.5},
                "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8,
                                    "asymptoteValue": 0.5, "stiffness": grip},
                "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1.0, "asymptoteSlip": 0.5,
                                     "asymptoteValue": 0.75, "stiffness": grip},
            },
            {
                "type": "skidMarks9",
                "car1": ".",
                "rear": not front,
                "minToSlip": 150.0,
                # A front tyre pushing wide at speed slides at 4 to 5 m/s.
                "skidAt": 4.0,
                "markWidth": 0.12,
                "skidMaterial": paint([0.05, 0.05, 0.05, 0.75], shader="transparent", texture="skid"),
                "skidSmoke": "Wheel Collider " + key + "/Tyre Smoke",
            },
        ],
        children=[
            obj("Tyre Smoke", (0, -RIDE_HEIGHT + 0.1, 0), components=[{
                "type": "ParticleSystem",
                "emissionEnabled": False,
                "rateOverTime": 25.0,
                "startLifetime": 1.4,
                "startSpeed": 0.8,
                "spread": 0.6,
                "startSize": 0.25,
                "endSize": 1.6,
                "startColor": [0.85, 0.85, 0.85, 0.4],
                "endColor": [0.9, 0.9, 0.9, 0.0],
                "gravityModifier": -0.03,
                "maxParticles": 160,
            }]),
        ],
    )


def wheel_model(key, side, front):
    # The car puts this object on its physics wheel's pose each frame; the
    # meshes below turn the cylinder's axis onto the axle.
    x, y, z = wheel_mount(side, front)
    d = WHEEL_RADIUS * 2
    return obj("Wheel " + key, (x, y - SUSPENSION / 2, z), children=[
        part("Tyre", "cylinder", (0, 0, 0), (d, 0.115, d), paint(DARK), rotation=(0, 0, 90)),
        part("Rim", "cylinder", (side * 0.01, 0, 0), (0.46, 0.12, 0.46), paint(METAL), rotation=(0, 0, 90)),
        part("Spoke A", "box", (side * 0.12, 0, 0), (0.03, 0.42, 0.07), paint(TRIM)),
        part("Spoke B", "box", (side * 0.12, 0, 0), (0.03, 0.07, 0.42), paint(TRIM)),
    ])


def pillar(name, x, bottom, top):
    """A thin bar from bottom (y, z) to top (y, z) at side x."""
    dy, dz = top[0] - bottom[0], top[1] - bottom[1]
    length = math.hypot(dy, dz)
    mid = ((bottom[0] + top[0]) / 2, (bottom[1] + top[1]) / 2)
    return part(name, "box", (x, mid[0], mid[1]), (0.05, 0.05, length), paint(RED), rotation=(pitch_towards(dy, dz), 0, 0))


def glass(name, position, scale, rotation=(0, 0, 0)):
    return part(name, "box", position, scale, paint(GLASS, shader="transparent"), rotation=rotation, shadows=False)


def column_part():
    """The steering column from the dashboard up to the wheel's hub."""
    a = math.radians(COLUMN_PITCH)
    axis = (0.0, math.cos(a), math.sin(a))
    half = 0.17
    at = (HUB[0], HUB[1] - axis[1] * half, HUB[2] - axis[2] * half)
    return part("Column", "cylinder", at, (0.05, half, 0.05), paint(DARK), rotation=(COLUMN_PITCH, 0, 0))


def car_shell():
    hull_top = 0.35
    roof_y = 1.05
    a_bottom, a_top = (hull_top, 0.62), (roof_y, 0.12)
    c_bottom, c_top = (hull_top, -1.55), (roof_y, -1.05)
    screen_pitch = pitch_towards(a_top[0] - a_bottom[0], a_top[1] - a_bottom[1])
    rear_pitch = pitch_towards(c_top[0] - c_bottom[0], c_top[1] - c_bottom[1])
    screen_len = math.hypot(a_top[0] - a_bottom[0], a_top[1] - a_bottom[1])
    rear_len = math.hypot(c_top[0] - c_bottom[0], c_top[1] - c_bottom[1])
    parts = [
        part("Hull", "box", (0, 0.05, 0), (1.76, 0.6, 4.1), paint(RED)),
        part("Sill L", "box", (-0.885, -0.15, 0), (0.02, 0.2, 2.0), paint(TRIM)),
        part("Sill R", "box", (0.885, -0.15, 0), (0.02, 0.2, 2.0), paint(TRIM)),
        part("Front Bumper", "box", (0, -0.12, 2.1), (1.8, 0.22, 0.16), paint(TRIM)),
        part("Rear Bumper", "box", (0, -0.12, -2.1), (1.8, 0.22, 0.16), paint(TRIM)),
        part("Grille", "box", (0, 0.12, 2.055), (0.9, 0.16, 0.02), paint(DARK)),
        part("Headlight L", "box", (-0.62, 0.15, 2.055), (0.32, 0.12, 0.02), paint([1, 0.97, 0.85, 1], shader="unlit")),
        part("Headlight R", "box", (0.62, 0.15, 2.055), (0.32, 0.12, 0.02), paint([1, 0.97, 0.85, 1], shader="unlit")),
        part("Bonnet Stripe", "box", (0, 0.352, 1.3), (0.3, 0.005, 1.5), paint([0.95, 0.95, 0.95, 1]), shadows=False),
        pillar("A Pillar L", -0.72, a_bottom, a_top),
        pillar("A Pillar R", 0.72, a_bottom, a_top),
        pillar("C Pillar L", -0.72, c_bottom, c_top),
        pillar("C Pillar R", 0.72, c_bottom, c_top),
        part("B Pillar L", "box", (-0.72, (hull_top + roof_y) / 2, -0.55), (0.07, roof_y - hull_top, 0.08), paint(RED)),
        part("B Pillar R", "box", (0.72, (hull_top + roof_y) / 2, -0.55), (0.07, roof_y - hull_top, 0.08), paint(RED)),
        part("Roof", "box", (0, roof_y + 0.025, -0.465), (1.5, 0.05, 1.19), paint(RED)),
        glass("Windscreen", (0, (a_bottom[0] + a_top[0]) / 2, (a_bottom[1] + a_top[1]) / 2), (1.38, 0.01, screen_len),
              rotation=(screen_pitch, 0, 0)),
        glass("Rear Window", (0, (c_bottom[0] + c_top[0]) / 2, (c_bottom[1] + c_top[1]) / 2), (1.38, 0.01, rear_len),
              rotation=(rear_pitch, 0, 0)),
        part("Side Windows", "meshes/car_side_glass.obj", (0, 0, 0), (1, 1, 1), paint(GLASS, shader="transparent"),
             shadows=False),
        # Dashboard and binnacle stay behind the windscreen's slope.
        part("Dashboard", "box", (0, 0.43, 0.3), (1.42, 0.16, 0.3), paint(TRIM)),
        part("Binnacle", "box", (DRIVER_X, 0.55, 0.36), (0.36, 0.12, 0.08), paint(DARK)),
        part("Rear View Mirror", "box", (0, 0.98, 0.2), (0.22, 0.06, 0.02), paint(DARK), shadows=False),
        column_part(),
        part("Seat L", "box", (DRIVER_X, 0.36, -0.55), (0.5, 0.06, 0.45), paint(SEAT)),
        part("Seat Back L", "box", (DRIVER_X, 0.72, -0.72), (0.5, 0.72, 0.1), paint(SEAT), rotation=(-8, 0, 0)),
        part("Seat R", "box", (-DRIVER_X, 0.36, -0.55), (0.5, 0.06, 0.45), paint(SEAT)),
        part("Seat Back R", "box", (-DRIVER_X, 0.72, -0.72), (0.5, 0.72, 0.1), paint(SEAT), rotation=(-8, 0, 0)),
        part("Spoiler", "box", (0, 0.52, -1.95), (1.6, 0.04, 0.25), paint(DARK)),
        part("Spoiler Post L", "box", (-0.6, 0.43, -1.95), (0.05, 0.16, 0.08), paint(DARK)),
        part("Spoiler Post R", "box", (0.6, 0.43, -1.95), (0.05, 0.16, 0.08), paint(DARK)),
    ]
    return obj("Shell", children=parts)


def dial(name, x, needle):
    """A dial face with its needle; the gearbox turns the needle about the face's normal."""
    face = part(name + " Face", "cylinder", (x, 0, 0.0), (0.12, 0.004, 0.12), paint(DIAL, shader="unlit"),
                rotation=(-90, 0, 0), shadows=False)
    # The needle's rest pose points at half past seven: the gearbox writes
    # Euler(-angle, -90, 0), so in the needle's own frame that is (0, -1, 1).
    hand = obj(needle, (x, 0, -0.006), children=[
        part("Needle Mesh", "box", (0, -0.0163, 0.0163), (0.006, 0.003, 0.046), paint(NEEDLE, shader="unlit"),
             rotation=(45, 0, 0), shadows=False),
    ])
    return [face, hand]


def steering():
    """The steering column frame: x to the right, y towards the driver, z up along the wheel."""
    rim = obj("Steering Wheel", children=[
        part("Rim", "meshes/steering_wheel.obj", (0, 0, 0), (1, 1, 1), paint(DARK)),
        part("Hub", "cylinder", (0, 0.01, 0), (0.07, 0.02, 0.07), paint(TRIM)),
        part("Spoke L", "box", (-0.085, 0, -0.01), (0.16, 0.015, 0.03), paint(TRIM)),
        part("Spoke R", "box", (0.085, 0, -0.01), (0.16, 0.015, 0.03), paint(TRIM)),
        part("Spoke Down", "box", (0, 0, -0.085), (0.03, 0.015, 0.16), paint(TRIM)),
        part("Top Mark", "box", (0, 0.004, RIM_RADIUS), (0.02, 0.03, 0.03), paint([0.9, 0.8, 0.1, 1])),
    ])
    r, g = RIM_RADIUS, 0.03
    # Each hand's grip on the rim, and for either turn the waypoint of the hand
    # that lets go and the pose where it grips again.
    targets = [
        ("Right Grip", (r, g, 0.0)),
        ("Right Waypoint Right Turn", (0.13, 0.1, 0.11)),
        ("Right Regrip Right Turn", (0.15, g, 0.02)),
        ("Right Waypoint Left Turn", (0.12, 0.1, 0.05)),
        ("Right Regrip Left Turn", (0.167, g, 0.03)),
        ("Left Grip", (-r, g, 0.0)),
        ("Left Waypoint Left Turn", (-0.13, 0.1, 0.11)),
        ("Left Regrip Left Turn", (-0.15, g, 0.02)),
        ("Left Waypoint Right Turn", (-0.12, 0.1, 0.05)),
        ("Left Regrip Right Turn", (-0.167, g, 0.03)),
    ]
    frame = obj("Hand Targets", children=[obj(n, p) for n, p in targets])
    return obj("Steering Column", HUB, (COLUMN_PITCH, 0, 0), children=[rim, frame])


def arm(side):
    name = "Left" if side < 0 else "Right"
    hand_mesh = part(name + " Fist", "box", (0, -0.03, 0), (0.06, 0.05, 0.095), paint(SKIN))
    hand = obj(name + " Hand", (0, 0, FOREARM), children=[hand_mesh])
    fore = obj(name + " Forearm", (0, 0, UPPER_ARM), children=[
        part(name + " Forearm Mesh", "box", (0, 0, FOREARM / 2), (0.075, 0.075, FOREARM), paint(SLEEVE)),
        hand,
    ])
    return obj(name + " Upper Arm", (side * SHOULDER_HALF_WIDTH, SHOULDER_Y, SHOULDER_Z), (30, -side * 10, 0), children=[
        part(name + " Upper Arm Mesh", "box", (0, 0, UPPER_ARM / 2), (0.095, 0.095, UPPER_ARM), paint(SLEEVE)),
        fore,
    ])


def driver():
    t = "Steering Column/Hand Targets/"
    arms = [arm(-1), arm(1)]
    hints = [obj("Left Elbow Hint", (-0.5, 0.3, -0.15)), obj("Right Elbow Hint", (0.5, 0.3, -0.15))]
    return obj("Driver", (DRIVER_X, 0, 0), components=[
        {
            "type": "Animator",
            "parameters": {"rightOpen": False, "leftOpen": False},
            "leftUpperArm": "Driver/Left Upper Arm",
            "leftForearm": "Driver/Left Upper Arm/Left Forearm",
            "leftHand": "Driver/Left Upper Arm/Left Forearm/Left Hand",
            "rightUpperArm": "Driver/Right Upper Arm",
            "rightForearm": "Driver/Right Upper Arm/Right Forearm",
            "rightHand": "Driver/Right Upper Arm/Right Forearm/Right Hand",
        },
        {
            "type": "hands9",
            "leftIkTarget": t + "Left Grip",
            "leftIkTarget2": t + "Left Waypoint Left Turn",
            "leftIkTarget3": t + "Left Regrip Left Turn",
            "leftIkTarget4": t + "Left Waypoint Right Turn",
            "leftIkTarget5": t + "Left Regrip Right Turn",
            "rightIkTarget": t + "Right Grip",
            "rightIkTarget2": t + "Right Waypoint Right Turn",
            "rightIkTarget3": t + "Right Regrip Right Turn",
            "rightIkTarget4": t + "Right Waypoint Left Turn",
            "rightIkTarget5": t + "Right Regrip Left Turn",
            "hintLeft": "Driver/Left Elbow Hint",
            "hintRight": "Driver/Right Elbow Hint",
        },
    ], children=arms + hints)


def driver_body():
    # Torso and head stay in every view; from the cabin camera, which sits in
    # the head, their faces point away and are not drawn.
    return obj("Driver Body", (DRIVER_X, 0, 0), children=[
        part("Torso", "box", (0, 0.45, -0.5), (0.42, 0.5, 0.24), paint(SLEEVE)),
        part("Head", "sphere", (0, 0.86, -0.42), (0.22, 0.24, 0.24), paint(SKIN)),
        part("Helmet", "sphere", (0, 0.9, -0.44), (0.25, 0.2, 0.27), paint([0.95, 0.95, 0.95, 1])),
    ])


def car_prefab():
    """The player car. A level places its root ("Car") with the wheels' rest
    height, RIDE_HEIGHT (0.5 m) above the ground, and gives the car its UI texts
    by an override on the root: {"path": ".", "components": {"car9":
    {"countText": ..., "winText": ...}}}. The level also holds the main camera
    (tagged "MainCamera"); the car's outer rig moves it with carCamera9 and the
    cabin rig carries it in the cabin view."""
    wheels = [wheel_collider(k, s, f) for k, s, f in WHEELS]
    models = [wheel_model(k, s, f) for k, s, f in WHEELS]
    audio = obj("Audio", components=[
        {"type": "AudioControl9", "car1": ".", "GB": ".",
         "SM": ["Wheel Collider FL", "Wheel Collider FR", "Wheel Collider RL", "Wheel Collider RR"],
         "maxPitch": 2.4},
        {"type": "AudioSource", "clip": "sounds/engine_loop.wav", "loop": True, "playOnAwake": False, "volume": 0.5},
        {"type": "AudioSource", "clip": "sounds/skid.wav", "loop": True, "playOnAwake": False, "volume": 0.6},
        {"type": "AudioSource", "clip": "sounds/rolling.wav", "loop": True, "playOnAwake": False, "volume": 0.0},
        {"type": "AudioSource", "clip": "sounds/bump.wav", "loop": False, "playOnAwake": False, "volume": 0.4},
    ])
    lights = [
        part("Brake Light " + s, "box", (x, 0.2, -2.06), (0.36, 0.13, 0.03),
             {"shader": "additive", "_TintColor": [1.0, 0.08, 0.04, 0.5]}, shadows=False)
        for s, x in (("L", -0.6), ("R", 0.6))
    ]
    dials = obj("Dials", (DRIVER_X, 0.555, 0.315), (12, 0, 0), children=dial("Speed", -0.075, "Speed Needle")
                + dial("Rev", 0.075, "Rev Needle"))
    colliders = [
        obj("Body", tag="Player", layer=CAR_LAYER, components=[
            {"type": "BoxCollider", "center": [0.0, 0.05, 0.0], "size": [1.76, 0.6, 4.1], "friction": 0.4}]),
        obj("Cabin", tag="Player", layer=CAR_LAYER, components=[
            {"type": "CapsuleCollider", "center": [0.0, 0.7, -0.47], "radius": 0.35, "height": 1.9,
             "direction": 2, "friction": 0.4}]),
    ]
    cameras = [
        obj("Outer Camera", components=[{
            "type": "carCamera9", "car1": ".", "target": ".", "height": 1.2,
            "ignoreLayers": CAMERA_IGNORES}]),
        obj("Cabin Camera", (DRIVER_X, 0.86, -0.36), (11, 0, 0)),
    ]
    root = obj("Car", components=[
        {"type": "Rigidbody", "mass": 1500.0, "drag": 0.0, "angularDrag": 0.05, "interpolation": True},
        {
            "type": "car9",
            "controlled": True,
            "fourWheelDrive": False,
            "centerOfMass": "Center Of Mass",
            "steerWheel": "Steering Column/Steering Wheel",
            "cams": ["Outer Camera", "Cabin Camera"],
            "backLights": ["Brake Light L", "Brake Light R"],
            "hands9": "Driver",
            "Cdrag": 0.2,
            "maxTorque": 1000.0,
            "maxBrakeTorque": 1000.0,
            "lowestSpeedAtSteer": 45.0,
            "lowSpeedSteerAngle": 32.0,
            "highSpeedSteerAngle": 1.0,
            "steerWheelRotateFactor": 1.0,
            "MaxBackwardSpeed": 35.0,
            "WheelFrontRight": "Wheel Collider FR",
            "WheelFrontLeft": "Wheel Collider FL",
            "WheelRearRight": "Wheel Collider RR",
            "WheelRearLeft": "Wheel Collider RL",
            "wheelFR": "Wheel FR",
            "wheelFL": "Wheel FL",
            "wheelRR": "Wheel RR",
            "wheelRL": "Wheel RL",
        },
        {
            "type": "GearBox9",
            "car1": ".",
            "pointerSpeed": "Dials/Speed Needle",
            "pointerRPM": "Dials/Rev Needle",
            "maxPitch": 2.4,
            "totalSteps": [0.0, 14.0, 28.0, 41.0, 53.0, 63.0, 72.0, 200.0],
        },
        {"type": "respawn"},
        {"type": "Animator", "states": [{"name": "WIN00", "length": 1.0, "loop": False},
                                        {"name": "LOSE00", "length": 1.0, "loop": False}]},
    ], children=[obj("Center Of Mass", (0, -0.22, 0.05))] + colliders + wheels + models
        + [car_shell(), steering(), dials] + lights + [driver_body(), driver(), audio] + cameras)
    return root



# The device-input car `car` drives with the keyboard or a game pad, and its
# companions are the twins that refer to a `car`.
DEVICE_TWINS = {"car9": "car", "GearBox9": "GearBox", "AudioControl9": "AudioControl", "skidMarks9": "skidMarks",
                "hands9": "hands", "carCamera9": "carCamera"}


def device_car_prefab():
    """The player car of the keyboard and game-pad levels: the same car driven
    by `car`, which shows the driver's body in the outer view and the hands and
    the rear-view mirror in the cabin view."""
    def convert(o):
        for c in o.get("components", []):
            c["type"] = DEVICE_TWINS.get(c["type"], c["type"])
            if c["type"] == "car":
                c["hands"] = c.pop("hands9")
                c["pointl"] = "Shell/Rear View Mirror"
                c["driver1"] = "Driver Body"
        for child in o.get("children", []):
            convert(child)
        return o
    return convert(car_prefab())


def tv_car_prefab():
    """The same car driven by `car9TV` (keyboard and game pad). No gearbox,
    engine audio, skid marks, hands or chase camera refer to this type, so the
    car goes without them: a look-around rig behind the car (CameraCabin,
    pointer to look) carries the main camera in the outer view, the cabin rig
    in the cabin view, and a steady engine hum plays."""
    companions = {"GearBox9", "AudioControl9", "skidMarks9", "hands9", "carCamera9"}

    def convert(o):
        kept = []
        for c in o.get("components", []):
            if c["type"] in companions:
                continue
            if c["type"] == "car9":
                c["type"] = "car9TV"
                c["hands"] = c.pop("hands9")
            kept.append(c)
        if kept:
            o["components"] = kept
        else:
            o.pop("components", None)
        if o["name"] == "Audio":
            o["components"] = [{"type": "AudioSource", "clip": "sounds/engine_loop.wav", "loop": True,
                                "playOnAwake": True, "volume": 0.35, "pitch": 1.2}]
        if o["name"] == "Outer Camera":
            o["position"] = [0.0, 1.0, 0.0]
            o["children"] = [obj("Chase View", (0, 1.6, -7.5), components=[{"type": "CameraCabin", "minY": -12.0}])]
        for child in o.get("children", []):
            convert(child)
        return o
    return convert(car_prefab())


# ------------------------------------------------------------------ the track

# Control points of the track's centre line (x, z), driven in this order.
TRACK_POINTS = [(0, -100), (0, 0), (0, 80), (15, 125), (55, 145), (100, 130), (120, 90), (105, 50), (75, 30),
                (70, -5), (95, -35), (140, -50), (160, -95), (140, -140), (90, -160), (35, -155), (5, -135)]
SAMPLE = 2.0
ASPHALT_HALF = 5.6
LINE_HALF = 6.0
KERB_HALF = 7.0
# Corners tighter than this radius get kerbs.
KERB_RADIUS = 70.0
# Gems to count: fewer than the 30 that would end the level at car9's win.
PICK_UPS = 24
WAYPOINT_SPACING = 10.0
GROUND_HALF = 800.0
GRASS_DROP = 0.04


def catmull_rom(points, per_metre=0.75):
    """Points along the closed centripetal Catmull-Rom curve through `points`."""
    out = []
    n = len(points)
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]

        def knot(t, a, b):
            return t + math.hypot(b[0] - a[0], b[1] - a[1]) ** 0.5

        t0 = 0.0
        t1 = knot(t0, p0, p1)
        t2 = knot(t1, p1, p2)
        t3 = knot(t2, p2, p3)
        steps = max(2, int(math.hypot(p2[0] - p1[0], p2[1] - p1[1]) * per_metre * 2))
        for k in range(steps):
            t = t1 + (t2 - t1) * k / steps

            def mix(a, b, ta, tb):
                return ((tb - t) / (tb - ta) * a[0] + (t - ta) / (tb - ta) * b[0],
                        (tb - t) / (tb - ta) * a[1] + (t - ta) / (tb - ta) * b[1])

            a1, a2, a3 = mix(p0, p1, t0, t1), mix(p1, p2, t1, t2), mix(p2, p3, t2, t3)
            out.append(mix(mix(a1, a2, t0, t2), mix(a2, a3, t1, t3), t1, t2))
    return out


def resample(points, spacing):
    """Points every `spacing` metres along the closed polyline."""
    out = [points[0]]
    carried = 0.0
    loop = points + [points[0]]
    for k in range(1, len(loop)):
        a, b = loop[k - 1], loop[k]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        while carried + length >= spacing:
            f = (spacing - carried) / length
            a = (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
            out.append(a)
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            carried = 0.0
        carried += length
    if math.hypot(out[-1][0] - out[0][0], out[-1][1] - out[0][1]) < spacing * 0.5:
        out.pop()
    return out


class Track:
    def __init__(self):
        self.centre = resample(catmull_rom(TRACK_POINTS), SAMPLE)
        n = len(self.centre)
        self.length = n * SAMPLE
        self.tangent, self.right, self.radius = [], [], []
        for i in range(n):
            a, b = self.centre[i - 1], self.centre[(i + 1) % n]
            dx, dz = b[0] - a[0], b[1] - a[1]
            d = math.hypot(dx, dz)
            self.tangent.append((dx / d, dz / d))
            # In the left-handed world, x to the right of a heading along +z.
            self.right.append((dz / d, -dx / d))
        for i in range(n):
            a, b, c = self.centre[i - 4], self.centre[i], self.centre[(i + 4) % n]
            ab = math.hypot(b[0] - a[0], b[1] - a[1])
            bc = math.hypot(c[0] - b[0], c[1] - b[1])
            ca = math.hypot(c[0] - a[0], c[1] - a[1])
            area2 = abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))
            self.radius.append(ab * bc * ca / area2 if area2 > 1e-9 else 1e9)

    def at(self, i, offset=0.0, y=0.0):
        i %= len(self.centre)
        c, r = self.centre[i], self.right[i]
        return (c[0] + r[0] * offset, y, c[1] + r[1] * offset)

    def heading(self, i):
        t = self.tangent[i % len(self.centre)]
        return math.degrees(math.atan2(t[0], t[1]))

    def strip(self, inner, outer, keep, u_scale=None, v_span=(0.0, 1.0)):
        """A ribbon between two lateral offsets over the samples for which keep(i) holds."""
        m = ObjMesh()
        n = len(self.centre)
        up = (0, 1, 0)
        for i in range(n):
            if not keep(i):
                continue
            j = (i + 1) % n
            u0 = i * SAMPLE / u_scale if u_scale else 0.0
            u1 = (i + 1) * SAMPLE / u_scale if u_scale else 1.0
            a = m.vertex(self.at(i, inner), (u0, v_span[0]))
            b = m.vertex(self.at(i, outer), (u0, v_span[1]))
            c = m.vertex(self.at(j, outer), (u1, v_span[1]))
            d = m.vertex(self.at(j, inner), (u1, v_span[0]))
            m.quad(a, b, c, d, up)
        return m


def lcg(seed):
    """A small fixed pseudo-random sequence in 0..1, the same on every run."""
    state = seed
    while True:
        state = (state * 1103515245 + 12345) % 2147483648
        yield state / 2147483648.0


# ------------------------------------------------------------------ the level


def pick_up_prefab():
    return obj("Pick Up", tag="Pick Up", layer=2, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.4, 2.6]},
    ], children=[
        part("Gem", "box", (0, 0, 0), (0.75, 0.75, 0.75), paint([1.0, 0.82, 0.1, 1]), rotation=(45, 0, 45)),
        part("Glow", "box", (0, 0, 0), (1.0, 1.0, 1.0), {"shader": "additive", "_TintColor": [0.5, 0.4, 0.05, 0.5]},
             rotation=(45, 0, 45), shadows=False),
    ])


def touch_controls_prefab():
    def button(name, anchor, x, y, w, h, text, button=None, axis=None, value=None):
        c = {"type": "VirtualButton", "anchor": anchor, "x": float(x), "y": float(y), "width": float(w),
             "height": float(h), "text": text, "fontSize": 22}
        if button:
            c["button"] = button
        if axis:
            c["axis"] = axis
            c["axisValue"] = float(value)
        return obj(name, components=[c])

    return obj("Touch Controls", children=[
        button("Steer Left", "lowerLeft", 30, -150, 120, 120, "<", axis="Horizontal", value=-1),
        button("Steer Right", "lowerLeft", 170, -150, 120, 120, ">", axis="Horizontal", value=1),
        button("Brake", "lowerRight", -290, -140, 120, 110, "BRAKE", axis="Vertical", value=-1),
        button("Gas", "lowerRight", -150, -170, 120, 140, "GAS", axis="Vertical", value=1),
        button("Hand Brake", "lowerRight", -290, -260, 120, 90, "HAND", button="Jump"),
        button("Camera", "upperRight", -150, 20, 130, 54, "CAMERA", button="C"),
    ])


def ground():
    # The ground is a few triangles, not a box: Bullet's ray test is
    # unreliable against a very large box, and the wheels cast rays onto it.
    cells = 2
    step = 2 * GROUND_HALF / cells
    vertices, triangles = [], []
    for i in range(cells + 1):
        for j in range(cells + 1):
            vertices.append([-GROUND_HALF + j * step, 0.0, -GROUND_HALF + i * step])
    row = cells + 1
    for i in range(cells):
        for j in range(cells):
            a, b = i * row + j, (i + 1) * row + j
            triangles += [a, b, b + 1, a, b + 1, a + 1]
    grass = obj("Grass", (0, -GRASS_DROP, 0), scale=(GROUND_HALF / 5, 1, GROUND_HALF / 5), components=[
        renderer("plane", paint([1, 1, 1, 1], texture="grass", texture_scale=(GROUND_HALF / 2, GROUND_HALF / 2)),
                 shadows=False)])
    return obj("Ground", components=[{"type": "MeshCollider", "vertices": vertices, "triangles": triangles}],
               children=[grass])


def track_objects(track, assets):
    n = len(track.centre)
    start_gap = 1  # samples of asphalt left out for the start line
    kerb = [track.radius[i] < KERB_RADIUS for i in range(n)]
    # Widen each kerb run by a few samples so it starts before the corner.
    wide = [any(kerb[(i + k) % n] for k in range(-4, 5)) for i in range(n)]
    lines = track.strip(ASPHALT_HALF, LINE_HALF, lambda i: True)
    merge(lines, track.strip(-LINE_HALF, -ASPHALT_HALF, lambda i: True))
    meshes = {
        "track_asphalt": track.strip(-ASPHALT_HALF, ASPHALT_HALF, lambda i: i >= start_gap, u_scale=12.0),
        "track_lines": lines,
        "track_start": track.strip(-ASPHALT_HALF, ASPHALT_HALF, lambda i: i < start_gap, v_span=(0.0, 7.0)),
    }
    # Kerbs alternate red and white every two samples.
    for colour, parity in (("track_kerb_red", 0), ("track_kerb_white", 1)):
        keep = lambda i, p=parity: wide[i] and (i // 2) % 2 == p
        meshes[colour] = track.strip(LINE_HALF, KERB_HALF, keep)
        merge(meshes[colour], track.strip(-KERB_HALF, -LINE_HALF, keep))
    for name, mesh in meshes.items():
        mesh.write(os.path.join(assets, "meshes", name + ".obj"), name.replace("_", " "))
    surfaces = [
        ("Asphalt", "track_asphalt", paint([1, 1, 1, 1], texture="asphalt")),
        ("Lines", "track_lines", paint([0.92, 0.92, 0.9, 1])),
        ("Kerbs Red", "track_kerb_red", paint([0.85, 0.1, 0.08, 1])),
        ("Kerbs White", "track_kerb_white", paint([0.95, 0.95, 0.95, 1])),
        ("Start Line", "track_start", paint([1, 1, 1, 1], texture="checker", texture_scale=(0.5, 0.5))),
    ]
    return obj("Track", children=[
        obj(name, components=[renderer("meshes/" + mesh + ".obj", material, shadows=False)])
        for name, mesh, material in surfaces
    ])


def merge(into, other):
    """Appends the triangles of `other` to `into`."""
    base = len(into.v)
    into.v += other.v
    into.vt += other.vt
    into.f += [(a + base, b + base, c + base) for a, b, c in other.f]


def scenery(track, assets):
    """Trees around the track and low hills on the horizon, as a few meshes."""
    rnd = lcg(20240611)
    trees = []
    tries = 0
    while len(trees) < 70 and tries < 5000:
        tries += 1
        x = -160 + next(rnd) * 480
        z = -260 + next(rnd) * 480
        near = min(math.hypot(x - c[0], z - c[1]) for c in track.centre)
        if near < 11 or any(math.hypot(x - t[0], z - t[1]) < 9 for t in trees):
            continue
        trees.append((x, z, 0.8 + next(rnd) * 0.6))
    trunks = ObjMesh()
    crowns = [ObjMesh(), ObjMesh(), ObjMesh()]
    for k, (x, z, size) in enumerate(trees):
        add_cylinder(trunks, (x, 0, z), 0.22 * size, 2.4 * size)
        add_ellipsoid(crowns[k % 3], (x, 3.6 * size, z), (1.6 * size, 1.8 * size, 1.6 * size))
    hills = ObjMesh()
    for k in range(10):
        a = 2 * math.pi * k / 10 + 0.3
        r = 560 + 80 * (k % 3)
        add_ellipsoid(hills, (60 + r * math.sin(a), -6, -10 + r * math.cos(a)),
                      (130 + 20 * (k % 4), 35 + 12.5 * (k % 3), 100 + 25 * (k % 2)), rings=8, segments=16)
    trunks.write(os.path.join(assets, "meshes", "trees_trunks.obj"), "tree trunks")
    for k, m in enumerate(crowns):
        m.write(os.path.join(assets, "meshes", "trees_crowns_%d.obj" % (k + 1)), "tree crowns")
    hills.write(os.path.join(assets, "meshes", "hills.obj"), "hills")
    shades = [[0.16, 0.42, 0.14, 1], [0.22, 0.48, 0.16, 1], [0.27, 0.44, 0.13, 1]]
    look = [obj("Trunks", components=[renderer("meshes/trees_trunks.obj", paint([0.42, 0.28, 0.16, 1]))])]
    look += [obj("Crowns %d" % (k + 1), components=[renderer("meshes/trees_crowns_%d.obj" % (k + 1), paint(shades[k]))])
             for k in range(3)]
    # The trunks of each 60 m square are one static triangle mesh: a shape per
    # square for the physics to keep, small enough that the wheels' ground rays
    # on the track rarely enter one.
    groves = {}
    sides = 8
    for x, z, size in trees:
        vertices, triangles = groves.setdefault((math.floor(x / 60), math.floor(z / 60)), ([], []))
        base = len(vertices)
        r = 0.25 * size
        for k in range(sides):
            a = 2 * math.pi * k / sides
            for y in (0.0, 3.0 * size):
                vertices.append([round(x + r * math.sin(a), 3), round(y, 3), round(z + r * math.cos(a), 3)])
        for k in range(sides):
            a0, a1 = base + 2 * k, base + 2 * ((k + 1) % sides)
            triangles += [a0, a0 + 1, a1 + 1, a0, a1 + 1, a1]
    colliders = obj("Tree Trunks", children=[
        obj("Grove %d %d" % cell, components=[{"type": "MeshCollider", "vertices": v, "triangles": t}])
        for cell, (v, t) in sorted(groves.items())])
    return [obj("Trees", children=look + [colliders]),
            obj("Hills", components=[renderer("meshes/hills.obj", paint([0.3, 0.5, 0.28, 1]), shadows=False)])]


class TrackRoad:
    """The track seen as a road measured in metres from the start line, so the
    gates of the other levels stand on it too."""

    def __init__(self, track):
        self.track = track

    def at(self, s, d=0.0):
        i = int(round(s / SAMPLE))
        x, _, z = self.track.at(i, d)
        return (x, z), self.track.heading(i)


def finish_and_halfway(track):
    """The finish on the start line and the halfway gate that opens it. The
    finish exit (it opens "Win") stays off until the car drives through the
    halfway zone, so only a whole lap ends the level; the gate's red lamps go
    out and its green ones come on at that moment."""
    road = TrackRoad(track)
    n = len(track.centre)
    gate, _, exit_volume = make_levels.finish(road, 0.0, {"type": "LoadLevel5", "NewLevel": "Win"},
                                              label="START  FINISH")
    half = make_levels.ROAD_WIDTH / 2 + 0.8
    (x, z), h = road.at(0.0)

    def lamps(name, color, position, rotation):
        return obj(name, position, rotation, children=[
            part("Lamp %s" % side, "sphere", (sign * half, 5.7, -0.3), (0.95, 0.95, 0.95),
                 paint(color, shader="unlit"), shadows=False) for side, sign in (("L", -1), ("R", 1))])

    exit_volume["name"] = "Finish Exit"
    # The exit stands 1.5 m up on the line; its lamps go with it.
    exit_volume["children"] = [lamps("Open Lamps", [0.2, 1, 0.3, 1], (0, -1.5, 0), (0, 0, 0))]
    halfway_s = n // 2 * SAMPLE
    (hx, hz), hh = road.at(halfway_s)
    zone = obj("Halfway Zone", (hx, 1.5, hz), (0, hh, 0), layer=make_levels.TRIGGER_LAYER, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [make_levels.ROAD_WIDTH + 8, 4.0, 30.0]},
        {"type": "play_sound_on_trigger", "textO": "Halfway Text", "Sound": "Closed Lamps", "Cube": "Finish Exit"}])
    return [gate, lamps("Closed Lamps", [1, 0.15, 0.1, 1], (x, 0, z), (0, h, 0)), exit_volume,
            make_levels.gate("Halfway Gate", road, halfway_s, [0.1, 0.42, 0.85, 1], "HALFWAY", make_levels.WHITE),
            zone,
            make_levels.ui_text("Halfway Text", "upperCenter", -400, 130, 800, 44,
                                "Halfway! The finish line is open: complete the lap", 32, [0.4, 1, 0.5, 1],
                                align="middleCenter")]


def level_scene(track, assets):
    n = len(track.centre)
    start = n - int(12 / SAMPLE)
    car_at = track.at(start, 0.0, RIDE_HEIGHT)
    pick_ups = []
    first = int(30 / SAMPLE)
    spacing = (n - first - int(20 / SAMPLE)) / (PICK_UPS - 1)
    for k in range(PICK_UPS):
        i = first + int(round(k * spacing))
        pick_ups.append({"prefab": "pick_up", "name": "Pick Up %02d" % (k + 1),
                         "position": [round(v, 2) for v in track.at(i, 0.0, 1.1)]})
    # The path runs the whole lap and on through the finish, 12 m after the start.
    waypoints = []
    step = int(WAYPOINT_SPACING / SAMPLE)
    for k, i in enumerate(range(start + step, start + n + int(40 / SAMPLE), step)):
        waypoints.append(obj("Waypoint %03d" % (k + 1), [round(v, 2) for v in track.at(i)]))
    # Level 1 is driven by touch (or keys and pad, which feed the same virtual
    # axes): `car9` counts the gems, too few for its win, and the finish line
    # after a whole lap opens "Win", the end screen that releases level 2.
    car = {"prefab": "car9", "position": [round(v, 3) for v in car_at],
           "rotation": [0, round(track.heading(start), 2), 0],
           "overrides": [{"path": ".", "components": {"car9": {"countText": "HUD/Count Text",
                                                                "winText": "HUD/Win Text"}}}]}
    rules = obj("Level Rules", components=[
        {"type": "CountDown2E", "text": "HUD/Timer Text", "Ball": "HUD/Time Up", "BallS": "Touch Controls",
         "RI": "HUD/Pause Button", "LF": "HUD/Pause Hint", "CT": "HUD/Count Text", "CM": "HUD/Level Goal"}])
    objects = [
        obj("Main Camera", [round(v, 2) for v in track.at(start - 4, 0.0, 2.5)], (8, round(track.heading(start), 2), 0),
            tag="MainCamera", components=[{"type": "Camera", "fieldOfView": 60.0, "nearClipPlane": 0.1,
                                           "farClipPlane": 1500.0}]),
        obj("Sun", rotation=(48, -35, 0), components=[{"type": "Light", "intensity": 1.05}]),
        ground(),
        obj("Death Zone", (0, -40, 0), tag="death", components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2400.0, 20.0, 2400.0]}]),
        track_objects(track, assets),
    ] + scenery(track, assets) + finish_and_halfway(track) + [
        obj("Pick Ups", children=pick_ups),
        car,
        {"name": "HUD", "prefab": "level_hud", "overrides": [
            {"path": "Level Title", "components": {"UiText": {"text": "Level 1: Green Circuit"}}},
            {"path": "Level Goal", "components": {"UiText": {
                "text": "Drive one lap: the finish opens at the halfway gate. %d gems to collect" % PICK_UPS}}}]},
        {"name": "Touch Controls", "prefab": "touch_controls"},
        {"prefab": "pause_menu", "overrides": [
            {"path": ".", "components": {"PauseMenu": {"suspendWhileOpen": ["/HUD/Back Key"]}}}]},
        rules,
        obj("AutopilotPath", children=waypoints),
    ]
    return {"objects": objects}


# ------------------------------------------------------------------ output


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    torus(RIM_RADIUS, 0.016).write(os.path.join(assets, "meshes", "steering_wheel.obj"), "steering-wheel rim")
    side_glass().write(os.path.join(assets, "meshes", "car_side_glass.obj"), "side windows")
    write_json(os.path.join(assets, "prefabs", "car9.json"), car_prefab())
    write_json(os.path.join(assets, "prefabs", "car.json"), device_car_prefab())
    write_json(os.path.join(assets, "prefabs", "car9TV.json"), tv_car_prefab())
    write_json(os.path.join(assets, "prefabs", "pick_up.json"), pick_up_prefab())
    write_json(os.path.join(assets, "prefabs", "touch_controls.json"), touch_controls_prefab())
    track = Track()
    write_json(os.path.join(assets, "scenes", "1.json"), level_scene(track, assets))
    print("track %.0f m, tightest corner %.0f m" % (track.length, min(track.radius)))


if __name__ == "__main__":
    main()
