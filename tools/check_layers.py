#!/usr/bin/env python3
"""Checks that includes only point down the layers, and that no two headers define the same global type."""
import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
LAYERS = {"base": 0, "platform": 1, "engine": 2, "framework": 3, "services": 4, "app": 6}
GAME = 5
PLATFORM_ONLY = re.compile(r"SDL|curl/|sqlite3")
INCLUDE = re.compile(r'#include ([<"])(.+?)[>"]')
TYPE = re.compile(r"(?:(?:class|struct|enum class) (\w+)(?: final)? (?:\{|: )|NAMED_ENUM\((\w+),)")


def include_fault(folder, bracket, target):
    if bracket == "<":
        return "only platform/ may include this" if PLATFORM_ONLY.match(target) and folder != "platform" else None
    if "/" not in target or target.startswith("."):
        return "includes are rooted at src/"
    if LAYERS.get(target.split("/")[0], GAME) > LAYERS.get(folder, GAME):
        return f"{folder}/ may not include a higher layer"
    return None


def faults():
    types = {}
    for path in sorted(p for p in SRC.rglob("*") if p.suffix in (".h", ".cpp")):
        name = path.relative_to(SRC)
        depth = 0
        for number, line in enumerate(path.read_text().splitlines(), 1):
            place = f"src/{name}:{number}"
            if match := INCLUDE.match(line):
                if fault := include_fault(name.parts[0], *match.groups()):
                    yield f"{place}: {match[2]}: {fault}"
            elif re.match(r"namespace[\w :]*\{[^}]*$", line):
                depth += 1
            elif line.startswith("}  // namespace"):
                depth -= 1
            elif depth == 0 and not re.match(r"enum class \w+ : \w+;", line) and (match := TYPE.match(line)):
                # The linker would silently merge the inline members of the two.
                first = types.setdefault(match[1] or match[2], place)
                if first != place:
                    yield f"{place}: {match[1] or match[2]} is already defined at {first}"


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or None)
