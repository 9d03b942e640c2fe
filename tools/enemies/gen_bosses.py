#!/usr/bin/env python3
"""Generates the boss templates and their animator controllers.

Writes, under resources/:
  Enemy/boss0.json, boss0dog.json, boss1.json, boss2.json, boss2_small.json
  Enemy/Anim/boss0.json, boss0dog.json, boss1.json   the walking bosses' and the dog's clips
  Enemy/Anim/bossFly.json   the flying machines' clips

Each boss carries the named parts its class looks up: the direct children "BornFx" (the
entrance effect), "weapon" (the second gun, with its own muzzle "Shoot" and flash
"FireRoot"), the damage effects ("ExpFx", "ExpFx1", "DeathFx", the dog's "BallFx"), the hand
objects of the first boss ("zhaYao_mod", the charge; "ranShaoPin_mod", the fire bottle), the
cannons of the walking machine ("Boss2_paoL", "Boss2_paoR") and its body "Boss02_JiJia".
Every boss has one box hit box (the first box collider among its descendants) and a head
node "Bip001 Head" where it has a head. The clips carry the animator states the boss states
play: "birth" (the entrance; its length matches the boss record's entrance time), "stand",
"stand02", "tiaoxin", "touzhi", "shooting", "run", "attack01", "attack02", "idle01",
"idle02", "hit01", "hit02" and "die".

The bosses stand with their model's front along +z, so the boss camera marks of the boss
records (a point ahead of the boss and a point on it, in the boss's own frame) frame them.
Run from the repository root:
  python3 tools/enemies/gen_bosses.py
The output is committed; edit this script, not the files.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_enemies as ge  # noqa: E402

obj, part, hitbox, effect, muzzle, fire_root, mesh = ge.obj, ge.part, ge.hitbox, ge.effect, ge.muzzle, ge.fire_root, ge.mesh
write = ge.write

BODY = "model/body"
HOVER = 1.5  # height of a flying machine's hull above its object's origin

# ---------------------------------------------------------------- clips


# name: (length, loop); the walking bosses' and the flying machines' clip sets. The motions
# are the boss models' own (tools/models/boss_clips.py keys them on each boss's named parts),
# one file per boss, so each walking boss has its own controller.
WALKER_CLIPS = [("birth", 2.4, False), ("stand", 1.6, True), ("stand02", 1.2, True), ("tiaoxin", 1.0, True),
                ("touzhi", 1.0, False), ("shooting", 0.2, True), ("run", 0.6, True), ("attack01", 0.3, True),
                ("attack02", 0.9, False), ("hit01", 0.5, True), ("hit02", 1.0, False), ("die", 1.2, False),
                # Every boss controller answers to the whole set of boss states.
                ("idle01", 1.6, True), ("idle02", 1.2, True)]
FLYER_CLIPS = [("birth", 3.0, False), ("idle01", 2.0, True), ("idle02", 1.0, True), ("attack01", 0.3, True),
               ("attack02", 0.3, True), ("hit01", 2.0, False), ("stand", 2.0, True), ("run", 2.0, True),
               ("die", 1.5, False), ("stand02", 2.0, True), ("tiaoxin", 2.0, True), ("touzhi", 2.0, True),
               ("shooting", 2.0, True), ("hit02", 1.0, False)]


def model_clips(models, table):
    return [{"name": n, "model": models + "#" + n, "length": length, "loop": loop} for n, length, loop in table]


def walker_controller(name, models):
    """The first boss, his dog and the walking machine: the entrance drops them in from above
    the arena (the first boss and the dog jump down, the machine lands heavily)."""
    return {"name": name, "defaultState": "stand", "clips": model_clips(models, WALKER_CLIPS)}


def flyer_controller():
    """The flying machines: the entrance comes down out of the sky; idle is a hover bob."""
    return {"name": "bossFly", "defaultState": "idle01", "clips": model_clips("gunship_clips", FLYER_CLIPS)}


# ---------------------------------------------------------------- models


def model(controller, parts, height=0.0):
    return obj("model", position=[0, height, 0] if height else None,
               components=[{"type": "Animator", "controller": "Enemy/Anim/" + controller}],
               children=[obj("body", children=parts)])


def weapon_child(position):
    return obj("weapon", position=position, children=[muzzle([0, 0, 0.4]), fire_root([0, 0, 0.5])])


def boss0():
    skin = [0.8, 0.65, 0.5]
    cloth = [0.3, 0.25, 0.2]
    parts = [
        part("torso", "box", cloth, [0, 1.45, 0], [0.9, 1.0, 0.5], skinned=True, root_bone=BODY),
        part("vest", "box", [0.2, 0.22, 0.18], [0, 1.5, 0.1], [0.95, 0.7, 0.45]),
        obj("Bip001 Head", position=[0, 2.25, 0], children=[
            part("head", "sphere", skin, [0, 0, 0], [0.38, 0.4, 0.38]),
            part("beret", "cylinder", [0.5, 0.1, 0.1], [0, 0.2, 0], [0.4, 0.08, 0.4]),
            hitbox("headBox", [0, 0, 0], [0.45, 0.45, 0.45], True)]),
        part("armL", "box", cloth, [-0.6, 1.4, 0.1], [0.25, 0.9, 0.25]),
        part("armR", "box", cloth, [0.6, 1.4, 0.2], [0.25, 0.9, 0.25], children=[
            part("rifle", "box", [0.12, 0.12, 0.12], [0, -0.3, 0.5], [0.12, 0.15, 0.9])]),
        part("zhaYao_mod", "box", [0.55, 0.25, 0.1], [-0.6, 0.95, 0.3], [0.2, 0.25, 0.2]),
        part("ranShaoPin_mod", "cylinder", [0.65, 0.3, 0.1], [-0.6, 0.95, 0.3], [0.12, 0.2, 0.12]),
        part("legs", "box", cloth, [0, 0.5, 0], [0.75, 1.0, 0.4]),
        muzzle([0.6, 1.1, 1.1]),
    ]
    children = [model("boss0", parts), weapon_child([0, 1.5, 0.6]), effect("BornFx", [0, 0.3, 0]),
                hitbox("bodyBox", [0, 1.1, 0], [1.1, 2.2, 0.7], False), fire_root([0.6, 1.1, 1.2])]
    return obj("boss0", children=children)


def boss0dog():
    fur = [0.4, 0.32, 0.22]
    parts = [
        part("torso", "box", fur, [0, 0.75, 0], [0.6, 0.55, 1.3], skinned=True, root_bone=BODY),
        obj("Bip001 Head", position=[0, 1.05, 0.8], children=[
            part("head", "sphere", fur, [0, 0, 0], [0.42, 0.4, 0.5]),
            part("snout", "box", [0.2, 0.15, 0.1], [0, -0.07, 0.3], [0.2, 0.18, 0.3])]),
        part("harness", "box", [0.15, 0.15, 0.15], [0, 1.05, -0.05], [0.65, 0.2, 0.7]),
    ] + [part("leg%d" % i, "box", fur, [x, 0.25, z], [0.15, 0.5, 0.15])
         for i, (x, z) in enumerate([(-0.22, 0.45), (0.22, 0.45), (-0.22, -0.45), (0.22, -0.45)])] + [
        muzzle([0, 1.0, 1.3]),
    ]
    # One hit box for the whole dog, head included, and first among its descendants: it is the
    # box the entrance switches off.
    children = [hitbox("bodyBox", [0, 0.65, 0.1], [0.8, 1.4, 2.0], False), model("boss0dog", parts),
                weapon_child([0, 1.2, 0.1]), effect("BornFx", [0, 0.2, 0]), effect("BallFx", [0, 1.0, 1.2]),
                fire_root([0, 1.0, 1.4])]
    return obj("boss0dog", children=children)


def boss1():
    steel = [0.35, 0.36, 0.4]
    parts = [
        obj("Boss02_JiJia", children=[obj("Boss02_JiJia_mesh", position=[0, 3.3, 0], scale=[2.6, 1.8, 2.2],
                                         components=[mesh("box", steel, True, BODY)])]),
        part("cockpit", "box", [0.15, 0.2, 0.25], [0, 3.6, 1.1], [1.2, 0.6, 0.2]),
        part("Boss2_paoL", "cylinder", [0.2, 0.2, 0.22], [-1.7, 3.4, 0.8], [0.4, 1.0, 0.4], euler=[90, 0, 0]),
        part("Boss2_paoR", "cylinder", [0.2, 0.2, 0.22], [1.7, 3.4, 0.8], [0.4, 1.0, 0.4], euler=[90, 0, 0]),
        part("podL", "box", [0.3, 0.28, 0.25], [-1.2, 4.5, -0.2], [0.7, 0.5, 0.9]),
        part("podR", "box", [0.3, 0.28, 0.25], [1.2, 4.5, -0.2], [0.7, 0.5, 0.9]),
        part("legL", "box", steel, [-0.9, 1.2, 0], [0.6, 2.4, 0.7]),
        part("legR", "box", steel, [0.9, 1.2, 0], [0.6, 2.4, 0.7]),
        part("footL", "box", [0.2, 0.2, 0.22], [-0.9, 0.1, 0.2], [0.8, 0.2, 1.2]),
        part("footR", "box", [0.2, 0.2, 0.22], [0.9, 0.1, 0.2], [0.8, 0.2, 1.2]),
        muzzle([0, 3.4, 1.6]),
    ]
    children = [model("boss1", parts), weapon_child([1.2, 4.6, 0.4]), effect("BornFx", [0, 0.3, 0]),
                effect("ExpFx", [0, 3.6, 1.0]), effect("ExpFx1", [0, 2.6, -1.0]),
                hitbox("bodyBox", [0, 2.2, 0], [2.8, 4.4, 2.4], False), fire_root([0, 3.4, 1.7])]
    return obj("boss1", children=children)


def boss2(small):
    s = 0.5 if small else 1.0
    hull = [0.34, 0.38, 0.34] if small else [0.3, 0.34, 0.3]
    parts = [
        part("hull", "box", hull, [0, 0, 0], [3.0 * s, 1.3 * s, 5.5 * s], skinned=True, root_bone=BODY),
        part("canopy", "box", [0.15, 0.2, 0.25], [0, 0.5 * s, 2.2 * s], [1.4 * s, 0.6 * s, 1.0 * s]),
        part("tail", "box", hull, [0, 0.4 * s, -3.6 * s], [0.6 * s, 0.6 * s, 2.4 * s]),
        part("rotorL", "cylinder", [0.12, 0.12, 0.12], [-2.4 * s, 0.7 * s, 0], [1.6 * s, 0.05, 1.6 * s]),
        part("rotorR", "cylinder", [0.12, 0.12, 0.12], [2.4 * s, 0.7 * s, 0], [1.6 * s, 0.05, 1.6 * s]),
        part("gunpod", "cylinder", [0.2, 0.2, 0.2], [0, -0.7 * s, 2.0 * s], [0.4 * s, 0.8 * s, 0.4 * s], euler=[90, 0, 0]),
        muzzle([0, -0.7 * s, 3.0 * s]),
    ]
    name = "boss2_small" if small else "boss2"
    # The hull rides HOVER above the object's origin, where the flight path puts the machine.
    h = HOVER
    children = [model("bossFly", parts, h), weapon_child([1.2 * s, h - 0.4 * s, 2.4 * s]),
                effect("BornFx", [0, h - 1.0 * s, 0]), effect("ExpFx", [0, h + 0.6 * s, 1.0 * s]),
                effect("DeathFx", [0, h, 0]), hitbox("bodyBox", [0, h, 0], [3.4 * s, 1.8 * s, 6.0 * s], False),
                fire_root([0, h - 0.7 * s, 3.1 * s])]
    return obj(name, children=children)


def main():
    write("Enemy/boss0.json", boss0())
    write("Enemy/boss0dog.json", boss0dog())
    write("Enemy/boss1.json", boss1())
    write("Enemy/boss2.json", boss2(False))
    write("Enemy/boss2_small.json", boss2(True))
    write("Enemy/Anim/boss0.json", walker_controller("boss0", "boss0_clips"))
    write("Enemy/Anim/boss0dog.json", walker_controller("boss0dog", "dog_clips"))
    write("Enemy/Anim/boss1.json", walker_controller("boss1", "mech_clips"))
    write("Enemy/Anim/bossFly.json", flyer_controller())
    print("wrote 5 boss templates")


if __name__ == "__main__":
    main()
