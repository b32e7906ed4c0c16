#!/usr/bin/env python3
"""Writes the upgrade scene of every region, Upgrades_<City>_<index>, from the city's config (which upgrades a region
has, and their kits) and the region's picture table (a picture for each level of each upgrade).

Run it after a change of a region's upgrades. The scenes go to content/cooking/upgrade_scenes/<city>_<index>/."""

import os
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
CITIES = ["NewYork", "Prague", "Athens", "Casablanca", "London"]

# The cards stand on the counter, under the title and above the back button.
TOP, BOTTOM = 330, 250
WIDTH = 1080


def regions(city):
    tree = ET.parse(os.path.join(CONTENT, "Configs", "Balance", f"CityConfig_{city}.xml"))
    return tree.getroot().find("city").findall("region")


def pictures(city, index):
    path = os.path.join(CONTENT, "cooking", "upgrades", f"{city.lower()}_{index}", f"{city}_Setup_Upgrades_{index}.xml")
    items = ET.parse(path).getroot().find("Setup_Upgrades").find("Upgrades").findall("Item")
    return {item.get("UpgradeName"): item for item in items}


def card(city, index, upgrade, item, x, y, w, h):
    # The price tag comes from the common bundle of the upgrade scenes, in its own place at the foot of the card.
    name = upgrade.get("name")
    kit = upgrade.get("kit", "")
    kind = upgrade.get("upgradeType") or item.get("UpgradeType") or "Time"
    sprites = item.get("LevelSprs").split()
    term = f"Cook/UpgradesUI/Window_Machine_Info/Machines/{city}/Region_{index}/{name}"
    size = int(min(w, h) * 0.42)
    levels = []
    for level, sprite in enumerate(sprites):
        # The stars tell the levels apart where the picture stays the same.
        stars = ""
        count = len(sprites) - 1
        for i in range(count):
            star = "icons/star" if i < level else "icons/star_empty"
            sx = int((i - (count - 1) / 2) * 44)
            stars += f'<Object sprite="{star}" size="40" at="{sx} {size // 2 + 20}"/>'
        hidden = ' active="false"' if level else ""
        levels.append(
            f'        <Object name="Level{level}" at="0 -5"{hidden}>'
            f'<Object name="Picture" sprite="{sprite}" size="{size}"><Image PreserveAspect="true"/></Object>{stars}</Object>')
    level_refs = " ".join(f"@Level{i}" for i in range(len(sprites)))
    # The diner's first upgrade lesson points at the patty grill's card.
    lesson = ""
    if name == "Cutlets":
        lesson = '\n        <Object name="LessonTarget" stretch="both"><TutorialUITarget Target="upgrade_cutlets"/></Object>'
    return f"""      <Object name="{name}" sprite="ui/card" anchor="top" at="{x} {-y}" size="{w} {h}">
        <Button OnClick="@.TryUpgrade"/>{lesson}
        <Machine Type="{name}" KitType="{kit}" UpgradeType="{kind}" LockSprite="@Lock" BestIcon="@Best" LevelSprs="{level_refs}"
                 UnboxingPosition="0 10"/>
        <Object name="Name" term="{term}" style="small" anchor="top" pivot=".5 1" at="0 -16" size="{w - 30} 56"><Text/></Object>
{chr(10).join(levels)}
        <Object name="Lock" stretch="both" active="false">
          <Object name="Picture" sprite="{sprites[0]}" size="{size}" color="brown/0.35" at="0 -5"><Image PreserveAspect="true"/></Object>
        </Object>
        <Object name="Best" sprite="icons/crown" size="70" anchor="top-right" at="-26 -24" angle="-12" active="false">
          <Image PreserveAspect="true"/><IdleMotion Bob="0 4" Period="1.6"/>
        </Object>
        <Object name="Controls" anchor="bottom" pivot=".5 0" at="0 16">
          <Loader_Upgrade_Asset Type="Upgrades" PrefabName="UpgradeButton" IsUpgadeButton="true" Machine="@..:Machine"/>
        </Object>
      </Object>"""


def scene(city, index, region):
    pics = pictures(city, index)
    upgrades = [u for u in region.find("upgrades").findall("upgrade") if u.get("name") in pics]
    columns = 3 if len(upgrades) <= 9 else 4
    rows = (len(upgrades) + columns - 1) // columns
    gap = 16
    w = (WIDTH - 60 - gap * (columns - 1)) // columns
    h = min(380, (1920 - TOP - BOTTOM - gap * (rows - 1)) // rows)
    cards = []
    for i, upgrade in enumerate(upgrades):
        row, col = divmod(i, columns)
        in_row = min(columns, len(upgrades) - row * columns)
        x = int((col - (in_row - 1) / 2) * (w + gap))
        y = TOP + row * (h + gap) + h // 2
        cards.append(card(city, index, upgrade, pics[upgrade.get("name")], x, y, w, h))
    region_dir = f"{city.lower()}_{index}"
    gold = f"cooking_icons/gold_{city.lower()}"
    return f"""<!-- Written by tools/upgrades/build.py: the upgrades of {city}'s kitchen {index}, one card for each. -->
<Scene>
  <Object name="Upgrades"><Starter_Upgrades RegionParent="@Canvas/Region" UICanvas="@Canvas/UI"/></Object>
  <Object name="Canvas">
    <Canvas/>
    <Object name="Region" stretch="both">
      <Object name="Backdrop" sprite="kitchen_scenes/{region_dir}/backdrop" stretch="both"/>
      <Object name="Shade" sprite="ui/rounded" color="brown/0.25" stretch="both"><Image RaycastTarget="false"/></Object>
{chr(10).join(cards)}
    </Object>
    <Object name="UI" stretch="both">
      <Object name="TopUI" anchor="top" pivot="top" at="0 -40" size="1040 110">
        <TopUI RealBalanceText="@Spoons/Value" GoldBalanceText="@Gold/Value"/>
        <Object name="Spoons" use="kit/counter" icon="icons/gem" anchor="left" pivot="0 0.5" at="36 0"/>
        <Object name="Gold" use="kit/counter" icon="{gold}" anchor="right" pivot="1 0.5" at="0 0"/>
      </Object>
      <Object name="Title" use="kit/title" tone="red" label="Cook/Regions/{city}/Region_{index}" anchor="top" at="0 -230" size="700 140"/>
      <Object name="Back" use="kit/icon_button" tone="blue" icon="ui/glyph_left" label="Cook/UpgradesUI/Scene/Back"
              anchor="bottom-left" at="110 130"><Button_Upgrades_Back/></Object>
    </Object>
  </Object>
  <!-- Over the windows, which the lessons of this scene point into as well. -->
  <Object name="Lessons"><Canvas SortingLayer="Cook_UI" SortingOrder="900"/>
    <Object name="Tutorial" use="cooking/tutorials/display"/>
  </Object>
</Scene>
"""


def main():
    for city in CITIES:
        for index, region in enumerate(regions(city)):
            folder = os.path.join(CONTENT, "cooking", "upgrade_scenes", f"{city.lower()}_{index}")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, f"Upgrades_{city}_{index}.scene.xml"), "w", encoding="utf-8") as out:
                out.write(scene(city, index, region))
            with open(os.path.join(folder, "bundle.xml"), "w", encoding="utf-8") as out:
                out.write(f'<Bundle name="upgrades_{city.lower()}_{index}"/>\n')


if __name__ == "__main__":
    main()
