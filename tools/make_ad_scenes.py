#!/usr/bin/env python3
"""Generates the advert scenes, laid out like the other menus (make_menus.py):

assets/scenes/bonus.json   "Bonus", the bonus levels: watching a rewarded
                           video opens level "9" (MyA2) or "9TV" (MyA3)
                           through the loading screen, locked or not

Only the standard library is used. Usage: tools/make_ad_scenes.py [assets folder]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_menus as m  # noqa: E402
from scene_json import write_json  # noqa: E402


def bonus_card(name, x, picture, title, ad_type):
    """A picture of the level with a button that plays a rewarded video for it."""
    return [
        m.image(name + " Picture", "middleCenter", x, -112, 400, 225, m.WHITE, picture),
        m.text(name + " Title", "middleCenter", x, 120, 400, 40, title, 30, m.YELLOW),
        {"name": name, "components": [
            m.button("middleCenter", x, 166, 400, 64, "Watch a video to play", 26, m.GREEN, m.WHITE,
                     [m.click(), m.call(name, ad_type, "RequestRewardAd")]),
            {"type": ad_type}]}]


def bonus():
    return {"objects": [
        {"name": "Backdrop", "prefab": "menu_backdrop"},
        m.time_reset(), m.ui_sounds(), m.back_key(),
        m.image("Panel", "middleCenter", -470, -250, 940, 500, m.PANEL),
        m.text("Title", "upperCenter", -400, 30, 800, 80, "BONUS LEVELS", 64),
        m.text("Subtitle", "middleCenter", -450, -190, 900, 40,
               "Watch a short video to drive a bonus level, locked or not", 24, m.SUB)]
        + bonus_card("Level 9", -440, "textures/ads/night_run.png", "Level 9: Harvest Lanes", "MyA2")
        + bonus_card("Level 9 TV", 40, "textures/ads/tv_cup.png", "Level 9: Harvest Lanes, pad edition", "MyA3")
        + [m.scene_button("Back", "lowerLeft", 32, -92, 200, 60, "< Back", 28, m.LIGHT, m.LIGHT_TEXT, "levelMenuMo")]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    write_json(os.path.join(assets, "scenes", "bonus.json"), bonus())


if __name__ == "__main__":
    main()
