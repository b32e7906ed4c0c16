#!/usr/bin/env python3
"""Plays a script headless in a fresh data folder. Usage: run.py PROGRAM SCRIPT

"# options: ..." in the script adds options to every run. "# after: first_hour" starts the script from the data folder
that first_hour.play leaves before its last run (the first hour played by taps, not a patched profile); it is made
once for each build of the program and kept beside it. "run.py PROGRAM --after-first-hour DIR" leaves a copy in DIR. "# restart ..." quits, then starts the program again on the
same data folder, with any options that follow it. "# shell: ..." runs a command before the run that it stands in, in
the scratch folder, which holds "data" and which options call {folder}; $PLAY is the folder of the scripts. Screenshots with relative names land in the working folder.
"""

import fcntl
import hashlib
import os
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile

DEFAULTS = ["--seed", "1", "--clock", "2027-01-04T10:00:00"]
SHELL_ENV = {**os.environ, "PLAY": str(pathlib.Path(__file__).resolve().parent)}


def stages(lines):
    """Yields the options and the text of each run, padded so that line numbers stay those of the file."""
    options, start = [], 0
    for number, line in enumerate(lines + ["# restart"]):
        if line.split()[:2] == ["#", "restart"]:
            yield options, "\n" * start + "\n".join(lines[start:number])
            options, start = shlex.split(line)[2:], number + 1


ROAD = pathlib.Path(__file__).resolve().parent / "first_hour.play"


def road_to_last_run(lines):
    """The first hour's script without its last run, a bout of random play."""
    last = max(number for number, line in enumerate(lines) if line.split()[:2] == ["#", "restart"])
    return lines[:last]


def after_first_hour(program):
    """The data folder at the end of the first hour, made once for this program and this road; a copy is the start."""
    program = pathlib.Path(program).resolve()
    lines = road_to_last_run(ROAD.read_text().splitlines())
    digest = hashlib.sha256(program.read_bytes() + "\n".join(lines).encode())
    # The content that the program reads: the checkout's, and what its build derived.
    for folder in [ROAD.parent.parent / "content", program.parent / "calendar", program.parent / "sounds"]:
        for path in sorted(folder.rglob("*")):
            if path.is_file():
                info = path.stat()
                digest.update(f"{path}:{info.st_size}:{info.st_mtime_ns}\n".encode())
    key = digest.hexdigest()[:16]
    kept = program.parent / "play_saves" / f"first_hour-{key}"
    kept.parent.mkdir(exist_ok=True)
    # Scripts that run side by side wait for the one that plays the road, rather than each playing it.
    with open(kept.parent / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not kept.is_dir():
            make_first_hour(program, lines, kept)
    return kept


def make_first_hour(program, lines, kept):
    with tempfile.TemporaryDirectory(dir=kept.parent) as scratch:
        with open(pathlib.Path(scratch, "log"), "w") as log:
            status = play(program, ROAD.name, lines, scratch, log, cwd=scratch)
        if status != 0:
            sys.exit(f"the first hour's road failed (exit {status}):\n" + pathlib.Path(scratch, "log").read_text())
        os.rename(pathlib.Path(scratch, "data"), kept)
    # Only the newest build's is worth keeping.
    for old in kept.parent.glob("first_hour-*"):
        if old != kept:
            shutil.rmtree(old, ignore_errors=True)


def play(program, name, lines, folder, log=None, cwd=None):
    """Plays the runs of a script in FOLDER, whose "data" it leaves behind; LOG, a file, takes both outputs, and
    screenshots land in CWD. Returns the first failed status, or 0."""
    common = [word for line in lines if line.startswith("# options:") for word in shlex.split(line)[2:]]
    if any(line.split() == ["#", "after:", "first_hour"] for line in lines):
        shutil.copytree(after_first_hour(program), f"{folder}/data")
    stage = pathlib.Path(folder, name)
    for options, text in stages(lines):
        stage.write_text(text)
        command = [program, "--headless", "--data-dir", f"{folder}/data", "--script", stage]
        for line in text.splitlines():
            if line.startswith("# shell:"):
                subprocess.run(line.removeprefix("# shell:"), shell=True, cwd=folder, check=True, env=SHELL_ENV)
        arguments = [word.replace("{folder}", folder) for word in DEFAULTS + common + options]
        status = subprocess.run(command + arguments, stdout=log, stderr=log, cwd=cwd).returncode
        if status != 0:
            return status
    return 0


def main(program, script):
    script = pathlib.Path(script)
    with tempfile.TemporaryDirectory() as folder:
        return play(program, script.name, script.read_text().splitlines(), folder)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[2] == "--after-first-hour":
        shutil.copytree(after_first_hour(sys.argv[1]), sys.argv[3])
        sys.exit(0)
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) == 3 else __doc__)
