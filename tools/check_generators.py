#!/usr/bin/env python3
"""Checks that the Python of the tools and tests parses, and that the content generators, run on a copy of the
content, write it back unchanged: a hand edit of a generated file belongs in its generator, or its next run drops it."""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GENERATORS = ["tools/cities/build.py", "tools/citymap/build.py", "tools/citymap/event_maps.py", "tools/renovation/build.py",
              "tools/tasks/build.py", "tools/upgrades/build.py"]


def syntax_faults():
    for path in sorted(p for folder in ("tools", "tests") for p in (ROOT / folder).rglob("*.py")):
        name = path.relative_to(ROOT).as_posix()
        try:
            compile(path.read_text(encoding="utf-8"), name, "exec")
        except SyntaxError as error:
            yield f"{name}:{error.lineno}: {error.msg}"


def drift():
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch)
        for folder in ("content", "tools"):
            shutil.copytree(ROOT / folder, copy / folder, ignore=shutil.ignore_patterns("__pycache__"))
        for generator in GENERATORS:
            run = subprocess.run([sys.executable, "-B", generator], cwd=copy, capture_output=True, text=True)
            if run.returncode:
                yield f"{generator} failed:\n{run.stderr.strip()}"
        changed = subprocess.run(["diff", "-rq", ROOT / "content", copy / "content"], capture_output=True, text=True)
        if changed.returncode:
            yield ("the generators change the content; move the hand edits into them:\n" +
                   changed.stdout.replace(f"{copy}/", "generated ").strip())


def main():
    faults = list(syntax_faults()) or list(drift())
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
