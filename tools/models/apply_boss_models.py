#!/usr/bin/env python3
"""Points the boss templates, the covers, barrels and low walls of the scene segments, the
player's sandbags and the boss arena's wall at the meshes of resources/models/bosses.glb and
cover.glb (tools/models/bosses.py, cover.py).

Run after tools/models/apply_models.py (itself after the template generators):
  python3 tools/models/apply_boss_models.py
Only looks change: renderer fields, the scale of a node that only carries a renderer (the
boss meshes have their real size), the turn of the two parts modelled upright (the walking
machine's cannons, the gunship's chin gun), spinners on the gunship's rotors, and a snow cap
on the snow base's barriers. Every named part, hit box, collider and rigid body stays as it
is. Running it twice changes nothing.
"""

import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from apply_models import find, read, renderer_of, swap_mesh, use_model, write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")

# Per boss template: mesh node -> (mesh, colour). The colour tints the painted faces.
OLIVE_DRAB = [0.34, 0.35, 0.28]
GUNMETAL = [0.6, 0.61, 0.64]
MECH_PAINT = [0.55, 0.5, 0.38]
GUNSHIP_PAINT = [0.34, 0.4, 0.36]
WHITE = [1, 1, 1]

BOSS0 = {"torso_mesh": ("boss0_torso", OLIVE_DRAB), "vest_mesh": ("boss0_armour", WHITE),
         "head_mesh": ("boss0_head", WHITE), "beret_mesh": ("boss0_crest", WHITE), "armL_mesh": ("boss0_arm", OLIVE_DRAB),
         "armR_mesh": ("boss0_arm", OLIVE_DRAB), "rifle_mesh": ("boss0_minigun", WHITE),
         "zhaYao_mod_mesh": ("boss0_charge", WHITE), "ranShaoPin_mod_mesh": ("boss0_bottle", WHITE),
         "legs_mesh": ("boss0_legs", OLIVE_DRAB)}
DOG = {"torso_mesh": ("dog_body", GUNMETAL), "head_mesh": ("dog_head", GUNMETAL), "snout_mesh": ("dog_snout", GUNMETAL),
       "harness_mesh": ("dog_turret", WHITE), "leg0_mesh": ("dog_leg_front", GUNMETAL),
       "leg1_mesh": ("dog_leg_front", GUNMETAL), "leg2_mesh": ("dog_leg_rear", GUNMETAL),
       "leg3_mesh": ("dog_leg_rear", GUNMETAL)}
MECH = {"Boss02_JiJia_mesh": ("mech_hull", MECH_PAINT), "cockpit_mesh": ("mech_cockpit", WHITE),
        "Boss2_paoL_mesh": ("mech_cannon", MECH_PAINT), "Boss2_paoR_mesh": ("mech_cannon", MECH_PAINT),
        "podL_mesh": ("mech_pod", MECH_PAINT), "podR_mesh": ("mech_pod", MECH_PAINT),
        "legL_mesh": ("mech_leg", MECH_PAINT), "legR_mesh": ("mech_leg", MECH_PAINT),
        "footL_mesh": ("mech_foot", WHITE), "footR_mesh": ("mech_foot", WHITE)}
GUNSHIP = {"hull_mesh": ("gunship_hull", GUNSHIP_PAINT), "canopy_mesh": ("gunship_canopy", WHITE),
           "tail_mesh": ("gunship_tail", GUNSHIP_PAINT), "rotorL_mesh": ("gunship_rotor", WHITE),
           "rotorR_mesh": ("gunship_rotor", WHITE), "gunpod_mesh": ("gunship_gun", WHITE)}
# The damage effects: smoke where the machines burn, the fireball the gunship bursts in.
EFFECTS = {"ExpFx_glow": "smoke", "ExpFx1_glow": "smoke", "DeathFx_glow": "blast"}

BOSSES = {"boss0": (BOSS0, 1.0), "boss0dog": (DOG, 1.0), "boss1": (MECH, 1.0), "boss2": (GUNSHIP, 1.0),
          "boss2_small": (GUNSHIP, 0.5)}
UPRIGHT = ("Boss2_paoL", "Boss2_paoR", "gunpod")  # modelled along +z, not as a turned cylinder
ROTORS = ("rotorL", "rotorR")


def place(node, reference, colour, size):
    """The real-size mesh on the node; `size` scales the small copies of a boss."""
    use_model(node, reference)
    r = renderer_of(node)
    r["color"] = colour
    r.setdefault("floats", {"_White": 0})
    if size != 1.0:
        node.setdefault("transform", {})["scale"] = [size, size, size]


def hull_on_its_part(doc):
    """The walking machine's hull renderer onto "Boss02_JiJia" itself, where the hit flash
    looks for the machine's body (on a child of it the hull never flashed white)."""
    body = find(doc, "Boss02_JiJia")
    child = find(body, "Boss02_JiJia_mesh") if body else None
    if child is None:
        return
    body["transform"] = child.get("transform", {})
    body["components"] = child.get("components", [])
    body["children"] = [c for c in body.get("children", []) if c is not child] + child.get("children", [])
    if not body["children"]:
        body.pop("children")


def apply_boss(doc, parts, size):
    def visit(node):
        name = node.get("name", "")
        if renderer_of(node) and name + "_mesh" in parts:
            name += "_mesh"  # a part that carries its own renderer (the hull, once moved)
        if name in parts:
            mesh, colour = parts[name]
            place(node, "bosses#" + mesh, colour, size)
        elif name in EFFECTS and renderer_of(node):
            use_model(node, "bosses#" + EFFECTS[name])
            renderer_of(node)["color"] = WHITE
            if size != 1.0:
                node.setdefault("transform", {})["scale"] = [size, size, size]
        if name in UPRIGHT and "transform" in node:
            node["transform"].pop("euler", None)
        if name in ROTORS:
            comps = node.setdefault("components", [])
            if not any(c.get("type") == "FlyRot" for c in comps):
                comps.append({"type": "FlyRot"})
        for c in node.get("children", []):
            visit(c)

    visit(doc)
    hull_on_its_part(doc)


# Per scene type: the breakable covers' pieces, the low walls and their colours.
SCENE_COVER = {
    1: {"piece": ("crate", WHITE), "lowWall": ("sandbag_wall", [0.78, 0.68, 0.5])},
    2: {"piece": ("ammo_crate", [0.36, 0.42, 0.28]), "lowWall": ("concrete_barrier", [0.68, 0.7, 0.72])},
    3: {"piece": ("jersey", [0.72, 0.71, 0.68]), "lowWall": ("sandbag_wall", [0.5, 0.52, 0.42])},
}
BARRELS = ("barrel_red", "barrel_blue")


def set_look(node, reference, colour):
    swap_mesh(node, reference)
    r = renderer_of(node)
    if r and r.get("model") == reference:
        r["color"] = colour


def apply_scene(doc, stype):
    looks = SCENE_COVER[stype]
    for top in doc.get("children", []):
        name = top.get("name", "")
        kinds = [c.get("type") for c in top.get("components", [])]
        if "Cover" in kinds:
            for piece in top.get("children", []):
                if piece.get("name", "").startswith("piece"):
                    set_look(piece, "cover#" + looks["piece"][0], looks["piece"][1])
        elif "Explorer" in kinds:
            index = int(name[len("barrel"):]) if name[len("barrel"):].isdigit() else 0
            top["children"] = [c for c in top.get("children", []) if c.get("name") != "band"]
            body = find(top, "body")
            if body:
                use_model(body, "cover#" + BARRELS[index % len(BARRELS)])
                renderer_of(body)["color"] = WHITE
        elif name == "Wall":
            for brick in top.get("children", []):
                swap_mesh(brick, "cover#blast_wall")
        elif name == "Jing":
            for wall in top.get("children", []):
                if wall.get("name", "").startswith("lowWall"):
                    mesh, colour = looks["lowWall"]
                    r = renderer_of(wall)
                    r.pop("mesh", None)
                    r["model"] = "cover#" + mesh
                    r["color"] = colour
                    wall["children"] = [c for c in wall.get("children", []) if c.get("name") != "snowCap"]
                    if stype == 2:
                        wall["children"].append({"name": "snowCap", "layer": wall.get("layer", 0), "components": [
                            {"type": "MeshRenderer", "model": "cover#barrier_snow", "color": WHITE}]})
                    if not wall["children"]:
                        wall.pop("children")


def apply_player_box(doc):
    for node in doc.get("children", []):
        if node.get("name") == "sandbags":
            set_look(node, "cover#player_bags", [0.66, 0.58, 0.42])
        elif node.get("name") == "top":
            set_look(node, "cover#player_top", [0.72, 0.64, 0.47])


def main():
    changed = 0
    for name, (parts, size) in sorted(BOSSES.items()):
        path = os.path.join(RES, "Enemy", name + ".json")
        doc = read(path)
        apply_boss(doc, parts, size)
        changed += write(path, doc)
    for path in sorted(glob.glob(os.path.join(RES, "Scene", "*.json"))):
        doc = read(path)
        scene_id = int(os.path.splitext(os.path.basename(path))[0][len("scene"):])
        apply_scene(doc, scene_id // 100)
        changed += write(path, doc)
    path = os.path.join(RES, "Misc", "playerBox.json")
    doc = read(path)
    apply_player_box(doc)
    changed += write(path, doc)
    print("apply_boss_models: %d templates changed" % changed)


if __name__ == "__main__":
    main()
