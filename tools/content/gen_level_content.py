#!/usr/bin/env python3
"""Generates the level content templates from the wave plan the tables are made from.

Writes, under resources/:
  Scene/<segment>.json   segment geometry: ground, buildings, detail groups, covers, barrels
  Point/<points>.json    attack, coverAttack and road points of each segment
  Wave/<prefab>.json     one spawn record per enemy (EnemyData), passengers under their vehicle
  Misc/*.json            the shared props (player box, key, supply crate, helmet, armour, line)
  Misc/Anim/*.json       the supply crate's clips
  Player/*.json          the role models player1-9 and the jeeps playerCar0-2
  Player/Anim/*.json     the soldier's clips

Every model is made of primitive meshes. Run from the repository root:
  python3 tools/content/gen_level_content.py
The output is committed; edit this script, not the files.
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from templatelib import obj as _obj, r3  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")
PLAN = os.path.join(ROOT, "tools", "tables", "wave_plan.json")

LAYER_OBSTACLE = 9
LAYER_PLAYER = 10
LAYER_INTERACTION = 11  # what player fire tells it hit: covers and barrels

# Colours per scene type: ground, buildings, detail, accent.
PALETTE = {
    1: {"ground": [0.84, 0.74, 0.52], "wall": [0.72, 0.6, 0.42], "detail": [0.6, 0.5, 0.35], "accent": [0.55, 0.42, 0.25]},
    2: {"ground": [0.92, 0.94, 0.97], "wall": [0.55, 0.6, 0.66], "detail": [0.8, 0.84, 0.9], "accent": [0.35, 0.4, 0.45]},
    3: {"ground": [0.38, 0.38, 0.42], "wall": [0.5, 0.46, 0.44], "detail": [0.3, 0.3, 0.34], "accent": [0.62, 0.3, 0.2]},
}

# ---------------------------------------------------------------- helpers


def obj(*args, **kwargs):
    return _obj(*args, **kwargs)


def mesh(kind, color, **extra):
    c = {"type": "MeshRenderer", "mesh": kind, "color": r3(color)}
    c.update(extra)
    return c


def box_collider(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": r3(size)}
    if center is not None:
        c["center"] = r3(center)
    if trigger:
        c["isTrigger"] = True
    return c


def solid_box(name, position, size, color, obstacle=True, layer=None, euler=None):
    """A visible box with a collider that the navigation mesh treats as ground or obstacle."""
    comps = [mesh("box", color), box_collider([1, 1, 1]), {"type": "NavMeshSource", "obstacle": obstacle}]
    return obj(name, position=position, euler=euler, scale=size, components=comps, layer=layer)


def write(path, data):
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    text = json.dumps(data, indent=1)
    # Short lists of numbers (positions, colours, keys) on one line keep the files readable.
    text = NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text + "\n")


NUMBER_LIST = re.compile(r"\[((?:\s*-?[0-9.e+-]+\s*,)*\s*-?[0-9.e+-]+\s*)\]")


# ---------------------------------------------------------------- segment layout

# Segment kinds by the last two digits of the scene id.
def segment_kind(scene_id):
    n = scene_id % 100
    if n == 10:
        return "boss"
    if n >= 20:
        return "road"
    return "foot"


def turns_right(scene_id):
    return scene_id % 2 == 1


# Attack points (segment-local x, z), the "_c" marks and the cover attack points per kind.
ATTACK = {
    "foot": [(-7, 20), (-3, 26), (2, 22), (7, 19), (-9, 31), (4, 32), (9, 27), (0, 35)],
    "road": [(-8, 24), (-4, 30), (3, 26), (8, 23), (-10, 36), (5, 37), (10, 31), (0, 41)],
    "boss": [(-8, 22), (-3, 27), (3, 27), (8, 22), (-6, 33), (6, 33)],
}
COVERED = {"foot": {1, 4, 6}, "road": {2, 5}, "boss": {0, 3}}  # attack points behind a cover
COVER_ATTACK = {
    "foot": [(-5, 16), (5, 16), (0, 28)],
    "road": [(-6, 19), (6, 19)],
    "boss": [(-4, 18), (4, 18)],
}
DEPTH = {"foot": 44, "road": 50, "boss": 44}  # z of the corner where the road turns
EXIT = 14  # sideways distance from the corner to the next segment's start
SPAWN_BACK = 6  # enemies come from this far behind the corner


def road_points(scene_id):
    kind = segment_kind(scene_id)
    depth = DEPTH[kind]
    side = EXIT if turns_right(scene_id) else -EXIT
    start = 4 if kind == "foot" else 5
    return [(0, 0, start), (0, 0, 14), (0, 0, depth), (side, 0, depth)], 2


def points_template(scene_id):
    kind = segment_kind(scene_id)
    name = "point%d" % scene_id
    attack = []
    for i, (x, z) in enumerate(ATTACK[kind]):
        label = "%d_c" % i if i in COVERED[kind] else "%d" % i
        attack.append(obj(label, position=[x, 0, z]))
    cover = [obj("c%d" % i, position=[x, 0, z]) for i, (x, z) in enumerate(COVER_ATTACK[kind])]
    road, corner = road_points(scene_id)
    road_objs = []
    for i, p in enumerate(road):
        label = "%d_c" % i if i == corner else "%d" % i
        children = [obj("point", position=[0, 0, 5])] if i == 0 else None  # the supply crate lands ahead
        road_objs.append(obj(label, position=p, children=children))
    return obj(name, children=[obj("attack", children=attack), obj("coverAttack", children=cover),
                               obj("road", children=road_objs)])


def cover_object(name, position, color, yaw=0):
    """A breakable cover: a collider on the cover itself and kinematic pieces that fly apart.

    The break gives every piece one step of a fixed explosion force, so light pieces fly
    and heavy ones barely move: keep them at about a kilogram."""
    pieces = []
    for i, dx in enumerate((-0.45, 0.45)):
        pieces.append(obj("piece%d" % i, position=[dx, 0.5, 0], scale=[0.85, 1.0, 0.8],
                          components=[mesh("box", color), {"type": "Rigidbody", "isKinematic": True, "mass": 1},
                                      box_collider([1, 1, 1])], layer=LAYER_OBSTACLE))
    return obj(name, position=position, euler=[0, yaw, 0], layer=LAYER_INTERACTION,
               components=[{"type": "Cover"}, box_collider([1.8, 1.0, 0.9], center=[0, 0.5, 0])], children=pieces)


def barrel_object(name, position):
    return obj(name, position=position, layer=LAYER_INTERACTION,
               components=[{"type": "Explorer"}, box_collider([0.8, 1.2, 0.8], center=[0, 0.6, 0])],
               children=[obj("body", position=[0, 0.6, 0], scale=[0.8, 0.6, 0.8],
                             components=[mesh("cylinder", [0.75, 0.12, 0.08])]),
                         obj("band", position=[0, 0.9, 0], scale=[0.82, 0.04, 0.82],
                             components=[mesh("cylinder", [0.9, 0.8, 0.2])])])


def segment_template(scene_id):
    kind = segment_kind(scene_id)
    stype = scene_id // 100
    pal = PALETTE[stype]
    depth = DEPTH[kind]
    right = turns_right(scene_id)
    length = depth + 10
    ground = obj("ground", position=[0, -0.25, length / 2 - 6], scale=[40, 0.5, length],
                 components=[mesh("box", pal["ground"]), box_collider([1, 1, 1]), {"type": "NavMeshSource"}])
    jing = [ground]
    # Side buildings along the approach, a back wall beyond the corner and the exit road's far side.
    for i, z in enumerate(range(0, depth - 12, 12)):
        jing.append(solid_box("houseL%d" % i, [-17, 3, z + 4], [5, 6, 9], pal["wall"]))
        jing.append(solid_box("houseR%d" % i, [17, 3, z + 4], [5, 6, 9], pal["wall"]))
    jing.append(solid_box("backWall", [0, 2.5, depth + 8], [34, 5, 2], pal["wall"]))
    # The side the road does not leave by is closed.
    closed = -1 if right else 1
    jing.append(solid_box("sideWall", [closed * 18, 2.5, depth], [2, 5, 12], pal["wall"]))
    # Low walls that enemies fight from, placed beside the covered attack points.
    for i, (x, z) in enumerate(ATTACK[kind]):
        if i in COVERED[kind]:
            jing.append(solid_box("lowWall%d" % i, [x, 0.6, z - 1.4], [2.4, 1.2, 0.5], pal["accent"]))
    if kind == "road":
        jing.append(obj("roadStripe", position=[0, 0.01, length / 2 - 6], scale=[6, 0.02, length],
                        components=[mesh("box", [0.25, 0.25, 0.27])]))

    xiao = []
    for i, (x, z) in enumerate([(-12, 8), (12, 12), (-11, 30), (11, 36), (-5, 40), (6, 10)]):
        xiao.append(obj("rock%d" % i, position=[x, 0.3, z], scale=[0.9, 0.6, 0.7],
                        components=[mesh("sphere", pal["detail"])]))
    for i, (x, z) in enumerate([(-14, 18), (14, 22)]):
        xiao.append(obj("post%d" % i, position=[x, 2, z], scale=[0.15, 2, 0.15],
                        components=[mesh("cylinder", pal["accent"])]))
    effects = obj("TeXiao_fx", children=[
        obj("dust", position=[0, 0.5, 24], components=[{"type": "ParticleSystem", "loop": True, "emissionRate": 4,
                                                         "startLifetime": 3, "startSpeed": 0.4, "startSize": 1.5,
                                                         "startColor": r3(pal["detail"] + [0.4])}])])

    children = [obj("Jing", children=jing), obj("Xiao", children=xiao), effects]
    # Covers: the player's own is the box prop; these stand before the enemies' points.
    covers = [(-5, 14.5), (5, 14.5), (0, 27.5)] if kind != "boss" else [(-4, 16.5), (4, 16.5)]
    for i, (x, z) in enumerate(covers):
        children.append(cover_object("cover%d" % i, [x, 0, z], pal["accent"]))
    for i, (x, z) in enumerate([(-10, 24), (10, 29)] if kind != "boss" else [(-9, 28)]):
        children.append(barrel_object("barrel%d" % i, [x, 0, z]))
    if kind == "foot":
        # Keeps enemies out of the exit road until the player leaves the segment.
        side = EXIT if right else -EXIT
        children.append(obj("cangKuPenZhuang_1", position=[side / 2, 1.5, depth], components=[box_collider([2, 3, 6])]))
    if kind == "boss":
        pieces = []
        for i in range(6):
            pieces.append(obj("brick%d" % i, position=[-5 + 2 * i, 1.5, 0], scale=[1.9, 3, 0.8], layer=LAYER_OBSTACLE,
                              components=[mesh("box", pal["wall"]), {"type": "Rigidbody", "isKinematic": True, "mass": 2},
                                          box_collider([1, 1, 1])]))
        children.append(obj("Wall", position=[0, 0, 38], components=[{"type": "Wall"}], children=pieces))
    return obj("scene%d" % scene_id, children=children)


# ---------------------------------------------------------------- waves

VEHICLE_PATHS = {
    # id: (spawn, [path points]) in segment-local coordinates
    5: ((-16, 0, 46), [(0, 0, 32), (16, 0, 46)]),     # enemy jeeps
    6: ((-16, 0, 46), [(-4, 0, 30), (16, 0, 46)]),    # transport car: unload, leave
    7: ((16, 0, 46), [(6, 0, 36), (-16, 0, 46)]),     # missile car
    8: ((0, 18, 70), [(0, 9, 30), (30, 18, 70)]),     # transport helicopter: unload, leave
    9: ((0, 20, 70), [(0, 12, 34), (-8, 12, 30), (8, 12, 30)]),  # gunship
}
BOSS_PATHS = {
    1001: ((0, 0, 46), [(-6, 0, 32), (6, 0, 32), (0, 0, 36)]),
    1002: ((0, 0, 46), [(-7, 0, 30), (7, 0, 30), (0, 0, 34)]),
    1101: ((0, 0, 48), [(0, 0, 34), (-6, 0, 36), (6, 0, 36)]),
    1201: ((0, 14, 64), [(0, 10, 34), (-9, 10, 32), (9, 10, 32)]),
    1202: ((0, 12, 60), [(-8, 8, 30), (8, 8, 30)]),
}


def load_monsters():
    path = os.path.join(RES, "data", "Monster.csv")
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").replace("\n", "").split("\r")[3:]
    monsters = {}
    for line in lines:
        if not line:
            continue
        cells = line.split(",")
        monsters[int(cells[0])] = {"type": int(cells[2]), "ai": int(cells[3])}
    return monsters


def enemy_data(entry, path_refs=None, time=None):
    c = {"type": "EnemyData", "id": entry["id"], "time": entry.get("time", 0) if time is None else time,
         "pointNum": entry.get("pointNum", 0), "aiIndex1": entry.get("aiIndex1", 1), "aiIndex2": entry.get("aiIndex2", 1)}
    if path_refs:
        c["pointArry"] = path_refs
    return c


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def wave_template(wave, monsters):
    kind = segment_kind(wave["scene"])
    attack = ATTACK[kind]
    depth = DEPTH[kind]
    children = []
    for n, entry in enumerate(wave["entries"]):
        name = "e%d" % n
        m = monsters[entry["id"]]
        point = attack[entry.get("pointNum", 0) % len(attack)]
        spawn = (point[0], 0, depth + SPAWN_BACK - 4)
        path = None
        if entry["id"] in BOSS_PATHS:
            spawn, path = BOSS_PATHS[entry["id"]]
        elif m["type"] in VEHICLE_PATHS:
            spawn, path = VEHICLE_PATHS[m["type"]]
        elif m["ai"] == 3:  # square squads walk between two points near their attack point
            path = [(point[0], 0, point[1] + 4), (point[0] + (3 if point[0] < 0 else -3), 0, point[1])]
        elif entry["id"] == 141:  # the escort's escape point
            path = [(EXIT, 0, depth + 2)]
        sub_children = []
        refs = None
        if path:
            refs = []
            for k, p in enumerate(path):
                sub_children.append(obj("path%d" % k, position=sub(p, spawn)))
                refs.append("%s/path%d" % (name, k))
        for k, rider in enumerate(entry.get("passengers", [])):
            sub_children.append(obj("p%d" % k, position=[-1 + k, 0, 0], components=[enemy_data(rider, time=0)]))
        children.append(obj(name, position=spawn, components=[enemy_data(entry, refs)], children=sub_children or None))
    return obj(wave["prefab"], children=children)


# ---------------------------------------------------------------- props


def clip(name, length, loop, tracks, events=None):
    c = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        c["events"] = events
    return c


def supply_controller():
    crate = "box"
    return {"name": "supplyObj", "defaultState": "idle", "clips": [
        clip("idle", 1.0, True, [{"path": crate, "position": [[0, 0, 0.5, 0], [1, 0, 0.5, 0]]},
                                 {"path": crate + "/lid", "euler": [[0, 0, 0, 0], [1, 0, 0, 0]]}]),
        clip("xialuo", 1.2, False, [{"path": crate, "position": [[0, 0, 12, 0], [1.2, 0, 0.5, 0]]},
                                    {"path": "Wuqixiang_San", "position": [[0, 0, 14, 0], [1.2, 0, 2.5, 0]]}]),
        clip("open", 0.5, False, [{"path": crate + "/lid", "euler": [[0, 0, 0, 0], [0.5, -110, 0, 0]]}]),
    ]}


def misc_templates():
    out = {}
    out["Misc/playerBox"] = obj("playerBox", layer=LAYER_OBSTACLE, components=[box_collider([1.6, 1.1, 0.7], center=[0, 0.55, 0.9])],
                                children=[obj("sandbags", position=[0, 0.35, 0.9], scale=[1.6, 0.7, 0.7],
                                              components=[mesh("box", [0.55, 0.5, 0.35])]),
                                          obj("top", position=[0, 0.85, 0.9], scale=[1.4, 0.3, 0.6],
                                              components=[mesh("box", [0.5, 0.45, 0.3])]),
                                          # Where enemy bullets find the soldier standing up to aim.
                                          obj("hitBox", position=[0, 1.45, 0], layer=LAYER_PLAYER,
                                              components=[box_collider([0.8, 0.9, 0.6]), {"type": "PlayerBump"}])])
    out["Misc/key"] = obj("key", components=[{"type": "MyKeyObj"}], children=[
        obj("ring", position=[0, 2.6, 0], euler=[90, 0, 0], scale=[0.3, 0.05, 0.3], components=[mesh("cylinder", [1, 0.85, 0.2])]),
        obj("shaft", position=[0, 2.25, 0], scale=[0.08, 0.35, 0.08], components=[mesh("box", [1, 0.85, 0.2])]),
        obj("bit", position=[0.08, 2.1, 0], scale=[0.12, 0.08, 0.06], components=[mesh("box", [1, 0.85, 0.2])])])
    out["Misc/supplyObj"] = obj("supplyObj", components=[{"type": "Animator", "controller": "Misc/Anim/supplyObj"}], children=[
        obj("box", position=[0, 0.5, 0], layer=LAYER_OBSTACLE, components=[box_collider([1.2, 1, 0.9])], children=[
            obj("body", scale=[1.2, 0.8, 0.9], components=[mesh("box", [0.3, 0.38, 0.2])]),
            obj("lid", position=[0, 0.45, -0.45], children=[
                obj("lidPlate", position=[0, 0, 0.45], scale=[1.25, 0.12, 0.95], components=[mesh("box", [0.26, 0.33, 0.18])])]),
            obj("mark", position=[0, 0, -0.46], scale=[0.4, 0.4, 0.02], components=[mesh("box", [0.9, 0.9, 0.85])])]),
        obj("Wuqixiang_San", position=[0, 2.5, 0], children=[
            obj("canopy", position=[0, 1.2, 0], scale=[2.4, 0.6, 2.4], components=[mesh("sphere", [0.85, 0.3, 0.2])]),
            obj("lineL", position=[-0.6, 0.6, 0], euler=[0, 0, 25], scale=[0.03, 0.7, 0.03], components=[mesh("cylinder", [0.9, 0.9, 0.9])]),
            obj("lineR", position=[0.6, 0.6, 0], euler=[0, 0, -25], scale=[0.03, 0.7, 0.03], components=[mesh("cylinder", [0.9, 0.9, 0.9])])]),
        obj("fx_bujixiang", position=[0, 0.6, 0], components=[{"type": "ParticleSystem", "loop": True, "emissionRate": 12,
                                                              "startLifetime": 1.2, "startSpeed": 1.5, "startSize": 0.3,
                                                              "startColor": [1, 0.9, 0.4, 1]}])])
    # Helmet and armour shells: MyHelmet drives them, "anim01" is the break-off fall.
    out["Misc/helmetObj"] = obj("helmetObj", components=[{"type": "MyHelmet"}], children=[
        obj("model", components=[{"type": "Animator", "controller": "Misc/Anim/helmet"}], children=[
            obj("shell", position=[0, 0.1, 0], scale=[0.32, 0.22, 0.36], components=[mesh("sphere", [0.3, 0.36, 0.22])]),
            obj("brim", scale=[0.36, 0.03, 0.4], components=[mesh("cylinder", [0.28, 0.33, 0.2])])])])
    out["Misc/armorObj"] = obj("armorObj", components=[{"type": "MyHelmet"}], children=[
        obj("model", components=[{"type": "Animator", "controller": "Misc/Anim/helmet"}], children=[
            obj("front", position=[0, 0, 0.14], scale=[0.46, 0.55, 0.08], components=[mesh("box", [0.25, 0.3, 0.2])]),
            obj("back", position=[0, 0, -0.14], scale=[0.46, 0.55, 0.08], components=[mesh("box", [0.25, 0.3, 0.2])]),
            obj("pouch", position=[0.12, -0.12, 0.2], scale=[0.12, 0.14, 0.06], components=[mesh("box", [0.2, 0.24, 0.16])])])])
    out["Misc/Anim/helmet"] = {"name": "helmet", "defaultState": "idle", "clips": [
        clip("idle", 1.0, True, [{"path": "", "position": [[0, 0, 0, 0], [1, 0, 0, 0]]}]),
        clip("anim01", 1.0, False, [{"path": "", "position": [[0, 0, 0, 0], [0.3, 0, 0.3, -0.2], [1, 0, -1.5, -0.6]],
                                     "euler": [[0, 0, 0, 0], [1, -70, 0, 40]]}])]}
    line = {"type": "LineRenderer", "color": [1, 0.2, 0.1, 0.8], "shader": "Unlit/Color", "useWorldSpace": True,
            "startWidth": 0.03, "endWidth": 0.01, "positions": [[0, 0, 0], [0, 0, 10]]}
    out["Misc/fx_line"] = obj("fx_line", children=[obj("line0", components=[line]), obj("line1", components=[dict(line)])])
    out["Misc/Anim/supplyObj"] = supply_controller()
    return out


ROLE_COLORS = {
    1: ([0.33, 0.4, 0.25], [0.85, 0.7, 0.55]), 2: ([0.72, 0.6, 0.4], [0.8, 0.62, 0.45]),
    3: ([0.9, 0.92, 0.95], [0.9, 0.75, 0.62]), 4: ([0.3, 0.32, 0.28], [0.7, 0.55, 0.42]),
    5: ([0.42, 0.46, 0.3], [0.82, 0.68, 0.52]), 6: ([0.5, 0.3, 0.2], [0.75, 0.6, 0.48]),
    7: ([0.2, 0.22, 0.26], [0.8, 0.66, 0.5]), 8: ([0.36, 0.34, 0.3], [0.6, 0.45, 0.35]),
    9: ([0.12, 0.12, 0.14], [0.85, 0.2, 0.15]),
}


def soldier_controller():
    # The motions are the soldier model's (tools/models/clips.py: "player_" + the clip's name;
    # a name without a gun suffix plays the rifle's). Each of them keys every part, so no pose
    # is left over from the clip before: a soldier who ducked does not aim, run or celebrate
    # from a crouch, and a revived one does not go on lying down.
    def model_clip(name, length, loop, motion=None):
        return {"name": name, "model": "soldier#player_" + (motion or name), "length": length, "loop": loop}

    clips = []
    suffixes = ["01", "03", "04", "05", "06"]
    for s in [""] + suffixes:
        motion = lambda kind: kind + (s or "01")
        clips.append(model_clip("run" + s, 0.6, True, motion("run")))
        clips.append(model_clip("stand" + s, 1.0, True, motion("stand")))
        clips.append(model_clip("dun" + s, 1.0, True, motion("dun")))
        clips.append(model_clip("die" + s, 0.8, False, motion("die")))
        clips.append(model_clip("shooting" + s, 0.15, False, motion("shooting")))
        clips.append(model_clip("hit" + s, 0.3, False, motion("hit")))
    clips.append(model_clip("win01", 1.2, True))
    clips.append(model_clip("stand_che", 1.0, True))
    clips.append(model_clip("shooting_che", 0.2, True))
    clips.append(model_clip("idlepose", 1.0, True))
    clips.append(model_clip("chuchang", 1.0, False))
    for i in range(1, 7):
        clips.append(model_clip("UIidle%02d" % i, 2.0, True))
    return {"name": "soldier", "defaultState": "stand01", "clips": clips}


def role_model(role_id):
    uniform, skin = ROLE_COLORS[role_id]
    boots = [0.15, 0.13, 0.1]
    glow = {"floats": {"_White": 0}}
    body_mat = dict(glow)
    torso = obj("Bip001 Spine", position=[0, 0.15, 0], children=[
        obj("torso", position=[0, 0.35, 0], scale=[0.46, 0.55, 0.28],
            components=[{"type": "SkinnedMeshRenderer", "mesh": "box", "color": r3(uniform), "floats": body_mat["floats"],
                         "rootBone": "model/Bip001"}]),
        obj("Bip001 Head", position=[0, 0.78, 0], children=[
            obj("head", scale=[0.24, 0.26, 0.24], components=[mesh("sphere", skin)]),
            obj("cap", position=[0, 0.1, 0], scale=[0.27, 0.12, 0.27], components=[mesh("sphere", uniform)])]),
        obj("Bip001 L UpperArm", position=[-0.3, 0.58, 0], children=[
            obj("arm", position=[0, -0.25, 0], scale=[0.12, 0.25, 0.12], components=[mesh("capsule", uniform)])]),
        obj("Bip001 R UpperArm", position=[0.3, 0.58, 0], children=[
            obj("arm", position=[0, -0.25, 0], scale=[0.12, 0.25, 0.12], components=[mesh("capsule", uniform)]),
            obj("Bone001", position=[0, -0.5, 0.1])])])
    legs = []
    for side, x in (("L", -0.12), ("R", 0.12)):
        legs.append(obj("Bip001 %s Thigh" % side, position=[x, 0, 0], children=[
            obj("leg", position=[0, -0.4, 0], scale=[0.15, 0.4, 0.15], components=[mesh("capsule", uniform)]),
            obj("boot", position=[0, -0.85, 0.05], scale=[0.16, 0.1, 0.26], components=[mesh("box", boots)])]))
    if role_id == 9:
        torso["children"].append(obj("glow", position=[0, 0.4, 0.15], scale=[0.2, 0.2, 0.02],
                                     components=[mesh("box", [1, 0.15, 0.1], shader="Unlit/Color")]))
    model = obj("model", components=[{"type": "Animator", "controller": "Player/Anim/soldier"}],
                children=[obj("Bip001", position=[0, 0.95, 0], children=[torso] + legs)])
    return obj("player%d" % role_id, children=[model])


JEEP_COLORS = {0: [0.72, 0.62, 0.42], 1: [0.85, 0.88, 0.9], 2: [0.3, 0.33, 0.3]}


def jeep_model(index):
    color = JEEP_COLORS[index]
    dark = [0.12, 0.12, 0.12]
    # The parts a burst throws apart (JeepCar): kinematic bodies without colliders, riding along
    # with the jeep until the blast frees them, so they never stop a shot.
    piece = {"type": "Rigidbody", "isKinematic": True, "mass": 2}
    wheels = []
    for i, (x, z) in enumerate([(-0.95, 1.3), (0.95, 1.3), (-0.95, -1.3), (0.95, -1.3)]):
        wheels.append(obj("wheel%d" % i, position=[x, 0.45, z], euler=[0, 0, 90], scale=[0.9, 0.2, 0.9],
                          components=[mesh("cylinder", dark), dict(piece)]))
    gun_barrels = 1 if index != 2 else 2
    barrels = [obj("barrel%d" % b, position=[0.08 * (b - (gun_barrels - 1) / 2), 0, 0.6], euler=[90, 0, 0],
                   scale=[0.07, 0.5, 0.07], components=[mesh("cylinder", dark)]) for b in range(gun_barrels)]
    gun = obj("Pao", position=[0, 2.025, -0.4], components=[dict(piece)], children=[
        obj("gunBody", scale=[0.25, 0.22, 0.7], components=[mesh("box", [0.2, 0.22, 0.2])])] + barrels + [
        obj("ShootRoot", position=[0, 0, 1.1], children=[obj("Shoot")])])
    burst = obj("FX_Death", position=[0, 1.2, 0], active=False, children=[
        obj("flash", scale=[2.4, 1.6, 3.6], components=[mesh("sphere", [1, 0.55, 0.15], shader="Unlit/Color")]),
        obj("smoke", components=[{"type": "ParticleSystem", "loop": True, "emissionRate": 20, "startLifetime": 1.5,
                                  "startSpeed": 1.5, "startSize": 1.6, "startColor": [0.2, 0.2, 0.2, 0.8]}])])
    return obj("playerCar%d" % index, components=[{"type": "JeepCar"}], children=[
        obj("body", position=[0, 0.9, 0], scale=[1.8, 0.7, 3.6], components=[mesh("box", color), dict(piece)]),
        obj("hood", position=[0, 1.3, 1.1], scale=[1.7, 0.15, 1.2], components=[mesh("box", color), dict(piece)]),
        obj("windshield", position=[0, 1.6, 0.45], euler=[-15, 0, 0], scale=[1.6, 0.6, 0.05],
            components=[mesh("box", [0.6, 0.75, 0.85]), dict(piece)]),
        obj("gunBase", position=[0, 1.5, -0.4], scale=[0.5, 0.5, 0.5], components=[mesh("cylinder", dark), dict(piece)]),
        obj("seat", position=[0, 1.35, -0.9], scale=[0.6, 0.3, 0.5], components=[mesh("box", dark), dict(piece)]),
        gun,
        obj("FireRoot", position=[0, 2.025, 0.8], components=[{"type": "ParticleSystem", "loop": True, "emissionRate": 30,
                                                              "startLifetime": 0.08, "startSpeed": 2, "startSize": 0.4,
                                                              "startColor": [1, 0.8, 0.3, 1]}]),
        burst] + wheels)


# ---------------------------------------------------------------- main


def main():
    with open(PLAN, encoding="utf-8") as f:
        plan = json.load(f)
    monsters = load_monsters()
    scenes = sorted({w["scene"] for w in plan["waves"]})
    with open(os.path.join(RES, "data", "Scenes.csv"), "rb") as f:
        for line in f.read().decode("utf-8").replace("\n", "").split("\r")[3:]:
            if line:
                scenes.append(int(line.split(",")[0]))
    count = 0
    for scene_id in sorted(set(scenes)):
        write("Scene/scene%d" % scene_id, segment_template(scene_id))
        write("Point/point%d" % scene_id, points_template(scene_id))
        count += 2
    for wave in plan["waves"]:
        write("Wave/" + wave["prefab"], wave_template(wave, monsters))
        count += 1
    for path, data in misc_templates().items():
        write(path, data)
        count += 1
    for role in range(1, 10):
        write("Player/player%d" % role, role_model(role))
        count += 1
    for index in range(3):
        write("Player/playerCar%d" % index, jeep_model(index))
        count += 1
    write("Player/Anim/soldier", soldier_controller())
    count += 1
    print("wrote %d files under %s" % (count, RES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
