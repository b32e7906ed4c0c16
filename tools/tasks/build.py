#!/usr/bin/env python3
"""Writes the daily tasks' picture bundles from the towns' configs and their kitchens' food pictures.

One bundle per region, "<town>_task_<region>": a FoodSetup for each food that a task may ask for, and a DishSetup for
each dish of the region with a FoodSetup for each of its foods. One per town, "<town>_task_common": the town's
picture. Run it after a change of foods or dishes."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
CONTENT = ROOT / "content"
OUT = CONTENT / "cooking" / "task_bundles"
TOWNS = {"NewYork": "citymap/tower", "Prague": "citymap/tower_blue", "Athens": "citymap/tower_white", "Casablanca": "citymap/tower_sand",
         "London": "citymap/tower_brick"}
FOOD = re.compile(r'<Object name="(\w+)"[^>]*?sprite="([^"]+)"[^>]*>\s*<Food Type="(\w+)"([^>]*)>')
DISH_SPRS = re.compile(r'DishSprs="([^"\s]+)')


def food_pictures(kitchen: Path) -> dict:
    text = (kitchen / "stations.xml").read_text()
    pictures = {}
    for _, sprite, food, rest in FOOD.findall(text):
        dish = DISH_SPRS.search(rest)
        pictures.setdefault(food, dish.group(1) if dish else sprite)
    return pictures


def regions(town: str):
    text = (CONTENT / "Configs" / "Balance" / f"CityConfig_{town}.xml").read_text()
    return re.split(r"<region[ >]", text)[1:]


def food_setup(name: str, sprite: str, indent: str = "") -> str:
    return f'{indent}<Object name="{name}"><FoodSetup Sprs="{sprite}"/></Object>\n'


def write(path: Path, text: str):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def main() -> int:
    for town, picture in TOWNS.items():
        low = town.lower()
        write(OUT / f"{low}_common" / "bundle.xml", f'<Bundle name="{low}_task_common"/>\n')
        write(OUT / f"{low}_common" / "City.xml",
              f'<!-- The town on a task\'s picture. -->\n'
              f'<Object name="City"><Setup_City_Content CityImage="{picture}"/></Object>\n')
        for index, region in enumerate(regions(town)):
            kitchen = CONTENT / "cooking" / "kitchen" / f"{low}_{index}"
            if not kitchen.exists():
                continue
            pictures = food_pictures(kitchen)
            folder = OUT / f"{low}_{index}"
            write(folder / "bundle.xml", f'<Bundle name="{low}_task_{index}"/>\n')
            # Only what an order may ask for alone: the rest shows inside its dishes.
            foods = [f for f in re.findall(r'<food name="(\w+)"[^>]*in_order="true"', region) if f in pictures]
            for food in dict.fromkeys(foods):
                write(folder / f"{food}.xml", food_setup(food, pictures[food]))
            for dish, body in re.findall(r'<dish name="(\w+)"[^>]*>(.*?)</dish>', region, re.S):
                parts = [f for f in dict.fromkeys(re.findall(r'<layer food="(\w+)"', body)) if f in pictures]
                inner = "".join(food_setup(f, pictures[f], "    ") for f in parts)
                write(folder / f"{dish}.xml",
                      f'<Object name="{dish}">\n  <DishSetup Foods="@Foods/*"/>\n  <Object name="Foods">\n{inner}  </Object>\n</Object>\n')
    return 0


if __name__ == "__main__":
    sys.exit(main())
