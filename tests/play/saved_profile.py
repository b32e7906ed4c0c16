#!/usr/bin/env python3
"""Checks a profile as it is stored. Usage: saved_profile.py DATA cloud|device POINTER VALUE

"cloud" is the copy that the local services keep, "device" the profile store. POINTER is a JSON pointer into the
profile; VALUE is JSON, or a text without quotes. A pointer under /CookSaveData/ names an attribute of the kitchens'
save instead, by element and attribute: /CookSaveData/progress/total_winCount.
"""

import base64
import gzip
import json
import re
import sqlite3
import sys


def read(path, query):
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        row = db.execute(query).fetchone()
    if not row:
        sys.exit(f"{path} holds no profile")
    return row[0]


def stored_profile(data, where):
    if where == "cloud":
        packed = read(f"{data}/services.db", "SELECT content FROM saves WHERE name = 'save_player_data'")
        return json.loads(gzip.decompress(base64.b64decode(packed)))
    return json.loads(read(f"{data}/Engine/.data_cache.bin", "SELECT value FROM entries WHERE key = 'UserData'"))


def member(profile, pointer):
    parts = pointer.strip("/").split("/")
    if parts[0] == "CookSaveData" and len(parts) == 3:
        found = re.search(rf'<{parts[1]}\b[^>]*?\s{parts[2]}="([^"]*)"', profile.get("CookSaveData", ""))
        return found.group(1) if found else None
    for part in parts:
        profile = profile[int(part)] if isinstance(profile, list) else profile.get(part)
    return profile


def main(data, where, pointer, wanted):
    actual = member(stored_profile(data, where), pointer)
    try:
        wanted = json.loads(wanted)
    except ValueError:
        pass
    if actual != wanted and str(actual) != str(wanted):
        sys.exit(f"the {where}'s {pointer} is {json.dumps(actual)}, not {json.dumps(wanted)}")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) == 5 else __doc__)
