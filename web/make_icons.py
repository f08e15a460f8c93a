#!/usr/bin/env python3
"""Draws the home-screen icons (icon-192.png, icon-512.png) from vector shapes.

    python3 web/make_icons.py [OUT_DIR]     # default: beside this file

A car on a ridge at dusk, in the level screen's colours. Every shape is a signed distance
function sampled once per pixel and smoothed over one pixel, so the edges are anti-aliased at
any size without supersampling. The picture fills the square edge to edge and keeps what
matters inside the middle 80 % circle: launchers that cut icons to a circle or a squircle
("maskable") lose only sky and ground. Standard library only; the PNGs it writes are
committed, so the build needs nothing of this.
"""

import math
import os
import struct
import sys
import zlib

SIZES = (192, 512)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexrgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


SKY_TOP = hexrgb("#1a2642")
SKY_HORIZON = hexrgb("#f29a5c")
SUN = hexrgb("#ffd27a")
FAR_HILLS = hexrgb("#40598c")
NEAR_HILLS = hexrgb("#26395e")
RIDGE = hexrgb("#4caf50")
RIDGE_SOIL = hexrgb("#2e6b34")
BODY = hexrgb("#e8442e")
BODY_SHADE = hexrgb("#b32e1f")
WINDOW = hexrgb("#bfe3ff")
TYRE = hexrgb("#1b1b1f")
HUB = hexrgb("#c9ccd4")


# Signed distances, in icon units (the square is 0..1 on both axes, y down): negative inside.

def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def rounded_box(px, py, cx, cy, hw, hh, r, angle=0.0):
    if angle:
        c, s = math.cos(-angle), math.sin(-angle)
        dx, dy = px - cx, py - cy
        px, py = cx + dx * c - dy * s, cy + dx * s + dy * c
    qx = abs(px - cx) - hw + r
    qy = abs(py - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def below_curve(px, py, f, df):
    """Distance to the ground under y = f(x), first-order: exact enough for gentle hills."""
    return (f(px) - py) / math.sqrt(1.0 + df(px) ** 2)


def far_hills(x):
    return 0.60 + 0.045 * math.sin(7.0 * x + 0.6) + 0.02 * math.sin(17.0 * x)


def far_hills_d(x):
    return 0.045 * 7.0 * math.cos(7.0 * x + 0.6) + 0.02 * 17.0 * math.cos(17.0 * x)


def near_hills(x):
    return 0.68 + 0.05 * math.sin(5.0 * x + 2.4)


def near_hills_d(x):
    return 0.05 * 5.0 * math.cos(5.0 * x + 2.4)


# The ridge the car drives up: a long rise to the right.
def ridge(x):
    return 0.80 - 0.10 * math.sin(2.2 * (x - 0.1))


def ridge_d(x):
    return -0.10 * 2.2 * math.cos(2.2 * (x - 0.1))


CAR_X = 0.50
WHEEL_R = 0.075
WHEEL_GAP = 0.16  # half the wheelbase
# The car rests on the ground under both wheels: its base runs through the two contact points
# (sunk a hair, so it reads as standing on the grass, not hovering over it).
_REAR_X, _FRONT_X = CAR_X - WHEEL_GAP, CAR_X + WHEEL_GAP
CAR_ANGLE = math.atan2(ridge(_FRONT_X) - ridge(_REAR_X), _FRONT_X - _REAR_X)
CAR_BASE = (CAR_X, (ridge(_REAR_X) + ridge(_FRONT_X)) / 2 + 0.016)


def along(dx, dy):
    """A point dx along and dy up from the middle of the car's base, in icon units."""
    c, s = math.cos(CAR_ANGLE), math.sin(CAR_ANGLE)
    return CAR_BASE[0] + dx * c + dy * s, CAR_BASE[1] + dx * s - dy * c


def car_layers():
    rear = along(-WHEEL_GAP, WHEEL_R)
    front = along(WHEEL_GAP, WHEEL_R)
    body = along(0.0, WHEEL_R + 0.065)
    cabin = along(-0.02, WHEEL_R + 0.14)
    glass = along(-0.02, WHEEL_R + 0.145)
    sill = along(0.0, WHEEL_R + 0.03)
    a = CAR_ANGLE
    return [
        (lambda x, y: rounded_box(x, y, *cabin, 0.105, 0.065, 0.04, a), BODY_SHADE),
        (lambda x, y: rounded_box(x, y, *glass, 0.08, 0.045, 0.025, a), WINDOW),
        (lambda x, y: rounded_box(x, y, *body, 0.225, 0.055, 0.045, a), BODY),
        (lambda x, y: rounded_box(x, y, *sill, 0.2, 0.018, 0.015, a), BODY_SHADE),
        (lambda x, y: circle(x, y, *rear, WHEEL_R), TYRE),
        (lambda x, y: circle(x, y, *front, WHEEL_R), TYRE),
        (lambda x, y: circle(x, y, *rear, WHEEL_R * 0.45), HUB),
        (lambda x, y: circle(x, y, *front, WHEEL_R * 0.45), HUB),
    ]


def render(size):
    layers = [
        (lambda x, y: circle(x, y, 0.70, 0.46, 0.12), SUN),
        (lambda x, y: below_curve(x, y, far_hills, far_hills_d), FAR_HILLS),
        (lambda x, y: below_curve(x, y, near_hills, near_hills_d), NEAR_HILLS),
        # Grass, then the soil over all of it but a strip at the top.
        (lambda x, y: below_curve(x, y, ridge, ridge_d), RIDGE),
        (lambda x, y: below_curve(x, y, lambda u: ridge(u) + 0.025, ridge_d), RIDGE_SOIL),
    ] + car_layers()
    pixel = 1.0 / size
    rows = []
    for j in range(size):
        y = (j + 0.5) * pixel
        sky = mix(SKY_TOP, SKY_HORIZON, min(1.0, max(0.0, (y - 0.1) / 0.55)) ** 1.6)
        row = bytearray([0])  # PNG filter type: none
        for i in range(size):
            x = (i + 0.5) * pixel
            colour = sky
            for shape, fill in layers:
                d = shape(x, y)
                if d > pixel:
                    continue
                coverage = min(1.0, max(0.0, 0.5 - d / pixel))
                colour = mix(colour, fill, coverage)
            row += bytes(int(round(c * 255)) for c in colour)
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    data = zlib.compress(b"".join(rows), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        path = os.path.join(out, "icon-%d.png" % size)
        write_png(path, size, render(size))
        print(path)


if __name__ == "__main__":
    main()
