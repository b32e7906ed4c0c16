#!/usr/bin/env python3
"""Writes the scenes of the event maps: the large food truck's road, the food court's plaza of stalls and the diner
with its car park. They stand on the same ground, sky and road pieces as the city maps, and are laid out from the
shape of their events (steps, regions, levels) given below, which the configs of the Events pack follow.

Run it after changing that shape: python3 tools/citymap/event_maps.py
"""
import math
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
HEIGHT = 1920
TILE = 1200
IND = '      '

# The large food truck: its levels, and the steps at which its prizes wait (checkpoints).
LARGE_FT_STEPS = [5, 10, 15]
# The food court: its regions' stalls and their levels.
FOOD_COURT_REGIONS = [4, 4, 2]
# The diner: the road slots where cars queue, and the places of the car park.
DINER_SLOTS = 6
DINER_PLACES = 10
# The diner's cars, one per level of its run, as a driving and a parked picture; and the gift box that the reward
# hint wears at each level that pays.
DINER_CARS = ['red', 'blue', 'taxi', 'van'] * 2
DINER_BOXES = [(3, 'event_maps/gift'), (6, 'renovation/gift_box_teal'), (8, 'renovation/gift_box_purple')]


def road_y(x):
    return -200 + 210 * math.sin(2 * math.pi * x / 1650)


def obj(sprite, x, y, extra='', inner=''):
    if inner:
        return f'<Object sprite="{sprite}" anchor="left" at="{x:.0f} {y:.0f}"{extra}>{inner}</Object>'
    return f'<Object sprite="{sprite}" anchor="left" at="{x:.0f} {y:.0f}"{extra}/>'


def backdrop(rng, width, hills, ground, houses, front):
    """The sky, the hills with houses, the ground and the things in front of it, over the whole width."""
    far, back, fore, clouds = [], [], [], []
    x = 0
    while x < width:
        far.append(obj(hills, x + TILE / 2, 330))
        back.append(obj(ground, x + TILE / 2, -510))
        x += TILE
    x = rng.randint(60, 200)
    while x < width - 80:
        far.append(obj(rng.choice(houses), x, -38 + rng.randint(0, 40), ' pivot="0.5 0"'))
        x += rng.randint(220, 340)
    x = rng.randint(80, 300)
    while x < width - 60:
        fore.append(obj(rng.choice(front), x, -760 + rng.randint(-40, 50), f' size="{rng.randint(90, 130)}"'))
        x += rng.randint(260, 440)
    x = 200
    while x < width:
        y = 690 + rng.randint(-60, 80)
        drift = f'<Loop_Move_Sky StartPoint="-400 {y}" Distance="{width + 800:.0f}" Time="{(width + 800) / 14:.0f}"/>'
        clouds.append(f'<Object sprite="citymap/cloud" anchor="left" at="{x:.0f} {y:.0f}" '
                      f'scale="{rng.uniform(0.6, 1.1):.2f}">{drift}</Object>')
        x += rng.randint(600, 1000)
    return far, back, fore, clouds


def stones(xs):
    out = []
    for a, b in zip(xs, xs[1:]):
        n = max(1, int((b - a) / 70) - 1)
        for i in range(1, n + 1):
            x = a + (b - a) * i / (n + 1)
            out.append(obj('citymap/stone', x, road_y(x) - 36))
    return out


def level_node(number, region, level, x, y, inner=''):
    node = (f'<Object name="Level_{number}" use="cooking/map/level_node" region="{region}" level="{level}" '
            f'number="{level + 1}" anchor="left" at="{x:.0f} {y:.0f}"')
    return node + (f'>{inner}</Object>' if inner else '/>')


def ui(title_term, card, extra=()):
    """The event's own bar over the common map interface: its name, its way back, the chef card's ingredient that
    the event gives the most of, under the name, and what it adds."""
    return [
        '  <Object name="EventUI">',
        '    <Canvas SortingOrder="5"/>',
        f'    <Object name="Title" sprite="ui/ribbon_orange" anchor="top" at="40 -300" size="600 110">',
        f'      <Object name="Label" term="{title_term}" style="title" stretch="both" margin="60 14 60 34"/>',
        '    </Object>',
        '    <Object name="Back" use="cooking/map/extra_map_back" anchor="top-left" at="90 -312"/>',
        f'    <Object name="ChefCard" use="cooking/map/chef_card_preview" type="{card}" anchor="top" at="40 -415"/>',
    ] + list(extra) + ['  </Object>']


def scene(name, width, start_x, layers, pieces, event_ui, comment, picture=False):
    lines = [
        f'<!-- Written by tools/citymap/event_maps.py: {comment} -->',
        '<Scene>',
        '  <Object name="Starter"><MapStarter/></Object>',
        f'  <Object name="MapCamera" at="{start_x:.0f} 0 -10">',
        '    <Camera OrthographicSize="960" Background="sky"/>',
        '    <Scroll_Camera Controller="@Map/Content"/><Map_Centering/><PinchZoom MarginSize="0.004"/>',
        '  </Object>',
    ]
    # A map with a picture window: its camera draws the whole map, and the content scrolls the picture.
    if picture:
        lines += ['  <!-- Draws the whole map into the picture window; it frames the map\'s content by itself. -->',
                  '  <Object name="TownCamera" at="0 0 -10"><Camera Main="false" Background="sky"/>'
                  '<Generator_Room_Event_Image MaxImageSize="1800 900"/></Object>']
    lines += [
        f'  <Object name="Map" size="{width:.0f} {HEIGHT}" pivot="0 0.5" at="0 0">',
        '    <Canvas Mode="World" Camera="@MapCamera"/>',
        '    <Object name="Content" stretch="both"><Controller_Camera_Scroll Content="@."/><HitArea/>'
        + ('<Holder_Room_Sprite_Scroll/>' if picture else ''),
        f'{IND}<Object name="Sky" sprite="citymap/sky" stretch="both"/>',
        f'{IND}<Object name="Sun" sprite="citymap/e_sun" anchor="left" at="260 720" size="220"><Animation_Local_Rotate Offset="0 0 14" Duration="6" BeetweenDelay="0.4"/></Object>',
    ]
    far, back, fore, clouds, road = layers
    lines += [IND + c for c in clouds]
    lines += [f'{IND}<Object name="Far" stretch="both">'] + [IND + '  ' + o for o in far] + [f'{IND}</Object>']
    lines += [f'{IND}<Object name="Ground" stretch="both">'] + [IND + '  ' + o for o in back] + [f'{IND}</Object>']
    lines += [f'{IND}<Object name="Road" stretch="both">'] + [IND + '  ' + o for o in road] + [f'{IND}</Object>']
    lines += [f'{IND}<Object name="Front" stretch="both">'] + [IND + '  ' + o for o in fore] + [f'{IND}</Object>']
    lines += [f'{IND}<Object name="Pieces" stretch="both">'] + [IND + '  ' + o for o in pieces] + [f'{IND}</Object>']
    lines += ['    </Object>', '  </Object>'] + event_ui + ['</Scene>']
    folder = os.path.join(ROOT, f'content/cooking/map_scenes/{name.lower()}')
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, f'{name}.scene.xml'), 'w').write('\n'.join(lines) + '\n')
    open(os.path.join(folder, 'bundle.xml'), 'w').write(f'<Bundle name="map_{name.lower()}"/>\n')


def checkpoint(index, level_count):
    """The prize of a step, on a post beside the level that reaches it."""
    return (f'<Object name="Checkpoint_{index}" anchor="bottom" at="0 -120" size="150 150">'
            f'<Checkpoint_Extra_Map LevelType="LargeFT" RewardIndex="{index}" ActiveState="@Open" '
            f'InactiveState="@Closed" Preview_Reward_Items="@Hint:Preview_Reward_Items"/><Button/><CanvasGroup/>'
            f'<Object name="Closed" sprite="event_maps/gift" stretch="both"><IdleMotion Bob="0 8" Period="1.1"/></Object>'
            f'<Object name="Open" sprite="event_maps/gift_open" stretch="both" active="false"/>'
            f'<Object name="Hint" use="cooking/rewards/hint" at="0 260"/>'
            f'</Object>')


def large_ft():
    rng = random.Random('LargeFT')
    step, start = 230, 900
    total = LARGE_FT_STEPS[-1]
    width = start + total * step + 700
    far, back, fore, clouds = backdrop(rng, width, 'citymap/hills_peach', 'citymap/ground_sand',
                                       ['citymap/house_orange', 'citymap/pine', 'citymap/tower_blue', 'citymap/house'],
                                       ['event_maps/e_fries', 'event_maps/e_hotdog', 'event_maps/e_soda',
                                        'citymap/e_car', 'event_maps/e_flag'])
    pieces = [f'<Object name="Truck" sprite="event_maps/food_truck" anchor="left" at="{start - 420:.0f} '
              f'{road_y(start - 420) + 60:.0f}" size="560 380"><IdleMotion Bob="0 4" Period="0.7"/></Object>']
    xs = [start - 200]
    for i in range(total):
        x = start + i * step
        xs.append(x)
        inner = checkpoint(LARGE_FT_STEPS.index(i + 1), i + 1) if i + 1 in LARGE_FT_STEPS else ''
        pieces.append(level_node(i + 1, 0, i, x, road_y(x), inner))
    # Crates pack the levels past each checkpoint, standing where the first of them will land.
    for index, count in enumerate(LARGE_FT_STEPS[:-1], start=1):
        x = start + count * step
        pieces.append(f'<Object name="Locker_{index}" use="cooking/map/checkpoint_locker" index="{index}" '
                      f'anchor="left" at="{x} {road_y(x) - 20:.0f}"/>')
    # The grand prize at the road's end: a tap shows what the last step gives.
    pieces.append(obj('event_maps/e_star', start + total * step + 120, road_y(start + total * step) + 40,
                      ' name="GrandPrize" size="220"',
                      '<Show_Event_End_Window LevelType="LargeFT"/><Button/><IdleMotion Pulse=".08" Period="1"/>'))
    road = stones(xs + [start + total * step + 100])
    scene('ExtraMap_LargeFT', width, start - 160, (far, back, fore, clouds, road), pieces,
          ui('Cook/ExtraMap/LargeFT/Title', 'LargeFoodTruck'), 'the large food truck\'s road, with a prize at every '
          'checkpoint.', picture=True)


def food_court():
    rng = random.Random('FoodCourt')
    stall_room, step = 760, 200
    width = 300 + sum(stall_room + levels * step for levels in FOOD_COURT_REGIONS) + 400
    far, back, fore, clouds = backdrop(rng, width, 'citymap/hills', 'citymap/ground_meadow',
                                       ['citymap/tree', 'citymap/house_teal', 'citymap/house_blue', 'citymap/tree'],
                                       ['event_maps/e_umbrella', 'event_maps/e_balloon', 'event_maps/e_taco',
                                        'event_maps/e_pizza', 'event_maps/e_noodles'])
    pieces, xs, x, number = [], [], 300, 0
    dishes = ['event_maps/e_pizza', 'event_maps/e_taco', 'event_maps/e_noodles']
    for r, levels in enumerate(FOOD_COURT_REGIONS):
        cx = x + stall_room / 2
        marks = ''.join(f'<Object name="Mark_{i}" sprite="icons/star" size="56" at="{-90 + 60 * i} 210" '
                        f'active="false"/>' for i in range(levels + 1))
        items = ' '.join(f'@Stall_{r}/Mark_{i}' for i in range(levels + 1))
        pieces.append(f'<Object name="Stall_{r}" sprite="event_maps/court" anchor="left" at="{cx:.0f} '
                      f'{road_y(cx) + 120:.0f}" size="460 420"><Progress_Event_Region RegionIndex="{r}" '
                      f'ProgressItems="{items}"/>'
                      f'<Object sprite="{dishes[r % len(dishes)]}" size="120" at="0 -20">'
                      f'<Content_Food_Court RegionIndex="{r}"/></Object>{marks}</Object>')
        x += stall_room
        for level in range(levels):
            xs.append(x)
            number += 1
            pieces.append(level_node(number, r, level, x, road_y(x)))
            x += step
    road = stones(xs)
    panel = [
        '    <Object name="Court" sprite="ui/panel" anchor="right" pivot="1 0.5" at="-20 100" size="180 700">',
        '      <UI_Food_Court ProgressBar="@Track/Bar:Image" IndicatorText="@Total/Label:Text" Indicator="@Total"',
        '                     ProgressBarMinHeight="0" ProgressBarMaxHeight="640" IndicatorMinHeight="-320"',
        '                     IndicatorMaxHeight="320" Holder_Reward="@Bubble" PrizeSetup="@Bubble/Prize:Setup_Event_Prize"',
        '                     RewardLevelTexts="@Step_0/Count:Text @Step_1/Count:Text @Step_2/Count:Text"',
        '                     RewardLevels="@Step_0/Gift @Step_1/Gift @Step_2/Gift"',
        '                     CollectedRewards="@Step_0/Done @Step_1/Done @Step_2/Done"',
        '                     StepButtons="@Step_0 @Step_1 @Step_2" RulesHolder="@Rules" RulesButton="@RulesButton:Button"',
        '                     HolderPoss="-100 -128 0, -100 64 0, -100 320 0" HolderMinWidth="120" RewardSlotSize="80"/>',
        '      <Object name="Track" sprite="ui/bar_track" size="40 640" at="-40 0">',
        '        <Object name="Bar" sprite="ui/pill" color="green" anchor="bottom" pivot="0.5 0" size="40 0"/>',
        '      </Object>',
    ]
    # The steps stand at the heights of their totals on the bar (3, 6 and 10 of 10).
    for i, at in enumerate([3, 6, 10]):
        y = -320 + at / 10 * 640
        panel += [
            f'      <Object name="Step_{i}" size="100 100" at="30 {y:.0f}"><Button/>',
            '        <Object name="Gift" sprite="event_maps/gift" stretch="both"/>',
            '        <Object name="Done" sprite="event_maps/gift_open" stretch="both" active="false"/>',
            '        <Object name="Count" text="" style="label_small" size="90 50" at="0 -56"/>',
            '      </Object>',
        ]
    panel += [
        '      <Object name="Total" sprite="ui/pill" color="orange" size="110 64" at="-40 -320">',
        '        <Object name="Label" text="0" style="label" stretch="both" margin="6 4 6 10"/>',
        '      </Object>',
        '      <!-- A step\'s prize, in a bubble beside it as wide as its slots, its tail on the step; the next tap closes it.',
        '           Slots small enough that the grand prize, the longest, stays on the screen. -->',
        '      <Object name="Bubble" sprite="ui/bubble" pivot="1 0.5" at="-100 0" size="210 130" active="false">',
        '        <Object name="Tail" sprite="ui/bubble_tail" anchor="right" at="2 0" angle="90" scale=".6"/>',
        '        <Object name="Prize" size="1800 170" scale=".44" at="0 4">',
        '          <Setup_Event_Prize Place_Reward="@."/>',
        '          <Place_Reward Placers="@Row"/>',
        '          <Object name="Row" stretch="both"><HorizontalLayout/>',
        '            <Placer_Reward_Horizontal RewardItemPrefab="cooking/rewards/slot" Scale="1"/></Object>',
        '        </Object>',
        '      </Object>',
        '      <Object name="RulesButton" use="kit/round_button" tone="blue" glyph="question" size="80 84" at="0 470"/>',
        '      <!-- The code puts the rules level with the tap, on the bar\'s line; a pivot past their right edge keeps them',
        '           clear of the court. -->',
        '      <Object name="Rules" sprite="ui/panel" pivot="1.14 1" at="-70 500" size="480 300">',
        '        <Object name="Words" term="Cook/ExtraMap/FoodCourt/Rules" style="body" stretch="both" margin="36 28">'
        '<Text Size="30" Wrap="true"/></Object>',
        '      </Object>',
        '    </Object>',
    ]
    scene('ExtraMap_FoodCourt', width, 700, (far, back, fore, clouds, road), pieces,
          ui('Cook/ExtraMap/FoodCourt/Title', 'FoodCourt', panel), 'the food court\'s stalls, each with its levels.')


def diner():
    rng = random.Random('Diner')
    width = 2400
    far, back, fore, clouds = backdrop(rng, width, 'citymap/hills_blue', 'citymap/ground',
                                       ['citymap/house_blue', 'citymap/tree', 'citymap/house_purple', 'citymap/pine'],
                                       ['event_maps/e_soda', 'event_maps/e_fries', 'citymap/e_dog', 'event_maps/e_balloon'])
    diner_x = 1500
    road = [obj('event_maps/asphalt', x + TILE / 2, -260, ' size="1200 220"') for x in range(0, width, TILE)]
    slots, places = [], []
    for i in range(DINER_SLOTS):
        # The queue comes in from the right and ends at the car park's gate, beside the diner.
        x = diner_x + 850 - i * 150
        slots.append(f'<Object name="Slot_{i}" sprite="event_maps/car_red" anchor="left" at="{x} -240" '
                     f'size="170 150" active="false"/>')
    for i in range(DINER_PLACES):
        col, row = i % 5, i // 5
        places.append(f'<Object name="Place_{i}" sprite="event_maps/parked_red" at="{-300 + col * 150} '
                      f'{110 - row * 240}" size="130 130" active="false"/>')
    cars = ''.join(f'<Item MovingSprite="event_maps/car_{c}" ParkedSprite="event_maps/parked_{c}"/>' for c in DINER_CARS)
    boxes = ''.join(f'<Item level="{level}" BoxSprite="{box}"/>' for level, box in DINER_BOXES)
    counts = ' '.join(f'event_maps/count_{d}' for d in range(10))
    pieces = [
        f'<Object name="Park" sprite="event_maps/parking" anchor="left" at="{diner_x + 80} -700" size="900 520">',
        *['  ' + p for p in places],
        '</Object>',
        f'<Object name="Diner" sprite="event_maps/diner" anchor="left" at="{diner_x} 40" size="760 560">',
        '  <Control_Diner_Camera/>',
        '  <Object name="SignLight" sprite="ui/disc" color="yellow/0.35" size="330 120" at="0 185"><Animation_Light Loop="true" OnDelay="0.6" OffDelay="0.3" Duration="0.5"/></Object>',
        '  <!-- The sign: the diner\'s name, and how many levels it has served this run. -->',
        '  <Object name="Sign" at="0 185" size="330 120">',
        '    <Object name="Name" term="Cook/ExtraMap/Diner/Sign" style="title" at="-45 4" size="220 90"><Text Size="56"/></Object>',
        f'    <Object name="Served" sprite="event_maps/count_0" size="76" at="115 0"><Counter_Image NumberSprites="{counts}"/>'
        '<Counter_Diner_Image/></Object>',
        '  </Object>',
        '  <Object name="Play" sprite="citymap/play" size="180" at="0 -110">',
        '    <DinerLevel Autopark_Diner="@Cars:Autopark_Diner"/><Button/><IdleMotion Pulse=".06" Period="0.8"/>',
        '  </Object>',
        '  <Object name="Arrow" sprite="ui/glyph_down" size="90" at="0 40"><ArrowHint/><VectorClip Clips="cooking/map/diner/arrow" Sequence="point"/></Object>',
        '  <Object name="Finale" at="0 200" active="false">',
        '    <VectorClip Clips="cooking/map/diner/finale" Sequence="cheer" AutoPlay="false"/>',
        '    <Object name="Star" at="-200 120"><Object sprite="event_maps/e_star" size="200"><IdleMotion Pulse=".2" Period="0.6"/></Object></Object>',
        '    <Object name="Balloon" at="220 160"><Object sprite="event_maps/e_balloon" size="180"><IdleMotion Pulse=".2" Period="0.5"/></Object></Object>',
        '  </Object>',
        '</Object>',
        f'<Object name="Cars" stretch="both"><Autopark_Diner '
        f'MovePoints="{" ".join(f"@Slot_{i}:Image" for i in range(DINER_SLOTS))}" '
        f'ParkedCars="{" ".join(f"@Place_{i}:Image" for i in range(DINER_PLACES))}" RewardHint="@RewardHint">',
        '  <!-- A car for each of the run\'s levels: a level past the last model has none. -->',
        f'  <Automobiles>{cars}</Automobiles></Autopark_Diner>',
        *['  ' + s for s in slots],
        f'  <Object name="RewardHint" sprite="event_maps/gift" size="90 90" at="0 110"><Hint_Diner_Reward><LevelBoxes>{boxes}'
        '</LevelBoxes></Hint_Diner_Reward><Button/>',
        '    <Object name="Hint" use="cooking/rewards/hint" at="0 220"/>',
        '  </Object>',
        '</Object>',
        f'<Object name="FinaleCamera" anchor="left" at="{diner_x + 380} 0"><Executor_Camera_To_Point/></Object>',
        '<Object name="FinaleShow"><Executor_Activate_Object Objects="@Diner/Finale"/></Object>',
        '<Object name="FinaleCheer"><Executor_Swf_Animation ClipController="@Diner/Finale:VectorClip"/></Object>',
        '<Object name="Finale"><Controller_Executor Executors="@FinaleCamera:Executor_Camera_To_Point '
        '@FinaleShow:Executor_Activate_Object @FinaleCheer:Executor_Swf_Animation"/></Object>',
    ]
    scene('ExtraMap_Diner', width, diner_x + 380, (far, back, fore, clouds, road), pieces,
          ui('Cook/ExtraMap/Diner/Title', 'Diner'), 'the diner, its car park and the road where the cars queue.',
          picture=True)


large_ft()
food_court()
diner()
