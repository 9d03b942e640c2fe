"""Scenery: houses, walls, rocks and the set dressing of the three scene types.

Run headless from the repository root:
  blender -b --factory-startup --python tools/models/props.py
Writes resources/models/props.glb. House, wall, rock and pitched roof fill the unit box
(-0.5..0.5 on each axis), as the primitives they replace did, so the scene templates keep
their scales and colliders; the dressing (palms, pines, towers, cranes, containers ...) has
its real size in metres, standing on y = 0. Tinted faces take the scene's colour (sand, snow,
harbour brick), the rest keep theirs.
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import Part  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "models", "props.glb")

WHITE = (1.0, 1.0, 1.0)
SHADE = (0.82, 0.82, 0.82)
DEEP = (0.66, 0.66, 0.66)
WINDOW = (0.1, 0.11, 0.13)
DOOR = (0.28, 0.18, 0.1)


def house():
    p = Part("house")
    p.box((0, -0.02, 0), (1.0, 0.92, 1.0), WHITE, 1)
    p.box((0, 0.47, 0), (1.04, 0.06, 1.04), SHADE, 1)  # parapet
    p.box((0, -0.47, 0), (1.02, 0.06, 1.02), DEEP, 1)  # plinth
    for side in (-1, 1):
        x = side * 0.505
        p.box((x, -0.3, 0.0), (0.02, 0.36, 0.14), DOOR)
        for z in (-0.3, 0.3):
            p.box((x, 0.12, z), (0.02, 0.16, 0.12), WINDOW)
            p.box((x, 0.03, z), (0.03, 0.02, 0.15), SHADE, 1)  # sill
        z = side * 0.505
        for xx in (-0.25, 0.25):
            p.box((xx, 0.12, z), (0.12, 0.16, 0.02), WINDOW)
    p.box((0.25, 0.52, 0.2), (0.12, 0.06, 0.12), DEEP, 1)  # something on the roof
    return p


def wall():
    p = Part("wall")
    p.box((0, -0.03, 0), (1.0, 0.9, 1.0), WHITE, 1)
    p.box((0, 0.46, 0), (1.02, 0.08, 1.06), SHADE, 1)  # cap
    p.box((0, -0.46, 0), (1.01, 0.08, 1.04), DEEP, 1)  # footing
    return p


def rock():
    p = Part("rock")
    before = len(p.bm.verts)
    p.ball((0, 0, 0), (0.5, 0.5, 0.5), WHITE, 1, segments=7, rings=4)
    rng = random.Random(11)
    p.bm.verts.ensure_lookup_table()
    for v in list(p.bm.verts)[before:]:
        k = rng.uniform(0.82, 1.0)
        v.co = v.co * k
    return p


TRUNK = (0.45, 0.32, 0.2)
PALM = (0.3, 0.5, 0.2)
PINE = (0.16, 0.32, 0.2)
SNOW = (0.93, 0.95, 0.98)
STEEL = (0.4, 0.42, 0.45)
YELLOW = (0.9, 0.68, 0.12)
WOOD = (0.5, 0.34, 0.18)


def palm():
    # About 7 m: a leaning trunk of stacked drums and eight drooping fronds.
    p = Part("palm")
    x = 0.0
    for i in range(6):
        p.cylinder((x, 0.55 + i * 1.05, 0), 0.2 - i * 0.015, 1.1, TRUNK, sides=6, radius2=0.19 - i * 0.015)
        x += 0.06 * i
    top = (x, 6.9, 0)
    for k in range(8):
        yaw = k * 45
        p.box(lowpoly.turn((top[0], top[1], top[2] + 1.3), top, 0, yaw), (0.5, 0.06, 2.6), PALM,
              taper=(0.3, 1.0), pitch=18, yaw=yaw)
    p.ball(top, (0.3, 0.3, 0.3), TRUNK, segments=6, rings=3)
    return p


def pine():
    # About 8 m: a trunk under three cones with snow on their shoulders.
    p = Part("pine")
    p.cylinder((0, 0.8, 0), 0.22, 1.6, TRUNK, sides=6)
    for i, (y, r, h) in enumerate(((2.6, 2.1, 2.8), (4.4, 1.6, 2.6), (6.1, 1.1, 2.4))):
        p.cylinder((0, y, 0), r, h, PINE, sides=8, radius2=0.05)
        p.cylinder((0, y - h / 2 + 0.15, 0), r * 1.02, 0.3, SNOW, sides=8, radius2=r * 0.9)
    return p


def dome():
    # A domed roof for a desert house: sits on the roof, 3 m across.
    p = Part("dome")
    p.cylinder((0, 0.25, 0), 1.5, 0.5, WHITE, 1, sides=12)
    p.ball((0, 0.5, 0), (1.45, 1.3, 1.45), WHITE, 1, segments=12, rings=4, cut=0.0)
    p.cylinder((0, 2.0, 0), 0.05, 0.5, (0.8, 0.65, 0.2), sides=6)
    return p


def water_tank():
    p = Part("water_tank")
    for x in (-0.8, 0.8):
        for z in (-0.8, 0.8):
            p.box((x, 1.5, z), (0.12, 3.0, 0.12), STEEL)
    p.cylinder((0, 3.9, 0), 1.1, 1.8, (0.62, 0.6, 0.55), sides=10)
    p.cylinder((0, 4.9, 0), 1.1, 0.3, (0.5, 0.5, 0.46), sides=10, radius2=0.3)
    return p


def pitched_roof():
    # Unit size, like the house it caps: a ridge along z with snow on both slopes.
    p = Part("pitched_roof")
    p.box((0, 0, 0), (1.06, 1.0, 1.06), SNOW, taper=(0.04, 1.0))
    p.box((0, -0.45, 0), (1.08, 0.1, 1.08), (0.35, 0.25, 0.2))
    return p


def watchtower():
    p = Part("watchtower")
    for x in (-1.2, 1.2):
        for z in (-1.2, 1.2):
            p.box((x, 3.0, z), (0.2, 6.0, 0.2), WOOD)
    p.box((0, 6.2, 0), (3.0, 0.2, 3.0), WOOD)
    p.box((0, 6.8, 1.45), (3.0, 1.0, 0.1), WOOD)
    p.box((0, 6.8, -1.45), (3.0, 1.0, 0.1), WOOD)
    p.box((1.45, 6.8, 0), (0.1, 1.0, 3.0), WOOD)
    p.box((-1.45, 6.8, 0), (0.1, 1.0, 3.0), WOOD)
    p.box((0, 8.4, 0), (3.4, 0.8, 3.4), (0.3, 0.22, 0.14), taper=(0.1, 0.1))
    for x in (-1.3, 1.3):
        p.box((x, 7.6, 0), (0.12, 1.0, 0.12), WOOD)
    return p


def container():
    # A shipping container, 6 x 2.6 x 2.4 m, ribbed; the scene colours each one.
    p = Part("container")
    p.box((0, 1.3, 0), (2.4, 2.6, 6.0), WHITE, 1)
    for i in range(9):
        z = -2.6 + i * 0.65
        for x in (-1.22, 1.22):
            p.box((x, 1.3, z), (0.05, 2.5, 0.12), SHADE, 1)
    p.box((0, 1.3, 3.01), (2.3, 2.5, 0.04), DEEP, 1)
    p.box((0, 2.62, 0), (2.42, 0.06, 6.02), DEEP, 1)
    return p


def crane():
    # A harbour gantry crane, about 22 m: four legs, a bridge and a boom reaching seaward.
    p = Part("crane")
    for x in (-4, 4):
        for z in (-3, 3):
            p.box((x, 9, z), (0.6, 18, 0.6), YELLOW)
        p.box((x, 1.0, 0), (0.7, 0.6, 7), YELLOW)
        p.box((x, 9, 0), (0.3, 0.3, 6), YELLOW, pitch=40)
    p.box((0, 18.5, 0), (9.2, 1.2, 7), YELLOW)
    p.box((0, 19.5, -8), (1.6, 1.0, 30), YELLOW)
    p.box((0, 20.6, 2), (3, 2.0, 3), (0.85, 0.85, 0.82))
    p.box((0, 15.5, 10), (0.12, 6.0, 0.12), (0.15, 0.15, 0.15))
    p.box((0, 12.4, 10), (1.2, 0.3, 2.4), STEEL)
    return p


def crates():
    # A stack of three wooden crates, 2.4 m wide.
    p = Part("crates")
    for (x, y, z, s) in ((-0.6, 0.55, 0, 1.1), (0.6, 0.5, 0.1, 1.0), (-0.1, 1.55, 0.05, 0.9)):
        p.box((x, y, z), (s, s, s), WOOD)
        for k in (-1, 1):
            p.box((x, y, z + k * s * 0.51), (s * 0.9, 0.1, 0.02), (0.36, 0.24, 0.12))
            p.box((x + k * s * 0.51, y, z), (0.02, 0.1, s * 0.9), (0.36, 0.24, 0.12))
    return p


def main():
    lowpoly.reset_scene()
    for build in (house, wall, rock, palm, pine, dome, water_tank, pitched_roof, watchtower, container, crane,
                  crates):
        build().finish()
    lowpoly.export(OUT)


main()
