#!/usr/bin/env python3
"""Generates the levels of the other cars and cameras, and the cars they use.

assets/prefabs/arcade_car.json   the arcade car: ArcadeCar tuning, its engine
                                 and skid sounds, a chase camera rig on the car
assets/prefabs/pedal_car.json    the pedal car (CarControlCS) with its gear
                                 table and engine sound
assets/prefabs/car9_cams.json    the player car with the orbit camera on its
                                 outer rig and the look-around in the cabin
assets/scenes/arcade_run.json    "ArcadeRun": 20 gems on a country road; the
                                 20th loads "C2MOt"
assets/scenes/c2mot.json         "C2MOt": four gems round a lake; the fourth wins
assets/scenes/c4mo.json          "C4MO": two gems at the ends of a hill road
assets/scenes/pedal_car.json     "PedalCar": a course driven with the on-screen
                                 pedals (touch, or the mouse as a finger)
assets/scenes/camera_park.json   "CameraPark": the orbit camera, the cabin
                                 look-around and the three camera buttons
assets/scenes/prop_yard.json     "PropYard": the yard tug (the kinematic mover)
                                 under the strategy camera, among moving props
assets/scenes/*_end.json         the level-end screens that lead from the pedal
                                 course to the camera park, the yard and the
                                 arcade run

Each level has an "AutopilotPath" that the autopilot can finish. Only the
standard library is used and nothing is random.
Usage: tools/make_car_levels.py [assets folder]
"""

import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_levels  # noqa: E402
import make_menus  # noqa: E402
from make_levels import ROAD_WIDTH, TRIGGER_LAYER, Road, obj, part, r, trigger  # noqa: E402
from scene_json import paint, write_json  # noqa: E402

CAR_LAYER = 8
WHITE = [1, 1, 1, 1]
YELLOW = [1, 0.85, 0.2, 1]

# --------------------------------------------------------------------- cars


def car9_prefab(assets):
    with open(os.path.join(assets, "prefabs", "car9.json")) as f:
        return json.load(f)


def child(prefab, name):
    for c in prefab["children"]:
        if c["name"] == name:
            return copy.deepcopy(c)
    raise SystemExit("car9 prefab has no child " + name)


def plain_wheel(prefab, key):
    """A wheel collider of the player car without its skid marks and smoke."""
    w = child(prefab, "Wheel Collider " + key)
    w["components"] = [c for c in w["components"] if c["type"] == "WheelCollider"]
    w.pop("children", None)
    return w


def shell(prefab, colour):
    """The player car's body shell with its paint (every part in the hull's colour) changed."""
    s = child(prefab, "Shell")
    old = s["children"][0]["components"][0]["material"]["_Color"]

    def repaint(o):
        for c in o.get("components", []):
            m = c.get("material", {})
            if m.get("_Color") == old:
                m["_Color"] = colour
        for k in o.get("children", []):
            repaint(k)
    repaint(s)
    return s


def chase_rig():
    """The main camera rides on the car, behind and above it, and keeps looking
    at a point over the bonnet with world up, so the horizon stays level when
    the body rolls."""
    return [obj("Look Point", (0, 1.0, 3.0)),
            obj("Main Camera", (0, 2.6, -7.5), (11, 0, 0), tag="MainCamera", components=[
                {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.1, "farClipPlane": 1500},
                {"type": "CameraTarget", "m_TargetOffset": "Look Point"}])]


WHEELS = ["FL", "FR", "RL", "RR"]


def car_body(prefab, colour):
    body = child(prefab, "Body")
    return [child(prefab, "Center Of Mass"), body] + [plain_wheel(prefab, k) for k in WHEELS] + \
        [child(prefab, "Wheel " + k) for k in WHEELS] + [shell(prefab, colour)]


def arcade_car_prefab(prefab):
    """Front-heavy hatchback feel: a quick first gear, 150 km/h flat out, full
    traction control so it does not spin up on the grass, a firm steering helper
    so it goes where it points."""
    return obj("Arcade Car", components=[
        {"type": "Rigidbody", "mass": 1250.0, "drag": 0.02, "angularDrag": 0.5},
        {"type": "ArcadeCar", "wheels": ["Wheel Collider " + k for k in WHEELS],
         "wheelModels": ["Wheel " + k for k in WHEELS], "driveType": "FourWheelDrive",
         "maximumSteerAngle": 28, "steerHelper": 0.7, "tractionControl": 1, "fullTorqueOverAllWheels": 3200,
         "reverseTorque": 900, "maxHandbrakeTorque": 8000, "brakeTorque": 3000, "downforce": 120,
         "topSpeed": 150, "numberOfGears": 5, "revRangeBoundary": 0.9, "slipLimit": 1.0},
        {"type": "AudioSource", "clip": "sounds/arcade_engine.wav", "loop": True, "volume": 0.55},
        {"type": "AudioSource", "clip": "sounds/arcade_skid.wav", "loop": True, "volume": 0.0},
        {"type": "ArcadeCarAudio", "car": "."},
        {"type": "RE", "safePoints": []},
    ], children=car_body(prefab, [0.1, 0.35, 0.85, 1]) + chase_rig())


def pedal_car_prefab(prefab):
    wheels = ["Wheel Collider " + k for k in WHEELS]
    return obj("Pedal Car", components=[
        {"type": "Rigidbody", "mass": 1100.0, "drag": 0.05, "angularDrag": 0.3},
        {"type": "CarControlCS", "wheels": wheels, "tires": ["Wheel " + k for k in WHEELS],
         "centerOfGravity": [0, -0.3, 0.1], "maxTorque": 420, "maxReverseSpeed": 12, "handBrakeTorque": 900,
         "maxSteer": 22, "mobileInput": True, "GearRatio": [12, 24, 36, 48, 60], "maxSpeed": 45},
        {"type": "AudioSource", "clip": "sounds/engine_loop.wav", "loop": True, "volume": 0.5},
    ], children=car_body(prefab, [0.15, 0.6, 0.25, 1]) + chase_rig())


def car9_cams_prefab(prefab):
    """The player car with the orbit camera on its outer rig (the pointer turns
    the view round the car, the wheel zooms) and the cabin look-around on the
    cabin rig, which now sits on a pivot that turns left and right."""
    car = copy.deepcopy(prefab)
    kids = []
    for c in car["children"]:
        if c["name"] == "Outer Camera":
            c["components"] = [{"type": "cameraControl9", "car1": ".", "target": "Center Of Mass", "xSpeed": 3,
                                "ySpeed": 2, "zoomSpeed": 5, "minValueY": 2, "maxValueY": 70}]
            c["rotation"] = [18, 0, 0]
        if c["name"] == "Cabin Camera":
            c = obj("Cabin Pivot", c["position"], children=[
                obj("Cabin Camera", components=[{"type": "CameraCabin", "sensiticity": 1.5, "maxX": 80, "minX": -80}])])
        kids.append(c)
    # Cameras B (looking back over the boot) and F (on the bonnet), off until a button picks them.
    kids.append(obj("Camera B", (0, 1.7, 2.2), (12, 180, 0), components=[
        {"type": "Camera", "enabled": False, "depth": 1, "fieldOfView": 65, "nearClipPlane": 0.1}]))
    kids.append(obj("Camera F", (0, 1.05, 1.0), (4, 0, 0), components=[
        {"type": "Camera", "enabled": False, "depth": 1, "fieldOfView": 70, "nearClipPlane": 0.1}]))
    car["children"] = kids
    for comp in car["components"]:
        if comp["type"] == "car9":
            comp["cams"] = ["Outer Camera", "Cabin Pivot/Cabin Camera"]
    return car


# ------------------------------------------------------------------ pieces


def hud_texts(count_text=True):
    texts = [make_levels.ui_text("WinText", "middleCenter", -360, -60, 720, 110, "", 56, YELLOW, "middleCenter")]
    if count_text:
        texts.insert(0, make_levels.ui_text("CountText", "upperLeft", 24, 18, 320, 44, "Count; 0", 32, WHITE))
    return texts


def hint(text, top=False):
    """A line of help at the bottom of the screen, or at the top where controls take the bottom."""
    return make_levels.ui_text("Hint", "upperCenter" if top else "lowerCenter", -520, 16 if top else -44, 1040, 30,
                               text, 20, [0.95, 0.97, 1, 0.85], "middleCenter")


def world():
    """Sun, grass, the fall zone under the world, and Escape back to the level select."""
    return [
        obj("Sun", rotation=(50, -30, 0), components=[{"type": "Light", "intensity": 1.05}]),
        obj("Ground", (0, -1, 0), components=[{"type": "BoxCollider", "size": [1200, 2, 1200]}], children=[
            part("Grass", "plane", (0, 1, 0), (140, 1, 140),
                 paint([1, 1, 1, 1], texture="grass", texture_scale=[280, 280]), shadows=False)]),
        obj("Fall Zone", (0, -40, 0), tag="death", layer=TRIGGER_LAYER, components=[trigger((1400, 20, 1400))]),
        obj("Back Key", components=[{"type": "CSDPDPDP", "NewLevel": "levelMenuMo"}]),
    ]


def common(road, key, assets):
    make_levels.road_meshes(key, road, assets)
    return world() + [make_levels.road_objects("Road", key), make_levels.start_line(road)]


def gems(road, spots):
    return obj("Pick Ups", children=[
        {"prefab": "pick_up", "name": "Pick Up %02d" % (i + 1), "position": r(list_at(road, s, d, 1.1))}
        for i, (s, d) in enumerate(spots)])


def list_at(road, s, d=0.0, y=0.0):
    (x, z), _ = road.at(s, d)
    return [x, y, z]


def place(road, s=4.0, y=0.52):
    (x, z), h = road.at(s)
    return {"position": r([x, y, z]), "rotation": r([0, h, 0])}


def exit_to(road, s, scene):
    return make_levels.finish(road, s, {"type": "LoadLevel5", "NewLevel": scene})


# ----------------------------------------------------------- arcade levels

ARCADE = {
    "ArcadeRun": {
        "file": "arcade_run", "member": "CarUserControl666Mo", "gems": 20, "seed": 11, "start_z": -320.0,
        "road": [("straight", 80), ("arc", 70, 60), ("straight", 90), ("arc", 60, -100), ("straight", 60),
                 ("arc", 80, 70), ("straight", 140), ("arc", 50, -60), ("straight", 120)],
        "hint": "Collect all 20 gems. Arrows or the on-screen pedals drive.",
    },
    # A sprint: the four gems lie on the first straight, so it is over in seconds.
    "C2MOt": {
        "file": "c2mot", "member": "CarUserControlC2MOt", "gems": 4, "seed": 12, "gem_span": (20.0, 80.0),
        "road": [("straight", 130), ("arc", 45, 120), ("straight", 50), ("arc", 45, 120), ("straight", 40)],
        "hint": "Sprint: four gems on the straight, then you are done.",
    },
    "C4MO": {
        "file": "c4mo", "member": "CarUserControl14", "gems": 2, "seed": 13,
        "road": [("straight", 90), ("arc", 60, -80), ("straight", 110), ("arc", 40, 140), ("straight", 90)],
        "hint": "Two gems: one just ahead, one at the far end of the hill road.",
    },
}


def arcade_level(name, level, assets):
    key = level["file"]
    road = Road((0.0, level.get("start_z", 0.0)), 0.0, level["road"])
    n = level["gems"]
    first, last = level.get("gem_span", (40.0, road.length - 30))
    spots = [(first + (last - first) * k / max(1, n - 1), 0.0) for k in range(n)]
    car = {"prefab": "arcade_car", "name": "Car", **place(road),
           "components": [{"type": "Vehicles.Car." + level["member"], "countText": "CountText", "winText": "WinText"}]}
    objects = common(road, key, assets) + [
        gems(road, spots),
        make_levels.trees(road, [], level["seed"]),
        car,
        # The arcade car has no hand brake input and one camera: those two buttons go.
        {"prefab": "touch_controls", "overrides": [{"path": "Hand Brake", "active": False},
                                                   {"path": "Camera", "active": False}]},
    ] + hud_texts() + [hint(level["hint"]), make_levels.autopilot_path(road, road.length - 10)]
    write_json(os.path.join(assets, "scenes", key + ".json"), {"objects": objects})


# ------------------------------------------------------------ pedal course


def pedal(name, x, label, colour):
    """A pedal on the lower edge of the screen, with its label on it."""
    return obj(name, components=[
        {"type": "ScreenTexture", "anchor": "lowerLeft" if x >= 0 else "lowerRight", "x": x, "y": -190,
         "width": 150, "height": 160, "color": colour}], children=[
        make_levels.ui_text(name + " Label", "lowerLeft" if x >= 0 else "lowerRight", x, -135, 150, 50, label, 30,
                            WHITE, "middleCenter")])


def pedal_level(assets):
    road = Road((0.0, 0.0), 0.0, [("straight", 60), ("arc", 40, 90), ("straight", 40), ("arc", 35, -120),
                                  ("straight", 50), ("arc", 50, 60), ("straight", 70)])
    end = road.length - 15
    objects = common(road, "pedal_car", assets) + exit_to(road, end, "PedalCarEnd") + [
        make_levels.trees(road, [], 21),
        {"prefab": "pedal_car", "name": "Car", **place(road)},
        pedal("LeftPedal", 30, "<", [0.2, 0.45, 0.95, 0.7]),
        pedal("RightPedal", 200, ">", [0.2, 0.45, 0.95, 0.7]),
        pedal("BrakePedal", -350, "BRAKE", [0.9, 0.25, 0.2, 0.7]),
        pedal("GasPedal", -180, "GAS", [0.2, 0.8, 0.3, 0.7]),
        # The mouse acts as a finger on the pedals in a window.
        obj("Mouse Finger", components=[{"type": "MouseFinger"}]),
        hint("Hold a finger (or the mouse) still on a pedal. The brake pedal reverses. Reach the finish.", top=True),
        make_levels.autopilot_path(road, end),
    ]
    write_json(os.path.join(assets, "scenes", "pedal_car.json"), {"objects": objects})


# ------------------------------------------------------------- camera park


def camera_buttons():
    def b(name, x, label, op):
        return obj(name, components=[make_menus.button("upperRight", x, 86, 110, 48, label, 20,
                                                       [0.1, 0.12, 0.16, 0.7], WHITE,
                                                       [make_menus.call("Camera Buttons", "CMM", op)])])
    return obj("Camera Buttons", components=[{"type": "CMM", "cams": [
        {"object": "Main Camera", "component": "Camera"},
        {"object": "Car/Camera B", "component": "Camera"},
        {"object": "Car/Camera F", "component": "Camera"}]}],
        children=[b("Rig Button", -370, "RIG", "CameraRig"), b("B Button", -250, "BACK", "CameraB"),
                  b("F Button", -130, "FRONT", "CameraF")])


def camera_park(assets):
    road = Road((0.0, 0.0), 0.0, [("straight", 70), ("arc", 55, 90), ("straight", 60), ("arc", 55, 90),
                                  ("straight", 40), ("arc", 40, -90), ("straight", 80)])
    end = road.length - 15
    spots = [(40 + k * (end - 70) / 9, 0.0) for k in range(10)]
    (cx, cz), ch = road.at(0)
    car = {"prefab": "car9_cams", "name": "Car", **place(road),
           "overrides": [{"path": ".", "components": {"car9": {"countText": "CountText", "winText": "WinText"}}}]}
    objects = [obj("Main Camera", (cx, 2.6, cz - 8), (8, ch, 0), tag="MainCamera",
                   components=[{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 1500}])]
    objects += common(road, "camera_park", assets) + exit_to(road, end, "CameraParkEnd") + [
        gems(road, spots),
        make_levels.trees(road, [], 31),
        car,
        {"prefab": "touch_controls"},
        camera_buttons(),
    ] + hud_texts() + [
        hint("Move the mouse to orbit the car, scroll to zoom. C: cabin view, look round with the mouse. "
             "RIG / BACK / FRONT switch cameras."),
        make_levels.autopilot_path(road, end)]
    write_json(os.path.join(assets, "scenes", "camera_park.json"), {"objects": objects})


# ---------------------------------------------------------------- prop yard


def crate_stack(name, x, z, n, colour):
    return obj(name, (x, 0, z), components=[{"type": "BoxCollider", "center": [0, n * 0.6, 0], "size": [2.4, n * 1.2, 2.4]}],
               children=[part("Crate %d" % i, "box", (0, 0.6 + 1.2 * i, 0), (2.3, 1.15, 2.3), paint(colour))
                         for i in range(n)])


def yard_props():
    props = []
    # Rows of crates that make the lanes of the yard.
    for i in range(6):
        props.append(crate_stack("Crates West %d" % i, -14, 10 + i * 9, 1 + i % 3, [0.62, 0.45, 0.25, 1]))
        props.append(crate_stack("Crates East %d" % i, 14, 10 + i * 9, 1 + (i + 1) % 3, [0.3, 0.45, 0.6, 1]))
    # A wind pump whose blades spin a few degrees every frame.
    props.append(obj("Wind Pump", (-28, 0, 30), children=[
        part("Mast", "box", (0, 5, 0), (0.4, 10, 0.4), paint([0.5, 0.5, 0.55, 1])),
        obj("Blades", (0, 10, -0.4), components=[{"type": "Rotate", "speed": [0, 0, 3]}], children=[
            part("Blade %d" % k, "box", (0, 0, 0), (0.5, 6, 0.08), paint([0.85, 0.85, 0.8, 1]), rotation=(0, 0, k * 45))
            for k in range(4)])]))
    # A balloon that climbs away.
    props.append(obj("Balloon", (20, 3, 60), components=[{"type": "SMM", "verticalSpeed": 1.5}], children=[
        part("Envelope", "sphere", (0, 2, 0), (3.2, 3.8, 3.2), paint([0.95, 0.3, 0.2, 1])),
        part("Basket", "box", (0, -0.6, 0), (1, 0.8, 1), paint([0.5, 0.35, 0.2, 1]))]))
    # A radar dish that sweeps slowly.
    props.append(obj("Radar", (26, 0, 8), children=[
        part("Post", "cylinder", (0, 2, 0), (0.5, 2, 0.5), paint([0.4, 0.42, 0.45, 1])),
        obj("Dish", (0, 4.2, 0), components=[{"type": "GRCamRotate"}], children=[
            part("Plate", "box", (0, 0.6, 0), (3, 1.6, 0.2), paint([0.9, 0.9, 0.92, 1]), rotation=(-15, 0, 0))])]))
    # A security camera that keeps the tug in sight.
    props.append(obj("Security Mast", (0, 0, 88), children=[
        part("Pole", "box", (0, 3, 0), (0.3, 6, 0.3), paint([0.3, 0.3, 0.32, 1])),
        obj("Security Camera", (0, 6.2, 0), components=[{"type": "CameraTarget", "m_TargetOffset": "Yard Tug"}],
            children=[part("Housing", "box", (0, 0, 0.3), (0.5, 0.5, 1.0), paint([0.95, 0.95, 0.95, 1])),
                      part("Lens", "cylinder", (0, 0, 0.85), (0.3, 0.1, 0.3), paint([0.05, 0.05, 0.08, 1]),
                           rotation=(90, 0, 0))])]))
    # Signs that always turn to face the camera.
    for k, (x, z, text) in enumerate([(-6, 20, "LANE A"), (6, 46, "LANE B"), (0, 74, "LOADING BAY")]):
        props.append(obj("Sign %d" % (k + 1), (x, 3.2, z), components=[{"type": "faceCamera"}], children=[
            part("Board", "box", (0, 0, 0), (8, 2.4, 0.1), paint([0.1, 0.3, 0.15, 1])),
            obj("Text", (0, 0, 0.08), (0, 180, 0), components=[
                {"type": "TextMesh", "text": text, "characterSize": 1.3, "color": WHITE}])]))
    # The yard's big gauge: a needle the speed dial can turn.
    props.append(obj("Gauge", (-4, 0, 4), children=[
        part("Post", "box", (0, 1.2, 0), (0.2, 2.4, 0.2), paint([0.3, 0.3, 0.32, 1])),
        part("Face", "cylinder", (0, 2.6, 0), (2.4, 0.1, 2.4), paint([0.95, 0.95, 0.9, 1]), rotation=(90, 0, 0)),
        obj("Needle", (0, 2.6, -0.12), components=[{"type": "SpeedC"}], children=[
            part("Hand", "box", (0, 0.5, 0), (0.12, 1.0, 0.04), paint([0.85, 0.1, 0.1, 1]))])]))
    return props


def yard_tug():
    """The yard tug: moved straight from the axes by `drive`, no physics (a
    kinematic body, so the volumes of the yard still see it)."""
    return obj("Yard Tug", (0, 0.6, 0), tag="Player", layer=CAR_LAYER, components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "center": [0, 0.2, 0], "size": [1.8, 1.2, 3]},
        {"type": "drive"}], children=[
        part("Chassis", "box", (0, 0, 0), (1.8, 0.6, 3), paint([0.95, 0.7, 0.1, 1])),
        part("Cab", "box", (0, 0.8, -0.5), (1.5, 1.0, 1.4), paint([0.2, 0.22, 0.25, 1])),
        part("Beacon", "sphere", (0, 1.45, -0.5), (0.3, 0.3, 0.3), paint([1, 0.5, 0.1, 1]))])


def prop_yard(assets):
    # The last waypoint lies beyond the bay, so the tug drives right through it.
    lanes = [(0, 0), (0, 14), (-7, 22), (-7, 40), (7, 48), (7, 66), (0, 74), (0, 96)]
    path = obj("AutopilotPath", children=[obj("Waypoint %03d" % (i + 1), (x, 0, z)) for i, (x, z) in enumerate(lanes[1:])])
    bay = obj("Loading Bay", (0, 0, 88), children=[
        part("Pad", "box", (0, 0.03, 0), (8, 0.06, 6), paint([1, 1, 1, 1], texture="checker", texture_scale=[4, 3]),
             shadows=False),
        obj("Level Exit", (0, 1.5, 0), layer=TRIGGER_LAYER, components=[
            trigger((8, 3, 5)), {"type": "LoadLevel5", "NewLevel": "PropYardEnd"}])])
    camera = obj("Main Camera", tag="MainCamera", components=[
        {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 800},
        {"type": "StrategyCamera", "focus": [0, 0, 42], "pitch": 62, "distance": 95, "boundsMin": [-60, 0, -30],
         "boundsMax": [60, 0, 120], "keyPanning": False},
        {"type": "TargetSelector", "targetsTag": "Player"}])
    objects = [camera] + world() + [
        obj("Yard Floor", (0, 0.01, 45), children=[
            part("Concrete", "box", (0, 0, 0), (60, 0.02, 110), paint([0.6, 0.6, 0.58, 1]), shadows=False)]),
        yard_tug(), bay] + yard_props() + [
        hint("Arrows drive the tug to the loading bay. Click the tug to follow it, the ground to let go; "
             "drag to pan, right-drag or Q/E to turn, scroll or Z/X to zoom."),
        path]
    write_json(os.path.join(assets, "scenes", "prop_yard.json"), {"objects": objects})


# ------------------------------------------------------------- end screens

END_SCREENS = [
    ("pedal_car_end", "COURSE COMPLETE", "Pedal work done. Next: the camera park.", "CameraPark", "Camera park  >"),
    ("camera_park_end", "CAMERA PARK DONE", "Seen it from every side. Next: the yard.", "PropYard", "Prop yard  >"),
    ("prop_yard_end", "TUG PARKED", "The yard is tidy. Next: the arcade run.", "ArcadeRun", "Arcade run  >"),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    car9 = car9_prefab(assets)
    write_json(os.path.join(assets, "prefabs", "arcade_car.json"), arcade_car_prefab(car9))
    write_json(os.path.join(assets, "prefabs", "pedal_car.json"), pedal_car_prefab(car9))
    write_json(os.path.join(assets, "prefabs", "car9_cams.json"), car9_cams_prefab(car9))
    for name, level in ARCADE.items():
        arcade_level(name, level, assets)
    pedal_level(assets)
    camera_park(assets)
    prop_yard(assets)
    # These screens release no numbered level: progress stays as it is.
    for key, title, subtitle, next_level, next_text in END_SCREENS:
        write_json(os.path.join(assets, "scenes", key + ".json"),
                   make_menus.level_end(title, subtitle, 1, next_level, next_text))


if __name__ == "__main__":
    main()
