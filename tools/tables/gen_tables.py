#!/usr/bin/env python3
"""Writes the shipped data tables of Outpost, their A/B alternatives, the wave plan the
wave templates are built from, and the catalogue resources/README.md.

Everything is derived from the definitions below with a fixed random seed, so a run on an
unchanged script reproduces the committed files byte for byte. Run from anywhere:

    python3 tools/tables/gen_tables.py

Outputs
  resources/data/<Table>.csv        fourteen tables, CR LF line ends, three header lines
  resources/data/<Table>1.csv       alternatives of Bullet, GameLevel and Monster (A/B arm 1)
  tools/tables/wave_plan.json       every wave template: segment, enemies, times, points, AI rows
  resources/README.md               catalogue of every id and what it is for
"""

import json
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA_DIR = os.path.join(ROOT, "resources", "data")
PLAN_PATH = os.path.join(ROOT, "tools", "tables", "wave_plan.json")
README_PATH = os.path.join(ROOT, "resources", "README.md")

CYCLE = 90
SEED = 20240607

# ----------------------------------------------------------------------------- helpers


def fmt(v):
    """A cell: ints as ints, floats without needless zeros, lists joined by '$' or 'none'."""
    if isinstance(v, bool):
        raise TypeError("bool cell")
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        text = ("%.3f" % v).rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    if isinstance(v, (list, tuple)):
        return "$".join(fmt(x) for x in v) if v else "none"
    text = str(v)
    assert "," not in text and "\r" not in text and "\n" not in text, text
    return text


def round10(x):
    return int(round(x / 10.0)) * 10


def write_table(name, columns, rows):
    """columns: (name, kind, description); three header lines, then one line per row."""
    lines = [
        ",".join(c[0] for c in columns),
        ",".join(c[1] for c in columns),
        ",".join(c[2] for c in columns),
    ]
    for row in rows:
        assert len(row) == len(columns), (name, row)
        lines.append(",".join(fmt(v) for v in row))
    path = os.path.join(DATA_DIR, name + ".csv")
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


# ----------------------------------------------------------------------------- scene types

SCENE_TYPES = {
    1: "desert outpost (sand, sun sky; boss 0 and the dog; jeep 1)",
    2: "snow base (snow rotor wash; boss 1 breaks the arena wall; jeep 2)",
    3: "harbour city (dusk sky; boss 2; jeep 3)",
}


def scene_type_of(level):
    """Blocks of ten levels cycle through the three scene types: 1-10 desert, 11-20 snow, ..."""
    if level == CYCLE + 1:
        return 1
    return ((level - 1) // 10) % 3 + 1


# ----------------------------------------------------------------------------- roles

ROLES = []  # (id, resources, shopTag, shopTagSort, shopScale, description)
ROLE_NAMES = {
    1: "rifleman (starting role)", 2: "desert ranger", 3: "arctic trooper", 4: "veteran sergeant",
    5: "recon scout", 6: "demolition expert", 7: "urban commando", 8: "heavy gunner", 9: "special forces (red glow)",
}
for r in range(1, 10):
    scale = {4: 1.05, 8: 0.95, 9: 0.9}.get(r, 1.0)
    ROLES.append((r, "player%d" % r, (r - 1) // 3 + 1, (r - 1) % 3 + 1, scale, ROLE_NAMES[r]))

# ----------------------------------------------------------------------------- guns and player bullets

# id: (type, bulletNum, upgradeCost, addBulletNum, coolingTime, shopTag, shopTagSort,
#      (attack, speed, interval, range), projectile class, description)
GUNS = {
    101: (2, 30, [], [], 0, 1, 1, (30, 150.0, 0.15, 0.0), "ProjectileBullet", "M4 assault rifle (starting gun)"),
    102: (3, 40, [], [], 0, 1, 2, (22, 150.0, 0.09, 0.0), "ProjectileBullet", "UMP submachine gun"),
    103: (1, 12, [], [], 0, 1, 3, (70, 150.0, 0.40, 0.0), "ProjectileBullet", "Desert Eagle magnum pistol"),
    201: (2, 30, [], [], 0, 1, 4, (45, 160.0, 0.16, 0.0), "ProjectileBullet", "SCAR battle rifle"),
    202: (3, 45, [], [], 0, 1, 5, (32, 160.0, 0.08, 0.0), "ProjectileBullet", "Vector submachine gun"),
    203: (5, 60, [], [], 0, 1, 6, (40, 160.0, 0.10, 0.0), "ProjectileBullet", "M249 light machine gun"),
    301: (2, 60, [300, 600, 1000, 1600, 2400], [10, 10, 15, 15, 20], 20, 2, 1, (60, 170.0, 0.12, 0.0),
          "ProjectileBullet", "AK-12 carbine"),
    302: (3, 80, [400, 800, 1200, 1800, 2600], [15, 15, 20, 20, 30], 20, 2, 2, (40, 170.0, 0.07, 0.0),
          "ProjectileBullet", "twin machine pistols"),
    303: (4, 10, [500, 900, 1400, 2000], [2, 2, 3, 3], 25, 2, 3, (280, 250.0, 0.80, 0.0),
          "ProjectileBullet", "rail rifle (long muzzle flash, bullet 1303)"),
    304: (4, 8, [600, 1000, 1500, 2200], [1, 2, 2, 3], 30, 2, 4, (260, 12.0, 1.00, 4.0),
          "ProjectileBullet304", "shell launcher with sight (aimed explosive shells, bullet 1304)"),
    305: (4, 8, [600, 1000, 1500, 2200], [1, 2, 2, 3], 30, 2, 5, (150, 20.0, 1.00, 3.0),
          "ProjectileFire", "incendiary launcher (aimed, burns where it lands, bullet 1305)"),
    401: (4, 6, [700, 1200, 1800, 2600], [1, 1, 2, 2], 30, 2, 6, (450, 300.0, 1.20, 0.0),
          "ProjectileBullet", "AWM sniper rifle with sight"),
    501: (5, 100, [500, 900, 1400, 2000, 2800], [20, 20, 25, 30, 40], 25, 3, 1, (55, 170.0, 0.09, 0.0),
          "ProjectileBullet", "M2 heavy machine gun"),
    502: (5, 120, [600, 1000, 1500, 2200, 3000], [20, 25, 30, 35, 40], 25, 3, 2, (65, 170.0, 0.09, 0.0),
          "ProjectileBullet", "PKP heavy machine gun"),
    503: (5, 200, [800, 1300, 2000, 2800, 3600], [30, 40, 50, 60, 80], 30, 3, 3, (50, 180.0, 0.05, 0.0),
          "ProjectileBullet", "M134 gatling (four barrels)"),
    601: (6, 12, [600, 1000, 1500, 2200], [2, 3, 3, 4], 25, 3, 4, (40, 120.0, 0.70, 0.0),
          "ProjectileShotGun", "SPAS-12 shotgun (8 pellets a shot)"),
    701: (7, 4, [800, 1400, 2000, 3000], [1, 1, 1, 2], 35, 3, 5, (500, 40.0, 1.50, 5.0),
          "ProjectileRocketPlayer", "RPG rocket launcher with sight"),
    801: (8, 5, [700, 1200, 1800, 2600], [1, 1, 2, 2], 30, 3, 6, (420, 20.0, 1.20, 5.0),
          "ProjectileGrenade", "hand grenades (thrown, aimed)"),
    901: (9, 999, [], [], 0, 0, 0, (60, 170.0, 0.08, 0.0), "ProjectileBullet", "jeep 1 mounted machine gun"),
    902: (9, 999, [], [], 0, 0, 0, (220, 80.0, 0.60, 4.0), "ProjectileSecondJeep", "jeep 2 mounted cannon (explosive)"),
    903: (9, 999, [], [], 0, 0, 0, (90, 170.0, 0.12, 0.0), "ProjectileBullet", "jeep 3 mounted heavy gun"),
}
GUN_TYPE_NAMES = {1: "pistol", 2: "rifle", 3: "submachine gun", 4: "marksman / launcher", 5: "machine gun",
                  6: "shotgun", 7: "rocket launcher", 8: "grenade", 9: "jeep gun"}
SPECIAL_SIGHT = {304, 401, 701, 801}


def player_bullet(gun_id):
    return 1000 + gun_id


# ----------------------------------------------------------------------------- enemies

BANDS = [(1, 30), (31, 60), (61, 90)]
HP_BAND = [1.0, 1.5, 2.2]
ATTACK_BAND = [1.0, 1.25, 1.5]

# Infantry kinds, one per base id; level variants follow as id + 1 (levels 31-60) and id + 2 (61-90).
# base: (resources, type, AIType, maxHP, moveSpeed, standbyTime, readyAttackTime, attackType,
#        attackTypeParameter, kind, banded, (attack, speed, interval, range), description)
INFANTRY = {
    100: ("enemy0", 1, 1, 60, 3.0, 0.0, 0.0, 0, 0, 0, False, (10, 40.0, 1.0, 0.0), "tutorial rifleman"),
    101: ("enemy0", 1, 1, 100, 3.5, 0.0, 0.0, 0, 0, 1, True, (20, 60.0, 0.5, 0.0), "rifleman"),
    111: ("enemy0_1", 1, 1, 150, 3.2, 0.0, 0.0, 0, 0, 2, True, (25, 60.0, 0.45, 0.0), "heavy rifleman"),
    121: ("enemy0_2", 1, 1, 180, 4.0, 0.0, 0.0, 0, 0, 3, True, (30, 65.0, 0.4, 0.0), "elite assaulter"),
    131: ("enemy0_1", 1, 3, 130, 3.5, 2.5, 0.8, 0, 0, 4, True, (25, 60.0, 1.0, 0.0), "squad rifleman (square AI)"),
    141: ("enemy0_2", 1, 1, 1500, 4.5, 0.0, 0.0, 0, 0, 5, False, (25, 30.0, 0.8, 0.0),
          "escort gunman: never dies, escapes below boss1_maxHP_AI %"),
    201: ("enemy1", 2, 1, 90, 3.0, 0.0, 0.0, 0, 0, 6, True, (60, 120.0, 2.0, 0.0), "sniper"),
    211: ("enemy1_1", 2, 2, 110, 0.0, 3.0, 1.0, 1, 1, 7, True, (80, 120.0, 2.5, 0.0),
          "marksman (new AI, stands still, ragdoll death)"),
    221: ("enemy1_2", 2, 3, 120, 3.0, 3.0, 1.2, 0, 0, 8, True, (70, 120.0, 2.0, 0.0), "squad sniper (square AI)"),
    301: ("enemy2", 3, 1, 160, 3.0, 0.0, 0.0, 0, 0, 9, True, (12, 25.0, 0.15, 0.0), "flamethrower"),
    311: ("enemy2_1", 3, 1, 220, 2.8, 0.0, 0.0, 0, 0, 10, True, (15, 25.0, 0.15, 0.0), "heavy flamethrower"),
    321: ("enemy2_2", 3, 1, 180, 3.2, 0.0, 0.0, 0, 0, 11, True, (60, 15.0, 1.5, 3.0),
          "fire bomber (aimed fire bottles)"),
    401: ("enemy3", 4, 1, 120, 3.0, 0.0, 0.0, 0, 0, 12, True, (80, 25.0, 2.0, 3.0), "rocket soldier"),
    411: ("enemy3_1", 4, 2, 140, 0.0, 3.5, 1.2, 1, 1, 13, True, (100, 25.0, 2.5, 3.0),
          "rocket sentry (new AI, stands still, ragdoll death)"),
    421: ("enemy3_2", 4, 1, 170, 3.2, 0.0, 0.0, 0, 0, 14, True, (110, 28.0, 2.0, 3.0), "elite rocket soldier"),
    441: ("enemy3_1", 4, 2, 1200, 0.0, 2.5, 1.0, 1, 2, 15, False, (70, 28.0, 2.0, 3.0),
          "rocket commander (boss health bar; companion of boss 0)"),
}

# Vehicles and bosses: one row each, serving the whole cycle.
# id: (resources, type, maxHP, moveSpeed, standbyTime, readyAttackTime, attackType, attackTypeParameter, kind,
#      bullet id, (attack, speed, interval, range) or None when the bullet is shared, description)
VEHICLES = {
    501: ("jeep0", 5, 1500, 8.0, 2.0, 1.0, 2, 2, 20, 2501, (15, 70.0, 0.10, 0.0), "enemy jeep gunner, rides jeep 1"),
    502: ("jeep1", 5, 2000, 8.0, 2.0, 1.0, 2, 2, 21, 2502, (20, 70.0, 0.12, 0.0), "enemy jeep gunner, rides jeep 2"),
    503: ("jeep2", 5, 2600, 8.0, 2.0, 1.0, 2, 3, 22, 2503, (25, 70.0, 0.15, 0.0), "enemy jeep gunner, rides jeep 3"),
    601: ("car0", 6, 900, 7.0, 0.0, 0.0, 0, 0, 23, 2601, (0, 1.0, 1.0, 0.0), "transport car (drops passengers)"),
    701: ("car1", 7, 2200, 6.0, 3.0, 1.5, 0, 1, 24, 2701, (100, 20.0, 3.0, 3.0), "missile car"),
    801: ("copter0", 8, 1200, 10.0, 0.0, 0.0, 0, 0, 25, 2801, (0, 1.0, 1.0, 0.0),
          "transport helicopter (drops passengers turned -90 degrees)"),
    802: ("copter0", 8, 1400, 10.0, 0.0, 0.0, 0, 0, 26, 2802, (0, 1.0, 1.0, 0.0),
          "transport helicopter (drops passengers turned +90 degrees)"),
    901: ("copter1", 9, 3000, 6.0, 3.0, 1.5, 0, 2, 27, 2901, (120, 25.0, 2.5, 3.0), "gunship"),
}
BOSSES = {
    1001: ("boss0", 10, 4000, 3.5, 2.0, 0.8, 2, 3, 30, 4001, "boss 0: commando, gun bursts and thrown charges"),
    1002: ("boss0dog", 10, 5000, 6.0, 1.5, 0.6, 1, 5, 31, 4031, "boss 0's dog: charge balls and a gun"),
    1101: ("boss1", 11, 5500, 2.5, 2.5, 1.0, 2, 3, 32, 4011, "boss 1: walking machine, gun and rocket pods"),
    1201: ("boss2", 12, 8000, 5.0, 2.0, 1.0, 2, 3, 33, 4021, "boss 2: big flying machine, two phases"),
    1202: ("boss2_small", 12, 2500, 7.0, 2.5, 1.0, 2, 2, 34, 4021, "small flying machine (no entrance)"),
}
# Boss rows: index 0 boss 0, 1 boss 1, 2 boss 2, 3 the dog.
# (resources, Camera_control[7], Camera_position[6], bullet[2], HP_AI[2], effect)
BOSS_ROWS = [
    ("boss0", [6.0, 1.0, 5.0, 3.0, 3.0, 4.0, 3.0], [0.0, 2.5, 6.0, 0.0, 1.5, 0.0], [4001, 4002], [60, 30], 2.5),
    ("boss1", [7.0, 1.0, 6.0, 2.5, 3.0, 5.0, 3.5], [0.0, 4.0, 9.0, 0.0, 3.0, 0.0], [4011, 4012], [60, 20], 3.0),
    ("boss2", [6.5, 1.0, 5.5, 3.0, 3.0, 4.5, 2.5], [0.0, 3.0, 11.0, 0.0, 1.8, 0.0], [4021, 4022], [50, 25], 2.0),
    ("boss0dog", [4.5, 0.8, 3.8, 3.5, 3.5, 3.0, 2.0], [0.0, 1.2, 3.6, 0.0, 0.7, 0.0], [4031, 4032], [50, 25], 1.5),
]
BOSS_BULLETS = {
    4001: (5, 60.0, 0.12, 0.0, "boss 0 gun (Boss0_0)"),
    4002: (120, 15.0, 1.0, 4.0, "boss 0 charge and fire bottle throws (Boss0_1 / Boss0_2)"),
    4011: (5, 70.0, 0.10, 0.0, "boss 1 gun (Boss1_0)"),
    4012: (100, 18.0, 0.25, 3.0, "boss 1 rocket pods (Boss1_1)"),
    4021: (4, 70.0, 0.10, 0.0, "boss 2 main gun (Boss2_0, Boss2_3 for the small one)"),
    4022: (15, 50.0, 0.30, 0.0, "boss 2 second gun (Boss2_1)"),
    4031: (60, 20.0, 0.40, 3.0, "dog charge ball (Boss0_small0)"),
    4032: (15, 60.0, 0.20, 0.0, "dog gun (Boss0_small1)"),
}

# MonsterAI rows of common-AI enemies. kind: (type, per band (standbyTime1, readyAttackTime, attackTimes,
# attackIntervalTime, standbyTime2, standbyTime3), description). Ids: kind 1 -> 1..3, kind 2 -> 4..6, ...
AI_KINDS = {
    1: (1, [(2.5, 1.2, 3, 0.6, 3.0, 3.0), (2.0, 1.0, 3, 0.5, 2.5, 2.5), (1.6, 0.8, 4, 0.45, 2.0, 2.0)],
        "hold: idle, attack, idle again at the same point"),
    2: (2, [(2.2, 1.1, 3, 0.55, 2.8, 2.8), (1.8, 0.9, 3, 0.5, 2.3, 2.3), (1.4, 0.7, 4, 0.4, 1.8, 1.8)],
        "mobile: attacks and changes point on alternate rounds"),
    3: (3, [(2.0, 1.0, 2, 0.5, 2.5, 3.0), (1.6, 0.8, 3, 0.45, 2.0, 2.5), (1.2, 0.6, 3, 0.4, 1.6, 2.0)],
        "flanker: snipers and rocket men move after every attack"),
}
AI_TUTORIAL = 10  # its own kind 4, long waits, one row for the whole cycle


def ai_base_id(kind):
    return (kind - 1) * 3 + 1


# Level from which each kind may appear in ordinary waves.
INTRO = {101: 2, 201: 3, 401: 4, 301: 6, 111: 8, 211: 11, 311: 13, 411: 14, 121: 18, 321: 26, 421: 28}
SQUARE_INTRO = {131: 15, 221: 24}
VEHICLE_INTRO = {601: 9, 801: 12, 701: 16, 901: 22, 802: 33}
PASSENGERS = [101, 111, 121, 201, 301, 311, 401]  # common-AI kinds that can ride a transport

BOSS_LEVELS = {5, 10, 20, 30, 35, 40, 50, 60, 65, 70, 80, 90}
JEEP_LEVELS = {7, 17, 27, 37, 47, 57, 67, 77, 87}
ENEMY_JEEP_LEVELS = {19, 25, 31, 43, 49, 55, 61, 73, 79, 85}
ESCORT_LEVELS = {15, 45, 75}           # 141 in an ordinary wave (snow blocks)
COMMANDER_LEVELS = {34, 64}            # 441 in an ordinary wave (desert blocks)
SMALL_BOSS_LEVELS = {58, 88}           # 1202 in an ordinary wave (city blocks)
KEY_LEVELS = [3, 6, 9, 12, 15, 18, 21, 24, 28, 31, 34, 38]

ATTACK_POINTS_FOOT = 8
ATTACK_POINTS_ARENA = 6

# ----------------------------------------------------------------------------- scenes


def scene_id(t, n):
    return t * 100 + n


SCENES = []  # (id, resources, pointPrefabName, description)
for t in (1, 2, 3):
    for n in range(1, 7):
        SCENES.append((scene_id(t, n), "scene%d" % scene_id(t, n), "point%d" % scene_id(t, n),
                       "scene type %d foot segment %d (%d attack points)" % (t, n, ATTACK_POINTS_FOOT)))
    arena = scene_id(t, 10)
    SCENES.append((arena, "scene%d" % arena, "point%d" % arena,
                   "scene type %d boss arena (%d attack points%s)" %
                   (t, ATTACK_POINTS_ARENA, "; holds the Wall boss 1 breaks" if t == 2 else "")))
    for n in (20, 21):
        road = scene_id(t, n)
        SCENES.append((road, "scene%d" % road, "point%d" % road,
                       "scene type %d jeep road %d (%d attack points)" % (t, n - 19, ATTACK_POINTS_FOOT)))

# ----------------------------------------------------------------------------- level plan


def level_kind(level):
    if level in BOSS_LEVELS:
        return 3
    if level in JEEP_LEVELS:
        return 2
    return 1


def difficulty_level(level):
    # Row 91 serves 91, 181, ...: a mid-cycle mix (its enemies use the first band, scaled by health).
    return 45 if level == CYCLE + 1 else level


class Planner:
    def __init__(self, level):
        self.level = level
        self.diff = difficulty_level(level)
        self.rng = random.Random(SEED * 1000 + level)
        self.t = scene_type_of(level)

    def infantry_pool(self):
        return [k for k, first in INTRO.items() if first <= self.diff]

    def pick_infantry(self):
        pool = self.infantry_pool()
        # Newer kinds weigh more, so each block brings its recruits to the front.
        weights = [1.0 + max(0.0, 1.5 - (self.diff - INTRO[k]) / 20.0) for k in pool]
        return self.rng.choices(pool, weights)[0]

    def ai_for(self, monster_id):
        if monster_id == 100:
            return AI_TUTORIAL, AI_TUTORIAL
        if monster_id in INFANTRY and INFANTRY[monster_id][2] == 1:
            d = self.diff
            options = [1] if d < 10 else [1, 1, 4] if d < 30 else [1, 4, 7] if d < 60 else [4, 7, 7]
            a1 = self.rng.choice(options)
            return a1, {1: 4, 4: 7, 7: 7}[a1]
        return 1, 1

    def entry(self, monster_id, time, point, passengers=None):
        a1, a2 = self.ai_for(monster_id)
        e = {"id": monster_id, "time": time, "pointNum": point, "aiIndex1": a1, "aiIndex2": a2}
        if passengers is not None:
            e["passengers"] = passengers
        return e

    def passengers(self):
        n = 2 + (1 if self.diff >= 40 else 0) + (1 if self.diff >= 70 else 0)
        pool = [k for k in PASSENGERS if INTRO[k] <= self.diff]
        out = []
        for i in range(n):
            pid = self.rng.choice(pool)
            a1, a2 = self.ai_for(pid)
            out.append({"id": pid, "pointNum": self.rng.randrange(ATTACK_POINTS_FOOT), "aiIndex1": a1, "aiIndex2": a2})
        return out

    def vehicle(self, jeep_level):
        pool = [v for v, first in VEHICLE_INTRO.items() if first <= self.diff]
        if not pool:
            return None
        chance = (0.5 if jeep_level else 0.3) + self.diff / 300.0
        if self.rng.random() >= chance:
            return None
        return self.rng.choice(pool)

    def ordinary_wave(self, points, jeep_level=False):
        d = self.diff
        count = max(2, 2 + d // 15 + self.rng.choice([-1, 0, 0, 1]))
        if jeep_level:
            count = max(2, count - 1)
        entries = []
        time = 0
        offset = self.rng.randrange(points)
        for i in range(count):
            mid = self.pick_infantry()
            if jeep_level and mid in (301, 311, 321):  # flames do not reach a passing jeep
                mid = 101
            entries.append(self.entry(mid, time, (offset + i) % points))
            time += self.rng.choice([2, 3, 3, 4])
        v = self.vehicle(jeep_level)
        if v is not None:
            passengers = self.passengers() if VEHICLES[v][1] in (6, 8) else None
            entries.insert(min(len(entries), 1 + self.rng.randrange(2)), self.entry(v, 0, 0, passengers))
            retime(entries, self.rng)
        # Every wave holds a soldier or a flamethrower: keys ride on them (any level from 42 on may be a key level).
        if not any(monster_type(e["id"]) in (1, 3) for e in entries):
            entries[0] = self.entry(101, entries[0]["time"], entries[0]["pointNum"])
        return entries

    def square_wave(self):
        count = 3 + self.diff // 30 + self.rng.choice([0, 1])
        kinds = [131] + ([221] if self.diff >= SQUARE_INTRO[221] else [])
        entries = []
        for i in range(count):
            mid = kinds[i % len(kinds)] if i > 0 else 131
            entries.append(self.entry(mid, 0, i % ATTACK_POINTS_FOOT))
        return entries


def retime(entries, rng):
    t = 0
    for e in entries:
        e["time"] = t
        t += rng.choice([2, 3, 3, 4])


def monster_type(mid):
    if mid in INFANTRY:
        return INFANTRY[mid][1]
    if mid in VEHICLES:
        return VEHICLES[mid][1]
    return BOSSES[mid][1]


def segments_for(level, count, t):
    start = (level * 5) % 6
    return [scene_id(t, (start + i) % 6 + 1) for i in range(count)]


def plan_level(level):
    """Returns (waves, notes): waves is a list of dicts with scene, square, entries."""
    p = Planner(level)
    t = p.t
    kind = level_kind(level)
    waves = []

    if level == 1:
        seg = scene_id(1, 1)
        waves.append({"scene": seg, "square": False, "entries": [p.entry(100, 0, 2)]})
        waves.append({"scene": seg, "square": False, "entries": [p.entry(100, 0, 1), p.entry(100, 4, 5)]})
        return waves

    d = p.diff
    if kind == 2:
        segs = [scene_id(t, 20), scene_id(t, 21)]
        per_seg = 2 if d < 50 else 3
        for seg in segs:
            for _ in range(per_seg):
                waves.append({"scene": seg, "square": False, "entries": p.ordinary_wave(ATTACK_POINTS_FOOT, True)})
        return waves

    if kind == 3:
        nfoot = 2 if d < 40 else 3
    else:
        nfoot = 2 if d <= 12 else 3 if d <= 55 else (4 if d % 3 == 0 else 3)
    segs = segments_for(level, nfoot, t)
    max_waves = 8 if kind == 3 else 9
    for si, seg in enumerate(segs):
        two = p.rng.random() < min(0.8, d / 80.0)
        n = 2 if two else 1
        for wi in range(n):
            if len(waves) >= max_waves:
                break
            square = (kind == 1 and d >= SQUARE_INTRO[131] and level % 3 == 0 and si == 1 and wi == 0)
            if square:
                waves.append({"scene": seg, "square": True, "entries": p.square_wave()})
            else:
                waves.append({"scene": seg, "square": False, "entries": p.ordinary_wave(ATTACK_POINTS_FOOT)})

    # Special guests of ordinary waves go into the middle of the level.
    mid_wave = waves[len(waves) // 2] if not waves[len(waves) // 2]["square"] else waves[0]
    if level in ENEMY_JEEP_LEVELS:
        mid_wave["entries"].insert(1, p.entry(500 + t, 0, 0))
        retime(mid_wave["entries"], p.rng)
    if level in ESCORT_LEVELS:
        mid_wave["entries"].append(p.entry(141, 0, 0))
        retime(mid_wave["entries"], p.rng)
    if level in COMMANDER_LEVELS:
        mid_wave["entries"].append(p.entry(441, 0, 0))
        retime(mid_wave["entries"], p.rng)
    if level in SMALL_BOSS_LEVELS:
        waves[-1]["entries"].append(p.entry(1202, 0, 0))
        retime(waves[-1]["entries"], p.rng)

    if kind == 3:
        arena = scene_id(t, 10)
        if level % 30 == 5:
            boss = [p.entry(1002, 0, 0)]
            if d > 30:
                boss += [p.entry(101, 5, 1), p.entry(401, 9, 3)]
        elif t == 1:
            boss = [p.entry(1001, 0, 0), p.entry(441, 6, 0), p.entry(111, 10, 2)]
        elif t == 2:
            boss = [p.entry(1101, 0, 0), p.entry(141, 6, 0), p.entry(111, 10, 2)]
        else:
            boss = [p.entry(1201, 0, 0), p.entry(121, 8, 1)]
            if level >= 60:
                boss += [p.entry(1202, 4, 0), p.entry(1202, 12, 0)]
        # the arena wave always carries a soldier or a flamethrower for the key rule
        if not any(monster_type(e["id"]) in (1, 3) for e in boss):
            boss.append(p.entry(101, 12, 2))
        waves.append({"scene": arena, "square": False, "entries": boss})
    return waves


def remaining_enemy(level, waves, i):
    """Enemies that may live on when the next wave shares the segment; always fewer than the wave
    brings (transports do not count, their passengers do), so no wave ends the moment it spawns."""
    if level == 1 or i + 1 >= len(waves) or waves[i + 1]["scene"] != waves[i]["scene"]:
        return 0
    counted = sum(1 for e in waves[i]["entries"] if monster_type(e["id"]) not in (6, 8))
    return max(0, min(2 if difficulty_level(level) >= 40 else 1, counted - 1))


def reward_of(level):
    if level == 1:
        return 100
    if level == CYCLE + 1:
        return 900
    base = 80 + 8 * level
    factor = {1: 1.0, 2: 1.3, 3: 1.8}[level_kind(level)]
    return round10(base * factor)


# ----------------------------------------------------------------------------- unlocks, supplies, global

UNLOCK_LEVEL = [(3, 301), (6, 102), (10, 601), (14, 302), (19, 201), (24, 701), (29, 501), (34, 202), (39, 304),
                (43, 801), (47, 503)]
UNLOCK_VIDEO = [(2, 2), (5, 103), (8, 3), (12, 303), (15, 4), (18, 203), (20, 5), (25, 401), (35, 6), (45, 502),
                (55, 7), (65, 305), (75, 8), (85, 9)]
UNLOCK_CHEST = [(1, 202), (2, 4), (3, 401), (4, 305), (5, 6), (6, 502), (7, 8), (8, 503), (9, 9), (10, 304)]

GUN_SUPPLY_WEIGHTS = {
    101: (10, 10, 8, 6, 4), 102: (10, 10, 8, 6, 4), 103: (8, 8, 6, 5, 4), 201: (10, 10, 8, 6, 4),
    202: (10, 10, 8, 6, 4), 203: (8, 8, 8, 6, 4),
    301: (12, 12, 10, 8, 6), 302: (12, 12, 10, 8, 6), 303: (8, 8, 8, 6, 5), 304: (8, 8, 8, 6, 5),
    305: (8, 8, 8, 6, 5), 401: (8, 8, 8, 6, 5), 501: (10, 10, 10, 8, 6), 502: (10, 10, 10, 8, 6),
    503: (8, 8, 8, 6, 5), 601: (10, 10, 10, 8, 6), 701: (8, 8, 8, 6, 5), 801: (8, 8, 8, 6, 5),
}
OTHER_SUPPLIES = [  # (type, content, weights, description)
    (2, 20, (0, 20, 25, 25, 20), "health +20 %"),
    (2, 50, (0, 10, 20, 30, 35), "health +50 %"),
    (2, 100, (0, 2, 8, 20, 40), "health +100 %"),
    (3, 1, (15, 15, 12, 8, 5), "helmet"),
    (3, 2, (10, 10, 10, 8, 5), "armour"),
    (4, 100, (25, 20, 15, 10, 5), "coins (50, 75 or 100 by chance)"),
]

GLOBAL = [
    ("role_moveSpeed", "float", 6.0, "running speed of the soldier (the table key)"),
    ("role_MaxHP", "int", 1000, "player health on foot"),
    ("roleCar_MaxHP", "int", 1500, "player health in jeep levels"),
    ("roleCar_moveSpeed", "float", 8.0, "jeep speed (not read)"),
    ("roleCar_bullet", "int", 1901, "jeep bullet (not read)"),
    ("explosiveBarrel_range", "float", 5.0, "barrel blast radius"),
    ("explosiveBarrel_damage", "float", 300.0, "barrel blast damage"),
    ("shopVideo_money", "int", 250, "coins of a shop video (not read)"),
    ("shopPlayer_unlock", "int[]", [500, 500, 500], "role prices per page (not read)"),
    ("key_level", "int[]", KEY_LEVELS, "levels below 42 that award a key"),
    ("camera_range", "float[]", [-20.0, 15.0, -45.0, 45.0], "aim limits: min pitch, max pitch, min yaw, max yaw"),
    ("jeepCamera_range", "float[]", [-20.0, 12.0, -70.0, 70.0], "aim limits in jeep levels"),
    ("boss1_maxHP_AI", "int", 50, "health % below which the escort gunman 141 escapes"),
    ("copter_Interval", "float", 1.0, "seconds between helicopter passengers"),
    ("boss0_burn_damage", "int", 15, "damage of each burn of boss 0's fire"),
    ("boss0_burn_interval", "float", 0.5, "seconds between burns"),
    ("obstacle_reward", "float[]", [0.3, 0.1], "coin drop chance of broken cover below level 6 / from level 6"),
    ("vehicle_maxHP_AI", "int[]", [60, 30], "health % of the two damage stages of armed vehicles"),
    ("monster_HP_times", "int", 10, "cap on the cycles that raise enemy health"),
    ("monster_HP_rate", "float", 0.2, "enemy health added per completed cycle"),
    ("gun_AimTime", "float", 1.2, "aim time of the special-sight guns 304, 401, 701 and 801"),
]

# ----------------------------------------------------------------------------- build


def build(alternative):
    """Rows of every table; alternative=True gives the A/B arm 1 versions of the three switchable tables."""
    hp_factor = 0.85 if alternative else 1.0
    enemy_attack_factor = 0.9 if alternative else 1.0
    reward_factor = 1.2 if alternative else 1.0

    bullets = []
    for gid in sorted(GUNS):
        a, s, i, r = GUNS[gid][7]
        bullets.append((player_bullet(gid), a, s, i, r))
    monsters = []
    for base in sorted(INFANTRY):
        res, typ, ai, hp, spd, stand, ready, atype, apara, kind, banded, (a, s, i, r), _ = INFANTRY[base]
        bands = range(3) if banded else [None]
        for b in bands:
            mid = base + (b if b is not None else 0)
            lo, hi = BANDS[b] if b is not None else (1, CYCLE)
            hpm = HP_BAND[b] if b is not None else 1.0
            atm = ATTACK_BAND[b] if b is not None else 1.0
            bullet = 2000 + mid
            monsters.append((mid, res, typ, ai, bullet, round10(hp * hpm * hp_factor), spd, stand, ready, atype, apara,
                             kind, lo, hi))
            bullets.append((bullet, max(1, int(round(a * atm * enemy_attack_factor))), s, i, r))
    for vid in sorted(VEHICLES):
        res, typ, hp, spd, stand, ready, atype, apara, kind, bullet, (a, s, i, r), _ = VEHICLES[vid]
        monsters.append((vid, res, typ, 0, bullet, round10(hp * hp_factor), spd, stand, ready, atype, apara, kind, 1,
                         CYCLE))
        bullets.append((bullet, int(round(a * enemy_attack_factor)), s, i, r))
    for bid in sorted(BOSSES):
        res, typ, hp, spd, stand, ready, atype, apara, kind, bullet, _ = BOSSES[bid]
        monsters.append((bid, res, typ, 0, bullet, round10(hp * hp_factor), spd, stand, ready, atype, apara, kind, 1,
                         CYCLE))
    for bid in sorted(BOSS_BULLETS):
        a, s, i, r, _ = BOSS_BULLETS[bid]
        bullets.append((bid, int(round(a * enemy_attack_factor)), s, i, r))
    bullets.sort(key=lambda row: row[0])

    levels = []
    plans = {}
    wave_rows = []
    for level in range(1, CYCLE + 2):
        waves = plan_level(level)
        plans[level] = waves
        ids = []
        for i, w in enumerate(waves):
            wid = level * 10 + i + 1
            assert i < 9, level
            prefab = "wave%d%s" % (wid, "_f" if w["square"] else "")
            w["id"] = wid
            w["prefab"] = prefab
            w["remainingEnemy"] = remaining_enemy(level, waves, i)
            wave_rows.append((wid, w["scene"], prefab, w["remainingEnemy"]))
            ids.append(wid)
        levels.append((level, scene_type_of(level), level_kind(level), round10(reward_of(level) * reward_factor), ids))

    return {"bullets": bullets, "monsters": monsters, "levels": levels, "plans": plans, "waves": wave_rows}


def write_all():
    os.makedirs(DATA_DIR, exist_ok=True)
    main = build(False)
    alt = build(True)

    boss_cols = [("id", "int", "boss index - 1"), ("resources", "string", "template"),
                 ("Camera_control", "float[]", "all$in$out$inSpeed$outSpeed$waveTime$inPlaneTime"),
                 ("Camera_position", "float[]", "view position x$y$z then look x$y$z"),
                 ("bullet", "int[]", "main$second bullet"), ("HP_AI", "int[]", "health % stages"),
                 ("effect", "float", "wall break time")]
    write_table("Boss", boss_cols, [(i,) + row for i, row in enumerate(BOSS_ROWS)])

    bullet_cols = [("id", "int", "bullet id"), ("attack", "int", "damage"), ("speed", "float", "speed"),
                   ("interval", "float", "seconds between shots"), ("range", "float", "blast or reach radius")]
    write_table("Bullet", bullet_cols, main["bullets"])
    write_table("Bullet1", bullet_cols, alt["bullets"])

    level_cols = [("id", "int", "level in the cycle (91 = later cycles)"), ("sceneType", "int", "1 desert 2 snow 3 city"),
                  ("type", "int", "1 foot 2 jeep 3 boss"), ("reward", "int", "coins"), ("wave", "int[]", "wave ids")]
    write_table("GameLevel", level_cols, main["levels"])
    write_table("GameLevel1", level_cols, alt["levels"])

    write_table("Global", [(g[0], g[1], g[3].replace(",", ";")) for g in GLOBAL], [tuple(g[2] for g in GLOBAL)])

    gun_cols = [("id", "int", "gun id"), ("type", "int", "weapon kind"), ("bullet", "int", "bullet id"),
                ("bulletNum", "int", "bullets at level 0"), ("upgradeCost", "int[]", "coins per upgrade"),
                ("addBulletNum", "int[]", "bullets per upgrade"), ("coolingTime", "int", "recharge seconds"),
                ("shopTag", "int", "shop group"), ("shopTagSort", "int", "place in group")]
    gun_rows = []
    for gid in sorted(GUNS):
        typ, num, cost, add, cool, tag, sort, _, _, _ = GUNS[gid]
        gun_rows.append((gid, typ, player_bullet(gid), num, cost, add, cool, tag, sort))
    write_table("Gun", gun_cols, gun_rows)

    monster_cols = [("id", "int", "monster id"), ("resources", "string", "template"), ("type", "int", "E_EnemyType"),
                    ("AIType", "int", "1 common 2 new 3 square"), ("bullet", "int", "bullet id"),
                    ("maxHP", "int", "health"), ("moveSpeed", "float", "speed"), ("standbyTime", "float", "idle"),
                    ("readyAttackTime", "float", "wind-up"), ("attackType", "int", "1 shots 2 burst"),
                    ("attackTypeParameter", "int", "shots or seconds"), ("kind", "int", "scaling family"),
                    ("min", "int", "first level"), ("max", "int", "last level")]
    write_table("Monster", monster_cols, main["monsters"])
    write_table("Monster1", monster_cols, alt["monsters"])

    ai_cols = [("id", "int", "AI row"), ("type", "int", "1 hold 2 mobile 3 flanker"),
               ("standbyTime1", "float", "first wait"), ("readyAttackTime", "float", "wind-up"),
               ("attackTimes", "int", "shots"), ("attackIntervalTime", "float", "between shots"),
               ("standbyTime2", "float", "later wait"), ("standbyTime3", "float", "alternate wait"),
               ("kind", "int", "scaling family"), ("min", "int", "first level"), ("max", "int", "last level")]
    ai_rows = []
    for kind in sorted(AI_KINDS):
        typ, bands, _ = AI_KINDS[kind]
        for b, (s1, ready, times, interval, s2, s3) in enumerate(bands):
            lo, hi = BANDS[b]
            ai_rows.append((ai_base_id(kind) + b, typ, s1, ready, times, interval, s2, s3, kind, lo, hi))
    ai_rows.append((AI_TUTORIAL, 1, 4.0, 2.0, 2, 1.0, 5.0, 5.0, 4, 1, CYCLE))
    write_table("MonsterAI", ai_cols, ai_rows)

    write_table("Player", [("id", "int", "role id"), ("resources", "string", "model template"),
                           ("shopTag", "int", "shop page"), ("shopTagSort", "int", "place on page"),
                           ("shopScale", "float", "preview scale")], [r[:5] for r in ROLES])

    write_table("Scenes", [("id", "int", "segment id"), ("resources", "string", "Scene/ template"),
                           ("pointPrefabName", "string", "Point/ template")], [s[:3] for s in SCENES])

    supply_rows = []
    sid = 1
    for gid in sorted(GUN_SUPPLY_WEIGHTS):
        supply_rows.append((sid, 1, gid) + GUN_SUPPLY_WEIGHTS[gid])
        sid += 1
    for typ, content, weights, _ in OTHER_SUPPLIES:
        supply_rows.append((sid, typ, content) + weights)
        sid += 1
    write_table("Supply", [("id", "int", "supply id"), ("type", "int", "1 gun 2 health 3 protection 4 coins"),
                           ("content", "int", "gun / percent / piece"), ("HP1", "int", "weight above 99 %"),
                           ("HP2", "int", "weight from 75 %"), ("HP3", "int", "weight from 50 %"),
                           ("HP4", "int", "weight from 25 %"), ("HP5", "int", "weight below 25 %")], supply_rows)

    write_table("UnlockChest", [("unlockChest", "int", "chest opening"), ("reward", "int", "role or gun")],
                UNLOCK_CHEST)
    write_table("UnlockLevel", [("level", "int", "level"), ("reward", "int", "gun given")], UNLOCK_LEVEL)
    write_table("UnlockVideo", [("level", "int", "level won"), ("reward", "int", "role or gun offered")],
                UNLOCK_VIDEO)
    write_table("Wave", [("id", "int", "wave id"), ("sceneId", "int", "segment"),
                         ("wavePrefabName", "string", "Wave/ template"),
                         ("remainingEnemy", "int", "may live on")], main["waves"])

    check(main)
    write_plan(main)
    write_readme(main, supply_rows)


# ----------------------------------------------------------------------------- checks


def check(data):
    """The rules the game relies on; the C++ test checks the same on the written tables."""
    monsters = {m[0]: m for m in data["monsters"]}
    seen = {}  # monster id -> levels it appears in
    for level, waves in data["plans"].items():
        segs = []
        for w in waves:
            if not segs or segs[-1] != w["scene"]:
                segs.append(w["scene"])
            for e in w["entries"]:
                seen.setdefault(e["id"], set()).add(level)
                for pgr in e.get("passengers", []):
                    seen.setdefault(pgr["id"], set()).add(level)
        assert len(segs) <= 4, (level, segs)
        if level > 1:
            assert any(monster_type(e["id"]) in (1, 3) for w in waves for e in w["entries"]), level
        if level_kind(level) == 3:
            assert waves[-1]["scene"] != waves[-2]["scene"], level  # the boss wave opens its own segment
        if level_kind(level) == 2:
            assert not any(monster_type(e["id"]) == 5 for w in waves for e in w["entries"]), level
    for mid, row in monsters.items():
        if row[12] != 1:
            continue  # level variants are reached through scaling
        assert mid in seen, "monster %d never appears" % mid
    # every banded kind is met in each third of the cycle, so each variant row is used
    for base, row in INFANTRY.items():
        if not row[10]:
            continue
        for b, (lo, hi) in enumerate(BANDS):
            if not any(lo <= lv <= hi for lv in seen[base]):
                sys.exit("kind %d never appears in levels %d-%d" % (base, lo, hi))
    for jeep in (901, 902, 903):
        assert any(level_kind(lv) == 2 and 900 + scene_type_of(lv) == jeep for lv in range(1, CYCLE + 1)), jeep


# ----------------------------------------------------------------------------- wave plan


def write_plan(data):
    plan = {"note": "Wave templates: one per wave, Wave/<prefab>. Each top-level entry is one child with an "
                    "EnemyData (id, time, pointNum, aiIndex1, aiIndex2); passengers are EnemyData children of their "
                    "vehicle's entry. Generated by tools/tables/gen_tables.py.",
            "waves": []}
    for level in range(1, CYCLE + 2):
        for w in data["plans"][level]:
            plan["waves"].append({"level": level, "wave": w["id"], "prefab": w["prefab"], "scene": w["scene"],
                                  "square": w["square"], "remainingEnemy": w["remainingEnemy"],
                                  "entries": w["entries"]})
    # One wave a line: diffs of the plan stay readable.
    lines = ["{", ' "note": %s,' % json.dumps(plan["note"]), ' "waves": [']
    for i, wave in enumerate(plan["waves"]):
        lines.append("  " + json.dumps(wave, separators=(",", ":")) + ("," if i + 1 < len(plan["waves"]) else ""))
    lines += [" ]", "}"]
    with open(PLAN_PATH, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# ----------------------------------------------------------------------------- catalogue


def describe_monster(mid):
    if mid in INFANTRY:
        return INFANTRY[mid][12]
    base = mid - mid % 10 + 1
    if base in INFANTRY and INFANTRY[base][10]:
        return INFANTRY[base][12] + " (levels %d-%d)" % BANDS[mid - base]
    if mid in VEHICLES:
        return VEHICLES[mid][11]
    return BOSSES[mid][10]


def short_entries(entries):
    counts = []
    for e in entries:
        label = str(e["id"])
        if "passengers" in e:
            label += "[" + "+".join(str(p["id"]) for p in e["passengers"]) + "]"
        counts.append(label)
    return " ".join(counts)


def write_readme(data, supply_rows):
    out = []
    w = out.append
    w("# Shipped content catalogue")
    w("")
    w("Generated by `tools/tables/gen_tables.py` together with the tables in `data/` and the wave plan")
    w("`tools/tables/wave_plan.json`; edit the generator, not the output. Templates made later must use the")
    w("names below so that every id the tables name finds its object.")
    w("")
    w("## UI art and templates")
    w("")
    w("The sprite atlases `UI/Atlas/<atlas>.png` + `.json` (`game`: panels, buttons, bars, frames, icons, theme")
    w("pictures `UI_zhuti_0<sceneType>`, portraits `shop_icon_ren<role id>`, the dialogs' `bullet_hole`, `glow`")
    w("and `switch_on`/`switch_off`; `new`: gun silhouettes `gun<gun id>_s` for every `Gun` row and")
    w("`reward_coins`, the win dialog's picture when the next reward gun is owned already (it must stay the last")
    w("entry of the dialog's `gunImage` list, which is the fallback); `icons`: the rich-text `<sprite=N>` sheet, bullet, supply bullet, coin in that order;")
    w("`menu`: the start menu's background; `shop`: the shop's stage and item frames, from `tools/ui/shop_art.py`) are drawn as SVG by `tools/ui/gen_ui_art.py` and rendered with")
    w("`rsvg-convert` (Debian's librsvg2-bin, needed only to regenerate). To change a sprite, either edit its")
    w("drawing function in that script, or put a hand-made SVG at `tools/ui/override/<atlas>/<sprite name>.svg`")
    w("(any size; the rectangle comes from its width and height), then run `python3 tools/ui/gen_ui_art.py` and")
    w("commit the atlas it rewrites. Every sprite's SVG source is kept in `tools/ui/svg/<atlas>/`. Keep the")
    w("names: code and templates ask for sprites by name, and a missing one draws magenta. Titles and numbers")
    w("use the display font (`\"font\": \"display\"` on a label: Bebas Neue from fonts-bebas-neue), body text")
    w("DejaVu Sans. The shell and its menus and items (`UI/Shell`, `UI/Menu/<E_MenuType>`, `UI/Item/...`) and")
    w("the dialogs (`UI/Dialog/DialogWin`, `DialogLose`, `DialogPause`, `DialogSetting`, and the questions")
    w("`DialogRate`, `DialogExit`, `DialogLikeGame`, `DialogThanks` with their `queryType`) come from")
    w("`tools/ui/gen_ui_templates.py`, the shop's (`UI/Menu/ShopMenu`) from `tools/ui/gen_shop_templates.py`;")
    w("edit those, not the JSON. The floating health bars `Misc/HpProgress*` come")
    w("from `tools/enemies/gen_enemies.py` (the boss bar `HpProgress1` has two layer colours under its fill). A")
    w("look at the HUD or the win dialog in a window: `build/tools/ui/hud_screenshot --play 90 --frames 1000")
    w("--out hud.png` (add `--win 300` for the win dialog, `--hurt 700` for the protection pips).")
    w("The boss templates `Enemy/boss*` and their clips come from `tools/enemies/gen_bosses.py`; a look at")
    w("a boss entrance: `build/tools/enemies/boss_screenshot --level 10 --at 3 --frames 3000 --out boss.png`.")
    w("")
    w("## Table files")
    w("")
    w("Fourteen tables under `data/`, each `data/<Table>.csv`: CR LF line ends, three header lines (column names,")
    w("kinds, notes), one record per later line, cells split at every comma with no quoting. List cells are")
    w("`none` or numbers joined by `$`. `Bullet`, `GameLevel` and `Monster` have alternatives `Bullet1.csv`,")
    w("`GameLevel1.csv`, `Monster1.csv` used when the host's A/B version is non-zero: the same ids and waves with")
    w("enemy health x0.85, enemy damage x0.9 and level rewards x1.2. `data/.gitattributes` keeps git from")
    w("touching the line ends (LF-only files would load as empty tables).")
    w("")
    w("## Id ranges")
    w("")
    w("| Range | Meaning |")
    w("|---|---|")
    w("| 1-9 | roles (`Player` table) |")
    w("| 101-299 | base guns (unlimited ammunition, equipped in the shop) |")
    w("| 300-899 | supply guns (limited bullets, offered by supply drops once owned) |")
    w("| 901-903 | jeep guns, type 9, gun of jeep 1-3 (900 + scene type in jeep levels) |")
    w("| 1000 + gun id | the player bullet of that gun (sound, hole pool and projectile pool by gun id) |")
    w("| 2000 + monster id | the bullet of that enemy row (hundreds digit = enemy type, so flame bullets are 23xx) |")
    w("| 4001-4032 | boss bullets |")
    w("| 100-499 | infantry monsters; base row id, level variants id + 1 (levels 31-60) and id + 2 (61-90) |")
    w("| 501-503, 601, 701, 801, 802, 901 | vehicles |")
    w("| 1001, 1002, 1101, 1201, 1202 | bosses |")
    w("| t01-t06, t10, t20, t21 (t = scene type) | scene segments |")
    w("| level x 10 + n | wave n of a level (row 91 uses 911...) |")
    w("")
    w("## Scene types")
    w("")
    for t, text in SCENE_TYPES.items():
        w("- %d: %s" % (t, text))
    w("")
    w("Levels 1-10 are type 1, 11-20 type 2, 21-30 type 3, and so on in blocks of ten; row 91 is type 1.")
    w("")
    w("## Roles (`Player`)")
    w("")
    w("Template `Player/<resources>`; shop page `shopTag` (three roles a page), slot `shopTagSort`.")
    w("")
    w("| id | resources | page | slot | scale | role |")
    w("|---|---|---|---|---|---|")
    for r in ROLES:
        w("| %d | %s | %d | %d | %s | %s |" % (r[0], r[1], r[2], r[3], fmt(r[4]), r[5]))
    w("")
    w("## Guns (`Gun`) and player bullets")
    w("")
    w("Templates per gun: `Gun/gun<id>`, `Projectile/ProjectileBullet<id>` (carrying the class below),")
    w("`Fx/Fx_Hole<id>` (all but types 7 and 8), `Fx/Fx_Fire<id>` (all but types 8 and 9). Base guns fill shop")
    w("tab 1 (group 1, slots 1-6); supply guns fill tab 2, page 1 = group 2, page 2 = group 3, six a page.")
    w("Special-sight guns (aimed over `gun_AimTime`): 304, 401, 701, 801.")
    w("The gun models (`tools/player/gen_player_content.py`) are primitives held in the soldier's right")
    w("hand: direct children \"Shoot\" (muzzle) and \"FireRoot\" (the muzzle flash goes there), the rocket")
    w("launcher's loaded rocket \"Qiang14_1\", four barrels on the gatling 503. Every owned gun also gets a")
    w("holder `Player/gunBase` (\"GunRoot\" with its \"Bone001\"): the aim turns it and the views follow it.")
    w("The same script places the camera rig (\"CameraRig\": one child per view with its \"pos\"/\"dir\" marks,")
    w("\"pos0\"..\"pos3\"/\"dir0\"..\"dir3\" for the win) and the view control \"ViewCtl\" in the game scene.")
    w("")
    w("| id | type | bullet | attack | speed | interval | range | bullets | projectile class | gun |")
    w("|---|---|---|---|---|---|---|---|---|---|")
    for gid in sorted(GUNS):
        typ, num, cost, add, cool, tag, sort, (a, s, i, r), cls, text = GUNS[gid]
        w("| %d | %d %s | %d | %d | %s | %s | %s | %d | %s | %s |" % (
            gid, typ, GUN_TYPE_NAMES[typ], player_bullet(gid), a, fmt(s), fmt(i), fmt(r), num, cls, text))
    w("")
    w("## Monsters (`Monster`)")
    w("")
    w("Template `Enemy/<resources>`; new-AI rows (AIType 2) also need `EnemyRagdoll/<resources>`. Level variants")
    w("share the base row's template and pool; only waves name base rows. Square-AI enemies and every vehicle,")
    w("boss and the escort 141 need a path (`pointArry`) in their wave entry: vehicles point 0 = where they work or")
    w("unload, point 1 = where transports leave; 141 point 0 = its escape point; bosses and square squads walk")
    w("between their points.")
    w("")
    w("| id | resources | type | AI | bullet | maxHP | levels | what |")
    w("|---|---|---|---|---|---|---|---|")
    for m in data["monsters"]:
        w("| %d | %s | %d | %d | %d | %d | %d-%d | %s |" % (m[0], m[1], m[2], m[3], m[4], m[5], m[12], m[13],
                                                          describe_monster(m[0])))
    w("")
    w("## Monster AI rows (`MonsterAI`)")
    w("")
    w("`aiIndex1` / `aiIndex2` of common-AI wave entries name the first row of a kind (1, 4, 7 or 10); the level")
    w("picks the row of its third of the cycle.")
    w("")
    for kind in sorted(AI_KINDS):
        w("- rows %d-%d (type %d): %s" % (ai_base_id(kind), ai_base_id(kind) + 2, AI_KINDS[kind][0],
                                         AI_KINDS[kind][2]))
    w("- row %d (type 1): the tutorial's slow rifleman" % AI_TUTORIAL)
    w("")
    w("## Bosses (`Boss`)")
    w("")
    w("The boss record of a level is its scene type - 1, or row 3 (the dog) when level mod 30 = 5.")
    w("")
    w("| row | resources | bullets | HP_AI | boss |")
    w("|---|---|---|---|---|")
    for i, row in enumerate(BOSS_ROWS):
        w("| %d | %s | %s | %s | %s |" % (i, row[0], fmt(row[3]), fmt(row[4]),
                                          ["boss 0 (1001)", "boss 1 (1101)", "boss 2 (1201, 1202)", "dog (1002)"][i]))
    w("")
    w("Boss bullets:")
    w("")
    for bid in sorted(BOSS_BULLETS):
        w("- %d: %s" % (bid, BOSS_BULLETS[bid][4]))
    w("")
    w("## Scene segments (`Scenes`)")
    w("")
    w("Templates `Scene/<resources>` and `Point/<pointPrefabName>` (children `attack`, `coverAttack`, `road`; the")
    w("first road point holds the supply drop `point`).")
    w("")
    w("`nav/<key>.navmesh`: each level's navigation mesh, baked by `build/tools/nav/bake_navmesh` and named")
    w("by a hash of the walkable pieces and build settings it comes from (levels with one layout share a")
    w("file). After changing a segment's ground or obstacles, run the tool again and commit its output;")
    w("`BakedNav` in the level tests fails until then. A level without its bake builds the mesh at set-up.")
    w("")
    w("Every segment holds breakable covers (`Cover`, two light pieces each) and explosive barrels")
    w("(`Explorer`) on the \"Interaction\" layer, the layer whose hits player fire passes on to what it hit;")
    w("boss arenas also hold the `Wall` the boss entrance breaks. The pieces stay kinematic until the break,")
    w("which gives each one step of a fixed explosion force, so they are kept at about a kilogram.")
    w("")
    w("| id | resources | points | segment |")
    w("|---|---|---|---|")
    for s in SCENES:
        w("| %d | %s | %s | %s |" % s)
    w("")
    w("## Supplies (`Supply`)")
    w("")
    w("| id | type | content | weights HP1-HP5 |")
    w("|---|---|---|---|")
    for row in supply_rows:
        w("| %d | %d | %d | %s |" % (row[0], row[1], row[2], " ".join(str(x) for x in row[3:])))
    w("")
    w("## Unlocks")
    w("")
    w("- `UnlockLevel` (level -> gun, the win dialog's progress bar): " +
      ", ".join("%d -> %d" % x for x in UNLOCK_LEVEL) + "; beyond 47 the milestones are the levels ending in 7.")
    w("- `UnlockVideo` (level won -> item of the video chest): " + ", ".join("%d -> %d" % x for x in UNLOCK_VIDEO) +
      "; other levels above 20 that are multiples of 10 offer coins.")
    w("- `UnlockChest` (card dialog count -> grand prize): " + ", ".join("%d -> %d" % x for x in UNLOCK_CHEST) + ".")
    w("- Gun 401 is both a video and a chest prize. Every role and gun can be won within the cycle.")
    w("")
    w("## Global")
    w("")
    for g in GLOBAL:
        w("- `%s` = %s: %s" % (g[0], fmt(g[2]), g[3]))
    w("")
    w("## Levels (`GameLevel`) and waves (`Wave`)")
    w("")
    w("Type 1 foot, 2 jeep (player gun 900 + scene type), 3 boss (the last wave opens the arena and waits for the")
    w("supply dialog). Level 1 is the tutorial. Key levels: %s, then every level from 42 whose last digit is 0, 2"
      " or 5. Waves list `prefab@segment: entries`, entries by monster id in spawn order, transport passengers in"
      " brackets; `_f` prefabs are square waves (all at once)." % ", ".join(map(str, KEY_LEVELS)))
    w("")
    w("| level | scene type | type | reward | waves |")
    w("|---|---|---|---|---|")
    for (level, st, typ, reward, ids) in data["levels"]:
        parts = ["%s@%d: %s" % (wv["prefab"], wv["scene"], short_entries(wv["entries"])) for wv in data["plans"][level]]
        w("| %d | %d | %d | %d | %s |" % (level, st, typ, reward, "<br>".join(parts)))
    w("")
    with open(README_PATH, "w", newline="\n") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    write_all()
    print("wrote tables to", DATA_DIR)
