"""The soldier: body parts and kit shared by every infantry enemy and every player role.

Run headless from the repository root:
  blender -b --factory-startup --python tools/models/soldier.py
Writes resources/models/soldier.glb: "body", one skinned mesh of torso, head, arms and legs
weighted to the skeleton's bones (blended at the hips, waist, shoulders and neck, so the
joints bend without gaps), and the kit (headgear, packs, weapons) as rigid meshes, each
centred on the template node that carries it. The skeleton and the clips the animator plays
come from skeleton.py; tools/models/apply_models.py points the templates at these meshes.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
import skeleton  # noqa: E402
from lowpoly import Part  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "models", "soldier.glb")

SKIN = (0.86, 0.66, 0.5)
SKIN_DARK = (0.74, 0.55, 0.42)
DARK = (0.08, 0.07, 0.07)
BOOT = (0.13, 0.1, 0.08)
HAIR = (0.16, 0.11, 0.07)
BELT = (0.2, 0.16, 0.1)
GLOVE = (0.18, 0.16, 0.13)
METAL = (0.16, 0.16, 0.17)
STEEL = (0.42, 0.43, 0.45)
WOOD = (0.42, 0.26, 0.13)
OLIVE = (0.3, 0.34, 0.2)
CLOTH = (1.0, 1.0, 1.0)  # tinted: takes the material colour
VEST = (0.72, 0.72, 0.72)
STRAP = (0.5, 0.5, 0.5)


def torso(p=None):
    p = p or Part("torso")
    p.box((0, 0.05, 0), (0.44, 0.4, 0.26), CLOTH, 1, taper=(1.08, 1.0))
    p.box((0, 0.06, 0.005), (0.47, 0.28, 0.29), VEST, 1)
    p.box((0, 0.25, 0), (0.5, 0.08, 0.24), CLOTH, 1)
    p.box((0, -0.22, 0), (0.38, 0.16, 0.22), CLOTH, 1, taper=(1.12, 1.1))
    p.box((0, -0.33, 0), (0.41, 0.06, 0.25), BELT)
    for x in (-0.12, 0.0, 0.12):
        p.box((x, -0.3, 0.135), (0.08, 0.09, 0.05), STRAP, 1)
    p.box((-0.1, 0.1, 0.15), (0.1, 0.1, 0.03), STRAP, 1)
    p.box((0.1, 0.1, 0.15), (0.1, 0.1, 0.03), STRAP, 1)
    p.box((0, -0.43, 0), (0.38, 0.14, 0.22), VEST, 1)
    p.cylinder((0, 0.32, 0), 0.06, 0.1, SKIN, sides=6)
    return p


def backpack():
    p = Part("backpack")
    p.box((0, 0, 0), (0.32, 0.34, 0.12), STRAP, 1, taper=(0.9, 0.8))
    p.box((0, -0.12, 0.04), (0.28, 0.1, 0.1), VEST, 1)
    p.cylinder((0, 0.2, 0), 0.05, 0.34, OLIVE, axis="x", sides=6)
    return p


def head(p=None):
    p = p or Part("head")
    p.ball((0, 0, 0), (0.105, 0.125, 0.115), SKIN, segments=8, rings=5)
    p.box((0, -0.01, 0.115), (0.035, 0.05, 0.04), SKIN_DARK, taper=(0.6, 0.5))
    for x in (-0.042, 0.042):
        p.box((x, 0.025, 0.1), (0.032, 0.016, 0.02), DARK)
    p.box((0, 0.06, 0.098), (0.1, 0.012, 0.02), (0.25, 0.18, 0.12))
    for x in (-0.105, 0.105):
        p.box((x, 0.0, 0.0), (0.02, 0.05, 0.04), SKIN_DARK)
    p.box((0, -0.075, 0.07), (0.09, 0.04, 0.05), SKIN, taper=(0.8, 0.8))
    # Short dark hair at the back, so a head seen from behind never reads as a face.
    p.box((0, 0.03, -0.055), (0.2, 0.17, 0.09), HAIR)
    return p


def helmet():
    p = Part("helmet")
    p.ball((0, -0.045, 0.0), (0.145, 0.13, 0.155), (0.78, 0.78, 0.78), 1, segments=10, rings=4, cut=0.0)
    p.cylinder((0, -0.045, 0.0), 0.16, 0.022, (0.62, 0.62, 0.62), 1, sides=10)
    p.box((0, 0.0, 0.14), (0.12, 0.035, 0.03), DARK)
    return p


def cap():
    p = Part("cap")
    p.ball((0, -0.04, 0.0), (0.13, 0.1, 0.135), CLOTH, 1, segments=10, rings=3, cut=0.0)
    p.box((0, -0.045, 0.15), (0.18, 0.018, 0.1), (0.7, 0.7, 0.7), 1, taper=(0.8, 1))
    return p


def boonie():
    # The sniper's wide-brimmed hat: a flat disc far wider than the head, seen at any range.
    p = Part("boonie")
    p.ball((0, -0.03, 0.0), (0.125, 0.1, 0.13), CLOTH, 1, segments=10, rings=3, cut=0.0)
    p.cylinder((0, -0.04, 0.0), 0.24, 0.018, (0.8, 0.8, 0.8), 1, sides=12)
    return p


def gasmask():
    # The flame-thrower's hood and mask: a big-eyed face with a filter snout. It is worn on
    # the headgear node, 0.1 above the head's centre, so it is built that much lower.
    p = Part("gasmask")
    y = -0.1
    p.ball((0, y + 0.01, -0.005), (0.125, 0.145, 0.13), CLOTH, 1, segments=8, rings=5)
    p.box((0, y - 0.02, 0.1), (0.17, 0.14, 0.07), (0.22, 0.22, 0.2))
    for x in (-0.045, 0.045):
        p.cylinder((x, y + 0.025, 0.135), 0.03, 0.02, (0.85, 0.6, 0.2), axis="z", sides=8)
    p.cylinder((0, y - 0.07, 0.15), 0.04, 0.08, (0.12, 0.12, 0.12), axis="z", sides=8)
    return p


def arm(p=None):
    p = p or Part("arm")
    p.box((0, 0.2, 0), (0.15, 0.12, 0.16), CLOTH, 1, taper=(0.9, 0.9))
    p.cylinder((0, 0.06, 0), 0.064, 0.24, CLOTH, 1, sides=6, radius2=0.07)
    p.box((0, -0.04, 0), (0.14, 0.035, 0.14), VEST, 1)
    p.cylinder((0, -0.13, 0.0), 0.05, 0.16, CLOTH, 1, sides=6, radius2=0.058)
    p.box((0, -0.23, 0.0), (0.075, 0.09, 0.09), GLOVE)
    return p


def leg(name, length, boot_on, p=None):
    # Hip at +length/2, sole at -length/2 (with the boot) or the ankle (without).
    p = p or Part(name)
    h = length / 2
    p.cylinder((0, h * 0.5, 0), 0.085, h, CLOTH, 1, sides=6, radius2=0.095)
    p.box((0.0, h * 0.05, 0.065), (0.1, 0.09, 0.05), STRAP, 1)
    p.box((-0.085, h * 0.45, 0.0), (0.04, 0.12, 0.1), VEST, 1)
    lower = h * 0.82 if boot_on else h
    p.cylinder((0, -lower / 2, 0), 0.068, lower, CLOTH, 1, sides=6, radius2=0.078)
    if boot_on:
        p.box((0, -h + 0.06, 0.035), (0.125, 0.12, 0.25), BOOT, taper=(1.0, 0.75))
    return p


def rifle():
    # Lies along +z (the muzzle), held at the grip; the enemy's "Shoot" point is 0.45 ahead.
    p = Part("rifle")
    p.box((0, 0, 0.0), (0.06, 0.09, 0.3), METAL)
    p.box((0, -0.005, 0.2), (0.065, 0.07, 0.14), WOOD)
    p.cylinder((0, 0.01, 0.36), 0.016, 0.2, METAL, axis="z", sides=6)
    p.box((0, -0.1, 0.06), (0.04, 0.12, 0.06), METAL, taper=(1, 1.2))
    p.box((0, -0.07, -0.06), (0.04, 0.08, 0.05), WOOD)
    p.box((0, -0.02, -0.25), (0.05, 0.1, 0.2), WOOD, taper=(1, 0.7))
    p.box((0, 0.06, 0.05), (0.02, 0.03, 0.05), METAL)
    return p


def sniper_rifle():
    p = Part("sniper_rifle")
    p.box((0, 0, 0.0), (0.055, 0.08, 0.34), (0.22, 0.24, 0.18))
    p.cylinder((0, 0.01, 0.42), 0.014, 0.5, METAL, axis="z", sides=6)
    p.cylinder((0, 0.085, 0.02), 0.03, 0.26, METAL, axis="z", sides=8)
    p.cylinder((0, 0.085, 0.16), 0.04, 0.04, METAL, axis="z", sides=8)
    p.box((0, 0.05, 0.02), (0.02, 0.04, 0.06), METAL)
    p.box((0, -0.03, -0.27), (0.05, 0.12, 0.22), (0.22, 0.24, 0.18), taper=(1, 0.6))
    p.box((0, -0.07, -0.04), (0.04, 0.08, 0.05), (0.22, 0.24, 0.18))
    p.cylinder((0.03, -0.08, 0.3), 0.006, 0.16, METAL, sides=4)
    p.cylinder((-0.03, -0.08, 0.3), 0.006, 0.16, METAL, sides=4)
    return p


def launcher():
    # A long tube over the shoulder: the rocket man's outline from any side.
    p = Part("launcher")
    p.cylinder((0, 0.04, 0.05), 0.07, 0.95, OLIVE, axis="z", sides=8)
    p.cylinder((0, 0.04, -0.47), 0.07, 0.1, METAL, axis="z", sides=8, radius2=0.09)
    p.box((0, -0.06, 0.0), (0.04, 0.1, 0.05), METAL)
    p.box((0, -0.06, 0.2), (0.04, 0.1, 0.05), METAL)
    p.box((-0.08, 0.08, 0.1), (0.05, 0.07, 0.1), METAL)
    return p


def rocket():
    # Along y (the template turns it to face forward): a green warhead with a pointed nose.
    p = Part("rocket")
    p.cylinder((0, 0.0, 0), 0.06, 0.14, (0.32, 0.38, 0.25), sides=8)
    p.cylinder((0, 0.12, 0), 0.06, 0.1, (0.32, 0.38, 0.25), sides=8, radius2=0.01)
    p.cylinder((0, -0.1, 0), 0.03, 0.06, METAL, sides=6)
    return p


def flamer():
    p = Part("flamer")
    p.box((0, 0, 0.0), (0.07, 0.1, 0.24), METAL)
    p.cylinder((0, 0.0, 0.3), 0.03, 0.36, STEEL, axis="z", sides=6)
    p.cylinder((0, 0.0, 0.5), 0.045, 0.06, METAL, axis="z", sides=8)
    p.cylinder((0, -0.06, 0.3), 0.02, 0.3, (0.55, 0.1, 0.05), axis="z", sides=6)
    p.box((0, -0.09, -0.02), (0.04, 0.1, 0.05), METAL)
    return p


def fuel_tanks():
    # Two red tanks on the back: the flame-thrower's mark from behind and the side.
    p = Part("fuel_tanks")
    for x in (-0.09, 0.09):
        p.cylinder((x, 0, 0), 0.08, 0.42, (0.7, 0.12, 0.06), sides=8)
        p.ball((x, 0.21, 0), (0.08, 0.05, 0.08), (0.7, 0.12, 0.06), segments=8, rings=2, cut=0.0)
        p.cylinder((x, 0.28, 0), 0.02, 0.06, STEEL, sides=6)
    p.box((0, 0, 0.05), (0.3, 0.06, 0.04), METAL)
    return p


def ghillie():
    # Strips of cloth over the sniper's shoulders and back.
    p = Part("ghillie")
    for i, (x, z, h) in enumerate(((-0.2, -0.05, 0.22), (-0.1, -0.13, 0.3), (0.0, -0.15, 0.34), (0.1, -0.13, 0.28),
                                   (0.2, -0.05, 0.24), (-0.16, 0.1, 0.16), (0.16, 0.1, 0.18))):
        shade = (0.55, 0.62, 0.4) if i % 2 else (0.75, 0.8, 0.55)
        p.box((x, 0.16 - h / 2, z), (0.1, h, 0.05), shade, 1, taper=(0.4, 0.6))
    return p


def ramp(v, lo, hi):
    """0 at lo, 1 at hi, smooth between."""
    t = min(1.0, max(0.0, (v - lo) / (hi - lo)))
    return t * t * (3 - 2 * t)


def blend(weights):
    total = sum(weights.values())
    return {b: round(w / total, 4) for b, w in weights.items() if w > 0}


def side_of(x, left, right):
    return left if x < 0 else right


def torso_weights(q):
    x, y, _ = q
    spine = ramp(y, 1.0, 1.2)
    w = {"Bip001": 1 - spine, "Bip001 Spine": spine}
    # Shoulders go a little with the arm, the neck with the head, the hips' sides with the thighs.
    arm = 0.5 * ramp(abs(x), 0.14, 0.25) * ramp(y, 1.5, 1.66)
    w["Bip001 Spine"] *= 1 - arm
    w[side_of(x, "Bip001 L UpperArm", "Bip001 R UpperArm")] = arm
    head = 0.6 * ramp(y, 1.72, 1.8)
    for b in w:
        w[b] *= 1 - head
    w["Bip001 Head"] = head
    thigh = 0.35 * ramp(abs(x), 0.04, 0.14) * (1 - ramp(y, 0.95, 1.03))
    for b in list(w):
        w[b] *= 1 - thigh
    w[side_of(x, "Bip001 L Thigh", "Bip001 R Thigh")] = thigh
    return blend(w)


def limb_weights(bone, parent, lo, hi, share):
    """The limb's bone, with its top (from lo up to hi) partly held by the parent."""
    def weigh(q):
        held = share * ramp(q[1], lo, hi)
        return blend({bone: 1 - held, parent: held})
    return weigh


def body():
    heads = skeleton.bone_heads()
    p = Part("body")
    p.origin = (0, heads["Bip001 Spine"][1] + 0.35, 0)
    p.weigher = torso_weights
    torso(p)
    p.origin = heads["Bip001 Head"]
    p.weigher = limb_weights("Bip001 Head", "Bip001 Spine", 1.74, 1.8, 0.4)
    head(p)
    for bone in ("Bip001 L UpperArm", "Bip001 R UpperArm"):
        shoulder = heads[bone]
        p.origin = (shoulder[0], shoulder[1] - 0.25, 0)
        p.weigher = limb_weights(bone, "Bip001 Spine", 1.56, 1.7, 0.4)
        arm(p)
    for bone in ("Bip001 L Thigh", "Bip001 R Thigh"):
        hip = heads[bone]
        p.origin = (hip[0], hip[1] - 0.45, 0)
        p.weigher = limb_weights(bone, "Bip001", 0.82, 0.97, 0.45)
        leg("leg", 0.9, True, p)
    return p


def main():
    lowpoly.reset_scene()
    rig = skeleton.build()
    lowpoly.skin_to(body().finish(), rig)
    for build in (backpack, helmet, cap, boonie, gasmask, rifle, sniper_rifle, launcher, rocket, flamer, fuel_tanks,
                  ghillie):
        build().finish()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    lowpoly.export(OUT)


main()
