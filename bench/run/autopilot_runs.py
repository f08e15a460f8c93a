"""What the autopilot sweeps share: the 80 combinations and one timed process of the game."""
import os
import sys
import time

# Every level x car x upgrade level 0-4, in the order the sweeps print them.
COMBINATIONS = [(level, car, upgrades) for level in ["Meadow", "Dunes", "Arctic", "Moon"]
                for car in ["rover", "buggy", "dirtbike", "hauler"] for upgrades in range(5)]

_devnull = os.open(os.devnull, os.O_WRONLY)


def arguments(level, car, upgrades):
    return ["--headless", "--scene", "Level_" + level, "--autopilot", "--car", car,
            "--upgrades", str(upgrades)]


def run(binary, args):
    """One process, exec to exit: its last output line, its CPU seconds (user + system, the
    operating system's accounting of the child) and its wall seconds (spawn to reaped).
    posix_spawn, not fork: the harness's own copy of itself would be timed with the game.
    Ends the sweep when the game fails."""
    read_end, write_end = os.pipe()
    t0 = time.monotonic()
    pid = os.posix_spawn(binary, [binary] + args, os.environ, file_actions=[
        (os.POSIX_SPAWN_DUP2, write_end, 1), (os.POSIX_SPAWN_DUP2, _devnull, 2),
        (os.POSIX_SPAWN_CLOSE, read_end)])
    os.close(write_end)
    out = b""
    while chunk := os.read(read_end, 65536):
        out += chunk
    os.close(read_end)
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{binary} {' '.join(args)}: exit status {os.waitstatus_to_exitcode(status)}")
    return out.decode().strip().splitlines()[-1], usage.ru_utime + usage.ru_stime, wall
