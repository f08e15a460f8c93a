#!/usr/bin/env python3
"""Two builds of the game over every level x car x upgrade level (0-4), interleaved: for each
combination, A and B run in turn (A B A B ..., five runs each), so a change in the machine's
load falls on both. Prints per build the median and slowest simulated seconds per CPU second
(user + system of the finished child) and how many combinations reach 1000x, and fails when
the two builds print different JSON lines for a combination (a speed change must leave the
simulation alone) or one build's runs disagree with each other.
Usage: bench/run/autopilot_sweep_ab.py BINARY_A BINARY_B [RUNS]"""
import json, statistics, sys

from autopilot_runs import COMBINATIONS, arguments, run

if len(sys.argv) not in (3, 4):
    sys.exit(__doc__)
builds = sys.argv[1:3]
runs = int(sys.argv[3]) if len(sys.argv) == 4 else 5

speed = {b: [] for b in builds}
for level, car, upgrades in COMBINATIONS:
    name = f"{level}/{car}/{upgrades}"
    lines = {b: set() for b in builds}
    cpu = {b: [] for b in builds}
    for _ in range(runs):
        for b in builds:
            line, seconds, _wall = run(b, arguments(level, car, upgrades))
            lines[b].add(line)
            cpu[b].append(seconds)
    seen = set().union(*lines.values())
    if len(seen) != 1:
        sys.exit(f"{name}: the runs disagree:\n" + "\n".join(sorted(seen)))
    simulated = json.loads(seen.pop())["runTime"]
    for b in builds:
        speed[b].append((simulated / statistics.median(cpu[b]), name))
    print(name, "  ".join(f"{s[-1][0]:5.0f}x" for s in speed.values()), flush=True)

for b in builds:
    xs = [x for x, _ in speed[b]]
    slowest = min(speed[b])
    print(f"{b}: median {statistics.median(xs):.0f}x per CPU s, slowest {slowest[0]:.0f}x "
          f"({slowest[1]}), {sum(x >= 1000 for x in xs)} of {len(xs)} at >= 1000x")
print("JSON lines: the same from both builds")
