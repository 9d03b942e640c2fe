"""Cover and barrels: what the soldiers fight from in the three scene types.

Run headless from the repository root:
  blender -b --factory-startup --python tools/models/cover.py
Writes resources/models/cover.glb. The breakable covers' pieces, the low walls, the player's
sandbags and the boss arena's wall blocks are drawn at the size the templates scale a unit
box to and stored in the unit box (Part(unit=...)), so the templates keep their scales and
colliders; the barrels have their real size (0.8 across, 1.2 high, centred on their node).
Tinted faces take the template's colour (sandbag cloth, paint,
concrete), the rest keep theirs.
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import Part  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "models", "cover.glb")

TINT = (1.0, 1.0, 1.0)
TINT_SHADE = (0.82, 0.82, 0.82)
TINT_DEEP = (0.66, 0.66, 0.66)
WOOD = (0.55, 0.38, 0.2)
WOOD_DARK = (0.38, 0.25, 0.12)
WOOD_LIGHT = (0.66, 0.48, 0.27)
METAL = (0.25, 0.26, 0.27)
SNOW = (0.93, 0.95, 0.98)
STENCIL = (0.85, 0.78, 0.3)
STRIPE_Y = (0.95, 0.72, 0.08)
STRIPE_K = (0.1, 0.1, 0.1)


def sandbag(p, rng, centre, length, height, depth):
    """One bag: fat in the middle, tapering to its top and bottom seams, each bag a
    slightly different shade."""
    x, y, z = centre
    shade = (rng.uniform(0.84, 1.0),) * 3
    p.box((x, y + height * 0.22, z), (length, height * 0.44, depth), shade, 1, taper=(0.88, 0.7))
    p.box((x, y - height * 0.26, z), (length, height * 0.52, depth), shade, 1, taper=(0.92, 0.8), pitch=180)


def sandbag_rows(name, size, rows, per_row, seed):
    """A wall of bags in rows, every other row shifted half a bag, filling `size` (metres)."""
    p = Part(name, unit=size)
    rng = random.Random(seed)
    w, h, d = size
    bag_h = h / rows
    bag_l = w / per_row
    for r in range(rows):
        # Odd rows hold one bag fewer, centred: they sit over the joints of the row below.
        count = per_row if r % 2 == 0 else per_row - 1
        for i in range(count):
            x = -count * bag_l / 2 + bag_l * (i + 0.5) + rng.uniform(-0.02, 0.02)
            sandbag(p, rng, (x, -h / 2 + bag_h * (r + 0.5), rng.uniform(-0.02, 0.02)), bag_l * 0.98, bag_h,
                    d * (0.96 if r % 2 == 0 else 0.9))
    return p


def crate_piece():
    # A wooden crate of planks with corner battens and a cross brace, the size of a cover piece.
    size = (0.85, 1.0, 0.8)
    p = Part("crate", unit=size)
    w, h, d = size
    p.box((0, 0, 0), (w * 0.96, h * 0.96, d * 0.96), WOOD_DARK)
    for i in range(4):
        y = -h / 2 + h * (i + 0.5) / 4
        shade = WOOD if i % 2 else WOOD_LIGHT
        p.box((0, y, 0), (w, h / 4 - 0.03, d), shade)  # planks round the sides
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.box((sx * (w / 2 - 0.03), 0, sz * (d / 2 - 0.03)), (0.09, h + 0.01, 0.09), WOOD_DARK)
    for sz in (-1, 1):
        p.box((0, 0, sz * (d / 2 + 0.01)), (w * 1.04, 0.08, 0.02), WOOD_DARK)
    p.box((0, h / 2 + 0.005, 0), (w * 0.9, 0.02, d * 0.9), WOOD)
    p.box((0, 0.18, -d / 2 - 0.02), (0.3, 0.12, 0.01), (0.2, 0.14, 0.08))  # stencil
    return p


def ammo_crate_piece():
    # Painted military crates with rope handles and snow on their lids.
    size = (0.85, 1.0, 0.8)
    p = Part("ammo_crate", unit=size)
    w, h, d = size
    for i, (y, hh) in enumerate(((-0.25, 0.48), (0.23, 0.44))):
        ww = w * (1.0 if i == 0 else 0.92)
        p.box((0, y, 0), (ww, hh, d * (1.0 if i == 0 else 0.9)), TINT, 1)
        p.box((0, y + hh / 2 - 0.03, 0), (ww * 1.02, 0.05, d * 1.02 * (1.0 if i == 0 else 0.9)), TINT_DEEP, 1)
        for sx in (-1, 1):
            p.box((sx * ww / 2, y, 0), (0.03, 0.06, 0.22), METAL)  # handles
        p.box((0, y, -d / 2 - 0.005), (0.36, 0.1, 0.01), STENCIL)
    p.box((0, 0.48, 0), (w * 0.86, 0.06, d * 0.84), SNOW, taper=(0.9, 0.85))
    p.box((0, 0.0, 0), (w * 1.01, 0.06, d * 1.01), SNOW)
    return p


def jersey_piece():
    # A concrete road barrier section, wide at the foot, with a warning band and lifting loops.
    size = (0.85, 1.0, 0.8)
    p = Part("jersey", unit=size)
    w, h, d = size
    p.box((0, -0.38, 0), (w, 0.24, d), TINT_SHADE, 1, taper=(1.0, 0.8))
    p.box((0, 0.12, 0), (w * 0.98, 0.76, d * 0.64), TINT, 1, taper=(1.0, 0.6))
    for i in range(4):
        x = -w / 2 + w * (i + 0.5) / 4
        colour = STRIPE_Y if i % 2 == 0 else STRIPE_K
        for sz in (-1, 1):
            p.box((x, 0.2, sz * d * 0.27), (w / 4, 0.14, 0.02), colour, pitch=sz * 10)
    for x in (-0.2, 0.2):
        p.box((x, 0.51, 0), (0.05, 0.05, 0.12), METAL)
    return p


def low_sandbags():
    return sandbag_rows("sandbag_wall", (2.4, 1.2, 0.5), 4, 5, 3)


def low_barrier():
    # A cast concrete barrier with a cap (and, in the snow, snow on it).
    size = (2.4, 1.2, 0.5)
    p = Part("concrete_barrier", unit=size)
    w, h, d = size
    p.box((0, -0.5, 0), (w, 0.2, d), TINT_DEEP, 1)
    p.box((0, 0.0, 0), (w * 0.99, 0.84, d * 0.8), TINT, 1, taper=(1.0, 0.85))
    p.box((0, 0.47, 0), (w, 0.12, d * 0.8), TINT_SHADE, 1)
    for x in (-0.8, 0.0, 0.8):
        p.box((x, 0.0, 0), (0.03, 0.84, d * 0.82), TINT_DEEP, 1)  # joints between the casts
    return p


def snow_cap():
    # Snow lying on a low wall: its own mesh, so the desert's barriers stay bare.
    size = (2.4, 1.2, 0.5)
    p = Part("barrier_snow", unit=size)
    p.box((0, 0.56, 0), (2.38, 0.08, 0.42), SNOW, taper=(0.95, 0.7))
    return p


def player_bags():
    return sandbag_rows("player_bags", (1.6, 0.7, 0.7), 3, 4, 5)


def player_top():
    return sandbag_rows("player_top", (1.4, 0.3, 0.6), 1, 4, 7)


def blast_wall():
    # The arena's blast wall blocks: a T-wall panel on its foot, with lifting eyes.
    size = (1.9, 3.0, 0.8)
    p = Part("blast_wall", unit=size)
    w, h, d = size
    p.box((0, -1.35, 0), (w, 0.3, d), TINT_DEEP, 1)
    p.box((0, 0.15, 0), (w * 0.98, 2.7, d * 0.45), TINT, 1, taper=(1.0, 0.8))
    p.box((0, 1.48, 0), (w * 0.98, 0.06, d * 0.38), TINT_SHADE, 1)
    for x in (-0.5, 0.5):
        p.box((x, 1.45, 0), (0.06, 0.14, 0.14), METAL)
    p.box((0, -0.6, -d * 0.24), (w * 0.98, 0.25, 0.02), STRIPE_Y)
    return p


def barrel(name, paint):
    # An oil drum, 0.8 across and 1.2 high, centred: rolled ribs, a rim and a hazard label.
    p = Part(name)
    p.cylinder((0, 0, 0), 0.38, 1.16, paint, sides=12)
    for y in (-0.2, 0.2):
        p.cylinder((0, y, 0), 0.4, 0.05, tuple(c * 0.8 for c in paint), sides=12)
    p.cylinder((0, 0.575, 0), 0.4, 0.05, METAL, sides=12)
    p.cylinder((0, -0.575, 0), 0.4, 0.05, METAL, sides=12)
    p.cylinder((0.16, 0.6, 0.08), 0.05, 0.03, METAL, sides=6)  # bung
    p.box((0, 0.0, 0.385), (0.28, 0.28, 0.02), STRIPE_Y)
    p.box((0, 0.0, 0.39), (0.12, 0.12, 0.02), STRIPE_K)
    p.box((0, 0.0, -0.385), (0.28, 0.28, 0.02), STRIPE_Y)
    return p


def main():
    lowpoly.reset_scene()
    for build in (crate_piece, ammo_crate_piece, jersey_piece, low_sandbags, low_barrier, snow_cap, player_bags,
                  player_top, blast_wall):
        build().finish()
    barrel("barrel_red", (0.7, 0.1, 0.07)).finish()
    barrel("barrel_blue", (0.12, 0.28, 0.6)).finish()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    lowpoly.export(OUT)


main()
