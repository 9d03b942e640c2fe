"""Muzzle flashes, the bosses' arrival burst and the supply crate with its parachute.

Run headless from the repository root:
  blender -b --factory-startup --python tools/models/flashes.py
Writes resources/models/flashes.glb.

The flashes are drawn additive (see-through, brightening what is behind), so every blade
is a flat quad with both sides modelled (the renderer culls back faces) and a colour that
fades from white-hot at the muzzle to orange at the tips. "muzzle" fills the unit sphere the
effects were laid out for (radius 0.5 across, z from -0.1 to 0.9 along the barrel), so the
templates keep their scales; "burst" is a star of blades about a centre, radius 0.5.

The crate parts have their real size in metres, in the frames of the template's parts:
body 1.2 x 0.8 x 0.9, the lid plate 1.25 x 0.12 x 0.95 about its centre, the canopy (with
its cords down to the crate) about the canopy's centre.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import Part, to_blender  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "models", "flashes.glb")

HOT = (1.0, 0.97, 0.85)
YELLOW = (1.0, 0.82, 0.35)
ORANGE = (1.0, 0.5, 0.12)


def blade(p, corners, colours):
    """A flat polygon seen from both sides: front and back faces on their own vertices."""
    for order in (corners, list(reversed(corners))):
        cols = colours if order is corners else list(reversed(colours))
        vs = [p.bm.verts.new(to_blender(c)) for c in order]
        p.colours += [tuple(c) + (0.0,) for c in cols]
        p.bm.faces.new(vs)


def muzzle():
    # Three long blades crossing on the barrel's axis, a short star facing back at the
    # shooter (what first person sees) and four small side petals.
    p = Part("muzzle")
    for k in range(3):
        a = math.pi * k / 3
        ux, uy = math.cos(a), math.sin(a)
        w, L = 0.5, 0.9
        blade(p, [(0, 0, -0.1), (ux * w * 0.55, uy * w * 0.55, 0.18), (ux * 0.06, uy * 0.06, L),
                  (-ux * 0.06, -uy * 0.06, L), (-ux * w * 0.55, -uy * w * 0.55, 0.18)],
              [HOT, YELLOW, ORANGE, ORANGE, YELLOW])
    star = []
    cols = []
    for k in range(12):
        a = 2 * math.pi * k / 12 + math.pi / 12
        r = 0.5 if k % 2 == 0 else 0.17
        star.append((r * math.cos(a), r * math.sin(a), 0.02))
        cols.append(ORANGE if k % 2 == 0 else YELLOW)
    # A fan about the centre keeps the concave star in convex pieces.
    for k in range(12):
        blade(p, [(0, 0, 0.02), star[k], star[(k + 1) % 12]], [HOT, cols[k], cols[(k + 1) % 12]])
    for k in range(4):
        a = math.pi / 2 * k + math.pi / 4
        ux, uy = math.cos(a), math.sin(a)
        blade(p, [(0, 0, 0.05), (ux * 0.42, uy * 0.42, 0.12), (ux * 0.12 - uy * 0.05, uy * 0.12 + ux * 0.05, 0.3)],
              [HOT, ORANGE, YELLOW])
    return p


def burst():
    # Eight blades radiating from the centre in three planes: a flare of light.
    p = Part("burst")
    for k in range(8):
        a = 2 * math.pi * k / 8
        ux, uz = math.cos(a), math.sin(a)
        for tilt in (-0.35, 0.35):
            tip = (ux * 0.5, tilt * 0.5, uz * 0.5)
            side = (-uz * 0.08, 0.0, ux * 0.08)
            blade(p, [(0, 0, 0), (ux * 0.18 + side[0], tilt * 0.18 + 0.04, uz * 0.18 + side[2]), tip,
                      (ux * 0.18 - side[0], tilt * 0.18 - 0.04, uz * 0.18 - side[2])], [HOT, YELLOW, ORANGE, YELLOW])
    for k in range(4):
        a = 2 * math.pi * k / 4 + math.pi / 4
        ux, uz = math.cos(a), math.sin(a)
        blade(p, [(0, 0, 0), (ux * 0.1, 0.15, uz * 0.1), (0, 0.5, 0), (-ux * 0.1, 0.15, -uz * 0.1)],
              [HOT, YELLOW, ORANGE, YELLOW])
    return p


CRATE_GREEN = (0.3, 0.37, 0.2)
CRATE_DARK = (0.22, 0.27, 0.15)
STEEL = (0.35, 0.36, 0.37)
STENCIL = (0.92, 0.9, 0.82)
CANOPY_A = (0.9, 0.9, 0.86)
CANOPY_B = (0.86, 0.32, 0.2)
CORD = (0.85, 0.85, 0.8)


def crate_body():
    # Olive plank box with darker frame rails, steel corners, rope handles on the ends.
    p = Part("crate_body")
    p.box((0, 0, 0), (1.16, 0.76, 0.86), CRATE_GREEN)
    for y in (-0.36, 0.36):
        p.box((0, y, 0), (1.2, 0.08, 0.9), CRATE_DARK)
    for x in (-0.58, 0.58):
        for z in (-0.43, 0.43):
            p.box((x, 0, z), (0.07, 0.8, 0.07), STEEL)
    for z in (-0.44, 0.44):
        p.box((0, 0, z), (0.06, 0.64, 0.02), CRATE_DARK)  # the middle batten
    for x in (-0.6, 0.6):
        p.box((x, 0.05, 0), (0.04, 0.06, 0.3), (0.5, 0.42, 0.28))  # handle
    # The stencil on the side facing away from the sign: a white band and a cross.
    p.box((0, 0.12, 0.441), (0.8, 0.06, 0.01), STENCIL)
    p.box((-0.3, -0.1, 0.441), (0.18, 0.05, 0.01), STENCIL)
    p.box((-0.3, -0.1, 0.441), (0.05, 0.18, 0.01), STENCIL)
    return p


def crate_lid():
    p = Part("crate_lid")
    p.box((0, 0, 0), (1.25, 0.1, 0.95), CRATE_DARK)
    p.box((0, 0.06, 0), (1.0, 0.03, 0.75), CRATE_GREEN)
    for x in (-0.3, 0.3):
        p.box((x, 0.08, 0), (0.08, 0.03, 0.77), CRATE_DARK)
    p.box((0, 0.0, 0.48), (0.12, 0.1, 0.03), STEEL)  # the latch
    return p


def crate_mark():
    # The supply sign stencilled on the back of the crate: a cross in a ring.
    p = Part("crate_mark")
    for k in range(8):
        a = 2 * math.pi * k / 8
        p.box((0.17 * math.cos(a), 0.17 * math.sin(a), 0), (0.13, 0.035, 0.01), STENCIL, yaw=0)
    p.box((0, 0, 0), (0.22, 0.06, 0.01), STENCIL)
    p.box((0, 0, 0), (0.06, 0.22, 0.01), STENCIL)
    return p


def parachute():
    # A gored dome in two colours over the crate, the cords gathered at the crate's top.
    p = Part("parachute")
    gores = 12
    rings = [(1.2, -0.22), (1.05, 0.05), (0.75, 0.22), (0.35, 0.3)]
    for k in range(gores):
        a0 = 2 * math.pi * k / gores
        a1 = 2 * math.pi * (k + 1) / gores
        colour = CANOPY_A if k % 2 == 0 else CANOPY_B
        for (r0, y0), (r1, y1) in zip(rings, rings[1:]):
            quad = [(r0 * math.cos(a0), y0, r0 * math.sin(a0)), (r0 * math.cos(a1), y0, r0 * math.sin(a1)),
                    (r1 * math.cos(a1), y1, r1 * math.sin(a1)), (r1 * math.cos(a0), y1, r1 * math.sin(a0))]
            blade(p, quad, [colour] * 4)
        r, y = rings[-1]
        blade(p, [(r * math.cos(a0), y, r * math.sin(a0)), (r * math.cos(a1), y, r * math.sin(a1)), (0, 0.32, 0)],
              [colour] * 3)
    # Cords: from the rim to the crate's top, 2.8 m below the canopy's centre.
    for k in range(0, gores, 3):
        a = 2 * math.pi * (k + 0.5) / gores
        top = (1.15 * math.cos(a), -0.22, 1.15 * math.sin(a))
        foot = (0.45 * (1 if math.cos(a) > 0 else -1), -2.8, 0.35 * (1 if math.sin(a) > 0 else -1))
        mid = [(t + f) / 2 for t, f in zip(top, foot)]
        dx, dy, dz = (f - t for f, t in zip(foot, top))
        length = math.sqrt(dx * dx + dy * dy + dz * dz)
        pitch = math.degrees(math.atan2(math.hypot(dx, dz), -dy))
        yaw = math.degrees(math.atan2(-dx, -dz))
        # A thin box along y, tipped over towards the foot and turned to face it.
        p.box(tuple(mid), (0.025, length, 0.025), CORD, pitch=pitch, yaw=yaw)
    return p


def main():
    lowpoly.reset_scene()
    for build in (muzzle, burst, crate_body, crate_lid, crate_mark, parachute):
        build().finish()
    lowpoly.export(OUT)


main()
