#!/usr/bin/env python3
"""Draws the language flags, assets/Localization/Flags/<code>.png, from vector shapes.

Each flag is a list of shapes painted in order (later on top) over a 3:2 field; every pixel
is the average of 4x4 samples, so the edges are smooth at the button's size. Needs nothing
beyond Python itself. Run it after changing a flag:

    tools/flags/make_flags.py [--out assets/Localization/Flags] [--width 180]
"""
import argparse
import math
import os
import struct
import zlib

# Flag space: x from 0 (hoist) to 1.5 (fly), y from 0 (bottom) to 1 (top).
W, H = 1.5, 1.0


def hx(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


class Rect:
    def __init__(self, x0, y0, x1, y1, colour):
        self.box = (x0, y0, x1, y1)
        self.colour = hx(colour)

    def contains(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x < x1 and y0 <= y < y1


class Poly:
    def __init__(self, points, colour):
        self.points = points
        self.colour = hx(colour)
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def contains(self, x, y):
        inside = False
        pts = self.points
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside


class Ellipse:
    def __init__(self, cx, cy, rx, ry, colour, inner=0.0):
        self.c = (cx, cy, rx, ry)
        self.inner = inner  # >0: a ring, this fraction of the radius left open
        self.colour = hx(colour)
        self.box = (cx - rx, cy - ry, cx + rx, cy + ry)

    def contains(self, x, y):
        cx, cy, rx, ry = self.c
        d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
        return self.inner ** 2 <= d <= 1


class Band:
    """The part of a ring between two radii around a centre, above a line (Brazil's motto band)."""

    def __init__(self, cx, cy, r0, r1, clip, colour):
        self.c = (cx, cy, r0, r1)
        self.clip = clip
        self.colour = hx(colour)
        self.box = (-10, -10, 10, 10)

    def contains(self, x, y):
        cx, cy, r0, r1 = self.c
        d = math.hypot(x - cx, y - cy)
        return r0 <= d <= r1 and self.clip.contains(x, y)


def star(cx, cy, r, colour, rotation=90.0, points=5, inner=0.382):
    pts = []
    for i in range(points * 2):
        a = math.radians(rotation + i * 180.0 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return Poly(pts, colour)


def stripes_v(colours, widths=None):
    widths = widths or [1] * len(colours)
    total = float(sum(widths))
    out, x = [], 0.0
    for c, w in zip(colours, widths):
        out.append(Rect(x, 0, x + W * w / total + 1e-9, H, c))
        x += W * w / total
    return out


def stripes_h(colours, heights=None):
    heights = heights or [1] * len(colours)
    total = float(sum(heights))
    out, y = [], H
    for c, h in zip(colours, heights):
        out.append(Rect(0, y - H * h / total, W, y + 1e-9, c))
        y -= H * h / total
    return out


def diagonal(cx, cy, corner, offset0, offset1, colour):
    """A band from the centre to a corner, between two offsets to its anticlockwise side."""
    dx, dy = corner[0] - cx, corner[1] - cy
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    ext = 0.2  # run past the corner; the field clips it
    a = (cx - ux * 0.0, cy - uy * 0.0)
    b = (corner[0] + ux * ext, corner[1] + uy * ext)
    return Poly([(a[0] + nx * offset0, a[1] + ny * offset0), (b[0] + nx * offset0, b[1] + ny * offset0),
                 (b[0] + nx * offset1, b[1] + ny * offset1), (a[0] + nx * offset1, a[1] + ny * offset1)],
                colour)


def united_kingdom():
    # Proportions of the 30-unit-high flag: white saltire 6, red saltire 2 (counterchanged,
    # broad white uppermost at the hoist), white cross 10, red cross 6.
    u = H / 30.0
    cx, cy = W / 2, H / 2
    shapes = [Rect(0, 0, W, H, "#012169")]
    corners = [(0, H), (W, H), (W, 0), (0, 0)]
    for c in corners:
        shapes.append(diagonal(cx, cy, c, -3 * u, 3 * u, "#FFFFFF"))
    for c in corners:
        shapes.append(diagonal(cx, cy, c, 0, 2 * u, "#C8102E"))
    shapes += [Rect(cx - 5 * u, 0, cx + 5 * u, H, "#FFFFFF"), Rect(0, cy - 5 * u, W, cy + 5 * u, "#FFFFFF"),
               Rect(cx - 3 * u, 0, cx + 3 * u, H, "#C8102E"), Rect(0, cy - 3 * u, W, cy + 3 * u, "#C8102E")]
    return shapes


def shield(cx, cy, w, h, colour):
    # A heater shield: straight top and sides, a rounded point at the bottom.
    pts = [(cx - w / 2, cy + h / 2), (cx + w / 2, cy + h / 2), (cx + w / 2, cy - h * 0.1)]
    for i in range(1, 12):
        a = math.pi * i / 12
        pts.append((cx + (w / 2) * math.cos(a), cy - h * 0.1 - (h * 0.4) * math.sin(a)))
    pts.append((cx - w / 2, cy - h * 0.1))
    return Poly(pts, colour)


def spain():
    shapes = stripes_h(["#AA151B", "#F1BF00", "#AA151B"], [1, 2, 1])
    cx, cy = W * 0.32, H * 0.5
    shapes += [Rect(cx - 0.2, cy - 0.17, cx - 0.165, cy + 0.17, "#B8B8B8"),  # the pillars
               Rect(cx + 0.165, cy - 0.17, cx + 0.2, cy + 0.17, "#B8B8B8"),
               Ellipse(cx, cy + 0.2, 0.1, 0.045, "#C8102E"),  # the crown
               shield(cx, cy, 0.24, 0.3, "#C8102E"),
               Rect(cx, cy - 0.03, cx + 0.12, cy + 0.15, "#F1BF00"),
               Ellipse(cx, cy - 0.07, 0.045, 0.045, "#0039A6")]
    return shapes


def mexico():
    shapes = stripes_v(["#006847", "#FFFFFF", "#CE1126"])
    cx, cy = W / 2, H * 0.5
    shapes += [Ellipse(cx, cy - 0.05, 0.17, 0.17, "#2E7D32", inner=0.82),  # the wreath
               Rect(cx - 0.2, cy - 0.02, cx + 0.2, cy + 0.2, "#FFFFFF"),
               Ellipse(cx, cy - 0.12, 0.07, 0.03, "#4F9A3A"),  # the cactus
               Ellipse(cx + 0.01, cy + 0.01, 0.075, 0.1, "#7A4A1E"),  # the eagle
               Ellipse(cx + 0.06, cy + 0.1, 0.035, 0.035, "#7A4A1E"),
               Poly([(cx - 0.06, cy + 0.06), (cx - 0.14, cy + 0.16), (cx - 0.02, cy + 0.1)], "#5C3714"),
               Poly([(cx + 0.08, cy + 0.02), (cx + 0.16, cy + 0.1), (cx + 0.05, cy + 0.08)], "#5C3714"),
               Ellipse(cx + 0.095, cy + 0.1, 0.02, 0.012, "#E0A526")]
    return shapes


def portugal():
    shapes = stripes_v(["#046A38", "#DA291C"], [2, 3])
    cx, cy = W * 0.4, H * 0.5
    shapes += [Ellipse(cx, cy, 0.22, 0.22, "#FFE900", inner=0.8),  # the armillary sphere
               Rect(cx - 0.21, cy - 0.015, cx + 0.21, cy + 0.015, "#FFE900"),
               shield(cx, cy, 0.2, 0.24, "#FFFFFF"),
               shield(cx, cy, 0.16, 0.2, "#DA291C"),
               shield(cx, cy, 0.11, 0.14, "#FFFFFF")]
    for dx, dy in [(0, 0.03), (-0.03, 0), (0.03, 0), (0, -0.03), (0, 0)]:
        shapes.append(Ellipse(cx + dx, cy + dy - 0.01, 0.012, 0.016, "#002D72"))
    return shapes


def brazil():
    cx, cy = W / 2, H / 2
    shapes = [Rect(0, 0, W, H, "#009C3B"),
              Poly([(0.12, cy), (cx, H - 0.085), (W - 0.12, cy), (cx, 0.085)], "#FFDF00"),
              Ellipse(cx, cy, 0.26, 0.26, "#002776")]
    disc = Ellipse(cx, cy, 0.26, 0.26, "#002776")
    shapes.append(Band(cx - 0.12, cy - 0.72, 0.755, 0.835, disc, "#FFFFFF"))
    for sx, sy, r in [(-0.08, -0.1, 0.016), (0.0, -0.16, 0.02), (0.09, -0.08, 0.016), (0.12, -0.16, 0.012),
                      (-0.15, -0.02, 0.012), (0.05, -0.2, 0.012), (-0.04, -0.2, 0.012), (0.17, 0.04, 0.014)]:
        shapes.append(star(cx + sx, cy + sy, r * 1.6, "#FFFFFF"))
    return shapes


def turkey():
    cx, cy = W * 0.36, H * 0.5
    return [Rect(0, 0, W, H, "#E30A17"),
            Ellipse(cx, cy, 0.25, 0.25, "#FFFFFF"),
            Ellipse(cx + 0.0625, cy, 0.2, 0.2, "#E30A17"),
            star(cx + 0.29, cy, 0.125, "#FFFFFF", rotation=0)]


FLAGS = {
    "en": united_kingdom,
    "de": lambda: stripes_h(["#000000", "#DD0000", "#FFCE00"]),
    "fr": lambda: stripes_v(["#0055A4", "#FFFFFF", "#EF4135"]),
    "es-ES": spain,
    "es": mexico,
    "it": lambda: stripes_v(["#009246", "#FFFFFF", "#CE2B37"]),
    "pt": portugal,
    "pt-BR": brazil,
    "tr": turkey,
    "ru": lambda: stripes_h(["#FFFFFF", "#0039A6", "#D52B1E"]),
    "pl": lambda: stripes_h(["#FFFFFF", "#DC143C"]),
}


def render(shapes, width):
    height = int(round(width * H / W))
    n = 4
    radius = 0.06 * H  # rounded corners, transparent outside
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            cover = 0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) * W / width
                    y = H - (py + (sy + 0.5) / n) * H / height
                    qx = min(x, W - x)
                    qy = min(y, H - y)
                    if qx < radius and qy < radius and math.hypot(radius - qx, radius - qy) > radius:
                        continue
                    colour = (0, 0, 0)
                    for s in reversed(shapes):
                        b = s.box
                        if b[0] <= x <= b[2] and b[1] <= y <= b[3] and s.contains(x, y):
                            colour = s.colour
                            break
                    acc[0] += colour[0]
                    acc[1] += colour[1]
                    acc[2] += colour[2]
                    cover += 1
            if cover:
                row += bytes(int(round(c / cover)) for c in acc)
            else:
                row += b"\0\0\0"
            row.append(int(round(255 * cover / (n * n))))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Localization", "Flags"))
    ap.add_argument("--width", type=int, default=180)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for code, make in FLAGS.items():
        w, h, rows = render(make(), args.width)
        write_png(os.path.join(args.out, code + ".png"), w, h, rows)
        print(code, "%dx%d" % (w, h))


if __name__ == "__main__":
    main()
