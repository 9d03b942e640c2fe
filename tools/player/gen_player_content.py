#!/usr/bin/env python3
"""Writes the player's gun content and places the camera rig and the view control in the
game scene. Run from anywhere; the output is committed, edit this script rather than the
files:

    python3 tools/player/gen_player_content.py

Outputs
  Player/gunBase.json   the gun holder every owned gun gets: "GunRoot" (the aim) and its
                        "Bone001"; the view turns with it, it draws nothing itself
  Gun/gun<id>.json      one gun model per Gun row, built from primitives and held in the
                        character's right hand ("Bone001"): direct children "Shoot" (muzzle)
                        and "FireRoot" (where the muzzle flash goes); the rocket launcher
                        carries its loaded rocket "Qiang14_1"
  Scenes/Game.json      the nodes "CameraRoot" (the main camera with its GameCamera) and
                        "CameraRig" (one child per camera view with its "pos"/"dir" marks),
                        and the full-screen view control "ViewCtl" with its aim mark in the
                        game canvas; every other node of the scene is kept as it is

Gun space: the hand's bone points its -y axis along the arm, so a gun lies along -y with
its top towards +z; gun(right, up, forward) below maps to bone (right, -forward, up).
"""

import csv
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from templatelib import obj, r3  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "resources")


def read_table(name):
    with open(os.path.join(RES, "data", name + ".csv"), newline="") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    return [dict(zip(header, r)) for r in rows[3:] if r]


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(doc, indent=1) + "\n"
    if not os.path.exists(path) or open(path).read() != text:
        with open(path, "w") as f:
            f.write(text)


def g(v):
    """Gun space (right, up, forward) to bone space."""
    return [v[0], -v[2], v[1]]


def gs(s):
    """Sizes along (right, up, forward) to bone-space scale."""
    return [s[0], s[2], s[1]]


def mesh(mesh_name, color):
    return {"type": "MeshRenderer", "mesh": mesh_name, "color": list(color)}


METAL = (0.18, 0.19, 0.2)
DARK = (0.1, 0.1, 0.11)
WOOD = (0.45, 0.3, 0.17)
OLIVE = (0.3, 0.36, 0.22)
SAND = (0.62, 0.55, 0.38)

# Per weapon kind: body (length, height), barrel length, stock, extra parts; colours by kind.
KINDS = {
    1: dict(body=(0.08, 0.14, 0.26), barrel=0.16, color=METAL, stock=None),          # pistol-like
    2: dict(body=(0.08, 0.12, 0.55), barrel=0.35, color=DARK, stock=WOOD),           # rifle
    3: dict(body=(0.09, 0.13, 0.6), barrel=0.3, color=OLIVE, stock=DARK),            # assault rifle
    4: dict(body=(0.08, 0.11, 0.7), barrel=0.55, color=SAND, stock=SAND, scope=True),  # sniper
    5: dict(body=(0.14, 0.16, 0.65), barrel=0.35, color=DARK, stock=None),           # machine gun
    6: dict(body=(0.1, 0.13, 0.55), barrel=0.3, color=METAL, stock=WOOD),            # shotgun
    7: dict(body=(0.16, 0.16, 0.9), barrel=0.0, color=OLIVE, stock=None),            # launcher
    8: dict(body=(0.1, 0.1, 0.1), barrel=0.0, color=OLIVE, stock=None),              # grenade
    9: dict(body=(0.1, 0.1, 0.2), barrel=0.1, color=DARK, stock=None),               # vehicle gun
}


def gun_model(gun_id, kind):
    k = KINDS.get(kind, KINDS[2])
    w, h, length = k["body"]
    parts = []
    # The grip sits in the hand; the body reaches forward from just behind it.
    z0 = -0.12
    body_mid = z0 + length / 2
    parts.append(obj("body", position=g((0, 0.04, body_mid)), scale=gs((w, h, length)),
                     components=[mesh("box", k["color"])]))
    parts.append(obj("grip", position=g((0, -0.06, 0.0)), scale=gs((0.05, 0.12, 0.06)),
                     components=[mesh("box", DARK)]))
    muzzle_z = z0 + length
    if k["barrel"] > 0:
        barrels = 4 if gun_id == 503 else 1
        offsets = [(0.035, 0.035), (-0.035, 0.035), (0.035, -0.005), (-0.035, -0.005)] if barrels == 4 else [(0, 0.05)]
        for i, (dx, dy) in enumerate(offsets):
            # Cylinders stand along their own y, which is the gun's forward axis here.
            parts.append(obj("barrel%d" % i, position=g((dx, dy, muzzle_z + k["barrel"] / 2)),
                             scale=[0.035, k["barrel"] / 2, 0.035], components=[mesh("cylinder", DARK)]))
        muzzle_z += k["barrel"]
    if k.get("stock"):
        parts.append(obj("stock", position=g((0, 0.0, z0 - 0.12)), scale=gs((w * 0.9, h * 1.2, 0.24)),
                         components=[mesh("box", k["stock"])]))
    if k.get("scope"):
        parts.append(obj("scope", position=g((0, 0.13, body_mid)), scale=[0.045, 0.14, 0.045],
                         components=[mesh("cylinder", DARK)]))
    if kind == 5 and gun_id != 503:
        parts.append(obj("magazine", position=g((0, -0.1, body_mid)), scale=gs((0.08, 0.14, 0.14)),
                         components=[mesh("box", OLIVE)]))
    if kind == 6:
        parts.append(obj("pump", position=g((0, -0.02, muzzle_z - 0.2)), scale=gs((0.08, 0.07, 0.16)),
                         components=[mesh("box", WOOD)]))
    if kind == 7:
        # The tube is open at the front; the loaded rocket shows in it until it is fired.
        parts[0] = obj("tube", position=g((0, 0.08, body_mid)), scale=[0.17, length / 2, 0.17],
                       components=[mesh("cylinder", OLIVE)])
        parts.append(obj("Qiang14_1", position=g((0, 0.08, muzzle_z + 0.06)), scale=[0.11, 0.1, 0.11],
                         components=[mesh("capsule", (0.55, 0.15, 0.1))]))
    if kind == 8:
        parts[0] = obj("grenade", position=g((0, 0.03, 0.02)), scale=[0.1, 0.12, 0.1],
                       components=[mesh("sphere", OLIVE)])
    lift = 0.08 if kind == 7 else 0.05
    parts.append(obj("Shoot", position=g((0, lift, muzzle_z + 0.02))))
    parts.append(obj("FireRoot", position=g((0, lift, muzzle_z + 0.02)), euler=[90, 0, 0]))
    return obj("gun%d" % gun_id, children=parts)


def gun_base():
    bone = obj("Bone001")
    return obj("gunBase", children=[obj("GunRoot", children=[bone])])


# ----------------------------------------------------------------------------- the scene

def mark(name, position):
    return obj(name, position=position)


def rig():
    """Marks are offsets: from the soldier's feet, turned with his aim (third person, jeep)
    or his facing (win); world points (menu, shop); or from the gun holder (first person)."""
    views = [
        # The menu and the shop frame the soldier waiting behind the first position.
        obj("ReadyCamera", children=[mark("pos", (1.6, 1.9, -6.2)), mark("dir", (0, 1.1, -10))]),
        obj("ShopCamera", children=[mark("pos", (-1.4, 1.5, -7.4)), mark("dir", (0, 1.0, -10))]),
        obj("FpsCamera", children=[mark("pos", (0, 0, -0.2)), mark("dir", (0, 0, 6))]),
        # Over the right shoulder, close enough that the gun in hand shows at the lower
        # right and the screen centre lies along the aim.
        obj("3RDCamera", children=[mark("pos", (0.5, 2.1, -2.2)), mark("dir", (0.2, 1.6, 8))]),
        obj("JeepCamera", children=[mark("pos", (0, 3.4, -3.6)), mark("dir", (0, 2.3, 8))]),
        obj("DeathCamera", children=[mark("pos", (0, 0, 0))]),
        obj("WinCamera", children=[
            mark("pos0", (0.9, 1.7, 3.4)), mark("dir0", (0, 1.1, 0)),
            mark("pos1", (1.5, 3.2, 5.5)), mark("dir1", (0, 1.6, 0)),
            mark("pos2", (1.5, 3.0, 5.2)), mark("dir2", (0, 1.5, 0)),
            mark("pos3", (1.5, 3.1, 5.4)), mark("dir3", (0, 1.6, 0)),
        ]),
        obj("BossCamera"),
    ]
    node = obj("CameraRig", children=views)
    node["components"] = [{"type": "CameraBehaviour"}]
    return node


def camera_root():
    cam = {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 400},
        {"type": "GameCamera", "CameraBehaviour": "CameraRig"},
    ], "transform": {"position": [1.6, 1.9, -6.2]}}
    return {"name": "CameraRoot", "children": [cam]}


def view_control():
    """A transparent full-screen element under the menus: it takes the presses and drags
    the menus' own buttons do not. The aim mark sits at the screen centre, hidden until the
    fight is on."""
    full = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}
    aim = {"name": "AimPoint", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [64, 64]},
        {"type": "Image", "atlas": "game", "sprite": "aim", "raycastTarget": False},
    ]}
    return {"name": "ViewCtl", "components": [
        full,
        {"type": "Image", "color": [1, 1, 1, 0]},
        {"type": "MyViewCtl", "aimMark": "ViewUI/ViewCtl/AimPoint"},
    ], "children": [aim]}


def patch_scene():
    path = os.path.join(RES, "Scenes", "Game.json")
    with open(path) as f:
        scene = json.load(f)
    kids = [n for n in scene["children"] if n.get("name") not in ("CameraRig", "CameraRoot")]
    at = next(i for i, n in enumerate(kids) if n.get("name") == "Roots") + 1
    kids[at:at] = [rig(), camera_root()]
    # The view control has a canvas of its own under the UI shell's (the shell is an included
    # template, which takes no extra children), so the menus and dialogs get their taps first.
    kids = [n for n in kids if n.get("name") != "ViewUI"]
    at = next(i for i, n in enumerate(kids) if n.get("name") == "UI")
    kids[at:at] = [{"name": "ViewUI", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5, "sortingOrder": -1},
    ], "children": [view_control()]}]
    scene["children"] = kids
    text = json.dumps(scene, indent=2) + "\n"
    if open(path).read() != text:
        with open(path, "w") as f:
            f.write(text)


def main():
    write(os.path.join(RES, "Player", "gunBase.json"), gun_base())
    for row in read_table("Gun"):
        gun_id, kind = int(row["id"]), int(row["type"])
        write(os.path.join(RES, "Gun", "gun%d.json" % gun_id), gun_model(gun_id, kind))
    patch_scene()


if __name__ == "__main__":
    main()
