#!/usr/bin/env python3
"""Generates the menu scenes and the prefabs they share.

assets/prefabs/menu_backdrop.json     the road, start gate and parked car seen
                                      behind every menu, with its camera
assets/prefabs/level_end_panel.json   a level-end screen: title, a line of text,
                                      the next-level and level-select buttons and
                                      the ButtonSettings they call
assets/scenes/level_menu_mo.json      "levelMenuMo", the level select: sixteen
                                      level buttons that lock and unlock from the
                                      stored progress and open their level
                                      through the loading screen
assets/scenes/load_screen.json        "LoadScreen" with its progress bar
assets/scenes/win.json                "Win", after a goal
assets/scenes/ok.json, ok1.json       "OK" and "OK1", the ends of levels 2 and 3
assets/scenes/end4.json               "End4", the end of level 4
assets/scenes/game_over.json          "Game Over", after the time ran out
assets/scenes/level_menu_b.json       "levelMenuB", the title screen

The UI is laid out for a 1280 x 720 screen around the screen's centre (or the
edge it belongs to), so it stays together on other screen sizes. Every menu
holds a SumPause2 that puts the game back to running, since a level left while
paused would otherwise leave the menus' timed steps frozen.
Only the standard library is used. Usage: tools/make_menus.py [assets folder]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scene_json import paint, renderer, write_json  # noqa: E402

WHITE = [1, 1, 1, 1]
PANEL = [0.05, 0.07, 0.11, 0.8]
YELLOW = [1.0, 0.76, 0.17, 1]
DARK_TEXT = [0.14, 0.09, 0.02, 1]
GREEN = [0.2, 0.66, 0.31, 1]
LIGHT = [0.88, 0.9, 0.93, 1]
LIGHT_TEXT = [0.1, 0.12, 0.16, 1]
SUB = [0.8, 0.84, 0.9, 1]
CLICK = "sounds/click.wav"

# The level-select buttons: eight a row, two rows. The "Example..." type of
# each opens its level through the loading screen.
EXAMPLES = ["Example", "Example2", "Example5", "Example7", "Example8", "Example9", "Example11", "Example12",
            "Example13", "Example14", "Example15", "Example16", "Example17", "Example18", "Example19", "Example20"]
TILE, GAP, ROW_GAP = 116, 16, 24
GRID_LEFT = -(8 * TILE + 7 * GAP) // 2
GRID_TOP = -128
LAST_LEVEL = 16

# ------------------------------------------------------------------ widgets


def text(name, anchor, x, y, w, h, s, size, color=WHITE, align="middleCenter"):
    return {"name": name, "components": [{"type": "UiText", "anchor": anchor, "x": x, "y": y, "width": w, "height": h,
                                          "text": s, "fontSize": size, "color": color, "alignment": align}]}


def image(name, anchor, x, y, w, h, color, texture=None):
    c = {"type": "UiImage", "anchor": anchor, "x": x, "y": y, "width": w, "height": h, "color": color}
    if texture:
        c["texture"] = texture
    return {"name": name, "components": [c]}


def button(anchor, x, y, w, h, label, size, color, text_color, on_click):
    return {"type": "UiButton", "anchor": anchor, "x": x, "y": y, "width": w, "height": h, "text": label,
            "fontSize": size, "color": color, "textColor": text_color, "onClick": on_click}


def call(target, component, operation, arg=None):
    b = {"object": target, "component": component, "operation": operation}
    if arg is not None:
        b["arg"] = arg
    return b


def ui_sounds():
    return {"name": "UI Sounds", "components": [
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "BSOKAY", "new1": "UI Sounds", "hover1": CLICK, "click1": CLICK}]}


def click():
    return call("UI Sounds", "BSOKAY", "ClickAudio")


def back_key():
    """Escape (or "Cancel") plays the click and goes to the title screen."""
    return {"name": "Back Key", "components": [{"type": "CSBTBTBT", "new1": "UI Sounds", "new2": CLICK}]}


def time_reset():
    return {"name": "Time Reset", "components": [{"type": "SumPause2", "detectEscapeKey": False}]}


def scene_button(name, anchor, x, y, w, h, label, size, color, text_color, target):
    return {"name": name, "components": [
        button(anchor, x, y, w, h, label, size, color, text_color,
               [click(), call(name, "ChangeScene", "ChangeToScene", target)]),
        {"type": "ChangeScene"}]}


# ----------------------------------------------------------------- backdrop


def box(name, position, scale, color):
    return {"name": name, "position": position, "scale": scale, "components": [renderer("box", paint(color))]}


def cone(name, position):
    return {"name": name, "position": position, "scale": [0.45, 0.4, 0.45],
            "components": [renderer("cylinder", paint([1, 0.45, 0.05, 1]))],
            "children": [{"name": "Stripe", "position": [0, 0.2, 0], "scale": [1.05, 0.25, 1.05],
                          "components": [renderer("cylinder", paint([0.95, 0.95, 0.95, 1]))]}]}


def wheel(name, position):
    return {"name": name, "position": position, "rotation": [0, 0, 90], "scale": [0.7, 0.15, 0.7],
            "components": [renderer("cylinder", paint([0.08, 0.08, 0.08, 1]))]}


def backdrop_prefab():
    car = {"name": "Parked Car", "position": [5.4, 0.75, -2], "rotation": [0, -35, 0], "children": [
        box("Body", [0, 0, 0], [1.8, 0.8, 4.2], [0.9, 0.12, 0.08, 1]),
        box("Cabin", [0, 0.65, -0.3], [1.5, 0.55, 2], [0.15, 0.18, 0.22, 1]),
        box("Stripe", [0, 0.41, 0.4], [0.4, 0.02, 3.3], [0.95, 0.95, 0.95, 1]),
        wheel("Wheel FL", [-0.95, -0.4, 1.3]), wheel("Wheel FR", [0.95, -0.4, 1.3]),
        wheel("Wheel RL", [-0.95, -0.4, -1.3]), wheel("Wheel RR", [0.95, -0.4, -1.3])]}
    gate = {"name": "Start Gate", "position": [0, 0, 14], "children": [
        box("Post L", [-6, 2.5, 0], [0.4, 5, 0.4], [0.85, 0.85, 0.88, 1]),
        box("Post R", [6, 2.5, 0], [0.4, 5, 0.4], [0.85, 0.85, 0.88, 1]),
        {"name": "Banner", "position": [0, 4.6, 0], "scale": [12.4, 1.2, 0.2],
         "components": [renderer("box", paint([1, 1, 1, 1], texture="checker", texture_scale=[12, 1]))]}]}
    return {"name": "Backdrop", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [-1, 3.6, -12.5], "rotation": [12, 4, 0],
         "components": [{"type": "Camera", "fieldOfView": 55}]},
        {"name": "Sun", "rotation": [48, -35, 0], "components": [{"type": "Light", "intensity": 1.05}]},
        # The asphalt texture's dashed line runs along its u axis: the plane is
        # turned so that u runs down the road.
        {"name": "Road", "position": [0, 0.01, 30], "rotation": [0, 90, 0], "scale": [8, 1, 1.2],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "castShadows": False,
                         "material": {"texture": "asphalt", "textureScale": [16, 1]}}]},
        {"name": "Grass", "scale": [30, 1, 30],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "castShadows": False,
                         "material": {"texture": "grass", "textureScale": [60, 60]}}]},
        car, gate,
        cone("Cone 1", [-4.5, 0.2, 4]), cone("Cone 2", [-4.8, 0.2, 8]), cone("Cone 3", [-5.1, 0.2, 12]),
        cone("Cone 4", [4.8, 0.2, 9]), cone("Cone 5", [5.1, 0.2, 13])]}


# ------------------------------------------------------------- level select


def tile_place(n):
    col, row = (n - 1) % 8, (n - 1) // 8
    return GRID_LEFT + col * (TILE + GAP), GRID_TOP + row * (TILE + ROW_GAP)


def level_tile(n):
    """A level button: it opens its level through the loading screen; while the
    level is locked its lock shows in the corner and the button cannot be pressed."""
    x, y = tile_place(n)
    name = "Level %d" % n
    example = EXAMPLES[n - 1]
    return {"name": name, "components": [
        button("middleCenter", x, y, TILE, TILE, str(n), 50, YELLOW, DARK_TEXT,
               [click(), call(name, example, "Loadlevel")]),
        {"type": "LevelManagerUnlocked", "Level": n, "Image": name + "/Lock"},
        {"type": example}],
        "children": [image("Lock", "middleCenter", x + TILE - 42, y + TILE - 42, 36, 36, WHITE, "textures/lock.png")]}


def tile_slot(n):
    """The dark square behind a button, so that a locked (faded) button reads as dimmed."""
    x, y = tile_place(n)
    return image("Slot %d" % n, "middleCenter", x, y, TILE, TILE, [0.13, 0.15, 0.2, 1])


# The keyboard and game-pad editions: they open with their level.
EDITIONS = [(9, "9TV", "Example9TV"), (13, "13TV", "Example13TV"), (14, "14TV", "Example14TV"),
            (16, "16TV", "Example16TV")]
EDITION_W, EDITION_H = 150, 56
EDITION_TOP = GRID_TOP + 2 * (TILE + ROW_GAP) + 34


def edition_tile(k, level, scene, example):
    x = GRID_LEFT + k * (EDITION_W + GAP)
    name = "Edition " + scene
    return {"name": name, "components": [
        button("middleCenter", x, EDITION_TOP, EDITION_W, EDITION_H, "%d PAD" % level, 24, [0.3, 0.62, 0.95, 1],
               WHITE, [click(), call(name, example, "Loadlevel")]),
        {"type": "LevelManagerUnlocked", "Level": level, "Image": name + "/Lock"},
        {"type": example}],
        "children": [image("Lock", "middleCenter", x + EDITION_W - 28, EDITION_TOP + 4, 24, 24, WHITE,
                           "textures/lock.png")]}


def level_select():
    return {"objects": [
        {"name": "Backdrop", "prefab": "menu_backdrop"},
        # Loads the stored progress when created, before the buttons compare against it.
        {"name": "Progress", "components": [{"type": "ButtonSettings"}]},
        time_reset(), ui_sounds(), back_key(),
        image("Panel", "middleCenter", -550, -200, 1100, 450, PANEL),
        text("Title", "upperCenter", -400, 44, 800, 80, "SELECT LEVEL", 64),
        text("Subtitle", "middleCenter", -520, -186, 1040, 40,
             "Finish a level, then press Next on its end screen to unlock the next one", 22, SUB)]
        + [tile_slot(n) for n in range(1, 17)]
        + [level_tile(n) for n in range(1, 17)]
        + [text("Editions", "middleCenter", GRID_LEFT, EDITION_TOP - 30, 700, 26,
                "Keyboard and game-pad editions (open with their level):", 18, SUB, "middleLeft")]
        + [edition_tile(k, *e) for k, e in enumerate(EDITIONS)]
        # The other cars' courses, open from the start: the pedal car's course
        # leads on through the camera park and the yard to the arcade run.
        + [text("Other Cars", "middleCenter", GRID_LEFT + 4 * (EDITION_W + GAP) + 24, EDITION_TOP - 30, 360, 26,
                "Other cars:", 18, SUB, "middleLeft"),
           scene_button("Pedal Car", "middleCenter", GRID_LEFT + 4 * (EDITION_W + GAP) + 24, EDITION_TOP, 180,
                        EDITION_H, "Pedal car", 24, GREEN, WHITE, "PedalCar"),
           scene_button("Arcade Hill", "middleCenter", GRID_LEFT + 4 * (EDITION_W + GAP) + 220, EDITION_TOP, 180,
                        EDITION_H, "Arcade hill", 24, GREEN, WHITE, "C4MO")]
        + [scene_button("Back", "lowerLeft", 32, -92, 200, 60, "< Back", 28, LIGHT, LIGHT_TEXT, "levelMenuB"),
           # Bonus levels open after a rewarded video, however far the progress is.
           scene_button("Bonus", "lowerRight", -312, -92, 280, 60, "Bonus levels  >", 28, YELLOW, DARK_TEXT,
                        "Bonus")]}


# ------------------------------------------------------------ other screens


def level_end_prefab():
    return {"name": "Level End", "components": [{"type": "ButtonSettings"}], "children": [
        ui_sounds(), back_key(), time_reset(),
        image("Panel", "middleCenter", -380, -210, 760, 420, PANEL),
        text("Title", "middleCenter", -360, -180, 720, 90, "LEVEL COMPLETE", 64, YELLOW),
        text("Subtitle", "middleCenter", -360, -84, 720, 40, "Well driven!", 26, SUB),
        {"name": "Next", "components": [
            button("middleCenter", -300, 10, 600, 76, "Next level  >", 34, GREEN, WHITE,
                   [click(), call(".", "ButtonSettings", "ButtonNextLevel")])]},
        {"name": "Menu", "components": [
            button("middleCenter", -300, 106, 600, 64, "Level select", 28, LIGHT, LIGHT_TEXT,
                   [click(), call(".", "ButtonSettings", "ButtonMenu")])]}]}


def level_end(title, subtitle, released, next_level, next_text, extra=None):
    """A level-end screen: its next-level button releases `released` and opens
    `next_level`; `extra` adds a button (label, component type) under it."""
    objects = [
        {"name": "Backdrop", "prefab": "menu_backdrop"},
        {"name": "Level End", "prefab": "level_end_panel", "overrides": [
            {"path": ".", "components": {"ButtonSettings": {"releasedLevel": released, "nextLevel": next_level}}},
            {"path": "Title", "components": {"UiText": {"text": title}}},
            {"path": "Subtitle", "components": {"UiText": {"text": subtitle}}},
            {"path": "Next", "components": {"UiButton": {"text": next_text}}}]}]
    if extra:
        label, example = extra
        objects.append({"name": "Extra", "components": [
            button("middleCenter", -300, 230, 600, 56, label, 24, [0.3, 0.62, 0.95, 1], WHITE,
                   [call("Level End/UI Sounds", "BSOKAY", "ClickAudio"), call("Extra", example, "Loadlevel")]),
            {"type": example}]})
    return {"objects": objects}


# The levels' names, as their HUD shows them.
TITLES = {1: "Green Circuit", 2: "Lakeside Sprint", 3: "Autumn Forest", 4: "Hairpin Valley", 5: "Desert Canyon",
          6: "Frozen Pass", 7: "Midnight City", 8: "Sunset Coast", 9: "Harvest Lanes", 10: "Granite Quarry",
          11: "Mountain Switchbacks", 12: "Misty Swamp", 13: "Old Airfield", 14: "Volcano Run", 15: "Harbour Docks",
          16: "Grand Final"}
# The end screen of each level, by the name its exit (or car) loads.
END_SCREENS = {1: "Win", 2: "OK", 3: "OK1"}


def end_screen_name(n):
    return END_SCREENS.get(n, "End%d" % n)


def end_screen_file(n):
    return {1: "win.json", 2: "ok.json", 3: "ok1.json"}.get(n, "end%d.json" % n)


def level_end_screens(scenes):
    """The end screens of levels 1 to 15: Next unlocks the following level and
    drives it; level 4's screen also offers the garage that loads level 4 into
    itself ("Button1")."""
    for n in range(1, 16):
        title = "YOU WIN!" if n == 1 else "LEVEL %d COMPLETE" % n
        subtitle = "%s done. Press Next to unlock level %d: %s." % (TITLES[n], n + 1, TITLES[n + 1])
        extra = ("Drive level 4 again from the garage", "ExampleM") if n == 4 else None
        write_json(os.path.join(scenes, end_screen_file(n)),
                   level_end(title, subtitle, n + 1, str(n + 1), "Level %d  >" % (n + 1), extra))


def champion():
    """"Champion", the end of the road after the last level's trophy (the first
    goal of a session loads build index 1, this screen)."""
    return level_end("CHAMPION!", "You took the Grand Final trophy: every level is yours to drive again.",
                     LAST_LEVEL, "levelMenuMo", "Level select  >")


def garage():
    """"Button1": a garage whose button loads level 4 into the open scene; its
    bar shows the progress and goes when the level is in. Level 4's car appears
    at its start inside the garage's "Drive Out" zone, which puts the garage's
    texts and button away for good, so level 4 is seen clean and cannot be
    added twice."""
    return {"objects": [
        {"name": "Garage Camera", "components": [
            {"type": "Camera", "depth": -1, "skybox": False, "backgroundColor": [0.1, 0.11, 0.14, 1]}]},
        ui_sounds(), back_key(),
        {"name": "Garage UI", "children": [
            text("Title", "upperCenter", -400, 150, 800, 80, "GARAGE", 64, YELLOW),
            text("Subtitle", "upperCenter", -400, 236, 800, 36,
                 "Level 4, Hairpin Valley, loads right into the garage", 24, SUB),
            {"name": "Add Level", "components": [
                button("lowerCenter", -160, -140, 320, 70, "Drive level 4", 32, GREEN, WHITE,
                       [click(), call("Load Bar", "ExampleAddictive2", "LoadAsync2")])]}]},
        text("Drive Out Text", "upperCenter", -400, 236, 800, 36, "Drive out!", 24, SUB),
        # The engine turns over once as the garage opens.
        {"name": "Garage Engine", "components": [
            {"type": "AudioSource", "clip": "sounds/engine_loop.wav", "loop": False, "playOnAwake": True,
             "volume": 0.3}]},
        {"name": "Drive Out Zone", "position": [0, 1, 0], "layer": 2, "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [12, 4, 12]},
            {"type": "play_sound_on_triggerDD", "TOO": "Garage UI", "textO": "Drive Out Text",
             "Sound": "Garage Engine"}]},
        {"name": "Load Bar", "components": [
            {"type": "UiSlider", "anchor": "lowerCenter", "x": -300, "y": -50, "width": 600, "height": 22,
             "minValue": 0, "maxValue": 100, "wholeNumbers": True, "interactable": False,
             "backgroundColor": [0.2, 0.23, 0.3, 1], "fillColor": YELLOW},
            {"type": "ExampleAddictive2"}]}]}


def load_screen():
    return {"objects": [
        {"name": "Camera", "tag": "MainCamera",
         "components": [{"type": "Camera", "skybox": False, "backgroundColor": [0.07, 0.09, 0.14, 1]}]},
        text("Title", "middleCenter", -400, -110, 800, 80, "LOADING", 60),
        {"name": "Progress Bar", "components": [
            {"type": "UiSlider", "anchor": "middleCenter", "x": -350, "y": -6, "width": 700, "height": 30,
             "minValue": 0, "maxValue": 100, "wholeNumbers": True, "interactable": False,
             "backgroundColor": [0.2, 0.23, 0.3, 1], "fillColor": YELLOW},
            {"type": "ProgressBar"}]},
        text("Tip", "middleCenter", -500, 60, 1000, 36, "Tip: press P to pause, C to change the camera", 24, SUB)]}


def game_over():
    return {"objects": [
        {"name": "Backdrop", "prefab": "menu_backdrop"},
        time_reset(), ui_sounds(), back_key(),
        image("Panel", "middleCenter", -380, -210, 760, 420, PANEL),
        text("Title", "middleCenter", -360, -180, 720, 90, "GAME OVER", 72, [1, 0.35, 0.3, 1]),
        text("Subtitle", "middleCenter", -360, -84, 720, 40, "The clock ran out, or the cargo went into the dock.", 26, SUB),
        scene_button("Levels", "middleCenter", -300, 10, 600, 76, "Level select", 34, GREEN, WHITE, "levelMenuMo"),
        scene_button("Main Menu", "middleCenter", -300, 106, 600, 64, "Main menu", 28, LIGHT, LIGHT_TEXT,
                     "levelMenuB"),
        # A house advert opens over the screen when it has loaded.
        {"name": "Advert", "components": [{"type": "MyA1"}]}]}


def title_screen():
    return {"objects": [
        {"name": "Backdrop", "prefab": "menu_backdrop"},
        time_reset(), ui_sounds(),
        image("Title Panel", "upperCenter", -420, 84, 840, 196, PANEL),
        text("Title", "upperCenter", -400, 96, 800, 130, "SKIDPAD", 120, YELLOW),
        text("Tagline", "upperCenter", -400, 226, 800, 40, "Race the clock. Keep your car in one piece.", 28, WHITE),
        scene_button("Play", "middleCenter", -180, 40, 360, 90, "PLAY", 44, GREEN, WHITE, "levelMenuMo"),
        {"name": "Settings Button", "components": [
            {"type": "UiButton", "anchor": "middleCenter", "x": -180, "y": 150, "width": 360, "height": 64,
             "text": "SETTINGS", "fontSize": 30, "color": [0.2, 0.27, 0.38, 1], "textColor": WHITE,
             "onClick": [click(), {"object": "Settings", "component": "SettingsMenu", "operation": "Open"}]}]},
        image("Help Panel", "lowerCenter", -520, -96, 1040, 64, PANEL),
        text("Help", "lowerCenter", -520, -96, 1040, 64,
             "Drive: on-screen buttons, arrows or WASD    Brake: Space    Camera: C    Pause: P    Back: Esc", 22, SUB),
        # A browser page cannot close itself: there, neither the button nor the key is offered.
        {"name": "Quit", "components": [
            {"type": "FeatureGate", "feature": "quit"},
            {"type": "UiButton", "anchor": "upperRight", "x": -160, "y": 24, "width": 136, "height": 48,
             "text": "QUIT", "fontSize": 24, "color": [0.6, 0.2, 0.2, 1], "textColor": WHITE,
             "onClick": [click(), {"object": "Quit", "component": "Exit", "operation": "ClickExit"}]},
            {"type": "Exit"}]},
        # Escape or the pad's B quits from the title screen, but only closes the settings over it;
        # the keys sit under the gate, so the settings bring them back only where quitting is offered.
        {"name": "Quit Key", "components": [{"type": "FeatureGate", "feature": "quit"}],
         "children": [{"name": "Keys", "components": [{"type": "APQ"}]}]},
        {"prefab": "settings_menu", "overrides": [
            {"path": ".", "components": {"SettingsMenu": {"suspendWhileOpen": ["/Quit Key/Keys"]}}}]},
        {"prefab": "shell_overlays"}]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    scenes = os.path.join(assets, "scenes")
    write_json(os.path.join(assets, "prefabs", "menu_backdrop.json"), backdrop_prefab())
    write_json(os.path.join(assets, "prefabs", "level_end_panel.json"), level_end_prefab())
    write_json(os.path.join(scenes, "level_menu_mo.json"), level_select())
    write_json(os.path.join(scenes, "load_screen.json"), load_screen())
    level_end_screens(scenes)
    write_json(os.path.join(scenes, "champion.json"), champion())
    write_json(os.path.join(scenes, "button1.json"), garage())
    write_json(os.path.join(scenes, "game_over.json"), game_over())
    write_json(os.path.join(scenes, "level_menu_b.json"), title_screen())


if __name__ == "__main__":
    main()
