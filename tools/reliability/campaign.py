#!/usr/bin/env python3
"""Fault campaigns against the game's save: kills, damaged stores, damaged save texts.

  campaign.py kill  [--cases N]   SIGKILL at random times and just before the Nth write system
                                  call, over autopilot runs (and purchases by input script
                                  where the build has a garage to buy in: each buys an
                                  upgrade the coins reach, and most are killed among the
                                  writes of the save at quit that carries the purchase)
  campaign.py store [--cases N]   damaged stores: bit flips, truncation, zero fill, swapped
                                  pages, damaged journal, wrong types, symlinks, permissions,
                                  a damaged copy of the save beside the store, the database
                                  file gone or empty
  campaign.py text  [--cases N]   damaged save texts under "Inventory"
  campaign.py all   [--cases N]   the three, one after another

Each campaign prints one table row: cases, kills landed, corrupt stores, lost coins, lost
items, crashes, hangs (then what was kept aside, where the previous copy or the copy in the
file beside the store stepped in, and where a player started over with the damaged file
kept, with a count of those by kind of damage). The exit status is 1 when any case corrupted
a store, lost coins or items, crashed or hung.

What counts:
  corrupt store  after the case, the store the next start finds is damaged (moved aside, the
                 previous copy needed, or not usable) although the case itself did not damage it
  lost coins     the save holds fewer coins than the oldest good copy before the case, and the
                 damaged data is not kept byte for byte either
  lost items     the same for owned cars, levels and upgrades, and best distances
  bought         purchases that reached the save; "kills in purchase save" counts the kills
                 that landed among the last writes of a purchase run (the save at quit)
  crash          the game or the reader died of a signal it was not sent, or failed
  hang           the game did not finish within the time limit (it is then killed)
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NOBODY = 65534
SCENES = ["Level_Meadow", "Level_Dunes", "Level_Arctic", "Level_Moon"]
TIMEOUT = 60.0
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
ENV.setdefault("RIDGELINE_ASSETS", os.path.join(ROOT, "assets"))


class Tools:
    def __init__(self, build):
        build = os.path.abspath(build)
        self.game = os.path.join(build, "game", "ridgeline")
        self.check = os.path.join(build, "tools", "reliability", "ridgeline_store_check")
        self.shim = os.path.join(build, "tools", "reliability", "libkill_before_write.so")
        for f in (self.game, self.check, self.shim):
            if not os.path.exists(f):
                sys.exit(f"campaign: {f} is missing; build the targets ridgeline, "
                         "ridgeline_store_check and kill_before_write first")
        with open(os.path.join(ROOT, "assets", "Settings", "Cars", "CarsSettings.json")) as f:
            cars = json.load(f)["CarsInfos"]
        with open(os.path.join(ROOT, "assets", "Settings", "Levels", "LevelSettings.json")) as f:
            levels = json.load(f)["LevelsInfo"]
        self.cars = [c["Id"] for c in cars]
        # Each car's upgrade ids by kind, in the order the garage offers them.
        self.upgrades = {c["Id"]: {kind: [u["Id"] for u in c.get(kind + "UpgradesInfo", [])]
                                   for kind in UPGRADE_KINDS} for c in cars}
        # What each item costs, so that coins spent on a purchase are not counted as lost.
        self.prices = {f"level:{lv['Id']}": max(lv.get("Price", 0), 0) for lv in levels}
        for c in cars:
            self.prices[f"car:{c['Id']}"] = max(c.get("Price", 0), 0)
            for key, value in c.items():
                if key.endswith("UpgradesInfo"):
                    for u in value:
                        self.prices[f"upgrade:{c['Id']}/{u['Id']}"] = max(u.get("Price", 0), 0)
        # The permission cases run the game as an unprivileged user, who cannot reach a build
        # inside a private folder (a clone under mktemp -d): leave those cases out there.
        self.store_damage = list(STORE_DAMAGE)
        if not self._unprivileged_can_run():
            self.store_damage = [k for k in STORE_DAMAGE if k not in PERMISSION_DAMAGE]
            print("campaign: the permission cases are left out: an unprivileged user cannot run "
                  f"{self.game} from here", file=sys.stderr)

    def _unprivileged_can_run(self):
        if os.getuid() != 0:
            return True  # the cases then run as this user anyway
        try:
            return subprocess.run([self.game, "--version"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, preexec_fn=as_nobody,
                                  timeout=30).returncode == 0
        except (OSError, subprocess.SubprocessError):
            return False


def as_nobody():
    if os.getuid() == 0:
        os.setgid(NOBODY)
        os.setuid(NOBODY)


class Outcome:
    """What one run of a program ended as, and what it logged."""

    def __init__(self, status, detail="", log=b""):
        self.status = status  # "ok", "killed", "crash", "hang"
        self.detail = detail
        self.log = log


def run(cmd, env=None, kill_after=None, nobody=False, timeout=TIMEOUT):
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env or ENV,
                         preexec_fn=as_nobody if nobody else None)
    if kill_after is not None:
        try:
            p.wait(kill_after)
        except subprocess.TimeoutExpired:
            p.send_signal(signal.SIGKILL)
    try:
        out, err = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        p.communicate()
        return Outcome("hang", " ".join(cmd)), b""
    if p.returncode == -signal.SIGKILL and (kill_after is not None or "RL_KILL_AT_WRITE" in (env or {})):
        return Outcome("killed", log=err), out
    if p.returncode != 0:
        tail = err.decode("utf-8", "replace").strip().splitlines()[-3:]
        return Outcome("crash", f"exit {p.returncode}: {' '.join(cmd)}: {' | '.join(tail)}", err), out
    return Outcome("ok", log=err), out


def game_run(tools, data, rng, env=None, kill_after=None, nobody=False, car=None, scene=None):
    cmd = [tools.game, "--headless", "--data-dir", data + "/", "--scene", scene or rng.choice(SCENES),
           "--car", car or rng.choice(tools.cars), "--autopilot", "--upgrades", str(rng.randint(0, 4))]
    outcome, out = run(cmd, env=env, kill_after=kill_after, nobody=nobody)
    outcome.earned = 0
    if outcome.status == "ok" and b"will not be saved" not in outcome.log:
        # The coins the run credited into the store, so that a save lost and then refilled by
        # the run is not taken for a save kept.
        for line in out.decode("utf-8", "replace").splitlines():
            try:
                outcome.earned = int(json.loads(line).get("coins", 0))
            except (ValueError, AttributeError):
                pass
    return outcome


def check(tools, data):
    outcome, out = run([tools.check, data])
    if outcome.status != "ok":
        return outcome, None
    return outcome, json.loads(out)


def read_text(tools, path):
    outcome, out = run([tools.check, "--text", path])
    return outcome, (json.loads(out) if outcome.status == "ok" else None)


def checksum(data):
    return "crc32:%08x" % (zlib.crc32(data) & 0xFFFFFFFF)


def rows(db):
    """Every row of a store as key -> raw bytes (for the backups the game keeps)."""
    try:
        con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
        con.text_factory = bytes
        out = {}
        for key, value in con.execute("SELECT key, value FROM kv"):
            if isinstance(value, int):
                value = str(value).encode()
            elif isinstance(value, float):
                value = repr(value).encode()
            elif value is None:
                value = b""
            out[key.decode("utf-8", "replace") if isinstance(key, bytes) else key] = bytes(value)
        con.close()
        return out
    except (sqlite3.Error, UnicodeDecodeError, ValueError):
        # What a damaged file still lets through is for the game to judge, not the driver.
        return {}


def lost(before, after, prices=None):
    """(coins lost, items lost) going from summary `before` to `after`; with `prices`, coins
    spent on items that are owned afterwards are not lost."""
    spent = sum(prices.get(i, 0) for i in set(after["items"]) - set(before["items"])) if prices else 0
    coins = after["coins"] + spent < before["coins"]
    items = bool(set(before["items"]) - set(after["items"])) or any(
        after["best"].get(level, 0) < best for level, best in before["best"].items())
    return coins, items


class Tally:
    COLUMNS = ["cases", "kills landed", "corrupt stores", "lost coins", "lost items", "crashes",
               "hangs", "kept aside", "previous copy used", "file copy used", "started over",
               "purchases", "bought", "kills in purchase save"]

    def __init__(self, name):
        self.name = name
        self.counts = dict.fromkeys(self.COLUMNS, 0)
        self.notes = []
        self.started_over = {}  # kind of damage -> cases where the player started over

    def add(self, column, why=None):
        self.counts[column] += 1
        if why and len(self.notes) < 20:
            self.notes.append(f"{column}: {why}")

    def merge(self, other):
        for k, v in other.counts.items():
            self.counts[k] += v
        self.notes += other.notes[: max(0, 20 - len(self.notes))]
        for k, v in other.started_over.items():
            self.started_over[k] = self.started_over.get(k, 0) + v

    def bad(self):
        return any(self.counts[c] for c in ("corrupt stores", "lost coins", "lost items", "crashes", "hangs"))

    def print(self, header=True):
        widths = [max(len(c), 6) for c in self.COLUMNS]
        if header:
            print(f"{'campaign':<14}" + " ".join(c.rjust(w) for c, w in zip(self.COLUMNS, widths)))
        print(f"{self.name:<14}" + " ".join(str(self.counts[c]).rjust(w) for c, w in zip(self.COLUMNS, widths)))
        if self.started_over:
            print("    started over by kind: " + ", ".join(
                f"{k} {v}" for k, v in sorted(self.started_over.items(), key=lambda kv: -kv[1])))
        for n in self.notes:
            print(f"    {n}")
        sys.stdout.flush()


def judge(tally, outcome):
    """Counts a crash or hang; True when the run ended as it should."""
    if outcome.status == "crash":
        tally.add("crashes", outcome.detail)
    elif outcome.status == "hang":
        tally.add("hangs", outcome.detail)
    return outcome.status in ("ok", "killed")


# --- kill campaign ------------------------------------------------------------------------

UPGRADE_KINDS = ["Engine", "Transmission", "Suspension", "Wheels", "Breaks", "Fuel"]


def purchase_script(data, kind):
    """An input script that buys the next level of one upgrade kind in the garage."""
    path = os.path.join(data, "purchase.txt")
    with open(path, "w") as f:
        f.write("wait scene LevelMenu within 15s\ntap PlayButton\nwait scene GarageMenu\n"
                f"tap Upgrade{kind}\n"
                "wait shown UpgradeButton\n"
                "tap UpgradeButton\n"
                "wait 10f\n")
    return path


def purchase_run(tools, data, kind, env=None, kill_after=None):
    outcome, out = run([tools.game, "--headless", "--data-dir", data + "/", "--input",
                        purchase_script(data, kind)], env=env, kill_after=kill_after)
    # A script that cannot be played to its end stops with status 1 and a JSON line: a
    # refusal, not a crash (the campaign picks what can be bought, so it should not happen).
    if outcome.status == "crash" and outcome.detail.startswith("exit 1:") and b'"ok":false' in out:
        outcome.status = "ok"
    return outcome


def purchases_possible(tools):
    """Whether this build can buy by input script: it plays scripts and has a garage."""
    with tempfile.TemporaryDirectory() as d:
        probe = os.path.join(d, "probe.txt")
        with open(probe, "w") as f:
            f.write("wait scene LevelMenu within 15s\ntap PlayButton\nwait scene GarageMenu\n"
                    "wait shown UpgradeEngine\n")
        outcome, out = run([tools.game, "--headless", "--data-dir", d + "/", "--input", probe])
        return outcome.status == "ok" and b'"ok":true' in out


def next_purchases(tools, summary):
    """(kind, price) of the next upgrade level of each kind of the first car that the save
    does not own yet; levels priced 0 are owned from the start."""
    car = tools.cars[0]
    out = []
    for kind, ids in tools.upgrades[car].items():
        for u in ids:
            price = tools.prices.get(f"upgrade:{car}/{u}", 0)
            if price > 0 and f"upgrade:{car}/{u}" not in summary["items"]:
                out.append((kind, price))
                break
    return out


def FIRST_CAR_AND_LEVEL(tools):
    """Runs between purchases drive the first car on the first level, both owned from the
    start: the level screen then opens on a level that leads to the garage (a run of a level
    not owned would leave the level screen on it, and Play would offer to buy the level), and
    the garage shows a car whose upgrades can be bought."""
    return {"car": tools.cars[0], "scene": SCENES[0]}


# The writes of the save at quit: the store's commit of the purchase, the file copy beside it
# and the checkpoint of the store's journal when it closes, the last of a purchase run's
# writes. A kill aimed among them lands while the purchase is being written.
SAVE_WRITES = 12
# Autopilot runs that fill a fresh folder's balance before purchases (about 1000 coins each);
# as many as bring up the rate popup on the level screen, which is then answered once.
EARNING_RUNS = 6


class KillFolder:
    """The data folder one worker kills the game over. It starts with coins earned by runs
    that are not killed, so that a purchase has something to buy with; when everything the
    first car offers is bought, or the coins run short, it earns more or starts afresh."""

    def __init__(self, tools, root, rng):
        self.tools, self.root, self.rng = tools, root, rng
        self.generation = 0
        self.quit_writes = None  # writes of a purchase run played to its end
        self.fresh()

    def fresh(self):
        self.generation += 1
        self.path = os.path.join(self.root, f"save{self.generation}")
        os.makedirs(self.path)
        self.earn(EARNING_RUNS)
        # After enough runs the level screen asks for a rating, over the Play button, at every
        # start until it is answered: "Never", as a player would, once.
        script = os.path.join(self.path, "never.txt")
        with open(script, "w") as f:
            f.write("wait scene LevelMenu within 15s\nwait shown Never\ntap Never\n"
                    "wait hidden Never\n")
        run([self.tools.game, "--headless", "--data-dir", self.path + "/", "--input", script])
        _, self.summary = check(self.tools, self.path)

    def earn(self, runs):
        for _ in range(runs):
            game_run(self.tools, self.path, self.rng, **FIRST_CAR_AND_LEVEL(self.tools))
        _, self.summary = check(self.tools, self.path)

    def purchase(self):
        """The upgrade kind to buy next (bought with the coins at hand), or None."""
        for _ in range(2):
            offers = next_purchases(self.tools, self.summary)
            if not offers:
                self.fresh()
                continue
            affordable = [k for k, price in offers if price <= self.summary["coins"]]
            if affordable:
                return self.rng.choice(affordable)
            self.earn(2)
        return None


def kill_worker(tools, cases, seed, purchases):
    rng = random.Random(seed)
    tally = Tally("kill")
    with tempfile.TemporaryDirectory(prefix="rl-kill-") as root:
        folder = KillFolder(tools, root, rng) if purchases else None
        data = folder.path if folder else root
        outcome, before = check(tools, data)
        for _ in range(cases):
            tally.add("cases")
            env = None
            kill_after = None
            kind = folder.purchase() if folder and rng.random() < 0.5 else None
            if folder and folder.path != data:
                data = folder.path  # a fresh folder: what was before is in the old one
                before = folder.summary
            save_kill = False
            if kind:
                # Most kills go into the save at quit, where the purchase reaches the store;
                # the rest at any write, at a random time, or not at all (so that later kills
                # have bought items to lose, and so that the count of writes is learnt).
                way = rng.choice(["save", "save", "write", "time", "none"])
                if folder.quit_writes is None:
                    way = "none"
                if way == "save":
                    n = rng.randint(max(1, folder.quit_writes - SAVE_WRITES), folder.quit_writes)
                    save_kill = True
                elif way == "write":
                    n = rng.randint(1, folder.quit_writes)
                if way in ("save", "write"):
                    env = dict(ENV, LD_PRELOAD=tools.shim, RL_KILL_AT_WRITE=str(n))
                elif way == "time":
                    kill_after = rng.uniform(0.0, 0.5)
                else:
                    count = os.path.join(root, "writes.txt")
                    if os.path.exists(count):
                        os.remove(count)
                    env = dict(ENV, LD_PRELOAD=tools.shim, RL_WRITE_COUNT_FILE=count)
                tally.add("purchases")
                outcome = purchase_run(tools, data, kind, env=env, kill_after=kill_after)
                if way == "none" and os.path.exists(count):
                    with open(count) as f:
                        folder.quit_writes = max(int(n) for n in f.read().split()) or None
            else:
                way = rng.choice(["write", "time"])
                if way == "write":
                    env = dict(ENV, LD_PRELOAD=tools.shim, RL_KILL_AT_WRITE=str(rng.randint(1, 45)))
                else:
                    kill_after = rng.uniform(0.0, 0.5)
                outcome = game_run(tools, data, rng, env=env, kill_after=kill_after,
                                   **(FIRST_CAR_AND_LEVEL(tools) if purchases else {}))
            if outcome.status == "killed":
                tally.add("kills landed")
                if save_kill:
                    tally.add("kills in purchase save")
            judge(tally, outcome)
            c, after = check(tools, data)
            if not judge(tally, c):
                break
            if after["moved"] or after["previousUsed"] or after["fileCopyUsed"] or \
                    after["newPlayer"] or not after["persistent"]:
                tally.add("corrupt stores", "; ".join(after["log"])[:300])
            if after["fileCopy"].startswith("unusable"):
                tally.add("corrupt stores", f"the save's file copy: {after['fileCopy']}")
            if any(tools.prices.get(i, 0) > 0 for i in set(after["items"]) - set(before["items"])):
                tally.add("bought")
            coins, items = lost(before, after, tools.prices)
            if coins:
                tally.add("lost coins", f"{before['coins']} -> {after['coins']}")
            if items:
                tally.add("lost items", f"{before['items']} -> {after['items']}")
            before = after
            if folder:
                folder.summary = after
    return tally


# --- damaged stores -----------------------------------------------------------------------

STORE_DAMAGE = ["bit flips", "truncation", "zero fill", "swapped pages", "damaged journal",
                "wrong types", "symlink loop", "dangling symlink", "no permission",
                "read-only file", "folder not searchable", "damaged file copy", "lost database"]
PERMISSION_DAMAGE = ("no permission", "read-only file", "folder not searchable")


def base_store(tools, rng, where):
    """A save with a current and a previous copy: two runs, each crediting its coins."""
    os.makedirs(where, exist_ok=True)
    for _ in range(2):
        game_run(tools, where, rng)
    _, summary = check(tools, where)
    previous = rows(os.path.join(where, "prefs.db")).get("InventoryPrevious")
    if previous is None:
        raise SystemExit("campaign: the base store has no previous copy")
    path = os.path.join(where, "previous.txt")
    with open(path, "wb") as f:
        f.write(previous)
    _, prev_summary = read_text(tools, path)
    return summary, prev_summary


def damage_store(kind, d, rng):
    """Damages the store in `d`; returns (needs the game to run unprivileged, files kept)."""
    db = os.path.join(d, "prefs.db")
    if kind == "lost database":
        # The database file gone (a storage clean-up) or left empty (a crash between creating
        # and filling it), its journal files with it; the save's copy beside it survives.
        for suffix in ("-wal", "-shm", "-journal"):
            if os.path.exists(db + suffix):
                os.remove(db + suffix)
        if rng.random() < 0.5:
            os.remove(db)
        else:
            open(db, "wb").close()
        return False
    data = bytearray(open(db, "rb").read())
    page = 4096
    if kind == "bit flips":
        for _ in range(rng.randint(1, 8)):
            i = rng.randrange(len(data))
            data[i] ^= 1 << rng.randrange(8)
    elif kind == "truncation":
        data = data[: rng.randrange(len(data))]
    elif kind == "zero fill":
        start = rng.randrange(len(data))
        data[start:start + rng.randint(1, 8192)] = bytes(min(len(data) - start, 8192))
        data = data[: max(len(data), start)]
    elif kind == "swapped pages":
        n = len(data) // page
        if n >= 2:
            a, b = rng.sample(range(n), 2)
            pa, pb = data[a * page:(a + 1) * page], data[b * page:(b + 1) * page]
            data[a * page:(a + 1) * page], data[b * page:(b + 1) * page] = pb, pa
    elif kind == "damaged journal":
        # A newer save still in the journal when the game stopped, then damage in the journal.
        con = sqlite3.connect(db)
        con.execute("PRAGMA wal_autocheckpoint = 0")
        cur = {k: v for k, v in con.execute("SELECT key, value FROM kv")}
        text = cur["Inventory"]
        newer = text.replace('"Balance":', '"Balance":1', 1)
        with con:
            con.executemany("INSERT OR REPLACE INTO kv VALUES (?, 4, ?)", [
                ("InventoryPrevious", text), ("InventoryPreviousChecksum", checksum(text.encode())),
                ("Inventory", newer), ("InventoryChecksum", checksum(newer.encode()))])
        wal = open(db + "-wal", "rb").read()
        main = open(db, "rb").read()
        con.close()  # checkpoints; put back the files as they were before the close
        open(db, "wb").write(main)
        wal = bytearray(wal)
        for _ in range(rng.randint(1, 6)):
            i = rng.randrange(len(wal))
            wal[i] ^= 1 << rng.randrange(8)
        open(db + "-wal", "wb").write(wal)
        return False
    elif kind == "damaged file copy":
        # Bit flips in the save's copy beside the store: alone (the store is read and the copy
        # replaced), or with the store's header gone as well, when the copy must be recognised
        # as damaged and never read (the player then starts over, the damaged store kept).
        copy = os.path.join(d, "inventory.sav")
        kept = bytearray(open(copy, "rb").read() if os.path.exists(copy) else b"")
        for _ in range(rng.randint(1, 4) if kept else 0):
            i = rng.randrange(len(kept))
            kept[i] ^= 1 << rng.randrange(8)
        if kept:
            open(copy, "wb").write(bytes(kept))
        if rng.random() < 0.5:
            return False
        data[:100] = bytes(100)
    elif kind == "wrong types":
        con = sqlite3.connect(db)
        keys = [k for (k,) in con.execute("SELECT key FROM kv")]
        with con:
            for key in rng.sample(keys, rng.randint(1, min(3, len(keys)))):
                if rng.random() < 0.5:
                    con.execute("UPDATE kv SET type = ? WHERE key = ?", (rng.choice([0, 1, 2, 3, 5, 9, -1]), key))
                else:
                    con.execute("UPDATE kv SET value = ? WHERE key = ?", (rng.choice([7, 2.5, None, b"\xff\x00"]), key))
        con.close()
        return False
    elif kind in ("symlink loop", "dangling symlink"):
        os.replace(db, db + ".real")
        os.symlink(db if kind == "symlink loop" else db + ".missing", db)
        return False
    elif kind in PERMISSION_DAMAGE:
        os.chown(d, NOBODY, NOBODY)
        for f in os.listdir(d):
            os.chown(os.path.join(d, f), NOBODY, NOBODY)
        if kind == "no permission":
            os.chown(db, 0, 0)
            os.chmod(db, 0o000)
        elif kind == "read-only file":
            os.chown(db, 0, 0)
            os.chmod(db, 0o444)
        else:
            os.chmod(d, 0o600)
        return True
    open(db, "wb").write(bytes(data))
    return False


def copy_folder(base, d):
    """The base data folder's files (the store and the save's copy beside it) into `d`."""
    for f in os.listdir(base):
        if os.path.isfile(os.path.join(base, f)) and not f.endswith(".txt"):
            shutil.copy(os.path.join(base, f), os.path.join(d, f))


def kept_byte_for_byte(d, original):
    """Whether the damaged database is still in the folder exactly as it was damaged."""
    for f in os.listdir(d):
        p = os.path.join(d, f)
        if (f == "prefs.db" or f.startswith("prefs.db.corrupt-") or f == "prefs.db.real") and \
                not f.endswith(("-wal", "-shm")) and os.path.isfile(p) and not os.path.islink(p):
            if open(p, "rb").read() == original:
                return True
    return False


def store_case(tools, base, prev_summary, seed):
    rng = random.Random(seed)
    tally = Tally("store")
    tally.add("cases")
    kind = rng.choice(tools.store_damage)
    with tempfile.TemporaryDirectory(prefix="rl-store-") as d:
        db = os.path.join(d, "prefs.db")
        copy_folder(base, d)
        nobody = damage_store(kind, d, rng)
        symlinked = kind in ("symlink loop", "dangling symlink")
        original = open(db + ".real" if symlinked else db, "rb").read() \
            if os.path.exists(db) or symlinked else b""
        damaged_rows = {} if nobody or symlinked else rows(db)
        outcome = game_run(tools, d, rng, nobody=nobody)
        if kind == "folder not searchable" and outcome.status == "crash" and \
                b"cannot hold the save" in outcome.log:
            outcome.status = "ok"  # the command line refuses a --data-dir it cannot use
        judge(tally, outcome)
        # What the next ordinary start finds, with the folder usable again.
        os.chmod(d, 0o755)
        if symlinked:
            os.remove(db)
            os.replace(db + ".real", db)
        elif os.path.isfile(db):
            os.chmod(db, 0o644)
        c, after = check(tools, d)
        if not judge(tally, c):
            return tally
        backups = [v for k, v in rows(db).items() if k.startswith("InventoryBackup")]
        copies = [damaged_rows[k] for k in ("Inventory", "InventoryPrevious") if k in damaged_rows]
        kept = kept_byte_for_byte(d, original) or (copies and all(c in backups for c in copies))
        if any(f.startswith("prefs.db.corrupt-") for f in os.listdir(d)) or backups:
            tally.add("kept aside")
        if b"using the previous copy" in outcome.log:
            tally.add("previous copy used")
        if b"using the copy kept in" in outcome.log:
            tally.add("file copy used")
        if after["moved"]:
            tally.add("corrupt stores", f"{kind}: the game left a damaged store")
        if not nobody and not symlinked and outcome.status == "ok" and \
                b"will not be saved" not in outcome.log and after["fileCopy"] != "current":
            tally.add("corrupt stores", f"{kind}: after a run that saved, the save's copy beside "
                                        f"the store is {after['fileCopy']}")
        # The run's credit went into the store the checked one replaces (a symlink's target is
        # put back afterwards, unseen by the run).
        earned = 0 if symlinked else outcome.earned
        coins, items = lost(prev_summary, dict(after, coins=after["coins"] - earned))
        if (coins or items) and kept:
            tally.add("started over", kind)
            tally.started_over[kind] = tally.started_over.get(kind, 0) + 1
        elif coins or items:
            if coins:
                tally.add("lost coins", f"{kind}: {prev_summary['coins']} -> {after['coins']}")
            if items:
                tally.add("lost items", f"{kind}: {prev_summary['items']} -> {after['items']}")
    return tally


# --- damaged save texts -------------------------------------------------------------------

def mutate_text(text, rng):
    t = bytearray(text)
    kind = rng.choice(["bit flips", "byte gone", "byte added", "cut short", "key name",
                       "number as text", "huge number", "deep nesting", "bad utf-8",
                       "duplicate key", "long text", "empty", "unknown keys", "odd numbers"])
    if kind == "bit flips":
        for _ in range(rng.randint(1, 3)):
            i = rng.randrange(len(t))
            t[i] ^= 1 << rng.randrange(8)
    elif kind == "byte gone":
        del t[rng.randrange(len(t))]
    elif kind == "byte added":
        t.insert(rng.randrange(len(t) + 1), rng.randrange(256))
    elif kind == "cut short":
        t = t[: rng.randrange(len(t))]
    elif kind == "key name":
        keys = [i for i in range(len(t) - 1) if t[i] == ord('"') and chr(t[i + 1]).isupper()]
        i = rng.choice(keys) + 1 + rng.randrange(3)
        t[i] = ord(rng.choice("abcdefghijklmnopqrstuvwxyz"))
    elif kind == "number as text":
        s = t.decode()
        i = s.find(":", rng.randrange(len(s)))
        if i >= 0 and i + 1 < len(s) and s[i + 1].isdigit():
            j = i + 1
            while j < len(s) and s[j].isdigit():
                j += 1
            s = s[: i + 1] + '"' + s[i + 1:j] + '"' + s[j:]
        t = bytearray(s.encode())
    elif kind == "huge number":
        s = t.decode()
        s = s.replace('"Balance":', '"Balance":' + rng.choice(["1e400", "-1e400", "99999999999999999999", "1.5", "-0"]) + ",\"x\":", 1)
        t = bytearray(s.encode())
    elif kind == "deep nesting":
        n = rng.choice([999, 1000, 1001, 5000, 60000])
        t = bytearray(b'{"Extra":' + b"[" * n + b"]" * n + b"," + bytes(t[1:]))
    elif kind == "bad utf-8":
        i = rng.randrange(1, len(t) - 1)
        t[i:i] = rng.choice([b"\xff", b"\xc3", b"\xed\xa0\x80", b"\x00"])
    elif kind == "duplicate key":
        t = bytearray(bytes(t[:-1]) + b',"CurrencyBalances":[{"Id":"Coin","Balance":1}]}')
    elif kind == "long text":
        t = bytearray(b'{"Extra":"' + b"x" * rng.choice([10 ** 5, 10 ** 6, 10 ** 7]) + b'",' + bytes(t[1:]))
    elif kind == "empty":
        t = bytearray(rng.choice([b"", b" ", b"null", b"{}", b"[]", b"0", b'""']))
    elif kind == "unknown keys":
        t = bytearray(b'{"Version":7,"Nested":{"a":[1,{"b":null}]},' + bytes(t[1:]))
    elif kind == "odd numbers":
        s = t.decode()
        s = s.replace('"State":1', '"State":' + rng.choice(["99", "-5", "2147483648", "true", "null"]), 1)
        t = bytearray(s.encode())
    return kind, bytes(t)


def text_case(tools, base, prev_summary, seed):
    rng = random.Random(seed)
    tally = Tally("text")
    tally.add("cases")
    with tempfile.TemporaryDirectory(prefix="rl-text-") as d:
        db = os.path.join(d, "prefs.db")
        copy_folder(base, d)
        stored = rows(db)
        kind, text = mutate_text(stored["Inventory"], rng)
        how = rng.choice(["checksum kept", "checksum matches", "no checksum"])
        con = sqlite3.connect(db)
        with con:
            con.execute("UPDATE kv SET value = ? WHERE key = 'Inventory'", (text,))
            if how == "checksum matches":
                con.execute("UPDATE kv SET value = ? WHERE key = 'InventoryChecksum'", (checksum(text),))
            elif how == "no checksum":
                con.execute("DELETE FROM kv WHERE key LIKE 'Inventory%Checksum'")
        con.close()
        with open(os.path.join(d, "text.txt"), "wb") as f:
            f.write(text)
        r, parsed = read_text(tools, os.path.join(d, "text.txt"))
        if not judge(tally, r):
            return tally
        outcome = game_run(tools, d, rng)
        judge(tally, outcome)
        c, after = check(tools, d)
        if not judge(tally, c):
            return tally
        backups = {k: v for k, v in rows(db).items() if k.startswith("InventoryBackup")}
        kept = text in backups.values()
        if kept:
            tally.add("kept aside")
        if b"using the previous copy" in outcome.log:
            tally.add("previous copy used")
        if after["moved"]:
            tally.add("corrupt stores", f"{kind}: the game left a damaged store")
        read = "refused" not in parsed and (how != "checksum kept" or text == stored["Inventory"])
        floor = parsed if read else prev_summary
        coins, items = lost(floor, after)
        if not read and not kept:
            tally.add("lost coins" if coins else "lost items", f"{kind}/{how}: neither read nor kept")
        elif coins or items:
            if coins:
                tally.add("lost coins", f"{kind}/{how}: {floor['coins']} -> {after['coins']}")
            if items:
                tally.add("lost items", f"{kind}/{how}: {floor['items']} -> {after['items']}")
    return tally


# --- driver -------------------------------------------------------------------------------

def campaign(name, tools, cases, jobs, seed):
    rng = random.Random(seed)
    total = Tally(name)
    started = time.time()
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        if name == "kill":
            purchases = purchases_possible(tools)
            if not purchases:
                total.notes.append("purchases: this build cannot buy by input script; runs only")
            shares = [cases // jobs + (1 if i < cases % jobs else 0) for i in range(jobs)]
            futures = [pool.submit(kill_worker, tools, n, rng.getrandbits(32), purchases) for n in shares if n]
        else:
            with tempfile.TemporaryDirectory(prefix="rl-base-") as base:
                _, prev_summary = base_store(tools, rng, base)
                if name == "store":
                    futures = [pool.submit(store_case, tools, base, prev_summary, rng.getrandbits(32))
                               for _ in range(cases)]
                else:
                    futures = [pool.submit(text_case, tools, base, prev_summary, rng.getrandbits(32))
                               for _ in range(cases)]
                for f in concurrent.futures.as_completed(futures):
                    total.merge(f.result())
                futures = []
        for f in concurrent.futures.as_completed(futures):
            total.merge(f.result())
    total.notes.append(f"{time.time() - started:.0f} s, seed {seed}")
    return total


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("which", choices=["kill", "store", "text", "all"])
    ap.add_argument("--cases", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = ap.parse_args()
    tools = Tools(args.build)
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    bad = False
    names = ["kill", "store", "text"] if args.which == "all" else [args.which]
    for i, name in enumerate(names):
        t = campaign(name, tools, args.cases, args.jobs, seed + i)
        t.print(header=(i == 0))
        bad |= t.bad()
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
