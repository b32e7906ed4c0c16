#!/usr/bin/env python3
"""Kills the game at every write of a paying or rewarding path, starts it again, and checks that what was paid or
won is granted exactly once.

    tools/crash_test.py [PATH...] [--all] [--ci] [--action-only] [--program FILE] [-j N] [--points 5,100-120]

A path is a row of tests/crash/paths.toml: setup scripts, run once on a fresh data folder; an action script that
pays or wins once; a restart script that boots, lets pending work replay, and prints `profile`; and what to check.
The values before are what the restart reads on the prepared folder, the values after what it reads after the
whole action. The action is first played through with --count-writes, which gives its writes N. Then for each kill
point k in 1..N a copy of the prepared folder plays the action with --crash-at-write k (the process ends as
`kill -9` would, just before its k-th write), the restart (and a reclaim, where the row has one) runs on what is
left, and its profile is judged:

- every receipt that the local payment service issued (services.db, `payments`) is in the profile's
  `GrantedTransactions`, once;
- each watched value is the one before the action or the one after it; never past the after value (doubled), never
  some of the grant without the rest, never a receipt without the grant (lost).

--ci walks only the rows marked `ci`, and of each only the kill points from the action script's `writes` line
onward where the write moves to another file: the points between one store's commit and the next store's.
--action-only walks all the kill points from that line on.
"""


import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import tomllib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCRIPTS = ROOT / "tests" / "crash"
DEFAULT_OPTIONS = ["--seed", "1", "--clock", "2027-01-04T10:00:00"]
GRANTED = "/PurchaseData/GrantedTransactions"
RUN_SECONDS = 300
SHOWN_FAULTS = 8


class Broken(Exception):
    """The path itself does not run as it should, so its kill points say nothing."""


def pointer(document, path):
    for part in path.split("/")[1:]:
        part = part.replace("~1", "/").replace("~0", "~")
        if isinstance(document, list):
            document = document[int(part)] if part.isdigit() and int(part) < len(document) else None
        elif isinstance(document, dict):
            document = document.get(part)
        else:
            return None
    return document


class Watch:
    """One value that the action changes: a JSON pointer of the profile, a pattern's group in a text there or the
    length of a list there; or the first cell of a query of the local services' store, where they keep a mark."""

    def __init__(self, spec):
        if isinstance(spec, str):
            spec = {"pointer": spec}
        self.pointer = spec.get("pointer")
        self.sql = spec.get("sql")
        self.match = re.compile(spec["match"]) if "match" in spec else None
        self.length = spec.get("length", False)
        # What a value reads as where it is not written yet, such as a town's gold before its first level.
        self.missing = spec.get("missing")
        # A mark says the reward was taken or its price paid; the rest is what it grants.
        self.role = spec.get("role", "grant")
        self.name = (self.pointer or f"services.db: {self.sql}") + (f" ~ {spec['match']}" if self.match else "") + (
            " (length)" if self.length else "")

    def read(self, profile, folder):
        if self.sql:
            rows = query(folder, self.sql)
            return rows[0][0] if rows else self.missing
        value = pointer(profile, self.pointer)
        if self.length:
            return len(value) if isinstance(value, (list, dict, str)) else None
        if self.match is None:
            return self.missing if value is None else value
        found = self.match.search(value) if isinstance(value, str) else None
        if not found:
            return self.missing
        text = found.group(1) if found.groups() else found.group(0)
        return int(text) if re.fullmatch(r"-?\d+", text) else text


class Path:
    def __init__(self, name, row):
        self.name = name
        setup = row.get("setup", [])
        # A setup is a script, or {script = ..., options = ...} where one of them plays on another day.
        self.setups = [(SCRIPTS / entry, []) if isinstance(entry, str) else
                       (SCRIPTS / entry["script"], entry.get("options", "").split())
                       for entry in ([setup] if isinstance(setup, str) else setup)]
        self.action = SCRIPTS / row["action"]
        self.restart = SCRIPTS / row.get("restart", "restart.play")
        # {scripts} in options is this folder, where a row keeps the files that its options name.
        options = row.get("options", "").replace("{scripts}", str(SCRIPTS)).split()
        self.options = DEFAULT_OPTIONS + options
        self.setup_options = self.options + row.get("setup_options", "").split()
        self.restart_options = self.options + row.get("restart_options", "").split()
        self.reclaim = SCRIPTS / row["reclaim"] if "reclaim" in row else None
        self.watches = [Watch(spec) for spec in row.get("watch", [])]
        self.receipts = row.get("receipts", False)
        self.ci = row.get("ci", False)
        self.ci_points = row.get("ci_points", 16)
        self.known = row.get("known", "")

    def start_again(self, program, folder, reclaim=True):
        """Plays the restart, and the reclaim after it; answers the last profile and any failure."""
        restarted = run(program, folder, self.restart, self.restart_options)
        profile = last_profile(restarted)
        if restarted.returncode != 0 or profile is None:
            return None, f"the restart failed (status {restarted.returncode}):\n{tail(restarted)}"
        if not (reclaim and self.reclaim):
            return profile, None
        # Whether or not there is anything left to claim: a tap on nothing fails, and the game still saves. A reclaim
        # that got to its end has read the profile; one that stopped changed nothing since the restart's.
        reclaimed = last_profile(run(program, folder, self.reclaim, self.restart_options))
        return reclaimed or profile, None


def load_paths():
    with open(SCRIPTS / "paths.toml", "rb") as table:
        return {name: Path(name, row) for name, row in tomllib.load(table).items()}


def run(program, folder, script, options, extra=()):
    command = [program, "--headless", "--data-dir", str(folder), "--script", str(script), *options, *extra]
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=RUN_SECONDS, errors="replace")
    except subprocess.TimeoutExpired as timeout:
        return subprocess.CompletedProcess(command, "timeout", timeout.stdout or "", timeout.stderr or "")


def last_profile(result):
    for line in reversed(result.stdout.splitlines()):
        if line.startswith("{"):
            return json.loads(line)
    return None


def tail(result):
    return "\n".join(("    " + line) for line in result.stderr.splitlines()[-6:])


def query(folder, sql):
    """The rows of a query of the local services' store; none where it has no such table."""
    path = pathlib.Path(folder, "services.db")
    if not path.exists():
        return []
    # A copy, so that reading leaves the folder as the game left it.
    with tempfile.TemporaryDirectory() as scratch:
        for suffix in ("", "-wal"):
            if pathlib.Path(str(path) + suffix).exists():
                shutil.copy(str(path) + suffix, f"{scratch}/services.db{suffix}")
        connection = sqlite3.connect(f"{scratch}/services.db")
        try:
            return connection.execute(sql).fetchall()
        except sqlite3.DatabaseError:
            return []
        finally:
            connection.close()


def receipts(folder):
    """The transactions that the payment service accepted, by token."""
    return dict(query(folder, "SELECT token, transaction_id FROM payments"))


def numeric(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


class Walk:
    """One path's prepared folder, its writes and the values before and after, and the judgement of each kill."""

    def __init__(self, path, program, work, keep):
        self.path, self.program, self.keep = path, program, keep
        self.work = pathlib.Path(tempfile.mkdtemp(prefix=f"{path.name}-", dir=work))
        self.prepared = self.work / "prepared"
        self.prepared.mkdir()
        for script, options in path.setups:
            setup = run(program, self.prepared, script, path.setup_options + options)
            if setup.returncode != 0:
                raise Broken(f"the setup {script.name} failed (status {setup.returncode}):\n{tail(setup)}")
        self.old_receipts = receipts(self.prepared)
        # The values before are those that a restart reads, as after every kill.
        unchanged = self.copy("unchanged")
        profile, failure = path.start_again(program, unchanged, reclaim=False)
        if failure:
            raise Broken(f"after the setup, {failure}")
        self.before = [watch.read(profile, unchanged) for watch in path.watches]
        shutil.rmtree(unchanged)

        counted = self.copy("counted")
        result = run(program, counted, path.action, path.options, ["--count-writes"])
        totals = [int(line.split()[1]) for line in result.stdout.splitlines() if re.fullmatch(r"writes \d+", line)]
        if result.returncode != 0 or not totals:
            raise Broken(f"the action failed (status {result.returncode}):\n{tail(result)}")
        self.writes = totals[-1]
        self.mark = totals[0] if len(totals) > 1 else 0
        self.labels = {}
        for line in result.stderr.splitlines():
            if found := re.fullmatch(r"Write (\d+): (.*)", line):
                self.labels[int(found.group(1))] = found.group(2).replace(str(counted) + "/", "")
        profile, failure = path.start_again(program, counted, reclaim=False)
        if failure:
            raise Broken(f"after the whole action, {failure}")
        self.after = [watch.read(profile, counted) for watch in path.watches]
        if path.reclaim and (again := last_profile(run(program, counted, path.reclaim, path.restart_options))):
            if [watch.read(again, counted) for watch in path.watches] != self.after:
                raise Broken("with no kill at all, the reclaim pays again")
        if self.before == self.after:
            raise Broken("the action changes none of the watched values")
        verdict = self.judge(counted, profile)
        if verdict:
            raise Broken(f"the whole action, with no kill, is judged {verdict[0]}: " + "; ".join(verdict[1]))
        # A reclaim that cannot claim where the reward still waits (a window in its way, no `profile` at its end)
        # would pass every kill point without looking: killed at the action's first point, the restart and the
        # reclaim must pay.
        self.blind_reclaim = False
        if path.reclaim:
            first = self.copy("first")
            run(program, first, path.action, path.options, ["--crash-at-write", str(self.mark + 1)])
            restarted = last_profile(run(program, first, path.restart, path.restart_options))
            claimed = last_profile(run(program, first, path.reclaim, path.restart_options))
            if restarted is None or claimed is None or [watch.read(claimed, first) for watch in path.watches] == [
                    watch.read(restarted, first) for watch in path.watches]:
                self.blind_reclaim = True
                print(f"{path.name}: warning: {path.reclaim.name} claims nothing after a kill at the action's first "
                      "point, so it cannot find a reward paid twice", flush=True)
            shutil.rmtree(first)
        self.paid = len(self.new_receipts(counted))
        if path.receipts and self.paid == 0:
            raise Broken("the action paid for nothing: the payment service issued no receipt")
        shutil.rmtree(counted)

    def copy(self, name):
        target = self.work / name
        shutil.copytree(self.prepared, target, symlinks=True)
        return target

    def new_receipts(self, folder):
        return {token: id for token, id in receipts(folder).items() if token not in self.old_receipts}

    def points(self, ci, chosen, action_only=False):
        if chosen:
            return [k for k in chosen if 1 <= k <= self.writes]
        if not ci:
            return list(range(self.mark + 1 if action_only else 1, self.writes + 1))

        # Where one store's writes end and another's begin, from the mark on; thinned evenly to the row's limit.
        def file_of(k):
            return self.labels.get(k, "").split(" ")[-1]

        first = self.mark + 1
        points = [k for k in range(first, self.writes + 1) if k == first or file_of(k) != file_of(k - 1)]
        limit = self.path.ci_points
        if len(points) > limit:
            points = [points[i * len(points) // limit] for i in range(limit)]
        return points

    def kill_at(self, k):
        """Returns None when the kill point is safe, else (kind, faults)."""
        folder = self.work / f"k{k}"
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(self.prepared, folder, symlinks=True)
        verdict = self.play_killed(folder, k)
        if not (verdict and self.keep):
            shutil.rmtree(folder, ignore_errors=True)
        return verdict

    def play_killed(self, folder, k):
        killed = run(self.program, folder, self.path.action, self.path.options, ["--crash-at-write", str(k)])
        if killed.returncode != -9:
            return "broken", [f"the action was not killed (status {killed.returncode}):\n{tail(killed)}"]
        profile, failure = self.path.start_again(self.program, folder)
        if failure:
            return "broken", [failure]
        return self.judge(folder, profile)

    def judge(self, folder, profile):
        lost, doubled = [], []
        granted = pointer(profile, GRANTED) or []
        for id in sorted({id for id in granted if granted.count(id) > 1}):
            doubled.append(f"{id} is granted {granted.count(id)} times")
        paid = self.new_receipts(folder)
        for id in paid.values():
            if id not in granted:
                lost.append(f"receipt {id} paid, not in GrantedTransactions")

        states = []
        for watch, before, after in zip(self.path.watches, self.before, self.after):
            now = watch.read(profile, folder)
            if before == after:
                if now != before:
                    lost.append(f"{watch.name} is {now}, was {before} and should stay so")
                continue
            if now == after:
                states.append((watch, "after"))
            elif now == before:
                states.append((watch, "before"))
            elif numeric(now) and numeric(before) and numeric(after) and (now - after) * (after - before) > 0:
                doubled.append(f"{watch.name} is {now}: before {before}, after {after}")
            else:
                lost.append(f"{watch.name} is {now}: neither before ({before}) nor after ({after})")
        done = [w.name for w, state in states if state == "after"]
        undone = [w.name for w, state in states if state == "before"]
        grants_done = any(w.role == "grant" for w, state in states if state == "after")
        marks_undone = any(w.role == "mark" for w, state in states if state == "before")
        if done and undone and grants_done and marks_undone:
            # Kept without its mark or its price: the next claim or purchase pays it again.
            doubled.append(f"granted, not marked: {', '.join(done)} changed, {', '.join(undone)} did not")
        elif done and undone:
            lost.append(f"granted in part: {', '.join(done)} changed, {', '.join(undone)} did not")
        elif self.path.receipts and paid and undone:
            lost.append(f"paid, never granted: {', '.join(undone)} as before")
        elif self.path.receipts and not paid and done:
            doubled.append(f"granted with no receipt: {', '.join(done)}")
        if doubled:
            return "doubled", doubled + lost
        if lost:
            return "lost", lost
        return None

    def label(self, k):
        return self.labels.get(k, "?")


def prepare(path, program, work, keep):
    try:
        return Walk(path, program, work, keep)
    except Broken as fault:
        print(f"{path.name}: broken: {fault}", flush=True)
        return None


def report(walk, results, ci, keep):
    """Prints one path's figures and first faults; answers whether it passes."""
    path = walk.path
    counts = {kind: sorted(k for k, v in results.items() if v and v[0] == kind)
              for kind in ("lost", "doubled", "broken")}
    print(f"{path.name}: {len(results)} kill points tried of {walk.writes} writes (the action's from "
          f"{walk.mark + 1}), {len(counts['lost'])} lost, {len(counts['doubled'])} doubled"
          + (f", {len(counts['broken'])} broken" if counts["broken"] else "")
          + (", and its reclaim claimed nothing after a kill at the first point" if walk.blind_reclaim else ""),
          flush=True)
    shown = 0
    for k in sorted(k for k, v in results.items() if v):
        if shown == SHOWN_FAULTS:
            print(f"  and {sum(map(len, counts.values())) - shown} more", flush=True)
            break
        kind, faults = results[k]
        print(f"  {kind} at {k} (before {walk.label(k)}): " + "; ".join(faults), flush=True)
        shown += 1
    if not keep:
        shutil.rmtree(walk.work, ignore_errors=True)
    faulty = any(counts.values())
    if ci and path.known and not counts["broken"]:
        # A fault that is known and not mended yet keeps the check green; its mending is news to pass on.
        gone = f"  its known fault was not met here: walk {path.name} in full, and drop `known` if it is clean"
        print(f"  known: {path.known}" if faulty else gone, flush=True)
        return True
    return not faulty


def walk_all(paths, program, work, ci, chosen, jobs, keep, show_writes, action_only):
    """Prepares the paths side by side, then plays all their kill points in one pool."""
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        walks = list(pool.map(lambda path: prepare(path, program, work, keep), paths))
        passed = all(walks)
        walks = [walk for walk in walks if walk]
        if show_writes:
            for walk in walks:
                for k in range(walk.mark + 1, walk.writes + 1):
                    print(f"{walk.path.name} {k}: {walk.label(k)}")
            return passed
        jobs_of = {
            walk.path.name: [(k, pool.submit(walk.kill_at, k)) for k in walk.points(ci, chosen, action_only)]
            for walk in walks
        }
        for walk in walks:
            results = {k: job.result() for k, job in jobs_of[walk.path.name]}
            passed = report(walk, results, ci, keep) and passed
    tried = sum(len(jobs) for jobs in jobs_of.values())
    print(f"{tried} kill points in {time.monotonic() - started:.0f} s", flush=True)
    return passed


def parse_points(text):
    points = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        points.extend(range(int(first), int(last or first) + 1))
    return points


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("paths", nargs="*", help="rows of tests/crash/paths.toml")
    parser.add_argument("--all", action="store_true", help="every row, every kill point")
    parser.add_argument("--ci", action="store_true", help="the rows marked ci, at their stores' boundaries")
    parser.add_argument("--program", default=str(ROOT / "build" / "dev" / "vorabell"))
    parser.add_argument("-j", "--jobs", type=int, default=3, help="games at once (3)")
    parser.add_argument("--points", type=parse_points, help="only these kill points, such as 5,100-120")
    parser.add_argument("--keep", help="work in this folder and leave it behind")
    parser.add_argument("--action-only", action="store_true", help="only the kill points from the `writes` line on")
    parser.add_argument("--list", action="store_true", help="name the rows and quit")
    parser.add_argument("--writes", action="store_true", help="number each path's writes from its mark on, and quit")
    arguments = parser.parse_args()

    paths = load_paths()
    if arguments.list:
        for name, path in paths.items():
            print(f"{name}{' (ci)' if path.ci else ''}: {path.action.name}")
        return 0
    unknown = [name for name in arguments.paths if name not in paths]
    if unknown:
        parser.error(f"no such path: {', '.join(unknown)}; there are {', '.join(paths)}")
    if arguments.all or not (arguments.paths or arguments.ci):
        chosen = list(paths.values())
    elif arguments.ci and not arguments.paths:
        chosen = [path for path in paths.values() if path.ci]
    else:
        chosen = [paths[name] for name in arguments.paths]
    ci = arguments.ci and not arguments.all

    work = arguments.keep or tempfile.mkdtemp(prefix="crash-test-")
    os.makedirs(work, exist_ok=True)
    try:
        passed = walk_all(chosen, arguments.program, work, ci, arguments.points, arguments.jobs, bool(arguments.keep),
                          arguments.writes, arguments.action_only)
    finally:
        if not arguments.keep:
            shutil.rmtree(work, ignore_errors=True)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
