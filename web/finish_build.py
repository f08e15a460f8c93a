#!/usr/bin/env python3
"""Completes a browser build: puts the page's static files beside the compiled game.

    python3 web/finish_build.py BUILD_DIR      # after emcc has written BUILD_DIR/index.html,
                                                # ridgeline.js, ridgeline.wasm, ridgeline.data

Copies the manifest and the icons, and writes the service worker with a hash of everything it
keeps for offline play, so each build is a new worker and an installed app moves to it whole.
"""

import hashlib
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COMPILED = ["index.html", "ridgeline.js", "ridgeline.wasm", "ridgeline.data"]
STATIC = ["manifest.webmanifest", "icon-192.png", "icon-512.png"]
PLACEHOLDER = "@RIDGELINE_BUILD@"


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: finish_build.py BUILD_DIR\n")
        return 2
    out = sys.argv[1]
    missing = [f for f in COMPILED if not os.path.isfile(os.path.join(out, f))]
    if missing:
        sys.stderr.write("finish_build: %s lacks %s (did the link step run?)\n" % (out, ", ".join(missing)))
        return 1
    for name in STATIC:
        shutil.copyfile(os.path.join(HERE, name), os.path.join(out, name))

    digest = hashlib.sha256()
    for name in COMPILED + STATIC:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(out, name), "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
    build = digest.hexdigest()[:16]

    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    if worker.count(PLACEHOLDER) != 1:
        sys.stderr.write("finish_build: sw.js must hold %s exactly once\n" % PLACEHOLDER)
        return 1
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker.replace(PLACEHOLDER, build))
    print("finish_build: %s ready, build %s" % (out, build))
    return 0


if __name__ == "__main__":
    sys.exit(main())
