"""The renovation of a campaign town: slots along its houses that the bricks of its keys rebuild, region by region.

Each key won in the town earns a brick; a build region opens for every forty keys. The slots wear Lark Hollow's
looks in the town's own colours. `build.py` puts the slots, the controller and the build window into the town's map;
this file also writes the pictures, the upgrade bundle, the titles and the defs' `build_info`.
"""
import os
import re

SCALE = 0.6          # the slots stand among the houses, smaller than on the event's high street
FOOT = -40           # the houses' ground line

# By town: its build regions in order, each a list of (slot, x on the map, bricks for levels 1 and 2, hue of its
# looks). A slot stands where the road dips, so its mark never covers a level.
CITIES = {
    'NewYork': [
        [('Fountain', 1300, 3, 5, 190), ('Greenhouse', 2880, 3, 5, 300)],
        [('ClockTower', 4540, 8, 12, 150), ('Market', 7840, 8, 12, 40)],
        [('Lighthouse', 12700, 5, 8, 200), ('Bridge', 15900, 5, 8, 90)],
    ],
}
TITLES = {
    'Fountain': ('Let the harbour fountain run', 'A fountain for the square'),
    'Greenhouse': ('Glaze the greenhouse', 'A greenhouse in bloom'),
    'ClockTower': ('Wind the harbour clock', 'A clock tower to see from the sea'),
    'Market': ('Open the fish market', 'A market hall by the quay'),
    'Lighthouse': ('Light the lamp again', 'A lighthouse for the whole bay'),
    'Bridge': ('Mend the footbridge', 'A bridge for the harbour fair'),
}
LEVELS = ('ruin', 'mended', 'grand')
# What lives on a mended look, then what a grand look adds; in the look's own space, its foot at 0 0.
LIFE = {
    'Fountain': ([('fx/sparkle', 50, -30, 280, 'Pulse=".4" Period=".9"')], [('renovation/bird', 70, 160, 120, 'Bob="0 6" Sway="6" Period="1.2"')]),
    'Greenhouse': ([('renovation/butterfly', 60, -170, 300, 'Bob="30 24" Period="2.4"')], [('renovation/tulip', 60, 180, 30, 'Sway="6" Period="1.8"')]),
    'ClockTower': ([('renovation/bird', 64, -160, 300, 'Bob="0 8" Sway="6" Period="1.4"')], [('renovation/bird', 60, 165, 360, 'Bob="24 10" Period="2.6"')]),
    'Market': ([('renovation/apple', 56, -170, 90, 'Pulse=".08" Period="1.2"')], [('renovation/balloon_blue', 90, 175, 380, 'Bob="0 14" Sway="4" Period="2.2"')]),
    'Lighthouse': ([('fx/sparkle', 70, 0, 420, 'Pulse=".35" Spin="40" Period="1.6"')], [('renovation/sailboat', 80, 180, 40, 'Bob="0 8" Sway="5" Period="2"')]),
    'Bridge': ([('renovation/duck', 64, -130, 20, 'Bob="20 4" Period="2.2"')], [('renovation/duck', 56, 140, 10, 'Bob="-20 4" Period="2" Phase=".3"')]),
}


def items(slot):
    key = slot.lower()
    return [(f'{key}_{name}', level) for level, name in enumerate(LEVELS)]


def slots(city):
    return [s for region in CITIES.get(city, []) for s in region]


def reserved(city):
    """The stretches of the houses' row that the slots take."""
    return [(x - 170, x + 170) for _, x, _, _, _ in slots(city)]


def slot_object(slot, first=False):
    name, x, _, _, _ = slot
    key = name.lower()
    lines = [f'<Object name="Slot_{name}" anchor="left" at="{x} {FOOT}">',
             f'  <BuildSlot BuildSlotName="{name}" BuildItems="@Items/*" BuildIcon="@Mark" PostEffect="@Post" SelectEffect="@Select"',
             '             BuildSprites="renovation/level_0 renovation/level_1 renovation/level_2"/>',
             '  <Object name="Select" sprite="renovation/select" size="300 90" at="0 8" active="false"><IdleMotion Pulse=".08" Period="0.9"/></Object>',
             f'  <Object name="Items" scale="{SCALE}">']
    for item, level in items(name):
        lines.append(f'    <Object name="{item}" use="cooking/map/renovation/build_item" item="{item}" picture="citybuild/{key}_{level}"/>')
    lines += ['  </Object>',
              '  <Object name="Post" at="0 140" active="false"><ParticleSystem Sprites="fx/sparkle" Colors="white yellow+40" Rate="14" Box="220 220"',
              '          Life=".6 1.1" Speed="0 30" Size="14 28" SizeOverLife="0:0 .4:1 1:0"/></Object>',
              # The first visit's lesson points at the town's first slot.
              '  <Object name="Mark" use="cooking/map/renovation/build_mark" at="0 330" scale="0.85"'
              + ('><TutorialUITarget Target="map_build_mark"/></Object>' if first else '/>'),
              f'  <Object name="Plate" sprite="ui/pill" size="240 54" at="0 -28"><Object name="Label" term="Renovation/Slots/{name}" '
              'style="label_small" stretch="both" margin="14 4 14 8"><Text Wrap="false"/></Object></Object>',
              '</Object>']
    return lines


def town(city):
    """The slots, grouped by build region, for the map's Content."""
    out = []
    for index, region in enumerate(CITIES.get(city, [])):
        refs = ' '.join(f'@Slot_{s[0]}:BuildSlot' for s in region)
        out.append(f'<Object name="Region{index}" stretch="both"><Region_Build Index="{index}" Name="Region{index}" BuildSlots="{refs}"/>')
        for number, slot in enumerate(region):
            out += ['  ' + line for line in slot_object(slot, index == 0 and number == 0)]
        out.append('</Object>')
    first = slots(city)[0][1]
    # The camera object serves the build actions' camera moves; the map still opens on the player's level.
    out.append(f'<Object name="BuildCamera" anchor="left" at="{first} 0"><Controller_Build_Map_Camera CenterCameraOnStart="false"/></Object>')
    return out


def scene_root(city):
    """The controller and the build window, beside the map."""
    if city not in CITIES:
        return []
    regions = ' '.join(f'@Region{i}:Region_Build' for i in range(len(CITIES[city])))
    names = ' '.join(f'@Slot_{s[0]}:BuildSlot' for s in slots(city))
    # The first lesson brings the first slot into view, which stands where the camera object does.
    return [f'  <Object name="Renovation"><Controller_City_Build Regions="{regions}" BuildSlots="{names}"',
            '    Window_Build="@BuildUI/WindowBuild:Window_Build" BuildTimer="cooking/map/renovation/build_timer"',
            '    TutorialAction="@BuildCamera.Map_Centering"/></Object>',
            '  <Object name="BuildUI"><Canvas/>',
            '    <Object name="WindowBuild" use="cooking/map/renovation/window_build"/>',
            '  </Object>']


def build_info():
    lines = ['  <!-- Written by tools/citymap/renovation.py: the towns that their keys renovate. -->', '  <build_info><cities>']
    for city, regions in CITIES.items():
        lines.append(f'    <city name="{city}" bundle="build_{city.lower()}"><regions>')
        for index, region in enumerate(regions):
            lines.append(f'      <region name="Region{index}" index="{index}"><slots>')
            for name, _, cost1, cost2, _ in region:
                costs = (0, cost1, cost2)
                lines.append(f'        <slot name="{name}"><items>' + ''.join(
                    f'<item name="{item}" level="{level}" cost="{costs[level]}"/>' for item, level in items(name)) + '</items></slot>')
            lines.append('      </slots></region>')
        lines.append('    </regions></city>')
    lines.append('  </cities></build_info>')
    return '\n'.join(lines)


def write_all(root):
    def write(path, text):
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        open(full, 'w').write(text)

    sprites = ['<!-- Written by tools/citymap/renovation.py: the renovating towns\' slots, Lark Hollow\'s looks in their own colours. -->',
               '<Sprites Folder="citybuild">']
    terms = ['<!-- Written by tools/citymap/renovation.py: the build window\'s titles in the renovating towns. -->',
             '<Terms language="English">']
    for city in CITIES:
        for name, _, _, _, hue in slots(city):
            key = name.lower()
            for level in range(3):
                sprites.append(f'  <Sprite Name="{key}_{level}" From="renovation/{key}_{level}" Hue="{hue}"/>')
            for level, title in enumerate(TITLES[name], start=1):
                terms.append(f'  <Term key="Cook/MapUI/EventRenovateWindow/Titles/{city}/{name}_{level}">{title}</Term>')
            mended, grand = LIFE[name]
            for item, level in items(name):
                if level == 0:
                    continue
                parts = ''.join(f'<Object sprite="{s}" size="{size}" at="{x} {y}"><IdleMotion {m}/></Object>'
                                for s, size, x, y, m in (mended + grand if level == 2 else mended))
                write(f'content/cooking/build_items/{city.lower()}/{item}.xml',
                      f'<!-- Written by tools/citymap/renovation.py: what lives on {item} while it stands. -->\n'
                      f'<Object name="{item}"><Content_Build_Item AnimationObject="@Life"/>'
                      f'<Object name="Life" active="false">{parts}</Object></Object>\n')
        write(f'content/cooking/build_items/{city.lower()}/bundle.xml', f'<Bundle name="build_{city.lower()}"/>\n')
    write('content/art/citybuild/sprites.xml', '\n'.join(sprites + ['</Sprites>']) + '\n')
    write('content/cooking/map/citybuild.terms.xml', '\n'.join(terms + ['</Terms>']) + '\n')
    defs = os.path.join(root, 'content/Configs/Configs/DefsConfig.xml')
    text = open(defs).read()
    block = build_info()
    pattern = r'  <!-- Written by tools/citymap/renovation.py[^\n]*\n  <build_info>.*?</build_info>'
    text = re.sub(pattern, lambda _: block, text, flags=re.S) if re.search(pattern, text, re.S) else \
        text.replace('\n</root>', f'\n{block}\n</root>')
    open(defs, 'w').write(text)
