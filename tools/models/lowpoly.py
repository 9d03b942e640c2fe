"""Low-poly building blocks for the model scripts, run inside Blender.

Everything is written in the game's own axes (x right, y up, z forward, metres) and turned
into Blender's (z up, -y forward) here, so the exported glTF comes back into the game
exactly as authored. Each solid carries one colour; the colour's alpha says how much the
renderer's material colour tints it (1: uniform cloth that takes the role's colour, 0: skin,
metal, rubber that stay as they are).
"""

import math

import bmesh
import bpy


def to_blender(p):
    x, y, z = p
    return (-x, -z, y)


def turn(p, centre, pitch, yaw):
    """p turned about `centre`: `pitch` degrees about x (+ tips +z down), then `yaw` about y."""
    x, y, z = p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]
    a = math.radians(pitch)
    y, z = y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)
    b = math.radians(yaw)
    x, z = x * math.cos(b) + z * math.sin(b), -x * math.sin(b) + z * math.cos(b)
    return (x + centre[0], y + centre[1], z + centre[2])


class Part:
    """One mesh being built: boxes, prisms and cylinders with a colour per face."""

    def __init__(self, name, unit=None):
        """`unit`: the size (x, y, z) in metres this part is drawn at; the mesh is stored
        divided by it, filling the unit box, for templates that scale a unit primitive."""
        self.name = name
        self.unit = unit
        self.bm = bmesh.new()
        self.colours = []  # per vertex, in creation order
        # For skinned meshes: `origin` moves the solids made next, `weigher` gives each new
        # vertex its bone weights ({bone name: weight}) from its place in the model.
        self.origin = (0.0, 0.0, 0.0)
        self.weigher = None
        self.weights = []  # per vertex, when any solid was weighted

    def _solid(self, points, faces, colour, tint):
        # Colours go on the vertices (each solid has its own): Blender 3.4's glTF exporter
        # reads face-corner colours by vertex index, which scrambles them.
        if any(self.origin):
            points = [(p[0] + self.origin[0], p[1] + self.origin[1], p[2] + self.origin[2]) for p in points]
        if self.weigher:
            self.weights += [self.weigher(p) for p in points]
        if self.unit:
            points = [(p[0] / self.unit[0], p[1] / self.unit[1], p[2] / self.unit[2]) for p in points]
        vs = [self.bm.verts.new(to_blender(p)) for p in points]
        self.colours += [tuple(colour) + (tint,)] * len(vs)
        made = [self.bm.faces.new([vs[i] for i in f]) for f in faces]
        # Outward normals for the closed convex piece, whatever order its corners came in.
        bmesh.ops.recalc_face_normals(self.bm, faces=made)

    def box(self, centre, size, colour, tint=0.0, taper=(1.0, 1.0), pitch=0.0, yaw=0.0):
        """A box; `taper` scales the top face in x and z (a wedge or a trapezoid); `pitch`
        (about x, degrees) then `yaw` (about y) turn it about its centre."""
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = taper
        pts = [(cx - hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz + hz),
               (cx - hx, cy - hy, cz + hz),
               (cx - hx * tx, cy + hy, cz - hz * tz), (cx + hx * tx, cy + hy, cz - hz * tz),
               (cx + hx * tx, cy + hy, cz + hz * tz), (cx - hx * tx, cy + hy, cz + hz * tz)]
        faces = [(0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)]
        if pitch or yaw:
            pts = [turn(p, centre, pitch, yaw) for p in pts]
        self._solid(pts, faces, colour, tint)

    def cylinder(self, centre, radius, length, colour, tint=0.0, axis="y", sides=8, radius2=None):
        """A cylinder (a cone frustum with `radius2`) along x, y or z."""
        r2 = radius if radius2 is None else radius2
        pts = []
        for end, r in ((-1, radius), (1, r2)):
            for k in range(sides):
                a = 2 * math.pi * (k + 0.5) / sides
                u, v, w = r * math.cos(a), end * length / 2, r * math.sin(a)
                p = {"x": (v, u, w), "y": (u, v, w), "z": (u, w, v)}[axis]
                pts.append((centre[0] + p[0], centre[1] + p[1], centre[2] + p[2]))
        faces = [tuple(range(sides)), tuple(range(sides, 2 * sides))]
        faces += [(k, (k + 1) % sides, sides + (k + 1) % sides, sides + k) for k in range(sides)]
        self._solid(pts, faces, colour, tint)

    def ball(self, centre, radii, colour, tint=0.0, segments=8, rings=5, cut=None):
        """A low-poly ellipsoid; `cut` (-1..1 of the height) keeps only what is above it (a dome)."""
        cx, cy, cz = centre
        rx, ry, rz = radii
        dome = cut is not None
        lo = math.asin(max(-0.99, min(0.99, cut))) if dome else -math.pi / 2
        first = 0 if dome else 1  # a full ball starts one ring above its bottom pole
        rows = []
        for i in range(first, rings):
            t = lo + (math.pi / 2 - lo) * i / rings
            rows.append([(cx + rx * math.cos(t) * math.cos(2 * math.pi * k / segments), cy + ry * math.sin(t),
                          cz + rz * math.cos(t) * math.sin(2 * math.pi * k / segments)) for k in range(segments)])
        pts = [p for row in rows for p in row]
        n = len(rows)
        top = len(pts)
        pts.append((cx, cy + ry, cz))
        faces = []
        for i in range(n - 1):
            for k in range(segments):
                a, b = i * segments + k, i * segments + (k + 1) % segments
                faces.append((a, b, b + segments, a + segments))
        last = (n - 1) * segments
        faces += [(last + k, last + (k + 1) % segments, top) for k in range(segments)]
        if dome:
            faces.append(tuple(range(segments)))
        else:
            bottom = len(pts)
            pts.append((cx, cy - ry, cz))
            faces += [(k, (k + 1) % segments, bottom) for k in range(segments)]
        self._solid(pts, faces, colour, tint)

    def finish(self, collection=None):
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        attr = mesh.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
        for i, colour in enumerate(self.colours):
            attr.data[i].color = colour
        mesh.color_attributes.active_color = attr
        for poly in mesh.polygons:
            poly.use_smooth = False
        ob = bpy.data.objects.new(self.name, mesh)
        (collection or bpy.context.scene.collection).objects.link(ob)
        if self.weights:
            assert len(self.weights) == len(self.colours), "every solid of a skinned part needs weights"
            groups = {}
            for i, w in enumerate(self.weights):
                for bone, value in sorted(w.items()):
                    if value > 0:
                        if bone not in groups:
                            groups[bone] = ob.vertex_groups.new(name=bone)
                        groups[bone].add([i], value, "REPLACE")
        return ob


def skin_to(ob, rig):
    """Binds a weighted part to an armature: its vertex groups name the bones moving it."""
    ob.parent = rig
    mod = ob.modifiers.new("skin", "ARMATURE")
    mod.object = rig


def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def export(path):
    # Motions go out as their key poses (linear keys), not resampled at 30 frames a second: the
    # game reads every key of every clip when it starts, and sampling made the soldier's file
    # four times the size for the same curves.
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_yup=True, export_apply=True,
                              export_materials="NONE", export_colors=True, export_normals=True,
                              export_texcoords=False, export_animations=True, export_extras=False,
                              export_cameras=False, export_lights=False, export_force_sampling=False)
