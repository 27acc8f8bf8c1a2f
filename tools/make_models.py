#!/usr/bin/env python3
"""Writes the factory's low-poly models as glTF 2.0 into data/Models, and the outfit textures
into data/Models/Textures.

    python3 tools/make_models.py            # rewrite everything
    python3 tools/make_models.py --check    # exit 1 when a written file would change

Every model is built from boxes, prisms and cones with flat normals; each material is a base
colour (lit), or unlit where marked. Buffers and images are embedded as data URIs, so one
.gltf file is one model. The output depends only on this file: no clock, no randomness
without a fixed seed, keys in a fixed order.

Units are metres. The models are written down here in the engine's own axes (left-handed, y up,
x right, the front facing -z, towards the factory camera) and converted to glTF's right-handed
ones on writing (z negated, each triangle's order reversed), which the engine's reader undoes.
A production floor is 8 wide and 1.6 high.
Named child nodes are the places the scene code looks for ("content", "alert", "anchor_manager",
"form_raw", ...).
"""
import argparse
import base64
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "Models")


# ---------------------------------------------------------------------------- pictures


def png(width, height, pixel):
    """PNG bytes of an RGBA picture; pixel(x, y) gives (r, g, b, a), y = 0 the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def outfit_picture(top, bottom, trim, pattern):
    """A 32 x 32 uniform: upper half the shirt, lower half the trousers, a trim band between.
    The worker mesh maps its torso to the upper half and its legs to the lower."""
    top, bottom, trim = hexrgb(top), hexrgb(bottom), hexrgb(trim)

    def pixel(x, y):
        if 14 <= y <= 17:
            return trim + (255,)
        if y < 14:
            if pattern == "stripes" and (x // 4) % 2 == 1:
                return tuple(min(255, c + 40) for c in top) + (255,)
            if pattern == "check" and ((x // 4) + (y // 4)) % 2 == 1:
                return tuple(max(0, c - 40) for c in top) + (255,)
            if pattern == "star" and abs(x - 16) + abs(y - 7) <= 3:
                return trim + (255,)
            return top + (255,)
        return bottom + (255,)

    return png(32, 32, pixel)


# Outfit texture ids of data/GameData/Outfits ("texture") with their colours.
OUTFITS = {
    "outfit_worker_default_tex": ("e8e4da", "3b4a6b", "c8402f", "plain"),
    "outfit_worker_apron_tex": ("f4f1e8", "5b3a29", "d9a441", "stripes"),
    "outfit_worker_chef_tex": ("ffffff", "2d2d2d", "e0e0e0", "check"),
    "outfit_worker_royal_tex": ("6a2c8f", "2b1a3d", "f2c230", "star"),
    "outfit_elevator_default_tex": ("d6402f", "2f3640", "f2f2f2", "plain"),
    "outfit_elevator_bellhop_tex": ("b3202a", "1f1f2e", "e8c14a", "stripes"),
    "outfit_elevator_pilot_tex": ("2c4d7a", "1e2a3a", "f0d060", "plain"),
    "outfit_elevator_astronaut_tex": ("e8ecf0", "c0c6cc", "ff7a1a", "star"),
    "outfit_warehouse_default_tex": ("f2a922", "354052", "2f2f2f", "plain"),
    "outfit_warehouse_denim_tex": ("4a6fa5", "2b3e5c", "c9d6e8", "check"),
    "outfit_warehouse_racer_tex": ("e02626", "1a1a1a", "ffffff", "stripes"),
    "outfit_warehouse_golden_tex": ("e0b43a", "8a6a1c", "fff2b0", "star"),
}


# ---------------------------------------------------------------------------- meshes


class Part:
    """Triangles with flat normals and uvs, in one material."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def quad(self, a, b, c, d, uv=((0, 1), (1, 1), (1, 0), (0, 0))):
        """a b c d counter-clockwise seen from the front, as in a right-handed view of these axes; the
        writer's mirror makes them clockwise, the engine's front."""
        n = normal(a, b, c)
        base = len(self.positions)
        for p, t in zip((a, b, c, d), uv):
            self.positions.append(p)
            self.normals.append(n)
            self.uvs.append(t)
        self.indices += [base, base + 1, base + 2, base, base + 2, base + 3]

    def tri(self, a, b, c):
        n = normal(a, b, c)
        base = len(self.positions)
        for p in (a, b, c):
            self.positions.append(p)
            self.normals.append(n)
            self.uvs.append((0.5, 0.5))
        self.indices += [base, base + 1, base + 2]


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def normal(a, b, c):
    u, v = sub(b, a), sub(c, a)
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(round(x / length, 6) for x in n)


def box(part, center, size, uv_rows=None):
    """An axis-aligned box. uv_rows = (v0, v1) maps every side to that band of the texture."""
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    x0, x1, y0, y1, z0, z1 = cx - hx, cx + hx, cy - hy, cy + hy, cz - hz, cz + hz
    v0, v1 = uv_rows if uv_rows else (0.0, 1.0)
    uv = ((0, v1), (1, v1), (1, v0), (0, v0))
    part.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), uv)  # +z
    part.quad((x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0), uv)  # -z
    part.quad((x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1), uv)  # +x
    part.quad((x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0), uv)  # -x
    part.quad((x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0), uv)  # +y
    part.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), uv)  # -y


def ring(center, radius, y, sides, phase=0.0):
    return [(center[0] + radius * math.cos(phase + 2 * math.pi * i / sides), y,
             center[2] + radius * math.sin(phase + 2 * math.pi * i / sides)) for i in range(sides)]


def prism(part, center, radius, height, sides=8, top_radius=None):
    """An upright prism (a low-poly cylinder), or a frustum when top_radius differs."""
    top_radius = radius if top_radius is None else top_radius
    y0, y1 = center[1] - height / 2, center[1] + height / 2
    low, high = ring(center, radius, y0, sides), ring(center, top_radius, y1, sides)
    for i in range(sides):
        j = (i + 1) % sides
        part.quad(low[j], low[i], high[i], high[j])
    top_c, bottom_c = (center[0], y1, center[2]), (center[0], y0, center[2])
    for i in range(sides):
        j = (i + 1) % sides
        part.tri(top_c, high[j], high[i])
        part.tri(bottom_c, low[i], low[j])


def cone(part, center, radius, height, sides=8):
    """Base at center's height, tip above (below for a negative height)."""
    base = ring(center, radius, center[1], sides)
    tip = (center[0], center[1] + height, center[2])
    bottom_c = (center[0], center[1], center[2])
    for i in range(sides):
        j = (i + 1) % sides
        if height >= 0:
            part.tri(tip, base[j], base[i])
            part.tri(bottom_c, base[i], base[j])
        else:
            part.tri(tip, base[i], base[j])
            part.tri(bottom_c, base[j], base[i])


# ---------------------------------------------------------------------------- glTF writer


def gltf_axes(v):
    return (v[0], v[1], -v[2] + 0.0)


class Model:
    def __init__(self, name):
        self.name = name
        self.materials = []  # (name, rgba, unlit, image index or None)
        self.material_index = {}
        self.images = []  # PNG bytes
        self.nodes = []  # dicts
        self.meshes = []  # list of (material index, Part)
        self.roots = []

    def material(self, name, rgba, unlit=False, image=None):
        if name not in self.material_index:
            self.material_index[name] = len(self.materials)
            self.materials.append((name, rgba, unlit, image))
        return self.material_index[name]

    def image(self, data):
        self.images.append(data)
        return len(self.images) - 1

    def node(self, name, parent=None, translation=None, parts=None, scale=None):
        """parts: list of (material index, Part); returns the node index."""
        index = len(self.nodes)
        node = {"name": name}
        if translation and any(translation):
            node["translation"] = [round(v, 6) for v in gltf_axes(translation)]
        if scale:
            node["scale"] = [round(v, 6) for v in scale]
        if parts:
            node["mesh"] = len(self.meshes)
            self.meshes.append([(m, p) for m, p in parts if p.indices])
        self.nodes.append(node)
        if parent is None:
            self.roots.append(index)
        else:
            self.nodes[parent].setdefault("children", []).append(index)
        return index

    def gltf(self):
        buffer = bytearray()
        views, accessors = [], []

        def add(data, target, count, kind, component, minmax=None):
            while len(buffer) % 4:
                buffer.append(0)
            views.append({"buffer": 0, "byteOffset": len(buffer), "byteLength": len(data), "target": target})
            buffer.extend(data)
            accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": kind}
            if minmax:
                accessor["min"], accessor["max"] = minmax
            accessors.append(accessor)
            return len(accessors) - 1

        meshes = []
        for mesh_index, primitives in enumerate(self.meshes):
            out = []
            for material, part in primitives:
                count = len(part.positions)
                positions = [gltf_axes(p) for p in part.positions]
                pos = b"".join(struct.pack("<3f", *p) for p in positions)
                lo = [round(min(p[i] for p in positions), 6) for i in range(3)]
                hi = [round(max(p[i] for p in positions), 6) for i in range(3)]
                normals = b"".join(struct.pack("<3f", *gltf_axes(n)) for n in part.normals)
                attributes = {
                    "POSITION": add(pos, 34962, count, "VEC3", 5126, (lo, hi)),
                    "NORMAL": add(normals, 34962, count, "VEC3", 5126),
                    "TEXCOORD_0": add(b"".join(struct.pack("<2f", *t) for t in part.uvs), 34962, count, "VEC2", 5126),
                }
                # The mirror turns each triangle's front to its back: reverse its order.
                order = [part.indices[t + k] for t in range(0, len(part.indices), 3) for k in (0, 2, 1)]
                indices = add(b"".join(struct.pack("<H", i) for i in order), 34963, len(order), "SCALAR", 5123)
                out.append({"attributes": attributes, "indices": indices, "material": material, "mode": 4})
            meshes.append({"name": "%s_mesh%d" % (self.name, mesh_index), "primitives": out})

        images, textures = [], []
        for i, data in enumerate(self.images):
            images.append({"name": "%s_image%d" % (self.name, i),
                           "uri": "data:image/png;base64," + base64.b64encode(data).decode("ascii")})
            textures.append({"source": i})
        materials, used_unlit = [], False
        for name, rgba, unlit, image in self.materials:
            pbr = {"baseColorFactor": [round(c, 4) for c in rgba], "metallicFactor": 0.0, "roughnessFactor": 0.9}
            if image is not None:
                pbr["baseColorTexture"] = {"index": image}
            material = {"name": name, "pbrMetallicRoughness": pbr}
            if unlit:
                material["extensions"] = {"KHR_materials_unlit": {}}
                used_unlit = True
            materials.append(material)

        document = {
            "asset": {"version": "2.0", "generator": "tools/make_models.py"},
            "scene": 0,
            "scenes": [{"name": self.name, "nodes": self.roots}],
            "nodes": self.nodes,
            "meshes": meshes,
            "materials": materials,
            "accessors": accessors,
            "bufferViews": views,
            "buffers": [{"byteLength": len(buffer),
                         "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buffer)).decode()}],
        }
        if images:
            document["images"], document["textures"] = images, textures
            document["samplers"] = [{"magFilter": 9728, "minFilter": 9728}]
            for t in textures:
                t["sampler"] = 0
        if used_unlit:
            document["extensionsUsed"] = ["KHR_materials_unlit"]
        return json.dumps(document, indent=1, sort_keys=True).encode() + b"\n"


def one(builder, *args, **kwargs):
    part = Part()
    builder(part, *args, **kwargs)
    return part


# ---------------------------------------------------------------------------- palette

STEEL = (0.62, 0.66, 0.70, 1)
DARK = (0.22, 0.24, 0.28, 1)
RED = (0.85, 0.22, 0.18, 1)
YELLOW = (0.98, 0.78, 0.18, 1)
WOOD = (0.62, 0.44, 0.28, 1)
CARDBOARD = (0.80, 0.62, 0.40, 1)
SKIN = (0.96, 0.78, 0.62, 1)
GLASS = (0.55, 0.80, 0.95, 1)
WHITE = (0.95, 0.95, 0.93, 1)
GREEN = (0.30, 0.72, 0.36, 1)


# ---------------------------------------------------------------------------- the models


def production_machine():
    """The grill line of one floor. Goods run right to left: in at the hopper (right), through the
    press, out along the conveyor (left) to the floor's storage, which stands on the lift's side.
    The machine body is its "content"; the floor-number plate, the alert sign and the anchors of
    the manager figure, the skill button and the storage sit beside it."""
    m = Model("machine_production")
    steel, dark, red, yellow = (m.material(n, c) for n, c in
                                (("steel", STEEL), ("dark", DARK), ("red", RED), ("yellow", YELLOW)))
    glow = m.material("glow", (1.0, 0.55, 0.1, 1), unlit=True)
    root = m.node("machine_production")
    content = m.node("content", root)
    m.node("body", content, parts=[(steel, one(box, (0, 0.45, 0), (1.4, 0.9, 0.9))),
                                   (dark, one(box, (0, 0.05, 0), (1.5, 0.1, 1.0)))])
    m.node("hopper", content, (0.55, 0.95, 0), [(steel, one(prism, (0, 0, 0), 0.3, 0.3, 4, 0.42))])
    m.node("press", content, (-0.1, 1.05, 0), [(red, one(box, (0, 0, 0), (0.5, 0.3, 0.5)))])
    m.node("grill", content, (-0.1, 0.92, -0.46), [(glow, one(box, (0, 0, 0), (0.6, 0.08, 0.02)))])
    m.node("conveyor", content, (-1.4, 0.35, 0), [(dark, one(box, (0, 0, 0), (1.4, 0.08, 0.6))),
                                                  (yellow, one(box, (0, -0.2, 0), (1.3, 0.3, 0.08)))])
    m.node("number_plate", root, (3.6, 1.2, -0.6), [(yellow, one(box, (0, 0, 0), (0.5, 0.4, 0.05)))])
    m.node("alert", root, (0, 1.6, -0.3), [(red, one(cone, (0, 0, 0), 0.18, 0.3, 3))])
    m.node("anchor_manager", root, (2.2, 0, -0.2))
    m.node("anchor_skill", root, (2.2, 0.9, -0.6))
    m.node("anchor_storage", root, (-2.8, 0, 0))
    return m


def transport_machine():
    """The packing station at the top of the lift shaft, where floor goods are boxed."""
    m = Model("machine_transport")
    steel, dark, card = m.material("steel", STEEL), m.material("dark", DARK), m.material("cardboard", CARDBOARD)
    root = m.node("machine_transport")
    content = m.node("content", root)
    m.node("body", content, parts=[(steel, one(box, (0, 0.6, 0), (1.2, 1.2, 1.0)))])
    m.node("roller", content, (0, 0.25, -0.7), [(dark, one(box, (0, 0, 0), (1.2, 0.1, 0.5)))])
    m.node("boxes", content, (0.4, 1.35, 0), [(card, one(box, (0, 0, 0), (0.35, 0.3, 0.35)))])
    m.node("alert", root, (0, 1.8, -0.3), [(m.material("red", RED), one(cone, (0, 0, 0), 0.18, 0.3, 3))])
    m.node("anchor_manager", root, (-1.0, 0, -0.3))
    m.node("anchor_skill", root, (-1.0, 0.9, -0.7))
    return m


def warehouse_machine():
    """The depot at the bottom: a loading dock with a roller door and a sorting belt."""
    m = Model("machine_warehouse")
    brick = m.material("brick", (0.70, 0.36, 0.28, 1))
    door, dark = m.material("door", (0.78, 0.80, 0.82, 1)), m.material("dark", DARK)
    root = m.node("machine_warehouse")
    content = m.node("content", root)
    m.node("building", content, parts=[(brick, one(box, (0, 1.0, 0.6), (4.0, 2.0, 1.6)))])
    m.node("door", content, (0, 0.7, -0.21), [(door, one(box, (0, 0, 0), (1.6, 1.4, 0.02)))])
    m.node("belt", content, (2.6, 0.3, -0.2), [(dark, one(box, (0, 0, 0), (1.2, 0.1, 0.6)))])
    m.node("alert", root, (0, 2.4, -0.3), [(m.material("red", RED), one(cone, (0, 0, 0), 0.2, 0.35, 3))])
    m.node("anchor_manager", root, (-2.6, 0, -0.4))
    m.node("anchor_skill", root, (-2.6, 0.9, -0.8))
    return m


def floor_slab():
    """One production floor's slab and back wall, 8 wide and 1.6 high."""
    m = Model("floor")
    tile, wall = m.material("tile", (0.86, 0.84, 0.78, 1)), m.material("wall", (0.93, 0.88, 0.80, 1))
    stripe = m.material("stripe", RED)
    root = m.node("floor")
    m.node("slab", root, parts=[(tile, one(box, (0, -0.05, 0), (8.0, 0.1, 2.0)))])
    m.node("wall", root, parts=[(wall, one(box, (0, 0.75, 1.0), (8.0, 1.6, 0.1))),
                                (stripe, one(box, (0, 0.3, 0.94), (8.0, 0.12, 0.02)))])
    return m


def barrier():
    """The barrier that blocks a locked floor: striped boards across the floor."""
    m = Model("barrier")
    yellow, dark = m.material("yellow", YELLOW), m.material("dark", DARK)
    root = m.node("barrier")
    boards = Part()
    for i in range(5):
        box(boards, (-3.2 + 1.6 * i, 0.8, -0.9), (1.2, 1.4, 0.08))
    m.node("boards", root, parts=[(yellow, boards),
                                  (dark, one(box, (0, 0.8, -0.95), (8.0, 0.12, 0.04)))])
    return m


def worker(name, cap_colour):
    """A walking worker: legs, torso, arms, head and cap. The torso and legs take the outfit
    texture (upper half shirt, lower half trousers) through the material "outfit"."""
    m = Model(name)
    default = OUTFITS[{"worker": "outfit_worker_default_tex", "lift_operator": "outfit_elevator_default_tex",
                       "cart_driver": "outfit_warehouse_default_tex", "manager": "outfit_worker_chef_tex"}[name]]
    outfit = m.material("outfit", (1, 1, 1, 1), image=m.image(outfit_picture(*default)))
    skin, cap = m.material("skin", SKIN), m.material("cap", cap_colour)
    root = m.node(name)
    body = Part()
    box(body, (0, 0.62, 0), (0.34, 0.36, 0.22), (0.0, 0.44))  # torso: shirt band
    m.node("torso", root, parts=[(outfit, body)])
    legs = Part()
    box(legs, (-0.09, 0.22, 0), (0.13, 0.44, 0.16), (0.56, 1.0))
    box(legs, (0.09, 0.22, 0), (0.13, 0.44, 0.16), (0.56, 1.0))
    m.node("legs", root, parts=[(outfit, legs)])
    arms = Part()
    box(arms, (-0.22, 0.62, 0), (0.09, 0.34, 0.1), (0.0, 0.44))
    box(arms, (0.22, 0.62, 0), (0.09, 0.34, 0.1), (0.0, 0.44))
    m.node("arms", root, parts=[(outfit, arms)])
    m.node("head", root, (0, 0.95, 0), [(skin, one(box, (0, 0, 0), (0.24, 0.24, 0.24))),
                                         (cap, one(prism, (0, 0.15, 0), 0.14, 0.08, 8))])
    m.node("anchor_carry", root, (0, 0.62, -0.25))
    return m


def lift_cabin():
    m = Model("lift_cabin")
    frame, glass = m.material("frame", RED), m.material("glass", GLASS)
    root = m.node("lift_cabin")
    cabin = Part()
    box(cabin, (0, 0.04, 0), (1.0, 0.08, 1.0))
    box(cabin, (0, 1.16, 0), (1.0, 0.08, 1.0))
    for x in (-0.46, 0.46):
        for z in (-0.46, 0.46):
            box(cabin, (x, 0.6, z), (0.08, 1.1, 0.08))
    m.node("frame", root, parts=[(frame, cabin), (glass, one(box, (0, 0.6, 0.45), (0.84, 1.04, 0.02)))])
    m.node("anchor_load", root, (0, 0.1, 0))
    return m


def lift_shaft():
    """One floor's length of shaft (1.6 high); the lift view stacks one per floor."""
    m = Model("lift_shaft")
    steel, back = m.material("steel", DARK), m.material("back", (0.40, 0.44, 0.50, 1))
    root = m.node("lift_shaft")
    rails = Part()
    for x in (-0.58, 0.58):
        box(rails, (x, 0.8, -0.55), (0.08, 1.6, 0.08))
        box(rails, (x, 0.8, 0.55), (0.08, 1.6, 0.08))
    box(rails, (0, 0.02, -0.55), (1.24, 0.04, 0.06))
    m.node("rails", root, parts=[(steel, rails), (back, one(box, (0, 0.8, 0.62), (1.24, 1.6, 0.04)))])
    return m


def cart():
    m = Model("cart")
    body, dark = m.material("body", YELLOW), m.material("wheel", DARK)
    root = m.node("cart")
    wheels = Part()
    for x in (-0.25, 0.25):
        for z in (-0.18, 0.18):
            box(wheels, (x, 0.08, z), (0.14, 0.16, 0.06))
    m.node("body", root, parts=[(body, one(box, (0, 0.3, 0), (0.7, 0.3, 0.45))), (dark, wheels)])
    m.node("anchor_load", root, (0, 0.48, 0))
    return m


def truck():
    m = Model("truck")
    cab, bed, dark, glass = (m.material("cab", RED), m.material("bed", WHITE), m.material("wheel", DARK),
                             m.material("glass", GLASS))
    root = m.node("truck")
    wheels = Part()
    for x in (-1.3, 0.0, 1.2):
        for z in (-0.55, 0.55):
            box(wheels, (x, 0.25, z), (0.5, 0.5, 0.2))
    m.node("body", root, parts=[(bed, one(box, (-0.5, 1.0, 0), (2.6, 1.4, 1.2))),
                                (cab, one(box, (1.3, 0.8, 0), (1.0, 1.0, 1.2))),
                                (glass, one(box, (1.81, 1.0, 0), (0.02, 0.4, 0.9))), (dark, wheels)])
    return m


def storage_pile():
    """A storage shelf with twelve crates, "crate_00" to "crate_11", bottom row first: a pile
    view shows as many as its fill asks for."""
    m = Model("storage_pile")
    shelf, crate = m.material("shelf", WOOD), m.material("crate", CARDBOARD)
    root = m.node("storage_pile")
    m.node("pallet", root, parts=[(shelf, one(box, (0, 0.05, 0), (1.0, 0.1, 0.7)))])
    for i in range(12):
        row, col = divmod(i, 4)
        x = -0.36 + 0.24 * col
        m.node("crate_%02d" % i, root, (x, 0.2 + 0.22 * row, 0), [(crate, one(box, (0, 0, 0), (0.2, 0.2, 0.5)))])
    return m


def skill_button():
    m = Model("skill_button")
    base, top = m.material("base", DARK), m.material("top", GREEN)
    glow = m.material("glow", (1.0, 0.9, 0.3, 0.8), unlit=True)
    root = m.node("skill_button")
    m.node("base", root, parts=[(base, one(prism, (0, 0.05, 0), 0.2, 0.1, 8))])
    button = m.node("button", root, (0, 0.26, 0))
    m.node("icon", button, parts=[(top, one(prism, (0, 0, 0), 0.16, 0.08, 8))])
    m.node("glow", button, parts=[(glow, one(prism, (0, 0.05, 0), 0.18, 0.02, 8))])
    return m


# The products of each stage look (the stages' "visualSettingsId"): raw goods, the finished
# food and the packed box, as the three children "form_raw", "form_finished", "form_packed".
PRODUCTS = {
    "visual_map1": ("burger", (0.72, 0.30, 0.20, 1), (0.90, 0.66, 0.34, 1), (0.40, 0.75, 0.30, 1)),
    "visual_map2": ("pizza", (0.95, 0.88, 0.70, 1), (0.90, 0.35, 0.20, 1), (0.98, 0.85, 0.35, 1)),
    "visual_event_map1": ("icecream", (0.98, 0.92, 0.86, 1), (0.96, 0.62, 0.75, 1), (0.82, 0.60, 0.36, 1)),
}


def product(look):
    kind, raw_c, food_c, extra_c = PRODUCTS[look]
    m = Model("product_" + look)
    raw, food, extra = m.material("raw", raw_c), m.material("food", food_c), m.material("extra", extra_c)
    box_m, tape = m.material("box", CARDBOARD), m.material("tape", RED)
    root = m.node("product_" + look)
    if kind == "burger":
        m.node("form_raw", root, parts=[(raw, one(prism, (0, 0.03, 0), 0.09, 0.05, 8))])
        m.node("form_finished", root, parts=[(food, one(prism, (0, 0.03, 0), 0.1, 0.05, 8)),
                                            (raw, one(prism, (0, 0.075, 0), 0.1, 0.04, 8)),
                                            (extra, one(prism, (0, 0.1, 0), 0.105, 0.012, 8)),
                                            (food, one(prism, (0, 0.13, 0), 0.1, 0.05, 8, 0.07))])
    elif kind == "pizza":
        m.node("form_raw", root, parts=[(raw, one(prism, (0, 0.02, 0), 0.12, 0.03, 8))])
        m.node("form_finished", root, parts=[(extra, one(prism, (0, 0.02, 0), 0.13, 0.03, 8)),
                                            (food, one(prism, (0, 0.04, 0), 0.11, 0.012, 8))])
    else:
        m.node("form_raw", root, parts=[(raw, one(box, (0, 0.05, 0), (0.12, 0.1, 0.12)))])
        m.node("form_finished", root, parts=[(extra, one(cone, (0, 0.14, 0), 0.06, -0.14, 6)),
                                            (food, one(prism, (0, 0.17, 0), 0.07, 0.08, 6, 0.02))])
    m.node("form_packed", root, parts=[(box_m, one(box, (0, 0.08, 0), (0.22, 0.16, 0.22))),
                                      (tape, one(box, (0, 0.161, 0), (0.23, 0.004, 0.05)))])
    return m


def all_models():
    models = [production_machine(), transport_machine(), warehouse_machine(), floor_slab(), barrier(),
              worker("worker", RED), worker("lift_operator", RED), worker("cart_driver", YELLOW),
              worker("manager", WHITE), lift_cabin(), lift_shaft(), cart(), truck(), storage_pile(), skill_button()]
    models += [product(look) for look in PRODUCTS]
    return models


def outputs():
    files = {m.name + ".gltf": m.gltf() for m in all_models()}
    for texture, colours in OUTFITS.items():
        files["Textures/" + texture + ".png"] = outfit_picture(*colours)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="exit 1 when a file would change")
    parser.add_argument("--out", default=OUT, help="output folder (default data/Models)")
    args = parser.parse_args()
    changed = []
    for relative, data in sorted(outputs().items()):
        path = os.path.join(args.out, relative)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        changed.append(relative)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    for relative in changed:
        print(("would change " if args.check else "wrote ") + relative)
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
