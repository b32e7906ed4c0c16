#!/usr/bin/env python3
"""Plays the flower garden from a save with its lessons: up to the first flower in full bloom that the terrace's bed
takes, into the basket with the lesson on it, a second of that kind, the two planted in the bed, the order board's
lesson and a flower grown for an order; and prints the commands it sent as a play script.
Usage: garden_road.py PROGRAM DATA CLOCK

DATA is a data folder whose profile has the garden open (task 2250 done, its first lesson over); it is changed. CLOCK
is the --clock of the run, as in the play script's "# restart --clock ..." line. The first hour's play script holds
this output after its road; when the road or the garden changes, make a fresh save at the road's end and run this
again.

The choices are plain: merge any two alike flowers, merge supplies up to the level the shed asks for, tap the
producer of a supply the shed lacks, then seed bags and seed packets, and wait half an hour when nothing is left or
the energy has run out.
"""

import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ITEMS = {int(row["Key"]): row for row in json.loads((ROOT / "content/tables/Item.json").read_text())}
# The garden's four tools, by the chain of supplies that each gives.
PRODUCER_OF = {30000: 30361, 30030: 30391, 30060: 30421, 30090: 30451}
SEED_PACKETS = (30121, 30151, 30181, 30211, 30241, 30271, 30301, 30331)
SEED_BAGS = 30480
# Grown tulips, sunflowers and roses: two of one kind fill the bed.
BED_FLOWERS = (33154, 33184, 33124)


class Game:
    """The program on a script read from standard input; `tree` and `profile` answer on standard output."""

    def __init__(self, program, data, clock):
        self.process = subprocess.Popen(
            [program, "--headless", "--data-dir", data, "--seed", "5", "--clock", clock, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.sent = []

    def do(self, line):
        self.sent.append(line)
        self.process.stdin.write(line + "\n")

    def ask(self, what):
        self.process.stdin.write(what + "\n")
        answer = self.process.stdout.readline()
        if not answer:
            sys.exit("the game stopped after: " + " / ".join(self.sent[-4:]))
        return json.loads(answer)

    def tappable(self, suffix):
        return [o["path"] for o in self.ask("tree")["objects"] if o.get("tappable") and o["path"].endswith(suffix)]

    def close(self):
        self.process.stdin.close()
        return self.process.wait()


class Gardener:
    def __init__(self, game):
        self.game = game
        self.selected = None
        self.flowers_seen = 0

    def cells(self):
        profile = self.game.ask("profile")
        board = profile["DictBoardLocals"]["FlowerGarden"]["BoardItems"]
        cells = {}
        for x, column in enumerate(board):
            for y, cell in enumerate(column):
                # Items in bubbles, hidden or locked cannot be merged or tapped.
                free = cell and not cell.get("InsideBubble") and not cell.get("Visibility") and not cell.get("Lock")
                if free and cell.get("ItemType"):
                    cells[(x, y)] = cell["ItemType"]
        return profile, cells

    def shown(self, cell):
        return bool(self.game.tappable(f"/Items/Item{cell[0]}_{cell[1]}"))

    def tap(self, cell):
        if not self.shown(cell):
            return self.game.do("wait 1")
        name = f"Item{cell[0]}_{cell[1]}"
        # The first tap chooses an item, the next ones use it.
        if self.selected != cell:
            self.game.do(f"tap {name}")
            self.game.do("wait 0.5")
            self.selected = cell
        self.game.do(f"tap {name}")
        self.game.do("wait 1.5")

    def drag(self, source, target):
        if not (self.shown(source) and self.shown(target)):
            return self.game.do("wait 1")
        self.game.do(f"drag Item{source[0]}_{source[1]} Item{target[0]}_{target[1]}")
        self.game.do("wait 1")
        self.selected = target

    def deliverable(self):
        self.game.do("tap Orders")
        self.game.do("wait 2")
        slots = self.game.tappable("/Deliver")
        if slots:
            return slots[0].split("/")[-2]
        self.game.do("back")
        self.game.do("wait 1")
        return None

    def play(self, goal, steps=600):
        """Plays until `goal` (profile, cells) answers something, and returns that."""
        game = self.game
        for _ in range(steps):
            profile, cells = self.cells()
            if reached := goal(profile, cells):
                return reached
            if game.tappable("GuideDialog/Box/OK"):
                game.do("# The guide's word on what the last task opened.")
                game.do("tap GuideDialog/Box/OK")
                game.do("wait 1")
                continue
            if game.tappable("Dialog/Panel/Body/OK"):
                game.do("# Out of energy: it comes back with time.")
                for line in ["tap Dialog/Panel/Body/OK", "wait 1", "skip 30m", "wait 2"]:
                    game.do(line)
                continue
            if game.tappable("Factory0/Quest/Balloon/Submit"):
                game.do("tap Factory0/Quest/Balloon/Submit")
                game.do("wait 2.5")
                continue
            if game.tappable("Factory0/Product/Pile"):
                game.do("tap Factory0/Product/Pile")
                game.do("wait 2.5")
                continue
            if not self.step(profile["FlowerGardenLocal"]["2"][0]["4"], cells):
                game.do("skip 30m")
                game.do("wait 2")
        sys.exit(f"no goal within {steps} steps")

    def lesson_begun(self, profile, cells):
        return "FlowerCollect" in profile.get("LastPlayTutorialInfo", {})

    def grown_for_order(self, profile, cells):
        grown = [item for item in cells.values() if str(item).startswith("33") and "Merge" not in ITEMS[item]]
        if len(grown) == self.flowers_seen:
            return None
        self.flowers_seen = len(grown)
        return self.deliverable()

    def step(self, asked, cells):
        where = {}
        for cell, item in cells.items():
            where.setdefault(item, []).append(cell)
        for item, found in sorted(where.items()):
            row = ITEMS[item]
            if len(found) < 2 or "Merge" not in row:
                continue
            if row["Type"] in PRODUCER_OF:
                wanted = [ITEMS[a]["Level"] for a in asked if ITEMS[a]["Type"] == row["Type"]]
                if not wanted or row["Level"] >= max(wanted):
                    continue
                if item in asked and len(found) < 3 and row["Level"] == max(wanted):
                    continue
            self.drag(found[0], found[1])
            return True
        for item in asked:
            producer = PRODUCER_OF[ITEMS[item]["Type"]]
            if item not in where and producer in where:
                self.tap(where[producer][0])
                return True
        for item, found in sorted(where.items()):
            if ITEMS[item]["Type"] == SEED_BAGS or item in SEED_PACKETS:
                self.tap(found[0])
                return True
        return False


def main(program, data, clock):
    game = Game(program, data, clock)
    gardener = Gardener(game)
    for line in ["wait-for GameScene 60", "wait 3",
                 "# The lemon tree's task opened the garden; its button is on the terrace.", "tap GardenButton", "wait 3",
                 "# Seed bags, packets and merges up to a flower in full bloom that the terrace's bed takes."]:
        game.do(line)
    gardener.play(gardener.lesson_begun)
    game.do("wait 2")
    cells = gardener.cells()[1]
    flower = next(item for item in cells.values() if item in BED_FLOWERS)
    cell = next(at for at, item in cells.items() if item == flower)
    for line in ["expect /LastPlayTutorialInfo/FlowerCollect 0", f"drag Item{cell[0]}_{cell[1]} Basket", "wait 1.5",
                 "tap Tutorial/Mask", "wait 2", "tap FlowerCollect/Panel/Body/OK", "wait 3", "tap Tutorial/Mask",
                 "wait 1.5", "expect /LastPlayTutorialInfo {}", "# One flower is not enough for the bed yet.",
                 "tap ChangeObject/Panel/Body/Cancel", "wait 1.5", "tap GardenButton", "wait 3",
                 "# A second of that kind, grown or freed from a bubble, into the basket."]:
        game.do(line)
    gardener.selected = None
    cell = gardener.play(lambda profile, cells: next((at for at, item in cells.items() if item == flower), None))
    for line in [f"drag Item{cell[0]}_{cell[1]} Basket", "wait 1.5", "tap Home", "wait 3",
                 "# The bed by the fence, held to choose what grows in it.", "drag 100,700 500,700", "wait 2",
                 "hold Decor/2_FlowerBed 1.2", "wait-for ChangeObject/Panel 5", "wait 1"]:
        game.do(line)
    full = [o["path"].split("/")[-3] for o in game.ask("tree")["objects"]
            if "/Flowers/Flower" in o["path"] and o["path"].endswith("Count/Text") and o.get("text", "").startswith("2/2")]
    for line in [f"tap {full[0]}", "wait 1", "tap Confirm", "wait 3"]:
        game.do(line)
    planted = game.ask("profile")["MapData"]["MapSaveDatas"]["CH_Terrace"]["ChangeableObjDatas"]["2"]["DataKey"]
    game.do(f'expect /MapData/MapSaveDatas/CH_Terrace/ChangeableObjDatas/2/DataKey "{planted}"')
    for line in ["# The order board's lesson, then a flower grown for one of its orders.", "tap GardenButton", "wait 3",
                 "tap Orders", "wait 2", "tap Tutorial/Mask", "wait 1", "tap Tutorial/Mask", "wait 1",
                 "tap Tutorial/Mask", "wait 1.5", "tap Close", "wait 1"]:
        game.do(line)
    gardener.selected = None
    slot = gardener.play(gardener.grown_for_order)
    game.do(f"tap {slot}/Deliver")
    game.do("wait 2")
    orders = game.ask("profile")["FlowerBoardQuestLocal"]
    done = "true" if orders["Opened"]["_data"][0]["IsComplete"] else "false"
    game.do(f"expect /FlowerBoardQuestLocal/Opened/_data/0/IsComplete {done}")
    game.do(f"expect /FlowerBoardQuestLocal/SendCount {orders['SendCount']}")
    status = game.close()
    # Waits in a row add up, which reads better and plays the same.
    lines = []
    for line in game.sent:
        if line.startswith("wait ") and lines and lines[-1].startswith("wait "):
            total = float(lines[-1].split()[1]) + float(line.split()[1])
            lines[-1] = f"wait {total:g}"
        else:
            lines.append(line)
    print("\n".join(lines))
    return status


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) == 4 else __doc__)
