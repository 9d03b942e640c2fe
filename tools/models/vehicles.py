"""Cars, the player's jeeps and helicopters.

Run headless from the repository root:
  blender -b --factory-startup --python tools/models/vehicles.py
Writes resources/models/vehicles.glb. Most parts are drawn at the size the templates scale a
unit primitive to and stored in the unit box (Part(unit=...)), so templates keep their
scales; the main rotor has its real size (6 m across, two crossed blades) and is spun by the
helicopter's own rotor spinner. Body panels take the template's colour; glass, tyres, lights
and metal keep theirs.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import Part  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "models", "vehicles.glb")

BODY = (1.0, 1.0, 1.0)
PANEL = (0.78, 0.78, 0.78)
GLASS = (0.22, 0.3, 0.36)
TYRE = (0.08, 0.08, 0.08)
METAL = (0.35, 0.36, 0.38)
LIGHT = (0.95, 0.9, 0.6)
RED = (0.7, 0.1, 0.08)


def car_hull():
    # A military truck, 2.2 x 1.8 x 4.4 m: cab in front, canvas-topped cargo bed behind.
    p = Part("car_hull", unit=(2.2, 1.8, 4.4))
    p.box((0, -0.55, 0), (2.1, 0.5, 4.3), PANEL, 1)  # chassis
    p.box((0, 0.05, 1.35), (2.0, 0.9, 1.5), BODY, 1, taper=(0.95, 0.8))  # cab
    p.box((0, 0.25, 2.06), (1.7, 0.45, 0.05), GLASS)  # windscreen
    for x in (-1.0, 1.0):
        p.box((x, 0.25, 1.4), (0.04, 0.4, 0.8), GLASS)
    p.box((0, -0.55, 2.17), (2.1, 0.22, 0.08), METAL)  # bumper
    for x in (-0.75, 0.75):
        p.box((x, -0.3, 2.16), (0.25, 0.15, 0.05), LIGHT)
        p.box((x, -0.45, -2.16), (0.2, 0.1, 0.05), RED)
    p.box((0, 0.2, -0.8), (2.15, 1.2, 2.6), PANEL, 1, taper=(0.92, 0.95))  # canvas
    for z in (-1.8, -0.8, 0.2):
        p.box((0, 0.82, z), (2.0, 0.06, 0.08), METAL)  # hoops
    p.box((0, -0.1, -2.12), (2.0, 0.5, 0.06), BODY, 1)  # tailgate
    return p


def door():
    p = Part("door", unit=(0.1, 0.9, 1.2))
    p.box((0, -0.1, 0), (0.1, 0.7, 1.2), BODY, 1)
    p.box((0.02, 0.3, 0.0), (0.08, 0.3, 1.0), GLASS)
    p.box((0.06, 0.0, -0.35), (0.04, 0.05, 0.16), METAL)
    return p


def wheel():
    # The unit cylinder (radius 0.5, height 2 along y) the templates turn onto the axle.
    p = Part("wheel")
    p.cylinder((0, 0, 0), 0.5, 2.0, TYRE, sides=10)
    p.cylinder((0, 0, 0), 0.3, 2.12, METAL, sides=8)
    p.cylinder((0, 0, 0), 0.1, 2.3, (0.2, 0.2, 0.2), sides=6)
    return p


def jeep_body():
    # The player's jeep, 1.8 x 0.7 x 3.6 m: open tub, wheel arches, spare wheel on the back.
    p = Part("jeep_body", unit=(1.8, 0.7, 3.6))
    p.box((0, -0.05, 0), (1.8, 0.6, 3.5), BODY, 1)
    for x in (-0.92, 0.92):
        for z in (-1.3, 1.3):
            p.box((x, 0.05, z), (0.12, 0.3, 1.1), PANEL, 1, taper=(1.0, 0.7))  # arches
    p.box((0, -0.3, 1.82), (1.7, 0.16, 0.1), METAL)  # bumper
    for x in (-0.6, 0.6):
        p.box((x, 0.1, 1.78), (0.2, 0.14, 0.04), LIGHT)
    p.box((0, 0.32, -0.4), (1.7, 0.06, 0.06), METAL)  # roll bar top
    for x in (-0.82, 0.82):
        p.box((x, 0.15, -0.4), (0.06, 0.34, 0.06), METAL)
    p.cylinder((0, 0.1, -1.86), 0.3, 0.14, TYRE, axis="z", sides=10)  # spare
    return p


def copter_hull():
    # 2 x 2 x 3.6 m: glazed nose, cabin with a door opening, engine hump on top.
    p = Part("copter_hull", unit=(2.0, 2.0, 3.6))
    p.box((0, -0.1, -0.2), (1.9, 1.6, 2.8), BODY, 1, taper=(0.85, 0.9))
    p.box((0, -0.2, 1.45), (1.7, 1.2, 0.6), GLASS, taper=(0.8, 0.6))  # nose glazing
    p.box((0, 0.75, -0.3), (1.0, 0.5, 1.8), PANEL, 1, taper=(0.7, 0.8))  # engine
    for x in (-0.97, 0.97):
        p.box((x, 0.0, 0.2), (0.04, 0.8, 1.0), (0.12, 0.12, 0.12))  # door openings
    p.box((0, -0.85, -0.2), (1.4, 0.1, 2.2), PANEL, 1)
    return p


def copter_tail():
    p = Part("copter_tail", unit=(0.4, 0.4, 3.0))
    p.box((0, 0, 0), (0.4, 0.4, 3.0), BODY, 1, taper=(0.5, 1.0))
    p.box((0, 0.45, -1.3), (0.08, 0.9, 0.6), BODY, 1, taper=(1.0, 0.6))  # fin
    p.box((0, 0.5, -1.3), (0.04, 0.08, 1.0), (0.15, 0.15, 0.15))  # tail rotor blade
    p.box((0.9 * 0, -0.1, -1.2), (1.0, 0.05, 0.2), PANEL, 1)  # stabiliser
    return p


def rotor():
    p = Part("rotor")
    p.cylinder((0, 0, 0), 0.18, 0.2, METAL, sides=8)
    p.box((0, 0.05, 0), (6.0, 0.05, 0.28), (0.12, 0.12, 0.13))
    p.box((0, 0.05, 0), (0.28, 0.05, 6.0), (0.12, 0.12, 0.13))
    return p


def skid():
    p = Part("skid", unit=(1.6, 0.1, 2.4))
    for x in (-0.75, 0.75):
        p.cylinder((x, 0, 0), 0.05, 2.4, METAL, axis="z", sides=6)
        for z in (-0.6, 0.6):
            p.box((x * 0.85, 0.3, z), (0.06, 0.6, 0.06), METAL)
    return p


def main():
    lowpoly.reset_scene()
    for build in (car_hull, door, wheel, jeep_body, copter_hull, copter_tail, rotor, skid):
        build().finish()
    lowpoly.export(OUT)


main()
