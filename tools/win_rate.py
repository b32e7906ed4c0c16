#!/usr/bin/env python3
"""Plays every tier of every level of every kitchen that has a scene with `cook`, headless, and reports how often
each is won. A level that is never won is unwinnable for the cook and fails the run.

    tools/win_rate.py [--build build/dev] [--runs 3] [--jobs 2] [--only NewYork_1] [--levels 3 7] [--csv FILE]

A kitchen counts once `content/cooking/kitchen_scenes/<city>_<region>/` exists; its levels come from
`tools/cities/<City>.txt`, so new kitchens and levels are picked up without a change here.
"""
import argparse
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "content" / "cooking" / "kitchen_scenes"
CITIES = ROOT / "tools" / "cities"
TIERS = 3


def read_city(path):
    """Region index -> number of levels, in the table's order."""
    regions, current = [], None
    for line in path.read_text(encoding="utf-8").splitlines():
        word = line.split(maxsplit=1)[0] if line.strip() else ""
        if word == "region":
            regions.append(0)
            current = len(regions) - 1
        elif word == "level" and current is not None:
            regions[current] += 1
    return regions


def kitchens(only):
    """(city, region, level count) of each kitchen that has a scene."""
    tables = {p.stem.lower(): p for p in CITIES.glob("*.txt")}
    found = []
    for scene in sorted(SCENES.iterdir()):
        match = re.fullmatch(r"([a-z]+)_(\d+)", scene.name)
        if not scene.is_dir() or not match or match[1] not in tables:
            continue
        table = tables[match[1]]
        region = int(match[2])
        counts = read_city(table)
        if region >= len(counts):
            continue
        name = f"{table.stem}_{region}"
        if only and name not in only:
            continue
        found.append((table.stem, region, counts[region]))
    return found


def play(binary, city, region, level, tier, seed):
    """(won, fault): a loss has no fault; a crash or a logged error names its last line."""
    script = f"wait-for GameScene 60\nlevel {city} {region} {level} {tier}\ncook\nwait-for WinWindow 10\n"
    with tempfile.TemporaryDirectory(prefix="win-rate-") as data:
        run = subprocess.run(
            [binary, "--headless", "--data-dir", data, "--seed", str(seed), "--script", "-"],
            input=script, capture_output=True, text=True, timeout=600)
    if run.returncode == 0:
        return True, ""
    lines = [l for l in (run.stdout + run.stderr).splitlines() if l.strip()]
    last = lines[-1] if lines else f"exit {run.returncode}"
    # The end window did not come: the level was lost. Anything else is a fault of the game.
    lost = run.returncode == 1 and "'WinWindow' did not appear" in last
    if lost:
        return False, ""
    errors = [l for l in lines if "rror" in l]
    return False, errors[0] if errors else last


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/dev")
    parser.add_argument("--runs", type=int, default=3, help="seeds for each tier")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--only", nargs="*", help="kitchens such as NewYork_1")
    parser.add_argument("--levels", type=int, nargs="*", help="only these levels of each kitchen, from 0")
    parser.add_argument("--csv", help="also write the results here")
    args = parser.parse_args()
    binary = str((ROOT / args.build / "vorabell").resolve())
    if not os.access(binary, os.X_OK):
        sys.exit(f"{binary} is missing: build the game first")

    def levels(count):
        return [l for l in range(count) if args.levels is None or l in args.levels]

    jobs = [(c, r, l, t, s) for c, r, n in kitchens(args.only) for l in levels(n) for t in range(TIERS)
            for s in range(1, args.runs + 1)]
    if not jobs:
        sys.exit("no kitchen has a scene yet")
    started = time.monotonic()
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, binary, *job): job for job in jobs}
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            job = futures[future]
            results[job] = future.result()
            print(f"\r{done}/{len(jobs)}", end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)

    rows, unwinnable = [], []
    faults = [(job, why) for job, (_, why) in sorted(results.items()) if why]
    for city, region, count in kitchens(args.only):
        for level in levels(count):
            rates = []
            for tier in range(TIERS):
                won = [results[(city, region, level, tier, s)] for s in range(1, args.runs + 1)]
                wins = sum(1 for ok, _ in won if ok)
                rates.append(wins)
                if wins == 0:
                    unwinnable.append((city, region, level, tier))
            rows.append((city, region, level, rates))

    print(f"{'level':<16}" + "".join(f"{f'tier {t}':<8}" for t in range(TIERS)))
    for city, region, level, rates in rows:
        print(f"{f'{city} {region} {level}':<16}" + "".join(f"{f'{w}/{args.runs}':<8}" for w in rates))
    total = sum(sum(r) for *_, r in rows)
    print(f"won {total} of {len(jobs)} ({100 * total / len(jobs):.0f}%) in {time.monotonic() - started:.0f} s")
    if args.csv:
        with open(args.csv, "w", encoding="utf-8") as out:
            out.write("city,region,level," + ",".join(f"tier{t}" for t in range(TIERS)) + ",runs\n")
            for city, region, level, rates in rows:
                out.write(f"{city},{region},{level}," + ",".join(map(str, rates)) + f",{args.runs}\n")
    for (city, region, level, tier, seed), why in faults:
        print(f"fault: {city} {region} {level} tier {tier} seed {seed}: {why}")
    for city, region, level, tier in unwinnable:
        print(f"never won: {city} {region} {level} tier {tier}")
    return 1 if unwinnable or faults else 0


if __name__ == "__main__":
    sys.exit(main())
