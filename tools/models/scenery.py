"""Ground and far detail of the three scene types: horizon ridges, skylines, water, and the
small things lying about the ground (rocks, shrubs, tracks, drifts, fences, quays).

Run headless from the repository root:
  blender -b --factory-startup --python tools/models/scenery.py
Writes resources/models/scenery.glb. Every mesh has its real size in metres and stands on
y = 0 (the flat ground pieces lie a centimetre above it, the quay's top just below it). Faces
with tint 1 take the placing renderer's colour (the scene's sand, snow or asphalt), the
others keep their own. Nothing here has a collider: tools/models/apply_scenery.py places
these where they only look.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import Part  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "models", "scenery.glb")


def _solid_open(self, points, colour, tint=0.0, up=True):
    # An open face: recalc_face_normals cannot tell its outside, so it is turned to face up.
    if self.unit:
        points = [(q[0] / self.unit[0], q[1] / self.unit[1], q[2] / self.unit[2]) for q in points]
    vs = [self.bm.verts.new(lowpoly.to_blender(q)) for q in points]
    self.colours += [tuple(colour) + (tint,)] * len(vs)
    f = self.bm.faces.new(vs)
    f.normal_update()
    if (f.normal.z < 0) == up:  # Blender's z is the game's y
        f.normal_flip()
    return f


Part._solid_open = _solid_open


def height_field(p, nx, nz, size, height, colour_of, tint=0.0):
    """A grid of `nx` x `nz` cells over `size` (x, z), centred on the origin, with each cell's
    two triangles coloured by colour_of(x, y, z) at their middle. `height(x, z)` gives y."""
    sx, sz = size
    pts = [[(-sx / 2 + sx * i / nx, 0.0, -sz / 2 + sz * k / nz) for k in range(nz + 1)] for i in range(nx + 1)]
    pts = [[(x, height(x, z), z) for (x, _, z) in row] for row in pts]
    for i in range(nx):
        for k in range(nz):
            a, b, c, d = pts[i][k], pts[i + 1][k], pts[i + 1][k + 1], pts[i][k + 1]
            # Split along the shorter diagonal's side that keeps ridges sharp.
            for tri in ((a, b, c), (a, c, d)) if (i + k) % 2 == 0 else ((a, b, d), (b, c, d)):
                m = tuple(sum(v[j] for v in tri) / 3 for j in range(3))
                p._solid_open(list(tri), colour_of(*m), tint)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# ---------------------------------------------------------------- everywhere

def floor():
    # The far ground under everything: a unit square the background scales; a few shades so
    # the distance is not one flat colour.
    p = Part("floor")
    rng = random.Random(3)
    n = 12
    for i in range(n):
        for k in range(n):
            x0, z0 = -0.5 + i / n, -0.5 + k / n
            s = rng.uniform(0.9, 1.0)
            p._solid_open([(x0, 0, z0), (x0 + 1 / n, 0, z0), (x0 + 1 / n, 0, z0 + 1 / n), (x0, 0, z0 + 1 / n)],
                          (s, s, s), 1)
    return p


def water():
    # Unit square of water in long streaks of lighter and darker blue-green; tinted by the
    # scene, so a harbour can be murky or clear.
    p = Part("water")
    rng = random.Random(5)
    n = 16
    for i in range(n):
        for k in range(n):
            x0, z0 = -0.5 + i / n, -0.5 + k / n
            s = 0.86 + 0.14 * (0.5 + 0.5 * math.sin(k * 1.7 + i * 0.4)) + rng.uniform(-0.03, 0.03)
            p._solid_open([(x0, 0, z0), (x0 + 1 / n, 0, z0), (x0 + 1 / n, 0, z0 + 1 / n), (x0, 0, z0 + 1 / n)],
                          (s * 0.95, s, s), 1)
    return p


def stain():
    # A dark patch on the ground (oil, a wet spot, trodden snow): an uneven flat disc, 2 m.
    p = Part("stain")
    rng = random.Random(17)
    pts = []
    for k in range(10):
        a = -2 * math.pi * k / 10
        r = rng.uniform(0.7, 1.0)
        pts.append((r * math.cos(a), 0.012, r * math.sin(a)))
    p._solid_open(pts, (0.7, 0.7, 0.7), 1)
    return p


def tracks():
    # Two wheel ruts, 1.7 m apart and 14 m long, bending a little; tinted by the ground.
    p = Part("tracks")
    steps = 10
    for side in (-0.85, 0.85):
        for s in range(steps):
            z0, z1 = -7 + 14 * s / steps, -7 + 14 * (s + 1) / steps
            x0, x1 = side + 0.6 * math.sin(z0 / 5), side + 0.6 * math.sin(z1 / 5)
            shade = 0.86 if s % 2 == 0 else 0.89
            p._solid_open([(x0 - 0.13, 0.012, z0), (x1 - 0.13, 0.012, z1), (x1 + 0.13, 0.012, z1),
                           (x0 + 0.13, 0.012, z0)], (shade, shade, shade), 1)
    return p


def rock_cluster():
    # Three or four stones half sunk in the ground, 1.6 m across.
    p = Part("rock_cluster")
    rng = random.Random(23)
    for (x, z, r) in ((0, 0, 0.45), (0.55, 0.25, 0.3), (-0.45, 0.35, 0.22), (0.2, -0.5, 0.18)):
        before = len(p.bm.verts)
        s = rng.uniform(0.85, 1.0)
        p.ball((x, r * 0.25, z), (r, r * 0.75, r * 0.9), (s, s * 0.97, s * 0.92), 1, segments=6, rings=4)
        p.bm.verts.ensure_lookup_table()
        lowest = min(v.co.z for v in list(p.bm.verts)[before:])
        for v in list(p.bm.verts)[before:]:
            if v.co.z > lowest + 0.01:  # the buried underside stays where it is
                v.co.x *= rng.uniform(0.88, 1.0)
                v.co.y *= rng.uniform(0.88, 1.0)
    return p


# ---------------------------------------------------------------- desert

SAND = (0.86, 0.73, 0.52)
SAND_LIGHT = (0.95, 0.85, 0.66)
SAND_DARK = (0.7, 0.56, 0.38)
DRY = (0.52, 0.45, 0.28)
DRY_DARK = (0.38, 0.3, 0.18)


def dune_ridge():
    # A line of dunes for the horizon: 120 m long, up to 16 m high, a gentle windward side
    # (towards -z) and a steep lee.
    p = Part("dune_ridge")
    rng = random.Random(31)
    crests = [rng.uniform(0.55, 1.0) for _ in range(7)]

    def crest(x):
        t = (x + 60) / 120 * 6
        i = min(5, int(t))
        f = t - i
        f = f * f * (3 - 2 * f)
        return crests[i] + (crests[i + 1] - crests[i]) * f

    def height(x, z):
        edge = max(0.0, 1 - (abs(x) / 60) ** 4)
        u = (z + 20) / 40  # 0 at the windward foot, 1 at the lee foot
        top = 0.62
        shape = (u / top) ** 1.5 if u < top else max(0.0, 1 - (u - top) / (1 - top)) ** 0.7
        return 16 * crest(x) * edge * shape

    def colour(x, y, z):
        lee = z > -20 + 40 * 0.62
        c = mix(SAND, SAND_LIGHT, y / 14)
        return mix(c, SAND_DARK, 0.45) if lee else c

    height_field(p, 24, 8, (120, 40), height, colour)
    return p


def shrub():
    # A dry desert bush, knee high: twigs fanning out of a clump.
    p = Part("shrub")
    rng = random.Random(37)
    p.ball((0, 0.08, 0), (0.28, 0.16, 0.28), DRY_DARK, segments=6, rings=3, cut=0.0)
    for k in range(9):
        yaw = k * 40 + rng.uniform(-12, 12)
        lean = rng.uniform(25, 50)
        h = rng.uniform(0.35, 0.6)
        centre = lowpoly.turn((0, h / 2, 0), (0, 0, 0), lean, yaw)
        p.box(centre, (0.05, h, 0.05), DRY if k % 2 else DRY_DARK, taper=(0.3, 0.3), pitch=lean, yaw=yaw)
    return p


def paving():
    # Old paving slabs, 4 x 3 m, some missing and some sunk, flush with the ground.
    p = Part("paving")
    rng = random.Random(41)
    for i in range(4):
        for k in range(3):
            if rng.random() < 0.2:
                continue
            x0, z0 = -2 + i * 1.0 + 0.04, -1.5 + k * 1.0 + 0.04
            s = rng.uniform(0.78, 0.92)
            y = 0.014 if rng.random() < 0.8 else 0.008
            p._solid_open([(x0, y, z0), (x0 + 0.92, y, z0), (x0 + 0.92, y, z0 + 0.92), (x0, y, z0 + 0.92)],
                          (s, s * 0.97, s * 0.93))
    return p


# ---------------------------------------------------------------- snow

SNOW = (0.94, 0.96, 1.0)
SNOW_SHADE = (0.78, 0.84, 0.93)
ROCK_GREY = (0.42, 0.43, 0.47)
ROCK_DARK = (0.3, 0.31, 0.35)
WOOD = (0.42, 0.3, 0.2)


def mountain_ridge():
    # A snow-capped ridge for the horizon: 180 m long, peaks up to 60 m, bare rock on the
    # steep faces and below the snow line.
    p = Part("mountain_ridge")
    rng = random.Random(43)
    peaks = [(rng.uniform(-70, 70), rng.uniform(0.55, 1.0), rng.uniform(18, 34)) for _ in range(5)]

    def height(x, z):
        edge = max(0.0, 1 - (abs(x) / 90) ** 3) * max(0.0, 1 - (abs(z) / 30) ** 2)
        h = 0.0
        for (px, ph, pw) in peaks:
            h = max(h, ph * max(0.0, 1 - abs(x - px) / pw - abs(z) / 30))
        return 60 * h * edge

    def colour(x, y, z):
        line = 13 + 5 * math.sin(x * 0.3)
        if y > line:
            return SNOW if z < 0 else SNOW_SHADE
        return mix(ROCK_DARK, ROCK_GREY, y / line)

    height_field(p, 30, 8, (180, 60), height, colour)
    return p


def snow_drift():
    # A drift blown against nothing in particular: 5 x 2 m, half a metre high.
    p = Part("snow_drift")

    def height(x, z):
        r = (x / 2.5) ** 2 + (z / 1.0) ** 2
        return max(0.0, 0.55 * (1 - r) * (1 + 0.25 * math.sin(x * 2.1))) if r < 1 else 0.0

    def colour(x, y, z):
        return mix(SNOW_SHADE, SNOW, y / 0.4 + (0.3 if z < 0 else 0))

    height_field(p, 8, 4, (5.2, 2.2), height, colour)
    return p


def snow_rock():
    # A boulder under a cap of snow, 1.4 m across.
    p = Part("snow_rock")
    rng = random.Random(47)
    before = len(p.bm.verts)
    p.ball((0, 0.3, 0), (0.7, 0.55, 0.6), ROCK_GREY, segments=7, rings=4)
    p.bm.verts.ensure_lookup_table()
    for v in list(p.bm.verts)[before:]:
        v.co = v.co * rng.uniform(0.85, 1.0)
    p.ball((0.05, 0.55, 0.0), (0.58, 0.3, 0.5), SNOW, segments=7, rings=3, cut=0.15)
    return p


def snow_fence():
    # A wooden fence section, 4 m long and 1.1 m high, with snow along its rails.
    p = Part("snow_fence")
    for x in (-1.9, 0.0, 1.9):
        p.box((x, 0.55, 0), (0.12, 1.1, 0.12), WOOD)
        p.box((x, 1.13, 0), (0.16, 0.06, 0.16), SNOW)
    for y in (0.45, 0.9):
        p.box((0, y, 0), (4.0, 0.12, 0.05), WOOD)
        p.box((0, y + 0.08, 0), (4.0, 0.05, 0.09), SNOW)
    p.box((0, 0.08, 0), (4.3, 0.16, 0.5), SNOW, taper=(0.95, 0.4))  # drifted against the foot
    return p


# ---------------------------------------------------------------- harbour

STONE = (0.62, 0.6, 0.56)
STONE_DARK = (0.4, 0.39, 0.37)
WET = (0.22, 0.24, 0.22)
IRON = (0.16, 0.17, 0.18)
PAINT_WHITE = (0.92, 0.92, 0.88)
PAINT_YELLOW = (0.92, 0.74, 0.16)
HULL = (0.5, 0.14, 0.12)


def quay_edge():
    # Ten metres of quay wall along z, its face towards +x: a coping stone just below the
    # ground's top, the wall down into the water, dark where the water wets it.
    p = Part("quay_edge")
    p.box((0, -0.065, 0), (0.7, 0.04, 10.0), STONE)
    p.box((0.3, -1.3, 0), (0.4, 2.4, 10.0), STONE_DARK)
    p.box((0.51, -2.0, 0), (0.04, 0.6, 10.0), WET)
    for z in (-3.3, 0.0, 3.3):  # fender posts
        p.box((0.56, -0.9, z), (0.14, 1.5, 0.3), (0.25, 0.2, 0.15))
    return p


def bollard():
    # A mooring bollard, 0.6 m, iron with a lip.
    p = Part("bollard")
    p.cylinder((0, 0.05, 0), 0.26, 0.1, IRON, sides=8)
    p.cylinder((0, 0.32, 0), 0.16, 0.46, IRON, sides=8, radius2=0.2)
    p.cylinder((0, 0.58, 0), 0.26, 0.07, IRON, sides=8)
    p.box((0, 0.2, 0), (0.34, 0.06, 0.34), PAINT_YELLOW)
    return p


def road_marks():
    # Painted quay markings: a dashed centre line and a yellow edge line, 12 m along z.
    p = Part("road_marks")
    for s in range(6):
        z0 = -6 + s * 2 + 0.3
        p._solid_open([(-0.08, 0.013, z0), (0.08, 0.013, z0), (0.08, 0.013, z0 + 1.2), (-0.08, 0.013, z0 + 1.2)],
                      PAINT_WHITE)
    p._solid_open([(2.9, 0.013, -6), (3.05, 0.013, -6), (3.05, 0.013, 6), (2.9, 0.013, 6)], PAINT_YELLOW)
    return p


def skyline(name, seed):
    # A block of city on the far shore, 60 m wide: towers of several heights with rows of
    # windows; the walls take the renderer's colour.
    p = Part(name)
    rng = random.Random(seed)
    x = -30.0
    while x < 28:
        w = rng.uniform(8, 14)
        d = rng.uniform(8, 14)
        h = rng.choice([14, 18, 24, 30, 38, 46]) * rng.uniform(0.85, 1.1)
        z = rng.uniform(-6, 6)
        s = rng.uniform(0.75, 1.0)
        p.box((x + w / 2, h / 2, z), (w, h, d), (s, s, s), 1)
        p.box((x + w / 2, h + 0.4, z), (w * 0.5, 0.8, d * 0.5), (0.5, 0.5, 0.52))
        lit = (0.95, 0.85, 0.55) if rng.random() < 0.3 else (0.2, 0.24, 0.3)
        rows = int(h / 3.2)
        for r in range(1, rows):
            y = r * 3.2
            p.box((x + w / 2, y, z - d / 2 - 0.02), (w * 0.84, 1.1, 0.06), lit)
        x += w + rng.uniform(1, 4)
    return p


def ship():
    # A freighter at anchor, 70 m long: hull, a row of containers and the bridge aft.
    p = Part("ship")
    p.box((0, 2.5, 0), (12, 7, 70), HULL, taper=(0.9, 0.92))
    p.box((0, 6.3, 0), (12.2, 0.6, 70.5), (0.9, 0.9, 0.88))
    p.box((0, 3.0, 36), (8, 6, 6), HULL, taper=(0.3, 0.4))  # the bow
    colours = [(0.72, 0.2, 0.14), (0.2, 0.36, 0.62), (0.26, 0.5, 0.3), (0.86, 0.52, 0.15), (0.75, 0.75, 0.72)]
    for i in range(7):
        p.box((0, 8.0, 26 - i * 6.6), (10.5, 2.6, 6.0), colours[(i * 3) % len(colours)])
    p.box((0, 11, -30), (11, 8, 7), PAINT_WHITE)
    p.box((0, 15.5, -30), (12, 1.2, 5), (0.25, 0.3, 0.38))
    p.cylinder((0, 18, -33), 1.2, 4, (0.2, 0.2, 0.22), sides=8)
    return p


def lamp_post():
    # A quay lamp, 6 m.
    p = Part("lamp_post")
    p.cylinder((0, 3, 0), 0.09, 6, IRON, sides=6, radius2=0.06)
    p.box((0, 6.0, 0.45), (0.1, 0.1, 1.0), IRON)
    p.box((0, 5.9, 0.95), (0.35, 0.14, 0.5), (0.98, 0.92, 0.7))
    return p


def main():
    lowpoly.reset_scene()
    for build in (floor, water, stain, tracks, rock_cluster, dune_ridge, shrub, paving, mountain_ridge, snow_drift,
                  snow_rock, snow_fence, quay_edge, bollard, road_marks, ship, lamp_post):
        build().finish()
    skyline("skyline_a", 51).finish()
    skyline("skyline_b", 53).finish()
    lowpoly.export(OUT)


main()
