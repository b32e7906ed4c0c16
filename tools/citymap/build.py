#!/usr/bin/env python3
"""Writes the scenes of the city maps and the world map from the cities' configs.

The road of a city winds from left to right: each region's restaurant, then its levels, with the billboards where
the config puts them. Decorations come from each region's theme, placed by a fixed seed so that the scenes only
change when this file does. Run it after changing a city's levels: python3 tools/citymap/build.py
"""
import math
import os
import sys
import random
import re

sys.path.insert(0, os.path.dirname(__file__))
import renovation  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
HEIGHT = 1920
STEP = 200           # between two levels on the road
CAFE_ROOM = 560
BILLBOARD_ROOM = 400
START = 520
END_ROOM = 760
TILE = 1200


def road_y(x):
    return -200 + 210 * math.sin(2 * math.pi * x / 1650)


THEMES = {
    'harbour': dict(ground='citymap/ground', hills='citymap/hills_blue', water=True,
                    back=['citymap/house', 'citymap/house_blue', 'citymap/house_purple', 'citymap/tower',
                          'citymap/house_teal', 'citymap/tree'],
                    front=['citymap/e_tulip', 'citymap/e_cat', 'citymap/e_bike', 'citymap/e_duck', 'citymap/e_donut'],
                    props=['citymap/lamp', 'citymap/fence']),
    'highway': dict(ground='citymap/ground_sand', hills='citymap/hills_peach', water=False,
                    back=['citymap/house_orange', 'citymap/pine', 'citymap/tower_blue', 'citymap/house', 'citymap/pine'],
                    front=['citymap/e_car', 'citymap/e_taxi', 'citymap/e_bus', 'citymap/e_burger', 'citymap/e_dog'],
                    props=['citymap/lamp']),
    'park': dict(ground='citymap/ground', hills='citymap/hills', water=False, walker=True,
                 back=['citymap/tree', 'citymap/tree', 'citymap/house_teal', 'citymap/tree', 'citymap/house_blue'],
                 front=['citymap/e_sunflower', 'citymap/e_duck', 'citymap/e_balloon', 'citymap/e_fountain',
                        'citymap/e_pancake'],
                 props=['citymap/fence', 'citymap/lamp']),
    'autumn': dict(ground='citymap/ground_autumn', hills='citymap/hills_peach', water=False, patch=True,
                   back=['citymap/tree_autumn', 'citymap/house_orange', 'citymap/tree_autumn', 'citymap/house_purple'],
                   front=['citymap/e_leaf', 'citymap/e_mushroom', 'citymap/e_soup', 'citymap/e_cat'],
                   props=['citymap/lamp']),
    'oldtown': dict(ground='citymap/ground_meadow', hills='citymap/hills_purple', water=False,
                    back=['citymap/house_purple', 'citymap/tower', 'citymap/house_teal', 'citymap/house_blue'],
                    front=['citymap/e_lantern', 'citymap/e_noodles', 'citymap/e_bird', 'citymap/e_castle'],
                    props=['citymap/lamp']),
    'forest': dict(ground='citymap/ground_meadow', hills='citymap/hills_blue', water=False,
                   back=['citymap/pine', 'citymap/pine', 'citymap/tree', 'citymap/pine', 'citymap/house_orange'],
                   front=['citymap/e_log', 'citymap/e_mushroom', 'citymap/e_meat', 'citymap/e_dog'],
                   props=['citymap/fence']),
    'garden': dict(ground='citymap/ground_rose', hills='citymap/hills', water=False,
                   back=['citymap/tree_rose', 'citymap/house', 'citymap/tree_rose', 'citymap/house_teal'],
                   front=['citymap/e_rose', 'citymap/e_tulip', 'citymap/e_bird', 'citymap/e_crepe',
                          'citymap/e_fountain'],
                   props=['citymap/fence', 'citymap/lamp']),
    'seaside': dict(ground='citymap/ground_sand', hills='citymap/hills_blue', water=True,
                    back=['citymap/house_white', 'citymap/house_white', 'citymap/tower_white', 'citymap/olive',
                          'citymap/house_white'],
                    front=['citymap/e_gyros', 'citymap/e_olive', 'citymap/e_cat', 'citymap/e_lemon'],
                    props=['citymap/lamp']),
    'medina': dict(ground='citymap/ground_sand', hills='citymap/hills_peach', water=True,
                   back=['citymap/house_sand', 'citymap/palm', 'citymap/tower_sand', 'citymap/house_sand',
                         'citymap/palm'],
                   front=['citymap/e_couscous', 'citymap/e_orange', 'citymap/e_camel', 'citymap/e_cat'],
                   props=['citymap/lamp']),
    'riverside': dict(ground='citymap/ground_moss', hills='citymap/hills_grey', water=True,
                      back=['citymap/house_brick', 'citymap/tower_brick', 'citymap/house_brick', 'citymap/house_blue',
                            'citymap/tree'],
                      front=['citymap/e_umbrella', 'citymap/e_teacup', 'citymap/e_duck', 'citymap/e_bus_red'],
                      props=['citymap/lamp']),
    'chimneys': dict(ground='citymap/ground_meadow', hills='citymap/hills_grey', water=False,
                     back=['citymap/house_brick', 'citymap/tower_brick', 'citymap/house_purple', 'citymap/house_brick',
                           'citymap/tree'],
                     front=['citymap/e_guard', 'citymap/e_umbrella', 'citymap/e_cat', 'citymap/e_bird'],
                     props=['citymap/lamp', 'citymap/fence']),
}

# The people by the road with a booster to give, at the number of the level whose win lets them give it (the
# booster's min_level, counted from 1): the booster, their figure, the look they now and then wear, and the
# booster's picture. Without `at` they stand beside that level; the baker stands off it, clear of its node.
NPCS = {'NewYork': [dict(number=17, booster='Cakes', figure='citymap/npc_baker', glance='citymap/npc_baker_glance',
                         gift='icons/cake', at=(5100, -560)),
                    dict(number=69, booster='Freeze', figure='citymap/npc_frost', glance='citymap/npc_frost_glance',
                         gift='boosters/Freeze')]}

# The courier by the first streets, who hands a booster over before the daily tasks open: shown from one level,
# giving from the next. The courier, like an NPC's `at`, was placed by hand after the road was laid, so neither takes
# part in the layout, whose order the road's stones follow.
COURIERS = {'NewYork': [dict(show=5, number=6, booster='NotOvercook', gift='boosters/NotOvercook', at=(2000, -460))]}

# The first cafe loads with the town's start; each later one names its region's download tag.
CAFE_TAGS = {'NewYork': 'ny', 'Prague': 'pr', 'Athens': 'at', 'Casablanca': 'ca', 'London': 'lo'}

# The numbers of the levels by which the boosters' big boards stand: those of the boosters that a level gives in a
# window, from the defs' min_level; the map hands them out left to right by level.
BOARDS = {'NewYork': [8, 35, 42, 47, 65]}

# The number of the level beside the bakery: the defs' factory min_level, counted from 1.
BAKERY_LEVEL = {'NewYork': 17}

CITIES = {
    'NewYork': ['harbour', 'highway', 'park', 'autumn'],
    'Prague': ['oldtown', 'forest', 'garden'],
    'Athens': ['seaside'],
    'Casablanca': ['medina'],
    'London': ['riverside', 'chimneys'],
}


def read_city(city):
    text = open(os.path.join(ROOT, f'content/Configs/Balance/CityConfig_{city}.xml')).read()
    regions = []
    for region in re.split(r'<region\b', text)[1:]:
        levels = re.search(r'<levels>(.*?)</levels>', region, re.S).group(1)
        count = len(re.findall(r'\n        <level\b', levels))
        billboards = [int(b) for b in re.findall(r'cityLevelIdx="(\d+)"', region)]
        regions.append(dict(levels=count, billboards=billboards, grind='<grind' in region))
    return regions


def layout(city, regions):
    """The things on the road, left to right, with their x."""
    items, x, city_index = [], START, 0
    billboard_index = 0
    for r, region in enumerate(regions):
        items.append(('cafe', x + CAFE_ROOM / 2 - 60, dict(region=r)))
        if region['grind']:
            items.append(('grind', x + CAFE_ROOM / 2 + 130, dict(region=r)))
        x += CAFE_ROOM
        for level in range(region['levels']):
            items.append(('level', x, dict(region=r, level=level, number=city_index + 1)))
            x += STEP
            if city_index in region['billboards']:
                items.append(('billboard', x + BILLBOARD_ROOM / 2 - STEP / 2, dict(region=r, index=billboard_index)))
                billboard_index += 1
                x += BILLBOARD_ROOM
            city_index += 1
    items.append(('end', x + END_ROOM / 2 - 100, {}))
    # The cupcake bakery stands back from the road above the level that opens it, so that the camera that shows
    # that level as the bakery opens shows the bakery too; a later town has it near its start.
    for npc in NPCS.get(city, []):
        at = [(item[1], i) for i, item in enumerate(items) if item[0] == 'level' and item[2]['number'] == npc['number']]
        if not at:
            continue
        by, index = at[0]
        lockers = [item for item in items[:index] if item[0] in ('cafe', 'billboard')]
        locker = lockers[-1]
        name = f'Cafe_{locker[2]["region"]}' if locker[0] == 'cafe' else f'Billboard_{locker[2]["index"]}'
        items.append(('npc', by + 90, dict(npc, locker=name, kind=locker[0].capitalize())))
    for b, number in enumerate(BOARDS.get(city, [])):
        at = [item[1] for item in items if item[0] == 'level' and item[2]['number'] == number]
        if at:
            items.append(('bigboard', at[0] + 100, dict(index=b)))
    bakery = [item[1] for item in items if item[0] == 'level' and item[2]['number'] == BAKERY_LEVEL.get(city, 3)]
    items.append(('factory', bakery[0] + STEP / 2, {}))
    return items, x + END_ROOM


def obj(sprite, x, y, extra=''):
    inner = LIVELY.get(sprite)
    if callable(inner):
        inner = inner(x, y)
    if inner:
        return f'<Object sprite="{sprite}" anchor="left" at="{x:.0f} {y:.0f}"{extra}>{inner}</Object>'
    return f'<Object sprite="{sprite}" anchor="left" at="{x:.0f} {y:.0f}"{extra}/>'


PHRASES = ('<Button OnClick="Show"/><Phrases_Crowd LocKey="MapUI.Phrases.{key}_" PhrasesCount="{count}" '
           'Bubble="@Bubble:CanvasGroup" Text="@Bubble/Text:Text"/>'
           '<Object name="Bubble" sprite="ui/bubble" size="230 120" at="30 120" active="false"><CanvasGroup/>'
           '<Object name="Text" text="" style="heading" size="200 80" at="0 8"><Text Size="34" Wrap="false"/></Object>'
           '</Object>')

# What some of the scenery does: boats rock out and back, lamps flicker, fountains splash, castles glint, a tapped cat
# shows what it thinks, a tapped dog or duck says something.
LIVELY = {
    'citymap/e_boat': '<Animation_Local_Move Offset="-90 0 0" Duration="7" UsedEase="InOutSine"/>',
    'citymap/e_ship': '<Animation_Local_Move Offset="120 0 0" Duration="11" UsedEase="InOutSine"/>',
    'citymap/lamp': '<Object name="Glow" sprite="ui/disc" color="yellow/0.45" size="70" anchor="top" at="0 -54">'
                    '<Neon OnOffHide="true" LightingTimeInterval="4.1" OffTimeInterval="0.25" StartTimeOffset="1.3"/>'
                    '</Object>',
    # Petted on its round body only: a tap on the corners of its picture reaches the map behind.
    'citymap/e_cat': '<Button/><CircleCollider2D Radius="44"/><Filter_Collider_Raycast/>'
                     '<CatAnim Images="@Heart:CanvasGroup @Note:CanvasGroup @Sleep:CanvasGroup" Button="@.:Button"/>'
                     '<Object name="Heart" sprite="citymap/e_heart" size="70" at="40 90"><CanvasGroup/></Object>'
                     '<Object name="Note" sprite="citymap/e_note" size="70" at="40 90"><CanvasGroup/></Object>'
                     '<Object name="Sleep" sprite="citymap/e_zzz" size="70" at="40 90"><CanvasGroup/></Object>',
    'citymap/e_fountain': '<BubbleGun Bubbles="@Spray:ParticleSystem" Delay="1.5"/>'
                          '<Object name="Spray" at="0 50"><ParticleSystem Sprites="ui/disc" Colors="sky+50 white" '
                          'Bursts="12" Duration=".1" Direction="90" Spread="50" Life=".8 1.2" Speed="160 260" '
                          'Gravity="420" Size="10 20" AlphaOverLife=".6:1 1:0" PlayOnEnable="false"/></Object>',
    'citymap/e_castle': '<Object name="Glints" at="0 20"><Blink_Random/><ParticleSystem Sprites="fx/sparkle" '
                        'Colors="white yellow+40" Bursts="3" Duration=".1" Box="120 100" Life=".6 1" Speed="0 10" '
                        'Size="24 48" SizeOverLife="0:0 .4:1 1:0" PlayOnEnable="false"/></Object>',
    'citymap/e_dog': PHRASES.format(key='Dog', count=3),
    # Balloons bob up and down on their strings.
    'citymap/e_balloon': lambda x, y: (f'<YoyoMover y="true" destinationPos="0 {y + 40:.0f} 0" Duration="2.2" '
                                       'easeType="InOutSine"/>'),
    'citymap/e_duck': PHRASES.format(key='Duck', count=3),
}


def pumpkin_patch(x, y):
    """Pumpkins whose carved faces light up one after another, then all together, and a ghost among them."""
    spots = [(-150, 0, 120), (-20, 30, 150), (130, -10, 125), (40, -70, 100)]
    faces, parts = [], []
    for i, (dx, dy, size) in enumerate(spots):
        faces.append(f'@Face_{i}:CanvasGroup')
        parts.append(f'<Object name="Face_{i}" sprite="ui/disc" color="yellow/0.7" size="{size + 40}" at="{dx} {dy}">'
                     '<CanvasGroup/></Object>')
        parts.append(f'<Object sprite="citymap/e_pumpkin" size="{size}" at="{dx} {dy}"/>')
    faces.append('@Ghost:CanvasGroup')
    parts.append('<Object name="Ghost" sprite="citymap/e_ghost" size="110" at="-80 140"><CanvasGroup/>'
                 '<IdleMotion Bob="12" Period="2.4"/></Object>')
    return (f'<Object name="PumpkinPatch" anchor="left" at="{x:.0f} {y:.0f}" size="420 260">'
            f'<Animation_Halloween_Faces Faces="{" ".join(faces)}" TweenDuration="1.2"/>' + ''.join(parts) + '</Object>')


def elephant(x, y):
    """An elephant that now and then walks in from further along, stops by the road, turns round and walks back."""
    return [f'<Object name="ElephantFar" anchor="left" at="{x + 700:.0f} {y:.0f}" size="10 10"/>',
            f'<Object name="ElephantNear" anchor="left" at="{x:.0f} {y:.0f}" size="10 10"/>',
            f'<Object name="Elephant" anchor="left" at="{x + 700:.0f} {y:.0f}" size="220 200">'
            '<VectorClip Clips="cooking/map/elephant" AutoPlay="false"/>'
            '<PathMover Path="@ElephantFar @ElephantNear" Duration="7" Looped="false" MakeBackMove="false" '
            'PlayOnStart="false" Local="true"/>'
            '<PathMover Path="@ElephantNear @ElephantFar" Duration="7" Looped="false" MakeBackMove="false" '
            'PlayOnStart="false" Local="true"/>'
            '<Controller_Elephant_Animation SwfController="@.:VectorClip" InMover="@.:PathMover" '
            'OutMover="@.:PathMover#2" Interval="6" StayTime="3" TurnAnimTime="1"/>'
            '<Object name="Figure" sprite="citymap/e_elephant" size="220"/></Object>']


def snowfall(width):
    """Snow over the whole town in winter: the flakes that drift out of the camera's band come back on its other
    side, so one fall serves the map wherever the player looks. A copy for each winter of the calendar's years."""
    falls = []
    for year in range(2025, 2032):
        falls.append(f'<Object name="Snow_{year}" anchor="left" at="{width / 2:.0f} 1150">'
                     f'<ActiveByTimeObj onOff="true"><timeDatas><Item date="{year}1201" activeTimeType="After"/>'
                     f'<Item date="{year + 1}0301" activeTimeType="Before"/></timeDatas></ActiveByTimeObj>'
                     '<ParticleSystem Sprites="ui/disc" Color="white/0.85" Rate="14" Looping="true" Prewarm="true" '
                     'Radius="1300" Direction="-90" Spread="14" Life="22" Speed="90 140" Sway="45" Size="8 22" '
                     'MaxParticles="600" AlphaOverLife=".9:1 1:0"/><SnowEffect/></Object>')
    return falls


def out_of_winter(pieces):
    """Wraps pieces that belong to the warm months (butterflies) so that each winter of the calendar's years, while
    the snow falls, switches them off: one wrapper a winter, each inside the last."""
    opened, closed = [], []
    for year in range(2025, 2032):
        opened.append(f'<Object name="OutOfWinter_{year}" stretch="both">'
                      f'<ActiveByTimeObj onOff="false"><timeDatas><Item date="{year}1201" activeTimeType="After"/>'
                      f'<Item date="{year + 1}0301" activeTimeType="Before"/></timeDatas></ActiveByTimeObj>')
        closed.append('</Object>')
    return [''.join(opened) + ''.join(pieces) + ''.join(closed)]


# Butterflies that flutter up somewhere in view, and again elsewhere once they have gone.
BUTTERFLIES = ('<Object name="Butterfly_{i}" sprite="citymap/e_butterfly" size="80">'
               '<VectorClip Clips="cooking/map/butterfly" Sequence="flutter" AutoPlay="false" LoopMode="Once"/>'
               '<Swf_Change_Position/></Object>')


VISITORS = {'NewYork': """<!-- Now and then a bird lands somewhere on the grass in view, or a duck bobs up on the river, facing the middle;
     one of the two at a time, taking turns. Each figure turns its parent to face the middle; the pictures look
     left, so they are mirrored below the figure, which expects pictures that look right. -->
<Object name="Visitors" stretch="both">
  <Player_Random_Item Anims="@Bird/Figure:Animator_Swf_Random_Teleport_And_Sleep @Duck/Figure:Animator_Swf_Random_Teleport_And_Sleep"
                      OnePlace="false" Interval="14" Sleep="2"/>
  <Object name="Bird" at="0 -545">
    <Object name="Figure" size="90">
      <Object name="Picture" sprite="citymap/e_bird" stretch="both" scale="-1 1"><Image RaycastTarget="false"/></Object>
      <VectorClip Clips="cooking/map/bird" Sequence="peck" AutoPlay="false" LoopMode="Once"/>
      <Animator_Swf_Random_Teleport_And_Sleep MinSleep="4" MaxSleep="8" DisableY="true" Anchor="@.."/>
    </Object>
  </Object>
  <Object name="Duck" at="0 -655">
    <Object name="Figure" size="100">
      <Object name="Picture" sprite="citymap/e_duck" stretch="both" scale="-1 1"><Image RaycastTarget="false"/></Object>
      <VectorClip Clips="cooking/map/bird" Sequence="bob" AutoPlay="false" LoopMode="Once"/>
      <Animator_Swf_Random_Teleport_And_Sleep MinSleep="3" MaxSleep="6" DisableY="true" Anchor="@.."/>
    </Object>
  </Object>
</Object>""".split('\n')}


def scenery(city, regions, items, width):
    rng = random.Random(city)
    themes = CITIES[city]
    bounds = []
    cafes = [x for kind, x, _ in items if kind == 'cafe'] + [width]
    for r in range(len(regions)):
        bounds.append((0 if r == 0 else cafes[r] - 280, cafes[r + 1] - 280 if r + 1 < len(regions) else width))
    far, back, front, water = [], [], [], []
    taken = renovation.reserved(city)
    for r, (left, right) in enumerate(bounds):
        theme = THEMES[themes[r]]
        x = left
        while x < right:
            far.append(obj(theme['hills'], x + TILE / 2, 330))
            back.append(obj(theme['ground'], x + TILE / 2, -510))
            if theme['water']:
                water.append(obj('citymap/water', x + TILE / 2, -800))
            x += TILE
        x = left + rng.randint(60, 200)
        while x < right - 80:
            sprite, y = rng.choice(theme['back']), -38 + rng.randint(0, 40)
            # A renovation slot takes the place of the houses where it stands.
            if not any(a <= x <= b for a, b in taken):
                far.append(obj(sprite, x, y, ' pivot="0.5 0"'))
            x += rng.randint(200, 330)
        x = left + rng.randint(100, 400)
        while x < right - 80:
            prop = rng.choice(theme['props'])
            back.append(obj(prop, x, -60 + rng.randint(0, 20), ' pivot="0.5 0"'))
            x += rng.randint(500, 800)
        x = left + rng.randint(80, 300)
        while x < right - 60:
            y = -740 + rng.randint(-40, 60) if not theme['water'] else -480 + rng.randint(-20, 30)
            front.append(obj(rng.choice(theme['front']), x, y, f' size="{rng.randint(90, 130)}"'))
            x += rng.randint(240, 420)
        if theme.get('walker'):
            front += elephant(left + (right - left) * 0.35 + rng.randint(-100, 100), -580)
        if theme.get('patch'):
            front.append(pumpkin_patch((left + right) / 2 + rng.randint(-200, 200), -610))
        if theme['water']:
            x = left + 300
            while x < right - 200:
                front.append(obj(rng.choice(['citymap/e_boat', 'citymap/e_ship', 'citymap/e_boat']), x,
                                 -840 + rng.randint(-20, 20), f' size="{rng.randint(120, 170)}"'))
                x += rng.randint(700, 1100)
    clouds = []
    x = 200
    while x < width:
        y = 690 + rng.randint(-60, 80)
        # The clouds drift across the whole town and come round again from off its left end.
        drift = f'<Loop_Move_Sky StartPoint="-400 {y}" Distance="{width + 800:.0f}" Time="{(width + 800) / 14:.0f}"/>'
        clouds.append(f'<Object sprite="citymap/cloud" anchor="left" at="{x:.0f} {y:.0f}" '
                      f'scale="{rng.uniform(0.6, 1.1):.2f}">{drift}</Object>')
        x += rng.randint(600, 1000)
    # The sea lies over the ground's foot, under all that stands in front.
    return far, back + water, front, clouds


def road(items):
    # A spot for every level, so that a stretch whose levels wait behind a locker still shows where they go.
    stones = [obj('citymap/spot', x, road_y(x) - 30) for kind, x, _ in items if kind == 'level']
    xs = [x for kind, x, _ in items]
    for a, b in zip(xs, xs[1:]):
        n = max(1, int((b - a) / 70) - 1)
        for i in range(1, n + 1):
            x = a + (b - a) * i / (n + 1)
            stones.append(obj('citymap/stone', x, road_y(x) - 36))
    return stones


FIRST = ' first="true"'


def room_camera(city):
    """A camera over the town's first build region, which draws it once into the picture on the loading screen's wall."""
    if city not in renovation.CITIES:
        return []
    xs = [slot[1] for slot in renovation.CITIES[city][0]]
    centre, span = (min(xs) + max(xs)) / 2, max(xs) - min(xs) + 800
    half_height = span * 523 / 2048 / 2
    return ['  <!-- Draws the town\'s first build region into the picture on the loading screen\'s wall. -->',
            f'  <Object name="RoomCamera" at="{centre:.0f} 200 -10"><Camera OrthographicSize="{half_height:.0f}" Background="sky" Main="false"/>'
            '<Generator_Room_Sprite/></Object>']


def city_scene(city):
    regions = read_city(city)
    items, width = layout(city, regions)
    far, back, front, clouds = scenery(city, regions, items, width)
    stones = road(items)
    road_items = []
    for kind, x, p in items:
        y = road_y(x)
        if kind == 'cafe':
            tag = f' tag="{CAFE_TAGS[city]}_cafe{p["region"]}"' if p['region'] > 0 else ''
            road_items.append(f'<Object name="Cafe_{p["region"]}" use="cooking/map/cafe" region="{p["region"]}"{tag} '
                              f'title="Cook/Regions/{city}/Region_{p["region"]}" city="{city}"'
                              f'{FIRST if p["region"] == 0 else ""} anchor="left" at="{x:.0f} {y + 150:.0f}"/>')
        elif kind == 'grind':
            road_items.append(f'<Object name="Grind_{p["region"]}" use="cooking/map/grind_level" region="{p["region"]}" '
                              f'anchor="left" at="{x:.0f} {y + 440:.0f}"/>')
        elif kind == 'billboard':
            road_items.append(f'<Object name="Billboard_{p["index"]}" use="cooking/map/billboard" index="{p["index"]}" '
                              f'region="{p["region"]}" anchor="left" at="{x:.0f} {y + 170:.0f}"/>')
        elif kind == 'npc':
            x, y = p.get('at', (x, y - 330))
            road_items.append(f'<Object name="NPC_{p["booster"]}" use="cooking/map/npc_booster" booster="{p["booster"]}" '
                              f'figure="{p["figure"]}" glance="{p["glance"]}" gift="{p["gift"]}" '
                              f'locker="@{p["locker"]}:{p["kind"]}" level="@Level_{p["number"]}:Level" anchor="left" '
                              f'at="{x:.0f} {y:.0f}"/>')
        elif kind == 'bigboard':
            road_items.append(f'<Object name="Bigboard_{p["index"]}" use="cooking/map/bigboard_booster" anchor="left" '
                              f'at="{x:.0f} {y + 400:.0f}"/>')
        elif kind == 'factory':
            road_items.append(f'<Object name="Factory" use="cooking/map/factory" anchor="left" at="{x:.0f} {y + 470:.0f}"/>')
        elif kind == 'level':
            road_items.append(f'<Object name="Level_{p["number"]}" use="cooking/map/level_node" region="{p["region"]}" '
                              f'level="{p["level"]}" number="{p["number"]}" anchor="left" at="{x:.0f} {y:.0f}"/>')
            if p['level'] == 0:
                # Balloons mark where each street begins until its first level is won.
                road_items.append(f'<Object name="Balloons_{p["region"]}" use="cooking/map/start_balloons" '
                                  f'level="@Level_{p["number"]}:Level" anchor="left" at="{x - 95:.0f} {y + 95:.0f}"/>')
        else:
            road_items.append(f'<Object name="MapEnd" use="cooking/map/map_end" anchor="left" at="{x:.0f} {y + 150:.0f}"/>')
            for c in COURIERS.get(city, []):
                road_items.append(f'<Object name="NPC_Tasks" use="cooking/map/npc_task" booster="{c["booster"]}" '
                                  f'gift="{c["gift"]}" show="@Level_{c["show"]}:Level" level="@Level_{c["number"]}:Level" '
                                  f'anchor="left" at="{c["at"][0]:.0f} {c["at"][1]:.0f}"/>')
    first_x = START + CAFE_ROOM
    ind = '      '
    lines = [
        f'<!-- Written by tools/citymap/build.py: the road of {city}, its restaurants, billboards and scenery. -->',
        '<Scene>',
        '  <!-- The hard-level mark sits in a top corner of the plate, clear of its number: the key\'s corner while the key is hidden, the other one beside it. -->',
        '  <Object name="Starter"><MapStarter RecommendationEffect="cooking/map/key_flight"/><Placer_Hard_Level_Indicator Offset="-70 92 0" RecommendationOffset="70 92 0"/></Object>',
        f'  <Object name="MapCamera" at="{first_x:.0f} 0 -10">',
        '    <Camera OrthographicSize="960" Background="sky"/>',
        '    <Scroll_Camera Controller="@Map/Content"/><Map_Centering/><PinchZoom MarginSize="0.004"/>',
        '    <Zoom_Double_Finger MaxOrthographicSize="960" IntermediateSize="625" MinOrthographicSize="500"/>',
        '  </Object>',
    ] + room_camera(city) + [
        f'  <Object name="Map" size="{width:.0f} {HEIGHT}" pivot="0 0.5" at="0 0">',
        '    <Canvas Mode="World" Camera="@MapCamera"/>',
        f'    <Object name="Content" stretch="both"><Controller_Camera_Scroll Content="@."/><HitArea/>',
        f'{ind}<Object name="Sky" sprite="citymap/sky" stretch="both"/>',
        f'{ind}<Object name="Sun" sprite="citymap/e_sun" anchor="left" at="260 720" size="220"><Animation_Local_Rotate Offset="0 0 14" Duration="6" BeetweenDelay="0.4"/></Object>',
    ]
    lines += [ind + c for c in clouds]
    lines += [f'{ind}<Object name="Far" stretch="both">'] + [ind + '  ' + o for o in far] + [f'{ind}</Object>']
    lines += [f'{ind}<Object name="Ground" stretch="both">'] + [ind + '  ' + o for o in back] + [f'{ind}</Object>']
    if city in renovation.CITIES:
        lines += [f'{ind}<Object name="Town" stretch="both">'] + [ind + '  ' + o for o in renovation.town(city)] + [f'{ind}</Object>']
    lines += [f'{ind}<Object name="Road" stretch="both">'] + [ind + '  ' + o for o in stones] + [f'{ind}</Object>']
    lines += [f'{ind}<Object name="Front" stretch="both"><Generator_UI_Layers/>',
              f'{ind}  <Object name="Pieces" stretch="both"><Group_UI_Layer_Element/>'] + \
             [ind + '    ' + o for o in front] + [f'{ind}  </Object>', f'{ind}</Object>']
    lines += [f'{ind}<Object name="Weather" stretch="both">'] + [ind + '  ' + o for o in snowfall(width)] + \
             [ind + '  ' + o for o in out_of_winter([BUTTERFLIES.format(i=i) for i in range(2)])] + \
             [ind + '  ' + o for o in VISITORS.get(city, [])] + [f'{ind}</Object>']
    lines += [f'{ind}<Object name="Lockers" stretch="both">'] + [ind + '  ' + o for o in road_items] + [f'{ind}</Object>']
    boards = ' '.join(f'@Bigboard_{b}:Bigboard_Booster' for b in range(len(BOARDS.get(city, []))))
    if boards:
        lines.append(f'{ind}<Object name="Bigboards"><Settings_Booster_Bigboards_Auto Bigboard_Boosters="{boards}"/></Object>')
    lines += [
        f'{ind}<Object name="Searcher" use="cooking/map/searcher" active="false"/>',
        f'{ind}<Object name="BillboardReward" use="cooking/map/billboard_reward"/>',
        f'{ind}<Object name="Pool" stretch="both"><Pool/><CanvasGroup/>',
        f'{ind}  <Object name="Buildings"><Object name="Building" use="cooking/map/anim_building"/></Object>',
        f'{ind}  <Object name="Counters"><Object name="Counter" use="cooking/map/billboard_counter"/></Object>',
        f'{ind}  <Object name="ComingSoon"><Object name="Sign" use="cooking/map/coming_soon"/></Object>',
        f'{ind}  <Object name="ReplayMarks"><Object name="ReplayMark" use="cooking/map/replay_mark"/></Object>',
        f'{ind}</Object>',
        f'{ind}<Object name="Friends" stretch="both"><Pool_City_Map_Friend Marks="@Mark:FriendMark"/>',
        f'{ind}  <Object name="Mark" use="cooking/map/friend_mark"/>',
        f'{ind}</Object>',
        '    </Object>',
        '  </Object>',
        '  <Object name="Replays"><Manager_Replay LevelSprite="citymap/node_replay"/></Object>',
        '  <Object name="MarathonMarkers"><Manager_Marathon_Icon Marker="cooking/map/marathon_marker"/></Object>',
    ] + renovation.scene_root(city) + [
        # Over the windows: the map's lessons point into them, as into the upgrade offer.
        '  <Object name="Lessons"><Canvas SortingLayer="Cook_UI" SortingOrder="900"/>',
        '    <Object name="Tutorial" use="cooking/tutorials/display"/>',
        '  </Object>',
        '</Scene>',
    ]
    folder = os.path.join(ROOT, f'content/cooking/map_scenes/{city.lower()}')
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, f'Map_{city}.scene.xml'), 'w').write('\n'.join(lines) + '\n')
    open(os.path.join(folder, 'bundle.xml'), 'w').write(f'<Bundle name="map_{city.lower()}"/>\n')


def town_look(name, emblem, standing):
    """Writes what stands on a town's island and the emblem on its pin, which the town's postcard shows too; gives its
    template."""
    path = f'cooking/map/towns/{name}'
    lines = [f'<!-- Written by tools/citymap/build.py: {name}\'s island on the world map, and its postcard. -->',
             f'<Object name="{name}"><City_Look Emblem="{emblem}"/>']
    lines += [f'  <Object sprite="{sprite}" at="{x} {y}" pivot="0.5 0" scale="{scale}"/>' for sprite, x, y, scale in standing]
    lines.append('</Object>')
    os.makedirs(os.path.join(ROOT, 'content', os.path.dirname(path)), exist_ok=True)
    open(os.path.join(ROOT, 'content', path + '.xml'), 'w').write('\n'.join(lines) + '\n')
    return path


# The achievement that each town counts for itself, shown under it on the world map.
CITY_ACHIEVEMENTS = {'NewYork': 'NYsFinestChef'}


def world_scene():
    rng = random.Random('world')
    # Each town in road order: its name, what stands on its island (sprite, x, y, scale) and the dish on its pin. The
    # islands stand a fixed step apart, with the "coming soon" island after the last, so a new town only adds a row.
    towns = [('NewYork', 'citymap/e_donut',
              [('citymap/house_blue', -250, -70, 0.7), ('citymap/tower', -90, -50, 0.75), ('citymap/house', 70, -60, 0.7),
               ('citymap/tree', 230, -70, 0.7), ('citymap/e_boat', 330, -170, 1.0)]),
             ('Prague', 'citymap/e_noodles',
              [('citymap/pine', -260, -70, 0.7), ('citymap/house_purple', -110, -60, 0.7), ('citymap/tower_blue', 50, -50, 0.75),
               ('citymap/house_teal', 200, -70, 0.65), ('citymap/tree_rose', 320, -80, 0.6)]),
             ('Athens', 'citymap/e_gyros',
              [('citymap/olive', -260, -70, 0.7), ('citymap/house_white', -110, -60, 0.7), ('citymap/tower_white', 50, -50, 0.75),
               ('citymap/house_white', 200, -70, 0.6), ('citymap/e_boat', 330, -170, 1.0)]),
             ('Casablanca', 'citymap/e_couscous',
              [('citymap/palm', -260, -70, 0.6), ('citymap/house_sand', -110, -60, 0.7), ('citymap/tower_sand', 50, -50, 0.75),
               ('citymap/house_sand', 200, -70, 0.6), ('citymap/e_camel', 330, -150, 0.9)]),
             ('London', 'citymap/e_teacup',
              [('citymap/house_brick', -250, -70, 0.7), ('citymap/tower_brick', -90, -50, 0.75),
               ('citymap/house_brick', 70, -60, 0.65), ('citymap/lamp', 200, -70, 0.8), ('citymap/e_bus_red', 320, -90, 0.9)])]
    cities = [(name, 1050 + 1300 * i, f'{name}_name', dish, standing) for i, (name, dish, standing) in enumerate(towns)]
    soon = cities[-1][1] + 1250
    width = soon + 600
    ind = '      '
    lines = [
        '<!-- Written by tools/citymap/build.py: the towns of the cooking mode, side by side over the sea. -->',
        '<Scene>',
        '  <Object name="Starter"><Starter_World_Map Fireworks="@Map/Content/Fireworks"/></Object>',
        '  <Object name="MapCamera" at="1050 0 -10">',
        '    <Camera OrthographicSize="960" Background="sky"/>',
        '    <Scroll_Camera Controller="@Map/Content"/><Map_Centering/><PinchZoom MarginSize="0.004"/>',
        '  </Object>',
        f'  <Object name="Map" size="{width} {HEIGHT}" pivot="0 0.5" at="0 0">',
        '    <Canvas Mode="World" Camera="@MapCamera"/>',
        '    <Object name="Content" stretch="both"><Controller_Camera_Scroll Content="@."/><HitArea/>',
        f'{ind}<Object name="Sea" sprite="citymap/sea" stretch="both"/>',
        f'{ind}<Object name="Centres" stretch="both"><City_Center_To Cities="{" ".join(f"@Content/{c[0]}" for c in cities)}"/></Object>',
    ]
    lines += [f'{ind}<Object name="Sky" stretch="both"><Element_Parallax TransformsToParallax="@Clouds" ParallaxScales="-30"/>',
              f'{ind}  <Object name="Clouds" stretch="both">']
    x = 150
    while x < width:
        lines.append(ind + '    ' + obj('citymap/cloud', x, 700 + rng.randint(-50, 90), f' scale="{rng.uniform(0.7, 1.2):.2f}"'))
        x += rng.randint(500, 800)
    lines += [f'{ind}  </Object>', f'{ind}</Object>',
              f'{ind}<Object name="Sun" sprite="citymap/e_sun" anchor="left" at="300 760" size="200"><Rotation_Constant Speed="12"/></Object>']
    x = 300
    while x < width:
        lines.append(ind + obj(rng.choice(['citymap/e_boat', 'citymap/e_ship', 'citymap/e_duck']), x,
                               -600 + rng.randint(-200, 160), f' size="{rng.randint(90, 140)}"'))
        x += rng.randint(400, 700)
    for name, cx, term, dish, standing in cities:
        lines += [
            f'{ind}<Object name="Island_{name}" sprite="citymap/island" anchor="left" at="{cx} -60" scale="1.25"/>',
            f'{ind}<Object name="{name}" anchor="left" at="{cx} 40" size="420 520">',
            f'{ind}  <City_World_Map CityName="{name}" BundleTag="startup" CityOpen="@Open" CityClose="@Closed"',
            f'{ind}                  FriendMarkRoot="@Friends" CityDownload="@Download:Button_Download"/><Button/>',
            f'{ind}  <Object name="Friends" at="-150 330"/>',
            f'{ind}  <Object name="Open">',
            f'{ind}    <Object name="Look" use="{town_look(name, dish, standing)}"/>',
            f'{ind}    <Object sprite="citymap/pin" at="0 290" pivot="0.5 0"><Animation_Loop_Scale CycleTime="0.9" ScaleDelta="0.06"/>',
            f'{ind}      <Object sprite="{dish}" size="90" at="0 -28"/>',
            f'{ind}    </Object>',
            f'{ind}  </Object>',
            f'{ind}  <Object name="Closed" active="false">',
            f'{ind}    <Object sprite="citymap/cloud" size="460 190" at="0 60"/>',
            f'{ind}    <Object sprite="icons/lock" size="110" at="0 60"/>',
            f'{ind}  </Object>',
            f'{ind}  <Object name="Download" use="kit/button" tone="green" icon="ui/glyph_down" size="330 120" at="0 -80" active="false">',
            f'{ind}    <Button_Download DownloadingProgress="@Track/Fill:Image" Text="@Label:Text"/>',
            f'{ind}    <Object name="Track" sprite="ui/bar_track" size="280 36" anchor="bottom" at="0 -26">',
            f'{ind}      <Object name="Fill" sprite="ui/bar_green" stretch="both" margin="6"><Image Type="Filled" FillMethod="Horizontal" FillAmount="0"/></Object>',
            f'{ind}    </Object>',
            f'{ind}  </Object>',
            f'{ind}  <Object name="Name" sprite="ui/ribbon_teal" size="440 100" at="0 -200">',
            f'{ind}    <Object name="Label" term="{term}" style="label_small" stretch="both" margin="60 14 60 26"/>',
            f'{ind}  </Object>',
            f'{ind}</Object>',
        ]
        if name in CITY_ACHIEVEMENTS:
            lines.append(f'{ind}<Object name="{name[:2].upper()}_Ach" use="cooking/map/city_achievement" '
                         f'achievement="{CITY_ACHIEVEMENTS[name]}" city="{name}" marker="@Content/{name}:City_World_Map" '
                         f'anchor="left" at="{cx} -400"/>')
    lines += [
        f'{ind}<Object name="Island_Soon" sprite="citymap/island" anchor="left" at="{soon} -60" scale="1.1"/>',
        f'{ind}<Object name="Soon" anchor="left" at="{soon} 40" size="420 420">',
        f'{ind}  <City_World_Map CityName="" IsMock="true"/>',
        f'{ind}  <Object sprite="citymap/cloud" size="520 210" at="0 40"/>',
        f'{ind}  <Object sprite="citymap/e_construction" size="140" at="0 60"/>',
        f'{ind}  <Object name="Name" sprite="ui/ribbon_purple" size="440 100" at="0 -200">',
        f'{ind}    <Object name="Label" term="CityMap/ComingSoon" style="label_small" stretch="both" margin="60 14 60 26"/>',
        f'{ind}  </Object>',
        f'{ind}</Object>',
        # Drawn bursts on either side of the pin, so that the pin and its emblem stay in sight.
        f'{ind}<Object name="Fireworks" anchor="left" at="1050 400" active="false"><Fireworks_City Fireworks="@."/>',
        f'{ind}  <Object sprite="citymap/firework" size="220" at="-230 40"><IdleMotion Pulse=".2" Period="0.6"/></Object>',
        f'{ind}  <Object sprite="citymap/firework_teal" size="170" at="220 130"><IdleMotion Pulse=".2" Period="0.5"/></Object>',
        f'{ind}</Object>',
        f'{ind}<Object name="Friends" stretch="both"><Pool_World_Map_Friend Marks="@Mark:FriendMark"/>',
        f'{ind}  <Object name="Mark" use="cooking/map/friend_mark"/>',
        f'{ind}</Object>',
        '    </Object>',
        '  </Object>',
        '  <Object name="UI">',
        '    <Canvas/>',
        '    <Object name="Title" sprite="ui/ribbon_orange" anchor="top" at="0 -120" size="620 130">',
        '      <Object name="Label" term="CityMap/WorldMap" style="title" stretch="both" margin="60 14 60 34"/>',
        '    </Object>',
        '    <Object name="Lobby" use="kit/icon_button" tone="orange" icon="icons/chef" label="CityMap/Lobby"',
        '            anchor="bottom-left" at="110 130"><Button_Dorrlune/></Object>',
        '  </Object>',
        '</Scene>',
    ]
    folder = os.path.join(ROOT, 'content/cooking/map_scenes/world')
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, 'WorldMap.scene.xml'), 'w').write('\n'.join(lines) + '\n')
    open(os.path.join(folder, 'bundle.xml'), 'w').write('<Bundle name="world_map"/>\n')


for name in CITIES:
    city_scene(name)
world_scene()

renovation.write_all(ROOT)
