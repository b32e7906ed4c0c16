#!/usr/bin/env python3
"""Prints a reward link signed as the services sign them, for testers and play scripts.
Usage: reward_link.py [--services FILE] NAME=VALUE...

The parameters keep their order (id first, then the currency, then any expired=yyyy-MM-dd). The key is the setting
reward_link_key: the shipped one, or the one in FILE.
"""

import hashlib
import hmac
import json
import pathlib
import sys
import urllib.parse

ROOT = pathlib.Path(__file__).resolve().parent.parent


def main(args):
    settings = json.loads((ROOT / "content/services.json").read_text())
    if len(args) >= 2 and args[0] == "--services":
        settings.update(json.loads(pathlib.Path(args[1]).read_text()))
        args = args[2:]
    if not args or any("=" not in arg for arg in args):
        sys.exit(__doc__)
    query = "&".join(
        urllib.parse.quote(name, safe="") + "=" + urllib.parse.quote(value, safe="")
        for name, value in (arg.split("=", 1) for arg in args))
    signature = hmac.new(settings["reward_link_key"].encode(), query.encode(), hashlib.sha256).hexdigest()
    print(f"vorabell://reward?{query}&sig={signature}")


if __name__ == "__main__":
    main(sys.argv[1:])
