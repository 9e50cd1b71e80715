#!/usr/bin/env python3
"""Kills the game with SIGKILL while it saves, and fills the disk under it, then starts it again:
    scripts/save-kill-trials.py [--trials N] [--no-disk-full] [--build DIR]
A game of 6 tanks of 60 fish saves again and again, each time with one more fish in tank 0 and
the globals' rainbow pity counter set to that tank's count, so a start that finds the two
disagreeing loaded a mixed save. Each trial is killed at a random moment (seeded) on the real
disk; the next start must load (unloadable otherwise), agree (inconsistent otherwise) and keep
every fish (lost fish: fewer than 60 in any tank). Every trial starts from that game again.
The disk-full sweep (root only) does the same on a small tmpfs with 0 to 16 KB left, in 1 KB
steps, letting the game run to its end instead of killing it."""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TANKS, FISH = 6, 60
FISH_RECORD = {"filename": "res://Fish/Goldfish.prefab", "parent": "/root/Main/Tank/Fishes", "xp": 0,
               "nickname": "", "level": 1, "birth_time": 1798675200, "passive_income": 0.0,
               "current_time": 1798675200, "color": 0, "fish_set": 0, "rarity": 0, "locked": False,
               "alt_painted_color": -1}


def tank_record(tank_id, capacity):
    return {"filename": "res://Objects/Tank.prefab", "parent": "/root/Main", "path": "/root/Main/Tank",
            "pebbles": "Ocean Floor", "water_type": 1 if tank_id >= 3 else 0, "max_num_fishes": capacity}


def run(game, data, script_text, timeout=60, kill_after=None):
    """Runs the game headless on `data` with the script; (exit code, output). With kill_after,
    the game is killed with SIGKILL after that many seconds."""
    fd, path = tempfile.mkstemp(suffix=".gfs")
    with os.fdopen(fd, "w") as f:
        f.write(script_text)
    try:
        p = subprocess.Popen([game, "--headless", "--data-dir", data, "--script", path, "--seed", "1"],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if kill_after is not None:
            time.sleep(kill_after)
            p.send_signal(signal.SIGKILL)
        out, _ = p.communicate(timeout=timeout)
        return p.returncode, out
    finally:
        os.unlink(path)


def make_game(game, data):
    """Six tanks of 60 fish, written as the game writes them."""
    v7 = os.path.join(data, "V7")
    os.makedirs(os.path.join(v7, "Backup"), exist_ok=True)
    for t in range(TANKS):
        with open(os.path.join(v7, f"tank_{t}_objects.save"), "w") as f:
            # Tank 0 takes every fish the trials add.
            f.write(json.dumps(tank_record(t, 100000 if t == 0 else FISH), separators=(",", ":")) + "\n")
            for _ in range(FISH):
                f.write(json.dumps(FISH_RECORD, separators=(",", ":")) + "\n")
    rc, out = run(game, data, f"set /root/Globals rainbow_mercy_timer {FISH}\n"
                              "call /root/SaveLoadHandler save_game\nquit\n")
    if rc != 0:
        sys.exit("setting up the game failed:\n" + out)


def look(game, data):
    """(fish per tank, rainbow counter), or None when the game does not start and read."""
    rc, out = run(game, data, "print /root/SaveLoadHandler num_tank_lines\n"
                              "print /root/Globals rainbow_mercy_timer\nquit\n")
    lines = re.search(r"num_tank_lines = (\[[^\]]*\])", out)
    counter = re.search(r"rainbow_mercy_timer = (-?\d+)", out)
    if rc != 0 or not lines or not counter:
        return None
    return [max(n - 1, -1) for n in json.loads(lines.group(1))], int(counter.group(1))


def saving_script(start, rounds):
    """One more fish in tank 0 and the counter to match, saved, `rounds` times."""
    s = []
    for i in range(1, rounds + 1):
        s += ["call /root/Globals add_fish_from_game Goldfish 0 0 0 -1",
              f"set /root/Globals rainbow_mercy_timer {start + i}",
              "call /root/SaveLoadHandler save_game", "wait_frames 1"]
    return "\n".join(s + ["quit"]) + "\n"


class Tally:
    def __init__(self):
        self.trials = self.unloadable = self.inconsistent = self.lost = 0
        self.last_tank0 = FISH

    def judge(self, seen, what):
        self.trials += 1
        if seen is None:
            self.unloadable += 1
            print(f"  unloadable after {what}")
            return
        fish, counter = seen
        if fish[0] != counter:
            self.inconsistent += 1
            print(f"  inconsistent after {what}: tank 0 has {fish[0]} fish, the globals say {counter}")
        if any(n != FISH for n in fish[1:]) or fish[0] < self.last_tank0:
            self.lost += 1
            print(f"  lost fish after {what}: {fish} (tank 0 had {self.last_tank0})")
        self.last_tank0 = max(self.last_tank0, fish[0])

    def report(self, name):
        print(f"{name}: {self.trials} trials, {self.unloadable} unloadable, {self.inconsistent} inconsistent, "
              f"{self.lost} with lost fish")
        return self.unloadable + self.inconsistent + self.lost


def kill_trials(game, trials, seed):
    work = tempfile.mkdtemp(prefix="gf_kill_", dir=os.path.dirname(game))
    base, data = os.path.join(work, "base"), os.path.join(work, "data")
    try:
        make_game(game, base)
        rng = random.Random(seed)
        tally = Tally()
        for i in range(trials):
            # Every trial starts from the game of 6 tanks of 60 fish. The start takes a
            # fraction of a second; after it the game does little but save.
            shutil.rmtree(data, ignore_errors=True)
            shutil.copytree(base, data)
            tally.last_tank0 = FISH
            tally.judge(look_after_kill(game, data, FISH, rng.uniform(0.25, 0.9)), f"kill {i}")
            if (i + 1) % 100 == 0:
                print(f"  {i + 1} kills")
        return tally.report(f"kill -9 while saving ({work} on the real disk)")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def look_after_kill(game, data, start, delay):
    run(game, data, saving_script(start, 400), kill_after=delay)
    return look(game, data)


def disk_full_sweep(game):
    if os.geteuid() != 0:
        print("disk-full sweep: skipped (mounting a tmpfs needs root)")
        return 0
    mnt = tempfile.mkdtemp(prefix="gf_full_")
    tally = Tally()
    try:
        for left_kb in range(0, 17):
            subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", mnt], check=True)
            try:
                data = os.path.join(mnt, "data")
                os.makedirs(data)
                make_game(game, data)
                tally.last_tank0 = FISH
                # Fill the disk until only left_kb remain.
                st = os.statvfs(mnt)
                free = st.f_bavail * st.f_frsize
                with open(os.path.join(mnt, "filler"), "wb") as f:
                    f.write(b"\0" * max(0, free - left_kb * 1024))
                # A file can only grow by whole pages of a tmpfs: what is left is a page's multiple.
                st = os.statvfs(mnt)
                rc, out = run(game, data, saving_script(FISH, 5))
                seen = look(game, data)
                tally.judge(seen, f"{left_kb} KB left ({st.f_bavail * st.f_frsize} bytes free, "
                                  f"{'a save failed' if 'Could not write' in out else 'every save written'})")
            finally:
                subprocess.run(["umount", mnt], check=True)
        return tally.report("disk full (tmpfs, 0-16 KB left)")
    finally:
        os.rmdir(mnt)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--trials", type=int, default=500)
    ap.add_argument("--seed", type=int, default=21)
    ap.add_argument("--no-disk-full", action="store_true")
    ap.add_argument("--build", default=os.environ.get("GF_BUILD_DIR", os.path.join(ROOT, "build")))
    a = ap.parse_args()
    game = os.path.join(a.build, "glimmerfin")
    bad = kill_trials(game, a.trials, a.seed)
    if not a.no_disk_full:
        bad += disk_full_sweep(game)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
