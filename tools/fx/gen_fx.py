#!/usr/bin/env python3
"""Writes the effect templates (resources/Fx/) and the enemies' ragdoll dummies
(resources/EnemyRagdoll/) from the gun and monster tables.

Effects are particle systems with a few primitive meshes; the pooled ones carry the effect
component the effects manager drives (BulletHole, CoinFx). Dummies are primitive-mesh
soldiers whose parts form one rigid body, so they fall and tumble as a whole. Run from
anywhere; the output is committed, edit this script rather than the files:

    python3 tools/fx/gen_fx.py

Outputs
  Fx/Fx_Hole<gun id>.json     bullet hole and sparks, every gun but types 7 (rockets) and 8 (grenades)
  Fx/Fx_Fire<gun id>.json     muzzle flash, every gun but types 8 (grenades) and 9 (jeep guns)
  Fx/Fx_Explorer.json         explosion            Fx/Fx_Shoulei.json    grenade burst
  Fx/Fx_hp_0..3.json          health bursts by pack size (3 is also the helmet burst)
  Fx/Fx_Wall.json             the boss's wall break
  Fx/Fx_coin.json             a flying coin        Fx/Fx_PlayerFire.json the burning ground
  EnemyRagdoll/<template>.json  one dummy per new-AI monster template
"""

import csv
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "resources")
FX = os.path.join(RES, "Fx")
RAGDOLL = os.path.join(RES, "EnemyRagdoll")

# ----------------------------------------------------------------------------- helpers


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


def node(name, components=None, children=None, position=None, euler=None, scale=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    t = {}
    if position:
        t["position"] = position
    if euler:
        t["euler"] = euler
    if scale:
        t["scale"] = scale
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(kind, color, **extra):
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    c.update(extra)
    return c


def particles(color, size, lifetime, rate, speed, duration=0.2, loop=False, max_particles=200):
    return {
        "type": "ParticleSystem",
        "duration": duration,
        "loop": loop,
        "startLifetime": lifetime,
        "startSpeed": speed,
        "startSize": size,
        "startColor": color,
        "emissionRate": rate,
        "maxParticles": max_particles,
        "castShadows": False,
    }


# ----------------------------------------------------------------------------- effects

# Per gun type: decal radius, spark count rate, spark colour, flash size.
HOLE_LOOK = {
    1: (0.06, 80, [1.0, 0.85, 0.5, 1.0]),
    2: (0.07, 100, [1.0, 0.8, 0.4, 1.0]),
    3: (0.05, 120, [1.0, 0.85, 0.55, 1.0]),
    4: (0.12, 160, [1.0, 0.7, 0.3, 1.0]),
    5: (0.08, 140, [1.0, 0.75, 0.35, 1.0]),
    6: (0.05, 200, [1.0, 0.8, 0.5, 1.0]),
    9: (0.1, 150, [1.0, 0.7, 0.3, 1.0]),
}
FLASH_SIZE = {1: 0.25, 2: 0.35, 3: 0.3, 4: 0.55, 5: 0.45, 6: 0.6, 7: 0.8}


def hole(gun_id, gun_type):
    radius, rate, spark = HOLE_LOOK.get(gun_type, HOLE_LOOK[2])
    children = [
        node("decal", [mesh("cylinder", [0.08, 0.07, 0.06, 1.0], castShadows=False)],
             scale=[radius * 2, 0.005, radius * 2]),
        node("sparks", [particles(spark, 0.05, 0.25, rate, 4.0, duration=0.08)]),
        node("dust", [particles([0.6, 0.55, 0.5, 0.6], 0.25, 0.6, rate / 4, 0.8, duration=0.1)]),
    ]
    if gun_type == 6:
        # Pellets: a spread of small holes.
        for k, (x, z) in enumerate([(0.12, 0.05), (-0.1, 0.08), (0.04, -0.12), (-0.07, -0.06)]):
            children.append(node("pellet%d" % k, [mesh("cylinder", [0.08, 0.07, 0.06, 1.0], castShadows=False)],
                                 position=[x, 0, z], scale=[radius * 1.6, 0.005, radius * 1.6]))
    return node("Fx_Hole%d" % gun_id, [{"type": "BulletHole"}], children)


def muzzle_flash(gun_id, gun_type):
    size = FLASH_SIZE.get(gun_type, 0.35)
    return node("Fx_Fire%d" % gun_id, None, [
        node("flash", [mesh("sphere", [1.0, 0.85, 0.4, 1.0], shader="Unlit/Color", castShadows=False)],
             scale=[size * 0.6, size * 0.6, size * 1.4]),
        node("glow", [particles([1.0, 0.7, 0.3, 0.8], size, 0.08, 60, 0.5, duration=1.0, loop=True)]),
    ])


def explosion(name, scale, fire_color):
    return node(name, [{"type": "BulletHole"}], [
        node("fireball", [particles(fire_color, 2.5 * scale, 0.7, 80, 4.0 * scale, duration=0.25)]),
        node("smoke", [particles([0.25, 0.24, 0.23, 0.7], 3.0 * scale, 1.6, 30, 1.5 * scale, duration=0.5)]),
        node("debris", [particles([0.3, 0.25, 0.2, 1.0], 0.2 * scale, 1.0, 60, 8.0 * scale, duration=0.1)]),
        node("scorch", [mesh("cylinder", [0.05, 0.05, 0.05, 1.0], castShadows=False)],
             scale=[2.5 * scale, 0.01, 2.5 * scale]),
    ])


def health_burst(index):
    size = 0.4 + 0.25 * index
    color = [0.3, 1.0, 0.4, 0.9] if index < 3 else [0.4, 0.9, 1.0, 0.9]
    return node("Fx_hp_%d" % index, [{"type": "BulletHole"}], [
        node("ring", [particles(color, size, 0.8, 40 + 20 * index, 1.5, duration=0.3)], position=[0, 0.2, 0]),
        node("rise", [particles([1.0, 1.0, 0.8, 0.8], 0.15, 1.2, 30 + 15 * index, 2.0, duration=0.5)],
             position=[0, 0.5, 0], euler=[-90, 0, 0]),
    ])


def wall_break():
    return node("Fx_Wall", None, [
        node("chunks", [particles([0.55, 0.52, 0.48, 1.0], 0.6, 1.5, 120, 9.0, duration=0.2)]),
        node("dust", [particles([0.7, 0.66, 0.6, 0.6], 5.0, 2.0, 40, 2.0, duration=0.6)]),
        node("flash", [particles([1.0, 0.8, 0.5, 0.9], 4.0, 0.3, 60, 1.0, duration=0.1)]),
    ])


def coin():
    return node("Fx_coin", [{"type": "CoinFx"}], [
        node("coin", [mesh("cylinder", [1.0, 0.82, 0.2, 1.0], castShadows=False)], euler=[90, 0, 0],
             scale=[0.3, 0.03, 0.3]),
        node("shine", [particles([1.0, 0.95, 0.6, 0.8], 0.2, 0.3, 20, 0.2, duration=1.0, loop=True)]),
    ])


def player_fire():
    return node("Fx_PlayerFire", None, [
        node("flames", [particles([1.0, 0.45, 0.1, 0.9], 0.9, 0.8, 50, 2.0, duration=1.0, loop=True)],
             euler=[-90, 0, 0]),
        node("embers", [particles([1.0, 0.8, 0.3, 1.0], 0.08, 1.2, 30, 3.0, duration=1.0, loop=True)],
             euler=[-90, 0, 0]),
        node("ground", [mesh("cylinder", [0.9, 0.3, 0.05, 1.0], shader="Unlit/Color", castShadows=False)],
             scale=[2.0, 0.01, 2.0]),
    ])


# ----------------------------------------------------------------------------- ragdolls

# Uniform and skin colours by monster type (2 sniper, 4 rocket man).
RAGDOLL_COLORS = {
    2: ([0.32, 0.38, 0.24, 1.0], [0.2, 0.22, 0.16, 1.0]),
    4: ([0.42, 0.26, 0.2, 1.0], [0.25, 0.18, 0.15, 1.0]),
}
SKIN = [0.85, 0.68, 0.55, 1.0]


def part(name, kind, color, position, size, collider=True):
    comps = [mesh(kind, color)]
    if collider:
        if kind == "sphere":
            comps.append({"type": "SphereCollider", "radius": 0.5})
        else:
            comps.append({"type": "BoxCollider", "size": [1, 1, 1]})
    return node(name, comps, position=position, scale=size)


def ragdoll(template, monster_type):
    uniform, gear = RAGDOLL_COLORS.get(monster_type, RAGDOLL_COLORS[2])
    body = node("Bip001 Pelvis", [{"type": "Rigidbody", "mass": 20, "angularDrag": 0.5}], [
        part("pelvis", "box", gear, [0, 0, 0], [0.36, 0.22, 0.22]),
        part("spine", "box", uniform, [0, 0.36, 0], [0.44, 0.5, 0.26]),
        part("Bip001 Head", "sphere", SKIN, [0, 0.78, 0], [0.26, 0.28, 0.26]),
        part("helmet", "sphere", gear, [0, 0.86, 0], [0.3, 0.18, 0.3], collider=False),
        part("arm_l", "box", uniform, [-0.3, 0.3, 0.04], [0.13, 0.55, 0.13]),
        part("arm_r", "box", uniform, [0.3, 0.3, 0.04], [0.13, 0.55, 0.13]),
        part("leg_l", "box", gear, [-0.11, -0.5, 0], [0.16, 0.8, 0.16]),
        part("leg_r", "box", gear, [0.11, -0.5, 0], [0.16, 0.8, 0.16]),
    ], position=[0, 0.95, 0])
    return node(template, None, [body])


# ----------------------------------------------------------------------------- main


def main():
    guns = [(int(g["id"]), int(g["type"])) for g in read_table("Gun")]
    count = 0
    for gid, gtype in guns:
        if gtype not in (7, 8):
            write(os.path.join(FX, "Fx_Hole%d.json" % gid), hole(gid, gtype))
            count += 1
        if gtype not in (8, 9):
            write(os.path.join(FX, "Fx_Fire%d.json" % gid), muzzle_flash(gid, gtype))
            count += 1
    singles = [
        explosion("Fx_Explorer", 1.0, [1.0, 0.55, 0.15, 1.0]),
        explosion("Fx_Shoulei", 0.7, [1.0, 0.85, 0.5, 1.0]),
        wall_break(),
        coin(),
        player_fire(),
    ] + [health_burst(i) for i in range(4)]
    for doc in singles:
        write(os.path.join(FX, doc["name"] + ".json"), doc)
        count += 1
    # A dummy for every template of a new-AI monster (the ragdoll pool loads them by name).
    made = set()
    for m in read_table("Monster"):
        if int(m["AIType"]) == 2 and m["resources"] not in made:
            made.add(m["resources"])
            write(os.path.join(RAGDOLL, m["resources"] + ".json"), ragdoll(m["resources"], int(m["type"])))
            count += 1
    print("wrote %d templates" % count)


if __name__ == "__main__":
    main()
