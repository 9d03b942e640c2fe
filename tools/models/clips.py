"""The soldier's motions, one per animator clip, for skeleton.py to key on its bones.

Every clip is (length, {bone: rotation keys}, {bone: position keys}); keys are (seconds,
value), rotations the game's Euler degrees (x pitch, y yaw, z roll) and positions its metres
in the parent. Bones a clip leaves out stand at rest, so no pose is left over from the clip
before. The limbs hang down their bone, so a negative pitch swings an arm or a leg forward
and a positive one back; a positive spine or body pitch leans forward; a positive roll moves
a hanging limb toward +x (the right arm's side). The arms and legs are single rigid parts (no
elbows or knees), so a crouch spreads the legs and a kneel keeps the hips up.

The enemies' controller plays the plain names ("stand", "die02" ...). The player's soldier
plays "player_" + his clip names: his motions follow the gun he holds (the two-digit suffix:
01 rifles, 03 heavy guns, 04 pistols, 05 launchers, 06 grenades). Lengths are the ones the
controllers give; tests compare the two.
"""

import math

HIP = "Bip001"
SPINE = "Bip001 Spine"
HEAD = "Bip001 Head"
LARM = "Bip001 L UpperArm"
RARM = "Bip001 R UpperArm"
LLEG = "Bip001 L Thigh"
RLEG = "Bip001 R Thigh"
LIMBS = (HIP, SPINE, HEAD, LARM, RARM, LLEG, RLEG)
HIP_REST = (0, 0.95, 0)
POS = "pos"  # the hip's position in a key pose


def swing(length, amplitude, phase=0.0, steps=4):
    """Keys of a sine swing about x over one loop."""
    return [(length * i / steps, (amplitude * math.sin(2 * math.pi * i / steps + phase), 0, 0))
            for i in range(steps + 1)]


def still(length, euler=(0, 0, 0)):
    return [(0, euler), (length, euler)]


def posed(length, poses):
    """A clip from key poses [(t, {bone: euler, POS: hip position})]: each bone any pose
    names is keyed in every pose, holding its last value where a pose leaves it out."""
    named = [b for b in LIMBS if any(b in p for _, p in poses)]
    rotations, positions = {}, {}
    for bone in named:
        value = (0, 0, 0)
        keys = []
        for t, p in poses:
            value = p.get(bone, value)
            keys.append((t, value))
        rotations[bone] = keys
    if any(POS in p for _, p in poses):
        value = HIP_REST
        keys = []
        for t, p in poses:
            value = p.get(POS, value)
            keys.append((t, value))
        positions[HIP] = keys
    assert poses[0][0] == 0 and abs(poses[-1][0] - length) < 1e-6, "poses must span the clip"
    return (length, rotations, positions)


def hold(pose, **extra):
    """A pose dict with more bones set (extra uses short names: hip, spine, head, larm, rarm,
    lleg, rleg, pos)."""
    names = {"hip": HIP, "spine": SPINE, "head": HEAD, "larm": LARM, "rarm": RARM, "lleg": LLEG,
             "rleg": RLEG, "pos": POS}
    out = dict(pose)
    for k, v in extra.items():
        out[names[k]] = v
    return out


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


# ------------------------------------------------------------------ how a gun is held (arms)

# The rifle lies along the right arm, so the right arm aims it; the left hand reaches across
# under it.
RIFLE_AIM = {RARM: (-88, 0, 0), LARM: (-72, 0, 42)}
RIFLE_LOW = {RARM: (-42, 0, 0), LARM: (-32, 0, 46)}
RIFLE_CARRY = {RARM: (-52, 0, 0), LARM: (-46, 0, 44)}

# The player's guns by clip suffix: aimed, carried while running.
PLAYER_AIM = {
    "01": RIFLE_AIM,
    "03": {RARM: (-80, 0, 0), LARM: (-60, 0, 38), SPINE: (6, 0, 0)},  # heavy gun at the hip, leaning in
    "04": {RARM: (-90, 0, 0), LARM: (-6, 0, -8)},  # pistol in one hand, the other at his side
    "05": {RARM: (-92, 0, -3), LARM: (-86, 0, 34), HEAD: (0, 0, 8)},  # launcher on the shoulder
    "06": {RARM: (-25, 0, 10), LARM: (-58, 0, 24)},  # a grenade in hand, the left arm pointing
}
PLAYER_CARRY = {
    "01": RIFLE_CARRY,
    "03": {RARM: (-60, 0, 0), LARM: (-50, 0, 40)},
    "04": {RARM: (-35, 0, 0)},
    "05": {RARM: (-70, 0, 0), LARM: (-60, 0, 36)},
    "06": {RARM: (-20, 0, 0)},
}


# ------------------------------------------------------------------ motions shared by both

def breathe(length, pose, sway=2.0, look=0.0):
    """Standing with a held pose: the chest rises and the head looks about a little."""
    base = pose.get(SPINE, (0, 0, 0))
    h = length / 2
    return posed(length, [
        (0, hold(pose, spine=base, head=(0, 0, 0))),
        (h, hold(pose, spine=add(base, (sway, 0, 0)), head=(0, look, 0))),
        (length, hold(pose, spine=base, head=(0, 0, 0))),
    ])


def run(length, carry, pump_left=False):
    """Legs swinging, the hips bobbing twice a loop, leaning into the run. The left thigh is
    forward at the start, the right one back."""
    steps = 8
    poses = []
    for i in range(steps + 1):
        t = length * i / steps
        s = math.sin(2 * math.pi * i / steps + math.pi / 2)
        p = dict(carry)
        p[LLEG] = (35 * s, 0, 0)
        p[RLEG] = (-35 * s, 0, 0)
        p[SPINE] = (10, 6 * s, 0)
        p[HEAD] = (-6, -5 * s, 0)
        p[POS] = (0, 0.95 + 0.05 * abs(math.sin(2 * math.pi * i / steps)), 0)
        if pump_left or LARM not in carry:
            p[LARM] = (-30 * s, 0, -6)
        if RARM not in carry:
            p[RARM] = (30 * s, 0, 6)
        poses.append((t, p))
    return posed(length, poses)


def recoil(length, aim, kick=8.0, lean=3.0):
    """One shot: the gun arm kicks up, the chest rocks back, both settle."""
    r = aim[RARM]
    l = aim.get(LARM, (0, 0, 0))
    spine = aim.get(SPINE, (0, 0, 0))
    k = min(0.05, length / 3)
    return posed(length, [
        (0, hold(aim, spine=spine)),
        (k, hold(aim, rarm=add(r, (-kick, 0, 0)), larm=add(l, (-kick * 0.6, 0, 0)),
                 spine=add(spine, (-lean, 0, 0)), head=(-lean, 0, 0))),
        (length, hold(aim, spine=spine, head=(0, 0, 0))),
    ])


def flinch(length, aim):
    """Hit: thrown back at the chest, the gun arm dropping, then back to the aim."""
    r = aim.get(RARM, (0, 0, 0))
    spine = aim.get(SPINE, (0, 0, 0))
    return posed(length, [
        (0, hold(aim, spine=spine, head=(0, 0, 0), pos=HIP_REST)),
        (length * 0.35, hold(aim, spine=add(spine, (-16, 8, 0)), head=(-18, 0, 6), rarm=add(r, (22, 0, 0)),
                             pos=(0, 0.93, -0.05))),
        (length, hold(aim, spine=spine, head=(0, 0, 0), pos=HIP_REST)),
    ])


def crouch(length, arms, peek=False):
    """Ducked behind cover: hips low, one leg forward and one back (rigid legs spread to
    reach the ground), leaning in a little with the head up (not so far that the head
    leaves the cover's shelter)."""
    legs = {LLEG: (-42, 0, -18), RLEG: (38, 0, 18), POS: (0, 0.62, -0.05)}
    h = length / 2
    look = 10 if peek else 4
    return posed(length, [
        (0, hold({**arms, **legs}, spine=(14, 0, 0), head=(-12, 0, 0))),
        (h, hold({**arms, **legs}, spine=(16, 3, 0), head=(-14, look, 0))),
        (length, hold({**arms, **legs}, spine=(14, 0, 0), head=(-12, 0, 0))),
    ])


# The falls. Each ends lying on the ground (the hips a hand's breadth up) and holds there:
# the clip does not loop, and its last key is at its length.
def fall_back(length, arms):
    """Shot in the chest: staggers back, the knees give, lands on his back, arms flung out."""
    return posed(length, [
        (0, hold(arms, hip=(0, 0, 0), spine=(0, 0, 0), head=(0, 0, 0), lleg=(0, 0, 0), rleg=(0, 0, 0),
                 pos=HIP_REST)),
        (length * 0.2, hold(arms, hip=(-14, 0, 0), spine=(-14, 0, 0), head=(-20, 0, 0), rarm=(-110, 0, 20),
                            larm=(-100, 0, -20), lleg=(-30, 0, 0), rleg=(-16, 0, 0), pos=(0, 0.78, -0.12))),
        (length * 0.45, hold(arms, hip=(-50, 0, 4), spine=(-12, 0, 0), head=(-10, 0, 0), rarm=(-140, 0, 40),
                             larm=(-130, 0, -40), lleg=(-40, 0, -6), rleg=(-26, 0, 6), pos=(0, 0.42, -0.32))),
        (length * 0.7, hold(arms, hip=(-92, 0, 4), spine=(-2, 0, 0), head=(6, 0, 0), rarm=(-40, 0, 80),
                            larm=(-40, 0, -80), lleg=(-10, 0, -10), rleg=(-4, 0, 12), pos=(0, 0.13, -0.5))),
        (length, hold(arms, hip=(-88, 0, 4), spine=(-2, 0, 0), head=(10, 30, 0), rarm=(-20, 0, 75),
                      larm=(-30, 0, -70), lleg=(-6, 0, -12), rleg=(0, 0, 14), pos=(0, 0.15, -0.5))),
    ])


def fall_forward(length, arms):
    """Shot from behind: pitched forward onto his knees' way, hands out, face down."""
    return posed(length, [
        (0, hold(arms, hip=(0, 0, 0), spine=(0, 0, 0), head=(0, 0, 0), lleg=(0, 0, 0), rleg=(0, 0, 0),
                 pos=HIP_REST)),
        (length * 0.2, hold(arms, hip=(16, 0, 0), spine=(18, 0, 0), head=(-16, 0, 0), rarm=(-30, 0, 10),
                            larm=(-20, 0, -10), lleg=(-34, 0, 0), rleg=(-20, 0, 0), pos=(0, 0.76, 0.08))),
        (length * 0.45, hold(arms, hip=(50, 0, -4), spine=(14, 0, 0), head=(-20, 0, 0), rarm=(-120, 0, 20),
                             larm=(-120, 0, -20), lleg=(-16, 0, 0), rleg=(-4, 0, 0), pos=(0, 0.4, 0.3))),
        (length * 0.7, hold(arms, hip=(92, 0, -4), spine=(2, 0, 0), head=(-10, 60, 0), rarm=(-150, 0, 40),
                            larm=(-40, 0, -50), lleg=(6, 0, -8), rleg=(2, 0, 8), pos=(0, 0.14, 0.5))),
        (length, hold(arms, hip=(88, 0, -4), spine=(2, 0, 0), head=(-8, 75, 0), rarm=(-160, 0, 45),
                      larm=(-30, 0, -55), lleg=(4, 0, -10), rleg=(0, 0, 10), pos=(0, 0.16, 0.5))),
    ])


def crumple(length, arms):
    """Shot in the head: the head snaps back, the legs go, he drops where he stood and folds
    onto his side."""
    return posed(length, [
        (0, hold(arms, hip=(0, 0, 0), spine=(0, 0, 0), head=(0, 0, 0), lleg=(0, 0, 0), rleg=(0, 0, 0),
                 pos=HIP_REST)),
        (length * 0.1, hold(arms, hip=(-4, 0, 0), spine=(-10, 0, 0), head=(-40, 0, 8), pos=(0, 0.93, -0.02))),
        (length * 0.35, hold(arms, hip=(8, 0, 6), spine=(26, 0, 4), head=(30, 0, 10), rarm=(-12, 0, 6),
                             larm=(-8, 0, -6), lleg=(-50, 0, -4), rleg=(-38, 0, 6), pos=(0, 0.55, 0.0))),
        (length * 0.6, hold(arms, hip=(24, -10, 40), spine=(30, 0, 6), head=(30, 0, 20), rarm=(-30, 0, 20),
                            larm=(-70, 0, -10), lleg=(-60, 0, 0), rleg=(-44, 0, 10), pos=(0.12, 0.32, 0.05))),
        (length * 0.8, hold(arms, hip=(30, -14, 74), spine=(24, 0, 8), head=(20, 0, 24), rarm=(-40, 0, 30),
                            larm=(-95, 0, 0), lleg=(-62, 0, 4), rleg=(-48, 0, 14), pos=(0.2, 0.32, 0.05))),
        (length, hold(arms, hip=(30, -14, 72), spine=(26, 0, 8), head=(22, 0, 24), rarm=(-40, 0, 28),
                      larm=(-95, 0, 0), lleg=(-62, 0, 4), rleg=(-48, 0, 14), pos=(0.2, 0.33, 0.05))),
    ])


def spin_fall(length, arms):
    """Hit in the shoulder: spun half round, he goes down on his side."""
    return posed(length, [
        (0, hold(arms, hip=(0, 0, 0), spine=(0, 0, 0), head=(0, 0, 0), lleg=(0, 0, 0), rleg=(0, 0, 0),
                 pos=HIP_REST)),
        (length * 0.25, hold(arms, hip=(0, 50, -10), spine=(-6, 20, -10), head=(-14, 10, 0), rarm=(-30, 0, 60),
                             larm=(-60, 0, -30), lleg=(-20, 0, -10), rleg=(10, 0, 10), pos=(0.05, 0.8, 0))),
        (length * 0.5, hold(arms, hip=(0, 100, -45), spine=(-4, 20, -10), head=(-10, 10, 0), rarm=(-40, 0, 90),
                            larm=(-80, 0, -20), lleg=(-30, 0, -10), rleg=(-10, 0, 10), pos=(0.2, 0.45, 0.05))),
        (length * 0.75, hold(arms, hip=(0, 120, -86), spine=(2, 10, -4), head=(0, 0, -8), rarm=(-10, 0, 110),
                             larm=(-90, 0, 0), lleg=(-24, 0, -4), rleg=(-12, 0, 6), pos=(0.4, 0.32, 0.1))),
        (length, hold(arms, hip=(0, 120, -84), spine=(2, 10, -4), head=(0, 0, -10), rarm=(-10, 0, 106),
                      larm=(-90, 0, 0), lleg=(-24, 0, -4), rleg=(-12, 0, 6), pos=(0.4, 0.33, 0.1))),
    ])


# ------------------------------------------------------------------ the enemies' clips

def enemy_clips():
    clips = {
        "stand": breathe(1.0, RIFLE_LOW, look=8),
        "run": run(0.6, RIFLE_CARRY),
        "shooting": recoil(0.3, RIFLE_AIM),
        "shoot_stand": breathe(1.0, RIFLE_AIM, sway=1.0),
        "hiding": crouch(1.0, {RARM: (-70, 0, 0), LARM: (-60, 0, 44)}, peek=True),
        "hit": flinch(0.3, RIFLE_LOW),
        "die01": crumple(0.8, RIFLE_LOW),
        "die02": fall_back(0.8, RIFLE_LOW),
        "die03": fall_forward(0.8, RIFLE_LOW),
        "die04": spin_fall(0.8, RIFLE_LOW),
        # Sliding down the helicopter's rope: the left hand up on the rope, the rifle low.
        "shengjiang": posed(1.0, [
            (0, {LARM: (-176, 0, 10), RARM: (-30, 0, 0), LLEG: (-14, 0, -4), RLEG: (-4, 0, 4), SPINE: (-4, 0, 0),
                 HEAD: (12, 0, 0)}),
            (0.5, {LARM: (-170, 0, 8), RARM: (-34, 0, 0), LLEG: (-8, 0, -4), RLEG: (-12, 0, 4), SPINE: (-2, 0, 0),
                   HEAD: (16, 0, 0)}),
            (1.0, {LARM: (-176, 0, 10), RARM: (-30, 0, 0), LLEG: (-14, 0, -4), RLEG: (-4, 0, 4), SPINE: (-4, 0, 0),
                   HEAD: (12, 0, 0)}),
        ]),
        # Standing on his jeep at its gun: feet braced apart, both hands on the grips,
        # swaying with the ride.
        "stand_che": posed(1.0, [
            (0, {RARM: (-84, 0, -4), LARM: (-80, 0, 36), LLEG: (0, 0, -9), RLEG: (0, 0, 9), SPINE: (8, 0, 0),
                 HIP: (0, 0, 0), POS: (0, 0.93, 0)}),
            (0.5, {RARM: (-82, 0, -4), LARM: (-78, 0, 36), LLEG: (0, 0, -10), RLEG: (0, 0, 8), SPINE: (9, 0, 2),
                   HIP: (0, 0, -2), POS: (0, 0.92, 0)}),
            (1.0, {RARM: (-84, 0, -4), LARM: (-80, 0, 36), LLEG: (0, 0, -9), RLEG: (0, 0, 9), SPINE: (8, 0, 0),
                   HIP: (0, 0, 0), POS: (0, 0.93, 0)}),
        ]),
        # The grenade throw, overarm: the arm goes back, up and over (its pitch runs on past
        # 180 so every step turns the short way), the chest twisting into it.
        "touzhi": posed(0.8, [
            (0, {RARM: (-40, 0, 0), LARM: (-32, 0, 46), SPINE: (0, 0, 0), LLEG: (0, 0, 0), RLEG: (0, 0, 0)}),
            (0.25, {RARM: (50, 0, 10), LARM: (-80, 0, 10), SPINE: (-8, -25, 0), LLEG: (-18, 0, 0),
                    RLEG: (12, 0, 0)}),
            (0.4, {RARM: (150, 0, 10), LARM: (-70, 0, 10), SPINE: (-10, -20, 0)}),
            (0.5, {RARM: (230, 0, 6), LARM: (-40, 0, 10), SPINE: (4, 5, 0)}),
            (0.6, {RARM: (280, 0, 0), LARM: (-10, 0, 0), SPINE: (16, 18, 0), LLEG: (-24, 0, 0), RLEG: (16, 0, 0)}),
            (0.8, {RARM: (312, 0, 0), LARM: (-20, 0, 20), SPINE: (8, 6, 0), LLEG: (-10, 0, 0), RLEG: (6, 0, 0)}),
        ]),
    }
    return clips


# The enemies' clips that play another's motion.
ENEMY_ALIASES = {"hit01": "hit", "die": "die02", "birth": "stand"}


# ------------------------------------------------------------------ the player's clips

def player_clips():
    clips = {}
    deaths = {"01": fall_back, "03": fall_forward, "04": crumple, "05": fall_back, "06": spin_fall}
    for s, aim in PLAYER_AIM.items():
        carry = PLAYER_CARRY[s]
        clips["stand" + s] = breathe(1.0, aim, sway=1.2)
        clips["run" + s] = run(0.6, carry, pump_left=s in ("04", "06"))
        clips["dun" + s] = crouch(1.0, carry)
        clips["die" + s] = deaths[s](0.8, carry)
        if s == "06":
            # The throw: the arm comes over from behind the head and follows through.
            clips["shooting" + s] = posed(0.15, [
                (0, {RARM: (150, 0, 10), LARM: (-70, 0, 20), SPINE: (-6, -15, 0)}),
                (0.07, {RARM: (230, 0, 6), LARM: (-40, 0, 20), SPINE: (6, 5, 0)}),
                (0.15, {RARM: (300, 0, 4), LARM: (-30, 0, 24), SPINE: (12, 14, 0)}),
            ])
        else:
            clips["shooting" + s] = recoil(0.15, aim, kick=14 if s in ("03", "05") else 8,
                                           lean=6 if s in ("03", "05") else 3)
        clips["hit" + s] = flinch(0.3, aim)
    # Seated on his jeep behind its mounted gun: thighs forward on the seat, both hands on the
    # grips, rocked by the road; firing shakes the gun in his hands.
    seat = {LLEG: (-84, 0, -8), RLEG: (-84, 0, 8), SPINE: (8, 0, 0), RARM: (-86, 0, -6), LARM: (-84, 0, 40)}
    clips["stand_che"] = posed(1.0, [
        (0, hold(seat, hip=(0, 0, 0), head=(-4, 0, 0))),
        (0.5, hold(seat, hip=(0, 0, 1.5), head=(-4, 4, 0), spine=(9, 0, -1))),
        (1.0, hold(seat, hip=(0, 0, 0), head=(-4, 0, 0))),
    ])
    clips["shooting_che"] = posed(0.2, [
        (0, hold(seat, head=(-4, 0, 0))),
        (0.05, hold(seat, rarm=(-92, 0, -6), larm=(-90, 0, 40), spine=(5, 0, 0), head=(-8, 0, 0))),
        (0.1, hold(seat, rarm=(-85, 0, -6), larm=(-83, 0, 40), head=(-4, 0, 0))),
        (0.15, hold(seat, rarm=(-91, 0, -6), larm=(-89, 0, 40), spine=(6, 0, 0), head=(-7, 0, 0))),
        (0.2, hold(seat, head=(-4, 0, 0))),
    ])
    # The win: the gun down in one hand, the free fist pumping over his head, a hop.
    clips["win01"] = posed(1.2, [
        (0, {LARM: (0, 0, -150), RARM: (-30, 0, 0), HEAD: (-10, 0, 0), SPINE: (-4, 0, 0), POS: (0, 0.95, 0)}),
        (0.3, {LARM: (0, 0, -172), HEAD: (-16, 0, 0), SPINE: (-6, 0, 0), POS: (0, 1.02, 0)}),
        (0.6, {LARM: (0, 0, -150), HEAD: (-10, 0, 0), SPINE: (-4, 0, 0), POS: (0, 0.95, 0)}),
        (0.9, {LARM: (0, 0, -172), HEAD: (-16, 0, 0), SPINE: (-6, 0, 0), POS: (0, 1.02, 0)}),
        (1.2, {LARM: (0, 0, -150), HEAD: (-10, 0, 0), SPINE: (-4, 0, 0), POS: (0, 0.95, 0)}),
    ])
    clips["idlepose"] = breathe(1.0, {RARM: (-22, 0, 0), LARM: (-8, 0, -6)}, sway=1.5)
    # The entrance: four strides forward onto his mark, the gun carried, then standing.
    steps = []
    for i in range(9):
        t = i / 10
        s = math.sin(2 * math.pi * i / 4 + math.pi / 2) if i < 8 else 0
        steps.append((t, hold(RIFLE_CARRY, lleg=(28 * s, 0, 0), rleg=(-28 * s, 0, 0), spine=(6, 0, 0),
                              pos=(0, 0.95 + 0.03 * abs(math.sin(2 * math.pi * i / 4)), -1 + min(t / 0.8, 1)))))
    steps.append((1.0, hold(RIFLE_LOW, lleg=(0, 0, 0), rleg=(0, 0, 0), spine=(0, 0, 0), pos=(0, 0.95, 0))))
    clips["chuchang"] = posed(1.0, steps)
    # The shop's idles, two per look: rifle roles, heavy roles (4 and 9), the medic (8).
    clips["UIidle01"] = breathe(2.0, RIFLE_LOW, sway=2, look=18)
    clips["UIidle02"] = posed(2.0, [
        (0, {RARM: (-150, 0, 14), LARM: (0, 0, -22), HEAD: (0, 0, 0), SPINE: (0, 0, 0)}),
        (1.0, {RARM: (-146, 0, 14), LARM: (0, 0, -26), HEAD: (-4, -14, 0), SPINE: (2, -4, 0)}),
        (2.0, {RARM: (-150, 0, 14), LARM: (0, 0, -22), HEAD: (0, 0, 0), SPINE: (0, 0, 0)}),
    ])
    clips["UIidle03"] = breathe(2.0, PLAYER_AIM["03"], sway=2, look=-12)
    clips["UIidle04"] = posed(2.0, [
        (0, {RARM: (-60, 0, 0), LARM: (-50, 0, 40), LLEG: (0, 0, -8), RLEG: (0, 0, 8), SPINE: (0, 0, 0)}),
        (1.0, {RARM: (-64, 0, 0), LARM: (-54, 0, 40), LLEG: (0, 0, -8), RLEG: (0, 0, 8), SPINE: (0, 10, 0),
               HEAD: (0, 14, 0)}),
        (2.0, {RARM: (-60, 0, 0), LARM: (-50, 0, 40), LLEG: (0, 0, -8), RLEG: (0, 0, 8), SPINE: (0, 0, 0),
               HEAD: (0, 0, 0)}),
    ])
    clips["UIidle05"] = breathe(2.0, {RARM: (-30, 0, 0), LARM: (10, 0, -28)}, sway=2, look=12)
    clips["UIidle06"] = posed(2.0, [
        (0, {RARM: (-30, 0, 0), LARM: (-20, 0, 0), HEAD: (0, 0, 0)}),
        (0.6, {RARM: (-30, 0, 0), LARM: (-60, 30, -10), HEAD: (-6, -20, 0)}),
        (1.4, {RARM: (-30, 0, 0), LARM: (-60, 30, -10), HEAD: (-6, -20, 0)}),
        (2.0, {RARM: (-30, 0, 0), LARM: (-20, 0, 0), HEAD: (0, 0, 0)}),
    ])
    return {"player_" + name: clip for name, clip in clips.items()}


# The player's clip names without a gun suffix play the rifle's motion.
PLAYER_ALIASES = {name: "player_%s01" % name for name in ("run", "stand", "dun", "die", "shooting", "hit")}


def check(clips):
    """Keys turn each bone less than half a turn at a time, or the blend between two keys
    would go the other way round."""
    for name, (length, rotations, positions) in clips.items():
        for bone, keys in list(rotations.items()) + list(positions.items()):
            assert keys[0][0] == 0 and abs(keys[-1][0] - length) < 1e-6, (name, bone)
            for (t0, a), (t1, b) in zip(keys, keys[1:]):
                assert t1 > t0, (name, bone)
                if bone in rotations and keys is rotations[bone]:
                    assert max(abs(x - y) for x, y in zip(a, b)) < 150, (name, bone, t0)


CLIPS = {**enemy_clips(), **player_clips()}
check(CLIPS)
