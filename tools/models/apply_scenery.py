#!/usr/bin/env python3
"""Lays the ground and far detail of resources/models/scenery.glb into the scenes.

Run after tools/models/apply_models.py:
  python3 tools/models/apply_scenery.py
Per segment template (Scene/sceneNNN.json), by its scene type (the hundreds of its number):
  Xiao/SceneryDetail  the small things on the play ground (tracks, stains, rocks, shrubs,
                      drifts, fences, quay markings); dropped with the rest of "Xiao" on weak
                      devices, batched with "Jing" on the others;
  Jing/Scenery        what lies round the play ground (more of the same), only where no other
                      segment of a level can lie: beside this one, clear of the next.
In the game scene (Scenes/Game.json), the node "Background": the skies of each scene type
(the sky material's sun, cloud, haze and fog properties) and, under its three backgrounds,
the far ground, the horizon (dunes, snowy ridges, the city across the water), the harbour's
quay with its edge, bollards and lamps, and the water. The background stays put while a
level's segments turn this way and that: everything raised in it lies farther from CENTRE
than any segment's ground of any level reaches.
Nothing placed has a collider or a navigation source, and nothing raised stands within
reach of the road, the points enemies walk to, or the covers, so play is the same as
without it. Running it twice changes nothing.
"""

import csv
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")

DESERT, SNOW, HARBOUR = 1, 2, 3
HORIZON = ("mesa", "mountain", "sea")  # set dressing the background replaces


def read(path):
    with open(path) as f:
        return json.load(f)


def write(path, doc, indent=1):
    text = json.dumps(doc, indent=indent) + "\n"
    with open(path) as f:
        if f.read() == text:
            return False
    with open(path, "w", newline="\n") as f:
        f.write(text)
    return True


def r3(v):
    return [round(x, 3) for x in v]


def piece(name, mesh, position, colour=(1, 1, 1), yaw=0.0, scale=None, receive=True):
    t = {"position": r3(position)}
    if yaw:
        t["euler"] = [0, round(yaw, 1), 0]
    if scale:
        t["scale"] = r3(scale)
    return {"name": name, "transform": t, "components": [
        {"type": "MeshRenderer", "model": mesh if "#" in mesh else "scenery#" + mesh, "color": r3(colour), "castShadows": False,
         "receiveShadows": receive}]}


def find(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None


def shade(c, k):
    return [min(1.0, v * k) for v in c[:3]]


# ---------------------------------------------------------------- what play needs kept clear

class Layout:
    """A segment's ground, the boxes that stand on it and the points play walks between."""

    def __init__(self, doc, points):
        ground = find(doc, "ground")
        t = ground["transform"]
        self.colour = next(c for c in ground["components"] if c["type"] == "MeshRenderer")["color"]
        gx, gz = t["position"][0], t["position"][2]
        sx, sz = t["scale"][0], t["scale"][2]
        self.x0, self.x1, self.z0, self.z1 = gx - sx / 2, gx + sx / 2, gz - sz / 2, gz + sz / 2
        self.boxes = []  # (x0, z0, x1, z1) of everything with a collider or a role in play
        self.spots = []  # points (x, z) play uses: covers, barrels, enemy and road points

        def visit(node, ox, oz, top):
            tr = node.get("transform", {})
            p = tr.get("position", [0, 0, 0])
            x, z = ox + p[0], oz + p[2]
            types = {c.get("type") for c in node.get("components", [])}
            if node is not doc and node.get("name") != "ground" and ("BoxCollider" in types):
                s = tr.get("scale", [1, 1, 1])
                half = max(s[0], 1.0) / 2, max(s[2], 1.0) / 2
                self.boxes.append((x - half[0], z - half[1], x + half[0], z + half[1]))
            if types & {"Cover", "Explorer"}:
                self.spots.append((x, z))
            for c in node.get("children", []):
                visit(c, x, z, False)

        visit(doc, 0, 0, True)
        self.road = []

        def walk(node, name, ox=0.0, oz=0.0):
            for c in node.get("children", []):
                p = c.get("transform", {}).get("position", [0, 0, 0])
                self.spots.append((ox + p[0], oz + p[2]))
                if name == "road":
                    self.road.append((ox + p[0], oz + p[2]))
                walk(c, name, ox + p[0], oz + p[2])

        for group in ("attack", "coverAttack", "road"):
            g = find(points, group)
            if g:
                walk(g, group)
        self.road = sorted(set(self.road), key=lambda q: (q[1], q[0]))

    def next_segment(self, x, z, margin=2.0):
        """Inside where the next segment's ground may lie: it starts at the road's end,
        turned towards the side the road ends on."""
        ex, ez = self.road[-1]
        x0, x1 = (ex - 6, ex + 62) if ex > 0 else (ex - 62, ex + 6)
        return x0 - margin < x < x1 + margin and ez - 22 - margin < z < ez + 22 + margin

    def off_ground_free(self, x, z, radius):
        """Room off the play ground that no other segment of a level can take: beside this
        one, past where the one before ends (z > 8), clear of the next one."""
        return z > 8 + radius and not self.next_segment(x, z, radius)

    def on_ground(self, x, z, margin=0.5):
        return self.x0 + margin < x < self.x1 - margin and self.z0 + margin < z < self.z1 - margin

    def road_distance(self, x, z):
        best = 1e9
        chain = self.road
        for (ax, az), (bx, bz) in zip(chain, chain[1:]):
            dx, dz = bx - ax, bz - az
            length = dx * dx + dz * dz
            t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length))
            best = min(best, math.hypot(x - ax - t * dx, z - az - t * dz))
        return best

    def clear(self, x, z, radius):
        """Room for something raised of `radius` here, out of the way of play."""
        for (x0, z0, x1, z1) in self.boxes:
            if x0 - radius - 0.8 < x < x1 + radius + 0.8 and z0 - radius - 0.8 < z < z1 + radius + 0.8:
                return False
        for (sx, sz) in self.spots:
            if math.hypot(x - sx, z - sz) < radius + 2.5:
                return False
        return self.road_distance(x, z) > radius + 3.5

    def under_box(self, x, z, r):
        return any(x0 - r < x < x1 + r and z0 - r < z < z1 + r for (x0, z0, x1, z1) in self.boxes)


def scatter(rng, layout, count, radius, area, inside, tries=60):
    """Up to `count` clear spots for things of `radius`, drawn from `area` (x0, x1, z0, z1);
    `inside`: on the play ground (True) or off it (False)."""
    found = []
    for _ in range(count):
        for _ in range(tries):
            x, z = rng.uniform(area[0], area[1]), rng.uniform(area[2], area[3])
            if layout.on_ground(x, z, radius) != inside or (inside and not layout.clear(x, z, radius)):
                continue
            if not inside and (layout.on_ground(x, z, -radius) or not layout.off_ground_free(x, z, radius)):
                continue
            if any(math.hypot(x - fx, z - fz) < radius * 2 + 1 for fx, fz in found):
                continue
            found.append((x, z))
            break
    return found


def flat_spots(rng, layout, count, radius, area):
    """Spots for flat things on the play ground: anywhere but under a box."""
    found = []
    for _ in range(count * 20):
        if len(found) == count:
            break
        x, z = rng.uniform(area[0], area[1]), rng.uniform(area[2], area[3])
        if layout.on_ground(x, z, radius) and not layout.under_box(x, z, radius):
            found.append((x, z))
    return found


# ---------------------------------------------------------------- per segment

def both_sides(rng, layout, near, far):
    """An area left or right of the play ground, `near`..`far` metres out."""
    side = rng.choice((-1, 1))
    return (layout.x1 + near, layout.x1 + far) if side > 0 else (layout.x0 - far, layout.x0 - near)


def segment_detail(stype, layout, seed):
    rng = random.Random(seed * 7919)
    ground = layout.colour
    inner = (layout.x0, layout.x1, layout.z0, layout.z1)
    detail, around = [], []
    mid_z = (layout.z0 + layout.z1) / 2
    length = layout.z1 - layout.z0

    def add(out, name, mesh, spots, colour=(1, 1, 1), yaw=None, scale=None):
        for i, (x, z) in enumerate(spots):
            y = rng.uniform(0, 360) if yaw is None else yaw
            s = scale() if callable(scale) else scale
            out.append(piece("%s%d" % (name, i), mesh, [x, 0, z], colour, y, s))

    def outside(count, radius, near=1.5, far=15):
        spots = []
        for _ in range(count):
            a = both_sides(rng, layout, near, far)
            spots += scatter(rng, layout, 1, radius, (a[0], a[1], layout.z0 - 10, layout.z1 + 16), False)
        return spots

    # Ruts and stains of whatever drove and stood here: flat, so anywhere on the ground.
    if stype != HARBOUR:
        detail.append(piece("tracksRoad", "tracks", [rng.uniform(-0.6, 0.6), 0, mid_z], ground, rng.uniform(-3, 3),
                            [1, 1, round(length / 14 * 0.92, 3)]))
        for i, (x, z) in enumerate(flat_spots(rng, layout, 2, 2.5, inner)):
            detail.append(piece("tracks%d" % i, "tracks", [x, 0, z], ground, rng.uniform(0, 360)))
    add(detail, "stain", "stain", flat_spots(rng, layout, 4, 1.2, inner), shade(ground, 1.1),
        scale=lambda: [rng.uniform(0.6, 1.4), 1, rng.uniform(0.6, 1.4)])

    if stype == DESERT:
        add(detail, "paving", "paving", flat_spots(rng, layout, 3, 2.6, inner), yaw=rng.choice([0, 90]))
        add(detail, "rocks", "rock_cluster", scatter(rng, layout, 4, 0.9, inner, True), ground,
            scale=lambda: [rng.uniform(0.6, 1.0)] * 3)
        add(detail, "shrub", "shrub", scatter(rng, layout, 6, 0.5, inner, True), scale=lambda: [rng.uniform(0.8, 1.3)] * 3)
        add(around, "shrub", "shrub", outside(10, 0.5), scale=lambda: [rng.uniform(0.9, 1.6)] * 3)
        add(around, "rocks", "rock_cluster", outside(7, 1.2), ground, scale=lambda: [rng.uniform(1.0, 2.2)] * 3)
        add(around, "tracks", "tracks", outside(2, 1.5), ground, scale=[1, 1, 2.5])
        for i, (x, z) in enumerate(outside(3, 3, near=9, far=15)):
            around.append(piece("dune%d" % i, "dune_ridge", [x, 0, z], ground, rng.uniform(-30, 30) + 90,
                                [rng.uniform(0.12, 0.2), rng.uniform(0.12, 0.2), rng.uniform(0.2, 0.3)]))
    elif stype == SNOW:
        add(detail, "drift", "snow_drift", scatter(rng, layout, 5, 1.5, inner, True),
            scale=lambda: [rng.uniform(0.6, 1.0), rng.uniform(0.7, 1.0), rng.uniform(0.6, 1.0)])
        add(detail, "rock", "snow_rock", scatter(rng, layout, 3, 0.8, inner, True), scale=lambda: [rng.uniform(0.6, 1.0)] * 3)
        # Fences along the outer edge of the play ground, where nothing walks.
        for i, x in enumerate((layout.x0 + 0.8, layout.x1 - 0.8)):
            for k in range(4):
                z = rng.uniform(layout.z0 + 2, layout.z1 - 2)
                if layout.clear(x, z, 2.0):
                    detail.append(piece("fence%d_%d" % (i, k), "snow_fence", [x, 0, z], yaw=90 + rng.uniform(-6, 6)))
        add(around, "drift", "snow_drift", outside(9, 2.5), scale=lambda: [rng.uniform(1.0, 2.6), rng.uniform(0.8, 1.6),
                                                                        rng.uniform(1.0, 2.0)])
        add(around, "rock", "snow_rock", outside(6, 1.0), scale=lambda: [rng.uniform(1.0, 2.0)] * 3)
        add(around, "tracks", "tracks", outside(2, 1.5), ground, scale=[1, 1, 2.5])
        for i, (x, z) in enumerate(outside(3, 2.2, near=3, far=14)):
            for k in range(3):  # a run of fence
                around.append(piece("fence%d_%d" % (i, k), "snow_fence", [x, 0, z + k * 4.1], yaw=90))
    else:
        # Markings down the road and beside it, oil stains.
        for i, z in enumerate(range(int(layout.z0) + 8, int(layout.road[-1][1]) - 4, 12)):
            detail.append(piece("marks%d" % i, "road_marks", [0, 0, z + 2]))
        for i, (x, z) in enumerate(flat_spots(rng, layout, 3, 1.0, inner)):
            detail.append(piece("oil%d" % i, "stain", [x, 0, z], shade(ground, 0.8), rng.uniform(0, 360),
                                [rng.uniform(0.5, 0.9), 1, rng.uniform(0.5, 0.9)]))
        for i, (x, z) in enumerate(outside(6, 1.0, near=2, far=12)):
            around.append(piece("marksSide%d" % i, "road_marks", [x, 0, z], yaw=rng.choice([0, 90])))
    return detail, around


def apply_segment(path, scenes_by_resource):
    doc = read(path)
    res = os.path.splitext(os.path.basename(path))[0]
    scene_id = int(res[len("scene"):])
    points = read(os.path.join(RES, "Point", scenes_by_resource[res] + ".json"))
    layout = Layout(doc, points)
    detail, around = segment_detail(scene_id // 100, layout, scene_id)
    # The background's horizon takes the place of the set dressing's own (blown-up rocks and a
    # sea plane per segment, which land wherever the level turns the segment).
    decor = find(doc, "Decor")
    if decor:
        decor["children"] = [c for c in decor.get("children", []) if not c.get("name", "").startswith(HORIZON)]
    jing, xiao = find(doc, "Jing"), find(doc, "Xiao")
    jing["children"] = [c for c in jing.get("children", []) if c.get("name") != "Scenery"] + [
        {"name": "Scenery", "children": around}]
    xiao["children"] = [c for c in xiao.get("children", []) if c.get("name") != "SceneryDetail"] + [
        {"name": "SceneryDetail", "children": detail}]
    return write(path, doc)


# ---------------------------------------------------------------- skies and backgrounds

def sky(name, top, horizon, ground, sun, sun_size, sun_glow, haze, haze_amount, cloud, cover, cloud_scale, speed, fog):
    return {"name": name, "shader": "Skybox/Gradient",
            "colors": {"_SkyColor": top + [1], "_HorizonColor": horizon + [1], "_GroundColor": ground + [1],
                       "_SunColor": sun + [1], "_HazeColor": haze + [1], "_CloudColor": cloud + [1]},
            "floats": {"_SunSize": sun_size, "_SunGlow": sun_glow, "_Haze": haze_amount, "_CloudCover": cover,
                       "_CloudScale": cloud_scale, "_CloudSpeed": speed, "_FogStart": fog[0], "_FogEnd": fog[1]}}


SKIES = {
    # Desert: a deep blue overhead going pale and warm into a thick, dusty haze.
    "matArry0": [
        sky("sky_desert_noon", [0.3, 0.53, 0.83], [0.95, 0.87, 0.7], [0.82, 0.72, 0.52], [1.0, 0.93, 0.78], 1.6, 0.5,
            [0.96, 0.87, 0.7], 0.55, [1.0, 0.97, 0.92], 0.16, 0.8, 6, (60, 650)),
        sky("sky_desert_haze", [0.5, 0.62, 0.78], [0.98, 0.9, 0.76], [0.84, 0.74, 0.55], [1.0, 0.9, 0.72], 2.2, 0.65,
            [0.96, 0.86, 0.7], 0.75, [0.98, 0.94, 0.86], 0.08, 0.7, 4, (40, 450)),
    ],
    # Snow: pale and overcast, a weak sun through the cloud; or a clear cold blue.
    "matArry1": [
        sky("sky_snow_grey", [0.6, 0.65, 0.72], [0.86, 0.89, 0.93], [0.9, 0.92, 0.95], [1.0, 0.98, 0.94], 2.6, 0.18,
            [0.9, 0.92, 0.95], 0.6, [0.86, 0.88, 0.92], 0.85, 1.4, 4, (40, 420)),
        sky("sky_snow_clear", [0.36, 0.56, 0.82], [0.88, 0.92, 0.97], [0.92, 0.94, 0.97], [1.0, 0.97, 0.9], 1.2, 0.35,
            [0.9, 0.93, 0.97], 0.35, [1.0, 1.0, 1.0], 0.32, 1.1, 5, (80, 800)),
    ],
    # Harbour: sea-air blue with fair-weather clouds, or a greyer sky of heavier ones.
    "matArry2": [
        sky("sky_harbour_day", [0.22, 0.45, 0.78], [0.76, 0.85, 0.94], [0.3, 0.32, 0.36], [1.0, 0.96, 0.86], 1.3, 0.35,
            [0.8, 0.87, 0.94], 0.3, [1.0, 1.0, 1.0], 0.5, 1.0, 8, (80, 900)),
        sky("sky_harbour_showers", [0.34, 0.46, 0.64], [0.74, 0.8, 0.86], [0.3, 0.31, 0.34], [1.0, 0.96, 0.88], 1.5,
            0.25, [0.76, 0.81, 0.86], 0.4, [0.9, 0.92, 0.95], 0.7, 1.2, 10, (60, 600)),
    ],
}

def level_grounds():
    """Every corner of every segment's ground in every level, where the level lays it out:
    each segment starts at the road's end of the one before, turned 90 degrees towards the
    side that road ends on (at most four segments)."""
    def table(name):
        with open(os.path.join(RES, "data", name + ".csv"), newline="") as f:
            return [r for r in list(csv.reader(f))[3:] if r]

    waves = {int(r[0]): int(r[1]) for r in table("Wave")}
    scenes = {int(r[0]): (r[1], r[2]) for r in table("Scenes")}
    corners = []
    for r in table("GameLevel"):
        x, z, yaw, last, count = 0.0, 0.0, 0.0, None, 0
        for w in r[4].split("$"):
            sid = waves[int(w)]
            if sid == last:
                continue
            last, count = sid, count + 1
            if count > 4:
                break
            doc = read(os.path.join(RES, "Scene", scenes[sid][0] + ".json"))
            layout = Layout(doc, read(os.path.join(RES, "Point", scenes[sid][1] + ".json")))
            a = math.radians(yaw)

            def world(px, pz):
                return (x + px * math.cos(a) + pz * math.sin(a), z - px * math.sin(a) + pz * math.cos(a))

            corners += [world(cx, cz) for cx in (layout.x0, layout.x1) for cz in (layout.z0, layout.z1)]
            ex, ez = layout.road[-1]
            x, z = world(ex, ez)
            yaw += 90 if ex > 0 else -90
    return corners


CORNERS = level_grounds()
CENTRE = ((min(c[0] for c in CORNERS) + max(c[0] for c in CORNERS)) / 2,
          (min(c[1] for c in CORNERS) + max(c[1] for c in CORNERS)) / 2)
REACH = max(math.hypot(c[0] - CENTRE[0], c[1] - CENTRE[1]) for c in CORNERS)  # no play beyond this


def ring(rng, count, r0, r1, place):
    """`count` things round CENTRE, `r0`..`r1` metres past REACH."""
    out = []
    for i in range(count):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / count
        r = REACH + rng.uniform(r0, r1)
        x, z = CENTRE[0] + r * math.sin(a), CENTRE[1] + r * math.cos(a)
        # Local -z (the side that faces the player) turned towards the middle.
        yaw = math.degrees(a) + rng.uniform(-15, 15)
        out.append(place(i, x, z, yaw))
    return out


def quay(items, rng):
    """The harbour's quay: concrete round every segment with 30 m to spare, its edge on the
    water, bollards and lamps along the edge."""
    x0 = min(c[0] for c in CORNERS) - 30
    x1 = max(c[0] for c in CORNERS) + 30
    z0 = min(c[1] for c in CORNERS) - 30
    z1 = max(c[1] for c in CORNERS) + 30
    items.append(piece("quay", "floor", [(x0 + x1) / 2, -0.03, (z0 + z1) / 2], [0.5, 0.5, 0.49], 0,
                       [x1 - x0, 1, z1 - z0], receive=False))
    k = 0
    # Along each side: where its pieces go, the yaw that turns the edge's face (+x) outwards.
    sides = [((x1, z), 0) for z in frange(z0 + 5, z1, 10)] + [((x0, z), 180) for z in frange(z0 + 5, z1, 10)]
    sides += [((x, z1), -90) for x in frange(x0 + 5, x1, 10)] + [((x, z0), 90) for x in frange(x0 + 5, x1, 10)]
    for (x, z), yaw in sides:
        out = (math.cos(math.radians(yaw)), -math.sin(math.radians(yaw)))  # the edge's face, world x and z
        items.append(piece("edge%d" % k, "quay_edge", [x, 0, z], yaw=yaw, receive=False))
        items.append(piece("bollard%d" % k, "bollard", [x - out[0] * 0.9, 0, z - out[1] * 0.9], receive=False))
        if k % 3 == 0:
            items.append(piece("lamp%d" % k, "lamp_post", [x - out[0] * 3, 0, z - out[1] * 3], yaw=yaw + 90,
                               receive=False))
        k += 1
    return x0, x1, z0, z1


def frange(a, b, step):
    out = []
    while a < b:
        out.append(a)
        a += step
    return out


def background(stype):
    rng = random.Random(900 + stype)
    items = []
    far = lambda *a, **k: piece(*a, receive=False, **k)  # noqa: E731
    if stype == DESERT:
        sand = [0.84, 0.74, 0.52]
        items.append(far("floor", "floor", [CENTRE[0], -0.06, CENTRE[1]], sand, 0, [1000, 1, 1000]))
        items += ring(rng, 18, 40, 120, lambda i, x, z, yaw: far(
            "dune%d" % i, "dune_ridge", [x, 0, z], sand, yaw, [rng.uniform(1.0, 1.7), rng.uniform(0.8, 1.5), 1.2]))
        items += ring(rng, 12, 12, 30, lambda i, x, z, yaw: far(
            "duneNear%d" % i, "dune_ridge", [x, 0, z], sand, yaw, [rng.uniform(0.3, 0.5), rng.uniform(0.2, 0.4), 0.5]))
        items += ring(rng, 10, 10, 40, lambda i, x, z, yaw: far(
            "rocks%d" % i, "rock_cluster", [x, 0, z], [0.7, 0.58, 0.42], yaw, [rng.uniform(3, 6)] * 3))
    elif stype == SNOW:
        snow = [0.92, 0.94, 0.97]
        items.append(far("floor", "floor", [CENTRE[0], -0.06, CENTRE[1]], snow, 0, [1000, 1, 1000]))
        items += ring(rng, 14, 90, 150, lambda i, x, z, yaw: far(
            "ridge%d" % i, "mountain_ridge", [x, 0, z], yaw=yaw, scale=[rng.uniform(1.0, 1.5), rng.uniform(0.9, 1.6), 1]))
        items += ring(rng, 12, 25, 60, lambda i, x, z, yaw: far(
            "hill%d" % i, "mountain_ridge", [x, 0, z], yaw=yaw, scale=[rng.uniform(0.3, 0.45), rng.uniform(0.15, 0.3),
                                                                      0.5]))
        items += ring(rng, 30, 10, 50, lambda i, x, z, yaw: far(
            "pine%d" % i, "props#pine", [x, 0, z], yaw=yaw, scale=[rng.uniform(1.0, 1.8)] * 3))
    else:
        sea = [0.22, 0.38, 0.5]
        items.append(far("water", "water", [CENTRE[0], -0.25, CENTRE[1]], sea, 0, [1000, 1, 1000]))
        x0, x1, z0, z1 = quay(items, rng)
        colours = [[0.78, 0.74, 0.68], [0.62, 0.66, 0.72], [0.72, 0.56, 0.46], [0.86, 0.84, 0.8]]
        items += ring(rng, 16, 110, 170, lambda i, x, z, yaw: far(
            "city%d" % i, "skyline_a" if i % 2 else "skyline_b", [x, 0, z], colours[i % len(colours)], yaw,
            [rng.uniform(1.0, 1.4), rng.uniform(0.8, 1.5), 1.0]))
        # Ships at anchor off each side of the quay.
        for i, (x, z, yaw) in enumerate(((x1 + 45, CENTRE[1] + 20, 10), (x0 - 55, CENTRE[1] - 30, -20),
                                         (CENTRE[0] - 40, z1 + 50, 80), (CENTRE[0] + 70, z1 + 70, 100))):
            items.append(far("ship%d" % i, "ship", [x, -0.25, z], yaw=yaw))
    return items


def apply_game_scene():
    path = os.path.join(RES, "Scenes", "Game.json")
    doc = read(path)
    bg = next(n for n in doc["children"] if n.get("name") == "Background")
    manager = next(c for c in bg["components"] if c.get("type") == "BgManager")
    for key, skies in SKIES.items():
        manager[key] = skies
    names = ["dunes", "mountains", "skyline"]  # the backgrounds of scene types 1, 2 and 3
    manager["planeObj"] = ["Background/" + n for n in names]
    bg["children"] = [{"name": n, "active": False, "children": background(t)} for t, n in enumerate(names, 1)]
    return write(path, doc, indent=2)


def main():
    with open(os.path.join(RES, "data", "Scenes.csv"), newline="") as f:
        rows = list(csv.reader(f))[3:]
    scenes = {r[1]: r[2] for r in rows if r}
    changed = 0
    for res in sorted(scenes):
        changed += apply_segment(os.path.join(RES, "Scene", res + ".json"), scenes)
    changed += apply_game_scene()
    print("apply_scenery: %d templates changed" % changed)


if __name__ == "__main__":
    main()
