"""The soldier's skeleton and motions, for soldier.py: empties named as the bones the game
looks up ("Bip001", "Bip001 Spine", "Bip001 Head" ...) at the template's rest offsets, and
one NLA track per clip of clips.py (named as the model's animation), which the glTF exporter
turns into one animation per clip. Every clip keys every bone, so no pose is left over from
the clip before.
Angles are the game's Euler degrees (x pitch, y yaw, z roll) and positions its metres.
"""

import math

import bpy

from clips import CLIPS, still  # noqa: F401  (the clip data lives in clips.py)
from lowpoly import to_blender

FPS = 30

# name: (parent, rest offset in the parent)
BONES = {
    "Bip001": (None, (0, 0.95, 0)),
    "Bip001 Spine": ("Bip001", (0, 0.15, 0)),
    "Bip001 Head": ("Bip001 Spine", (0, 0.78, 0)),
    "Bip001 L UpperArm": ("Bip001 Spine", (-0.3, 0.58, 0)),
    "Bip001 R UpperArm": ("Bip001 Spine", (0.3, 0.58, 0)),
    "Bip001 L Thigh": ("Bip001", (-0.12, 0, 0)),
    "Bip001 R Thigh": ("Bip001", (0.12, 0, 0)),
}


def engine_quaternion(euler):
    """The game's Euler rotation (y, then x, then z) as a quaternion (w, x, y, z)."""
    def axis(angle, a):
        h = math.radians(angle) / 2
        return (math.cos(h), a[0] * math.sin(h), a[1] * math.sin(h), a[2] * math.sin(h))

    def mul(p, q):
        return (p[0] * q[0] - p[1] * q[1] - p[2] * q[2] - p[3] * q[3],
                p[0] * q[1] + p[1] * q[0] + p[2] * q[3] - p[3] * q[2],
                p[0] * q[2] - p[1] * q[3] + p[2] * q[0] + p[3] * q[1],
                p[0] * q[3] + p[1] * q[2] - p[2] * q[1] + p[3] * q[0])

    x, y, z = euler
    return mul(mul(axis(y, (0, 1, 0)), axis(x, (1, 0, 0))), axis(z, (0, 0, 1)))


def to_blender_quaternion(q):
    # The axes map is a mirror, so a rotation's axis maps with a sign: (x, y, z) -> (x, z, -y).
    w, x, y, z = q
    return (w, x, z, -y)


def build():
    scene = bpy.context.scene
    scene.render.fps = FPS
    bones = {}
    for name, (parent, offset) in BONES.items():
        ob = bpy.data.objects.new(name, None)
        scene.collection.objects.link(ob)
        if parent:
            ob.parent = bones[parent]
        ob.location = to_blender(offset)
        ob.rotation_mode = "QUATERNION"
        bones[name] = ob
    for clip, (length, rotations, positions) in CLIPS.items():
        for name, ob in bones.items():
            ob.animation_data_create()
            action = bpy.data.actions.new("%s|%s" % (clip, name))
            ob.animation_data.action = action
            keys = rotations.get(name, still(length))
            for t, euler in keys:
                ob.rotation_quaternion = to_blender_quaternion(engine_quaternion(euler))
                ob.keyframe_insert("rotation_quaternion", frame=t * FPS)
            for t, p in positions.get(name, still(length, BONES[name][1])):
                ob.location = to_blender(p)
                ob.keyframe_insert("location", frame=t * FPS)
            for fc in action.fcurves:
                for k in fc.keyframe_points:
                    k.interpolation = "LINEAR"
            track = ob.animation_data.nla_tracks.new()
            track.name = clip
            track.strips.new(clip, 0, action)
            ob.animation_data.action = None
        for name, ob in bones.items():
            ob.location = to_blender(BONES[name][1])
            ob.rotation_quaternion = (1, 0, 0, 0)
