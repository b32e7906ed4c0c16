#!/usr/bin/env python3
"""Random play from saves along the first hour's road: each save is the data folder that tests/play/first_hour.play
leaves when it is cut short at one of the points below. From a copy of a save, a run plays `monkey N` with its own
seed, then must find its way back to the lobby with the back key and taps. A run fails on a crash, a failed command,
a sanitizer's report, an unexpected error in the log, or a screen that it cannot leave.

    tools/monkey_road.py FOLDER [--program build/sanitize/vorabell] [--save-program build/dev/vorabell]
                         [--steps 5000] [--seeds 2] [--jobs 2] [--only tale diner] [--fresh]

FOLDER/saves holds the saves, made once (again with --fresh); FOLDER/runs holds a folder for each run, with its log,
its answers and a screenshot of where it ended. Saves need no sanitizer, so the quicker build makes them.
"""
import argparse
import concurrent.futures
import datetime
import importlib.util
import json
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ROAD = ROOT / "tests" / "play" / "first_hour.play"

# Where the road is cut: after the given occurrence of a line of the script that starts so.
CUTS = [
    ("tale", "wait-for Tutorial/Finger 10", 1),  # the opening tale told, its finger on the cook button
    ("first_kitchen", "wait-for GameScene 30", 1),  # back from the first level, before its lesson
    ("first_board", "expect /DialogueData/CompletedOneTime/0 10101", 1),  # the board's guide is due
    ("level_up", "expect /Quest/Completed/4 1050", 1),  # the first level-up collected
    ("diner", "expect /Quest/Completed/10 1110", 1),  # the diner's last key won
    ("garden_lesson", "tap GardenButton", 1),  # inside the flower garden's first lesson
    ("quest_2250", "expect /Quest/Completed/16 2250", 1),  # the lemon tree planted, the garden open
    ("road_end", "expect /FlowerBoardQuestLocal/SendCount", 1),  # a flower bed chosen and an order delivered
]

# Buttons that close what covers the lobby, tried before the back key, in this order.
EXITS = ["Great", "Claim", "Collect", "Skip", "Close", "Map", "Home", "Back", "OK", "Ok", "Cancel", "Continue", "No",
         "OptionTemplate"]
LOBBY = "RegionalButton"
MIDDLE = "270,480"
ENDING_STEPS = 40

SANITIZERS = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer")


def load_runner():
    spec = importlib.util.spec_from_file_location("play_runner", ROOT / "tests" / "play" / "run.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


RUNNER = load_runner()


def cut_lines(lines, text, occurrence):
    seen = 0
    for number, line in enumerate(lines):
        seen += line.strip().startswith(text)
        if seen == occurrence:
            return lines[: number + 1]
    sys.exit(f"{ROAD.name} no longer has a line '{text}...' {occurrence} times: move the cut")


def clock_of(lines):
    """The clock that the last run of a script starts at."""
    common = [word for line in lines if line.startswith("# options:") for word in shlex.split(line)[2:]]
    options = RUNNER.DEFAULTS + common + list(RUNNER.stages(lines))[-1][0]
    return [options[at + 1] for at, word in enumerate(options) if word == "--clock"][-1]


def make_save(program, saves, name, lines):
    folder = saves / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    with open(folder / "log", "w") as log:
        status = RUNNER.play(program, ROAD.name, lines, str(folder), log)
    if status != 0:
        return f"{name}: the road failed before its cut (exit {status}, see {folder / 'log'})"
    (folder / "clock").write_text(clock_of(lines))
    return None


class Game:
    """The program driven line by line through standard input, so that the ending can look before it taps."""

    def __init__(self, command, folder, environment):
        self._err = open(folder / "err", "w")
        self._out = open(folder / "out", "w")
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._err,
                                        text=True, env=environment)

    def send(self, line):
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            pass  # the game has ended, and its status tells why

    def ask(self, line):
        """The answer to a command that prints one line, or None once the game has ended."""
        self.send(line)
        answer = self.process.stdout.readline()
        self._out.write(answer)
        return answer or None

    def finish(self):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        self._out.write(self.process.stdout.read())
        status = self.process.wait()
        self._err.close()
        self._out.close()
        return status


def pick_exit(tree):
    """A button that leads out, at the middle of where the tree shows it; else None, for the back key."""
    found = {}
    for entry in tree["objects"]:
        name = entry["path"].rsplit("/", 1)[-1]
        if entry["tappable"] and name in EXITS and name not in found:
            x, y, width, height = entry["rect"]
            found[name] = f"{x + width // 2},{y + height // 2}"
    return next((found[name] for name in EXITS if name in found), None)


def is_lobby(tree):
    return tree["scene"] == "GameScene" and any(
        entry["tappable"] and entry["path"].rsplit("/", 1)[-1] == LOBBY for entry in tree["objects"])


def come_home(game):
    """Back to the lobby within a few steps: a button that closes what is in front, a level played to its end, a tap
    on a screen that waits for any tap, and else the back key."""
    last, action, cooked = None, None, False
    for _ in range(ENDING_STEPS):
        answer = game.ask("tree")
        if answer is None:
            return "the game ended while it was looking for the lobby"
        tree = json.loads(answer)
        if is_lobby(tree):
            game.send(f"wait-for {LOBBY} 5")
            return None if game.ask("stats") else f"the lobby's {LOBBY} did not show"
        exit_point = pick_exit(tree)
        seen = [entry["path"] for entry in tree["objects"]]
        if exit_point:
            action = exit_point
            game.send(f"tap {exit_point}")
        elif tree["scene"].startswith("Kitchen_") and not cooked:
            # A level in play ends by being played, as a player would leave it; its end window has a way out.
            action = "cook"
            game.send("cook 300")
            cooked = True
        elif not any(entry["tappable"] for entry in tree["objects"]) and not (seen == last and action == MIDDLE):
            # A dialogue or a notice that any tap moves on.
            action = MIDDLE
            game.send(f"tap {MIDDLE}")
        else:
            action = "back"
            game.send("back")
        game.send("wait 1.5")
        last = seen
    return f"no way back to the lobby from {tree['scene']} in {ENDING_STEPS} steps"


def run(program, saves, runs, name, seed, steps):
    folder = runs / f"{name}-{seed}"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    shutil.copytree(saves / name / "data", folder / "data")
    clock = datetime.datetime.fromisoformat((saves / name / "clock").read_text()) + datetime.timedelta(hours=3)
    command = [program, "--headless", "--data-dir", str(folder / "data"), "--seed", str(seed),
               "--clock", clock.isoformat(), "--script", "-"]
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=1", UBSAN_OPTIONS="print_stacktrace=1")
    game = Game(command, folder, environment)
    fault = None
    for line in ["wait-for GameScene 90", "wait 3", f"monkey {steps}"]:
        game.send(line)
    if game.ask("stats") is None:
        fault = "the monkey's run ended the game"
    else:
        fault = come_home(game)
    game.send(f"shot {folder / 'end.png'}")
    status = game.finish()
    log = (folder / "err").read_text(errors="replace")
    if SANITIZERS.search(log):
        fault = "a sanitizer's report"
    elif status == 2:
        fault = "unexpected errors in the log"
    elif status != 0:
        fault = fault or f"exit status {status}"
    return name, seed, fault, folder


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--program", default=ROOT / "build" / "sanitize" / "vorabell")
    parser.add_argument("--save-program", default=ROOT / "build" / "dev" / "vorabell")
    parser.add_argument("--steps", type=int, default=5000)
    parser.add_argument("--seeds", type=int, default=2, help="runs from each save")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--only", nargs="+", help="the saves to run from")
    parser.add_argument("--fresh", action="store_true", help="make the saves again")
    arguments = parser.parse_args()

    lines = ROAD.read_text().splitlines()
    cuts = [(name, cut_lines(lines, text, occurrence)) for name, text, occurrence in CUTS]
    if arguments.only:
        cuts = [(name, cut) for name, cut in cuts if name in arguments.only]
    saves, runs = arguments.folder / "saves", arguments.folder / "runs"
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        missing = [(name, cut) for name, cut in cuts if arguments.fresh or not (saves / name / "clock").exists()]
        failures = [fault for fault in pool.map(lambda cut: make_save(arguments.save_program, saves, *cut), missing)
                    if fault]
        if failures:
            sys.exit("\n".join(failures))
        print(f"{len(cuts)} saves in {saves}", flush=True)
        # Seeds are numbered along the road, so that every run has its own and keeps it under --only.
        order = [name for name, _, _ in CUTS]
        jobs = [(name, order.index(name) * arguments.seeds + n + 1) for name, _ in cuts for n in range(arguments.seeds)]
        results = pool.map(lambda job: run(arguments.program, saves, runs, *job, arguments.steps), jobs)
        failed = 0
        for name, seed, fault, folder in results:
            print(f"{name} seed {seed}: {fault or 'ok'}" + (f" ({folder})" if fault else ""), flush=True)
            failed += fault is not None
    print(f"{len(jobs) - failed} of {len(jobs)} runs passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
