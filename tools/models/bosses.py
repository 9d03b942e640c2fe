"""The bosses: the heavy soldier, his robot dog, the walking machine and the flying gunship.

Run headless from the repository root:
  blender -b --factory-startup --python tools/models/bosses.py
Writes resources/models/bosses.glb. Every mesh has its real size and is centred on the
template node that carries it (tools/enemies/gen_bosses.py lays the nodes out; the boss
classes look the named ones up), so the templates keep their hit boxes and named parts and
only the looks change; tools/models/apply_boss_models.py points the templates at these
meshes. Tinted faces (alpha 1) take the template's colour: cloth, hull and chassis paint;
armour, glass, lights and metal keep their own.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import Part  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "models", "bosses.glb")

PAINT = (1.0, 1.0, 1.0)  # tinted: takes the template's colour
PAINT_SHADE = (0.75, 0.75, 0.75)
ARMOUR = (0.3, 0.32, 0.3)
ARMOUR_EDGE = (0.42, 0.44, 0.42)
DARK = (0.08, 0.08, 0.09)
METAL = (0.22, 0.23, 0.25)
STEEL = (0.45, 0.46, 0.48)
GLASS = (0.12, 0.2, 0.26)
EYE = (1.0, 0.18, 0.08)  # glowing sensors: a boss is marked by its red eyes
LIGHT = (1.0, 0.85, 0.45)
HAZARD = (0.95, 0.7, 0.1)
SCORCH = (0.1, 0.08, 0.07)
EMBER = (0.95, 0.35, 0.05)
SKIN = (0.78, 0.6, 0.46)
BELT = (0.18, 0.14, 0.1)
BOOT = (0.1, 0.09, 0.08)

# ---------------------------------------------------------------- the first boss: a heavy soldier
# About 2.4 m tall. Parts sit on the template's nodes: torso at 1.45, vest 1.5 (0.1 forward),
# head 2.25, arms at 1.4 (0.6 out), legs at 0.5 (sole at 0).


def boss0_torso():
    p = Part("boss0_torso")
    p.box((0, 0.17, 0), (0.84, 0.56, 0.48), PAINT, 1, taper=(1.08, 1.0))  # chest
    p.box((0, -0.25, 0), (0.66, 0.36, 0.42), PAINT, 1, taper=(1.2, 1.1))  # belly
    p.box((0, -0.45, 0), (0.74, 0.1, 0.46), BELT)
    for x in (-0.22, 0.0, 0.22):
        p.box((x, -0.42, 0.24), (0.14, 0.14, 0.08), PAINT_SHADE, 1)  # pouches
    p.cylinder((0, 0.5, 0), 0.13, 0.16, SKIN, sides=8)  # neck
    return p


def boss0_armour():
    # Heavy plates over the chest and back, a raised collar and shoulder guards.
    p = Part("boss0_armour")
    p.box((0, 0.06, 0.17), (0.86, 0.62, 0.14), ARMOUR, taper=(0.9, 1.0))
    p.box((0, 0.06, 0.245), (0.5, 0.34, 0.04), ARMOUR_EDGE)
    p.box((0, -0.25, 0.15), (0.62, 0.16, 0.1), ARMOUR)  # belly plate
    p.box((0, 0.06, -0.37), (0.84, 0.64, 0.12), ARMOUR)
    p.box((0, 0.36, -0.05), (0.62, 0.14, 0.56), ARMOUR_EDGE, taper=(0.85, 0.85))  # collar
    for x in (-1, 1):
        p.ball((x * 0.5, 0.3, -0.08), (0.28, 0.2, 0.3), ARMOUR, segments=8, rings=3, cut=-0.2)
        p.box((x * 0.58, 0.14, -0.08), (0.12, 0.14, 0.5), ARMOUR_EDGE)
        p.box((x * 0.3, 0.02, 0.26), (0.1, 0.28, 0.05), HAZARD)  # warning stripes on the plate
    p.box((0, -0.1, -0.48), (0.5, 0.5, 0.16), METAL)  # power pack
    for x in (-0.15, 0.15):
        p.cylinder((x, 0.25, -0.48), 0.05, 0.3, DARK, sides=6)
    return p


def boss0_head():
    # A closed helmet with a red visor slit: the face is never seen.
    p = Part("boss0_head")
    p.ball((0, 0.02, 0), (0.23, 0.24, 0.24), ARMOUR, segments=10, rings=5)
    p.box((0, 0.03, 0.2), (0.32, 0.08, 0.08), DARK)
    p.box((0, 0.03, 0.225), (0.26, 0.04, 0.05), EYE)
    p.box((0, -0.13, 0.15), (0.28, 0.14, 0.16), ARMOUR, taper=(0.8, 0.8))  # jaw guard
    p.box((0, -0.14, 0.235), (0.12, 0.03, 0.02), DARK)  # breathing grille
    for x in (-0.23, 0.23):
        p.cylinder((x, 0.0, 0.0), 0.07, 0.05, METAL, axis="x", sides=8)
    return p


def boss0_crest():
    # On the head's top: a ridge plate and an antenna.
    p = Part("boss0_crest")
    p.box((0, 0.0, -0.02), (0.08, 0.06, 0.36), ARMOUR_EDGE)
    p.cylinder((0.12, 0.12, -0.12), 0.012, 0.3, DARK, sides=4)
    return p


def boss0_arm():
    # Shoulder at the top (+0.45), the fist at the bottom.
    p = Part("boss0_arm")
    p.cylinder((0, 0.22, 0), 0.13, 0.42, PAINT, 1, sides=8, radius2=0.14)
    p.box((0, 0.0, 0), (0.3, 0.12, 0.3), ARMOUR_EDGE)  # elbow guard
    p.cylinder((0, -0.2, 0), 0.14, 0.32, ARMOUR, sides=8, radius2=0.12)  # gauntlet
    p.box((0, -0.41, 0.02), (0.2, 0.14, 0.2), DARK)
    return p


def boss0_minigun():
    # Along +z, its six barrels ending at +0.45 (the template's muzzle is just ahead).
    p = Part("boss0_minigun")
    p.box((0, 0, -0.2), (0.26, 0.28, 0.5), METAL)
    p.box((0, -0.2, -0.22), (0.2, 0.16, 0.3), (0.3, 0.32, 0.22))  # ammo box
    for k in range(6):
        a = 2 * math.pi * k / 6
        p.cylinder((0.08 * math.cos(a), 0.08 * math.sin(a), 0.2), 0.028, 0.5, DARK, axis="z", sides=5)
    p.cylinder((0, 0, 0.1), 0.13, 0.05, STEEL, axis="z", sides=8)
    p.cylinder((0, 0, 0.4), 0.12, 0.04, STEEL, axis="z", sides=8)
    p.box((0, 0.17, -0.25), (0.05, 0.08, 0.3), DARK)  # carry handle
    return p


def boss0_charge():
    # The satchel charge: three red sticks, tape and a detonator.
    p = Part("boss0_charge")
    for x in (-0.06, 0.0, 0.06):
        p.cylinder((x, 0, 0), 0.03, 0.22, (0.75, 0.12, 0.08), sides=6)
    p.box((0, 0.04, 0), (0.18, 0.03, 0.07), (0.2, 0.2, 0.18))
    p.box((0, -0.04, 0), (0.18, 0.03, 0.07), (0.2, 0.2, 0.18))
    p.box((0, 0.0, 0.05), (0.08, 0.06, 0.03), DARK)
    p.box((0.0, 0.0, 0.067), (0.02, 0.02, 0.01), EYE)
    return p


def boss0_bottle():
    # The fire bottle: green glass, a neck and a burning rag.
    p = Part("boss0_bottle")
    p.cylinder((0, -0.03, 0), 0.055, 0.14, (0.2, 0.42, 0.2), sides=8)
    p.cylinder((0, 0.07, 0), 0.02, 0.07, (0.2, 0.42, 0.2), sides=6, radius2=0.015)
    p.box((0, 0.12, 0), (0.04, 0.06, 0.03), EMBER, taper=(0.3, 0.3))
    return p


def boss0_legs():
    # Both legs and the hips in one piece; the soles stand at -0.5 (the ground).
    p = Part("boss0_legs")
    p.box((0, 0.42, 0), (0.72, 0.2, 0.44), PAINT, 1)
    p.box((0, 0.42, 0.2), (0.4, 0.22, 0.08), ARMOUR)  # groin plate
    for x in (-0.2, 0.2):
        p.cylinder((x, 0.18, 0), 0.15, 0.42, PAINT, 1, sides=8, radius2=0.16)
        p.box((x * 1.45, 0.22, 0), (0.08, 0.3, 0.28), ARMOUR_EDGE)  # thigh plates
        p.box((x, -0.03, 0.12), (0.22, 0.16, 0.1), ARMOUR)  # knee pads
        p.cylinder((x, -0.2, 0), 0.13, 0.34, ARMOUR, sides=8, radius2=0.14)  # shin guards
        p.box((x, -0.43, 0.06), (0.24, 0.14, 0.42), BOOT, taper=(1.0, 0.8))
        p.box((x, -0.49, 0.06), (0.25, 0.03, 0.43), DARK)
    return p


# ---------------------------------------------------------------- the dog: a four-legged robot
# Chassis at 0.75, head at 1.05 (0.8 forward) with the snout 0.3 ahead of it, a gun turret on
# its back (the "weapon" child fires from 1.2 up, 0.6 forward), legs at the corners from 0.5
# down to the ground.


def dog_body():
    p = Part("dog_body")
    p.box((0, 0, 0), (0.56, 0.46, 1.2), PAINT, 1, taper=(0.85, 0.92))
    p.box((0, 0.05, 0.55), (0.5, 0.4, 0.2), PAINT_SHADE, 1, taper=(0.85, 0.8))  # chest
    for x in (-0.14, 0.14):
        p.box((x, -0.02, 0.655), (0.1, 0.08, 0.02), LIGHT)  # chest lamps
    p.box((0, 0.12, 0.655), (0.2, 0.04, 0.02), HAZARD)
    for z in (-0.36, -0.12, 0.12, 0.36):
        p.box((0, 0.25, z), (0.44, 0.06, 0.18), ARMOUR)  # back plates
    for x in (-0.29, 0.29):
        p.box((x, -0.02, 0), (0.04, 0.22, 0.8), ARMOUR_EDGE)
        for z in (-0.25, 0.0, 0.25):
            p.box((x * 1.06, -0.02, z), (0.02, 0.04, 0.14), EMBER)  # heat vents
        for z in (-0.45, 0.45):
            p.cylinder((x, -0.15, z), 0.1, 0.08, METAL, axis="x", sides=8)  # hip joints
    p.box((0, -0.22, 0), (0.4, 0.08, 0.9), METAL)  # belly
    p.cylinder((0.15, 0.45, -0.5), 0.015, 0.5, DARK, sides=4)  # whip antenna
    p.box((0.15, 0.71, -0.5), (0.04, 0.04, 0.04), EYE)
    return p


def dog_head():
    p = Part("dog_head")
    p.box((0, 0.02, -0.02), (0.36, 0.3, 0.42), PAINT, 1, taper=(0.85, 0.8))
    p.box((0, 0.07, 0.19), (0.3, 0.08, 0.05), DARK)
    p.box((0, 0.07, 0.215), (0.26, 0.035, 0.02), EYE)  # visor
    for x in (-0.12, 0.12):
        p.box((x, 0.23, -0.1), (0.06, 0.18, 0.14), ARMOUR, taper=(0.4, 0.4))  # ears
    p.box((0, -0.13, 0.02), (0.26, 0.08, 0.34), METAL)  # jaw
    p.cylinder((0, -0.05, -0.25), 0.1, 0.12, METAL, axis="z", sides=8)  # neck joint
    return p


def dog_snout():
    # The muzzle with the ball gun in its mouth, pointing ahead.
    p = Part("dog_snout")
    p.box((0, 0.02, -0.02), (0.22, 0.16, 0.3), PAINT_SHADE, 1, taper=(0.8, 0.8))
    p.cylinder((0, -0.02, 0.14), 0.055, 0.16, DARK, axis="z", sides=8)
    p.cylinder((0, -0.02, 0.22), 0.07, 0.03, EMBER, axis="z", sides=8)
    return p


def dog_turret():
    # On the back: a saddle, a swivel and a twin gun whose muzzles end where the weapon fires.
    p = Part("dog_turret")
    p.box((0, 0.0, 0), (0.5, 0.08, 0.6), ARMOUR)
    p.cylinder((0, 0.07, 0.05), 0.13, 0.08, METAL, sides=8)
    p.box((0, 0.16, 0.1), (0.26, 0.14, 0.32), ARMOUR_EDGE, taper=(0.85, 0.9))
    for x in (-0.06, 0.06):
        p.cylinder((x, 0.16, 0.45), 0.03, 0.5, DARK, axis="z", sides=6)
    p.box((0.16, 0.16, 0.05), (0.08, 0.1, 0.2), (0.3, 0.32, 0.22))  # ammo
    return p


def dog_leg(name, rear):
    # Hip at +0.25, paw at -0.25; the knee bends back on the front legs, forward on the rear.
    p = Part(name)
    k = 0.07 if rear else -0.07
    p.box((0, 0.13, k / 2), (0.13, 0.28, 0.13), PAINT, 1, pitch=(-16 if rear else 16))
    p.cylinder((0, -0.01, k), 0.07, 0.15, METAL, axis="x", sides=8)  # knee
    p.box((0, -0.12, k / 2), (0.1, 0.24, 0.1), ARMOUR, pitch=(12 if rear else -12))
    p.box((0, -0.23, 0.03), (0.15, 0.05, 0.2), DARK, taper=(1.0, 0.8))  # paw
    return p


# ---------------------------------------------------------------- the walking machine
# Hull at 3.3 (2.6 x 1.8 x 2.2), the cockpit glass at 3.6 on its front (1.1 forward), the
# cannons on its sides (1.7 out, 3.4 up, 0.8 forward), the rocket pods on its shoulders
# (1.2 out, 4.5 up), the legs at 0.9 out from the ground to 2.4, the feet on the ground.


def mech_hull():
    p = Part("mech_hull")
    p.box((0, 0.05, 0), (2.2, 1.3, 1.9), PAINT, 1, taper=(0.9, 0.85))
    p.box((0, 0.1, 0.92), (1.6, 1.0, 0.2), PAINT_SHADE, 1, taper=(0.85, 1.0), pitch=-12)  # chest slab
    for x in (-1, 1):
        p.box((x * 1.1, 0.15, 0.1), (0.5, 0.9, 1.3), PAINT_SHADE, 1, taper=(0.85, 0.9))  # shoulders
        # The cannon sockets: torn, scorched metal that the cannons cover until they are shot off.
        p.box((x * 1.42, 0.1, 0.8), (0.16, 0.44, 0.44), SCORCH)
        p.box((x * 1.48, 0.18, 0.72), (0.08, 0.1, 0.12), EMBER)
        p.box((x * 1.47, -0.04, 0.9), (0.1, 0.12, 0.08), (0.5, 0.5, 0.5), pitch=30)
        p.box((x * 0.55, 0.35, 1.04), (0.22, 0.12, 0.06), LIGHT)  # lamps
        p.box((x * 0.78, -0.25, 0.97), (0.18, 0.36, 0.05), HAZARD, pitch=-12)
    p.box((0, -0.95, 0), (1.5, 0.4, 1.1), METAL)  # hips
    p.cylinder((0, -1.0, 0), 0.25, 1.9, DARK, axis="x", sides=8)  # hip axle
    p.box((0, 0.05, -1.15), (1.3, 1.0, 0.5), METAL)  # reactor pack
    for x in (-0.4, 0.4):
        p.cylinder((x, 0.75, -1.15), 0.12, 0.6, DARK, sides=8)  # exhausts
        p.cylinder((x, 1.07, -1.15), 0.14, 0.05, SCORCH, sides=8)
    for z in (-0.3, 0.0, 0.3):
        p.box((0, 0.75, z), (1.2, 0.05, 0.12), ARMOUR)  # roof vents
    return p


def mech_cockpit():
    p = Part("mech_cockpit")
    p.box((0, 0, 0), (1.2, 0.5, 0.26), ARMOUR, taper=(0.9, 0.6))
    p.box((0, 0.02, 0.11), (1.0, 0.32, 0.1), GLASS, taper=(0.9, 0.6))
    p.box((0, 0.02, 0.16), (0.06, 0.32, 0.04), ARMOUR_EDGE)
    p.box((0, -0.22, 0.12), (0.3, 0.08, 0.06), EYE)  # the gun sight
    return p


def mech_cannon():
    # Upright along +z: an armoured housing with a long barrel and its muzzle brake.
    p = Part("mech_cannon")
    p.box((0, 0, 0.05), (0.66, 0.74, 1.5), PAINT_SHADE, 1, taper=(0.9, 0.9))
    p.box((0, 0.4, -0.05), (0.44, 0.1, 1.1), ARMOUR)  # top plate
    p.cylinder((0, 0.05, 0.9), 0.26, 0.3, METAL, axis="z", sides=8)  # mantlet
    p.cylinder((0, 0.05, 1.6), 0.13, 1.3, DARK, axis="z", sides=8)
    p.cylinder((0, 0.05, 2.2), 0.2, 0.25, METAL, axis="z", sides=8)  # muzzle brake
    p.cylinder((0, -0.22, 1.2), 0.06, 0.6, DARK, axis="z", sides=6)  # coaxial gun
    p.box((0, -0.2, 0.82), (0.2, 0.05, 0.02), HAZARD)
    p.cylinder((0, 0.5, -0.3), 0.1, 0.44, STEEL, axis="x", sides=6)  # ammo feed
    return p


def mech_pod():
    # A six-tube rocket box on the shoulder, the tubes facing forward.
    p = Part("mech_pod")
    p.box((0, 0, 0), (0.8, 0.56, 1.0), PAINT, 1)
    p.box((0, -0.33, -0.1), (0.3, 0.12, 0.5), METAL)  # mount
    for x in (-0.22, 0.0, 0.22):
        for y in (-0.12, 0.12):
            p.cylinder((x, y, 0.49), 0.08, 0.04, DARK, axis="z", sides=6)
            p.cylinder((x, y, 0.5), 0.04, 0.03, EYE, axis="z", sides=5)
    p.box((0, 0.29, 0), (0.7, 0.03, 0.8), HAZARD)
    return p


def mech_leg():
    # Hip at the top (+1.2), the ankle at the bottom (-1.1); the knee juts forward.
    p = Part("mech_leg")
    p.cylinder((0, 1.05, 0), 0.32, 0.5, DARK, axis="x", sides=8)  # hip joint
    p.box((0, 0.6, 0.08), (0.6, 1.0, 0.7), PAINT, 1, taper=(0.85, 0.8), pitch=12)  # thigh
    p.box((0, 0.05, 0.32), (0.54, 0.42, 0.36), ARMOUR, taper=(0.8, 0.7))  # knee guard
    p.cylinder((0, 0.05, 0.05), 0.24, 0.56, DARK, axis="x", sides=8)  # knee joint
    p.box((0, -0.5, 0.0), (0.5, 1.0, 0.6), PAINT_SHADE, 1, taper=(1.15, 1.2))  # shin
    for x in (-0.2, 0.2):
        p.cylinder((x, -0.45, -0.36), 0.05, 0.9, STEEL, sides=6)  # pistons
    p.box((0, -0.3, 0.31), (0.3, 0.1, 0.02), HAZARD)
    p.cylinder((0, -1.05, 0), 0.2, 0.5, DARK, axis="x", sides=8)  # ankle
    return p


def mech_foot():
    p = Part("mech_foot")
    p.box((0, 0.0, -0.05), (0.8, 0.2, 0.9), METAL, taper=(0.9, 0.9))
    for x in (-0.22, 0.22):
        p.box((x, -0.02, 0.5), (0.3, 0.16, 0.36), ARMOUR, taper=(0.8, 0.6))  # toes
    p.box((0, -0.02, -0.55), (0.34, 0.14, 0.24), ARMOUR, taper=(0.8, 0.6))  # heel
    p.box((0, 0.13, -0.05), (0.4, 0.08, 0.5), DARK)
    return p


# ---------------------------------------------------------------- the flying gunship
# Hull at the model's origin (3 x 1.3 x 5.5), canopy on top at the front, the tail boom
# behind, two ducted rotors on stub wings 2.4 out, the chin gun under the nose.


def gunship_hull():
    p = Part("gunship_hull")
    p.box((0, 0, 0.1), (1.9, 1.15, 4.0), PAINT, 1, taper=(0.75, 0.85))
    p.box((0, -0.12, 2.45), (1.5, 0.8, 0.9), PAINT, 1, taper=(0.6, 0.5))  # nose
    p.box((0, -0.55, 0.3), (1.4, 0.2, 3.4), ARMOUR)  # armoured belly
    p.box((0, 0.65, -0.4), (1.0, 0.35, 1.6), PAINT_SHADE, 1, taper=(0.7, 0.8))  # engine hump
    for x in (-1, 1):
        p.cylinder((x * 0.55, 0.62, 0.5), 0.16, 0.3, DARK, axis="z", sides=8)  # intakes
        p.box((x * 1.5, 0.25, 0), (1.3, 0.12, 1.1), PAINT_SHADE, 1)  # stub wing
        p.box((x * 1.45, -0.05, 0.15), (0.2, 0.22, 1.0), METAL)  # rocket pod
        p.cylinder((x * 1.45, -0.05, 0.66), 0.07, 0.03, EYE, axis="z", sides=6)
        # The duct ring round the rotor: the blades turn inside it.
        cx, cy = x * 2.4, 0.7
        for k in range(8):
            yaw = 22.5 + 45 * k
            c = lowpoly.turn((cx, cy, 0.88), (cx, cy, 0), 0, yaw)
            p.box(c, (0.74, 0.3, 0.08), PAINT_SHADE, 1, yaw=yaw)
        p.box((cx, cy - 0.02, 0), (0.1, 0.1, 1.7), METAL)  # strut across the duct
        p.box((x * 2.05, 0.45, 0), (0.5, 0.14, 0.3), METAL)  # pylon
        p.box((x * 0.96, 0.1, 1.2), (0.04, 0.12, 0.5), HAZARD)
    p.box((0, -0.2, -1.95), (0.6, 0.1, 0.1), EYE)  # tail lamp strip
    return p


def gunship_canopy():
    p = Part("gunship_canopy")
    p.box((0, 0, 0), (1.1, 0.55, 1.2), GLASS, taper=(0.6, 0.7))
    p.box((0, 0.05, 0), (0.08, 0.5, 1.22), ARMOUR)  # frame
    p.box((0, -0.25, -0.6), (1.12, 0.1, 0.06), ARMOUR)
    return p


def gunship_tail():
    p = Part("gunship_tail")
    p.box((0, 0, 0.1), (0.6, 0.55, 2.4), PAINT, 1, taper=(0.55, 0.7))
    p.box((0, 0.55, -0.95), (0.1, 0.9, 0.6), PAINT_SHADE, 1, taper=(1.0, 0.5))  # fin
    p.box((0, 0.1, -0.95), (1.6, 0.08, 0.45), PAINT_SHADE, 1, taper=(1.0, 0.6))  # tailplane
    p.box((0, 0.98, -1.05), (0.12, 0.06, 0.06), EYE)
    return p


def gunship_rotor():
    # Three blades on a hub, 1.6 m across, turning inside the duct.
    p = Part("gunship_rotor")
    p.cylinder((0, 0, 0), 0.14, 0.16, METAL, sides=8)
    p.cylinder((0, 0.1, 0), 0.06, 0.06, STEEL, sides=6, radius2=0.02)
    for k in range(3):
        yaw = 120 * k
        p.box(lowpoly.turn((0, 0, 0.45), (0, 0, 0), 0, yaw), (0.18, 0.03, 0.66), DARK, yaw=yaw)
    return p


def gunship_gun():
    # The chin turret: a ball and twin barrels along +z to 1.0, where the muzzle is.
    p = Part("gunship_gun")
    p.ball((0, 0, 0), (0.3, 0.26, 0.3), ARMOUR, segments=8, rings=4)
    p.box((0, 0.24, 0), (0.36, 0.1, 0.36), METAL)
    for x in (-0.08, 0.08):
        p.cylinder((x, -0.02, 0.6), 0.04, 0.8, DARK, axis="z", sides=6)
    p.cylinder((0, -0.02, 0.96), 0.12, 0.06, METAL, axis="z", sides=8)
    return p


# ---------------------------------------------------------------- damage

def smoke():
    # Smoke rising from a fire, thinning and paling as it climbs: stands where the machines
    # show their damage.
    p = Part("smoke")
    p.ball((0, 0, 0), (0.24, 0.2, 0.24), EMBER, segments=6, rings=3)
    for (x, y, z, r, c) in ((0.06, 0.28, 0.0, 0.26, (0.24, 0.23, 0.22)), (-0.12, 0.6, 0.06, 0.32, (0.34, 0.33, 0.32)),
                            (0.1, 0.98, -0.06, 0.38, (0.46, 0.45, 0.44)), (-0.04, 1.42, 0.04, 0.44, (0.58, 0.57, 0.56))):
        p.ball((x, y, z), (r, r * 0.8, r), c, segments=6, rings=3)
    return p


def blast():
    # The fireball the flying machine bursts in.
    p = Part("blast")
    p.ball((0, 0, 0), (1.4, 1.2, 1.4), (1.0, 0.55, 0.1), segments=8, rings=4)
    for (x, y, z, r) in ((0.9, 0.5, 0.3, 0.9), (-0.8, 0.6, -0.4, 1.0), (0.1, 1.1, 0.2, 0.8)):
        p.ball((x, y, z), (r, r, r), (0.95, 0.3, 0.05), segments=6, rings=3)
    p.ball((0, 1.9, 0), (1.1, 0.7, 1.1), (0.22, 0.2, 0.19), segments=6, rings=3)
    return p


def main():
    lowpoly.reset_scene()
    for build in (boss0_torso, boss0_armour, boss0_head, boss0_crest, boss0_arm, boss0_minigun, boss0_charge,
                  boss0_bottle, boss0_legs, dog_body, dog_head, dog_snout, dog_turret, mech_hull, mech_cockpit,
                  mech_cannon, mech_pod, mech_leg, mech_foot, gunship_hull, gunship_canopy, gunship_tail,
                  gunship_rotor, gunship_gun, smoke, blast):
        build().finish()
    dog_leg("dog_leg_front", False).finish()
    dog_leg("dog_leg_rear", True).finish()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    lowpoly.export(OUT)


main()
