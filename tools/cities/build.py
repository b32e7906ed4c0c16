#!/usr/bin/env python3
"""Turns the city tables beside this file into configs, terms and icons. With --check, only compares."""

import itertools
import math
import shlex
import sys
from dataclasses import dataclass, field
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

HERE = Path(__file__).resolve().parent
CONTENT = HERE.parents[1] / "content"
NOTICE = "<!-- Written by tools/cities/build.py. Edit the tables there. -->\n"

TIERS = [(1, 1), (1.25, 1.08), (1.5, 1.16)]  # The size and the pace of each, against the first.
TIER_SPOONS = [0, 1, 2]
UPGRADE_BUDGET = 0.7  # The share of the gold from first tiers that recommended upgrades may take.
COMBO_GOLD = 1.7  # What a combo target asks of each dish: a quarter of an unbroken combo.
LIMITS = ["not_overcook", "dont_use_trash", "not_away_visitors", "perfect_serving", "dont_use_boosters"]
VISITORS, VISITORS_PER_REGION = 12, 10


@dataclass
class Row:
    """One line of a table: its kind, its plain words and its name=value options."""

    kind: str
    words: list
    options: dict
    parent: "Row" = None
    rows: list = field(default_factory=list)

    @property
    def name(self):
        return self.words[0]

    def numbers(self, option):
        return [float(n) if "." in n else int(n) for n in self.options.get(option, "").split(",") if n]

    def all(self, *kinds):
        return [found for row in self.rows for found in [row] * (row.kind in kinds) + row.all(*kinds)]


PARENTS = {"region": "city", "kit": "region", "dish": "region", "level": "region", "order": "dish", "food": "kit",
           "machine": "kit", "stand": "kit"}


def read_city(path):
    latest = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not (tokens := shlex.split(line, comments=True)):
            continue
        row = Row(tokens[0], [t for t in tokens[1:] if "=" not in t], dict(t.split("=") for t in tokens if "=" in t))
        if row.kind != "city":
            row.parent = latest.get(PARENTS.get(row.kind)) or sys.exit(f"{path}:{number}: no place for '{row.kind}'")
            row.parent.rows.append(row)
        if any(len(row.numbers(o)) not in (0, len(row.numbers("at")) + 1) for o in ("gold", "seconds", "portions")):
            sys.exit(f"{path}:{number}: give one value to start with, and one for each upgrade")
        latest[row.kind] = row
    return latest["city"]


def tag(element, *children, **attributes):
    def text(value):
        return str(value).lower() if isinstance(value, bool) else f"{round(value, 2):g}" if isinstance(value, float) else str(value)

    head = element + "".join(f" {key}={quoteattr(text(v))}" for key, v in attributes.items() if v is not None)
    return f"<{head}>{''.join(children)}</{element}>" if children else f"<{head}/>"


def block(element, children, **attributes):
    lines = ["\n  " + child.replace("\n", "\n  ") for child in children]
    return tag(element, *lines, "\n", **attributes)


def nearest(value, step):
    return max(step, round(value / step) * step)


def order_foods(order):
    return [order.parent.words[2], *order.words[1:]]


class Kitchen:
    """A region, and what follows from its rows."""

    def __init__(self, row, index):
        self.row, self.index = row, index
        self.foods = {food.name: food for food in row.all("food")}
        self.levels = row.all("level")
        self.dish_cost = round(self.average_price(len(self.levels) // 2))
        self.like_cost = round(self.dish_cost * sum(row.numbers("density")) / 2)

    def menu(self, level):
        """The foods of all that can be ordered in a level."""
        items = {order.name: order_foods(order) for order in self.row.all("order")}
        items |= {name: [name] for name, food in self.foods.items() if "ordered" in food.words}
        return {name: foods for name, foods in items.items()
                if all(int(self.foods[food].parent.words[1]) <= level and "stage" not in self.foods[food].words
                       for food in foods)}

    def price(self, name, level):
        food = self.foods[name]
        return food.numbers("gold")[sum(at <= level for at in food.numbers("at"))]

    def average_price(self, level):
        menu = self.menu(level).values()
        return sum(self.price(food, level) for foods in menu for food in foods) / len(menu)

    def along(self, option, level):
        first, last = self.row.numbers(option)
        return first + (last - first) * level / (len(self.levels) - 1)

    def dishes(self, level, tier):
        return round(int(self.levels[level].words[1]) * TIERS[tier][0])

    def target(self, level, tier):
        dishes = self.dishes(level, tier)
        return {"dishes": dishes,
                "likes": round(0.9 * dishes / self.along("density", level)),
                "money": nearest(dishes * self.average_price(level), 5),
                "combo": nearest(dishes * COMBO_GOLD, 5)}[self.levels[level].name]

    def fixed_orders(self, level):
        """The first tier of a level that adds to the menu serves the new dishes first, so that they can be taught."""
        row, menu = self.levels[level], list(self.menu(level))
        if "orders" in row.options:
            return [order.split("+") for order in row.options["orders"].split(",")]
        new = [name for name in menu if level == 0 or name not in self.menu(level - 1)]
        if not new:
            return []
        if row.name not in ("dishes", "money"):
            sys.exit(f"{self.row.name}: level {level} adds to the menu, so its target must be dishes or money")
        old = [name for name in menu if name not in new]
        names = itertools.cycle(new + old[::2] + new + old[1::2])
        sizes = itertools.cycle([1, 1, 2] if self.along("density", level) < 1.6 else [1, 2, 2])
        items = self.menu(level)

        # The fixed orders are all the tier serves, so they must reach its target with three dishes to spare.
        def short(orders):
            if row.name == "dishes":
                return sum(map(len, orders)) < self.dishes(level, 0) + 3
            gold = sum(self.price(food, level) for order in orders for name in order for food in items[name])
            return gold < self.target(level, 0) + 3 * self.average_price(level)

        orders = []
        while short(orders):
            orders.append([next(names) for _ in range(next(sizes))])
        return orders

    def pace(self, level, tier, pressure=1.0):
        """The attributes of a balance: ranges around the curve, within which the auto-balance moves."""
        row = self.levels[level]
        rate = self.along("pace", level) * TIERS[tier][1] * pressure
        density, wait = self.along("density", level), self.along("wait", level) / pressure
        spawn = density / rate
        timer = 5 * math.ceil((self.dishes(level, tier) / rate + 15) / 5) if "timed" in row.words else None
        if not timer:
            spawns = 0.85 * spawn, 1.1 * spawn
        elif row.name == "money":
            spawns = 0.65 * spawn, 0.8 * spawn  # More customers come than the target needs.
        else:
            spawns = 2, 12  # The generator fits them into the timer.
        combos = (0.2, 0.3) if row.name == "combo" else (0, 0.04 * tier)
        return dict(timer=timer, min_spawn=spawns[0], max_spawn=spawns[1], min_wait=round(wait - 4),
                    max_wait=round(wait + 6), min_density=max(1, density - 0.15), max_density=density + 0.15,
                    min_combo_lvl=combos[0], max_combo_lvl=combos[1])

    def sublevel(self, level, tier):
        row = self.levels[level]
        children = [tag("target", type=row.name, count=self.target(level, tier))]
        children += [tag("limit", type=limit) for limit in LIMITS if limit in row.words]
        attributes = self.pace(level, tier)
        if orders := self.fixed_orders(level) if tier == 0 else []:
            # Against the clock on a dishes target, every fixed order comes with time left to cook it: the generator's
            # wide range for such a level would let the timer run out before the orders that reach the target came.
            spawn = attributes["max_spawn"]
            if attributes["timer"] and row.name == "dishes":
                spawn = min(spawn, (attributes["timer"] - 15) / len(orders))
            attributes = dict(timer=attributes["timer"], spawn=spawn, wait=attributes["max_wait"],
                              forever_wait="patient" in row.words or None)
            children.append(tag("orders", *(tag("order", *(tag("food", name=n) for n in order)) for order in orders)))
        if "hard" in row.words:
            attributes |= dict(is_difficult=True, fails_amount=2)
            children += [tag("hard_balance", **self.pace(level, tier, 1.08)), tag("easy_balance", **self.pace(level, tier, 0.88))]
        if "adaptive" in row.words and tier == len(TIERS) - 1:
            children.append(tag("auto_balance", timer="timed" in row.words, steps=1))
        return tag("sublevel", *children, recommendation=tier + 1 == int(row.options.get("key", 1)), **attributes)

    def upgrades(self):
        """Priced as high as the first tiers before each one can pay for."""
        def weight(step, at):
            return 1 + 0.5 * step + 0.15 * at

        def income(level):
            return self.target(level, 0) * {"dishes": self.dish_cost, "likes": self.like_cost}.get(self.levels[level].name, 1)

        items = [item for item in self.row.all("food", "machine", "stand") if "at" in item.options]
        steps = sorted((at, step, item.name) for item in items for step, at in enumerate(item.numbers("at")))
        prices = {}
        while steps:
            # Gold for a unit of weight: as much as leaves every later step affordable too.
            unit = min((UPGRADE_BUDGET * sum(map(income, range(level))) - sum(prices.values())) /
                       sum(weight(step, at) for at, step, _ in steps if at <= level) for level, _, _ in steps)
            at, step, name = steps.pop(0)
            prices[name, step] = max(5, int(unit * weight(step, at)) // 5 * 5)
        kinds = {"food": "Price", "machine": "TimePortions", "stand": "Portions"}
        return [tag("upgrade", *(tag("level", gold=prices[item.name, step], recom_level=at)
                                 for step, at in enumerate(item.numbers("at"))),
                    name=item.name, kit=item.parent.name, upgradeType=kinds[item.kind]) for item in items]

    def config(self):
        first = 2 * self.index
        visitors = [f"normal_{2 + (first + i) % (VISITORS - 1)}" for i in range(VISITORS_PER_REGION - 1)]
        city = self.row.parent
        start = sum(len(region.all("level")) for region in city.rows[:self.index])
        billboards = [b for b in city.numbers("billboards") if start <= b < start + len(self.levels)]
        return block("region", [
            tag("visitor_names", *(tag("visitor", name=name) for name in ["normal_1", *visitors])),
            tag("rewards", *(tag("reward", real=spoons) for spoons in TIER_SPOONS)),
            tag("complete_reward", gold=20 * self.dish_cost, real=15),
            *(tag("grind_level", min_level=level) for level in self.row.numbers("grind")),
            tag("billboards", *(tag("billboard", cityLevelIdx=b) for b in billboards)),
            block("kits", [tag("kit", name=kit.name, min_level=kit.words[1]) for kit in self.row.all("kit")]),
            block("upgrades", self.upgrades()),
            block("machines", map(machine_config, self.row.all("machine", "stand"))),
            block("foods", [entry for food in self.foods.values() for entry in food_configs(food)]),
            block("dishes", map(dish_config, self.row.all("dish"))),
            block("aliases", [tag("alias", *(tag("food", name=f) for f in order_foods(order)), name=order.name)
                              for order in self.row.all("order")]),
            block("levels", [block("level", [self.sublevel(level, tier) for tier in range(len(TIERS))])
                             for level in range(len(self.levels))]),
        ], cfg_ver=1, dish_cost=self.dish_cost, like_cost=self.like_cost, max_tips_level=2,
            spoons_exchange_rate=2 * self.dish_cost)

    def icons(self, city):
        def sprite(name, *layers):
            return tag("Sprite", *layers, Name=f"{city}_{self.index}/{name}", Size="150 150")

        def picture(item, option, **tint):
            # "art=PATH@SCALE" shows the kitchen's own drawing in menus and cards instead of the row's emoji.
            if option in item.options:
                path, scale = item.options[option].split("@")
                return tag("Layer", From=path, Scale=scale)
            return tag("Layer", Emoji=item.words[1], **tint)

        def part_layer(food, at):
            # A part drawn by the kitchen is shown as it stands there, smaller than the dish.
            if "art" in food.options:
                path, scale = food.options["art"].split("@")
                return tag("Layer", From=path, At=at, Scale=f"{0.4 * float(scale):g}")
            return tag("Layer", Emoji=food.words[1], At=at, Scale=0.4, Outline=3, OutlineColor="white")

        for item in self.row.all("food", "machine", "stand"):
            yield sprite(item.name, picture(item, "art"))
            if "burns" in item.options:
                yield sprite(item.options["burns"], picture(item, "burnt_art", Tint="#54443c"))
        for order in self.row.all("order"):
            parts = order.words[1:]
            yield sprite(order.name, tag("Layer", Emoji=order.parent.words[1], At="0 14", Scale=0.9), *(
                part_layer(self.foods[food], f"{48 * i - 24 * (len(parts) - 1)} -44") for i, food in enumerate(parts)))


# Done food waits this long on a plain machine before it burns, so a new player who looks away still saves it.
BURN_GRACE = 8


def machine_config(row):
    def milliseconds(seconds):
        return round(1000 * seconds) if seconds else None

    # Food burns twice the burn time after it went on, whatever the upgrade; the slowest level leaves the least.
    if row.numbers("burn") and 2 * sum(row.numbers("burn")) - row.numbers("seconds")[0] < BURN_GRACE:
        sys.exit(f"{row.name}: burn={sum(row.numbers('burn'))} leaves less than {BURN_GRACE} s between done and burnt")

    levels = itertools.zip_longest(row.numbers("seconds"), row.numbers("portions"))
    return tag("machine", *(tag("level", time=milliseconds(s), portions=p) for s, p in levels), name=row.name,
               kit=row.parent.name, overcook_base=milliseconds(sum(row.numbers("burn"))))


def food_configs(row):
    children = [tag("level", gold=gold) for gold in row.numbers("gold")]
    children += [tag("food", name=part) for part in row.options.get("from", "").split("+") if part]
    # A stage of a pan has no kit, as a burnt food has none, so that no order asks for a dish that holds it.
    kit = None if "stage" in row.words else row.parent.name
    yield tag("food", *children, name=row.name, kit=kit, in_order="ordered" in row.words or None)
    if "burns" in row.options:  # Without a kit, so that nobody orders it.
        yield tag("food", tag("food", name=row.name), name=row.options["burns"])


def dish_config(row):
    def layer(food, rivals):
        ignored = [tag("ignore_condition", food=rival) for rival in rivals if rival != food]
        return tag("layer", *([tag("ignore_conditions", *ignored)] if ignored else []), food=food)

    layers = [layer(food, choice.split("|")) for choice in row.words[3:] for food in choice.split("|")]
    return tag("dish", tag("layer", *layers, food=row.words[2]), name=row.name)


def build():
    files, terms, icons = {}, {}, []
    for city in map(read_city, sorted(HERE.glob("*.txt"))):
        kitchens = [Kitchen(row, index) for index, row in enumerate(city.all("region"))]
        config = block("city", [kitchen.config() for kitchen in kitchens], name=city.name, spoons_upgrade=True)
        files[f"Configs/Balance/CityConfig_{city.name}.xml"] = block("root", [config])
        terms[f"{city.name}_name"] = city.words[1]
        for kitchen in kitchens:
            terms[f"Cook/Regions/{city.name}/Region_{kitchen.index}"] = kitchen.row.name
            folder = f"Cook/UpgradesUI/Window_Machine_Info/Machines/{city.name}/Region_{kitchen.index}"
            terms |= {f"{folder}/{item.name}": item.words[2] for item in kitchen.row.all("food", "machine", "stand")}
            icons += kitchen.icons(city.name)
    files["texts/cities.terms.xml"] = block("Terms", [tag("Term", escape(text), key=key) for key, text in terms.items()],
                                            language="English")
    files["art/menu/sprites.xml"] = block("Sprites", icons, Folder="menu")
    return {CONTENT / path: NOTICE + text + "\n" for path, text in files.items()}


def main():
    for path, text in build().items():
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        if "--check" in sys.argv:
            sys.exit(f"{path} is out of date: run tools/cities/build.py")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
