#!/usr/bin/env python3
"""Plays a script headless in a fresh data folder. Usage: run.py PROGRAM SCRIPT

"# options: ..." in the script adds options to every run. "# restart ..." quits, then starts the program again on the
same data folder, with any options that follow it. "# shell: ..." runs a command before the run that it stands in, in
the scratch folder, which holds "data" and which options call {folder}; $PLAY is the folder of the scripts. Screenshots with relative names land in the working folder.
"""

import os
import pathlib
import shlex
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


def play(program, name, lines, folder, log=None):
    """Plays the runs of a script in FOLDER, whose "data" it leaves behind; LOG, a file, takes both outputs.
    Returns the first failed status, or 0."""
    common = [word for line in lines if line.startswith("# options:") for word in shlex.split(line)[2:]]
    stage = pathlib.Path(folder, name)
    for options, text in stages(lines):
        stage.write_text(text)
        command = [program, "--headless", "--data-dir", f"{folder}/data", "--script", stage]
        for line in text.splitlines():
            if line.startswith("# shell:"):
                subprocess.run(line.removeprefix("# shell:"), shell=True, cwd=folder, check=True, env=SHELL_ENV)
        arguments = [word.replace("{folder}", folder) for word in DEFAULTS + common + options]
        status = subprocess.run(command + arguments, stdout=log, stderr=log).returncode
        if status != 0:
            return status
    return 0


def main(program, script):
    script = pathlib.Path(script)
    with tempfile.TemporaryDirectory() as folder:
        return play(program, script.name, script.read_text().splitlines(), folder)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) == 3 else __doc__)
