"""The player's guns, one mesh per weapon kind, seen close up in first person.

Run headless from the repository root:
  blender -b --factory-startup --python tools/models/guns.py
Writes resources/models/guns.glb. Gun space: x right, y up, z forward along the barrel, with
the muzzle at the origin, so the template places a gun by its muzzle ("FireRoot", where the
flash goes) and the flash always leaves the barrel's end. `reach` is how far behind the
muzzle the grip is, matching the hand the templates were laid out for.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import Part  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "models", "guns.glb")

METAL = (0.32, 0.33, 0.35)
DARK = (0.17, 0.17, 0.18)
STEEL = (0.6, 0.61, 0.63)
WOOD = (0.46, 0.28, 0.14)
OLIVE = (0.38, 0.45, 0.26)
SAND = (0.64, 0.56, 0.38)
RED = (0.6, 0.12, 0.08)


def grip(p, z, y=-0.11, colour=DARK):
    p.box((0, y, z), (0.045, 0.12, 0.06), colour, taper=(1, 1.2))
    p.box((0, y + 0.045, z + 0.06), (0.02, 0.03, 0.08), METAL)  # trigger guard


def pistol():
    p = Part("pistol")
    r = 0.3
    p.box((0, 0.0, -0.13), (0.05, 0.06, 0.26), METAL)
    p.box((0, -0.04, -0.12), (0.045, 0.03, 0.22), DARK)
    p.cylinder((0, 0.0, -0.005), 0.012, 0.01, DARK, axis="z", sides=6)
    p.box((0, 0.04, -0.03), (0.01, 0.02, 0.02), DARK)
    grip(p, -r + 0.02, y=-0.12)
    return p


def rifle():
    p = Part("rifle")
    r = 0.78
    p.cylinder((0, 0, -0.17), 0.016, 0.34, DARK, axis="z", sides=6)
    p.cylinder((0, 0, -0.03), 0.024, 0.06, DARK, axis="z", sides=6)  # flash hider
    p.box((0, -0.01, -0.42), (0.07, 0.08, 0.22), WOOD, taper=(0.9, 1))  # handguard
    p.box((0, 0.0, -0.66), (0.07, 0.1, 0.28), METAL)  # receiver
    p.box((0, 0.075, -0.66), (0.03, 0.04, 0.2), DARK)  # rail
    p.box((0, 0.05, -0.2), (0.012, 0.05, 0.015), DARK)  # front sight
    p.box((0.0, -0.12, -0.6), (0.045, 0.16, 0.07), DARK, taper=(1, 1.3))  # curved magazine
    grip(p, -r + 0.02)
    p.box((0, -0.03, -0.96), (0.055, 0.12, 0.28), WOOD, taper=(1, 0.8))
    return p


def smg():
    p = Part("smg")
    r = 0.78
    p.cylinder((0, 0, -0.15), 0.018, 0.3, DARK, axis="z", sides=6)
    p.cylinder((0, 0, -0.22), 0.032, 0.2, METAL, axis="z", sides=8)  # suppressor-like shroud
    p.box((0, 0.0, -0.55), (0.08, 0.11, 0.4), OLIVE)
    p.box((0, 0.075, -0.55), (0.03, 0.04, 0.26), DARK)
    p.box((0, -0.15, -0.5), (0.04, 0.2, 0.05), DARK)  # straight magazine
    grip(p, -r + 0.02)
    p.box((0, 0.0, -0.88), (0.02, 0.06, 0.24), DARK)  # wire stock
    p.box((0, -0.05, -0.99), (0.04, 0.12, 0.03), DARK)
    return p


def marksman():
    p = Part("marksman")
    r = 1.13
    p.cylinder((0, 0, -0.28), 0.014, 0.56, DARK, axis="z", sides=6)
    p.cylinder((0, 0, -0.03), 0.022, 0.06, DARK, axis="z", sides=6)
    p.box((0, -0.01, -0.7), (0.07, 0.08, 0.36), SAND)
    p.box((0, 0.0, -0.98), (0.065, 0.1, 0.26), SAND)
    p.cylinder((0, 0.1, -0.9), 0.03, 0.3, DARK, axis="z", sides=8)  # scope
    p.cylinder((0, 0.1, -0.74), 0.042, 0.05, DARK, axis="z", sides=8)
    p.cylinder((0, 0.1, -1.05), 0.036, 0.04, DARK, axis="z", sides=8)
    p.box((0, 0.06, -0.9), (0.02, 0.04, 0.1), METAL)
    p.box((0, -0.1, -0.96), (0.04, 0.1, 0.06), DARK)
    grip(p, -r + 0.02)
    p.box((0, -0.04, -1.32), (0.055, 0.14, 0.3), SAND, taper=(1, 0.7))
    return p


def machine_gun():
    p = Part("machine_gun")
    r = 0.88
    p.cylinder((0, 0, -0.2), 0.02, 0.4, DARK, axis="z", sides=6)
    p.cylinder((0, 0, -0.25), 0.04, 0.3, METAL, axis="z", sides=8)  # ventilated jacket
    p.box((0, 0.01, -0.68), (0.12, 0.14, 0.42), DARK)
    p.box((0, 0.1, -0.7), (0.1, 0.04, 0.3), METAL)  # feed cover
    p.box((0.09, -0.07, -0.66), (0.1, 0.14, 0.16), OLIVE)  # ammunition box
    p.box((0, 0.09, -0.42), (0.04, 0.06, 0.06), METAL)  # carry handle
    grip(p, -r + 0.04)
    p.box((0, -0.02, -1.0), (0.08, 0.12, 0.2), DARK, taper=(1, 0.8))
    return p


def gatling():
    p = Part("gatling")
    r = 0.88
    for x, y in ((0.03, 0.03), (-0.03, 0.03), (0.03, -0.03), (-0.03, -0.03)):
        p.cylinder((x, y, -0.2), 0.014, 0.4, DARK, axis="z", sides=6)
    p.cylinder((0, 0, -0.1), 0.06, 0.02, STEEL, axis="z", sides=10)
    p.cylinder((0, 0, -0.38), 0.065, 0.04, STEEL, axis="z", sides=10)
    p.cylinder((0, 0, -0.62), 0.08, 0.36, METAL, axis="z", sides=10)
    p.box((0.1, -0.08, -0.66), (0.12, 0.16, 0.2), OLIVE)
    p.box((0, 0.11, -0.62), (0.04, 0.06, 0.2), DARK)
    grip(p, -r + 0.04)
    return p


def shotgun():
    p = Part("shotgun")
    r = 0.73
    p.cylinder((0, 0.01, -0.2), 0.022, 0.4, DARK, axis="z", sides=8)
    p.cylinder((0, -0.04, -0.24), 0.018, 0.36, METAL, axis="z", sides=6)  # tube magazine
    p.box((0, -0.04, -0.3), (0.07, 0.06, 0.16), WOOD)  # pump
    p.box((0, 0.0, -0.6), (0.075, 0.1, 0.26), METAL)
    grip(p, -r + 0.02, colour=WOOD)
    p.box((0, -0.05, -0.92), (0.06, 0.13, 0.32), WOOD, taper=(1, 0.75))
    return p


def launcher():
    p = Part("launcher")
    p.cylinder((0, 0, -0.42), 0.085, 0.84, OLIVE, axis="z", sides=10)
    p.cylinder((0, 0, -0.04), 0.095, 0.08, METAL, axis="z", sides=10)
    p.cylinder((0, 0, -0.86), 0.085, 0.1, METAL, axis="z", sides=10, radius2=0.11)
    p.box((-0.1, 0.06, -0.45), (0.05, 0.08, 0.12), DARK)  # sight
    p.box((0, -0.13, -0.5), (0.04, 0.1, 0.05), DARK)
    grip(p, -0.78 + 0.02, y=-0.16)
    return p


def rocket():
    # The loaded rocket showing in the tube's mouth: along z, nose forward.
    p = Part("rocket")
    p.cylinder((0, 0, 0), 0.07, 0.1, (0.32, 0.38, 0.25), axis="z", sides=10)
    p.cylinder((0, 0, 0.1), 0.07, 0.1, RED, axis="z", sides=10, radius2=0.012)
    return p


def grenade():
    p = Part("grenade")
    p.ball((0, 0, -0.04), (0.05, 0.065, 0.05), OLIVE, segments=8, rings=5)
    p.cylinder((0, 0.07, -0.04), 0.02, 0.03, METAL, sides=6)
    p.box((0.02, 0.05, -0.06), (0.012, 0.07, 0.03), METAL)
    p.cylinder((-0.03, 0.08, -0.04), 0.012, 0.006, STEEL, axis="x", sides=6)
    return p


def vehicle_gun():
    p = Part("vehicle_gun")
    p.cylinder((0, 0, -0.06), 0.02, 0.12, DARK, axis="z", sides=6)
    p.box((0, 0, -0.2), (0.1, 0.1, 0.16), METAL)
    p.box((0, -0.08, -0.22), (0.03, 0.08, 0.04), DARK)
    return p


def main():
    lowpoly.reset_scene()
    for build in (pistol, rifle, smg, marksman, machine_gun, gatling, shotgun, launcher, rocket, grenade,
                  vehicle_gun):
        build().finish()
    lowpoly.export(OUT)


main()
