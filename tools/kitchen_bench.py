#!/usr/bin/env python3
"""Measures what a kitchen costs: `cook` plays the last level of each kitchen, in its hardest tier, headless, and
the run is held against the frame budget. Measure on the release build.

    tools/kitchen_bench.py [--build build/release] [--only NewYork_1] [--seed 1]

A kitchen passes when its frames' logic stays within 2 ms at the 99th percentile, no screen of its play needs more
than 100 draw calls, and its level runs at least 50 times faster than real time. The busiest kitchen is the one
with the most objects on its screen; it is named at the end, and every kitchen is held to the same budget.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

from win_rate import ROOT, TIERS, kitchens

LOGIC_MS_P99 = 2.0
DRAW_CALLS = 100
SPEED = 50
# Stats are taken this often during play, since draw calls are those of the screen at that moment.
SAMPLE_SECONDS = 10
FRAME_SECONDS = 1 / 60


def run(binary, city, region, level, seed, data):
    """The figures of one played level, or None and the fault."""
    script = ["wait-for GameScene 60", f"level {city} {region} {level} {TIERS - 1}", "stats-reset", "stats"]
    # `cook` returns at once once the level is over, so a generous number of samples costs nothing.
    script += [f"cook {SAMPLE_SECONDS}", "stats"] * (900 // SAMPLE_SECONDS)
    game = subprocess.Popen([binary, "--headless", "--data-dir", data, "--seed", str(seed), "--script", "-"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    game.stdin.write("\n".join(script) + "\n")
    game.stdin.close()
    samples = []
    # Each answer is flushed as its command ends, so its arrival times the play between two of them.
    for line in game.stdout:
        if line.startswith("{"):
            samples.append((time.monotonic(), json.loads(line)))
    errors = [l for l in game.stderr.read().splitlines() if "rror" in l]
    if game.wait() != 0 or len(samples) < 2:
        return None, errors[0] if errors else f"exit {game.returncode}"
    # The samples after the level ended add nothing but their own cost.
    playing = [s for i, s in enumerate(samples) if i == 0 or s[1]["frames"] != samples[i - 1][1]["frames"]]
    (started, first), (ended, last) = playing[0], playing[-1]
    seconds = (last["frames"] - first["frames"]) * FRAME_SECONDS
    return {
        "logic_ms_p99": last["logic_ms_p99"],
        "logic_ms_max": last["logic_ms_max"],
        "draw_calls": max(s["draw_calls"] for _, s in playing[1:]),
        "objects": max(s["objects"] for _, s in playing[1:]),
        "game_s": seconds,
        "speed": seconds / max(ended - started, 1e-6),
    }, ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--only", nargs="*", help="kitchens such as NewYork_1")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    binary = str((ROOT / args.build / "vorabell").resolve())
    if not os.access(binary, os.X_OK):
        sys.exit(f"{binary} is missing: build the game first")

    print(f"{'kitchen':<12}{'level':>6}{'p99 ms':>9}{'max ms':>9}{'draws':>7}{'objects':>9}{'game s':>8}{'speed':>8}")
    failed, busiest = [], None
    for city, region, count in kitchens(args.only):
        name = f"{city}_{region}"
        with tempfile.TemporaryDirectory(prefix="kitchen-bench-") as data:
            figures, fault = run(binary, city, region, count - 1, args.seed, data)
        if not figures:
            print(f"{name:<12}{count - 1:>6}  fault: {fault}")
            failed.append(name)
            continue
        f = figures
        print(f"{name:<12}{count - 1:>6}{f['logic_ms_p99']:>9.3f}{f['logic_ms_max']:>9.2f}{f['draw_calls']:>7.0f}"
              f"{f['objects']:>9.0f}{f['game_s']:>8.0f}{f['speed']:>7.0f}x")
        if f["logic_ms_p99"] > LOGIC_MS_P99 or f["draw_calls"] > DRAW_CALLS or f["speed"] < SPEED:
            failed.append(name)
        if not busiest or f["objects"] > busiest[1]:
            busiest = (name, f["objects"])
    if busiest:
        print(f"busiest: {busiest[0]} ({busiest[1]:.0f} objects)")
    print(f"budget: logic p99 <= {LOGIC_MS_P99} ms, draw calls <= {DRAW_CALLS}, speed >= {SPEED}x real time")
    for name in failed:
        print(f"over budget: {name}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
