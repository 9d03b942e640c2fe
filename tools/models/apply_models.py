#!/usr/bin/env python3
"""Points the templates' renderers at the modelled meshes of resources/models/.

Run after the template generators (they write primitive looks; this step swaps them):
  python3 tools/models/apply_models.py
It only rewrites renderer fields, drops the primitive's scale from the node that carries the
renderer (the modelled mesh has its real size) and adds kit parts (backpack, fuel tanks,
ghillie strips) as new children; template names and named parts stay as they are. Running it
twice changes nothing. The meshes themselves come from the Blender scripts beside it.
"""

import csv
import glob
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")

RIFLEMAN, SNIPER, FLAMER, ROCKET = 1, 2, 3, 4

# Per infantry kind: headgear, weapon, and kit worn on the torso (mesh, position).
INFANTRY_KIT = {
    RIFLEMAN: ("helmet", "rifle", [("backpack", [0, 0.02, -0.19])]),
    SNIPER: ("boonie", "sniper_rifle", [("ghillie", [0, 0.12, 0])]),
    FLAMER: ("gasmask", "flamer", [("fuel_tanks", [0, 0.0, -0.24])]),
    ROCKET: ("helmet", "launcher", [("backpack", [0, 0.02, -0.19])]),
}

# The nine roles: headgear and kit, so each reads differently in the shop and in play.
ROLE_KIT = {
    1: ("cap", [("backpack", [0, 0.02, -0.19])]),
    2: ("boonie", []),
    3: ("helmet", [("backpack", [0, 0.02, -0.19])]),
    4: ("helmet", []),
    5: ("boonie", [("ghillie", [0, 0.12, 0])]),
    6: ("cap", []),
    7: ("gasmask", []),
    8: ("helmet", [("ghillie", [0, 0.12, 0])]),
    9: ("gasmask", [("fuel_tanks", [0, 0.0, -0.24])]),
}


def read(path):
    with open(path) as f:
        return json.load(f)


def write(path, doc):
    text = json.dumps(doc, indent=1) + "\n"
    with open(path) as f:
        if f.read() == text:
            return False
    with open(path, "w", newline="\n") as f:
        f.write(text)
    return True


def renderer_of(node):
    for c in node.get("components", []):
        if c.get("type") in ("MeshRenderer", "SkinnedMeshRenderer"):
            return c
    return None


def use_model(node, reference):
    """Swaps the node's primitive for a modelled mesh of its real size."""
    r = renderer_of(node)
    if r is None:
        return
    r.pop("mesh", None)
    r["model"] = reference
    t = node.get("transform")
    if t:
        t.pop("scale", None)
        if not t:
            node.pop("transform")


def use_model_in_child(node, reference, offset=(0, 0, 0)):
    """For a node whose scale sizes its collider too: the mesh moves to a child "look" that
    undoes the scale, so the collider keeps its size and the mesh its own."""
    r = renderer_of(node)
    if r is None:
        return
    node["components"] = [c for c in node["components"] if c is not r]
    r.pop("mesh", None)
    r["model"] = reference
    scale = node.get("transform", {}).get("scale", [1, 1, 1])
    inverse = [round(1.0 / v, 5) for v in scale]
    look = {"name": "look", "layer": node.get("layer", 0),
            "transform": {"position": [round(o / v, 5) for o, v in zip(offset, scale)], "scale": inverse},
            "components": [r]}
    node["children"] = [c for c in node.get("children", []) if c.get("name") != "look"] + [look]


def find(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None


def add_kit(parent, kit, layer, colour):
    children = parent.setdefault("children", [])
    children[:] = [c for c in children if not c.get("name", "").startswith("kit_")]
    for mesh, position in kit:
        node = {"name": "kit_" + mesh, "layer": layer, "transform": {"position": position},
                "components": [{"type": "MeshRenderer", "model": "soldier#" + mesh, "color": colour,
                                "floats": {"_White": 0}}]}
        children.append(node)


def infantry_types():
    with open(os.path.join(RES, "data", "Monster.csv"), newline="") as f:
        rows = list(csv.reader(f))
    kinds = {}
    for r in rows[3:]:
        if r:
            kinds.setdefault(r[1], int(r[2]))
    return {res: t for res, t in kinds.items() if t in INFANTRY_KIT}


def apply_infantry(doc, kind):
    head_gear, weapon, kit = INFANTRY_KIT[kind]
    parts = {"torso_mesh": "torso", "head_mesh": "head", "helmet_mesh": head_gear, "armL_mesh": "arm",
             "armR_mesh": "arm", "legL_mesh": "leg", "legR_mesh": "leg", "Qiang03_mesh": weapon,
             "low_HuoJianBing_HuoJianDan_mod_mesh": "rocket"}

    def visit(node):
        if node.get("name") in parts:
            use_model(node, "soldier#" + parts[node["name"]])
        for c in node.get("children", []):
            visit(c)

    visit(doc)
    torso = find(doc, "torso")
    colour = renderer_of(find(doc, "torso_mesh"))["color"]
    add_kit(torso, kit, torso.get("layer", 8), colour)


def apply_ragdoll(doc, kind):
    head_gear = INFANTRY_KIT[kind][0]
    parts = {"spine": ("torso", (0, 0.14, 0)), "Bip001 Head": ("head", (0, 0, 0)),
             "helmet": (head_gear, (0, 0.02, 0)), "arm_l": ("arm", (0, 0, 0)), "arm_r": ("arm", (0, 0, 0)),
             "leg_l": ("leg", (0, 0.05, 0)), "leg_r": ("leg", (0, 0.05, 0))}

    def visit(node):
        name = node.get("name")
        if name == "pelvis":
            # The torso mesh reaches down over the hips.
            node["components"] = [c for c in node.get("components", []) if c.get("type") != "MeshRenderer"]
        elif name in parts:
            mesh, offset = parts[name]
            use_model_in_child(node, "soldier#" + mesh, offset)
        for c in node.get("children", []):
            visit(c)

    visit(doc)


def apply_role(doc, role):
    head_gear, kit = ROLE_KIT[role]
    parts = {"torso": "torso", "head": "head", "cap": head_gear, "arm": "arm", "leg": "leg_short", "boot": "boot"}

    def visit(node):
        if node.get("name") in parts and renderer_of(node):
            use_model(node, "soldier#" + parts[node["name"]])
        for c in node.get("children", []):
            visit(c)

    visit(doc)
    torso = find(doc, "torso")
    colour = renderer_of(torso)["color"]
    spine = find(doc, "Bip001 Spine")
    kit = [(m, [p[0], p[1] + 0.35, p[2]]) for m, p in kit]  # the torso node sits 0.35 above the spine
    add_kit(spine, kit, torso.get("layer", 0), colour)


GUN_MESHES = {1: "pistol", 2: "rifle", 3: "smg", 4: "marksman", 5: "machine_gun", 6: "shotgun", 7: "launcher",
              8: "grenade", 9: "vehicle_gun"}
GUN_MESH_OF = {503: "gatling"}  # the four-barrelled machine gun
GUN_PARTS_KEPT = ("Shoot", "FireRoot", "Qiang14_1")


def apply_gun(doc, gun_id, kind):
    """One modelled gun in place of the primitive parts, placed by its muzzle at "FireRoot"."""
    fire = find(doc, "FireRoot")
    mesh = GUN_MESH_OF.get(gun_id, GUN_MESHES.get(kind, "rifle"))
    kept = [c for c in doc.get("children", []) if c.get("name") in GUN_PARTS_KEPT]
    # Gun space (x right, y up, z along the barrel) into the hand bone's (barrel along -y).
    look = {"name": "look", "transform": {"position": fire["transform"]["position"], "euler": [90, 0, 0]},
            "components": [{"type": "MeshRenderer", "model": "guns#" + mesh, "color": [1, 1, 1]}]}
    doc["children"] = [look] + kept
    rocket = find(doc, "Qiang14_1")
    if rocket:
        r = renderer_of(rocket)
        if r:
            rocket["components"] = [c for c in rocket["components"] if c is not r]
            rocket["transform"].pop("scale", None)
            rocket["children"] = [{"name": "look", "transform": {"euler": [90, 0, 0]}, "components": [
                {"type": "MeshRenderer", "model": "guns#rocket", "color": [1, 1, 1]}]}]


def gun_kinds():
    with open(os.path.join(RES, "data", "Gun.csv"), newline="") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    return {int(r[header.index("id")]): int(r[header.index("type")]) for r in rows[3:] if r}


def main():
    changed = 0
    kinds = infantry_types()
    for res, kind in sorted(kinds.items()):
        path = os.path.join(RES, "Enemy", res + ".json")
        doc = read(path)
        apply_infantry(doc, kind)
        changed += write(path, doc)
    for path in sorted(glob.glob(os.path.join(RES, "EnemyRagdoll", "*.json"))):
        res = os.path.splitext(os.path.basename(path))[0]
        if res in kinds:
            doc = read(path)
            apply_ragdoll(doc, kinds[res])
            changed += write(path, doc)
    for role in range(1, 10):
        path = os.path.join(RES, "Player", "player%d.json" % role)
        doc = read(path)
        apply_role(doc, role)
        changed += write(path, doc)
    for gun_id, kind in sorted(gun_kinds().items()):
        path = os.path.join(RES, "Gun", "gun%d.json" % gun_id)
        if os.path.exists(path):
            doc = read(path)
            apply_gun(doc, gun_id, kind)
            changed += write(path, doc)
    print("apply_models: %d templates changed" % changed)


if __name__ == "__main__":
    main()
