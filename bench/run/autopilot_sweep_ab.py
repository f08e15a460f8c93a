#!/usr/bin/env python3
"""Two builds of the game over every level x car x upgrade level (0-4), interleaved: for each
combination, A and B run in turn (A B A B ..., five runs each), so a change in the machine's
load falls on both. Prints per build the median and slowest simulated seconds per CPU second
(user + system of the finished child) and how many combinations reach 1000x, and fails when
the two builds print different JSON lines for a combination (a speed change must leave the
simulation alone) or one build's runs disagree with each other.
Usage: bench/run/autopilot_sweep_ab.py BINARY_A BINARY_B [RUNS]"""
import json, os, statistics, sys

if len(sys.argv) not in (3, 4):
    sys.exit(__doc__)
builds = sys.argv[1:3]
runs = int(sys.argv[3]) if len(sys.argv) == 4 else 5
devnull = os.open(os.devnull, os.O_WRONLY)


def run(binary, args):
    """One process, exec to exit: its last output line and its CPU seconds."""
    read_end, write_end = os.pipe()
    pid = os.posix_spawn(binary, [binary] + args, os.environ, file_actions=[
        (os.POSIX_SPAWN_DUP2, write_end, 1), (os.POSIX_SPAWN_DUP2, devnull, 2),
        (os.POSIX_SPAWN_CLOSE, read_end)])
    os.close(write_end)
    out = b""
    while chunk := os.read(read_end, 65536):
        out += chunk
    os.close(read_end)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{binary} {' '.join(args)}: exit status {os.waitstatus_to_exitcode(status)}")
    return out.decode().strip().splitlines()[-1], usage.ru_utime + usage.ru_stime


speed = {b: [] for b in builds}
for level in ["Meadow", "Dunes", "Arctic", "Moon"]:
    for car in ["rover", "buggy", "dirtbike", "hauler"]:
        for upgrades in range(5):
            name = f"{level}/{car}/{upgrades}"
            args = ["--headless", "--scene", "Level_" + level, "--autopilot", "--car", car,
                    "--upgrades", str(upgrades)]
            lines = {b: set() for b in builds}
            cpu = {b: [] for b in builds}
            for _ in range(runs):
                for b in builds:
                    line, seconds = run(b, args)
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
