#!/usr/bin/env python3
"""Points the muzzle flashes, the bosses' arrival burst and the supply crate at the meshes of
resources/models/flashes.glb (tools/models/flashes.py).

Run last of the model steps (after tools/models/apply_scenery.py):
  python3 tools/models/apply_flashes.py
Only looks change: the flash spheres become additive blade meshes at the same scale (the
effects' timings and which object shows when stay as they are); the crate's primitives become
the modelled crate, lid and canopy at their real size (the cords are part of the canopy mesh,
so the two line nodes lose their renderers). Every named node, collider and animated part
stays. Running it twice changes nothing.
"""

import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from apply_models import find, read, renderer_of, use_model, write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")

ADDITIVE = "Particles/Additive"
# The colour's alpha is how strongly the flash brightens the picture behind it.
FLASH_GLOW = [1.0, 0.9, 0.7, 0.9]
ENEMY_GLOW = [1.0, 0.85, 0.6, 0.85]
BURST_GLOW = [1.0, 0.8, 0.55, 0.8]
BURST_SIZE = 3.0  # metres across


def as_flash(node, reference, colour):
    r = renderer_of(node)
    if r is None:
        return
    r.pop("mesh", None)
    r["model"] = reference
    r["color"] = colour
    r["shader"] = ADDITIVE
    r["castShadows"] = False


def visit(node, fn):
    fn(node)
    for c in node.get("children", []):
        visit(c, fn)


def apply_enemy(doc):
    def fn(node):
        name = node.get("name")
        if name == "FireRoot_glow":
            as_flash(node, "flashes#muzzle", ENEMY_GLOW)
        elif name == "BornFx_glow":
            # The arrival flare is sized to the boss, not to the small stand-in ball.
            as_flash(node, "flashes#burst", BURST_GLOW)
            node.setdefault("transform", {})["scale"] = [BURST_SIZE] * 3
    visit(doc, fn)


def apply_gun_flash(doc):
    node = find(doc, "flash")
    if node is not None:
        as_flash(node, "flashes#muzzle", FLASH_GLOW)


def apply_crate(doc):
    for name, reference in (("body", "crate_body"), ("lidPlate", "crate_lid"), ("mark", "crate_mark"),
                            ("canopy", "parachute")):
        node = find(doc, name)
        if node is None:
            continue
        use_model(node, "flashes#" + reference)
        r = renderer_of(node)
        r["color"] = [1, 1, 1]
        if name == "canopy":
            r["castShadows"] = False
    for name in ("lineL", "lineR"):
        node = find(doc, name)
        if node is not None and "components" in node:
            node["components"] = [c for c in node["components"] if c is not renderer_of(node)]
            if not node["components"]:
                node.pop("components")


def main():
    changed = 0
    for path in sorted(glob.glob(os.path.join(RES, "Enemy", "*.json"))):
        doc = read(path)
        apply_enemy(doc)
        changed += write(path, doc)
    for path in sorted(glob.glob(os.path.join(RES, "Fx", "Fx_Fire*.json"))):
        doc = read(path)
        apply_gun_flash(doc)
        changed += write(path, doc)
    path = os.path.join(RES, "Misc", "supplyObj.json")
    doc = read(path)
    apply_crate(doc)
    changed += write(path, doc)
    print("apply_flashes: %d templates changed" % changed)


if __name__ == "__main__":
    main()
