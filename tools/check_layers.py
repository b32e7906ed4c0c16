#!/usr/bin/env python3
"""Checks that includes only point down the layers and the game's rooms, that no two headers define the same
global type, and that a named enumeration is declared ahead only with its mark.

An upward include that has not been taken apart yet is named in layer_exceptions.txt. An exception no longer used
is a fault too, so that the list only shrinks."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
EXCEPTIONS = ROOT / "tools" / "layer_exceptions.txt"
# Bottom to top; a folder may include its own and the ones before it.
ORDER = (
    "base platform engine framework services social ids events utils backend analytics boot views economy cooking "
    "lobby debug composition app"
).split()
RANK = {folder: rank for rank, folder in enumerate(ORDER)}
UPWARD = "may not include a higher room"
PLATFORM_ONLY = re.compile(r"SDL|curl/|sqlite3")
INCLUDE = re.compile(r'#include ([<"])(.+?)[>"]')
TYPE = re.compile(r"(?:(?:class|struct|enum class) (\w+)(?: final)? (?:\{|: )|NAMED_ENUM\((\w+),)")
EXCEPTION = re.compile(r"(\S+) -> (\S+)$")
NAMED_ENUM = re.compile(r"^\s*NAMED_ENUM\((\w+),", re.M)
BARE_DECLARATION = re.compile(r"\s*enum class (\w+) : \w+;")


def include_fault(folder, bracket, target):
    if bracket == "<":
        return "only platform/ may include this" if PLATFORM_ONLY.match(target) and folder != "platform" else None
    if "/" not in target or target.startswith("."):
        return "includes are rooted at src/"
    room = target.split("/")[0]
    if room not in RANK:
        return f"{room}/ is not a room of the order in tools/check_layers.py"
    if RANK[room] > RANK[folder]:
        return UPWARD
    return None


def read_exceptions():
    """Maps each named exception, as `src/file -> header`, to its line in the list."""
    exceptions = {}
    for number, line in enumerate(EXCEPTIONS.read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if not (match := EXCEPTION.match(line)):
            raise SystemExit(f"{EXCEPTIONS.relative_to(ROOT)}:{number}: not `src/file -> header`: {line}")
        exceptions[f"{match[1]} -> {match[2]}"] = number
    return exceptions


def faults():
    exceptions = read_exceptions()
    used = set()
    types = {}
    paths = sorted(p for p in SRC.rglob("*") if p.suffix in (".h", ".cpp"))
    named = {match[1] for path in paths for match in NAMED_ENUM.finditer(path.read_text())}
    for path in paths:
        name = path.relative_to(SRC)
        if name.parts[0] not in RANK:
            yield f"src/{name}: {name.parts[0]}/ is not a room of the order in tools/check_layers.py"
            continue
        depth = 0
        for number, line in enumerate(path.read_text().splitlines(), 1):
            place = f"src/{name}:{number}"
            if match := INCLUDE.match(line):
                if fault := include_fault(name.parts[0], *match.groups()):
                    key = f"src/{name} -> {match[2]}"
                    if fault is not UPWARD:
                        yield f"{place}: {match[2]}: {fault}"
                    elif key in exceptions:
                        used.add(key)
                    else:
                        room = match[2].split("/")[0]
                        yield f"{place}: {match[2]}: {name.parts[0]}/ may not include {room}/, a higher room"
            elif (match := BARE_DECLARATION.match(line)) and match[1] in named:
                # Without its mark, a file that sees only this would read and write the value as a number.
                yield f"{place}: {match[1]} has names: declare it ahead with DECLARE_NAMED_ENUM({match[1]})"
            elif re.match(r"namespace[\w :]*\{[^}]*$", line):
                depth += 1
            elif line.startswith("}  // namespace"):
                depth -= 1
            elif depth == 0 and not re.match(r"enum class \w+ : \w+;", line) and (match := TYPE.match(line)):
                # The linker would silently merge the inline members of the two.
                first = types.setdefault(match[1] or match[2], place)
                if first != place:
                    yield f"{place}: {match[1] or match[2]} is already defined at {first}"
    for key, number in exceptions.items():
        if key not in used:
            yield f"{EXCEPTIONS.relative_to(ROOT)}:{number}: {key}: no longer an upward include; remove it"


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or None)
