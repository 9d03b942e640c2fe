"""The bosses' motions, one animation per clip their controllers play, keyed on the named parts
of the boss templates (the nodes the boss meshes hang on).

Writes resources/models/boss0_clips.glb (the armoured heavy), dog_clips.glb, mech_clips.glb
(the walking machine) and gunship_clips.glb: each file holds empties named and placed as the
template's parts under "body" (so a motion's paths read "body/legL" as the animator's tracks
do) and no mesh. Every clip keys every part of its boss, so no pose is left over from the
clip before. Angles are the game's Euler degrees (x pitch, y yaw, z roll), positions its
metres. Limbs turn about their hip or shoulder: the part's centre is moved round the pivot.
The clip lists (names, lengths, loops) are the ones tools/enemies/gen_bosses.py writes into
the controllers; tests compare the two.
Run from the repository root:
  blender -b --factory-startup --python tools/models/boss_clips.py
"""

import math
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import to_blender  # noqa: E402
from skeleton import engine_quaternion, to_blender_quaternion  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FPS = 30


def rotate(q, v):
    w, x, y, z = q
    # v' = q v q*, written out
    ix = w * v[0] + y * v[2] - z * v[1]
    iy = w * v[1] + z * v[0] - x * v[2]
    iz = w * v[2] + x * v[1] - y * v[0]
    iw = -x * v[0] - y * v[1] - z * v[2]
    return (ix * w + iw * -x + iy * -z - iz * -y,
            iy * w + iw * -y + iz * -x - ix * -z,
            iz * w + iw * -z + ix * -y - iy * -x)


def add(a, b):
    return tuple(p + q for p, q in zip(a, b))


def sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


# ------------------------------------------------------------------ the bosses' parts
# part: (rest place in "body", pivot it turns about). "body" itself turns about the ground.

HEAVY = {
    "body": ((0, 0, 0), (0, 0, 0)),
    "Bip001 Head": ((0, 2.25, 0), (0, 1.95, 0)),
    "armL": ((-0.6, 1.4, 0.1), (-0.6, 1.85, 0.1)),
    "armR": ((0.6, 1.4, 0.2), (0.6, 1.85, 0.2)),
    # The charge and the fire bottle sit in the left hand: they swing with the arm.
    "zhaYao_mod": ((-0.6, 0.95, 0.3), (-0.6, 1.85, 0.1)),
    "ranShaoPin_mod": ((-0.6, 0.95, 0.3), (-0.6, 1.85, 0.1)),
    "legs": ((0, 0.5, 0), (0, 1.0, 0)),
}
LEFT_HAND = ("armL", "zhaYao_mod", "ranShaoPin_mod")

DOG = {
    "body": ((0, 0, 0), (0, 0, 0)),
    "Bip001 Head": ((0, 1.05, 0.8), (0, 0.9, 0.55)),
    "harness": ((0, 1.05, -0.05), (0, 1.05, -0.05)),
    "leg0": ((-0.22, 0.25, 0.45), (-0.22, 0.5, 0.45)),
    "leg1": ((0.22, 0.25, 0.45), (0.22, 0.5, 0.45)),
    "leg2": ((-0.22, 0.25, -0.45), (-0.22, 0.5, -0.45)),
    "leg3": ((0.22, 0.25, -0.45), (0.22, 0.5, -0.45)),
}

MECH = {
    "body": ((0, 0, 0), (0, 0, 0)),
    "Boss02_JiJia": ((0, 3.3, 0), (0, 3.3, 0)),
    "cockpit": ((0, 3.6, 1.1), (0, 3.3, 0)),
    "podL": ((-1.2, 4.5, -0.2), (0, 3.3, 0)),
    "podR": ((1.2, 4.5, -0.2), (0, 3.3, 0)),
    "Boss2_paoL": ((-1.7, 3.4, 0.8), (0, 3.3, 0)),
    "Boss2_paoR": ((1.7, 3.4, 0.8), (0, 3.3, 0)),
    "legL": ((-0.9, 1.2, 0), (-0.9, 2.4, 0)),
    "legR": ((0.9, 1.2, 0), (0.9, 2.4, 0)),
    # A foot turns with its leg about the hip (it is planted at the leg's lower end).
    "footL": ((-0.9, 0.1, 0.2), (-0.9, 2.4, 0)),
    "footR": ((0.9, 0.1, 0.2), (0.9, 2.4, 0)),
}
# What rides on the hull moves with it: the hull's own turn and lift carry them.
HULL = ("Boss02_JiJia", "cockpit", "podL", "podR", "Boss2_paoL", "Boss2_paoR")

GUNSHIP = {"body": ((0, 0, 0), (0, 0, 0))}


def pose_of(parts, want):
    """Per part (position, euler) from a pose: want[part] = (euler, offset) or euler."""
    out = {}
    for name, (rest, pivot) in parts.items():
        euler, offset = (0, 0, 0), (0, 0, 0)
        if name in want:
            v = want[name]
            euler, offset = (v[0], v[1]) if len(v) == 2 and isinstance(v[0], tuple) else (v, (0, 0, 0))
        q = engine_quaternion(euler)
        at = add(add(pivot, rotate(q, sub(rest, pivot))), offset)
        out[name] = (at, euler)
    return out


def full(parts, want):
    """A pose's every part as (euler, offset)."""
    out = {}
    for name in parts:
        v = want.get(name, (0, 0, 0))
        out[name] = (v[0], v[1]) if len(v) == 2 and isinstance(v[0], tuple) else (v, (0, 0, 0))
    return out


def lerp(a, b, f):
    return tuple(p + (q - p) * f for p, q in zip(a, b))


def dense(parts, poses, most=30.0):
    """The key poses with poses in between wherever a part would turn more than `most`
    degrees from one key to the next (a blend between keys far apart turns the long way)."""
    out = [poses[0]]
    for (t0, a), (t1, b) in zip(poses, poses[1:]):
        fa, fb = full(parts, a), full(parts, b)
        turn = max(max(abs(p - q) for p, q in zip(fa[n][0], fb[n][0])) for n in parts)
        steps = max(1, math.ceil(turn / most))
        for i in range(1, steps + 1):
            f = i / steps
            out.append((t0 + (t1 - t0) * f, {n: (lerp(fa[n][0], fb[n][0], f), lerp(fa[n][1], fb[n][1], f)) for n in parts}))
    return out


def hull(want, euler, offset=(0, 0, 0)):
    for name in HULL:
        want[name] = (euler, offset)
    return want


def hand(want, euler):
    for name in LEFT_HAND:
        want[name] = euler
    return want


def loop(length, steps, fn):
    """Key poses of a loop: fn(phase in radians) -> want; the last equals the first."""
    return [(length * i / steps, fn(2 * math.pi * i / steps)) for i in range(steps + 1)]


s = math.sin
c = math.cos


# ------------------------------------------------------------------ the heavy
def heavy_breathe(amount):
    return lambda p: {"body": ((amount * 0.5 * s(p), 0, 0), (0, 0.03 * amount * (1 - c(p)), 0)),
                      "Bip001 Head": (-amount * s(p), 0, 0),
                      "armL": (0, 0, -amount * (1 - c(p))), "armR": (-30, 0, amount * (1 - c(p))),
                      **{n: (0, 0, -amount * (1 - c(p))) for n in LEFT_HAND[1:]}}


def heavy_walk(p):
    # A heavy man's stride: he rolls from foot to foot and the hips drop on each step.
    return hand({"body": ((6, 3 * s(p), 5 * s(p)), (0, -0.08 * abs(s(p)), 0)), "legs": (25 * s(p), 0, -4 * s(p)),
                 "armR": (-30 - 6 * s(p), 0, 0), "Bip001 Head": (-4, 0, -3 * s(p))}, (-25 * s(p), 0, -6))


HEAVY_CLIPS = {
    "birth": (2.4, [(0, {"body": ((-20, 0, 0), (0, 6, -4)), "legs": (-30, 0, 0), **hand({"armR": (-60, 0, 20)}, (-60, 0, -20))}),
                    (0.8, {"body": ((-20, 0, 0), (0, 6, -4)), "legs": (-30, 0, 0), **hand({"armR": (-60, 0, 20)}, (-60, 0, -20))}),
                    (1.3, {"body": ((-5, 0, 0), (0, 2, -1)), "legs": (-10, 0, 0), **hand({"armR": (-40, 0, 20)}, (-40, 0, -20))}),
                    (1.6, {"body": ((10, 0, 0), (0, -0.35, 0)), "legs": (15, 0, 0), **hand({"armR": (-20, 0, 10)}, (-20, 0, -10))}),
                    (2.0, {"body": ((4, 0, 0), (0, -0.1, 0)), "armR": (-30, 0, 0)}),
                    (2.4, {"armR": (-30, 0, 0)})]),
    "stand": (1.6, loop(1.6, 8, heavy_breathe(3))),
    "stand02": (1.2, loop(1.2, 6, heavy_breathe(5))),
    "idle01": (1.6, loop(1.6, 8, heavy_breathe(3))),
    "idle02": (1.2, loop(1.2, 6, heavy_breathe(5))),
    # The taunt: fists up, he shakes them and rocks side to side.
    "tiaoxin": (1.0, loop(1.0, 4, lambda p: hand({"body": ((0, 0, 10 * s(p)), (0, 0, 0)), "armR": (-150, 0, 15 * s(p)),
                                                  "Bip001 Head": (-10, 0, -6 * s(p))}, (-150, 0, 15 * s(p))))),
    # The throw: the left arm winds back, then hurls forward.
    "touzhi": (1.0, [(0, {"armR": (-30, 0, 0)}),
                     (0.3, hand({"body": ((-6, -10, 0), (0, 0, 0)), "armR": (-30, 0, 0)}, (30, 0, -10))),
                     (0.6, hand({"body": ((-12, -20, 0), (0, 0, 0)), "armR": (-30, 0, 0)}, (60, 0, -20))),
                     (0.75, hand({"body": ((0, 0, 0), (0, 0, 0)), "armR": (-30, 0, 0)}, (10, 0, -10))),
                     (0.9, hand({"body": ((14, 15, 0), (0, 0, 0.1)), "armR": (-30, 0, 0)}, (-50, 0, 0))),
                     (1.0, {"armR": (-30, 0, 0)})]),
    # The gun arm kicks up on every shot.
    "shooting": (0.2, [(0, {"armR": (-80, 0, 0)}), (0.1, {"armR": ((-90, 0, 0), (0, 0, -0.08)), "body": (-3, 0, 0)}),
                       (0.2, {"armR": (-80, 0, 0)})]),
    "attack01": (0.3, [(0, {"armR": (-80, 0, 0), **hand({}, (-60, 0, 0))}),
                       (0.15, {"armR": ((-92, 0, 0), (0, 0, -0.1)), "body": (-4, 0, 0), **hand({}, (-62, 0, 0))}),
                       (0.3, {"armR": (-80, 0, 0), **hand({}, (-60, 0, 0))})]),
    # The charge: he drops his shoulder and rushes in.
    "attack02": (0.9, [(0, {}), (0.2, hand({"body": ((8, 0, 0), (0, -0.1, 0)), "armR": (-20, 0, 20), "legs": (-10, 0, 0)}, (-10, 0, -20))),
                       (0.4, hand({"body": ((15, 0, 0), (0, -0.15, 0.3)), "armR": (-40, 0, 30), "legs": (15, 0, 0),
                                   "Bip001 Head": (-10, 0, 0)}, (-60, 0, -10))),
                       (0.65, hand({"body": ((8, 0, 0), (0, 0, 0.1)), "armR": (-30, 0, 10)}, (-30, 0, 0))),
                       (0.9, {})]),
    "run": (0.6, loop(0.6, 8, heavy_walk)),
    "hit01": (0.5, [(0, {"armR": (-30, 0, 0)}), (0.12, {"body": (-10, 0, 0), "Bip001 Head": (-15, 0, 0), "armR": (-10, 0, 10),
                                                     **hand({}, (10, 0, -15))}),
                    (0.5, {"armR": (-30, 0, 0)})]),
    # Brought to one knee.
    "hit02": (1.0, [(0, {}), (0.3, {"body": ((10, 0, 4), (0, -0.4, 0)), "legs": (-30, 0, 0)}),
                    (0.6, {"body": ((16, 0, 6), (0, -0.8, 0)), "legs": (-55, 0, 0), "Bip001 Head": (10, 0, 0),
                           **hand({}, (-20, 0, -10))}),
                    (1.0, {"body": ((20, 0, 8), (0, -1.0, 0)), "legs": (-80, 0, 0), "Bip001 Head": (15, 0, 0),
                           **hand({}, (-30, 0, -15))})]),
    # He falls on his back, arms thrown out.
    "die": (1.2, [(0, {}), (0.3, hand({"body": (-15, 0, 0), "Bip001 Head": (-15, 0, 0), "armR": (-40, 0, 30)}, (-40, 0, -30))),
                  (0.6, hand({"body": ((-45, 0, 0), (0, 0.05, 0)), "Bip001 Head": (-20, 0, 0), "armR": (-80, 0, 50),
                              "legs": (-15, 0, 0)}, (-80, 0, -50))),
                  (0.9, hand({"body": ((-75, 0, 0), (0, 0.15, 0)), "Bip001 Head": (-10, 0, 0), "armR": (-110, 0, 60),
                              "legs": (-10, 0, 0)}, (-110, 0, -60))),
                  (1.2, hand({"body": ((-85, 0, 0), (0, 0.3, 0)), "armR": (-120, 0, 70)}, (-120, 0, -70)))]),
}


# ------------------------------------------------------------------ the dog
def dog_trot(p):
    # Diagonal pairs swing together; the back bounces twice a stride.
    a, b = 35 * s(p), -35 * s(p)
    return {"body": ((2 * s(2 * p), 0, 0), (0, 0.05 * abs(s(p)), 0)), "leg0": (a, 0, 0), "leg3": (a, 0, 0),
            "leg1": (b, 0, 0), "leg2": (b, 0, 0), "Bip001 Head": (-5 * s(2 * p), 0, 0)}


def dog_pant(amount):
    return lambda p: {"body": (0, 0, 0), "Bip001 Head": (amount * s(p), 6 * s(p / 1), 0),
                      "harness": (0, 10 * s(p), 0)}


DOG_CLIPS = {
    "birth": (2.4, [(0, {"body": ((-20, 0, 0), (0, 6, -4)), "leg0": (-40, 0, 0), "leg1": (-40, 0, 0), "leg2": (40, 0, 0),
                         "leg3": (40, 0, 0)}),
                    (0.8, {"body": ((-20, 0, 0), (0, 6, -4)), "leg0": (-40, 0, 0), "leg1": (-40, 0, 0), "leg2": (40, 0, 0),
                           "leg3": (40, 0, 0)}),
                    (1.6, {"body": ((10, 0, 0), (0, -0.15, 0)), "leg0": (-20, 0, 0), "leg1": (-20, 0, 0), "leg2": (20, 0, 0),
                           "leg3": (20, 0, 0), "Bip001 Head": (15, 0, 0)}),
                    (2.0, {"body": ((3, 0, 0), (0, 0, 0))}), (2.4, {})]),
    "stand": (1.6, loop(1.6, 8, dog_pant(4))),
    "stand02": (1.2, loop(1.2, 6, dog_pant(8))),
    "idle01": (1.6, loop(1.6, 8, dog_pant(4))),
    "idle02": (1.2, loop(1.2, 6, dog_pant(8))),
    # Growling: head low, front braced, the turret swings.
    "tiaoxin": (1.0, loop(1.0, 4, lambda p: {"body": ((8, 0, 0), (0, -0.08, 0)), "Bip001 Head": (15, 12 * s(p), 0),
                                               "leg0": (-15, 0, -8), "leg1": (-15, 0, 8), "harness": (0, 30 * s(p), 0)})),
    "touzhi": (1.0, [(0, {}), (0.5, {"body": ((-12, 0, 0), (0, 0.05, 0)), "Bip001 Head": (-20, 0, 0)}),
                     (0.8, {"body": ((8, 0, 0), (0, 0, 0.1)), "Bip001 Head": (10, 0, 0)}), (1.0, {})]),
    # The turret on its back kicks with each shot.
    "shooting": (0.2, [(0, {}), (0.1, {"harness": ((-8, 0, 0), (0, 0, -0.08)), "body": (-2, 0, 0)}), (0.2, {})]),
    "attack01": (0.3, [(0, {}), (0.15, {"harness": ((-10, 0, 0), (0, 0, -0.1)), "body": (-3, 0, 0),
                                        "Bip001 Head": (-6, 0, 0)}), (0.3, {})]),
    # The lunge: it crouches, springs forward, snaps.
    "attack02": (0.9, [(0, {}), (0.25, {"body": ((10, 0, 0), (0, -0.12, 0)), "leg0": (-20, 0, 0), "leg1": (-20, 0, 0),
                                        "leg2": (30, 0, 0), "leg3": (30, 0, 0)}),
                       (0.45, {"body": ((-15, 0, 0), (0, 0.35, 0.6)), "leg0": (-45, 0, 0), "leg1": (-45, 0, 0),
                               "leg2": (40, 0, 0), "leg3": (40, 0, 0), "Bip001 Head": (-15, 0, 0)}),
                       (0.65, {"body": ((10, 0, 0), (0, 0, 0.4)), "Bip001 Head": (25, 0, 0)}), (0.9, {})]),
    "run": (0.6, loop(0.6, 8, dog_trot)),
    "hit01": (0.5, [(0, {}), (0.12, {"body": ((-6, 0, -8), (0, 0, -0.1)), "Bip001 Head": (-20, 15, 0)}), (0.5, {})]),
    "hit02": (1.0, [(0, {}), (0.4, {"body": ((12, 0, 0), (0, -0.2, 0)), "leg0": (-40, 0, 0), "leg1": (-40, 0, 0),
                                    "Bip001 Head": (20, 0, 0)}),
                    (1.0, {"body": ((15, 0, 0), (0, -0.25, 0)), "leg0": (-60, 0, 0), "leg1": (-60, 0, 0),
                           "Bip001 Head": (25, 0, 0)})]),
}


def dog_side(roll, lift, legs):
    # On its side: the body rolls about the torso's long axis, then drops onto the ground.
    q = engine_quaternion((0, 0, roll))
    centre = (0, 0.75, 0)
    at = add(sub(centre, rotate(q, centre)), (0, lift, 0))
    return {"body": ((0, 0, roll), at), "leg0": (legs, 0, 0), "leg1": (legs, 0, 0), "leg2": (-legs, 0, 0),
            "leg3": (-legs, 0, 0), "Bip001 Head": (-10 * legs / 30, 0, 0)}


DOG_CLIPS["die"] = (1.2, [(0, {}), (0.3, dog_side(25, -0.05, 10)), (0.6, dog_side(55, -0.22, 25)),
                          (0.9, dog_side(85, -0.36, 35)), (1.2, dog_side(88, -0.4, 30))])


# ------------------------------------------------------------------ the walking machine
def mech_sway(amount):
    return lambda p: hull({"body": (0, 0, 0), "legL": (0, 0, 0)}, (amount * 0.5 * s(p), amount * s(p), amount * 0.4 * c(p)),
                          (0, 0.04 * amount * s(p), 0))


def mech_stride(p):
    # Legs swing opposite; the hull drops as a foot lands and rocks toward the planted leg.
    a = 22 * s(p)
    return hull({"body": ((0, 0, 0), (0, -0.15 * abs(s(p)), 0)), "legL": (-a, 0, 0), "footL": (-a, 0, 0),
                 "legR": (a, 0, 0), "footR": (a, 0, 0)}, (3, 4 * s(p), 4 * s(p)))


def cannons(l_back, r_back, kick=0):
    want = hull({}, (-kick, 0, 0))
    want["Boss2_paoL"] = ((-kick, 0, 0), (0, 0, -l_back))
    want["Boss2_paoR"] = ((-kick, 0, 0), (0, 0, -r_back))
    return want


def mech_knees(t):
    # The collapse: the hull sinks, the legs buckle forward under it, feet sliding out.
    drop, legs, lean = 1.25 * t, -62 * t, 14 * t
    return hull({"body": (0, 0, 0), "legL": ((legs, 0, -4 * t), (0, -drop, 0)), "footL": ((legs, 0, -4 * t), (0, -drop, 0)),
                 "legR": ((legs, 0, 4 * t), (0, -drop, 0)), "footR": ((legs, 0, 4 * t), (0, -drop, 0))},
                (lean, 0, 6 * t), (0, -drop, 0))


MECH_CLIPS = {
    # It lands heavily: drops in, the legs take the blow, the hull sinks and rises.
    "birth": (2.4, [(0, {"body": ((-20, 0, 0), (0, 6, -4))}), (0.8, {"body": ((-20, 0, 0), (0, 6, -4))}),
                    (1.6, hull({"body": (0, 0, 0), "legL": (-15, 0, -5), "footL": (-15, 0, -5), "legR": (-15, 0, 5),
                                "footR": (-15, 0, 5)}, (10, 0, 0), (0, -0.5, 0))),
                    (2.0, hull({}, (3, 0, 0), (0, -0.1, 0))), (2.4, {})]),
    "stand": (1.6, loop(1.6, 8, mech_sway(1.5))),
    "stand02": (1.2, loop(1.2, 6, mech_sway(2.5))),
    "idle01": (1.6, loop(1.6, 8, mech_sway(1.5))),
    "idle02": (1.2, loop(1.2, 6, mech_sway(2.5))),
    "tiaoxin": (1.0, loop(1.0, 4, lambda p: hull({}, (-5, 20 * s(p), 0), (0, 0.1, 0)))),
    "touzhi": (1.0, [(0, {}), (0.5, hull({}, (-10, 0, 0), (0, 0.1, 0))), (0.8, hull({}, (8, 0, 0))), (1.0, {})]),
    # The cannons fire in turn, each kicking back into the hull.
    "shooting": (0.2, [(0, cannons(0, 0)), (0.05, cannons(0.35, 0, 2)), (0.1, cannons(0, 0)), (0.15, cannons(0, 0.35, 2)),
                       (0.2, cannons(0, 0))]),
    "attack01": (0.3, [(0, cannons(0, 0)), (0.07, cannons(0.4, 0, 3)), (0.15, cannons(0, 0)), (0.22, cannons(0, 0.4, 3)),
                       (0.3, cannons(0, 0))]),
    # The pods' salvo: the hull rears back as the rockets leave.
    "attack02": (0.9, [(0, {}), (0.4, hull({"legL": (8, 0, 0), "footL": (8, 0, 0), "legR": (8, 0, 0), "footR": (8, 0, 0)},
                                          (-12, 0, 0), (0, 0.1, -0.2))),
                       (0.6, hull({}, (-6, 0, 0))), (0.9, {})]),
    "run": (0.6, loop(0.6, 8, mech_stride)),
    "hit01": (0.5, [(0, {}), (0.12, hull({}, (-6, 8, 5), (0, 0.1, -0.1))), (0.5, {})]),
    "hit02": (1.0, [(0, {}), (0.5, mech_knees(0.4)), (1.0, mech_knees(0.6))]),
    "die": (1.2, [(0, {}), (0.3, mech_knees(0.3)), (0.6, mech_knees(0.65)), (0.9, mech_knees(0.95)), (1.2, mech_knees(1.0))]),
}


# ------------------------------------------------------------------ the gunship
def hover(amount, tilt=0):
    return lambda p: {"body": ((2 * s(p), 0, tilt * s(p)), (0, amount * (1 - c(p)) / 2, 0))}


GUNSHIP_CLIPS = {
    # It comes down out of the sky, nose up as it brakes.
    "birth": (3.0, [(0, {"body": ((15, 0, 0), (0, 14, -10))}), (0.8, {"body": ((5, 0, 0), (0, 8, -6))}),
                    (1.6, {"body": ((-5, 0, 0), (0, 3, -2.5))}), (2.4, {"body": ((-5, 0, 0), (0, 0, 0))}),
                    (3.0, {})]),
    "idle01": (2.0, loop(2.0, 8, hover(0.3))),
    # Damaged: it wallows and rolls.
    "idle02": (1.0, loop(1.0, 6, hover(0.2, 6))),
    "stand": (2.0, loop(2.0, 8, hover(0.3))),
    "run": (2.0, loop(2.0, 8, lambda p: {"body": ((8, 0, 2 * s(p)), (0, 0.1 * (1 - c(p)) / 2, 0))})),
    "stand02": (2.0, loop(2.0, 8, hover(0.3))),
    "tiaoxin": (2.0, loop(2.0, 8, lambda p: {"body": ((2 * s(p), 12 * s(p), 4 * s(p)), (0, 0.15 * (1 - c(p)), 0))})),
    "touzhi": (2.0, loop(2.0, 8, hover(0.3))),
    "shooting": (2.0, loop(2.0, 8, hover(0.3))),
    # The chin gun's burst rocks the nose up.
    "attack01": (0.3, [(0, {}), (0.1, {"body": ((-3, 0, 0), (0, 0.03, -0.06))}), (0.3, {})]),
    "attack02": (0.3, [(0, {"body": (0, 0, -6)}), (0.1, {"body": ((-3, 0, 0), (0, 0.03, -0.06))}),
                       (0.15, {"body": (-2, 0, 6)}), (0.3, {"body": (0, 0, -6)})]),
    # Hit hard: it spins half round and rights itself.
    "hit01": (2.0, [(0, {}), (0.3, {"body": ((5, 20, 25), (0, -0.3, 0))}), (0.8, {"body": ((-5, 30, -20), (0, -0.5, 0))}),
                    (1.4, {"body": ((0, 10, 10), (0, -0.2, 0))}), (2.0, {})]),
    "hit02": (1.0, [(0, {}), (0.5, {"body": (0, 0, 10)}), (1.0, {"body": (0, 0, 20)})]),
    "die": (1.5, [(0, {}), (0.5, {"body": ((10, 20, 15), (0, -1, 0))}), (1.0, {"body": ((20, 40, 30), (0, -3, 0))}),
                  (1.5, {"body": ((30, 60, 40), (0, -6, 0))})]),
}

BOSSES = {"boss0_clips": (HEAVY, HEAVY_CLIPS), "dog_clips": (DOG, DOG_CLIPS), "mech_clips": (MECH, MECH_CLIPS),
          "gunship_clips": (GUNSHIP, GUNSHIP_CLIPS)}


def build(parts, clips):
    scene = bpy.context.scene
    scene.render.fps = FPS
    objects = {}
    for name, (rest, _) in parts.items():
        ob = bpy.data.objects.new(name, None)
        scene.collection.objects.link(ob)
        if name != "body":
            ob.parent = objects["body"]
        ob.location = to_blender(rest)
        ob.rotation_mode = "QUATERNION"
        ob.animation_data_create()
        objects[name] = ob
    for clip, (length, poses) in clips.items():
        assert poses[0][0] == 0 and abs(poses[-1][0] - length) < 1e-6, clip + ": poses must span the clip"
        keyed = [(t, pose_of(parts, want)) for t, want in dense(parts, poses)]
        for name, ob in objects.items():
            action = bpy.data.actions.new(clip + "." + name)
            ob.animation_data.action = action
            for t, pose in keyed:
                at, euler = pose[name]
                ob.location = to_blender(at)
                ob.rotation_quaternion = to_blender_quaternion(engine_quaternion(euler))
                ob.keyframe_insert("location", frame=t * FPS)
                ob.keyframe_insert("rotation_quaternion", frame=t * FPS)
            for fc in action.fcurves:
                for k in fc.keyframe_points:
                    k.interpolation = "LINEAR"
            track = ob.animation_data.nla_tracks.new()
            track.name = clip
            track.strips.new(action.name, 0, action)
            ob.animation_data.action = None
    for name, ob in objects.items():
        ob.location = to_blender(parts[name][0])
        ob.rotation_quaternion = (1, 0, 0, 0)


def main():
    for stem, (parts, clips) in BOSSES.items():
        lowpoly.reset_scene()
        build(parts, clips)
        path = os.path.join(ROOT, "resources", "models", stem + ".glb")
        bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_yup=True, export_materials="NONE",
                                  export_animations=True, export_nla_strips=True, export_force_sampling=False,
                                  export_optimize_animation_size=False, export_extras=False, export_cameras=False,
                                  export_lights=False)
        print("wrote", path)


main()
