#!/usr/bin/env python3
"""What only real processes can show: a second copy, and kills during saves. Usage: process_test.py PROGRAM"""

import concurrent.futures
import json
import random
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = sys.argv.pop(1)
KILLS, DEVICES = 200, 4


def start(folder, script):
    # The kit's scene has no lobby, so the script alone decides what is saved.
    game = subprocess.Popen([PROGRAM, "--headless", "--data-dir", folder, "--scene", "Kit", "--script", "-"], text=True,
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    game.stdin.write(script)
    game.stdin.flush()
    return game


def saves(first, count):
    return "".join(f'patch-profile {{"Gold": {n}, "Star": {n}}}\n' for n in range(first, first + count))


class ProcessTest(unittest.TestCase):
    def test_a_second_copy_says_so_and_exits(self):
        with tempfile.TemporaryDirectory() as folder, start(folder, "profile\n") as first:
            first.stdout.readline()
            second = subprocess.run([PROGRAM, "--headless", "--data-dir", folder], capture_output=True, text=True, timeout=30)
            self.assertEqual(second.returncode, 1)
            self.assertIn("already running", second.stderr)

    def test_a_kill_during_saves_leaves_a_whole_profile(self):
        with concurrent.futures.ThreadPoolExecutor(DEVICES) as pool:
            list(pool.map(self.kill_repeatedly, range(DEVICES)))

    def kill_repeatedly(self, seed):
        chance, bulk, gold = random.Random(seed), "x" * 50_000, 0
        with tempfile.TemporaryDirectory() as folder:
            start(folder, f'patch-profile {{"Bulk": "{bulk}"}}\n').communicate()
            for turn in range(1, KILLS // DEVICES + 2):
                with start(folder, "profile\n" + saves(turn * 1000, 500)) as game:
                    profile = json.loads(game.stdout.readline())
                    time.sleep(chance.uniform(0, 0.04))
                    game.kill()
                self.assertEqual((profile["Star"], profile.get("Bulk")), (profile["Gold"], bulk))
                self.assertGreaterEqual(profile["Gold"], gold)
                gold = profile["Gold"]
        self.assertGreater(gold, 0, "nothing was ever saved")


unittest.main()
