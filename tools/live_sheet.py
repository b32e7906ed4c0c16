#!/usr/bin/env python3
"""Takes the first screen of every feature that is live on one day and tiles them into one sheet.

    tools/live_sheet.py [--build build/dev] [--clock 2027-03-14T10:00:00] [--out docs/images/live_features.png]
                        [--keep FOLDER]

A player past the first hour (tools/live_sheet_save.json) opens the lobby on that day. The day's own popups are
closed first; then each button of the lobby's event column, in its order, is brought into view with the column's
arrow and tapped, and what opens is shot once it has settled: a popup in the lobby, or the town map's window that
the button leads to. The way back is the back key, or the map's home button. The garden and the season board, which
have buttons of their own below the column, come last. The commands played are kept beside the sheet (a .play file
of the same name, shots and all), so that the run can be played again with --script.

The sheet is drawn here, with nothing but the standard library: each shot at half size, six to a row, on the
game's cream, in the order they were taken.
"""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COLUMNS = 6
GAP = 16
BACKGROUND = (0xFF, 0xF4, 0xDC, 0xFF)
LOBBY = "GameScene"
COLUMN = "EventsFrame/Events/Column/"


class Game:
    """The game driven line by line, each command followed by `tree`, whose answer says that it is done."""

    def __init__(self, program, data, clock, played):
        self._game = subprocess.Popen(
            [program, "--headless", "--data-dir", data, "--seed", "1", "--clock", clock, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self._played = played

    def run(self, command):
        self._played.append(command)
        self._game.stdin.write(command + "\ntree\n")
        while True:
            line = self._game.stdout.readline()
            if not line:
                sys.exit(f"the game stopped at: {command}")
            if line.startswith('{"scene"'):
                return json.loads(line)

    def close(self):
        self._game.stdin.write("quit\n")
        self._game.stdin.close()
        self._game.wait(60)


def Tappable(tree, ending):
    return next((o for o in tree["objects"] if o["path"].endswith(ending) and o.get("tappable")), None)


def ColumnButtons(tree):
    """The column's buttons, top first: its content's tappable children, and theirs where a child holds several."""
    found = []
    for item in tree["objects"]:
        path = item["path"]
        at = path.find(COLUMN)
        rest = path[at + len(COLUMN):] if at >= 0 else ""
        if rest and item.get("tappable") and rest.count("/") <= 1 and rest not in found:
            if not any(rest.startswith(other + "/") for other in found):
                found.append(rest)
    return found


def Popups(tree):
    """Views that stand over the lobby: objects under the UI canvas that have a panel, and bare windows, such as a
    holiday's gift, whose page holds their buttons without one."""
    paths = {o["path"] for o in tree["objects"]}
    return [o["path"] for o in tree["objects"] if
            (o["path"].endswith("/Panel") and o["path"].count("/") <= 3) or
            (o["path"].endswith("/Page") and o["path"].count("/") <= 2 and o["path"] + "/Panel" not in paths)]


def BackToLobby(game, tree):
    """Closes what stands over the lobby, until it has stayed bare for a while: the day's popups come one by one."""
    calm = 0
    for _ in range(40):
        if tree["scene"] == LOBBY and not Popups(tree) and ColumnButtons(tree):
            calm += 1
            if calm == 3:
                return tree
            tree = game.run("wait 1")
            continue
        calm = 0
        # A lesson that stands over everything goes on at a tap on its mask.
        lesson = next((o["path"] for o in tree["objects"] if o.get("tappable") and o["path"].endswith("Tutorial/Mask")),
                      None)
        if lesson:
            tree = game.run(f"tap {lesson}")
            tree = game.run("wait 1")
            continue
        if tree["scene"] != LOBBY:
            # A town's or an event's map: its windows close by their own buttons, then its home button leads back.
            popups = Popups(tree)
            ways = [o["path"] for o in tree["objects"] if o.get("tappable") and
                    any(o["path"].startswith(p.rsplit("/Panel", 1)[0]) for p in popups) and
                    ("Close" in o["path"].rsplit("/", 1)[-1] or
                     o["path"].rsplit("/", 1)[-1] in ("Confirm", "Ok", "Claim", "Collect"))]
            home = next((o["path"] for o in tree["objects"] if o.get("tappable") and o["path"].endswith("/Home")), None)
            if ways or (home and not popups):
                tree = game.run(f"tap {(ways or [home])[0]}")
                if not ways:
                    tree = game.run(f"wait-for {LOBBY} 60")
                tree = game.run("wait 2")
                continue
        # The back key closes a popup; on the bare lobby it would ask to quit, which the next one answers.
        tree = game.run("back")
        tree = game.run("wait 1.5")
    return tree


def Reveal(game, tree, button):
    """Taps the column's arrows until the button stands whole in the view."""
    for _ in range(30):
        if not Tappable(tree, "EventsFrame/Up"):
            break
        tree = game.run("tap EventsFrame/Up")
    for _ in range(30):
        inside = Tappable(tree, COLUMN + button)
        view = next((o for o in tree["objects"] if o["path"].endswith("EventsFrame/Events")), None)
        if inside and view and inside["rect"][1] >= view["rect"][1] and \
                inside["rect"][1] + inside["rect"][3] <= view["rect"][1] + view["rect"][3]:
            return tree, True
        if not Tappable(tree, "EventsFrame/Down"):
            return tree, bool(inside)
        tree = game.run("tap EventsFrame/Down")
        tree = game.run("wait 0.3")
    return tree, False


def ReadPng(path):
    data = open(path, "rb").read()
    chunks, at = {}, 8
    while at < len(data):
        size = struct.unpack(">I", data[at:at + 4])[0]
        kind = data[at + 4:at + 8]
        chunks.setdefault(kind, []).append(data[at + 8:at + 8 + size])
        at += 12 + size
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][0][:10])
    if depth != 8 or colour not in (2, 6):
        sys.exit(f"{path}: only 8-bit RGB and RGBA pictures are read")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + near[2]) & 255
        rows.append(line)
        previous = line
    if channels == 3:
        rows = [bytearray(b"".join(bytes(r[x:x + 3]) + b"\xff" for x in range(0, stride, 3))) for r in rows]
    return width, height, rows


def Halved(width, height, rows):
    """Each two by two block of pixels as its mean."""
    out = []
    for y in range(0, height - 1, 2):
        top, bottom, line = rows[y], rows[y + 1], bytearray()
        for x in range(0, (width - 1) * 4, 8):
            for c in range(4):
                line.append((top[x + c] + top[x + 4 + c] + bottom[x + c] + bottom[x + 4 + c] + 2) // 4)
        out.append(line)
    return width // 2, height // 2, out


def WritePng(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def Tile(shots, path):
    pictures = [Halved(*ReadPng(shot)) for shot in shots]
    cell_w = max(p[0] for p in pictures)
    cell_h = max(p[1] for p in pictures)
    columns = min(COLUMNS, len(pictures))
    lines = (len(pictures) + columns - 1) // columns
    width = columns * cell_w + (columns + 1) * GAP
    height = lines * cell_h + (lines + 1) * GAP
    canvas = [bytearray(bytes(BACKGROUND) * width) for _ in range(height)]
    for index, (w, h, rows) in enumerate(pictures):
        left = GAP + (index % columns) * (cell_w + GAP)
        top = GAP + (index // columns) * (cell_h + GAP)
        for y, row in enumerate(rows):
            canvas[top + y][left * 4:(left + w) * 4] = row
    WritePng(path, width, height, canvas)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "dev"))
    parser.add_argument("--clock", default="2027-03-14T10:00:00")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "images", "live_features.png"))
    parser.add_argument("--keep", help="a folder that keeps the shots at full size")
    args = parser.parse_args()

    save = open(os.path.join(ROOT, "tools", "live_sheet_save.json")).read().strip()
    played, shots = [], []
    with tempfile.TemporaryDirectory() as folder:
        game = Game(os.path.join(args.build, "vorabell"), os.path.join(folder, "data"), args.clock, played)
        game.run("patch-profile " + save)
        game.run(f"wait-for {LOBBY} 60")
        tree = BackToLobby(game, game.run("wait 3"))

        def Shoot(name):
            shot = os.path.join(folder, f"{len(shots):02d}_{name}.png")
            game.run("shot " + shot)
            shots.append(shot)

        Shoot("lobby")
        # The buttons below the view are not on screen until the column brings them in.
        buttons = ColumnButtons(tree)
        for _ in range(30):
            if not Tappable(tree, "EventsFrame/Down"):
                break
            tree = game.run("tap EventsFrame/Down")
            buttons += [button for button in ColumnButtons(tree) if button not in buttons]
        for button in buttons:
            tree, shown = Reveal(game, BackToLobby(game, game.run("wait 0.5")), button)
            if not shown:
                print(f"{button}: not brought into view, left out ({tree['scene']}, {Popups(tree)})")
                continue
            game.run(f"tap {COLUMN}{button}")
            tree = game.run("wait 4")
            # A button that leads to a town map opens its window there, after the map's own.
            if tree["scene"] != LOBBY:
                tree = game.run("wait 6")
            Shoot(button.rsplit("/", 1)[-1])
            tree = BackToLobby(game, tree)
        for board in ("GardenButton", "SeasonBoardButton"):
            if Tappable(tree, board):
                game.run(f"tap {board}")
                game.run("wait 4")
                Shoot(board)
                tree = BackToLobby(game, game.run("wait 0.5"))
        game.close()
        Tile(shots, args.out)
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for shot in shots:
                os.replace(shot, os.path.join(args.keep, os.path.basename(shot)))
    with open(os.path.splitext(args.out)[0] + ".play", "w") as script:
        script.write(f"# The run that took {os.path.basename(args.out)}: tools/live_sheet.py --clock {args.clock}\n")
        script.write(f"# options: --seed 1 --clock {args.clock}\n")
        # Played again, it drops its shots beside itself.
        script.write("\n".join("shot " + os.path.basename(line[5:]) if line.startswith("shot ") else line
                               for line in played) + "\n")
    print(f"{len(shots)} screens in {args.out}")


if __name__ == "__main__":
    main()
