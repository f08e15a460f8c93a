#!/usr/bin/env python3
"""Every level x car x upgrade level (0-4) as a whole autopilot process, exec to exit:
simulated seconds per CPU second (user + system of the finished child, the operating system's
accounting) and per wall second (spawn to reaped), the median of RUNS runs each (default 5).

The runs of one combination are spread over the sweep, not back to back: pass 1 runs every
combination once, then pass 2, and so on. This machine's speed shifts by tens of per cent
from one second to the next, and a short run takes 10 ms: back-to-back runs all land in the
same slow or fast second, so their median is that second's, not the build's.

Usage: bench/run/autopilot_sweep.py BINARY [LINES] [RUNS]
LINES, when given, receives every combination's JSON line (the runs of one combination must
agree): diff two of them to see that a change left the simulation alone."""
import json, statistics, sys

from autopilot_runs import COMBINATIONS, arguments, run

if len(sys.argv) not in (2, 3, 4):
    sys.exit(__doc__)
BIN = sys.argv[1]
LINES = open(sys.argv[2], "w") if len(sys.argv) > 2 and sys.argv[2] != "-" else None
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 5

seen = {c: set() for c in COMBINATIONS}
cpus = {c: [] for c in COMBINATIONS}
walls = {c: [] for c in COMBINATIONS}
for _ in range(RUNS):
    for c in COMBINATIONS:
        line, cpu, wall = run(BIN, arguments(*c))
        seen[c].add(line)
        cpus[c].append(cpu)
        walls[c].append(wall)

rows = []
for c in COMBINATIONS:
    lv, car, up = c
    if len(seen[c]) != 1:
        sys.exit(f"{lv}/{car}/{up}: the runs disagree:\n" + "\n".join(sorted(seen[c])))
    line = next(iter(seen[c]))
    if LINES:
        LINES.write(line + "\n")
    rt = json.loads(line)["runTime"]
    cpu, wall = statistics.median(cpus[c]), statistics.median(walls[c])
    rows.append((rt / cpu, rt / wall))
    print(f"{lv}/{car}/{up:<2} sim {rt:6.1f} s cpu {cpu:.4f} wall {wall:.4f}  x/cpu {rt / cpu:5.0f}  "
          f"x/wall {rt / wall:5.0f}", flush=True)
print("min x/cpu %.0f  median x/cpu %.0f  min x/wall %.0f  median x/wall %.0f  "
      "at >= 1000x: %d of %d per CPU s, %d per wall s" % (
          min(r[0] for r in rows), statistics.median(r[0] for r in rows),
          min(r[1] for r in rows), statistics.median(r[1] for r in rows),
          sum(r[0] >= 1000 for r in rows), len(rows), sum(r[1] >= 1000 for r in rows)))
