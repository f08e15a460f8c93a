#!/usr/bin/env python3
"""Writes the four car templates, assets/Objects/Cars/<id>.json.

The cars are authored here as a few numbers and drawing routines, because every car carries
five levels of six upgrade kinds and each level must look different: writing thirty sets of
shapes per car by hand would be unreadable. Run it after changing a car:

    tools/car_templates/make_cars.py [--out assets/Objects/Cars]
"""
import argparse
import json
import math
import os

LEVELS = 5
KINDS = ["engine", "transmission", "suspension", "wheels", "brakes", "fuel"]


# --- colour helpers ------------------------------------------------------------------------

def hx(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def to_hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def shade(c, k):
    r, g, b = hx(c)
    return to_hex((r * k, g * k, b * k))


def mix(a, b, t):
    ra, ga, ba = hx(a)
    rb, gb, bb = hx(b)
    return to_hex((ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t))


def r2(v):
    return round(v, 3)


def pts(points):
    return [[r2(x), r2(y)] for x, y in points]


# --- shapes --------------------------------------------------------------------------------

def poly(points, fill, name=None, gradient=True, outline=True, highlight=True):
    s = {"type": "polygon", "points": pts(points)}
    if name:
        s["name"] = name
    if gradient:
        s["gradient"] = [shade(fill, 1.12), shade(fill, 0.82)]
    else:
        s["fill"] = fill
    if outline:
        s["outline"] = shade(fill, 0.45)
        s["outlineWidth"] = 2.5
    if highlight:
        s["highlight"] = mix(fill, "#FFFFFF", 0.45)
        s["highlightWidth"] = 3
    return s


def circle(center, radius, fill, outline=True, gradient=True):
    s = {"type": "circle", "center": pts([center])[0], "radius": r2(radius)}
    if gradient:
        s["gradient"] = [shade(fill, 1.15), shade(fill, 0.8)]
    else:
        s["fill"] = fill
    if outline:
        s["outline"] = shade(fill, 0.45)
        s["outlineWidth"] = 2.5
    return s


def strip(points, color, width, closed=False):
    return {"type": "strip", "points": pts(points), "color": color, "width": r2(width),
            "closed": closed}


def ring_points(c, r, n=28):
    return [(c[0] + r * math.cos(2 * math.pi * i / n), c[1] + r * math.sin(2 * math.pi * i / n))
            for i in range(n)]


def rect_pts(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def rounded_box(x, y, w, h, r, n=3):
    """Rectangle with rounded corners as a polygon."""
    out = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
               (x + r, y + r, 180)]
    for cx, cy, a0 in corners:
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def translate(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


# --- parts ---------------------------------------------------------------------------------

def wheel_looks(radius, level, rim_color, spokes):
    """Tyre, tread knobs, rim and spokes; open between the spokes so the disc shows."""
    tyre_w = radius * 0.3
    mid = radius - tyre_w / 2
    tyre = "#26262B"
    shapes = [strip(ring_points((0, 0), mid + tyre_w * 0.08), shade(tyre, 0.6), tyre_w * 1.16, True),
              strip(ring_points((0, 0), mid), tyre, tyre_w, True)]
    knobs = 10 + 3 * level
    kh = radius * (0.05 + 0.025 * level)
    kw = 2 * math.pi * radius / knobs * 0.45
    for i in range(knobs):
        a = 2 * math.pi * i / knobs
        c, s = math.cos(a), math.sin(a)
        corners = [(-kw / 2, -0.01), (kw / 2, -0.01), (kw * 0.35, kh), (-kw * 0.35, kh)]
        p = [((radius + y) * c - x * s, (radius + y) * s + x * c) for x, y in corners]
        shapes.append(poly(p, "#303036", gradient=False, highlight=False))
    rim_r = radius - tyre_w
    shine = mix(rim_color, "#FFFFFF", 0.1 + 0.12 * level)
    shapes.append(strip(ring_points((0, 0), rim_r * 0.97), shade(shine, 0.55), radius * 0.11, True))
    shapes.append(strip(ring_points((0, 0), rim_r * 0.97), shine, radius * 0.07, True))
    for i in range(spokes):
        a = 2 * math.pi * i / spokes + 0.3
        shapes.append(strip([(0, 0), (rim_r * 0.95 * math.cos(a), rim_r * 0.95 * math.sin(a))],
                            shade(shine, 0.9), radius * 0.075))
    shapes.append(circle((0, 0), radius * 0.2, shine))
    shapes.append(circle((0, 0), radius * 0.07, shade(shine, 0.5), outline=False, gradient=False))
    return shapes


def disc_looks(radius, level):
    r = radius * (0.36 + 0.08 * level)
    shapes = [circle((0, 0), r, "#A9AEB8"),
              strip(ring_points((0, 0), r * 0.72), "#7D828C", r * 0.1, True)]
    for i in range(6):
        a = 2 * math.pi * i / 6
        shapes.append(circle((r * 0.5 * math.cos(a), r * 0.5 * math.sin(a)), r * 0.09, "#5A5E66",
                             outline=False, gradient=False))
    # The calliper is painted on so the disc's turning stays readable.
    shapes.append(poly([(r * 0.55, -r * 0.35), (r * 1.08, -r * 0.3), (r * 1.08, r * 0.3),
                        (r * 0.55, r * 0.35)], "#D8322A" if level >= 2 else "#8A8F99"))
    return shapes


def strut_looks(length, level, base_color):
    """A coil-over strut hanging from its top (0, 0) down to the hub."""
    color = mix(base_color, "#FFFFFF", 0.08 * level)
    coil_w = 0.09 + 0.018 * level
    body_w = 0.05 + 0.01 * level
    shapes = [poly(rect_pts(-body_w / 2, -length, body_w, length), "#5C6270", highlight=False)]
    turns = 5 + level // 2
    top, bottom = -0.06, -length * 0.72
    zig = []
    for i in range(turns * 2 + 1):
        y = top + (bottom - top) * i / (turns * 2)
        x = coil_w / 2 * (1 if i % 2 else -1)
        zig.append((x, y))
    shapes.append(strip(zig, shade(color, 0.6), 0.032 + 0.002 * level))
    shapes.append(strip(zig, color, 0.02 + 0.002 * level))
    shapes.append(poly(rect_pts(-coil_w * 0.7, -0.05, coil_w * 1.4, 0.06), "#444A55", highlight=False))
    return shapes


def jerrycan(x, y, size, color="#C8372D"):
    w, h = 0.34 * size, 0.44 * size
    body = rounded_box(x - w / 2, y, w, h, 0.04 * size)
    return [poly(body, color),
            poly(rect_pts(x - w * 0.3, y + h, w * 0.22, 0.06 * size), "#3A3A40", highlight=False),
            strip([(x - w * 0.35, y + h * 0.2), (x + w * 0.35, y + h * 0.8)], shade(color, 0.7), 0.03 * size),
            strip([(x - w * 0.35, y + h * 0.8), (x + w * 0.35, y + h * 0.2)], shade(color, 0.7), 0.03 * size),
            strip([(x - w * 0.55, y + h * 0.45), (x + w * 0.55, y + h * 0.45)], "#2B2B30", 0.035)]


def engine_block(x, y, level, color="#8C919B", scoop_color="#33373F"):
    """Engine block with an air intake that grows with the level."""
    k = 1 + 0.12 * level
    w, h = 0.42 * k, 0.22 * k
    shapes = [poly(rounded_box(x - w / 2, y, w, h, 0.03), color)]
    for i in range(3 + level):
        fx = x - w / 2 + w * (i + 0.5) / (3 + level)
        shapes.append(strip([(fx, y + 0.03), (fx, y + h - 0.03)], shade(color, 0.65), 0.018))
    sh = 0.06 + 0.05 * level
    sw = 0.16 + 0.05 * level
    shapes.append(poly([(x - sw / 2, y + h), (x + sw / 2, y + h), (x + sw * 0.35, y + h + sh),
                        (x - sw * 0.45, y + h + sh)], scoop_color))
    if level >= 3:
        shapes.append(poly(rect_pts(x - sw * 0.3, y + h + sh, sw * 0.6, 0.05), "#D8322A", highlight=False))
    return shapes


def gear_housing(x, y, level):
    colors = ["#6B6F78", "#3C7DD9", "#2FA84F", "#E0A020", "#D8322A"]
    c = colors[level]
    r = 0.1 + 0.012 * level
    shapes = [circle((x, y), r, c)]
    teeth = 8
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        shapes.append(circle((x + r * math.cos(a), y + r * math.sin(a)), r * 0.22, c, gradient=False))
    shapes.append(circle((x, y), r * 0.4, shade(c, 0.6), outline=False, gradient=False))
    return shapes


def driver(seat, lean, suit, helmet, visor="#2E3B55"):
    """Torso, arm to the steering wheel and legs; the head is separate (it carries the trigger)."""
    sx, sy = seat
    torso = [(sx - 0.12, sy), (sx + 0.1, sy), (sx + 0.1 + lean, sy + 0.42), (sx - 0.12 + lean, sy + 0.45)]
    looks = [poly([(sx, sy), (sx + 0.45, sy + 0.02), (sx + 0.45, sy - 0.1), (sx, sy - 0.1)], shade(suit, 0.8)),
             poly(torso, suit),
             strip([(sx + lean, sy + 0.36), (sx + 0.22 + lean, sy + 0.22), (sx + 0.4 + lean * 0.5, sy + 0.28)],
                   shade(suit, 0.75), 0.075),
             circle((sx + 0.4 + lean * 0.5, sy + 0.28), 0.045, "#F2C9A0", gradient=False)]
    head = [circle((0, 0), 0.17, helmet),
            poly([(0.02, -0.02), (0.17, -0.01), (0.15, 0.09), (0.02, 0.08)], visor, highlight=True),
            strip([(-0.15, 0.02), (0.0, 0.16)], mix(helmet, "#FFFFFF", 0.5), 0.03)]
    head_pos = (sx + lean + 0.02, sy + 0.6)
    return looks, head, head_pos


# --- cars ----------------------------------------------------------------------------------

def upgrades(car):
    cid = car["id"]
    n = len(car["wheels"])
    out = {k: [] for k in ["Engine", "Transmission", "Suspension", "Wheels", "Breaks", "Fuel"]}
    e = car["engine"]
    for l in range(LEVELS):
        out["Engine"].append({
            "Id": "%s_engine_%d" % (cid, l),
            "MaxTorque": r2(e["torque"] * ((1 + e.get("torque_step", 0.12)) ** l)),
            "BoostSensivity": r2(e["boost"] + 0.4 * l),
            "MaxWheelRPM": r2(e["rpm"] * (1.06 ** l)),
            "ReverseMaxWheelRPM": r2(e["reverse_rpm"] * (1.05 ** l)),
            # Fuel burns per second of the run, so a bigger engine drinks a little more while
            # it covers more ground per litre; with the tank (which grows most at the top
            # levels) this keeps each level of upgrades a step further, not a leap to the end.
            "FuelConsumption": r2(e["fuel"] * (1 + e.get("fuel_step", 0.04) * l)),
            "Looks": car["draw_engine"](l)})
        out["Transmission"].append({
            "Id": "%s_transmission_%d" % (cid, l),
            "TorqueMultiplier": r2(1 + 0.06 * l),
            "TorqueDistribution": car["distribution"],
            "Looks": car["draw_gears"](l)})
        s = car["suspension"]
        items = []
        for i, w in enumerate(car["wheels"]):
            anchor = w["pos"][1] - s["drop"] * l
            length = w["strut"][1] - w["pos"][1]
            items.append({"DampingRatio": r2(s["damping"] + 0.05 * l),
                          "Frequency": r2(s["frequency"] * (0.92 ** l)),
                          "AnchorY": r2(anchor),
                          "Looks": strut_looks(length, l, s["color"])})
        out["Suspension"].append({"Id": "%s_suspension_%d" % (cid, l), "Items": items})
        wd = car["wheelset"]
        wheels = []
        for i, w in enumerate(car["wheels"]):
            radius = w["radius"] * (1 + 0.02 * l)
            wheels.append({"Radius": r2(radius),
                           "Looks": wheel_looks(radius, l, wd["rim"], wd["spokes"])})
        out["Wheels"].append({"Id": "%s_wheels_%d" % (cid, l),
                              "EngineTorqueMultiplier": r2(1.05 + 0.01 * l),
                              "WheelMass": wd["mass"],
                              "Friction": r2(wd.get("friction", 0.8) + 0.1 * l),
                              "Bouncinnes": wd["bounce"],
                              "Wheels": wheels})
        out["Breaks"].append({"Id": "%s_brakes_%d" % (cid, l),
                              "BreakTorque": r2(car["brake"] * ((1 + car.get("brake_step", 0.3)) ** l)),
                              "Discs": [{"Looks": disc_looks(w["radius"], l)} for w in car["wheels"]]})
        f = car["fuel"]
        out["Fuel"].append({"Id": "%s_fuel_%d" % (cid, l),
                            "Capacity": r2(f["capacity"][l]),
                            "Looks": car["draw_tank"](l)})
    return out


def template(car):
    drv_looks, head_looks, head_pos = driver(car["seat"], car["lean"], car["suit"], car["helmet"])
    doc = {
        "Id": car["id"],
        "ReverseSpeedTreshold": car["reverse_threshold"],
        "FloatVolumeForEngine": True,
        "EngineSoundPitchStart": 0.8,
        "EngineClip": "EngineLoop",
        "Body": {"Mass": car["mass"], "CenterOfMass": car["com"], "Collider": pts(car["collider"]),
                 "Looks": car["body_looks"], "BackLooks": car.get("back_looks")},
        "Wheels": [{"Position": pts([w["pos"]])[0], "StrutTop": pts([w["strut"]])[0],
                    "Droop": w.get("droop", 0.25), "Bump": w.get("bump", 0.22)} for w in car["wheels"]],
        "Driver": {"Looks": drv_looks,
                   "Head": {"Position": pts([head_pos])[0], "Radius": car.get("head_radius", 0.24),
                            "Looks": head_looks}},
        "Exhaust": {"Position": pts([car["exhaust"]])[0], "Direction": 170},
        "Upgrades": upgrades(car),
    }
    return doc


def rover():
    red, white = "#D63A2F", "#F4F1EA"
    lower = [(-1.62, -0.32), (1.6, -0.32), (1.72, -0.05), (1.68, 0.36), (0.78, 0.44), (-1.6, 0.46), (-1.7, 0.1)]
    cab_frame = [(-0.95, 0.44), (0.72, 0.44), (0.42, 1.08), (-0.86, 1.12)]
    glass = [(-0.78, 0.5), (0.58, 0.5), (0.34, 0.98), (-0.72, 1.0)]
    back = [poly(cab_frame, white, name="cab"),
            {"type": "polygon", "points": pts(glass), "fill": "#5E6E80"}]
    looks = [
        {"type": "polygon", "points": pts(glass), "fill": "#BFE4F855", "outline": "#3B4A5C", "outlineWidth": 2},
        strip([(-0.18, 0.46), (-0.2, 1.06)], "#DAD6CC", 0.07),
        poly(lower, red, name="body"),
        poly([(-1.6, -0.05), (1.7, -0.05), (1.69, 0.02), (-1.62, 0.02)], "#F4F1EA", gradient=False, highlight=False, outline=False),
        poly(rect_pts(1.5, 0.12, 0.16, 0.12), "#FFE27A", highlight=False),
        poly(rect_pts(-1.66, 0.14, 0.08, 0.12), "#E8412F", highlight=False),
        poly([(-1.62, -0.32), (-1.1, -0.32), (-1.1, -0.38), (-1.62, -0.36)], "#2E2E33", highlight=False),
        poly([(1.1, -0.32), (1.6, -0.32), (1.62, -0.36), (1.1, -0.38)], "#2E2E33", highlight=False),
    ]
    collider = [(-1.62, -0.32), (1.6, -0.32), (1.72, -0.05), (1.68, 0.36), (0.72, 0.44), (0.45, 0.8),
                (-0.86, 0.8), (-0.95, 0.46), (-1.6, 0.46), (-1.7, 0.1)]
    return {
        "id": "rover", "mass": 260, "com": [0.0, -0.25], "collider": collider, "body_looks": looks,
        "back_looks": back,
        "reverse_threshold": 1.0,
        "wheels": [{"pos": (1.12, -0.5), "strut": (1.12, 0.12), "radius": 0.42},
                   {"pos": (-1.12, -0.5), "strut": (-1.12, 0.12), "radius": 0.42}],
        "engine": {"torque": 640, "boost": 2.4, "rpm": 400, "reverse_rpm": 160, "fuel": 2.5, "fuel_step": 0.08},
        "distribution": [0.5, 0.5],
        "suspension": {"frequency": 4.2, "damping": 0.5, "drop": 0.025, "color": "#E8C440"},
        "wheelset": {"mass": 25, "bounce": 0.05, "rim": "#C9CED6", "spokes": 6},
        "brake": 420,
        "fuel": {"capacity": [40, 45, 52, 65, 90]},
        "seat": (-0.38, 0.3), "lean": 0.05, "suit": "#2F6FD0", "helmet": "#F4F1EA",
        "exhaust": (-1.72, -0.22),
        "draw_engine": lambda l: engine_block(1.05, 0.4, l),
        "draw_gears": lambda l: gear_housing(0.1, -0.22, l),
        "draw_tank": lambda l: jerrycan(-1.68 - 0.02 * l, -0.15, 0.9 + 0.14 * l),
    }


def dirtbike():
    orange = "#F08A1C"
    frame = [(0.15, 0.1), (0.55, 0.42), (0.4, 0.48), (-0.35, 0.18), (-0.55, 0.1)]
    looks = [
        strip([(-0.55, -0.05), (-0.62, -0.35)], "#3A3D45", 0.07),
        poly([(-0.25, -0.2), (0.3, -0.2), (0.35, 0.1), (-0.2, 0.12)], "#4A4E58"),
        poly(frame, orange, name="frame"),
        poly([(-0.55, 0.2), (-0.05, 0.24), (-0.02, 0.3), (-0.6, 0.3), (-0.72, 0.22)], "#2E2E33", name="seat"),
        poly([(0.05, 0.28), (0.5, 0.44), (0.42, 0.56), (0.02, 0.4)], orange, name="tank"),
        poly([(0.62, 0.5), (0.82, 0.55), (0.78, 0.62), (0.6, 0.58)], "#F4F1EA", highlight=False),
        strip([(0.55, 0.48), (0.66, 0.72)], "#2B2B30", 0.05),
        strip([(0.6, 0.72), (0.72, 0.72)], "#2B2B30", 0.05),
        poly([(-0.7, 0.14), (-0.45, 0.12), (-0.45, 0.2), (-0.72, 0.24)], orange),
    ]
    # The rider up to his helmet is part of the hull: a bike on its back lies on him, with the
    # head trigger down on the ground rather than hanging clear of it between the wheels.
    collider = [(-0.55, -0.2), (0.35, -0.2), (0.62, 0.45), (0.4, 0.58), (0.1, 0.86), (-0.04, 0.98),
                (-0.2, 0.86), (-0.72, 0.3)]
    return {
        "id": "dirtbike", "mass": 95, "com": [0.1, -0.15], "collider": collider, "body_looks": looks,
        "reverse_threshold": 0.8,
        "wheels": [{"pos": (0.78, -0.4), "strut": (0.72, 0.5), "radius": 0.36, "droop": 0.2, "bump": 0.2},
                   {"pos": (-0.66, -0.4), "strut": (-0.6, 0.18), "radius": 0.36, "droop": 0.2, "bump": 0.2}],
        "engine": {"torque": 235, "torque_step": 0.04, "boost": 2.6, "rpm": 470, "reverse_rpm": 120, "fuel": 1.8, "fuel_step": 0.08},
        "distribution": [0.0, 1.0],
        "suspension": {"frequency": 4.5, "damping": 0.45, "drop": 0.02, "color": "#E8C440"},
        "wheelset": {"mass": 12, "bounce": 0.05, "rim": "#E0E3E8", "spokes": 5, "friction": 1.0},
        "brake": 150, "brake_step": 0.12,
        "fuel": {"capacity": [30, 34, 39, 48, 66]},
        "seat": (-0.28, 0.32), "lean": 0.22, "suit": "#2FA84F", "helmet": "#F08A1C",
        "exhaust": (-0.7, -0.05), "head_radius": 0.36,
        "draw_engine": lambda l: engine_block(0.02, -0.16, l, color="#9AA0AA"),
        "draw_gears": lambda l: gear_housing(-0.22, -0.1, l),
        "draw_tank": lambda l: jerrycan(-0.86, 0.06, 0.55 + 0.09 * l),
    }


def buggy():
    yellow = "#F2C230"
    floor = [(-1.35, -0.28), (1.3, -0.28), (1.5, 0.0), (1.2, 0.14), (-1.3, 0.14), (-1.45, -0.05)]
    cage = [(-0.85, 0.12), (-0.7, 0.95), (0.45, 0.95), (0.95, 0.12)]
    looks = [
        strip(cage, shade(yellow, 0.55), 0.11),
        strip(cage, yellow, 0.075),
        strip([(-0.12, 0.95), (-0.25, 0.12)], yellow, 0.06),
        strip([(-0.7, 0.95), (0.95, 0.12)], shade(yellow, 0.85), 0.05),
        poly(floor, "#3B4252", name="floor"),
        poly([(0.6, 0.14), (1.2, 0.14), (1.5, 0.0), (1.45, 0.18), (0.7, 0.3)], yellow, name="nose"),
        poly([(-1.3, 0.14), (-0.85, 0.14), (-0.95, 0.36), (-1.35, 0.3)], yellow),
        poly(rect_pts(1.36, 0.04, 0.1, 0.08), "#FFE27A", highlight=False),
    ]
    collider = [(-1.35, -0.28), (1.3, -0.28), (1.5, 0.0), (1.45, 0.18), (0.7, 0.3), (0.45, 0.7),
                (-0.7, 0.7), (-1.35, 0.3), (-1.45, -0.05)]
    return {
        "id": "buggy", "mass": 180, "com": [0.12, -0.25], "collider": collider, "body_looks": looks,
        "reverse_threshold": 1.0,
        "wheels": [{"pos": (1.08, -0.45), "strut": (1.08, 0.2), "radius": 0.4, "droop": 0.3, "bump": 0.26},
                   {"pos": (-1.05, -0.4), "strut": (-1.05, 0.25), "radius": 0.5, "droop": 0.3, "bump": 0.26}],
        "engine": {"torque": 460, "boost": 2.8, "rpm": 470, "reverse_rpm": 160, "fuel": 2.7, "fuel_step": 0.08},
        "distribution": [0.3, 0.7],
        "suspension": {"frequency": 3.4, "damping": 0.32, "drop": 0.03, "color": "#3C7DD9"},
        "wheelset": {"mass": 20, "bounce": 0.12, "rim": "#3C7DD9", "spokes": 5},
        "brake": 380,
        "fuel": {"capacity": [36, 40, 47, 58, 80]},
        "seat": (-0.3, 0.12), "lean": 0.08, "suit": "#D8322A", "helmet": "#2F6FD0",
        # The head trigger reaches well past the helmet: upside down the buggy can rest on its
        # nose and the front of its cage, and the head must still touch the ground there.
        "exhaust": (-1.42, 0.1), "head_radius": 0.36,
        "draw_engine": lambda l: engine_block(-1.0, 0.32, l, color="#A4A9B2"),
        "draw_gears": lambda l: gear_housing(-0.45, -0.2, l),
        "draw_tank": lambda l: jerrycan(-1.15, 0.55 + 0.0 * l, 0.62 + 0.1 * l, color="#2FA84F"),
    }


def hauler():
    green = "#2F6B3F"
    lower = [(-2.05, -0.35), (2.0, -0.35), (2.12, -0.05), (2.08, 0.42), (1.15, 0.5), (-2.05, 0.5)]
    cab = [(-0.2, 0.48), (1.15, 0.48), (0.85, 1.2), (-0.15, 1.22)]
    glass = [(0.0, 0.56), (1.0, 0.56), (0.76, 1.08), (0.0, 1.1)]
    back = [strip([(-0.32, 0.5), (-0.32, 1.05)], "#3A3D45", 0.09),
            strip([(-0.32, 0.5), (-0.32, 1.05)], "#8A8F99", 0.05),
            poly(cab, green, name="cab"),
            {"type": "polygon", "points": pts(glass), "fill": "#4E5E58"}]
    looks = [
        {"type": "polygon", "points": pts(glass), "fill": "#BFE4F855", "outline": "#26352B", "outlineWidth": 2},
        poly(lower, green, name="body"),
        poly(rect_pts(-2.0, 0.5, 1.75, 0.1), shade(green, 0.8), highlight=False),
        strip([(-2.0, 0.62), (-0.3, 0.62)], "#B8BDC6", 0.05),
        poly([(-2.0, -0.02), (2.1, -0.02), (2.1, 0.04), (-2.0, 0.04)], "#B8BDC6", gradient=False, highlight=False, outline=False),
        poly(rect_pts(1.95, 0.14, 0.14, 0.14), "#FFE27A", highlight=False),
        poly(rect_pts(-2.1, 0.16, 0.07, 0.14), "#E8412F", highlight=False),
    ]
    collider = [(-2.05, -0.35), (2.0, -0.35), (2.12, -0.05), (2.08, 0.42), (1.15, 0.5), (0.95, 0.9),
                (-0.15, 0.9), (-0.2, 0.62), (-2.05, 0.62)]
    return {
        "id": "hauler", "mass": 520, "com": [0.2, -0.3], "collider": collider, "body_looks": looks,
        "back_looks": back,
        "reverse_threshold": 0.9,
        "wheels": [{"pos": (1.45, -0.55), "strut": (1.45, 0.1), "radius": 0.48},
                   {"pos": (-1.45, -0.55), "strut": (-1.45, 0.1), "radius": 0.48}],
        "engine": {"torque": 1400, "boost": 2.0, "rpm": 330, "reverse_rpm": 130, "fuel": 3.0, "fuel_step": 0.08},
        "distribution": [0.5, 0.5],
        "suspension": {"frequency": 4.6, "damping": 0.55, "drop": 0.02, "color": "#D0D4DA"},
        "wheelset": {"mass": 40, "bounce": 0.03, "rim": "#9AA0AA", "spokes": 6},
        "brake": 850,
        "fuel": {"capacity": [60, 66, 75, 90, 120]},
        "seat": (0.25, 0.36), "lean": 0.05, "suit": "#E0A020", "helmet": "#F4F1EA",
        "exhaust": (-0.32, 1.08),
        "draw_engine": lambda l: engine_block(1.55, 0.45, l, color="#7E838D"),
        "draw_gears": lambda l: gear_housing(0.3, -0.26, l),
        "draw_tank": lambda l: jerrycan(-1.6 + 0.0 * l, 0.62, 0.8 + 0.16 * l),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "Objects", "Cars"))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=default_out, help="folder for the templates")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for make in (rover, dirtbike, buggy, hauler):
        car = make()
        path = os.path.join(args.out, car["id"] + ".json")
        with open(path, "w") as f:
            # Compact: the game parses a template at every run start; whitespace is a third of it.
            json.dump(template(car), f, separators=(",", ":"))
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
