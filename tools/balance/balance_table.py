#!/usr/bin/env python3
"""Prints the balance table: every car at upgrade levels 0, 2 and 4 on every level, each run
driven by the headless autopilot, the runs side by side on all cores.

    tools/balance/balance_table.py [--game build/game/ridgeline] [--levels 0,2,4] [--markdown]

A cell is the distance reached and how the run ended: GOLD (finished), fuel (ran dry) or roof
(landed upside down); cups passed are marked B / S.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

CARS = ["rover", "dirtbike", "buggy", "hauler"]
LEVELS = ["Level_Meadow", "Level_Dunes", "Level_Arctic", "Level_Moon"]
# Bronze, silver, gold metres per level, as the catalogue pays them.
CUPS = {"Level_Meadow": (300, 700, 1500), "Level_Dunes": (400, 900, 1800),
        "Level_Arctic": (500, 1100, 2200), "Level_Moon": (600, 1300, 2500)}
ENDINGS = {"LevelComplete": "GOLD", "OutOfFuel": "fuel", "UpsideDown": "roof"}


def run(game, scene, car, upgrades):
    out = subprocess.run([game, "--headless", "--scene", scene, "--car", car, "--upgrades",
                          str(upgrades), "--autopilot"], capture_output=True, text=True)
    for line in out.stdout.splitlines():
        line = line.strip()
        if line.startswith("{"):
            return json.loads(line)
    return {"result": "error", "distance": 0, "stderr": out.stderr[-400:]}


def cell(scene, r):
    d = r["distance"]
    end = ENDINGS.get(r["result"], r["result"])
    if end == "GOLD":
        return "GOLD"
    bronze, silver, _ = CUPS[scene]
    cup = "S" if d >= silver else "B" if d >= bronze else "-"
    return "%d %s %s" % (d, end, cup)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.normpath(os.path.join(here, "..", "..", "build", "game", "ridgeline")))
    ap.add_argument("--levels", default="0,2,4", help="upgrade levels to try, comma separated")
    ap.add_argument("--cars", default=",".join(CARS))
    ap.add_argument("--json", action="store_true", help="also print every run's JSON line")
    args = ap.parse_args()
    ups = [int(u) for u in args.levels.split(",")]
    cars = args.cars.split(",")
    jobs = [(car, u, scene) for car in cars for u in ups for scene in LEVELS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        results = dict(zip(jobs, pool.map(lambda j: run(args.game, j[2], j[0], j[1]), jobs)))
    names = [s.replace("Level_", "") for s in LEVELS]
    print("| car / upgrades | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(LEVELS))
    for car in cars:
        for u in ups:
            print("| %s %d | " % (car, u) + " | ".join(cell(s, results[(car, u, s)]) for s in LEVELS) + " |")
    if args.json:
        for j in jobs:
            print(json.dumps(results[j]))
    return 0 if all(r["result"] != "error" for r in results.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
