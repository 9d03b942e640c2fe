#!/usr/bin/env python3
"""Writes the projectile templates (resources/Projectile/) from the gun table and the list of
enemy and boss kinds. Run from anywhere; the output is committed, edit this script rather
than the files:

    python3 tools/weapons/gen_projectiles.py

Outputs
  Projectile/ProjectileBullet<gun id>.json   one per gun row, carrying the class its weapon needs
  Projectile/Projectile<kind>.json           one per enemy, boss and barrel kind

Bullets find what they hit by ray casts over each step and carry no collider (a collider on
every bullet would make every ray cast re-check every bullet). Rockets and grenades carry a
small trigger child with their relay, so they also burst on touching anything; the enemy
rockets, missiles and thrown bombs carry a box on the Interaction layer that the player's
projectiles hit to shoot them down. Roots sit on the ignore-ray-cast layer.

The muzzle flashes (Fx/Fx_Fire<gun id>) come from tools/fx/gen_fx.py with the other effects.

A projectile class joins a template once it is registered: name it in ENEMY_KINDS and add it
to READY. Rockets, missiles and thrown bombs have the children "rocket" (the flying model),
"blast" (the burst, hidden) and "box" (the shootable collider) for their fields to point at;
fields are written only for classes in READY (see component()).
"""

import csv
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from templatelib import obj  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "resources")
OUT = os.path.join(RES, "Projectile")

IGNORE_RAYCAST = 2
INTERACTION = 11

# The projectile class each enemy kind's template carries. Kinds whose class is not written
# yet carry the plain base, which flies nowhere and ends after its lifetime.
ENEMY_KINDS = [
    # kind, class, look
    ("Enemy0", "Projectile", "tracer"), ("Enemy0_1", "Projectile", "tracer"), ("Enemy0_2", "Projectile", "tracer"),
    ("Enemy1", "Projectile", "tracer"), ("Enemy1_1", "Projectile", "tracer"), ("Enemy1_2", "Projectile", "tracer"),
    ("EnemyJeep0", "Projectile", "tracer"), ("EnemyJeep1", "Projectile", "tracer"),
    ("EnemyJeep2", "Projectile", "tracer"),
    ("Explorer", "ProjectileExplorer", "none"),
    ("Missile", "Projectile", "rocket"), ("Rocket", "Projectile", "rocket"), ("Rocket_1", "Projectile", "rocket"),
    ("Rocket_2", "Projectile", "rocket"),
    ("Fire", "Projectile", "flame"), ("Fire_1", "Projectile", "flame"), ("Fire_2", "Projectile", "bottle"),
    ("Boss0_0", "Projectile", "tracer"), ("Boss0_1", "Projectile", "bomb"), ("Boss0_small0", "Projectile", "tracer"),
    ("Boss0_small1", "Projectile", "tracer"), ("Boss0_2", "Projectile", "bottle"), ("Boss1_0", "Projectile", "tracer"),
    ("Boss1_1", "Projectile", "rocket"), ("Boss1_small", "Projectile", "tracer"), ("Boss2_0", "Projectile", "tracer"),
    ("Boss2_1", "Projectile", "tracer"), ("Boss2_2", "Projectile", "tracer"), ("Boss2_3", "Projectile", "tracer"),
]

ENEMY_RED = [1.0, 0.35, 0.2, 1.0]
PLAYER_GOLD = [1.0, 0.85, 0.35, 1.0]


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


def mesh(shape, color, unlit=True):
    c = {"type": "MeshRenderer", "mesh": shape, "color": color, "castShadows": False}
    if unlit:
        c["shader"] = "Unlit/Color"
    return c


def trail(time, width, color):
    return {"type": "TrailRenderer", "time": time, "minVertexDistance": 0.05, "startWidth": width,
            "endWidth": 0.0, "color": color, "shader": "Unlit/Color", "castShadows": False}


def player_class(gun_id, gun_type, bullet_id):
    """The projectile class the gun's weapon relies on."""
    if gun_type == 8:
        return "ProjectileGrenade"
    if gun_type == 7:
        return "ProjectileRocketPlayer"
    if gun_type == 6:
        return "ProjectileShotGun"
    if gun_id == 902:
        return "ProjectileSecondJeep"
    if bullet_id == 1304:
        return "ProjectileBullet304"
    if bullet_id == 1305:
        return "ProjectileLight"
    return "ProjectileBullet"


# The projectile classes and trigger relays the game registers. A template whose class is
# not among them carries the plain base instead (and a relay is left out).
READY = {"ProjectileBullet", "ProjectileShotGun", "ProjectileSecondJeep", "ProjectileBullet304", "ProjectileLight",
         "ProjectileRocketPlayer", "ProjectileGrenade", "ProjectileFire", "ProjectileExplorer", "PlayerRocket",
         "PlayerGrenade"}
RELAYS = {"PlayerRocket", "PlayerGrenade"}


def component(cls, fields=None):
    if cls in RELAYS:
        return {"type": cls} if cls in READY else None
    c = {"type": cls if cls in READY else "Projectile"}
    if fields and c["type"] == cls:
        c.update(fields)
    return c


def comps(*items):
    return [c for c in items if c is not None]


def tracer(name, cls, color, length, width, trail_time):
    return obj(name, layer=IGNORE_RAYCAST, components=[component(cls)], children=[
        obj("body", scale=[width, width, length], components=[mesh("sphere", color)]),
        obj("trail", components=[trail(trail_time, width * 0.8, color)]),
    ])


def pellet(name, cls, color):
    return obj(name, layer=IGNORE_RAYCAST, components=[component(cls)], children=[
        obj("body", scale=[0.05, 0.05, 0.12], components=[mesh("sphere", color)]),
        obj("trail", components=[trail(0.04, 0.03, color)]),
    ])


def shell(name, cls, color, size):
    return obj(name, layer=IGNORE_RAYCAST, components=[component(cls)], children=[
        obj("body", scale=[size, size, size * 1.6], components=[mesh("sphere", color)]),
        obj("trail", components=[trail(0.15, size * 0.6, [1.0, 0.6, 0.25, 0.8])]),
    ])


def player_rocket(name):
    return obj(name, layer=IGNORE_RAYCAST,
               components=[component("ProjectileRocketPlayer", {"rocketObj": "rocket", "fxObj": "blast"})],
               children=[
                   obj("rocket", children=[
                       obj("body", euler=[90, 0, 0], scale=[0.1, 0.22, 0.1],
                           components=[mesh("cylinder", [0.35, 0.4, 0.3, 1.0], unlit=False)]),
                       obj("head", position=[0, 0, 0.24], scale=[0.1, 0.1, 0.14],
                           components=[mesh("sphere", [0.8, 0.2, 0.15, 1.0], unlit=False)]),
                       obj("flame", position=[0, 0, -0.26], scale=[0.08, 0.08, 0.16],
                           components=[mesh("sphere", [1.0, 0.7, 0.2, 1.0])]),
                       obj("trail", position=[0, 0, -0.3], components=[trail(0.3, 0.12, [0.85, 0.85, 0.85, 0.6])]),
                       obj("hit", layer=IGNORE_RAYCAST, components=comps(
                           {"type": "SphereCollider", "radius": 0.15, "isTrigger": True},
                           component("PlayerRocket"))),
                   ]),
                   {"template": "Fx/Fx_Explorer", "name": "blast", "active": False},
               ])


def player_grenade(name):
    return obj(name, layer=IGNORE_RAYCAST, components=[component("ProjectileGrenade")], children=[
        obj("body", scale=[0.14, 0.16, 0.14], components=[mesh("sphere", [0.25, 0.32, 0.2, 1.0], unlit=False)]),
        obj("pin", position=[0, 0.09, 0], scale=[0.04, 0.04, 0.04],
            components=[mesh("box", [0.7, 0.7, 0.65, 1.0], unlit=False)]),
        obj("hit", layer=IGNORE_RAYCAST, components=comps(
            {"type": "SphereCollider", "radius": 0.12, "isTrigger": True},
            component("PlayerGrenade"))),
    ])


def gun_template(gun_id, gun_type, bullet_id):
    name = "ProjectileBullet%d" % gun_id
    cls = player_class(gun_id, gun_type, bullet_id)
    if cls == "ProjectileGrenade":
        return player_grenade(name)
    if cls == "ProjectileRocketPlayer":
        return player_rocket(name)
    if cls == "ProjectileShotGun":
        return pellet(name, cls, PLAYER_GOLD)
    if cls == "ProjectileBullet304":
        return shell(name, cls, [0.3, 0.3, 0.28, 1.0], 0.09)
    if cls == "ProjectileSecondJeep":
        return shell(name, cls, [0.9, 0.75, 0.3, 1.0], 0.08)
    if cls == "ProjectileLight":
        return shell(name, cls, [1.0, 0.45, 0.1, 1.0], 0.07)
    heavy = gun_type == 9 or gun_id == 503
    return tracer(name, cls, PLAYER_GOLD, 0.4 if heavy else 0.3, 0.045 if heavy else 0.035, 0.06)


def enemy_template(kind, cls, look):
    name = "Projectile" + kind
    if look == "none":
        return obj(name, layer=IGNORE_RAYCAST, components=[component(cls)])
    if look == "tracer":
        return tracer(name, cls, ENEMY_RED, 0.3, 0.04, 0.06)
    if look == "flame":
        return obj(name, layer=IGNORE_RAYCAST, components=[component(cls)], children=[
            obj("body", scale=[0.16, 0.16, 0.3], components=[mesh("sphere", [1.0, 0.5, 0.1, 0.9])]),
            obj("trail", components=[trail(0.12, 0.14, [1.0, 0.3, 0.05, 0.7])]),
        ])
    shootable = obj("box", layer=INTERACTION, components=[
        {"type": "BoxCollider", "size": [0.4, 0.4, 0.6], "isTrigger": True}])
    if look == "rocket":
        body = obj("rocket", children=[
            obj("body", euler=[90, 0, 0], scale=[0.12, 0.25, 0.12],
                components=[mesh("cylinder", [0.3, 0.33, 0.28, 1.0], unlit=False)]),
            obj("head", position=[0, 0, 0.27], scale=[0.12, 0.12, 0.16],
                components=[mesh("sphere", [0.75, 0.15, 0.1, 1.0], unlit=False)]),
            obj("trail", position=[0, 0, -0.3], components=[trail(0.35, 0.14, [0.8, 0.8, 0.8, 0.6])]),
        ])
    else:  # bomb or bottle
        color = [0.25, 0.28, 0.22, 1.0] if look == "bomb" else [0.35, 0.6, 0.3, 0.9]
        body = obj("rocket", children=[
            obj("body", scale=[0.18, 0.2, 0.18], components=[mesh("sphere", color, unlit=False)]),
        ])
    return obj(name, layer=IGNORE_RAYCAST, components=[component(cls)], children=[
        body,
        {"template": "Fx/Fx_Explorer", "name": "blast", "active": False},
        shootable,
    ])


def main():
    count = 0
    for g in read_table("Gun"):
        gid, gtype, bid = int(g["id"]), int(g["type"]), int(g["bullet"])
        write(os.path.join(OUT, "ProjectileBullet%d.json" % gid), gun_template(gid, gtype, bid))
        count += 1
    for kind, cls, look in ENEMY_KINDS:
        write(os.path.join(OUT, "Projectile%s.json" % kind), enemy_template(kind, cls, look))
        count += 1
    print("wrote %d projectile templates" % count)


if __name__ == "__main__":
    main()
