#!/usr/bin/env python3
"""Plays a long random run, as a restless player would, and shows whether memory levels off. Use the release build.

    tools/soak.py [--build build/release] [--rounds 16] [--steps 3000] [--seed 5]

From a new lobby, each round is `monkey STEPS` followed by `stats`. The table shows frames, objects, the heap the game
holds, the part of it that rasterised pictures take (a cache of their own, which empties itself when it outgrows
its pages) and the resident size after each round. What a run needs (kitchens, cached windows, a board full of
items) is taken in its first rounds; after that the rest of the heap must stay within a few megabytes.

That rest also rises and falls with what is on screen when a round ends: about a megabyte for each thousand live
objects, which swing between 4,000 and 12,000 over a run. So the verdict takes them out. Over the middle and last
thirds, a straight line through rest against objects gives the cost of an object; the run passes when the rest less
that cost, at most in its last third, exceeds the same in its middle third by at most MARGIN_MB. The plain
comparison, without objects taken out, is shown beside it.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARGIN_MB = 4
CLOCK = "2027-01-04T10:00:00"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--rounds", type=int, default=16)
    parser.add_argument("--steps", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=5)
    args = parser.parse_args()
    if args.rounds < 3:
        parser.error("--rounds must be at least 3, so that the run has a middle and an end")

    script = ["wait-for GameScene 60", "stats"] + [f"monkey {args.steps}", "stats"] * args.rounds
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.run([os.path.join(args.build, "vorabell"), "--headless", "--data-dir", data, "--seed",
                               str(args.seed), "--clock", CLOCK, "--script", "-"],
                              input="\n".join(script) + "\n", capture_output=True, text=True)
    rows = [json.loads(line) for line in game.stdout.splitlines() if line.startswith("{")]
    if game.returncode != 0 or len(rows) != args.rounds + 1:
        errors = [line for line in game.stderr.splitlines() if "rror" in line]
        sys.exit(f"the run failed (exit {game.returncode}): {errors[0] if errors else 'no error logged'}")

    print(f"{'round':>5}{'frames':>10}{'objects':>9}{'heap_mb':>9}{'pictures':>9}{'rest':>7}{'rss_mb':>8}")
    for number, row in enumerate(rows):
        row["rest"] = row["heap_mb"] - row["pictures_mb"]
        print(f"{number:>5}{row['frames']:>10.0f}{row['objects']:>9.0f}{row['heap_mb']:>9.1f}"
              f"{row['pictures_mb']:>9.1f}{row['rest']:>7.1f}{row['rss_mb']:>8.1f}")
    third = len(rows) // 3
    middle = max(row["rest"] for row in rows[third:2 * third])
    end = max(row["rest"] for row in rows[2 * third:])
    print(f"heap without pictures: {middle:.1f} MB at most in the middle third, {end:.1f} MB in the last")
    per_object = CostPerObject(rows[third:])
    for row in rows:
        row["settled"] = row["rest"] - per_object * row["objects"]
    settled_middle = max(row["settled"] for row in rows[third:2 * third])
    settled_end = max(row["settled"] for row in rows[2 * third:])
    print(f"less {per_object * 1000:.2f} MB for each thousand live objects: {settled_middle:.1f} MB at most in the "
          f"middle third, {settled_end:.1f} MB in the last")
    if settled_end > settled_middle + MARGIN_MB:
        sys.exit(f"the heap still rises: {settled_end - settled_middle:.1f} MB more in the last third of the run")


def CostPerObject(rows):
    """The slope of the least-squares line through rest against objects; none when the objects never change."""
    count = len(rows)
    mean_objects = sum(row["objects"] for row in rows) / count
    mean_rest = sum(row["rest"] for row in rows) / count
    spread = sum((row["objects"] - mean_objects) ** 2 for row in rows)
    if spread == 0:
        return 0.0
    return sum((row["objects"] - mean_objects) * (row["rest"] - mean_rest) for row in rows) / spread


if __name__ == "__main__":
    main()
