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
import random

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

# How far ahead of the grip each enemy weapon's barrel ends (soldier.py).
MUZZLE = {"rifle": 0.46, "sniper_rifle": 0.67, "flamer": 0.53, "launcher": 0.53}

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


BODY = "soldier#body"  # one skinned mesh: torso, head, arms and legs on the skeleton's bones


def path_to(node, name, prefix=""):
    """The path from `node` (not named in it) to its descendant `name`, as templates refer."""
    for c in node.get("children", []):
        here = prefix + "/" + c["name"] if prefix else c["name"]
        if c.get("name") == name:
            return here
        hit = path_to(c, name, here)
        if hit:
            return hit
    return None


def use_body(node, root_bone):
    """The node's renderer becomes the skinned body, bound to the skeleton at `root_bone`."""
    r = renderer_of(node)
    if r is None:
        return
    r["type"] = "SkinnedMeshRenderer"
    r.pop("mesh", None)
    r["model"] = BODY
    r["rootBone"] = root_bone
    t = node.get("transform")
    if t:
        t.pop("scale", None)
        if not t:
            node.pop("transform")


def drop_look(node):
    """A body part the skinned body now draws: its renderer (or "look" child) goes, the node
    and its colliders stay."""
    node["components"] = [c for c in node.get("components", [])
                          if c.get("type") not in ("MeshRenderer", "SkinnedMeshRenderer")]
    if not node["components"]:
        node.pop("components")
    if "children" in node:
        node["children"] = [c for c in node["children"] if c.get("name") != "look"]
        if not node["children"]:
            node.pop("children")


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
    parts = {"helmet_mesh": head_gear, "Qiang03_mesh": weapon, "low_HuoJianBing_HuoJianDan_mod_mesh": "rocket"}
    skinned = ("head_mesh", "armL_mesh", "armR_mesh", "legL_mesh", "legR_mesh")
    root_bone = path_to(doc, "Bip001")

    def visit(node):
        name = node.get("name")
        if name == "torso_mesh":
            use_body(node, root_bone)
        elif name in skinned:
            drop_look(node)
        elif name in parts:
            use_model(node, "soldier#" + parts[name])
        for c in node.get("children", []):
            visit(c)

    visit(doc)
    # The weapon lies along the arm, so it points down at the side while running and at the
    # target when the arm comes up to shoot; its muzzle ("Shoot") sits at the barrel's end.
    gun = find(doc, "Qiang03")
    if gun:
        gun["transform"] = {"position": [0, -0.5, 0.02], "euler": [90, 0, 0]}
        muzzle = find(gun, "Shoot")
        if muzzle:
            muzzle["transform"] = {"position": [0, 0.01, MUZZLE[weapon]]}
    rocket = find(doc, "low_HuoJianBing_HuoJianDan_mod")
    if rocket:
        rocket["transform"] = {"position": [0, -0.5 - 0.54, 0.06], "euler": [180, 0, 0]}
    torso = find(doc, "torso")
    colour = renderer_of(find(doc, "torso_mesh"))["color"]
    add_kit(torso, kit, torso.get("layer", 8), colour)


RAGDOLL_HEADGEAR = (0, 0.17, 0)  # from the ragdoll's "helmet" node up to where the body's head wears it


def apply_ragdoll(doc, kind):
    """The ragdoll falls as one body: the skinned body at rest (arms down) on its pelvis,
    the headgear on its own; the colliders stay as they are."""
    head_gear = INFANTRY_KIT[kind][0]
    colour = None

    def visit(node):
        nonlocal colour
        name = node.get("name")
        if name in ("pelvis", "spine", "Bip001 Head", "arm_l", "arm_r", "leg_l", "leg_r"):
            r = renderer_of(node) or next((renderer_of(c) for c in node.get("children", [])
                                           if c.get("name") == "look"), None)
            if name == "spine" and r:
                colour = r.get("color")
            drop_look(node)
        elif name == "helmet":
            # The body's head stands higher than the ragdoll's head ball: the headgear goes on it.
            use_model_in_child(node, "soldier#" + head_gear, RAGDOLL_HEADGEAR)
            scale = node.get("transform", {}).get("scale", [1, 1, 1])
            for c in node.get("children", []):
                if c.get("name") == "look":
                    c["transform"]["position"] = [round(o / v, 5) for o, v in zip(RAGDOLL_HEADGEAR, scale)]
        for c in node.get("children", []):
            visit(c)

    pelvis = find(doc, "Bip001 Pelvis")
    for c in pelvis.get("children", []):
        if c.get("name") == "look":  # made by an earlier run
            colour = renderer_of(c).get("color")
    visit(doc)
    body = {"type": "MeshRenderer", "model": BODY, "color": colour or [1, 1, 1]}
    look = {"name": "look", "layer": pelvis.get("layer", 0),
            "transform": {"position": [-v for v in pelvis["transform"]["position"]]}, "components": [body]}
    pelvis["children"] = [c for c in pelvis.get("children", []) if c.get("name") != "look"] + [look]


def apply_role(doc, role):
    head_gear, kit = ROLE_KIT[role]
    root_bone = path_to(doc, "Bip001")

    def visit(node):
        name = node.get("name")
        if name == "torso":
            use_body(node, root_bone)
        elif name in ("head", "arm", "leg", "boot"):
            drop_look(node)
        elif name == "cap" and renderer_of(node):
            use_model(node, "soldier#" + head_gear)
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


def scenery_mesh(name, mesh):
    """The props mesh for a scene node, by its name and primitive; None to leave it."""
    if name.startswith("house") and mesh == "box":
        return "house"
    if "Wall" in name and mesh == "box":
        return "wall"
    if name.startswith("rock") and mesh == "sphere":
        return "rock"
    return None


def apply_scene(doc):
    """Houses, walls and rocks keep their place, scale and colliders; only the mesh changes."""
    def visit(node):
        r = renderer_of(node)
        if r and "mesh" in r:
            mesh = scenery_mesh(node.get("name", ""), r["mesh"])
            if mesh:
                r.pop("mesh")
                r["model"] = "props#" + mesh
        for c in node.get("children", []):
            visit(c)

    visit(doc)


CONTAINER_COLOURS = [[0.72, 0.2, 0.14], [0.2, 0.36, 0.62], [0.26, 0.5, 0.3], [0.86, 0.52, 0.15], [0.75, 0.75, 0.72]]
SNOW_ROCK = [0.9, 0.92, 0.96]
BRICK = [[0.62, 0.36, 0.28], [0.55, 0.52, 0.48], [0.7, 0.62, 0.5]]


def prop(name, mesh, position, colour=(1, 1, 1), scale=None, yaw=0, shadows=False):
    t = {"position": [round(v, 3) for v in position]}
    if yaw:
        t["euler"] = [0, yaw, 0]
    if scale:
        t["scale"] = [round(v, 3) for v in scale]
    r = {"type": "MeshRenderer", "model": "props#" + mesh, "color": [round(c, 3) for c in colour]}
    if not shadows:
        # Dressing is seen from afar: its shadows would cost a software renderer more than they show.
        r["castShadows"] = False
        r["receiveShadows"] = False
    return {"name": name, "transform": t, "components": [r]}


def scene_decor(doc, stype, seed):
    """Set dressing that only looks: roofs on the houses, trees, towers, cranes and containers
    along the sides and past the back wall, mountains on the horizon. No colliders, so play
    and the navigation mesh are untouched; side dressing stays clear of the exit road."""
    rng = random.Random(seed)
    houses = []
    back_z = 40.0
    wall_colour = [0.7, 0.6, 0.45]

    def visit(node):
        nonlocal back_z, wall_colour
        name = node.get("name", "")
        t = node.get("transform", {})
        if name.startswith("house"):
            houses.append((t["position"], t["scale"]))
            wall_colour = renderer_of(node)["color"]
        if name == "backWall":
            back_z = t["position"][2]
        for c in node.get("children", []):
            visit(c)

    visit(doc)
    depth = back_z - 8
    items = []
    for i, (pos, size) in enumerate(houses):
        top = pos[1] + size[1] / 2
        if stype == 1:
            if i % 2 == 0:
                items.append(prop("dome%d" % i, "dome", [pos[0], top, pos[2]], wall_colour, [0.9, 0.9, 0.9]))
            else:
                items.append(prop("tank%d" % i, "water_tank", [pos[0], top, pos[2] + 2], scale=[0.7, 0.7, 0.7]))
        elif stype == 2:
            items.append(prop("roof%d" % i, "pitched_roof", [pos[0], top + 1.0, pos[2]], scale=[size[0], 2.0, size[2]]))
        else:
            items.append(prop("tank%d" % i, "water_tank", [pos[0] + (1 if pos[0] < 0 else -1), top, pos[2] - 2],
                              scale=[0.6, 0.6, 0.6]))
    # Along both sides, behind the houses.
    for z in range(-4, int(depth) - 10, 7):
        for side in (-1, 1):
            x = side * rng.uniform(21.5, 27)
            zz = z + rng.uniform(-2, 2)
            if stype == 1 and rng.random() < 0.7:
                items.append(prop("palm%d_%d" % (z, side), "palm", [x, 0, zz], yaw=rng.choice([0, 90, 180, 270])))
            elif stype == 2:
                items.append(prop("pine%d_%d" % (z, side), "pine", [x, 0, zz], scale=[rng.uniform(0.8, 1.2)] * 3))
            elif stype == 3:
                items.append(prop("box%d_%d" % (z, side), "container", [x, 0, zz], rng.choice(CONTAINER_COLOURS)))
                if rng.random() < 0.5:
                    items.append(prop("box%d_%d_up" % (z, side), "container", [x, 2.62, zz + rng.uniform(-0.4, 0.4)],
                                      rng.choice(CONTAINER_COLOURS)))
    # Past the back wall and on the horizon.
    far = back_z + 6
    if stype == 1:
        for i, x in enumerate((-11, 12)):
            items.append(prop("farHouse%d" % i, "house", [x, 3.5, far + 8 + 4 * i], wall_colour, [8, 7, 8]))
            items.append(prop("farDome%d" % i, "dome", [x, 7, far + 8 + 4 * i], wall_colour, [1.6, 1.6, 1.6]))
        for i, x in enumerate((-3, 4, 20, -20)):
            items.append(prop("farPalm%d" % i, "palm", [x, 0, far + rng.uniform(0, 6)], scale=[1.2] * 3))
        items.append(prop("tower", "watchtower", [22, 0, far + 2]))
        for i, (x, z, sx, sy) in enumerate(((-45, 90, 40, 16), (10, 120, 50, 22), (55, 95, 36, 14))):
            items.append(prop("mesa%d" % i, "rock", [x, sy * 0.3, far + z], [0.78, 0.6, 0.42], [sx, sy, sx * 0.6]))
    elif stype == 2:
        for i in range(14):
            x = rng.uniform(-32, 32)
            items.append(prop("farPine%d" % i, "pine", [x, 0, far + rng.uniform(0, 18)], scale=[rng.uniform(1, 1.6)] * 3))
        items.append(prop("tower", "watchtower", [-20, 0, far + 3]))
        for i, (x, z, sx, sy) in enumerate(((-50, 100, 60, 40), (5, 130, 70, 55), (60, 105, 55, 36))):
            items.append(prop("mountain%d" % i, "rock", [x, sy * 0.3, far + z], SNOW_ROCK, [sx, sy, sx * 0.7]))
    else:
        items.append(prop("crane0", "crane", [-13, 0, far + 16], yaw=180))
        items.append(prop("crane1", "crane", [14, 0, far + 24], yaw=170))
        for i, (x, z, w, h) in enumerate(((-30, 30, 12, 22), (-2, 46, 14, 30), (28, 36, 12, 18), (44, 60, 14, 26))):
            items.append(prop("block%d" % i, "house", [x, h / 2, far + z], BRICK[i % len(BRICK)], [w, h, 10]))
        for i in range(10):
            x = -24 + i * 5.2
            items.append(prop("farBox%d" % i, "container", [x, 0, far + 4 + (i % 3)], rng.choice(CONTAINER_COLOURS),
                              yaw=90))
            for level in range(1, 1 + i % 3):
                items.append(prop("farBox%d_up%d" % (i, level), "container", [x, 2.62 * level, far + 4 + (i % 3)],
                                  rng.choice(CONTAINER_COLOURS), yaw=90))
        sea = {"name": "sea", "transform": {"position": [0, -0.2, far + 70], "scale": [16, 1, 10]},
               "components": [{"type": "MeshRenderer", "mesh": "plane", "color": [0.2, 0.36, 0.5], "castShadows": False,
                                "receiveShadows": False}]}
        items.append(sea)
    items.append(prop("crates0", "crates", [-13.5, 0, 2 + rng.uniform(0, 3)], yaw=rng.choice([0, 90]), shadows=True))
    items.append(prop("crates1", "crates", [13.5, 0, 8 + rng.uniform(0, 3)], yaw=rng.choice([0, 90]), shadows=True))
    decor = {"name": "Decor", "children": items}
    doc["children"] = [c for c in doc.get("children", []) if c.get("name") != "Decor"] + [decor]


def swap_mesh(node, reference):
    """Modelled mesh in place of a unit primitive, keeping the node's scale."""
    r = renderer_of(node)
    if r and "mesh" in r:
        r.pop("mesh")
        r["model"] = reference


def apply_vehicle(doc, copter):
    def visit(node):
        name = node.get("name", "")
        if name == "hull_mesh":
            swap_mesh(node, "vehicles#" + ("copter_hull" if copter else "car_hull"))
        elif name == "CheMen_mesh":
            swap_mesh(node, "vehicles#door")
        elif name.startswith("wheel") and name.endswith("_mesh"):
            swap_mesh(node, "vehicles#wheel")
        elif name == "tail_mesh":
            swap_mesh(node, "vehicles#copter_tail")
        elif name == "skid_mesh":
            swap_mesh(node, "vehicles#skid")
        elif name in ("FeiJi01_part02_mesh", "FeiJi01_part04_mesh"):
            use_model(node, "vehicles#rotor")  # real size: the blades cross, so the turn shows
        for c in node.get("children", []):
            visit(c)

    visit(doc)


def apply_player_car(doc):
    for node in doc.get("children", []):
        name = node.get("name", "")
        if name == "body":
            swap_mesh(node, "vehicles#jeep_body")
        elif name.startswith("wheel"):
            swap_mesh(node, "vehicles#wheel")


def monster_types():
    with open(os.path.join(RES, "data", "Monster.csv"), newline="") as f:
        rows = list(csv.reader(f))
    kinds = {}
    for r in rows[3:]:
        if r:
            kinds.setdefault(r[1], int(r[2]))
    return kinds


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
    for res, kind in sorted(monster_types().items()):
        path = os.path.join(RES, "Enemy", res + ".json")
        if kind == 5 and os.path.exists(path):  # enemy jeeps: a soldier standing on the jeep
            doc = read(path)
            apply_infantry(doc, RIFLEMAN)
            changed += write(path, doc)
        elif kind in (6, 7, 8, 9) and os.path.exists(path):
            doc = read(path)
            apply_vehicle(doc, kind in (8, 9))
            changed += write(path, doc)
    for path in sorted(glob.glob(os.path.join(RES, "Player", "playerCar*.json"))):
        doc = read(path)
        apply_player_car(doc)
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
    for path in sorted(glob.glob(os.path.join(RES, "Scene", "*.json"))):
        doc = read(path)
        apply_scene(doc)
        scene_id = int(os.path.splitext(os.path.basename(path))[0][len("scene"):])
        scene_decor(doc, scene_id // 100, scene_id)
        changed += write(path, doc)
    print("apply_models: %d templates changed" % changed)


if __name__ == "__main__":
    main()
