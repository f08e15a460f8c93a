#!/usr/bin/env python3
"""Every level x car x upgrade level (0-4) as a whole autopilot process (exec to exit), three runs each:
simulated seconds per CPU second (user + system, the operating system's accounting of the
child) and per wall second, medians. Usage: bench/run/autopilot_sweep.py BINARY [LINES]
LINES, when given, receives every run's JSON line (one per combination, the runs of one
combination must agree): diff two of them to see that a change left the simulation alone."""
import subprocess, sys, json, resource, time, statistics, os
BIN=sys.argv[1]
LINES=open(sys.argv[2],"w") if len(sys.argv)>2 else None
rows = []
for lv in ["Meadow","Dunes","Arctic","Moon"]:
  for car in ["rover","buggy","dirtbike","hauler"]:
    for up in range(5):
      cpus=[]; walls=[]; rt=None; seen=set()
      for k in range(3):
        r0=resource.getrusage(resource.RUSAGE_CHILDREN); t0=time.monotonic()
        out=subprocess.run([BIN,"--headless","--scene","Level_"+lv,"--autopilot","--car",car,"--upgrades",str(up)],capture_output=True,text=True).stdout
        t1=time.monotonic(); r1=resource.getrusage(resource.RUSAGE_CHILDREN)
        cpus.append(r1.ru_utime-r0.ru_utime+r1.ru_stime-r0.ru_stime); walls.append(t1-t0)
        line=out.strip().splitlines()[-1]; seen.add(line)
        rt=json.loads(line)["runTime"]
      if len(seen)!=1: sys.exit(f"{lv}/{car}/{up}: the runs disagree:\n"+"\n".join(sorted(seen)))
      if LINES: LINES.write(line+"\n")
      c=statistics.median(cpus); w=statistics.median(walls)
      rows.append((rt/c, rt/w)); print(f"{lv}/{car}/{up:<2} sim {rt:6.1f} s cpu {c:.3f} wall {w:.3f}  x/cpu {rt/c:5.0f}  x/wall {rt/w:5.0f}", flush=True)
print("min x/cpu %.0f  median x/cpu %.0f  min x/wall %.0f  median x/wall %.0f" % (min(r[0] for r in rows), statistics.median(r[0] for r in rows), min(r[1] for r in rows), statistics.median(r[1] for r in rows)))
