"""The soldier's skeleton and motions, for soldier.py: an armature whose bones are named as
the bones the game looks up ("Bip001", "Bip001 Spine", "Bip001 Head" ...) at the template's
rest offsets, and one NLA track per clip of clips.py (named as the model's animation), which
the glTF exporter turns into one animation per clip. Every clip keys every bone, so no pose is
left over from the clip before.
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


def bone_quaternion(q):
    # A bone's axes are glTF's: the game's mirrored in x, so a rotation keeps x, flips y and z.
    w, x, y, z = q
    return (w, x, -y, -z)


def build():
    """The skeleton as one armature (named "Skeleton"; the engine leaves it out of the bones'
    paths) whose bones carry the clips; returns it, so meshes can be skinned to it."""
    scene = bpy.context.scene
    scene.render.fps = FPS
    data = bpy.data.armatures.new("Skeleton")
    rig = bpy.data.objects.new("Skeleton", data)
    scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    heads = {}
    for name, (parent, offset) in BONES.items():
        base = heads[parent] if parent else (0, 0, 0)
        heads[name] = tuple(b + o for b, o in zip(base, offset))
        bone = data.edit_bones.new(name)
        # Every bone points up with no roll: the exporter keeps a bone's own axes (y along
        # the bone), so these are glTF's and the joints rest unturned, as the template's do.
        head = to_blender(heads[name])
        bone.head = head
        bone.tail = (head[0], head[1], head[2] + 0.1)
        bone.roll = 0
        if parent:
            bone.parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    rig.animation_data_create()
    for clip, (length, rotations, positions) in CLIPS.items():
        action = bpy.data.actions.new(clip)
        rig.animation_data.action = action
        for name, pose in rig.pose.bones.items():
            pose.rotation_mode = "QUATERNION"
            for t, euler in rotations.get(name, still(length)):
                pose.rotation_quaternion = bone_quaternion(engine_quaternion(euler))
                pose.keyframe_insert("rotation_quaternion", frame=t * FPS)
            rest = BONES[name][1]
            for t, p in positions.get(name, still(length, rest)):
                # A pose bone's location is its offset from the rest place, in its own axes.
                pose.location = (rest[0] - p[0], p[1] - rest[1], p[2] - rest[2])
                pose.keyframe_insert("location", frame=t * FPS)
        for fc in action.fcurves:
            for k in fc.keyframe_points:
                k.interpolation = "LINEAR"
        track = rig.animation_data.nla_tracks.new()
        track.name = clip
        track.strips.new(clip, 0, action)
        rig.animation_data.action = None
    for pose in rig.pose.bones:
        pose.location = (0, 0, 0)
        pose.rotation_quaternion = (1, 0, 0, 0)
    return rig


def bone_heads():
    """Each bone's rest place in the model (the game's axes), for weighting a skin."""
    heads = {}
    for name, (parent, offset) in BONES.items():
        base = heads[parent] if parent else (0, 0, 0)
        heads[name] = tuple(b + o for b, o in zip(base, offset))
    return heads
