#!/usr/bin/env python3
"""Generates the enemy templates and the floating health bars.

Writes, under resources/:
  Enemy/<resources>.json   one model per distinct `resources` name of the Monster table, bosses
                           aside (tools/enemies/gen_bosses.py writes those)
  Enemy/Anim/*.json        the animator controllers of infantry, vehicles and gunships
  Misc/HpProgress*.json    the enemy, boss and player health bars

Every enemy is made of primitive meshes on the "Enemy" layer. Its renderers carry the "_White"
float the hit flash drives; infantry have the head node "Bip001 Head" with the head hit box
below it and a body hit box (`BumpEnter`); every model has a muzzle "Shoot" and a direct child
"FireRoot" (the weapon's flash); vehicles carry the named parts their classes look up. Run from the repository root:
  python3 tools/enemies/gen_enemies.py
The output is committed; edit this script, not the files.
"""

import csv
import io
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from templatelib import obj as _obj, r3  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")
LAYER_ENEMY = 8

# ---------------------------------------------------------------- helpers


def obj(*args, layer=LAYER_ENEMY, **kwargs):
    return _obj(*args, layer=layer, **kwargs)


def mesh(shape, color, skinned=False, root_bone=None):
    c = {"type": "SkinnedMeshRenderer" if skinned else "MeshRenderer", "mesh": shape, "color": r3(color),
         "floats": {"_White": 0}}
    if skinned and root_bone:
        c["rootBone"] = root_bone
    return c


def part(name, shape, color, position, scale, euler=None, children=None, skinned=False, root_bone=None, active=None):
    return obj(name, position=position, euler=euler, scale=None, active=active,
               children=[obj(name + "_mesh", scale=scale, components=[mesh(shape, color, skinned, root_bone)])] +
               (children or []))


def hitbox(name, position, size, is_head):
    return obj(name, position=position, components=[
        {"type": "BoxCollider", "size": r3(size)},
        {"type": "BumpEnter", "isHead": is_head},
    ])


def effect(name, position=(0, 0, 0)):
    # Effects are hidden until their moment; a small bright sphere stands in for the particles.
    return obj(name, position=position, active=False,
               children=[obj(name + "_glow", scale=[0.4, 0.4, 0.4],
                             components=[{"type": "MeshRenderer", "mesh": "sphere", "color": [1, 0.6, 0.2]}])])


def muzzle(position):
    return obj("Shoot", position=position)


def fire_root(position):
    return effect("FireRoot", position)


def clip(name, length, loop, tracks):
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def euler_track(path, frames):
    return {"path": path, "euler": [[t, x, y, z] for t, x, y, z in frames]}


def pos_track(path, frames):
    return {"path": path, "position": [[t, x, y, z] for t, x, y, z in frames]}


def write(rel, data):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- animator controllers

SPINE = "Bip001/Bip001 Spine"
ARM = "Bip001/Bip001 Spine/Bip001 R UpperArm"


def still(name, path=SPINE, angle=0, loop=True, length=1.0):
    return clip(name, length, loop, [euler_track(path, [(0, angle, 0, 0), (length, angle, 0, 0)])])


def model_clip(name, length, loop, motion=None):
    """A clip whose motion the soldier model carries (tools/models/clips.py), by default
    under the clip's own name."""
    return {"name": name, "model": "soldier#" + (motion or name), "length": length, "loop": loop}


def infantry_controller():
    clips = [
        model_clip("stand", 1.0, True),
        model_clip("run", 0.6, True),
        model_clip("shooting", 0.3, True),
        model_clip("shoot_stand", 1.0, True),
        model_clip("hiding", 1.0, True),
        model_clip("hit", 0.3, False),
        model_clip("hit01", 0.3, False, "hit"),
        # die01 is the head shot's crumple; die02/die03 fall back and forward, die04 spins.
        model_clip("die", 0.8, False, "die02"),
        model_clip("die01", 0.8, False), model_clip("die02", 0.8, False), model_clip("die03", 0.8, False),
        model_clip("die04", 0.8, False),
        model_clip("shengjiang", 1.0, True),
        model_clip("stand_che", 1.0, True),
        model_clip("touzhi", 0.8, False),
        model_clip("birth", 1.0, True, "stand"),
    ]
    return {"name": "infantry", "defaultState": "stand", "clips": clips}


def vehicle_controller():
    return {"name": "vehicle", "defaultState": "idle", "clips": [
        still("idle", "body", 0),
        clip("shake", 1.2, True, [euler_track("body", [(0, 0, 0, 4), (0.6, 0, 0, -4), (1.2, 0, 0, 4)])]),
        still("stand_che", "body", 0),
        still("die", "body", 0, loop=False),
    ]}


# ---------------------------------------------------------------- models

INFANTRY_COLOURS = {
    "enemy0": [0.45, 0.3, 0.2], "enemy0_1": [0.35, 0.25, 0.2], "enemy0_2": [0.25, 0.2, 0.2],
    "enemy1": [0.4, 0.42, 0.3], "enemy1_1": [0.35, 0.38, 0.28], "enemy1_2": [0.3, 0.32, 0.24],
    "enemy2": [0.55, 0.25, 0.15], "enemy2_1": [0.5, 0.2, 0.12], "enemy2_2": [0.45, 0.18, 0.1],
    "enemy3": [0.3, 0.3, 0.4], "enemy3_1": [0.25, 0.25, 0.36], "enemy3_2": [0.2, 0.2, 0.32],
}


def infantry(name, etype):
    colour = INFANTRY_COLOURS.get(name, [0.4, 0.3, 0.2])
    skin = [0.85, 0.7, 0.55]
    gun_children = [muzzle([0, 0, 0.45])]
    arm_children = [part("Qiang03", "box", [0.15, 0.15, 0.15], [0, -0.45, 0.25], [0.08, 0.1, 0.6],
                         children=gun_children)]
    if etype == 4:
        # The rocket shown on the launcher until it is fired.
        arm_children.append(part("low_HuoJianBing_HuoJianDan_mod", "cylinder", [0.4, 0.45, 0.3], [0, -0.35, 0.6],
                                 [0.1, 0.15, 0.1], euler=[90, 0, 0]))
    spine = obj("Bip001 Spine", position=[0, 0.15, 0], children=[
        part("torso", "box", colour, [0, 0.35, 0], [0.46, 0.55, 0.28], skinned=True, root_bone="model/Bip001"),
        obj("Bip001 Head", position=[0, 0.78, 0], children=[
            part("head", "sphere", skin, [0, 0, 0], [0.24, 0.26, 0.24]),
            part("helmet", "sphere", colour, [0, 0.1, 0], [0.27, 0.12, 0.27]),
            hitbox("headBox", [0, 0, 0], [0.3, 0.3, 0.3], True),
        ]),
        obj("Bip001 L UpperArm", position=[-0.3, 0.58, 0], children=[
            part("armL", "capsule", colour, [0, -0.25, 0], [0.12, 0.25, 0.12])]),
        obj("Bip001 R UpperArm", position=[0.3, 0.58, 0], children=[
            part("armR", "capsule", colour, [0, -0.25, 0], [0.12, 0.25, 0.12])] + arm_children),
    ])
    legs = [obj("Bip001 L Thigh", position=[-0.12, 0, 0], children=[
                part("legL", "capsule", colour, [0, -0.45, 0], [0.15, 0.45, 0.15])]),
            obj("Bip001 R Thigh", position=[0.12, 0, 0], children=[
                part("legR", "capsule", colour, [0, -0.45, 0], [0.15, 0.45, 0.15])])]
    model = obj("model", components=[{"type": "Animator", "controller": "Enemy/Anim/infantry"}], children=[
        obj("Bip001", position=[0, 0.95, 0], children=[spine] + legs)])
    return obj(name, children=[
        model,
        hitbox("bodyBox", [0, 1.0, 0], [0.6, 1.5, 0.4], False),
        fire_root([0.3, 1.2, 0.7]),
    ])


def wheel(name, position):
    # The spinner turns the wheel about its axle (local x); the cylinder lies along that axle.
    return obj(name, position=position, components=[{"type": "CarRot"}],
               children=[obj(name + "_mesh", euler=[0, 0, 90], scale=[0.8, 0.15, 0.8],
                             components=[mesh("cylinder", [0.1, 0.1, 0.1])])])


def rope(position, segments=12):
    # Hidden until the helicopter lowers it; every segment hangs its own length below its top.
    return obj("rope", position=position, active=False, components=[{"type": "Rope"}],
               children=[obj("seg%d" % k, children=[obj("seg%d_mesh" % k, position=[0, -0.38, 0], scale=[0.06, 0.76, 0.06],
                                                         components=[mesh("cylinder", [0.55, 0.5, 0.4])])])
                         for k in range(segments)])


def vehicle_body(colour, size, parts):
    return obj("body", children=[part("hull", "box", colour, [0, size[1] / 2, 0], size)] + parts)


def breakable(model, names):
    # The pieces a wreck bursts into: kinematic bodies that ride along with the vehicle until
    # the blast frees them. No colliders, so they never stop a shot meant for the hit box.
    def visit(node):
        if node.get("name") in names:
            node.setdefault("components", []).append({"type": "Rigidbody", "isKinematic": True, "mass": 40})
        for child in node.get("children", []):
            visit(child)
    visit(model)
    return model


def car(name, armed):
    colour = [0.35, 0.38, 0.3] if not armed else [0.3, 0.3, 0.28]
    parts = [part("CheMen", "box", [0.25, 0.28, 0.22], [1.05, 0.9, 0], [0.1, 0.9, 1.2]),
             wheel("wheel0", [-1, 0.4, 1.3]), wheel("wheel1", [1, 0.4, 1.3]),
             wheel("wheel2", [-1, 0.4, -1.3]), wheel("wheel3", [1, 0.4, -1.3])]
    children = []
    if armed:
        parts.append(part("DaPao", "box", [0.2, 0.2, 0.2], [0, 2.0, 0], [0.6, 0.4, 0.6],
                          children=[part("barrel", "cylinder", [0.15, 0.15, 0.15], [0, 0, 0.8], [0.15, 0.6, 0.15],
                                         euler=[90, 0, 0], children=[muzzle([0, 0.7, 0])])]))
        model = obj("Che03_PoShui", components=[{"type": "Animator", "controller": "Enemy/Anim/vehicle"}],
                    children=[vehicle_body(colour, [2.2, 1.6, 4.2], parts)])
        breakable(model, ("hull", "DaPao", "CheMen"))
        children = [model, effect("FX_Death", [0, 1, 0]), effect("ExpFx", [0.5, 1.5, 1]),
                    effect("ExpFx1", [-0.5, 1.5, -1])]
    else:
        parts.append(muzzle([0, 1.2, 2.2]))
        children = [obj("model", components=[{"type": "Animator", "controller": "Enemy/Anim/vehicle"}],
                        children=[vehicle_body(colour, [2.2, 1.8, 4.4], parts)]),
                    obj("Point", position=[1.8, 0, 0])]
    children += [hitbox("bodyBox", [0, 1, 0], [2.4, 2.0, 4.6], False), fire_root([0, 2.0, 1.5])]
    return obj(name, children=children)


def copter(name, armed):
    colour = [0.32, 0.36, 0.3] if not armed else [0.26, 0.28, 0.26]
    rotor_name = "FeiJi01_part04" if armed else "FeiJi01_part02"
    parts = [part("tail", "box", colour, [0, 1.4, -3.2], [0.4, 0.4, 3.0]),
             part(rotor_name, "box", [0.1, 0.1, 0.1], [0, 2.5, 0], [6.0, 0.05, 0.3]),
             part("skid", "box", [0.15, 0.15, 0.15], [0, 0.1, 0], [1.6, 0.1, 2.4])]
    model_name = "FeiJi01_PoShui" if armed else "model"
    controller = "Enemy/Anim/vehicle"
    if armed:
        parts.append(part("gunPod", "box", [0.2, 0.2, 0.2], [0, 0.6, 1.6], [0.4, 0.3, 0.6],
                          children=[muzzle([0, 0, 0.5])]))
    else:
        parts.append(muzzle([0, 1.0, 2.0]))
    model = obj(model_name, components=[{"type": "Animator", "controller": controller}],
                children=[vehicle_body(colour, [2.0, 2.0, 3.6], parts)])
    if armed:
        breakable(model, ("hull", "tail", "skid", "gunPod"))
    children = [model, effect("fx_feijichui", [0, 0, 0]), effect("fx_feijichui_xue", [0, 0, 0])]
    if armed:
        children += [effect("FX_Death", [0, 1, 0]), effect("ExpFx", [0.6, 1.6, 0.8]), effect("ExpFx1", [-0.6, 1.6, -0.8])]
    else:
        # Passengers appear where the rope hangs, on the side they turn to.
        children += [rope([-1.3, 0.2, 0]), obj("Point", position=[-1.3, 0, 0])]
    children += [hitbox("bodyBox", [0, 1.2, 0], [2.2, 2.4, 4.0], False), fire_root([0, 0.6, 2.2])]
    return obj(name, children=children)


def jeep(name, index):
    # The gunner alone: the vehicle under him is the level's own jeep object, brought to his
    # place when he takes his seat (it bursts when he dies). `index` picks nothing here; the
    # three jeeps differ in their level jeep and gun.
    del index
    gunner = infantry("gunner", 1)
    model = gunner["children"][0]  # "model", with the infantry animator ("stand_che" seated)
    model["transform"] = {"position": [0, 1.0, -0.4]}
    shoot = obj("Shoot", position=[0, 2.1, 1.2], children=[obj("Shoot0", position=[-0.2, 0, 0]),
                                                            obj("Shoot1", position=[0.2, 0, 0])])
    return obj(name, children=[model, shoot, effect("ExpFx", [0.4, 1.2, 0.6]), effect("ExpFx1", [-0.4, 1.2, -0.6]),
                               hitbox("bodyBox", [0, 1, 0], [2.2, 2.2, 4.0], False), fire_root([0, 2.1, 1.6])])


# ---------------------------------------------------------------- health bars


def hp_bar(name, colour, width, layers=()):
    """A floating health bar with its HPProgress: the fill eases to the health; a boss bar has
    layer colours under its fill that show as each layer is used up."""
    def image(n, c, size, extra=None, active=None, children=None):
        comps = [{"type": "RectTransform", "sizeDelta": size}, dict({"type": "Image", "color": c, "raycastTarget": False}, **(extra or {}))]
        return obj(n, components=comps, active=active, children=children, layer=5)
    fill = {"imageType": "Filled", "fillMethod": "Horizontal"}
    under = [image("layer%d" % (len(layers) - i), c, [width - 4, 12]) for i, c in enumerate(reversed(layers))]
    bar = {"type": "HPProgress", "uiSlider": "slider/fill", "slider": "slider", "shotImage": "shot/shotImage"}
    if layers:
        bar["isBoss"] = True
        bar["imageBg"] = ["slider/fill"] + ["slider/layer%d" % (i + 1) for i in range(len(layers))]
    return obj(name, layer=5, components=[{"type": "RectTransform", "sizeDelta": [width, 16]}, bar], children=[
        image("slider", [0.1, 0.1, 0.1, 0.7], [width, 16], children=under + [image("fill", colour, [width - 4, 12],
                                                                                   fill)]),
        obj("shot", layer=5, active=False, components=[{"type": "RectTransform", "sizeDelta": [48, 48]}], children=[
            image("shotImage", [1, 0.25, 0.15, 0.9], [48, 48],
                  {"imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0})]),
    ])


# ---------------------------------------------------------------- main


def monster_rows():
    with open(os.path.join(RES, "data", "Monster.csv"), newline="") as f:
        lines = f.read().split("\r\n")
    rows = []
    for line in lines[3:]:
        if not line.strip():
            continue
        cells = line.split(",")
        rows.append({"id": int(cells[0]), "resources": cells[1], "type": int(cells[2])})
    return rows


def model_for(res, etype):
    if 1 <= etype <= 4:
        return infantry(res, etype)
    if etype == 5:
        return jeep(res, int(res[-1]))
    if etype in (6, 7):
        return car(res, etype == 7)
    if etype in (8, 9):
        return copter(res, etype == 9)
    return None  # bosses: tools/enemies/gen_bosses.py


def main():
    seen = {}
    for row in monster_rows():
        seen.setdefault(row["resources"], row["type"])
    written = 0
    for res, etype in sorted(seen.items()):
        model = model_for(res, etype)
        if model is not None:
            write("Enemy/%s.json" % res, model)
            written += 1
    write("Enemy/Anim/infantry.json", infantry_controller())
    write("Enemy/Anim/vehicle.json", vehicle_controller())
    write("Misc/HpProgress.json", hp_bar("HpProgress", [0.85, 0.15, 0.1, 1], 96))
    write("Misc/HpProgress1.json", hp_bar("HpProgress1", [0.95, 0.45, 0.05, 1], 220,
                                          ([0.95, 0.8, 0.1, 1], [0.85, 0.15, 0.1, 1])))
    write("Misc/HpProgress2.json", hp_bar("HpProgress2", [0.2, 0.8, 0.25, 1], 120))
    print("wrote %d enemy templates" % written)


if __name__ == "__main__":
    main()
