#!/usr/bin/env python3
"""Checks the profile that the local services keep as the cloud copy. Usage: cloud_copy.py DATA POINTER VALUE

POINTER is a JSON pointer into the profile; VALUE is JSON, or a text without quotes. A pointer under /CookSaveData/
names an attribute of the kitchens' save instead: /CookSaveData/progress/total_winCount.
"""

import base64
import gzip
import json
import re
import sqlite3
import sys


def cloud_profile(data):
    with sqlite3.connect(f"file:{data}/services.db?mode=ro", uri=True) as db:
        row = db.execute("SELECT content FROM saves WHERE name = 'save_player_data'").fetchone()
    if not row:
        sys.exit("the cloud holds no profile")
    return json.loads(gzip.decompress(base64.b64decode(row[0])))


def member(profile, pointer):
    parts = pointer.strip("/").split("/")
    if parts[0] == "CookSaveData" and len(parts) == 3:
        found = re.search(rf'<{parts[1]}\b[^>]*\s{parts[2]}="([^"]*)"', profile.get("CookSaveData", ""))
        return found.group(1) if found else None
    for part in parts:
        profile = profile[int(part)] if isinstance(profile, list) else profile.get(part)
    return profile


def main(data, pointer, wanted):
    actual = member(cloud_profile(data), pointer)
    try:
        wanted = json.loads(wanted)
    except ValueError:
        pass
    if actual != wanted and str(actual) != str(wanted):
        sys.exit(f"the cloud's {pointer} is {json.dumps(actual)}, not {json.dumps(wanted)}")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) == 4 else __doc__)
