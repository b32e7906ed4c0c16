#!/usr/bin/env python3
"""Writes Lark Hollow, the town that the renovation event rebuilds: its pictures, its map scene, its kitchen scene, its
city config and the undated part of the event's config.

Eight slots stand along the town's high street, each a ruin that two renovations mend and then make grand; some grand
looks come in two variants, one of them bought with gems. The levels are played in Dot's Donuts' kitchen, which the
town borrows. Run it after a change here: python3 tools/renovation/build.py
"""
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
import art  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
CITY = 'LarkHollow'
HEIGHT = 1920
SLOT_STEP = 600
FIRST_SLOT = 640
GROUND_Y = -140       # where the buildings stand
SLOT_SCALE = 0.85
LEVELS = 12
LEVEL_STEP = 400
FIRST_LEVEL = 420


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    open(full, 'w').write(text)


# The slots: name, what they cost to reach levels 1 and 2 (bricks), what they wait for, and the gems of a premium look.
SLOTS = [
    ('Bakery', 12, 20, [], 30),
    ('Fountain', 12, 20, [], 0),
    ('ClockTower', 14, 22, [('Fountain', 1)], 0),
    ('Bandstand', 14, 22, [('Bakery', 1)], 0),
    ('Lighthouse', 16, 24, [('ClockTower', 1)], 0),
    ('Greenhouse', 16, 24, [('Bandstand', 1)], 0),
    ('Bridge', 18, 26, [('Lighthouse', 1)], 0),
    ('Market', 18, 26, [('Bridge', 1), ('Greenhouse', 1)], 0),
]
# The steps, in bricks laid, and what each pays.
STEPS = [(24, '<reward real="5"><booster name="Freeze" value="1"/></reward>', 0),
         (80, '<reward real="10"><booster name="Overtime" value="1"/></reward>', 30),
         (160, '<reward real="15"><booster name="NotOvercook" value="2"/></reward>', 0),
         (304, '<reward real="40"><booster name="ChefHelping" value="2"/><booster name="Freeze" value="2"/></reward>', 120)]


def item_names(slot):
    name, _, _, _, premium = slot
    key = name.lower()
    variants = dict((s[0], s[2]) for s in art.SLOTS if s[0] == name)[name]
    items = [(f'{key}_ruin', 0, f'{key}_0', False), (f'{key}_mended', 1, f'{key}_1', False)]
    if variants:
        for suffix, _, is_premium in variants:
            items.append((f'{key}_{suffix}', 2, f'{key}_2_{suffix}', is_premium))
    else:
        items.append((f'{key}_grand', 2, f'{key}_2', False))
    return items


# Pictures

def pieces():
    """The parts of the building work and of the marks."""
    out = {}
    out['scaffold'] = art.svg([
        '<rect x="40" y="40" width="16" height="392" fill="wood"/><rect x="344" y="40" width="16" height="392" fill="wood"/>',
        '<rect x="192" y="60" width="16" height="372" fill="wood-15"/>',
        '<rect x="30" y="120" width="340" height="18" rx="4" fill="wood+15"/><rect x="30" y="250" width="340" height="18" rx="4" fill="wood+15"/>',
        '<rect x="30" y="380" width="340" height="18" rx="4" fill="wood+15"/>',
        '<path d="M56 138 L192 250 M208 250 L344 138 M56 268 L192 380 M208 380 L344 268" stroke="wood-20" stroke-width="10"/>',
        '<path d="M40 40 L360 40" stroke="brown" stroke-width="8"/>',
        '<rect x="90" y="60" width="220" height="60" rx="10" fill="orange"/>',
        '<path d="M100 64 l20 52 M140 64 l20 52 M180 64 l20 52 M220 64 l20 52 M260 64 l20 52" stroke="night" stroke-width="12" opacity="0.75"/>',
        '<rect x="140" y="300" width="120" height="80" rx="8" fill="tan"/><path d="M140 330 L260 330" stroke="brown" stroke-width="6"/>'])
    for name, fill, ring in (('mark_enough', 'green', 'green-30'), ('mark_short', 'stone', 'stone-30'), ('mark_glow', 'yellow+20', 'gold')):
        out[name] = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 150 170">\n'
                     f'  <path d="M75 166 L52 128 L98 128 Z" fill="{ring}"/>\n'
                     f'  <circle cx="75" cy="72" r="68" fill="{ring}"/><circle cx="75" cy="68" r="60" fill="{fill}"/>\n'
                     f'  <circle cx="75" cy="68" r="46" fill="white" opacity="0.25"/>\n</svg>\n')
    # The level a slot has reached, on its mark: nothing for a ruin, then one and two pips.
    out['level_0'] = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">\n  <circle cx="32" cy="32" r="30" fill="white" opacity="0"/>\n</svg>\n'
    for level, color in ((1, 'teal'), (2, 'gold')):
        stars = ''.join(f'<circle cx="{32 + (i - (level - 1) / 2) * 18:.0f}" cy="32" r="7" fill="white"/>' for i in range(level))
        out[f'level_{level}'] = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">\n'
                                 f'  <circle cx="32" cy="32" r="30" fill="brown"/><circle cx="32" cy="32" r="24" fill="{color}"/>\n  {stars}\n</svg>\n')
    out['select'] = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 420 120">\n'
                     '  <ellipse cx="210" cy="60" rx="200" ry="52" fill="yellow+40" opacity="0.35"/>\n'
                     '  <ellipse cx="210" cy="60" rx="184" ry="42" fill="none" stroke="yellow+30" stroke-width="10"/>\n</svg>\n')
    out['street'] = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1200 700">\n'
                     '  <rect x="0" y="0" width="1200" height="700" fill="sand"/>\n'
                     '  <rect x="0" y="0" width="1200" height="40" fill="tan"/>\n' +
                     ''.join(f'  <rect x="{x}" y="{y}" width="70" height="34" rx="8" fill="sand-12"/>\n'
                             for y in range(70, 700, 56) for x in range((y // 56 % 2) * 40, 1200, 90)) + '</svg>\n')
    # The duck pond in front of the street, with reeds at its banks.
    out['pond'] = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 620 170">\n'
                   '  <ellipse cx="310" cy="92" rx="304" ry="74" fill="brown" opacity="0.25"/>\n'
                   '  <ellipse cx="310" cy="86" rx="296" ry="68" fill="teal"/>\n'
                   '  <ellipse cx="300" cy="78" rx="250" ry="48" fill="teal+20"/>\n'
                   '  <path d="M120 70 q30 -10 60 0 M330 96 q30 -10 60 0 M220 116 q24 -8 48 0" stroke="white" stroke-width="6" '
                   'fill="none" opacity="0.6"/>\n' +
                   ''.join(f'  <path d="M{x} 120 q-6 -60 {d} -90" stroke="green-20" stroke-width="8" fill="none"/>\n'
                           for x, d in ((22, -8), (36, 6), (50, -4), (572, 6), (586, -6), (600, 4))) + '</svg>\n')
    # The cable the cars hang from.
    out['cable'] = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 920 12">\n'
                    '  <rect x="0" y="3" width="920" height="6" rx="3" fill="night"/>\n</svg>\n')
    return out


def sprites_table():
    lines = ['<!-- Lark Hollow: the slots at their levels are drawn by tools/renovation/build.py; these are the rest. -->',
             '<Sprites Folder="renovation">',
             '  <!-- What the texts of the build window draw inline: the bricks and the gems. -->',
             '  <Atlas Name="RenovateStar" Folders="renovation"/>',
             '  <Atlas Name="RenovateSpoons" Folders="renovation/gems"/>',
             '  <Sprite Name="brick" Size="140 140" Emoji="🧱" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="star" From="brick"/>',
             '  <Sprite Name="gems/spoons" From="icons/gem"/>',
             '  <Sprite Name="hammer" Size="150 140" Emoji="🔨" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="saw" Size="150 140" Emoji="🪚" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="gift" Size="150 140" Emoji="🎁" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="dust" From="citymap/cloud" Swap="white=sand"/>',
             '  <Sprite Name="sign" Size="150 140" Emoji="🪧" Outline="4" OutlineColor="brown"/>',
             '  <!-- The end window\'s gift: its balloons; gift_box and gift_lid are drawn by hand. -->',
             '  <Sprite Name="balloon_red" From="event_maps/e_balloon"/>',
             '  <!-- The later steps\' boxes. -->',
             '  <Sprite Name="gift_box_teal" From="renovation/gift_box" Swap="red=teal"/>',
             '  <Sprite Name="gift_lid_teal" From="renovation/gift_lid" Swap="red=teal"/>',
             '  <Sprite Name="gift_box_purple" From="renovation/gift_box" Swap="red=purple"/>',
             '  <Sprite Name="gift_lid_purple" From="renovation/gift_lid" Swap="red=purple"/>',
             '  <Sprite Name="balloon_blue" From="event_maps/e_balloon" Hue="200"/>',
             '  <Sprite Name="balloon_green" From="event_maps/e_balloon" Hue="110"/>',
             '  <Sprite Name="lock" Size="150 140" Emoji="🔒" Outline="4" OutlineColor="brown"/>',
             '  <!-- Orchard Lane: its apples, and the tractor that pulls its fence down. -->',
             '  <Sprite Name="apple" Size="150 140" Emoji="🍎" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="tractor" Size="150 140" Emoji="🚜" Outline="4" OutlineColor="brown"/>',
             '  <!-- The pond\'s canoe and the flag of the first step; the cable cars over the hills. -->',
             '  <Sprite Name="canoe" Size="150 140" Emoji="🛶" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="flag" Size="150 140" Emoji="🚩" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="cable_car" Size="150 140" Emoji="🚡" Outline="4" OutlineColor="brown"/>',
             '  <!-- The life of a mended slot, from its upgrade bundle. -->',
             '  <Sprite Name="bird" Size="150 140" Emoji="🐦" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="butterfly" Size="150 140" Emoji="🦋" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="note" Size="150 140" Emoji="🎵" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="tulip" Size="150 140" Emoji="🌷" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="croissant" Size="150 140" Emoji="🥐" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="bell" Size="150 140" Emoji="🔔" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="sailboat" Size="150 140" Emoji="⛵" Outline="4" OutlineColor="brown"/>',
             '  <Sprite Name="duck" From="citymap/e_duck"/>',
             '</Sprites>']
    return '\n'.join(lines) + '\n'


# The scene

def road_y(x):
    return -420 + 60 * math.sin(2 * math.pi * x / 1900)


def slot_object(index, slot):
    name = slot[0]
    x = FIRST_SLOT + index * SLOT_STEP
    items = item_names(slot)
    has_variants = any(level == 2 for _, level, _, _ in items[3:])
    lines = [f'      <Object name="Slot_{name}" anchor="left" at="{x} {GROUND_Y}">',
             f'        <BuildSlot BuildSlotName="{name}" BuildItems="@Items/*" BuildIcon="@Mark" PostEffect="@Post" SelectEffect="@Select"',
             '                   BuildSprites="renovation/level_0 renovation/level_1 renovation/level_2"/>',
             '        <Object name="Select" sprite="renovation/select" size="420 120" at="0 10" active="false"><IdleMotion Pulse=".08" Period="0.9"/></Object>',
             f'        <Object name="Items" scale="{SLOT_SCALE}">']
    # A slot that waits for this one alone opens as soon as its look stands, after the scaffold comes down.
    waiting = [s[0] for s in SLOTS if s[3] == [(name, 1)]]
    for item, level, picture, premium in items:
        variant = 'true' if has_variants and level >= 1 else 'false'
        preview = f' preview="renovation/{picture}"' if has_variants and level == 2 else ''
        unlocks = ''.join(f'<Slot_Unlock_Build UnlockableSlot="@Slot_{w}:BuildSlot" Delay="2"/>' for w in waiting) if level == 1 else ''
        lines.append(f'          <Object name="{item}" use="cooking/map/renovation/build_item" item="{item}" picture="renovation/{picture}"'
                     f' variant="{variant}" premium="{"true" if premium else "false"}"{preview}' + (f'>{unlocks}</Object>' if unlocks else '/>'))
    lines += ['        </Object>',
              '        <Object name="Post" at="0 200" active="false"><ParticleSystem Sprites="fx/sparkle" Colors="white yellow+40" Rate="14" Box="320 320"',
              '                Life=".6 1.1" Speed="0 30" Size="18 36" SizeOverLife="0:0 .4:1 1:0"/></Object>',
              '        <Object name="Mark" use="cooking/map/renovation/build_mark" at="0 440"/>',
              f'        <Object name="Plate" sprite="ui/pill" size="300 64" at="0 -36"><Object name="Label" term="Renovation/Slots/{name}" style="label_small" stretch="both" margin="16 6 16 10"><Text Wrap="false"/></Object></Object>',
              '      </Object>']
    return lines


def scene():
    # Room past the last slot for the last step's gift and its bubble.
    width = FIRST_SLOT + (len(SLOTS) - 1) * SLOT_STEP + 1000
    rng = random.Random(CITY)
    ind = '      '
    far, ground, front, clouds, road = [], [], [], [], []
    x = 0
    while x < width:
        far.append(f'<Object sprite="citymap/hills" anchor="left" at="{x + 600} 300"/>')
        # A meadow from the hills down to the street: without it the sky's pale foot shows there, and the town
        # reads as snowbound whatever the month.
        far.append(f'<Object sprite="citymap/ground" anchor="left" at="{x + 600} -340"/>')
        ground.append(f'<Object sprite="renovation/street" anchor="left" at="{x + 600} -610" size="1200 700"/>')
        x += 1200
    x = 120
    while x < width - 100:
        far.append(f'<Object sprite="{rng.choice(["citymap/tree", "citymap/pine", "citymap/tree_rose"])}" anchor="left" '
                   f'at="{x} {-80 + rng.randint(0, 40)}" pivot="0.5 0" scale="{rng.uniform(0.55, 0.75):.2f}"/>')
        x += rng.randint(180, 300)
    x = 300
    while x < width:
        y = 700 + rng.randint(-50, 80)
        drift = f'<Loop_Move_Sky StartPoint="-400 {y}" Distance="{width + 800}" Time="{(width + 800) / 14:.0f}"/>'
        clouds.append(f'<Object sprite="citymap/cloud" anchor="left" at="{x} {y}" scale="{rng.uniform(0.6, 1.0):.2f}">{drift}</Object>')
        x += rng.randint(650, 1000)
    levels = []
    for i in range(LEVELS):
        lx = FIRST_LEVEL + i * LEVEL_STEP
        # A brick on each level that still has its bricks to pay, gone once the level is won.
        levels.append(f'<Object name="Level_{i + 1}" use="cooking/map/level_node" region="0" level="{i}" number="{i + 1}" '
                      f'anchor="left" at="{lx} {road_y(lx):.0f}"><Object name="Chip" sprite="renovation/brick" size="64" at="70 64">'
                      '<Chip/><Animation_Local_Move Offset="0 10 0" Duration="1.4" UsedEase="InOutSine"/></Object>'
                      # A won level has a flower planted beside it.
                      '<Animation_Level_Dependent CompleteObjects="@Flower"/>'
                      '<Object name="Flower" sprite="citymap/e_tulip" size="56" at="-74 58" active="false"/></Object>')
    # Once the town stands whole, one level is offered again as an extra shift; the halo finds it by itself.
    levels.append('<Object name="ShiftMark" sprite="ui/disc" color="yellow/0.55" size="200"><Mark_Extra_Shift/>'
                  '<IdleMotion Pulse=".1" Period="0.8"/></Object>')
    bx = FIRST_LEVEL + BRANCH_FROM * LEVEL_STEP
    lane = [f'<Object sprite="citymap/stone" anchor="left" at="{bx + 40 + k * 45} {road_y(bx) - 80 - k * 30:.0f}"/>' for k in range(4)]
    levels.append(f'<Object name="Orchard_Lane" stretch="both" active="false">' + ''.join(lane) + '</Object>')
    # The lane's orchard: its trees bear apples once the lane is open.
    levels.append(f'<Object name="Orchard" anchor="left" at="{bx + 720} {road_y(bx) - 240:.0f}">'
                  '<Action_Road_Branch_Open BranchName="Orchard" BranchOpenAction="@Apples.SetActive(true)" CheckBranchOnStart="true" '
                  'ActionIfCheckOnStart="@Apples.SetActive(true)"/>'
                  '<Object sprite="citymap/tree" at="-40 0" pivot="0.5 0" scale="0.6"/><Object sprite="citymap/tree" at="110 -10" pivot="0.5 0" scale="0.55"/>'
                  '<Object name="Apples" active="false">'
                  '<Object sprite="renovation/apple" size="44" at="-70 120"/><Object sprite="renovation/apple" size="44" at="-10 150"/>'
                  '<Object sprite="renovation/apple" size="44" at="90 110"/><Object sprite="renovation/apple" size="44" at="135 140"/></Object></Object>')
    for k in range(2):
        # The side road's levels; the node itself carries the bricks badge of the points they pay.
        levels.append(f'<Object name="Orchard_{k + 1}" use="cooking/map/level_node" region="0" level="{BRANCH_FROM}" number="{k + 1}" '
                      f'anchor="left" at="{bx + 210 + k * 180} {road_y(bx) - 190 - k * 10:.0f}"><Level Branch="Orchard" IndexInBranch="{k}"/>'
                      '</Object>')
    # The gift at the lane's end, what finishing it pays.
    levels.append(f'<Object name="OrchardPrize" anchor="left" at="{bx + 560} {road_y(bx) - 210:.0f}" size="120 120">'
                  '<Point_Extra_Content_Reward_Box_Entry BranchName="Orchard" RewardBoxView="@.:View_Reward_Box_On_Map"/>'
                  '<View_Reward_Box_On_Map OpenedBoxView="@Open" ClosedBoxView="@Close" Cg="@.:CanvasGroup" Button="@.:Button"/>'
                  '<CanvasGroup/><Button/>'
                  '<Object name="Close" sprite="renovation/gift" size="120"><IdleMotion Pulse=".06" Period="1.4"/></Object>'
                  '<Object name="Open" sprite="icons/check" size="80" active="false"/>'
                  '<Object name="Preview" use="cooking/rewards/hint" anchor="bottom" at="0 80" active="false"/></Object>')
    # The fence across the lane: it flies out of the level the lane leaves from once the road gets there; opened, a
    # tractor drives up and pulls it down.
    levels.append(f'<Object name="OrchardBlock" anchor="left" at="{bx + 20} {road_y(bx) - 192:.0f}"><CanvasGroup/>'
                  '<View_Road_Branch_Block BranchName="Orchard" HidedLevel="@Orchard_1:Level" NotAvailableButton="@Closed:Button" '
                  'AvailableButton="@Open:Button" DestroyHolder="@Dust" OpenRoad="@Orchard_Lane" FadeOutOnDestory="@.:CanvasGroup" '
                  'PathStart="@TractorFrom" PathEnd="@TractorTo" MovingElement="@Tractor" DestroyAnimation="@Planks:VectorClip" '
                  'UnboxingAnimator="@.:Creator_Unboxing_Flyout_Effect"/>'
                  f'<Creator_Unboxing_Flyout_Effect Start="@Level_{BRANCH_FROM + 1}" ObjectsToFlyout="@Faces" IsHidePhaseNeeded="true" ObjectMovementTime="0.8"/>'
                  '<Object name="Faces">'
                  '<Object name="Closed" sprite="citymap/fence" size="170 110"><Button/><Object sprite="renovation/lock" size="70" at="0 50"/></Object>'
                  '<Object name="Open" sprite="citymap/fence" size="170 110" active="false"><Button/><IdleMotion Pulse=".06" Period="1"/>'
                  '<Object sprite="renovation/brick" size="70" at="0 60"/></Object></Object>'
                  '<Object name="Dust" sprite="renovation/dust" size="240" active="false"><IdleMotion Pulse=".2" Period=".5"/></Object>'
                  '<Object name="TractorFrom" at="-260 -30"/><Object name="TractorTo" at="-70 -30"/>'
                  '<Object name="Tractor" sprite="renovation/tractor" size="130" scale="-1 1" at="-260 -30" active="false"/>'
                  '<Object name="Planks" active="false"><VectorClip Clips="cooking/map/renovation/town" Sequence="topple" AutoPlay="false"/>'
                  '<Object sprite="citymap/fence" size="170 110"/></Object></Object>')
    # The lessons on the lane: buy it once the bricks suffice; and, right after the level it leaves from, what it is.
    levels.append('<Object name="OrchardLessons"><Helper_Road_Branch_Tutorial BranchName="Orchard"/>'
                  '<Helper_Road_Branch_Block_Tutorial FirstBranchName="Orchard" CameraCenterTarget="@OrchardBlock"/></Object>')
    xs = [FIRST_LEVEL + i * LEVEL_STEP for i in range(LEVELS)]
    for a, b in zip(xs, xs[1:]):
        for k in range(1, 5):
            sx = a + (b - a) * k / 5
            road.append(f'<Object sprite="citymap/stone" anchor="left" at="{sx:.0f} {road_y(sx) - 36:.0f}"/>')
    x = 200
    while x < width - 100:
        front.append(f'<Object sprite="{rng.choice(["citymap/e_tulip", "citymap/e_cat", "citymap/e_bike", "citymap/e_duck", "citymap/e_balloon", "citymap/e_dog"])}" '
                     f'anchor="left" at="{x} {-820 + rng.randint(-30, 50)}" size="{rng.randint(90, 120)}"/>')
        x += rng.randint(260, 420)
    lamps = [f'<Object sprite="citymap/lamp" anchor="left" at="{FIRST_SLOT + SLOT_STEP * i + SLOT_STEP / 2:.0f} {GROUND_Y - 20}" pivot="0.5 0"/>'
             for i in range(len(SLOTS) - 1)]
    slots = []
    for i, slot in enumerate(SLOTS):
        slots += slot_object(i, slot)
    names = ' '.join(f'@Slot_{s[0]}:BuildSlot' for s in SLOTS)
    lines = [
        '<!-- Written by tools/renovation/build.py: Lark Hollow, the town that the renovation event rebuilds. Its high',
        '     street of eight slots, the road of the event\'s levels in front, the progress of the renovation on top. -->',
        '<Scene>',
        '  <!-- The hard-level mark sits in a top corner of the plate, clear of its number: the key\'s corner while the key is hidden, the other one beside it. -->',
        '  <Object name="Starter"><MapStarter/><Placer_Hard_Level_Indicator Offset="-70 92 0" RecommendationOffset="70 92 0"/></Object>',
        f'  <Object name="MapCamera" at="{FIRST_SLOT + 200} 0 -10">',
        '    <Camera OrthographicSize="960" Background="sky"/>',
        '    <Scroll_Camera Controller="@Map/Content"/><Map_Centering/><PinchZoom MarginSize="0.004"/>',
        '    <Zoom_Double_Finger MaxOrthographicSize="960" IntermediateSize="625" MinOrthographicSize="500"/>',
        '  </Object>',
        # Draws the whole town into the picture window; it frames the map's content by itself.
        '  <Object name="TownCamera" at="0 0 -10"><Camera Main="false" Background="sky"/><Generator_Room_Event_Image MaxImageSize="1800 900"/></Object>',
        f'  <Object name="Map" size="{width} {HEIGHT}" pivot="0 0.5" at="0 0">',
        '    <Canvas Mode="World" Camera="@MapCamera"/>',
        # A touch of the map itself, not of a slot or a node, puts the build window away.
        '    <Object name="Content" stretch="both"><Controller_Camera_Scroll Content="@."/><HitArea/><Event_Map_Click/><Holder_Room_Sprite_Scroll/>',
        f'{ind}<Object name="Sky" sprite="citymap/sky" stretch="both"/>',
        f'{ind}<Object name="Sun" sprite="citymap/e_sun" anchor="left" at="260 720" size="220"><Animation_Local_Rotate Offset="0 0 14" Duration="6" BeetweenDelay="0.4"/></Object>',
    ]
    lines += [ind + c for c in clouds]
    # The lighthouse seen across the bay stands as the slot's own does.
    far_light = ''.join(f'<Object name="{item}" sprite="renovation/{picture}" size="150" active="false"/>'
                        for item, _, picture, _ in item_names(next(s for s in SLOTS if s[0] == 'Lighthouse')))
    far = far + [f'<Object name="FarLighthouse" anchor="left" at="{width - 260} 330">'
                 f'<Visualizer_Map_Upgrade Category="Lighthouse" Upgrades="@FarLighthouse/*"/>{far_light}</Object>']
    lines += [f'{ind}<Object name="Far" stretch="both">'] + [ind + '  ' + o for o in far] + [f'{ind}</Object>']
    lines += [f'{ind}<Object name="Ground" stretch="both">'] + [ind + '  ' + o for o in ground + lamps] + [f'{ind}</Object>']
    # At the end of the street, the gift of the last step: a tap shows what rebuilding the whole town pays.
    gx = FIRST_SLOT + (len(SLOTS) - 1) * SLOT_STEP + 420
    slots.append(f'      <Object name="GrandPrize" anchor="left" at="{gx} {GROUND_Y + 90}" size="170 170"><Button/>'
                 f'<Preview_Extra_Content_Reward RewardStep="{len(STEPS) - 1}" Button="@.:Button" '
                 'Preview_Reward_Items="@Hint:Preview_Reward_Items"/>'
                 '<Object name="Gift" sprite="renovation/gift" stretch="both"><IdleMotion Pulse=".05" Period="1.4"/></Object>'
                 '<!-- The street ends at the screen\'s right edge: the bubble leans left, its tail still on the gift. -->'
                 '<Object name="Hint" use="cooking/rewards/hint" at="-330 250" active="false">'
                 '<Edit name="Tail" at="330 -3"/></Object></Object>')
    lines += [f'{ind}<Object name="Town" stretch="both">'] + ['  ' + s for s in slots] + [f'{ind}</Object>']
    lines += [f'{ind}<Object name="Road" stretch="both">'] + [ind + '  ' + o for o in road + levels] + [f'{ind}</Object>']
    lines += [f'{ind}<Object name="Front" stretch="both">'] + [ind + '  ' + o for o in front] + [f'{ind}</Object>']
    # The duck pond past the end of the road: its canoe sets off across it once the first step's gift is shown,
    # and bobs at the far bank from then on.
    lines += [
        f'{ind}<Object name="Pond" anchor="left" at="{CANOE_X} -420">',
        f'{ind}  <Object name="Water" sprite="renovation/pond" size="620 170"/>',
        f'{ind}  <Object name="Canoe" sprite="renovation/canoe" size="130" at="-190 20"><VectorClip Clips="cooking/map/renovation/town" Sequence="canoe_1_wait"/>',
        f'{ind}    <Event_Canoe_In_Summer Level="@Level_{CANOE_LEVEL + 1}:Level" Checkpoint_Extra_Map="@CanoeFlag:Checkpoint_Extra_Map"/></Object>',
        f'{ind}  <Object name="CanoeFlag" at="250 90" size="110 110"><Checkpoint_Extra_Map LevelType="ExtraContent" RewardIndex="0" '
        'ActiveState="@Reached" InactiveState="@Waiting" Preview_Reward_Items="@Hint:Preview_Reward_Items"/><Button/><CanvasGroup/>'
        '<Object name="Waiting" sprite="renovation/flag" stretch="both"><IdleMotion Sway="5" Period="1.6"/></Object>'
        '<Object name="Reached" sprite="icons/check" size="70" active="false"/>'
        '<Object name="Hint" use="cooking/rewards/hint" at="0 240" active="false"/></Object>',
        f'{ind}</Object>',
    ]
    # Cable cars between the hills behind the town. They run their route whenever the bakery's batch is handed out.
    hill_a, hill_b = CABLE_FROM, CABLE_FROM + 1240
    lines += [
        f'{ind}<!-- The cable runs over the build marks and the cars wait between slots, so neither hides a mark. -->',
        f'{ind}<Object name="CableCars" anchor="left" at="0 0" stretch="both">',
        f'{ind}  <Controller_Funicular_Animation InWaipoints="@CableLow @CableHigh" OutWaipoints="@CableHigh @CableLow" Delay="0.5" ReverseMove="true">',
        f'{ind}    <Funiculars><Item Mover="@CarA:PathMover" MoveDirectionType="In"/><Item Mover="@CarB:PathMover" MoveDirectionType="Out"/></Funiculars>',
        f'{ind}  </Controller_Funicular_Animation>',
        f'{ind}  <Object name="Cable" sprite="renovation/cable" anchor="left" at="{(hill_a + hill_b) / 2:.0f} 525" size="1245 12" angle="5.1"/>',
        f'{ind}  <Object name="CableLow" anchor="left" at="{hill_a} 470"/><Object name="CableHigh" anchor="left" at="{hill_b} 580"/>',
        f'{ind}  <Object name="CarA" sprite="renovation/cable_car" size="110" anchor="left" at="{hill_a} 470" pivot="0.5 1">'
        '<PathMover Duration="6" Looped="false" PlayOnStart="false" MakeBackMove="false"/></Object>',
        f'{ind}  <Object name="CarB" sprite="renovation/cable_car" size="110" anchor="left" at="{hill_b} 580" pivot="0.5 1">'
        '<PathMover Duration="6" Looped="false" PlayOnStart="false" MakeBackMove="false"/></Object>',
        f'{ind}</Object>',
    ]
    # Balloons rise from the square each time a step of the renovation is reached.
    lines += [
        f'{ind}<Object name="StepCheers" anchor="left" at="{FIRST_SLOT + SLOT_STEP * 2} 200">',
        f'{ind}  <Action_Progress_Depended_Build><StepsList>' + ''.join(
            f'<Item Step="{i}" Action="@Balloons.SetActive(true); @Balloons.Play()"/>' for i in range(len(STEPS))) + '</StepsList></Action_Progress_Depended_Build>',
        f'{ind}  <Object name="Balloons" active="false"><VectorClip Clips="cooking/map/renovation/town" Sequence="rise" AutoPlay="false"/>',
        f'{ind}    <Object sprite="event_maps/e_balloon" size="120" at="-90 0"/><Object sprite="renovation/balloon_blue" size="110" at="10 40"/>'
        '<Object sprite="renovation/balloon_green" size="120" at="100 -10"/></Object>',
        f'{ind}</Object>',
    ]
    # The bus that brings the player the first time; the crowd by the road that runs off when a level is lost; the
    # fireworks once the whole town stands again.
    crowd = [('citymap/e_chef', 250), ('citymap/e_dog', 340), ('citymap/e_cat', 430)]
    lines += [
        f'{ind}<Object name="Visitors" stretch="both">',
        f'{ind}  <Object name="BusStart" anchor="left" at="-400 -560"/><Object name="BusStop" anchor="left" at="170 -560"/>',
        f'{ind}  <Object name="Bus" sprite="citymap/e_bus" size="220" anchor="left" at="170 -560"><VectorClip Clips="cooking/map/renovation/town" Sequence="idle"/>',
        f'{ind}    <Idle_Swf_Play_Once_And PlayOnceSeq="arrive" LoopSeq="idle"/></Object>',
        f'{ind}  <Object name="BusRoute"><Anim_Bus_Come Animation="@Bus:Idle_Swf_Play_Once_And" StartPoint="@BusStart" EndPoint="@BusStop"/></Object>',
        f'{ind}  <Object name="Crowd" anchor="left" at="300 -610"><Lose_Crowd_Escape_On CrowdAnims="' + ' '.join(f'@Figure{i}:Idle_Swf_Play_Once_And' for i in range(len(crowd))) + '"/>',
    ]
    for i, (sprite, cx) in enumerate(crowd):
        lines.append(f'{ind}    <Object name="Figure{i}" sprite="{sprite}" size="110" anchor="left" at="{cx} 0"><VectorClip Clips="cooking/map/renovation/town" Sequence="stay"/>'
                     '<Idle_Swf_Play_Once_And PlayOnceSeq="escape" LoopSeq="gone"/></Object>')
    lines += [
        f'{ind}  </Object>',
        f'{ind}  <Object name="Finale"><Finish_Swf_Anim_On_Event SwfController="@Fireworks:VectorClip" OpenItems="@Fireworks"/>',
        f'{ind}    <Object name="Fireworks" anchor="left" at="{width / 2:.0f} 560" active="false"><VectorClip Clips="cooking/map/renovation/town" Sequence="cheer" AutoPlay="false"/>',
        f'{ind}      <Object sprite="citymap/e_firework" size="260" at="-300 0"/><Object sprite="citymap/e_firework" size="200" at="0 80"/>'
        '<Object sprite="citymap/e_firework" size="240" at="300 -20"/></Object>',
        f'{ind}  </Object>',
        f'{ind}</Object>',
    ]
    lines += [
        # The camera starts by the first slots only when nothing else asks for it: back from a level it shows that
        # level.
        f'{ind}<Object name="CameraStart" anchor="left" at="{FIRST_SLOT + 200} 0"><Controller_Build_Map_Camera CenterCameraOnStart="false"/></Object>',
        '    </Object>',
        '  </Object>',
        '  <!-- The extra shift is offered again: its node takes the replay look, with no badge over the shift\'s own marker. -->',
        '  <Object name="Replays"><Manager_Replay LevelSprite="citymap/node_replay"/></Object>',
        f'  <Object name="Renovation"><Controller_Event_Build BuildSlots="{names}"',
        '    Window_Build="@UI/WindowBuild:Window_Build" BuildTimer="cooking/map/renovation/build_timer"/></Object>',
        '  <Object name="UI">',
        '    <Canvas/>',
        '    <Object name="Progress" use="cooking/map/renovation/progress_bar"/>',
        # The event's current level, to play without looking for it on the road.
        '    <Object name="PlayNext" anchor="bottom" at="0 150" size="170 180"><Button_Play_Level PlayButton="@Play:Button" LevelText="@Play/Number:Text" HardPlay="@Play/Hard:Image"/>',
        '      <Object name="Play" sprite="citymap/play" size="150 158"><Button Sound="click"/><IdleMotion Pulse=".05" Period="1"/>',
        '        <Object name="Hard" sprite="citymap/play_hard" stretch="both" active="false"/>',
        '        <Object name="Number" text="" style="title" at="0 20" size="120 80"><Text Size="52"/></Object></Object></Object>',
        '    <Object name="WindowBuild" use="cooking/map/renovation/window_build"/>',
        '  </Object>',
        # The lessons go over the windows too, as a lesson may start while one is open.
        '  <Object name="Lessons"><Canvas SortingLayer="Cook_UI" SortingOrder="900"/>',
        '    <Object name="Tutorial" use="cooking/tutorials/display"/>',
        '  </Object>',
        '</Scene>',
    ]
    return '\n'.join(lines) + '\n'


# The upgrade bundle: what lives on a slot once it is mended, and more once it is grand. Each look loads its own
# piece by its item name; the piece is hidden while the look is only previewed.

# A puff over the chimney, a glint of water, a twinkle of light: each a picture that breathes on its own.
SMOKE = ('<Object name="Smoke" at="{x} {y}"><Object sprite="renovation/dust" size="90" at="0 20"><IdleMotion Bob="6 24" Pulse=".2" Period="2.2"/></Object>'
         '<Object sprite="renovation/dust" size="60" at="20 90"><IdleMotion Bob="-6 20" Pulse=".25" Period="2.2" Phase=".5"/></Object></Object>')
SPRAY = ('<Object name="Spray" at="{x} {y}"><Object sprite="fx/sparkle" size="50" at="-30 0"><IdleMotion Pulse=".4" Period=".9"/></Object>'
         '<Object sprite="fx/sparkle" size="40" at="30 20"><IdleMotion Pulse=".4" Period=".9" Phase=".5"/></Object></Object>')
GLEAM = ('<Object name="Gleam" at="{x} {y}"><Object sprite="fx/sparkle" size="70"><IdleMotion Pulse=".35" Spin="40" Period="1.6"/></Object></Object>')


def figure(sprite, size, motion):
    def make(x, y):
        return f'<Object sprite="renovation/{sprite}" size="{size}" at="{x} {y}"><IdleMotion {motion}/></Object>'
    return make


def effect(pattern):
    return lambda x, y: pattern.format(x=x, y=y)


# By slot: what a mended look carries, then what a grand look adds; in the look's own space, its foot at 0 0.
LIFE = {
    'Bakery': ([(effect(SMOKE), 85, 330)], [(figure('croissant', 80, 'Bob="0 10" Period="1.6"'), -185, 260)]),
    'Fountain': ([(effect(SPRAY), 0, 280)], [(figure('bird', 70, 'Bob="0 6" Sway="6" Period="1.2"'), 160, 120)]),
    'ClockTower': ([(figure('bird', 64, 'Bob="0 8" Sway="6" Period="1.4"'), -160, 300)],
                   [(figure('bird', 60, 'Bob="24 10" Period="2.6"'), 165, 360)]),
    'Bandstand': ([(figure('note', 64, 'Bob="8 20" Period="1.3"'), -170, 300)],
                  [(figure('note', 56, 'Bob="-8 18" Period="1.1" Phase=".5"'), 175, 330), (effect(GLEAM), 0, 300)]),
    'Lighthouse': ([(effect(GLEAM), 0, 420)], [(figure('sailboat', 80, 'Bob="0 8" Sway="5" Period="2"'), 180, 40)]),
    'Greenhouse': ([(figure('butterfly', 60, 'Bob="30 24" Period="2.4"'), -170, 300)],
                   [(figure('tulip', 60, 'Sway="6" Period="1.8"'), -180, 30), (figure('tulip', 56, 'Sway="6" Period="1.8" Phase=".4"'), 180, 30)]),
    'Bridge': ([(figure('duck', 64, 'Bob="20 4" Period="2.2"'), -130, 20)],
               [(figure('duck', 56, 'Bob="-20 4" Period="2" Phase=".3"'), 140, 10)]),
    'Market': ([(figure('apple', 56, 'Pulse=".08" Period="1.2"'), -170, 90)],
               [(figure('balloon_blue', 90, 'Bob="0 14" Sway="4" Period="2.2"'), 175, 380)]),
}
UPGRADES_BUNDLE = f'upgrades_{CITY.lower()}'


def upgrade_contents():
    out = {}
    for slot in SLOTS:
        mended, grand = LIFE[slot[0]]
        for item, level, _, _ in item_names(slot):
            if level == 0:
                continue
            parts = ''.join(make(x, y) for make, x, y in (mended + grand if level == 2 else mended))
            out[item] = (f'<!-- Written by tools/renovation/build.py: what lives on {item} while it stands. -->\n'
                         f'<Object name="{item}"><Content_Build_Item AnimationObject="@Life"/>'
                         f'<Object name="Life" active="false">{parts}</Object></Object>\n')
    return out


# The configs

def city_region():
    """The town borrows Dot's Donuts: its first region is that kitchen's, under the town's name."""
    text = open(os.path.join(ROOT, 'content/Configs/Balance/CityConfig_NewYork.xml')).read()
    region = re.search(r'(    <region\b.*?</region>)', text, re.S).group(1)
    return region


def city_config():
    return ('<!-- Written by tools/renovation/build.py: Lark Hollow, the town of the renovation event. It cooks in Dot\'s\n'
            '     Donuts, so its one region is that kitchen\'s. -->\n'
            f'<root>\n  <city name="{CITY}">\n{city_region()}\n  </city>\n</root>\n')


TOWN_KITS = ('Donut', 'Shake', 'Chocolate', 'Sprinkles')


def town_orders(sub, region):
    """Leaves out the fixed orders that name a dish of a kit the town never opens: nobody could serve them there."""
    kits = dict(re.findall(r'<food name="(\w+)" kit="(\w+)"', region))
    aliases = {name: re.findall(r'<food name="(\w+)"/>', foods)
               for name, foods in re.findall(r'<alias name="(\w+)">(.*?)</alias>', region)}

    def served(name):
        return all(kits.get(food) in TOWN_KITS for food in aliases.get(name, [name]))

    sub = re.sub(r'<food name="(\w+)"/>', lambda m: m.group(0) if served(m.group(1)) else '', sub)
    return sub.replace('<order></order>', '')


def event_levels():
    region = city_region()
    levels = re.findall(r'        <level>\n(.*?)        </level>', region, re.S)
    kits = ''.join(f'<kit name="{kit}"/>' for kit in TOWN_KITS)
    out = []
    for i in range(LEVELS):
        sublevels = levels[i % len(levels)].strip().split('\n')
        sub = town_orders(sublevels[0].strip(), region)
        tier = 1 if i < 4 else 2
        upgrades = ''.join(f'<upgrade name="{u}" value="{tier if u in ("DonutReady", "DonutFry", "PlateDonut") else 1}"/>'
                           for u in ('DonutReady', 'Glaze', 'DonutFry', 'PlateDonut', 'ShakeReady', 'Shaker', 'Chocolate', 'Sprinkles'))
        out.append(f'        <level_info>\n          <level>{sub}</level>\n'
                   f'          <kits>{kits}</kits>\n'
                   f'          <upgrades>{upgrades}</upgrades>\n        </level_info>')
    return '\n'.join(out)


BRANCH_FROM = 3        # Orchard Lane leaves the road at the fourth level
CANOE_X = 5420         # the pond, past the road's end
CANOE_LEVEL = 0        # the first level: won, and the first step's gift shown, the canoe waits at the far bank
CABLE_FROM = 1500      # the cable cars' lower station


def branch_levels():
    return '\n'.join('  ' + line for level in event_levels().split('        <level_info>')[1:3]
                     for line in ('        <level_info>' + level).rstrip().split('\n'))


def upgrade_info():
    lines = ['      <upgrade_info><categories>']
    for slot in SLOTS:
        name, cost1, cost2, blocking, premium = slot
        lines.append(f'        <category name="{name}"><items>')
        for item, level, _, is_premium in item_names(slot):
            cost = 0 if level == 0 else cost1 if level == 1 else cost2
            extra = f' cfg_ver="1" premiumCost="{premium}"' if is_premium else ''
            lines.append(f'          <item name="{item}" level="{level}" cost="{cost}"{extra}/>')
        lines.append('        </items>')
        if blocking:
            lines.append('          <blocking_categories>' +
                         ''.join(f'<category name="{n}" level="{lv}"/>' for n, lv in blocking) + '</blocking_categories>')
        lines.append('        </category>')
    lines.append('      </categories></upgrade_info>')
    return '\n'.join(lines)


def event_config():
    steps = ''.join(f'\n        <step level_count="{c}" immortality="{m}">{r}</step>' for c, r, m in STEPS)
    return f'''<?xml version="1.0" encoding="utf-8"?>
<!-- Written by tools/renovation/build.py: the renovation event, undated. Its runs come from
     content/calendar/renovation.xml, each a copy of the run below with its own name and dates. -->
<root>
  <common unlock_level="(NewYork,1,5)"/>
  <events/>
  <levels_defs>
    <city name="{CITY}">
      <region cfg_ver="1">
        <branches><branch name="Orchard" parent_level_index="{BRANCH_FROM}" immortality="30"><open_cost extra_level_points="10"/>
          <reward real="8"><booster name="Freeze" value="1"/></reward><levels>
{branch_levels()}
          </levels></branch></branches>
        <visitor_names>{''.join(f'<visitor name="normal_{i}"/>' for i in range(1, 11))}</visitor_names>
{event_levels()}
        <extra_point_level_reward default_reward="10"><level_reward level_number="1" points="12"/><level_reward level_number="4" points="16"/><level_reward level_number="8" points="16"/><level_reward level_number="12" points="20"/></extra_point_level_reward>
      </region>
    </city>
  </levels_defs>
  <city_balance><city name="{CITY}" min_loses="0.05" max_loses="0.2"/></city_balance>
</root>
'''


def run_fields():
    """What every run of the calendar carries, beside its name and dates."""
    steps = ''.join(f'<step level_count="{c}" immortality="{m}">{r}</step>' for c, r, m in STEPS)
    return steps, upgrade_info()


def main():
    for name, text in art.pictures().items():
        write(f'content/art/renovation/{name}.svg', text)
    for name, text in pieces().items():
        write(f'content/art/renovation/{name}.svg', text)
    write('content/art/renovation/sprites.xml', sprites_table())
    write(f'content/cooking/map_scenes/{CITY.lower()}/ExtraMap_{CITY}.scene.xml', scene())
    write(f'content/cooking/map_scenes/{CITY.lower()}/bundle.xml', f'<Bundle name="map_{CITY.lower()}"/>\n')
    for item, text in upgrade_contents().items():
        write(f'content/cooking/build_items/{CITY.lower()}/{item}.xml', text)
    write(f'content/cooking/build_items/{CITY.lower()}/bundle.xml', f'<Bundle name="{UPGRADES_BUNDLE}"/>\n')
    kitchen = open(os.path.join(ROOT, 'content/cooking/kitchen_scenes/newyork_0/Kitchen_NewYork_0.scene.xml')).read()
    kitchen = re.sub(r'<!--.*?-->', f"<!-- Written by tools/renovation/build.py: Dot's Donuts, lent to {CITY} for the renovation's levels. -->", kitchen, count=1, flags=re.S)
    # An event's kitchen names its town's artwork.
    kitchen = kitchen.replace('  <Object name="Pool">', f'  <Object name="Artwork"><Content_Extra_Kitchen Setup_Sprite="cooking/sprite_setups/{CITY.lower()}/{CITY}"/></Object>\n  <Object name="Pool">', 1)
    write(f'content/cooking/kitchen_scenes/{CITY.lower()}_0/Kitchen_{CITY}_0.scene.xml', kitchen)
    write(f'content/cooking/kitchen_scenes/{CITY.lower()}_0/bundle.xml', f'<Bundle name="kitchen_{CITY.lower()}_0"/>\n')
    write(f'content/Configs/Balance/ExtraCityConfig_{CITY}.xml', city_config())
    write('content/Configs/Events/ExtraContentEventConfig.xml', event_config())
    steps, upgrades = run_fields()
    write('content/calendar/renovation.xml', f'''<?xml version="1.0" encoding="utf-8"?>
<!-- Written by tools/renovation/build.py. The renovation of Lark Hollow, a week at a time, one run after another.
     Each run rebuilds the town from its ruins again and goes by its own name, which keys its history and saved
     progress. See docs/calendar.md. -->
<Calendar>
  <Runs name="renovation_larkhollow" file="Configs/Events/ExtraContentEventConfig.xml" into="events" apart="renovation"
        first="2026-01-05T10:00:00" length="168h" period="168h">
    <event name="{{name}}_{{n}}" mode="MapUpgrade" region="({CITY},0)" start="{{start}}" duration="{{hours}}"
           map_scene="ExtraMap_{CITY}" upgrades_content_bundle="{UPGRADES_BUNDLE}" require_lives="true">
      <steps>{steps}</steps>
      <notifications pre_middle="{{start+2d}}" middle="{{start+84h}}" post_middle="{{start+5d}}" end="{{end-6h}}"/>
      <placements><placement type="AfterLevelLose" param="-1" name="renovation_level_lose"/><placement type="AfterRewardTier" param="-1" name="renovation_step"/></placements>
{upgrades}
    </event>
  </Runs>
</Calendar>
''')


main()
