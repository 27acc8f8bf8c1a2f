#!/usr/bin/env python3
"""Writes the factory's models as glTF 2.0 into data/Models, and the outfit textures into
data/Models/Textures.

    python3 tools/make_models.py            # rewrite everything
    python3 tools/make_models.py --check    # exit 1 when a written file would change

The models are built from rounded boxes, surfaces of revolution and flat panels with smooth or
flat normals as each part wants, coloured per vertex, so that one node draws in one call. A
material is the lit "paint" (white, tinted by its vertex colours), the unlit "glow", the
see-through "haze" (puffs of steam), the see-through "shade" (the soft shadows under figures and
machines, marked as shadows so that a low quality level can leave them out), the
recolourable "wall" of the floors (its colour is the stage look's) or the textured "outfit" of
the figures. Buffers and images are embedded as data URIs, so one .gltf file is one model. The
output depends only on this file: no clock, no randomness without a fixed seed, keys in a fixed
order, numbers rounded before they are written.

Units are metres. The models are written down in the engine's own axes (left-handed, y up, x
right, the front facing -z, towards the factory camera) and converted to glTF's right-handed ones
on writing (z negated, each triangle's order reversed), which the engine's reader undoes.

The factory stands as a stack going down from the ground: the lift's shaft at x = 0, each floor a
room 2.4 high to its right (x from 0.75 to 9.25). A line model's origin is where the lift's car
stops for it, on the shaft's axis at the floor's level.

Machines carry their animator in their "content" node's extras: "on" runs the work clip (the
idle clip otherwise), a "speed" above 1 the faster speed-up clip; the receiving and sending
animators of a floor play their own clips on "on". The truck's animator drives it off on
"leave" and back. Named child nodes are the places the scene code looks for ("content",
"alert", "anchor_manager", "form_raw", ...).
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
    The figures map their shirt and sleeves to the upper half, their trousers to the lower one
    and their apron and hat to the trim band."""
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

# The bands of an outfit picture, as texture rows from the top (v of glTF).
SHIRT_BAND = (0.06, 0.40)
TRIM_BAND = (0.47, 0.53)
TROUSER_BAND = (0.60, 0.94)


# ---------------------------------------------------------------------------- maths


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def unit(v):
    length = math.sqrt(dot(v, v))
    return (0.0, 1.0, 0.0) if length < 1e-12 else (v[0] / length, v[1] / length, v[2] / length)


def clamp(x, lo, hi):
    return lo if x < lo else hi if x > hi else x


def matmul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def rotation(euler):
    """The 3x3 matrix of Euler degrees applied z, then x, then y (the engine's order)."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    return matmul(ry, matmul(rx, rz))


def apply(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


def quaternion(euler):
    """The rotation of Euler degrees as (x, y, z, w), in the engine's axes, w >= 0."""
    m = rotation(euler)
    trace = m[0][0] + m[1][1] + m[2][2]
    if trace > 0:
        s = math.sqrt(trace + 1.0) * 2
        q = ((m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s)
    elif m[0][0] > m[1][1] and m[0][0] > m[2][2]:
        s = math.sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2
        q = (0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s)
    elif m[1][1] > m[2][2]:
        s = math.sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2
        q = ((m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s)
    else:
        s = math.sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2
        q = ((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s)
    return q if q[3] >= 0 else tuple(-c for c in q)


# ---------------------------------------------------------------------------- colours


def rgba(colour, alpha=1.0):
    """A colour as 0..1 (r, g, b, a) from "#rrggbb", an rgb triple or an rgba tuple."""
    if isinstance(colour, str):
        colour = tuple(int(colour.lstrip("#")[i:i + 2], 16) / 255 for i in (0, 2, 4))
    return tuple(colour[:3]) + ((colour[3],) if len(colour) > 3 else (alpha,))


def shade(colour, factor):
    c = rgba(colour)
    return tuple(clamp(x * factor, 0, 1) for x in c[:3]) + (c[3],)


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


# ---------------------------------------------------------------------------- meshes


class Part:
    """Triangles of one material: positions, normals, uvs and vertex colours, in the engine's
    axes. Each triangle is turned to face the way its vertices' normals point (front faces are
    those whose cross(b - a, c - a) points outwards)."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.colours, self.indices = [], [], [], [], []

    def vertex(self, p, n, colour, uv=(0.5, 0.5)):
        self.positions.append(tuple(p))
        self.normals.append(unit(n))
        self.uvs.append(tuple(uv))
        self.colours.append(rgba(colour))
        return len(self.positions) - 1

    def triangle(self, i, j, k):
        a, b, c = self.positions[i], self.positions[j], self.positions[k]
        face = cross(sub(b, a), sub(c, a))
        if dot(face, face) < 1e-14:
            return
        if dot(face, add(add(self.normals[i], self.normals[j]), self.normals[k])) < 0:
            j, k = k, j
        self.indices += [i, j, k]

    def flat(self, points, colour, normal, uvs=None):
        """A flat convex polygon facing `normal`."""
        base = len(self.positions)
        for i, p in enumerate(points):
            self.vertex(p, normal, colour, uvs[i] if uvs else (0.5, 0.5))
        for i in range(1, len(points) - 1):
            self.triangle(base, base + i, base + i + 1)

    def extend(self, other, offset=(0, 0, 0), euler=None, scale=None):
        """Adds another part's triangles, scaled, then turned, then moved."""
        m = rotation(euler) if euler else None
        base = len(self.positions)
        for p, n, uv, c in zip(other.positions, other.normals, other.uvs, other.colours):
            if scale:
                p = (p[0] * scale[0], p[1] * scale[1], p[2] * scale[2])
                n = unit((n[0] / scale[0], n[1] / scale[1], n[2] / scale[2]))
            if m:
                p, n = apply(m, p), apply(m, n)
            self.positions.append(add(p, offset))
            self.normals.append(n)
            self.uvs.append(uv)
            self.colours.append(c)
        self.indices += [base + i for i in other.indices]
        return self

    def triangles(self):
        return len(self.indices) // 3


def piece(builder, *args, offset=(0, 0, 0), euler=None, scale=None, **kwargs):
    """A part built at the origin, then scaled, turned and moved."""
    made = Part()
    builder(made, *args, **kwargs)
    return Part().extend(made, offset, euler, scale)


def box(part, center, size, colour, uv_rows=None, faces=("+x", "-x", "+y", "-y", "+z", "-z"), colours=None):
    """An axis-aligned box with flat faces; uv_rows (v0, v1) maps every face to that band, and
    colours gives a face its own colour by its key."""
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    v0, v1 = uv_rows if uv_rows else (0.0, 1.0)
    uv = ((0, v1), (1, v1), (1, v0), (0, v0))
    x0, x1, y0, y1, z0, z1 = cx - hx, cx + hx, cy - hy, cy + hy, cz - hz, cz + hz
    quads = {
        "+z": (((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)), (0, 0, 1)),
        "-z": (((x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)), (0, 0, -1)),
        "+x": (((x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)), (1, 0, 0)),
        "-x": (((x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)), (-1, 0, 0)),
        "+y": (((x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)), (0, 1, 0)),
        "-y": (((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)), (0, -1, 0)),
    }
    for key in ("+z", "-z", "+x", "-x", "+y", "-y"):
        if key in faces:
            points, n = quads[key]
            part.flat(points, (colours or {}).get(key, colour), n, uv)


def rounded_box(part, center, size, radius, colour, segments=1, bottom=True, uv_rows=None, top=None):
    """A box whose edges and corners are rounded by `radius`, with smooth normals: each face is a
    grid whose outer rows are pushed onto the rounding. `bottom` False leaves the underside out;
    `top` gives the upward-facing part a colour of its own."""
    h = [s / 2 for s in size]
    r = min(radius, *[x * 0.999 for x in h])
    inner = [x - r for x in h]

    def steps(i):
        band = [-h[i] + r * k / segments for k in range(segments + 1)]
        return band + [-v for v in reversed(band)]

    v0, v1 = uv_rows if uv_rows else (0.0, 1.0)
    for axis in range(3):
        for sign in (-1, 1):
            if axis == 1 and sign == -1 and not bottom:
                continue
            a, b = [i for i in range(3) if i != axis]
            sa, sb = steps(a), steps(b)
            grid = []
            for u in sa:
                row = []
                for v in sb:
                    p = [0.0, 0.0, 0.0]
                    p[axis], p[a], p[b] = sign * h[axis], u, v
                    q = [clamp(p[i], -inner[i], inner[i]) for i in range(3)]
                    n = unit(sub(p, q))
                    position = add(center, add(q, mul(n, r)))
                    c = top if (top is not None and n[1] > 0.6) else colour
                    uv = ((u + h[a]) / (2 * h[a]), v0 + (v1 - v0) * (1 - (v + h[b]) / (2 * h[b])))
                    row.append(part.vertex(position, n, c, uv))
                grid.append(row)
            for i in range(len(sa) - 1):
                for j in range(len(sb) - 1):
                    part.triangle(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1])
                    part.triangle(grid[i][j], grid[i + 1][j + 1], grid[i][j + 1])


def lathe(part, center, profile, colour, sides=12, colours=None, uv_band=None, euler=None, phase=0.0):
    """A surface of revolution about the y axis, its axis through `center` (turned by `euler`):
    the profile is (radius, height) from the bottom up, a point given twice makes a crease and a
    radius of 0 closes an end. colours gives each profile point its own colour; uv_band (v0, v1)
    maps the profile from bottom to top."""
    out = Part()
    count = len(profile)
    normals = []
    for i, p in enumerate(profile):
        prev = profile[i - 1] if i > 0 and profile[i - 1] != p else None
        nxt = profile[i + 1] if i + 1 < count and profile[i + 1] != p else None
        # At a crease the first copy takes the side before it, the second the side after.
        if i + 1 < count and profile[i + 1] == p:
            nxt = None
        if i > 0 and profile[i - 1] == p:
            prev = None
        if prev and nxt:
            t = (nxt[0] - prev[0], nxt[1] - prev[1])
        elif nxt:
            t = (nxt[0] - p[0], nxt[1] - p[1])
        elif prev:
            t = (p[0] - prev[0], p[1] - prev[1])
        else:
            t = (0.0, 1.0)
        length = math.hypot(t[0], t[1]) or 1.0
        normals.append((t[1] / length, -t[0] / length))
    rings = []
    for i, (r, y) in enumerate(profile):
        c = colours[i] if colours else colour
        v = i / (count - 1)
        ring = []
        for s in range(sides + 1):
            angle = phase + 2 * math.pi * s / sides
            ca, sa = math.cos(angle), math.sin(angle)
            nr, ny = normals[i]
            n = (nr * ca, ny, nr * sa) if r > 0 else (0.0, 1.0 if ny >= 0 else -1.0, 0.0)
            tv = (uv_band[0] + (uv_band[1] - uv_band[0]) * (1 - v)) if uv_band else 1 - v
            ring.append(out.vertex((r * ca, y, r * sa), n, c, (s / sides, tv)))
        rings.append(ring)
    for i in range(count - 1):
        if profile[i] == profile[i + 1]:
            continue
        for s in range(sides):
            a, b, c2, d = rings[i][s], rings[i][s + 1], rings[i + 1][s + 1], rings[i + 1][s]
            out.triangle(a, b, c2)
            out.triangle(a, c2, d)
    part.extend(out, center, euler)


def cylinder(part, center, radius, height, colour, sides=12, caps=True, bevel=0.0, euler=None, top=None):
    """A cylinder standing on `center` (turned by `euler` about it), with flat caps (a bevel
    rounds their rims); `top` colours the upper cap."""
    b = min(bevel, radius * 0.5, height * 0.25)
    profile = [(0.0, 0.0), (radius - b, 0.0)] if caps else []
    if b:
        profile += [(radius, b), (radius, height - b), (radius - b, height)]
    else:
        profile += [(radius, 0.0), (radius, 0.0), (radius, height), (radius, height)]
        if not caps:
            profile = profile[1:-1]
    if caps:
        profile += [(0.0, height)]
    colours = None
    if top is not None:
        colours = [colour] * (len(profile) - 2) + [top, top] if caps else None
    lathe(part, center, profile, colour, sides, colours=colours, euler=euler)


def sphere(part, center, radius, colour, rings=6, sides=10, scale=(1, 1, 1), uv_band=None, colours=None):
    profile = [(radius * math.sin(math.pi * i / rings), -radius * math.cos(math.pi * i / rings))
               for i in range(rings + 1)]
    profile[0], profile[-1] = (0.0, -radius), (0.0, radius)
    out = Part()
    lathe(out, (0, 0, 0), profile, colour, sides, colours=colours, uv_band=uv_band)
    part.extend(out, center, None, scale)


def blob(part, center, radius, alpha=0.3, depth=None, rings=3, sides=16):
    """A soft round shadow on the ground: black, most opaque in the middle, gone at the rim;
    `depth` makes it an oval (its radius along z)."""
    depth = depth or radius
    middle = part.vertex(center, (0, 1, 0), (0, 0, 0, alpha))
    previous = None
    for k in range(1, rings + 1):
        t = k / rings
        a = alpha * (1 - t) ** 1.6
        ring = [part.vertex(add(center, (radius * t * math.cos(2 * math.pi * s / sides), 0,
                                         depth * t * math.sin(2 * math.pi * s / sides))), (0, 1, 0), (0, 0, 0, a))
                for s in range(sides)]
        for s in range(sides):
            n = (s + 1) % sides
            if previous is None:
                part.triangle(middle, ring[s], ring[n])
            else:
                part.triangle(previous[s], ring[s], ring[n])
                part.triangle(previous[s], ring[n], previous[n])
        previous = ring


def puff(part, center, radius, colour=(1, 1, 1, 0.55)):
    """A round puff of steam or smoke: three overlapping balls."""
    for dx, dy, r in ((0.0, 0.0, 1.0), (-0.55, -0.2, 0.7), (0.5, -0.15, 0.75)):
        sphere(part, add(center, (dx * radius, dy * radius, 0)), radius * r, colour, rings=4, sides=8)


# ---------------------------------------------------------------------------- glTF writer


def gltf_axes(v):
    return (v[0], v[1], -v[2] + 0.0)


def gltf_rotation(q):
    """A rotation (x, y, z, w) of the engine's axes in glTF's: mirrored in z."""
    return (-q[0] + 0.0, -q[1] + 0.0, q[2], q[3])


def r6(values):
    return [round(v, 6) + 0.0 for v in values]


class Model:
    """A glTF document being written: materials by name, nodes in a tree, meshes of (material,
    Part) primitives and animations of node tracks."""

    def __init__(self, name):
        self.name = name
        self.materials = []  # (name, rgba, kind, image index or None)
        self.material_index = {}
        self.images = []  # PNG bytes
        self.nodes = []
        self.meshes = []
        self.roots = []
        self.animations = []  # (name, [(node, path, times, values)])

    def material(self, name, colour=(1, 1, 1, 1), kind="lit", image=None):
        """kind: "lit", "unlit", "haze" (unlit and see-through) or "shade" (a haze that is a shadow)."""
        if name not in self.material_index:
            self.material_index[name] = len(self.materials)
            self.materials.append((name, rgba(colour), kind, image))
        return self.material_index[name]

    def paint(self):
        return self.material("paint")

    def glow(self):
        return self.material("glow", kind="unlit")

    def haze(self):
        return self.material("haze", kind="haze")

    def shade(self):
        return self.material("shade", kind="shade")

    def image(self, data):
        self.images.append(data)
        return len(self.images) - 1

    def node(self, name, parent=None, translation=None, parts=None, scale=None, euler=None, extras=None):
        """parts: list of (material index, Part); returns the node index."""
        index = len(self.nodes)
        node = {"name": name}
        if translation and any(translation):
            node["translation"] = r6(gltf_axes(translation))
        if euler and any(euler):
            node["rotation"] = r6(gltf_rotation(quaternion(euler)))
        if scale and tuple(scale) != (1, 1, 1):
            node["scale"] = r6(scale)
        if parts:
            primitives = [(m, p) for m, p in parts if p.indices]
            if primitives:
                node["mesh"] = len(self.meshes)
                self.meshes.append(primitives)
        if extras:
            node["extras"] = extras
        self.nodes.append(node)
        if parent is None:
            self.roots.append(index)
        else:
            self.nodes[parent].setdefault("children", []).append(index)
        return index

    def animation(self, name, tracks):
        """tracks: (node, "translation" | "rotation" | "scale", times, values); translations and
        scales are xyz in the engine's axes, rotations Euler degrees."""
        self.animations.append((name, tracks))
        return name

    def triangles(self):
        return sum(p.triangles() for mesh in self.meshes for _, p in mesh)

    def gltf(self):
        buffer = bytearray()
        views, accessors = [], []

        def add_data(data, count, kind, component, target=None, minmax=None, normalized=False):
            while len(buffer) % 4:
                buffer.append(0)
            view = {"buffer": 0, "byteOffset": len(buffer), "byteLength": len(data)}
            if target:
                view["target"] = target
            views.append(view)
            buffer.extend(data)
            accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": kind}
            if normalized:
                accessor["normalized"] = True
            if minmax:
                accessor["min"], accessor["max"] = minmax
            accessors.append(accessor)
            return len(accessors) - 1

        textured = {i for i, m in enumerate(self.materials) if m[3] is not None}
        meshes = []
        for mesh_index, primitives in enumerate(self.meshes):
            out = []
            for material, part in primitives:
                count = len(part.positions)
                positions = [tuple(round(c, 5) + 0.0 for c in gltf_axes(p)) for p in part.positions]
                lo = [min(p[i] for p in positions) for i in range(3)]
                hi = [max(p[i] for p in positions) for i in range(3)]
                attributes = {
                    "POSITION": add_data(b"".join(struct.pack("<3f", *p) for p in positions), count, "VEC3", 5126,
                                         34962, (lo, hi)),
                    "NORMAL": add_data(b"".join(struct.pack("<3f", *r6(gltf_axes(n))) for n in part.normals), count,
                                       "VEC3", 5126, 34962),
                    "COLOR_0": add_data(b"".join(struct.pack("<4B", *(int(round(clamp(c, 0, 1) * 255)) for c in col))
                                                 for col in part.colours), count, "VEC4", 5121, 34962,
                                        normalized=True),
                }
                if material in textured:
                    attributes["TEXCOORD_0"] = add_data(b"".join(struct.pack("<2f", *r6(t)) for t in part.uvs),
                                                        count, "VEC2", 5126, 34962)
                # The mirror turns each triangle's front to its back: reverse its order.
                order = [part.indices[t + k] for t in range(0, len(part.indices), 3) for k in (0, 2, 1)]
                wide = count > 65535
                indices = add_data(b"".join(struct.pack("<I" if wide else "<H", i) for i in order), len(order),
                                   "SCALAR", 5125 if wide else 5123, 34963)
                out.append({"attributes": attributes, "indices": indices, "material": material, "mode": 4})
            meshes.append({"name": "%s_mesh%d" % (self.name, mesh_index), "primitives": out})

        animations = []
        for name, tracks in self.animations:
            channels, samplers = [], []
            for node, path, times, values in tracks:
                if path == "rotation":
                    data = [gltf_rotation(quaternion(v)) for v in values]
                    kind, fmt = "VEC4", "<4f"
                elif path == "translation":
                    data = [gltf_axes(v) for v in values]
                    kind, fmt = "VEC3", "<3f"
                else:
                    data = [tuple(v) for v in values]
                    kind, fmt = "VEC3", "<3f"
                t = add_data(b"".join(struct.pack("<f", round(x, 5)) for x in times), len(times), "SCALAR", 5126,
                             minmax=([round(min(times), 5)], [round(max(times), 5)]))
                v = add_data(b"".join(struct.pack(fmt, *r6(d)) for d in data), len(data), kind, 5126)
                samplers.append({"input": t, "output": v, "interpolation": "LINEAR"})
                channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
            animations.append({"name": name, "channels": channels, "samplers": samplers})

        images, textures = [], []
        for i, data in enumerate(self.images):
            images.append({"name": "%s_image%d" % (self.name, i),
                           "uri": "data:image/png;base64," + base64.b64encode(data).decode("ascii")})
            textures.append({"source": i, "sampler": 0})
        materials, used_unlit = [], False
        for name, colour, kind, image in self.materials:
            pbr = {"baseColorFactor": r6(colour), "metallicFactor": 0.0, "roughnessFactor": 0.9}
            if image is not None:
                pbr["baseColorTexture"] = {"index": image}
            material = {"name": name, "pbrMetallicRoughness": pbr}
            if kind in ("unlit", "haze", "shade"):
                material["extensions"] = {"KHR_materials_unlit": {}}
                used_unlit = True
            if kind in ("haze", "shade"):
                material["alphaMode"] = "BLEND"
            if kind == "shade":
                material["extras"] = {"shadow": True}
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
        if animations:
            document["animations"] = animations
        if images:
            document["images"], document["textures"] = images, textures
            document["samplers"] = [{"magFilter": 9728, "minFilter": 9728}]
        if used_unlit:
            document["extensionsUsed"] = ["KHR_materials_unlit"]
        return json.dumps(document, indent=1, sort_keys=True).encode() + b"\n"


# ---------------------------------------------------------------------------- animators


def controller(name, parameters, states, transitions):
    """An animator controller as the engine reads it from a node's extras."""
    return {"animator": {"name": name, "parameters": parameters, "states": states, "transitions": transitions}}


def cycle(count, length, value):
    """Keys over one loop of `length` seconds: value(t) at count + 1 even steps, t from 0 to 1."""
    times = [round(length * i / count, 5) for i in range(count + 1)]
    return times, [value(i / count) for i in range(count + 1)]


# "on" runs the work clip; a "speed" above 1 (the fever) runs the speed-up clip at that speed.
def machine_controller(name, clips, hold=False):
    """hold: the work and speed-up clips play once and keep their last pose."""
    states = [{"name": "idle", "clip": clips["idle"]}, {"name": "work", "clip": clips["work"]},
              {"name": "speedup", "clip": clips["speedup"], "speedParameter": "speed"}]
    if hold:
        for state in states[1:]:
            state["loop"] = False
    fast = {"parameter": "speed", "mode": "greater", "threshold": 1.01}
    slow = {"parameter": "speed", "mode": "less", "threshold": 1.01}
    on, off = {"parameter": "on", "mode": "if"}, {"parameter": "on", "mode": "ifNot"}
    transitions = [{"to": "speedup", "conditions": [on, fast], "duration": 0.25},
                   {"to": "work", "conditions": [on, slow], "duration": 0.25},
                   {"to": "idle", "conditions": [off], "duration": 0.4}]
    parameters = [{"name": "on", "type": "bool"}, {"name": "create", "type": "bool"},
                  {"name": "idle", "type": "bool"}, {"name": "speed", "type": "float", "default": 1.0}]
    return controller(name, parameters, states, transitions)


def switch_controller(name, idle, work):
    """An animator that plays `work` while "on" and `idle` otherwise."""
    return controller(name, [{"name": "on", "type": "bool"}, {"name": "create", "type": "bool"},
                             {"name": "idle", "type": "bool"}],
                      [{"name": "idle", "clip": idle}, {"name": "work", "clip": work}],
                      [{"to": "work", "conditions": [{"parameter": "on", "mode": "if"}], "duration": 0.15},
                       {"to": "idle", "conditions": [{"parameter": "on", "mode": "ifNot"}], "duration": 0.3}])


# ---------------------------------------------------------------------------- palette

KETCHUP, KETCHUP_LIP = "#E53935", "#B71C1C"
MUSTARD, MUSTARD_DEEP = "#FFC107", "#FF8F00"
LETTUCE = "#43A047"
CREAM, CRUST = "#FFF8E7", "#8D5524"
CHARCOAL = "#263238"
STEEL, STEEL_DARK, STEEL_LIGHT = "#B8C4CC", "#6E7B85", "#E3EAEE"
RUBBER = "#2E3338"
SKIN = "#F6C9A0"
WOOD, WOOD_DARK = "#C98B52", "#8D5A2B"
CARDBOARD = "#D7A86E"
EARTH, EARTH_DARK, STONE = "#8A5A3C", "#6B432B", "#A07A5E"
GRASS, GRASS_DARK = "#7CC35A", "#5A9E3E"
PAVEMENT = "#C9C3B8"
FLAME, FLAME_CORE = "#FF7A1A", "#FFD54F"
TILE_LIGHT, TILE_BROWN, TILE_EDGE = "#FFF1D6", "#E3C08D", "#B98A55"
SKY_TOP, SKY_BOTTOM = "#8FD3F4", "#E0F7FA"

# The stack: floors STEP apart below the ground, each a room from ROOM_LEFT to ROOM_RIGHT with
# its back wall at WALL_Z; SLAB is the floor's thickness, the lift's shaft SHAFT wide about x = 0.
STEP = 2.4
SLAB = 0.3
ROOM_LEFT, ROOM_RIGHT = 0.75, 9.25
FRONT_Z, WALL_Z = -1.2, 1.2
SHAFT = 1.5
EARTH_LEFT, EARTH_RIGHT = -14.0, 24.0


def earth_face(part, x0, x1, y0, y1, z, seed):
    """The cut earth around the rooms, with a few stones set in it."""
    part.flat([(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)], EARTH, (0, 0, -1))
    state = seed
    for _ in range(int((x1 - x0) * (y1 - y0) / 3) + 1):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = x0 + 0.4 + (state % 1000) / 1000 * max(0.1, x1 - x0 - 0.8)
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        y = y0 + 0.25 + (state % 1000) / 1000 * max(0.1, y1 - y0 - 0.5)
        w = 0.18 + (state % 7) * 0.03
        colour = STONE if state % 3 else EARTH_DARK
        part.flat([(x - w, y - w * 0.6, z - 0.01), (x + w, y - w * 0.7, z - 0.01), (x + w * 0.8, y + w * 0.6, z - 0.01),
                   (x - w * 0.9, y + w * 0.5, z - 0.01)], colour, (0, 0, -1))


def tiled_slab(part, x0, x1):
    """A floor's slab: warm tiles on top in a check of cream and light brown, a darker band along
    the front edge and down the front face."""
    size = 0.6
    band = 0.16
    nx = int(round((x1 - x0) / size))
    nz = int(round((WALL_Z - FRONT_Z - band) / size))
    tx = (x1 - x0) / nx
    tz = (WALL_Z - FRONT_Z - band) / nz
    gap = 0.025
    # grout under the tiles
    part.flat([(x0, -0.005, FRONT_Z), (x0, -0.005, WALL_Z), (x1, -0.005, WALL_Z), (x1, -0.005, FRONT_Z)],
              shade(TILE_EDGE, 1.15), (0, 1, 0))
    for i in range(nx):
        for k in range(nz):
            a, b = x0 + i * tx + gap, x0 + (i + 1) * tx - gap
            c, d = FRONT_Z + band + k * tz + gap, FRONT_Z + band + (k + 1) * tz - gap
            colour = TILE_LIGHT if (i + k) % 2 == 0 else TILE_BROWN
            part.flat([(a, 0, c), (a, 0, d), (b, 0, d), (b, 0, c)], colour, (0, 1, 0))
    part.flat([(x0, 0, FRONT_Z), (x0, 0, FRONT_Z + band), (x1, 0, FRONT_Z + band), (x1, 0, FRONT_Z)], TILE_EDGE,
              (0, 1, 0))
    part.flat([(x1, -SLAB, FRONT_Z), (x0, -SLAB, FRONT_Z), (x0, 0, FRONT_Z), (x1, 0, FRONT_Z)],
              shade(TILE_EDGE, 0.85), (0, 0, -1))


def shaft_segment(part, height, bottom):
    """One floor's length of the lift's shaft, from `bottom` up `height`: a back panel, the two
    guide rails, the cables and the red frame of its opening."""
    h = SHAFT / 2
    part.flat([(-h, bottom, 0.9), (h, bottom, 0.9), (h, bottom + height, 0.9), (-h, bottom + height, 0.9)],
              "#4B5A66", (0, 0, -1))
    for x in (-0.55, 0.55):
        box(part, (x, bottom + height / 2, 0.55), (0.08, height, 0.1), STEEL_DARK, faces=("-z", "+x", "-x"))
    for x in (-0.12, 0.12):
        box(part, (x, bottom + height / 2, 0.1), (0.025, height, 0.025), RUBBER, faces=("-z", "+x", "-x"))
    for x in (-h, h):
        box(part, (x, bottom + height / 2, FRONT_Z + 0.1), (0.12, height, 0.12), KETCHUP, faces=("-z", "+x", "-x"))
    box(part, (0, bottom + height - 0.06, FRONT_Z + 0.1), (SHAFT + 0.12, 0.12, 0.12), KETCHUP_LIP,
        faces=("-z", "-y", "+y"))
    # the landing under the car at this floor
    box(part, (0, bottom - SLAB / 2, 0), (SHAFT, SLAB, 2.0), STEEL_DARK, faces=("-z", "+y"))


def floor_room(m, wall):
    """The room of one floor, bottom at y = 0: slab, back wall, right-hand wall, the earth around
    it and the lift's shaft beside it up to the floor above."""
    paint = m.paint()
    p = Part()
    tiled_slab(p, ROOM_LEFT, ROOM_RIGHT)
    top = STEP - SLAB
    # skirting and the ceiling's beam
    box(p, ((ROOM_LEFT + ROOM_RIGHT) / 2, 0.08, WALL_Z - 0.03), (ROOM_RIGHT - ROOM_LEFT, 0.16, 0.06), CRUST,
        faces=("-z", "+y"))
    box(p, ((ROOM_LEFT + ROOM_RIGHT) / 2, top - 0.06, FRONT_Z + 0.05), (ROOM_RIGHT - ROOM_LEFT, 0.12, 0.1),
        shade(TILE_EDGE, 0.8), faces=("-z", "-y"))
    # the right-hand wall, seen from inside
    p.flat([(ROOM_RIGHT, 0, FRONT_Z), (ROOM_RIGHT, 0, WALL_Z), (ROOM_RIGHT, top, WALL_Z), (ROOM_RIGHT, top, FRONT_Z)],
           "#E9D8BF", (-1, 0, 0))
    earth_face(p, EARTH_LEFT, -SHAFT / 2 - 0.06, -SLAB, top, 1.4, 7)
    earth_face(p, ROOM_RIGHT, EARTH_RIGHT, -SLAB, top, 1.4, 11)
    shaft_segment(p, STEP, 0.0)
    # the wall in the stage look's colour, lighter above a darker dado
    w = Part()
    w.flat([(ROOM_LEFT, 0, WALL_Z), (ROOM_RIGHT, 0, WALL_Z), (ROOM_RIGHT, 0.7, WALL_Z), (ROOM_LEFT, 0.7, WALL_Z)],
           (0.86, 0.86, 0.86), (0, 0, -1))
    w.flat([(ROOM_LEFT, 0.7, WALL_Z), (ROOM_RIGHT, 0.7, WALL_Z), (ROOM_RIGHT, top, WALL_Z), (ROOM_LEFT, top, WALL_Z)],
           (1, 1, 1), (0, 0, -1))
    box(p, ((ROOM_LEFT + ROOM_RIGHT) / 2, 0.72, WALL_Z - 0.02), (ROOM_RIGHT - ROOM_LEFT, 0.05, 0.04), CREAM,
        faces=("-z", "+y"))
    return [(paint, p), (wall, w)]


def floor_slot():
    """One production floor's slot: its room, the lift's shaft beside it and the earth around."""
    m = Model("floor")
    wall = m.material("wall", "#F4A261")
    root = m.node("floor")
    m.node("room", root, parts=floor_room(m, wall))
    return m


def ground():
    """The ground over the stack: the sky behind, grass and pavement on top, the earth's cut
    face below down to the first floor's ceiling, and a few trees."""
    m = Model("ground")
    paint, glow = m.paint(), m.glow()
    root = m.node("ground")
    sky = Part()
    sky.vertex((-40, 0, 30), (0, 0, -1), SKY_BOTTOM)
    sky.vertex((50, 0, 30), (0, 0, -1), SKY_BOTTOM)
    sky.vertex((50, 34, 30), (0, 0, -1), SKY_TOP)
    sky.vertex((-40, 34, 30), (0, 0, -1), SKY_TOP)
    sky.triangle(0, 1, 2)
    sky.triangle(0, 2, 3)
    p = Part()
    # grass behind, pavement in front, the curb between
    p.flat([(EARTH_LEFT, 0, 0.6), (EARTH_LEFT, 0, 12), (EARTH_RIGHT, 0, 12), (EARTH_RIGHT, 0, 0.6)], GRASS, (0, 1, 0))
    p.flat([(EARTH_LEFT, 0, -1.4), (EARTH_LEFT, 0, 0.6), (EARTH_RIGHT, 0, 0.6), (EARTH_RIGHT, 0, -1.4)], PAVEMENT,
           (0, 1, 0))
    box(p, ((EARTH_LEFT + EARTH_RIGHT) / 2, 0.04, 0.62), (EARTH_RIGHT - EARTH_LEFT, 0.08, 0.1), "#E8E2D6",
        faces=("-z", "+y"))
    p.flat([(EARTH_RIGHT, -SLAB - 0.05, -1.4), (EARTH_LEFT, -SLAB - 0.05, -1.4), (EARTH_LEFT, 0, -1.4),
            (EARTH_RIGHT, 0, -1.4)], GRASS_DARK, (0, 0, -1))
    p.flat([(EARTH_RIGHT, -SLAB, -1.39), (EARTH_LEFT, -SLAB, -1.39), (EARTH_LEFT, -SLAB - 0.05, -1.39),
            (EARTH_RIGHT, -SLAB - 0.05, -1.39)], EARTH_DARK, (0, 0, -1))
    for x, s in ((-4.2, 1.0), (-2.6, 0.8), (12.2, 0.9), (14.0, 1.1)):
        cylinder(p, (x, 0, 2.0), 0.12 * s, 0.9 * s, WOOD_DARK, sides=6, caps=False)
        sphere(p, (x, 1.25 * s, 2.0), 0.62 * s, GRASS, rings=4, sides=8,
               colours=[GRASS_DARK, GRASS_DARK, GRASS, GRASS, "#9BD67A"])
        blob(p, (x, 0.01, 2.0), 0.7 * s, 0.22)
    # the sun
    sun = Part()
    sphere(sun, (16, 20, 29), 2.0, "#FFF3B0", rings=4, sides=12, scale=(1, 1, 0.2))
    m.node("sky", root, parts=[(glow, sky), (glow, sun)])
    m.node("surface", root, parts=[(paint, p)])
    return m


def barrier():
    """What stands in the slot of the next floor to open: the room boarded up behind striped
    planks, and the earth below it down past what the camera sees."""
    m = Model("barrier")
    paint = m.paint()
    root = m.node("barrier")
    p = Part()
    top = STEP - SLAB
    p.flat([(ROOM_LEFT, 0, 1.0), (ROOM_RIGHT, 0, 1.0), (ROOM_RIGHT, top, 1.0), (ROOM_LEFT, top, 1.0)], "#5B4636",
           (0, 0, -1))
    for i in range(6):
        x = ROOM_LEFT + 0.35 + i * (ROOM_RIGHT - ROOM_LEFT - 0.7) / 5
        box(p, (x, top / 2, -0.9), (0.16, top, 0.12), WOOD_DARK, faces=("-z", "+x", "-x"))
    for y, tilt in ((0.55, 3), (1.4, -2)):
        plank = Part()
        stripes = 10
        for s in range(stripes):
            x0 = -(ROOM_RIGHT - ROOM_LEFT) / 2 + s * (ROOM_RIGHT - ROOM_LEFT) / stripes
            box(plank, (x0 + (ROOM_RIGHT - ROOM_LEFT) / stripes / 2, 0, 0),
                ((ROOM_RIGHT - ROOM_LEFT) / stripes, 0.34, 0.08), MUSTARD if s % 2 == 0 else CHARCOAL,
                faces=("-z", "+y", "-y"))
        p.extend(plank, ((ROOM_LEFT + ROOM_RIGHT) / 2, y, -1.0), (0, 0, tilt))
    # a sign on the planks
    rounded_box(p, (ROOM_RIGHT - 1.6, 1.0, -1.1), (1.0, 0.6, 0.06), 0.05, CREAM)
    box(p, (ROOM_RIGHT - 1.6, 1.0, -1.14), (0.18, 0.4, 0.01), KETCHUP, faces=("-z",))
    tiled_slab(p, ROOM_LEFT, ROOM_RIGHT)
    shaft_segment(p, STEP, 0.0)
    earth_face(p, EARTH_LEFT, -SHAFT / 2 - 0.06, -SLAB, top, 1.4, 3)
    earth_face(p, ROOM_RIGHT, EARTH_RIGHT, -SLAB, top, 1.4, 5)
    # below: earth all the way down, with the shaft's end
    earth_face(p, EARTH_LEFT, EARTH_RIGHT, -14, -SLAB, -1.25, 9)
    p.flat([(EARTH_LEFT, -SLAB, -1.25), (EARTH_LEFT, -SLAB, 1.4), (EARTH_RIGHT, -SLAB, 1.4), (EARTH_RIGHT, -SLAB, -1.25)],
           EARTH_DARK, (0, 1, 0))
    m.node("boards", root, parts=[(paint, p)])
    return m


# ---------------------------------------------------------------------------- machines

# Where a floor's machine stands in its room, and the height of the goods' path.
CONTENT = (5.2, 0.0, 0.2)
WORK_LOOP, FAST_LOOP = 1.2, 0.8


class Effects:
    """The moving bits of a machine under its "fx" node, and the three clips they make: idle
    (lamp off, flames low, nothing rising), work and the faster, livelier speed-up."""

    def __init__(self, m, content, kind):
        self.m, self.kind = m, kind
        self.fx = m.node("fx", content)
        self.tracks = {"idle": [], "work": [], "speedup": []}

    def _add(self, name, at, parts):
        return self.m.node(name, self.fx, at, parts)

    def lamp(self, at):
        """A round lamp: dark when idle, lit green while working."""
        base = Part()
        cylinder(base, (0, 0, 0), 0.07, 0.03, CHARCOAL, sides=10, euler=(-90, 0, 0))
        self.m.node("lamp_base", self.fx, at, [(self.m.paint(), base)])
        light = Part()
        sphere(light, (0, 0, -0.035), 0.05, "#7CFF6B", rings=4, sides=10, scale=(1, 1, 0.6))
        node = self._add("lamp", at, [(self.m.glow(), light)])
        zero, one = (0.0, 0.0, 0.0), (1.0, 1.0, 1.0)
        self.tracks["idle"].append((node, "scale", [0.0], [zero]))
        self.tracks["work"].append((node, "scale", [0.0, WORK_LOOP], [one, one]))
        times, values = cycle(4, FAST_LOOP, lambda t: (1.0, 1.0, 1.0) if t in (0, 0.5, 1) else (1.25, 1.25, 1.25))
        self.tracks["speedup"].append((node, "scale", times, values))

    def flames(self, at, count, spread, height=0.22, colour=FLAME):
        """A row of flames that flicker: low when idle, tall while working, roaring when fast."""
        # Every other flame in a second row, flickering against the first.
        for row in range(2):
            p = Part()
            for i in range(row, count, 2):
                x = (i - (count - 1) / 2) * spread
                r = 0.07 + 0.015 * ((i * 7) % 3)
                h = height * (0.8 + 0.2 * ((i * 5) % 3))
                lathe(p, (x, 0, 0), [(0.0, 0.0), (r, 0.02), (r * 0.8, h * 0.45), (0.0, h)], colour, sides=6,
                      colours=[FLAME_CORE, FLAME_CORE, colour, shade(colour, 0.9)])
            node = self._add("flame_%d" % row, at, [(self.m.glow(), p)])
            self.tracks["idle"].append((node, "scale", [0.0], [(0.9, 0.3, 0.9)]))
            flicker = (0.7, 1.5, 0.8, 1.4, 0.7) if row == 0 else (1.4, 0.75, 1.5, 0.8, 1.4)
            times, values = cycle(4, WORK_LOOP / 2, lambda t, f=flicker: (1.0, f[int(round(t * 4))], 1.0))
            self.tracks["work"].append((node, "scale", times, values))
            roar = (1.4, 2.1, 1.5, 2.0, 1.4) if row == 0 else (2.0, 1.4, 2.1, 1.5, 2.0)
            times, values = cycle(4, FAST_LOOP / 2, lambda t, f=roar: (1.15, f[int(round(t * 4))], 1.15))
            self.tracks["speedup"].append((node, "scale", times, values))

    def puffs(self, at, rise, size=0.17, colour=(1, 1, 1, 0.55), count=2):
        """Puffs of steam (or smoke) that rise, swell and fade, one after the other."""
        for k in range(count):
            p = Part()
            puff(p, (0, 0, 0), size, colour)
            node = self._add("puff_%d" % k, at, [(self.m.haze(), p)])
            self.tracks["idle"].append((node, "scale", [0.0], [(0.0, 0.0, 0.0)]))
            for clip, loop, grow in (("work", WORK_LOOP, 1.0), ("speedup", FAST_LOOP, 1.35)):
                phase = k / count

                def place(t, phase=phase, grow=grow):
                    u = (t + phase) % 1.0
                    return add(at, (0.08 * math.sin(u * 6.28), rise * u, 0.0))

                def swell(t, phase=phase, grow=grow):
                    u = (t + phase) % 1.0
                    s = grow * (0.35 + 0.9 * u) * (1.0 if u < 0.75 else max(0.0, (1.0 - u) / 0.25))
                    return (s, s, s)

                # The wrap of each puff falls between keys: key it at its own phase.
                steps = 8
                times = [loop * i / steps for i in range(steps + 1)]
                ts = [i / steps for i in range(steps + 1)]
                wrap = (1.0 - phase) % 1.0
                if 0 < wrap < 1:
                    times += [loop * (wrap - 0.001), loop * wrap]
                    ts += [wrap - 0.001, wrap + 0.0001]
                order = sorted(range(len(times)), key=lambda i: times[i])
                times = [round(times[i], 5) for i in order]
                ts = [ts[i] for i in order]
                self.tracks[clip].append((node, "translation", times, [place(t) for t in ts]))
                self.tracks[clip].append((node, "scale", times, [swell(t) for t in ts]))

    def spinner(self, name, at, parts, axis=(0, 1, 0), turns=1.0):
        """Something that turns about its own axis while the machine works."""
        node = self._add(name, at, parts)
        self.tracks["idle"].append((node, "rotation", [0.0], [(0.0, 0.0, 0.0)]))
        for clip, loop, speed in (("work", WORK_LOOP, turns), ("speedup", FAST_LOOP, turns * 1.5)):
            times = [round(loop * i / 4, 5) for i in range(5)]
            values = [tuple(a * 90.0 * i * speed for a in axis) for i in range(5)]
            self.tracks[clip].append((node, "rotation", times, values))
        return node

    def bob(self, name, at, parts, lift=0.03):
        """Something that bubbles up and down."""
        node = self._add(name, at, parts)
        self.tracks["idle"].append((node, "translation", [0.0], [at]))
        for clip, loop, amount in (("work", WORK_LOOP, lift), ("speedup", FAST_LOOP, lift * 1.6)):
            times, values = cycle(6, loop, lambda t: add(at, (0, amount * abs(math.sin(t * 6.2832 * 1.5)), 0)))
            self.tracks[clip].append((node, "translation", times, values))

    def hum(self, body):
        """The body trembles a little while working, more when fast."""
        self.tracks["idle"].append((body, "scale", [0.0], [(1.0, 1.0, 1.0)]))
        for clip, loop, amount in (("work", WORK_LOOP, 0.012), ("speedup", FAST_LOOP, 0.025)):
            times, values = cycle(4, loop, lambda t: (1.0, 1.0 + amount * (1 if round(t * 4) % 2 else 0), 1.0))
            self.tracks[clip].append((body, "scale", times, values))

    def clips(self):
        names = {}
        for clip, tracks in self.tracks.items():
            # Every clip lasts its loop: a clip of single keys gets one more at its end.
            length = {"idle": 1.0, "work": WORK_LOOP, "speedup": FAST_LOOP}[clip]
            full = []
            for node, path, times, values in tracks:
                if len(times) == 1:
                    times, values = [0.0, length], [values[0], values[0]]
                full.append((node, path, times, values))
            names[clip] = self.m.animation("%s_%s" % (self.kind, clip), full)
        return names


def knob_row(p, at, count, spread, colour=KETCHUP):
    for i in range(count):
        x = at[0] + (i - (count - 1) / 2) * spread
        cylinder(p, (x, at[1], at[2]), 0.045, 0.05, colour, sides=8, euler=(-90, 0, 0), bevel=0.01)


def feet(p, width, depth, height=0.08):
    for x in (-width / 2 + 0.1, width / 2 - 0.1):
        for z in (-depth / 2 + 0.1, depth / 2 - 0.1):
            cylinder(p, (x, 0, z), 0.045, height, RUBBER, sides=6)


def cabinet(p, width, height, depth, colour=STEEL, top=None, doors=2):
    """A steel cabinet on little feet, with door lines and handles on its front."""
    feet(p, width, depth)
    rounded_box(p, (0, 0.08 + height / 2, 0), (width, height, depth), 0.06, colour, top=top)
    front = -depth / 2 - 0.005
    for i in range(doors):
        x0 = -width / 2 + 0.08 + i * (width - 0.16) / doors
        x1 = x0 + (width - 0.16) / doors - 0.04
        box(p, ((x0 + x1) / 2, 0.08 + height * 0.42, front), (x1 - x0, height * 0.58, 0.01), shade(colour, 0.9),
            faces=("-z",))
        box(p, (x1 - 0.08, 0.08 + height * 0.55, front - 0.02), (0.04, 0.18, 0.03), STEEL_DARK,
            faces=("-z", "+x", "-x", "+y"))


def grill_body(m, content, fx):
    p = Part()
    cabinet(p, 1.9, 0.7, 1.0)
    # the hot plate with its bars
    box(p, (0, 0.81, 0), (1.8, 0.05, 0.86), CHARCOAL, faces=("+y", "-z", "+x", "-x"))
    for i in range(9):
        box(p, (-0.8 + i * 0.2, 0.845, 0), (0.05, 0.02, 0.8), "#4A4F55", faces=("+y", "-z"))
    knob_row(p, (0.0, 0.64, -0.51), 4, 0.28)
    # the hood over the back
    rounded_box(p, (0, 1.62, 0.32), (1.95, 0.32, 0.5), 0.07, STEEL_LIGHT)
    box(p, (0, 1.2, 0.52), (1.9, 0.8, 0.04), STEEL_DARK, faces=("-z",))
    for x in (-0.92, 0.92):
        box(p, (x, 1.22, 0.45), (0.05, 0.78, 0.05), STEEL_DARK)
    box(p, (0, 1.47, 0.06), (1.7, 0.05, 0.02), KETCHUP, faces=("-z", "-y"))
    fx.flames((0, 0.84, -0.36), 7, 0.25)
    fx.puffs((-0.45, 1.0, -0.05), 0.75)
    fx.lamp((0.75, 0.62, -0.52))
    return p


def grill_press(p):
    rounded_box(p, (0, 0, 0), (0.6, 0.06, 0.46), 0.025, STEEL_LIGHT)
    cylinder(p, (0, 0.03, 0), 0.03, 0.14, STEEL_DARK, sides=6)
    cylinder(p, (-0.18, 0.17, 0), 0.035, 0.36, KETCHUP, sides=8, euler=(0, 0, -90), bevel=0.01)


def fryer_body(m, content, fx):
    p = Part()
    cabinet(p, 1.9, 0.72, 1.0, top=STEEL_LIGHT)
    # two oil wells in the top
    for x in (-0.45, 0.45):
        box(p, (x, 0.815, 0), (0.72, 0.02, 0.66), CHARCOAL, faces=("+y",))
        box(p, (x, 0.79, 0), (0.62, 0.02, 0.56), "#E0A526", faces=("+y",))
    box(p, (0, 1.3, 0.44), (1.9, 0.95, 0.1), STEEL_LIGHT, faces=("-z", "+y", "+x", "-x"))
    rounded_box(p, (0, 1.55, 0.36), (0.7, 0.3, 0.06), 0.03, CHARCOAL)
    for i, colour in enumerate(("#7CFF6B", MUSTARD, KETCHUP)):
        box(p, (-0.2 + i * 0.2, 1.55, 0.325), (0.12, 0.08, 0.01), colour, faces=("-z",))
    knob_row(p, (0.0, 0.62, -0.51), 3, 0.35, MUSTARD_DEEP)
    oil = Part()
    for x in (-0.45, 0.45):
        box(oil, (x, 0.805, 0), (0.6, 0.01, 0.54), "#FFC94A", faces=("+y",))
    m.node("oil", content, parts=[(m.glow(), oil)])
    bubbles = Part()
    for i, (x, z) in enumerate(((-0.6, -0.1), (-0.35, 0.15), (0.3, -0.15), (0.55, 0.1), (0.42, 0.2), (-0.5, 0.2))):
        sphere(bubbles, (x, 0, z), 0.035 + 0.01 * (i % 2), "#FFE9A8", rings=3, sides=6)
    fx.bob("bubbles", (0, 0.81, 0), [(m.glow(), bubbles)], 0.03)
    fx.puffs((0.2, 0.95, -0.05), 0.55)
    fx.lamp((0.75, 0.62, -0.52))
    return p


def fryer_press(p):
    # a wire basket, its handle reaching out to the front
    box(p, (0, -0.08, 0), (0.5, 0.16, 0.4), "#9AA4AB", faces=("+x", "-x", "-z", "+z", "-y"))
    for i in range(5):
        box(p, (-0.2 + i * 0.1, -0.08, -0.205), (0.015, 0.16, 0.01), CHARCOAL, faces=("-z",))
    box(p, (0, 0.0, -0.22), (0.52, 0.02, 0.02), STEEL_DARK)
    cylinder(p, (0, 0.0, -0.22), 0.03, 0.32, CHARCOAL, sides=6, euler=(-90, 0, 0))


def drinks_body(m, content, fx):
    p = Part()
    cabinet(p, 1.5, 0.62, 0.9, colour="#E8F1F5", doors=1)
    rounded_box(p, (0, 1.05, 0.15), (1.3, 0.85, 0.6), 0.08, "#E8F1F5")
    box(p, (0, 1.1, -0.151), (1.0, 0.5, 0.01), KETCHUP, faces=("-z",))
    box(p, (0, 1.1, -0.155), (0.8, 0.1, 0.01), CREAM, faces=("-z",))
    # drip tray under the spouts
    rounded_box(p, (0.35, 0.74, -0.25), (0.5, 0.04, 0.32), 0.015, STEEL_DARK)
    # two tanks of shake on top
    for x, colour in ((-0.35, "#F8BBD0"), (0.25, "#D7B899")):
        lathe(p, (x, 1.48, 0.15), [(0.0, 0.0), (0.22, 0.0), (0.24, 0.05), (0.24, 0.5), (0.22, 0.52), (0.0, 0.52)],
              colour, sides=12, colours=[colour, colour, colour, shade(colour, 1.08), STEEL, STEEL])
        cylinder(p, (x, 2.0, 0.15), 0.1, 0.05, STEEL_DARK, sides=10)
    fx.spinner("paddle_0", (-0.35, 1.55, 0.15),
               [(m.paint(), piece(box, (0, 0.2, 0), (0.3, 0.28, 0.02), "#F06292", faces=("-z", "+z")))])
    fx.spinner("paddle_1", (0.25, 1.55, 0.15),
               [(m.paint(), piece(box, (0, 0.2, 0), (0.3, 0.28, 0.02), "#B08968", faces=("-z", "+z")))], turns=-1)
    drop = Part()
    sphere(drop, (0, 0, 0), 0.035, "#F8BBD0", rings=4, sides=6, scale=(1, 1.4, 1))
    fx.bob("drop", (0.4, 0.85, -0.25), [(m.paint(), drop)], 0.12)
    fx.puffs((-0.3, 2.05, 0.15), 0.35, 0.1, (0.85, 0.95, 1.0, 0.45), 1)
    fx.lamp((-0.45, 0.5, -0.47))
    return p


def drinks_press(p):
    # the spout head over the tray
    rounded_box(p, (0, 0, 0), (0.32, 0.14, 0.32), 0.05, STEEL)
    cylinder(p, (-0.06, -0.14, 0), 0.03, 0.08, STEEL_DARK, sides=6)
    cylinder(p, (0.06, -0.14, 0), 0.03, 0.08, STEEL_DARK, sides=6)
    box(p, (0, 0.1, 0.2), (0.08, 0.06, 0.3), STEEL_DARK)


def taco_body(m, content, fx):
    p = Part()
    cabinet(p, 1.9, 0.68, 1.0, colour="#D9E2E7")
    box(p, (0, 0.79, 0), (1.85, 0.06, 0.9), "#3B3F44", faces=("+y", "-z", "+x", "-x"))
    box(p, (0, 0.85, 0.42), (1.85, 0.12, 0.06), STEEL_LIGHT)
    for x, z in ((-0.55, -0.1), (-0.2, 0.15), (0.65, 0.05)):
        cylinder(p, (x, 0.82, z), 0.16, 0.015, "#F3DFA2", sides=12)
    knob_row(p, (0.0, 0.6, -0.51), 3, 0.3, LETTUCE)
    # the press's stand
    rounded_box(p, (0.4, 0.86, 0.3), (0.12, 0.06, 0.12), 0.02, STEEL_DARK)
    cylinder(p, (0.4, 0.86, 0.3), 0.035, 0.5, STEEL_DARK, sides=6)
    box(p, (0.4, 1.34, 0.1), (0.06, 0.06, 0.42), STEEL_DARK)
    fx.flames((0, 0.79, -0.47), 6, 0.3, 0.12, "#FF9A3C")
    fx.puffs((-0.5, 0.95, -0.05), 0.5)
    fx.lamp((-0.75, 0.6, -0.52))
    return p


def taco_press(p):
    lathe(p, (0, -0.05, 0), [(0.0, 0.0), (0.24, 0.0), (0.25, 0.02), (0.25, 0.05), (0.18, 0.07), (0.0, 0.08)],
          "#5D646B", sides=14)
    cylinder(p, (0, 0.02, 0), 0.04, 0.12, STEEL_DARK, sides=6)
    cylinder(p, (0, 0.14, 0), 0.03, 0.4, LETTUCE, sides=8, euler=(-90, 0, 0), bevel=0.01)


def oven_body(m, content, fx):
    p = Part()
    # a brick dome on a base, its mouth to the front
    rounded_box(p, (0, 0.35, 0.05), (1.9, 0.7, 1.1), 0.06, "#B0563A", top="#C76B4C")
    bands = ["#C65D3B", "#B5502F", "#D0704E", "#B5502F", "#C65D3B", "#A9472A", "#8E3B23"]
    dome = [(0.85 * math.cos(a), 0.85 * math.sin(a) * 0.8) for a in
            [math.pi / 2 * i / 6 for i in range(7)]]
    lathe(p, (0, 0.7, 0.1), [(0.86, 0.0)] + dome[:-1] + [(0.0, 0.68)], "#C65D3B", sides=16,
          colours=["#8E3B23"] + bands[:6] + ["#D0704E"])
    # the mouth
    mouth = [(0.32 * math.cos(a), 0.7 + 0.3 * math.sin(a) + 0.02, -0.72) for a in
             [math.pi * i / 8 for i in range(9)]]
    p.flat([(-0.32, 0.72, -0.72)] + [(x, y, z) for x, y, z in reversed(mouth)][1:] + [(0.32, 0.72, -0.72)],
           "#2A1510", (0, 0, -1))
    arch = [(0.4 * math.cos(a), 0.72 + 0.38 * math.sin(a), -0.73) for a in [math.pi * i / 8 for i in range(9)]]
    for i in range(8):
        a, b = arch[i], arch[i + 1]
        c, d = mouth[i], mouth[i + 1]
        p.flat([a, b, (d[0], d[1], -0.73), (c[0], c[1], -0.73)], "#E8C9A0" if i % 2 else "#D9B48A", (0, 0, -1))
    # the chimney
    cylinder(p, (0.35, 1.2, 0.35), 0.13, 0.7, "#7A3522", sides=10, caps=True, bevel=0.02)
    cylinder(p, (0.35, 1.88, 0.35), 0.17, 0.06, CHARCOAL, sides=10)
    box(p, (0, 0.36, -0.556), (1.2, 0.12, 0.01), CREAM, faces=("-z",))
    fx.flames((0, 0.74, -0.55), 4, 0.14, 0.22)
    fx.puffs((0.35, 1.95, 0.35), 0.18, 0.12, (0.55, 0.55, 0.58, 0.5))
    fx.lamp((0.75, 0.5, -0.56))
    return p


def oven_press(p):
    # the peel: a wooden paddle on a long handle
    rounded_box(p, (0, -0.08, -0.15), (0.42, 0.03, 0.42), 0.02, WOOD)
    box(p, (0, -0.08, -0.55), (0.07, 0.03, 0.5), WOOD_DARK)


def mixer_body(m, content, fx):
    p = Part()
    cabinet(p, 1.6, 0.55, 0.95, colour="#E9EEF1", doors=1)
    # the column and arm of a stand mixer
    rounded_box(p, (0.35, 1.15, 0.35), (0.32, 1.15, 0.3), 0.08, KETCHUP)
    rounded_box(p, (0.35, 1.75, 0.1), (0.36, 0.28, 0.75), 0.1, KETCHUP)
    box(p, (0.35, 1.75, -0.28), (0.3, 0.08, 0.01), CREAM, faces=("-z",))
    # the bowl with its dough
    lathe(p, (0.35, 0.63, -0.1), [(0.0, 0.0), (0.2, 0.0), (0.34, 0.12), (0.4, 0.34), (0.42, 0.36), (0.38, 0.36),
                                   (0.3, 0.12), (0.0, 0.1)], STEEL, sides=14,
          colours=[STEEL_DARK, STEEL_DARK, STEEL, STEEL_LIGHT, STEEL_LIGHT, STEEL_DARK, STEEL_DARK, STEEL_DARK])
    knob_row(p, (-0.45, 0.45, -0.485), 2, 0.25, MUSTARD_DEEP)
    dough = Part()
    sphere(dough, (0, 0, 0), 0.26, "#F5DEB3", rings=4, sides=10, scale=(1, 0.55, 1))
    fx.spinner("dough", (0.35, 0.82, -0.1), [(m.paint(), dough)], turns=0.5)
    fx.puffs((-0.25, 1.0, -0.2), 0.45, 0.1, (1, 0.98, 0.92, 0.5))
    fx.lamp((-0.55, 0.52, -0.49))
    return p


def mixer_press(p):
    # the hook head coming down into the bowl
    rounded_box(p, (0, 0.05, 0), (0.3, 0.16, 0.3), 0.07, shade(KETCHUP, 0.85))
    cylinder(p, (0, -0.25, 0), 0.025, 0.26, STEEL_DARK, sides=6)
    lathe(p, (0, -0.3, 0), [(0.0, 0.0), (0.08, 0.02), (0.05, 0.07), (0.0, 0.08)], STEEL, sides=6)


def softserve_body(m, content, fx):
    p = Part()
    cabinet(p, 1.6, 0.62, 0.95, colour="#FCE4EC", doors=1)
    rounded_box(p, (0, 1.2, 0.12), (1.3, 1.0, 0.62), 0.12, "#FCE4EC", top="#F8BBD0")
    box(p, (0, 1.25, -0.195), (1.0, 0.4, 0.01), "#F06292", faces=("-z",))
    for x in (-0.35, 0.0, 0.35):
        cylinder(p, (x, 0.86, -0.28), 0.06, 0.12, STEEL, sides=8)
        box(p, (x, 1.02, -0.3), (0.05, 0.16, 0.05), KETCHUP_LIP)
    rounded_box(p, (0.3, 0.74, -0.28), (0.8, 0.04, 0.3), 0.015, STEEL_DARK)
    sign = Part()
    lathe(sign, (0, 0, 0), [(0.0, 0.0), (0.16, 0.35), (0.16, 0.35)], "#E8B36A", sides=10)
    swirl = [(0.19, 0.35), (0.2, 0.42), (0.16, 0.5), (0.14, 0.52), (0.12, 0.58), (0.08, 0.66), (0.0, 0.72)]
    lathe(sign, (0, 0, 0), [(0.0, 0.35)] + swirl, "#FFF3F6", sides=10)
    fx.spinner("cone", (0.0, 1.72, 0.12), [(m.paint(), sign)], turns=0.5)
    fx.puffs((0.3, 0.9, -0.3), 0.3, 0.08, (0.9, 0.97, 1.0, 0.45), 1)
    fx.lamp((-0.55, 0.55, -0.49))
    return p


def softserve_press(p):
    rounded_box(p, (0, 0, 0), (0.3, 0.12, 0.26), 0.05, "#F48FB1")
    cylinder(p, (0, -0.14, 0), 0.05, 0.1, STEEL, sides=8)
    box(p, (0, 0.08, 0.18), (0.06, 0.05, 0.3), STEEL_DARK)


KINDS = {
    "grill": (grill_body, grill_press, "#8D3B2A"),
    "fryer": (fryer_body, fryer_press, "#E8C170"),
    "drinks": (drinks_body, drinks_press, "#FFFFFF"),
    "taco": (taco_body, taco_press, "#F3DFA2"),
    "oven": (oven_body, oven_press, "#F5DEB3"),
    "mixer": (mixer_body, mixer_press, "#F5DEB3"),
    "softserve": (softserve_body, softserve_press, "#F8BBD0"),
}

# The machine of each stage by what its name sells; a stage not listed has the default one.
STAGE_MACHINES = {"stage2": "fryer", "stage3": "drinks", "stage4": "taco", "stage5": "oven", "stage6": "mixer",
                  "event_stage1": "softserve"}
DEFAULT_MACHINE = "grill"


def intake(m, content, raw):
    """The bin the raw goods come in at, on its stand (the stand is the body's); its lid flaps
    open while goods are taken."""
    p = Part()
    rounded_box(p, (0, 0.16, 0), (0.62, 0.32, 0.5), 0.03, WOOD)
    for dx in (-0.3, 0.3):
        box(p, (dx, 0.16, -0.251), (0.05, 0.32, 0.01), WOOD_DARK, faces=("-z",))
    for i in range(6):
        sphere(p, (-0.2 + (i % 3) * 0.2, 0.32, -0.1 + (i // 3) * 0.18), 0.085, raw, rings=3, sides=7,
               scale=(1, 0.6, 1))
    hopper = m.node("hopper", content, (2.2, 0.72, -0.1), [(m.paint(), p)])
    lid = Part()
    rounded_box(lid, (0, 0.015, -0.25), (0.64, 0.03, 0.5), 0.015, WOOD_DARK)
    flap = m.node("flap", hopper, (0, 0.33, 0.25), [(m.paint(), lid)])
    closed, open_ = (0.0, 0.0, 0.0), (-70.0, 0.0, 0.0)
    idle = m.animation("intake_idle", [(flap, "rotation", [0.0, 1.0], [closed, closed])])
    work = m.animation("intake_work", [(flap, "rotation", [0.0, 0.15, 0.45, 0.75], [closed, open_, (-60, 0, 0), open_])])
    m.nodes[hopper]["extras"] = switch_controller("intake", idle, work)
    return hopper


def conveyor(m, content):
    """The belt that takes packed goods to the storage: its slats run while goods are sent."""
    p = Part()
    for z in (-0.22, 0.22):
        box(p, (0, 0, z), (1.7, 0.08, 0.04), STEEL_DARK)
    for x in (-0.75, 0.75):
        for z in (-0.2, 0.2):
            box(p, (x, -0.225, z), (0.05, 0.45, 0.05), STEEL_DARK, faces=("-z", "+x", "-x"))
        cylinder(p, (x, 0.0, -0.2), 0.05, 0.4, "#4A4F55", sides=8, euler=(90, 0, 0))
    box(p, (0, -0.01, 0), (1.5, 0.02, 0.4), RUBBER, faces=("+y", "-z"))
    belt = m.node("conveyor", content, (-1.45, 0.45, -0.1), [(m.paint(), p)])
    slats = Part()
    spacing = 0.2
    for i in range(8):
        box(slats, (-0.7 + i * spacing, 0.012, 0), (0.07, 0.012, 0.38), "#596069", faces=("+y", "-z"))
    node = m.node("slats", belt, parts=[(m.paint(), slats)])
    still = (0.0, 0.0, 0.0)
    idle = m.animation("conveyor_idle", [(node, "translation", [0.0, 1.0], [still, still])])
    run = m.animation("conveyor_work", [(node, "translation", [0.0, 0.5], [still, (-spacing, 0, 0)])])
    m.nodes[belt]["extras"] = switch_controller("conveyor", idle, run)
    return belt


def alert_sign(m, root, at):
    """The round red sign over a stopped machine: tap me."""
    p = Part()
    cylinder(p, (0, 0, 0), 0.22, 0.05, KETCHUP, sides=16, euler=(-90, 0, 0), bevel=0.015)
    box(p, (0, 0.04, -0.055), (0.06, 0.2, 0.01), "#FFFFFF", faces=("-z",))
    box(p, (0, -0.12, -0.055), (0.06, 0.06, 0.01), "#FFFFFF", faces=("-z",))
    return m.node("alert", root, at, [(m.glow(), p)])


def production_machine(name, kind, raw):
    """A floor's line: the bin the goods come in at (right), the machine, the belt that takes them
    to the storage by the lift (left), and the places of the manager, the skill button and the
    storage. The machine's body and its moving bits are its "content", whose animator plays the
    machine's clips; "press" is the part that comes down on the goods."""
    body_of, press_of, _ = KINDS[kind]
    m = Model(name)
    paint = m.paint()
    root = m.node(name)
    content = m.node("content", root, CONTENT)
    fx = Effects(m, content, kind)
    p = body_of(m, content, fx)
    # the bin's stand and the soft shadow under it all
    stand = Part()
    rounded_box(stand, (2.2, 0.36, -0.1), (0.7, 0.72, 0.56), 0.05, STEEL_DARK)
    shadow = Part()
    blob(shadow, (0, 0.012, 0), 1.35, 0.32, 0.75)
    blob(shadow, (2.2, 0.012, -0.1), 0.5, 0.3)
    blob(shadow, (-1.45, 0.012, -0.1), 0.9, 0.2, 0.35)
    body = m.node("body", content, parts=[(paint, p), (paint, stand), (m.shade(), shadow)])
    fx.hum(body)
    press = Part()
    press_of(press)
    m.node("press", content, (0.4, 1.12, -0.1), [(paint, press)])
    intake(m, content, raw)
    conveyor(m, content)
    clips = fx.clips()
    m.nodes[content]["extras"] = machine_controller(kind, clips)
    alert_sign(m, root, (CONTENT[0] + 0.2, 2.0, -0.45))
    m.node("anchor_manager", root, (8.5, 0, -0.65))
    m.node("anchor_skill", root, (7.75, 0, -0.95))
    m.node("anchor_storage", root, (1.75, 0, 0.15))
    return m


# ---------------------------------------------------------------------------- figures


def limb(part, bottom, top, radius, colour, band, sides=6):
    """A capsule between two heights, upright."""
    h = top[1] - bottom[1]
    profile = [(0.0, -radius * 0.2), (radius * 0.8, 0.0), (radius, radius * 0.5), (radius, h - radius * 0.5),
               (radius * 0.75, h), (0.0, h + radius * 0.2)]
    lathe(part, bottom, profile, colour, sides, uv_band=band)


HATS = {"worker": "cap", "lift_operator": "bellhop", "cart_driver": "hard", "manager": "toque"}
DEFAULT_OUTFITS = {"worker": "outfit_worker_default_tex", "lift_operator": "outfit_elevator_default_tex",
                   "cart_driver": "outfit_warehouse_default_tex", "manager": "outfit_worker_chef_tex"}


def figure(name):
    """A rounded figure in its outfit: shirt and sleeves from the outfit's upper half, trousers from
    its lower half, apron and hat from its trim band (the material "outfit" takes the outfit's
    texture), with a face and a soft shadow. It faces -z."""
    m = Model(name)
    outfit = m.material("outfit", (1, 1, 1, 1), image=m.image(outfit_picture(*OUTFITS[DEFAULT_OUTFITS[name]])))
    paint = m.paint()
    root = m.node(name)
    cloth, skin, shadow = Part(), Part(), Part()
    white = (1, 1, 1, 1)
    for x in (-0.075, 0.075):
        limb(cloth, (x, 0.06, 0), (x, 0.42, 0), 0.062, white, TROUSER_BAND, sides=5)
        box(skin, (x, 0.04, -0.025), (0.11, 0.08, 0.17), CHARCOAL, faces=("+y", "-z", "+x", "-x", "+z"))
    lathe(cloth, (0, 0.36, 0), [(0.0, 0.0), (0.15, 0.0), (0.17, 0.06), (0.175, 0.2), (0.16, 0.34), (0.12, 0.42),
                                (0.07, 0.46), (0.0, 0.47)], white, 8, uv_band=SHIRT_BAND)
    # the apron over the front
    apron = Part()
    box(apron, (0, 0, 0), (0.27, 0.36, 0.03), white, uv_rows=TRIM_BAND, faces=("-z", "+x", "-x", "-y", "+y"))
    cloth.extend(apron, (0, 0.54, -0.165), (-4, 0, 0))
    box(cloth, (0, 0.68, 0.0), (0.36, 0.03, 0.36), white, uv_rows=TRIM_BAND, faces=("-z", "+x", "-x"))
    for x, tilt in ((-0.205, 8), (0.205, -8)):
        arm = Part()
        limb(arm, (0, -0.3, 0), (0, 0, 0), 0.05, white, SHIRT_BAND, sides=5)
        cloth.extend(arm, (x, 0.76, 0), (0, 0, tilt))
        sphere(skin, (x * 1.12, 0.44, 0), 0.05, SKIN, rings=3, sides=5)
    sphere(skin, (0, 0.97, 0), 0.15, SKIN, rings=5, sides=9, scale=(1, 0.96, 1))
    for x in (-0.05, 0.05):
        sphere(skin, (x, 0.99, -0.138), 0.022, CHARCOAL, rings=2, sides=4, scale=(1, 1.3, 0.6))
    box(skin, (0, 0.925, -0.146), (0.06, 0.012, 0.01), "#C0605A", faces=("-z",))
    hat = HATS[name]
    if hat == "cap":
        lathe(cloth, (0, 1.04, 0), [(0.0, 0.12), (0.1, 0.1), (0.155, 0.04), (0.16, 0.0), (0.0, 0.0)], white, 8,
              uv_band=TRIM_BAND)
        brim = Part()
        cylinder(brim, (0, 0, 0), 0.12, 0.015, white, sides=8)
        cloth.extend(brim, (0, 1.045, -0.13), None, (1.0, 1.0, 0.7))
    elif hat == "bellhop":
        cylinder(cloth, (0, 1.06, 0), 0.12, 0.1, white, sides=8)
        cylinder(skin, (0, 1.06, 0), 0.125, 0.02, MUSTARD, sides=8, caps=False)
    elif hat == "hard":
        lathe(cloth, (0, 1.03, 0), [(0.0, 0.16), (0.1, 0.14), (0.16, 0.06), (0.17, 0.0), (0.2, 0.0), (0.2, -0.015),
                                    (0.0, -0.015)], white, 8, uv_band=TRIM_BAND)
    else:  # a chef's toque
        lathe(cloth, (0, 1.05, 0), [(0.0, 0.0), (0.13, 0.0), (0.13, 0.12), (0.17, 0.18), (0.16, 0.26), (0.1, 0.3),
                                    (0.0, 0.31)], white, 8, uv_band=TRIM_BAND)
    blob(shadow, (0, 0.012, 0), 0.32, 0.32, rings=2, sides=12)
    m.node("body", root, parts=[(outfit, cloth), (paint, skin), (m.shade(), shadow)])
    m.node("anchor_carry", root, (0, 0.62, -0.25))
    return m


# ---------------------------------------------------------------------------- the lift


def lift_cabin():
    """The lift's car: a floor and roof on a red frame, a back panel, and the hook its cables
    hang from; goods ride on its floor ("anchor_load")."""
    m = Model("lift_cabin")
    paint = m.paint()
    root = m.node("lift_cabin")
    p = Part()
    rounded_box(p, (0, 0.05, 0), (1.2, 0.1, 1.2), 0.03, STEEL_DARK, top="#8A96A0")
    rounded_box(p, (0, 1.38, 0), (1.24, 0.1, 1.24), 0.03, KETCHUP_LIP, top=KETCHUP)
    for x in (-0.56, 0.56):
        for z in (-0.56, 0.56):
            box(p, (x, 0.72, z), (0.09, 1.24, 0.09), KETCHUP, faces=("-z", "+x", "-x", "+z"))
    box(p, (0, 0.72, 0.55), (1.06, 1.22, 0.02), "#B3E5FC", faces=("-z",))
    box(p, (0, 0.35, -0.56), (1.06, 0.06, 0.04), KETCHUP_LIP)
    lathe(p, (0, 1.43, 0), [(0.0, 0.0), (0.14, 0.0), (0.1, 0.12), (0.0, 0.14)], STEEL, sides=8)
    for x in (-0.12, 0.12):
        box(p, (x, 1.9, 0.1), (0.025, 0.9, 0.025), RUBBER, faces=("-z", "+x", "-x"))
    shadow = Part()
    blob(shadow, (0, 0.11, 0), 0.55, 0.18)
    m.node("frame", root, parts=[(paint, p), (m.shade(), shadow)])
    m.node("anchor_load", root, (0, 0.1, 0))
    return m


# The packing table stands between the lift's head and the warehouse.
TABLE_X = 1.75


def transport_machine():
    """The lift's head on the ground: the frame over the shaft with its turning pulley, and the
    packing table beside it where floor goods are boxed ("roller", "boxes"). The car rests in the
    frame, at the origin."""
    m = Model("machine_transport")
    paint = m.paint()
    root = m.node("machine_transport")
    content = m.node("content", root)
    p = Part()
    for x in (-0.78, 0.78):
        rounded_box(p, (x, 1.6, -0.7), (0.14, 3.2, 0.14), 0.04, KETCHUP)
        rounded_box(p, (x, 1.6, 0.7), (0.14, 3.2, 0.14), 0.04, KETCHUP_LIP)
    rounded_box(p, (0, 3.15, 0), (1.8, 0.16, 1.6), 0.05, KETCHUP, top=shade(KETCHUP, 1.1))
    for y in (1.55,):
        box(p, (0, y, -0.7), (1.5, 0.08, 0.08), KETCHUP_LIP)
    # the packing table to the right, behind the carts' lanes
    rounded_box(p, (TABLE_X, 0.36, 0.5), (1.4, 0.72, 0.7), 0.05, STEEL, top=STEEL_LIGHT)
    box(p, (TABLE_X, 0.4, 0.145), (1.2, 0.5, 0.01), shade(STEEL, 0.9), faces=("-z",))
    rounded_box(p, (TABLE_X, 1.5, 0.8), (1.2, 0.5, 0.1), 0.04, CREAM)
    box(p, (TABLE_X, 1.5, 0.745), (0.9, 0.16, 0.01), MUSTARD_DEEP, faces=("-z",))
    for x in (TABLE_X - 0.5, TABLE_X + 0.5):
        box(p, (x, 1.0, 0.8), (0.06, 0.9, 0.06), STEEL_DARK)
    shadow = Part()
    blob(shadow, (TABLE_X, 0.012, 0.5), 0.95, 0.28, 0.5)
    m.node("body", content, parts=[(paint, p), (m.shade(), shadow)])
    pulley = Part()
    cylinder(pulley, (0, -0.06, 0), 0.34, 0.12, STEEL_DARK, sides=14, euler=(90, 0, 0), bevel=0.02)
    for a in range(4):
        box(pulley, (0, 0, -0.07), (0.62, 0.06, 0.02), MUSTARD, faces=("-z",)) if a == 0 else None
    box(pulley, (0, 0, -0.075), (0.06, 0.62, 0.02), MUSTARD, faces=("-z",))
    fx_node = m.node("fx", content)
    wheel = m.node("pulley", fx_node, (0, 2.75, -0.3), [(paint, pulley)])
    m.node("roller", content, (TABLE_X, 0.74, 0.5),
           [(paint, piece(box, (0, 0.0, 0), (1.3, 0.04, 0.5), RUBBER, faces=("+y", "-z")))])
    boxes = Part()
    for i, (x, y) in enumerate(((0.0, 0.0), (0.34, 0.0), (0.17, 0.28))):
        rounded_box(boxes, (x, y + 0.14, 0), (0.3, 0.28, 0.3), 0.02, CARDBOARD)
        box(boxes, (x, y + 0.281, 0), (0.31, 0.005, 0.07), KETCHUP, faces=("+y",))
    m.node("boxes", content, (TABLE_X + 0.25, 0.74, 0.62), [(paint, boxes)])
    still = (0.0, 0.0, 0.0)
    turning = [tuple((0, 0, -90.0 * i)) for i in range(5)]
    idle = m.animation("lift_idle", [(wheel, "rotation", [0.0, 1.0], [still, still])])
    work = m.animation("lift_work", [(wheel, "rotation", [round(WORK_LOOP * i / 4, 5) for i in range(5)], turning)])
    fast = m.animation("lift_speedup", [(wheel, "rotation", [round(FAST_LOOP * i / 4, 5) for i in range(5)],
                                         [tuple((0, 0, -135.0 * i)) for i in range(5)])])
    m.nodes[content]["extras"] = machine_controller("lift", {"idle": idle, "work": work, "speedup": fast})
    alert_sign(m, root, (0.0, 3.7, -0.6))
    m.node("anchor_manager", root, (1.25, 0, -1.05))
    m.node("anchor_skill", root, (2.0, 0, -1.2))
    return m


# ---------------------------------------------------------------------------- the warehouse


def warehouse_machine():
    """The warehouse on the ground: a building with a roller door (its origin at the door's foot),
    a loading dock and a sign, the carts' lanes running in from the lift on its left."""
    m = Model("machine_warehouse")
    paint = m.paint()
    root = m.node("machine_warehouse")
    content = m.node("content", root)
    p = Part()
    brick, brick_dark = "#D9825B", "#B8613E"
    rounded_box(p, (0.3, 1.4, 1.45), (4.6, 2.8, 1.9), 0.08, brick, top=brick_dark)
    # brick courses on the front
    for row in range(1, 9):
        box(p, (0.3, row * 0.3, 0.495), (4.55, 0.025, 0.01), brick_dark, faces=("-z",))
    # the roof's edge and the sign
    rounded_box(p, (0.3, 2.92, 1.45), (4.9, 0.22, 2.1), 0.06, CRUST, top=shade(CRUST, 1.15))
    rounded_box(p, (0.3, 3.35, 0.6), (2.4, 0.62, 0.14), 0.08, CREAM)
    box(p, (0.3, 3.35, 0.52), (2.0, 0.3, 0.01), KETCHUP, faces=("-z",))
    for i in range(3):
        box(p, (-0.5 + i * 0.8, 3.35, 0.51), (0.3, 0.18, 0.01), MUSTARD, faces=("-z",))
    # the door's frame and the dock in front of it
    rounded_box(p, (0, 1.05, 0.5), (2.2, 2.1, 0.12), 0.04, CHARCOAL)
    rounded_box(p, (0, 0.09, 0.1), (2.4, 0.18, 0.8), 0.04, PAVEMENT, top="#DDD7CC")
    for x in (-1.3, 1.3):
        rounded_box(p, (x, 0.25, -0.1), (0.18, 0.5, 0.18), 0.05, MUSTARD)
    # windows
    for x in (-1.65, 2.25):
        rounded_box(p, (x, 1.7, 0.49), (0.7, 0.6, 0.06), 0.03, CREAM)
        box(p, (x, 1.7, 0.455), (0.56, 0.46, 0.01), "#B3E5FC", faces=("-z",))
    shadow = Part()
    blob(shadow, (0.3, 0.012, 0.45), 2.6, 0.25, 0.5)
    m.node("building", content, parts=[(paint, p), (m.shade(), shadow)])
    door = Part()
    for i in range(9):
        box(door, (0, 0.11 + i * 0.21, 0), (1.9, 0.19, 0.04), "#CFD8DC" if i % 2 == 0 else "#B0BEC5",
            faces=("-z", "+y", "-y"))
    box(door, (0, 0.1, -0.03), (0.3, 0.05, 0.03), STEEL_DARK)
    shut = (0.0, 0.0, 0.42)
    door_node = m.node("door", content, shut, [(paint, door)])
    # The roller door rolls up while goods go in, and stays up while the fever runs.
    up, rolled, flat = (0.0, 1.35, 0.42), (1.0, 0.32, 1.0), (1.0, 1.0, 1.0)
    idle = m.animation("warehouse_idle", [(door_node, "translation", [0.0, 1.0], [shut, shut]),
                                          (door_node, "scale", [0.0, 1.0], [flat, flat])])
    work = m.animation("warehouse_work", [(door_node, "translation", [0.0, 0.4, WORK_LOOP], [shut, up, up]),
                                          (door_node, "scale", [0.0, 0.4, WORK_LOOP], [flat, rolled, rolled])])
    fast = m.animation("warehouse_speedup", [(door_node, "translation", [0.0, FAST_LOOP], [up, up]),
                                             (door_node, "scale", [0.0, FAST_LOOP], [rolled, rolled])])
    m.nodes[content]["extras"] = machine_controller("warehouse", {"idle": idle, "work": work, "speedup": fast},
                                                 hold=True)
    alert_sign(m, root, (0.0, 4.0, 0.3))
    m.node("anchor_manager", root, (1.75, 0, -0.55))
    m.node("anchor_skill", root, (2.3, 0, -0.95))
    return m


def cart():
    """A flatbed cart on four wheels, pushed by its handle at the back (-x); goods ride on
    "anchor_load"."""
    m = Model("cart")
    paint = m.paint()
    root = m.node("cart")
    p = Part()
    rounded_box(p, (0, 0.26, 0), (0.76, 0.08, 0.5), 0.025, MUSTARD, top=shade(MUSTARD, 1.08))
    for z in (-0.25, 0.25):
        box(p, (0, 0.33, z), (0.76, 0.06, 0.02), MUSTARD_DEEP)
    for x in (-0.26, 0.26):
        for z in (-0.22, 0.22):
            cylinder(p, (x, 0.11, z - 0.03), 0.1, 0.06, RUBBER, sides=8, euler=(90, 0, 0))
            box(p, (x, 0.11, z - 0.035 if z < 0 else z + 0.035), (0.08, 0.08, 0.075), STEEL, faces=("-z", "+z"))
    for z in (-0.2, 0.2):
        box(p, (-0.42, 0.52, z), (0.04, 0.56, 0.04), STEEL_DARK)
    box(p, (-0.42, 0.8, 0), (0.05, 0.05, 0.48), KETCHUP)
    shadow = Part()
    blob(shadow, (0, 0.012, 0), 0.5, 0.28, 0.35)
    m.node("body", root, parts=[(paint, p), (m.shade(), shadow)])
    m.node("anchor_load", root, (0, 0.3, 0))
    return m


def truck():
    """The delivery truck at the warehouse's bay, facing +x. Its animator drives it off to the
    right on "leave", keeps it away a while and brings it back."""
    m = Model("truck")
    paint = m.paint()
    root = m.node("truck")
    body = m.node("body", root)
    p = Part()
    rounded_box(p, (-0.45, 1.15, 0), (2.5, 1.5, 1.3), 0.1, "#FFFFFF", top="#F1F1F1")
    box(p, (-0.45, 1.2, -0.655), (2.2, 0.36, 0.01), KETCHUP, faces=("-z",))
    box(p, (-0.45, 0.95, -0.655), (2.2, 0.08, 0.01), MUSTARD, faces=("-z",))
    rounded_box(p, (1.35, 0.95, 0), (1.05, 1.1, 1.26), 0.16, KETCHUP, top=shade(KETCHUP, 1.05))
    box(p, (1.55, 1.2, -0.635), (0.52, 0.38, 0.01), "#B3E5FC", faces=("-z",))
    box(p, (1.884, 1.22, 0), (0.01, 0.36, 1.0), "#B3E5FC", faces=("+x",))
    rounded_box(p, (1.92, 0.48, 0), (0.12, 0.2, 1.3), 0.04, CHARCOAL)
    for z in (-0.45, 0.45):
        box(p, (1.985, 0.7, z), (0.01, 0.12, 0.16), "#FFF59D", faces=("+x",))
    rounded_box(p, (0.1, 0.38, 0), (3.6, 0.16, 1.1), 0.04, CHARCOAL)
    shadow = Part()
    blob(shadow, (0.2, 0.012, 0), 2.2, 0.3, 0.85)
    m.node("chassis", body, parts=[(paint, p), (m.shade(), shadow)])
    wheel = Part()
    for z in (-0.6, 0.52):
        cylinder(wheel, (0, 0, z), 0.3, 0.08 if z < 0 else 0.08, RUBBER, sides=12, euler=(90, 0, 0), bevel=0.03)
    box(wheel, (0, 0, -0.685), (0.36, 0.06, 0.01), STEEL, faces=("-z",))
    box(wheel, (0, 0, -0.686), (0.06, 0.36, 0.01), STEEL, faces=("-z",))
    wheels = [m.node("wheel_%d" % i, body, (x, 0.3, 0), [(paint, wheel)]) for i, x in enumerate((-1.15, 1.35))]

    still = (0.0, 0.0, 0.0)
    away = (16.0, 0.0, 0.0)

    def drive(frm, to, length, ease_out):
        steps = 8
        times = [round(length * i / steps, 5) for i in range(steps + 1)]

        def at(t):
            s = 1 - (1 - t) ** 2 if ease_out else t * t
            return add(frm, mul(sub(to, frm), s))

        positions = [at(i / steps) for i in range(steps + 1)]
        tracks = [(body, "translation", times, positions)]
        # The wheels roll as far as the truck goes (radius 0.3): turned about z, backwards for +x.
        for w in wheels:
            angles = [(0.0, 0.0, -math.degrees((positions[i][0] - frm[0]) / 0.3)) for i in range(steps + 1)]
            # keep each step under half a turn
            fine = []
            for i in range(steps + 1):
                fine.append(angles[i])
            tracks.append((w, "rotation", times, fine))
        return tracks

    parked = m.animation("truck_parked", [(body, "translation", [0.0, 1.0], [still, still])])
    leave = m.animation("truck_leave", drive(still, away, 2.5, False))
    gone = m.animation("truck_away", [(body, "translation", [0.0, 3.0], [away, away])])
    back = m.animation("truck_back", drive((-16.0, 0.0, 0.0), still, 2.5, True))
    states = [{"name": "parked", "clip": parked}, {"name": "leave", "clip": leave, "loop": False},
              {"name": "away", "clip": gone, "loop": False}, {"name": "back", "clip": back, "loop": False}]
    transitions = [{"from": "parked", "to": "leave", "conditions": [{"parameter": "leave", "mode": "if"}]},
                   {"from": "leave", "to": "away", "exitTime": 1.0},
                   {"from": "away", "to": "back", "exitTime": 1.0},
                   {"from": "back", "to": "parked", "exitTime": 1.0}]
    m.nodes[root]["extras"] = controller("truck", [{"name": "leave", "type": "trigger"}], states, transitions)
    return m


def storage_pile():
    """A storage shelf with twelve crates, "crate_00" to "crate_11", bottom row first: a pile
    view shows as many as its fill asks for."""
    m = Model("storage_pile")
    paint = m.paint()
    root = m.node("storage_pile")
    p = Part()
    rounded_box(p, (0, 0.06, 0), (1.0, 0.08, 0.72), 0.02, WOOD)
    for x in (-0.42, 0.0, 0.42):
        box(p, (x, 0.01, 0), (0.12, 0.04, 0.72), WOOD_DARK, faces=("-z", "+y", "+x", "-x"))
    shadow = Part()
    blob(shadow, (0, 0.012, 0), 0.7, 0.25, 0.5)
    m.node("pallet", root, parts=[(paint, p), (m.shade(), shadow)])
    for i in range(12):
        row, col = divmod(i, 4)
        x = -0.36 + 0.24 * col
        m.node("crate_%02d" % i, root, (x, 0.2 + 0.22 * row, 0),
               [(paint, piece(box, (0, 0, 0), (0.2, 0.2, 0.5), CARDBOARD))])
    return m


def skill_button():
    """The manager's skill button on its post: "button" moves, "button/icon" shows the skill and
    "button/glow" lights while it runs."""
    m = Model("skill_button")
    paint = m.paint()
    glow = m.material("glow", (1.0, 0.92, 0.4, 0.85), kind="unlit")
    icon = m.material("icon")
    root = m.node("skill_button")
    p = Part()
    lathe(p, (0, 0, 0), [(0.0, 0.0), (0.26, 0.0), (0.26, 0.04), (0.2, 0.2), (0.21, 0.24), (0.0, 0.24)], CREAM,
          sides=14, colours=[MUSTARD_DEEP, MUSTARD_DEEP, MUSTARD_DEEP, MUSTARD, CHARCOAL, CHARCOAL])
    m.node("base", root, parts=[(paint, p)])
    button = m.node("button", root, (0, 0.26, 0))
    m.node("icon", button, parts=[(icon, piece(cylinder, (0, 0, 0), 0.16, 0.07, LETTUCE, sides=14, bevel=0.025))])
    m.node("glow", button, parts=[(glow, piece(cylinder, (0, 0.07, 0), 0.175, 0.02, (1, 1, 1), sides=14))])
    return m


# ---------------------------------------------------------------------------- products

# The products of each stage look (the stages' "visualSettingsId"): raw goods, the finished
# food and the packed box, as the three children "form_raw", "form_finished", "form_packed".
PRODUCTS = {
    "visual_map1": "burger",
    "visual_map2": "pizza",
    "visual_event_map1": "icecream",
}


def product(look):
    kind = PRODUCTS[look]
    m = Model("product_" + look)
    paint = m.paint()
    root = m.node("product_" + look)
    raw, food = Part(), Part()
    if kind == "burger":
        cylinder(raw, (0, 0, 0), 0.085, 0.045, "#8D3B2A", sides=7)
        lathe(food, (0, 0, 0), [(0.0, 0.0), (0.1, 0.0), (0.1, 0.04), (0.1, 0.04), (0.1, 0.075), (0.108, 0.075),
                                (0.11, 0.099), (0.1, 0.11), (0.08, 0.15), (0.0, 0.17)], "#E0A050", sides=7,
              colours=["#E0A050", "#E0A050", "#E0A050", "#6D2E1F", "#6D2E1F", MUSTARD, LETTUCE, "#E8A855", "#D98E3A",
                       "#D98E3A"])
    elif kind == "pizza":
        cylinder(raw, (0, 0, 0), 0.12, 0.025, "#F3E3C3", sides=8)
        cylinder(food, (0, 0, 0), 0.13, 0.03, "#E8B36A", sides=8, top="#E2483C")
        for x, z in ((0.05, 0.02), (-0.04, 0.05), (-0.02, -0.06), (0.06, -0.05)):
            box(food, (x, 0.034, z), (0.035, 0.008, 0.035), "#A52A2A", faces=("+y",))
    else:
        box(raw, (0, 0.05, 0), (0.12, 0.1, 0.12), "#FCEFE6")
        lathe(food, (0, 0, 0), [(0.0, 0.0), (0.06, 0.14), (0.06, 0.14), (0.075, 0.15), (0.07, 0.2), (0.04, 0.25),
                                (0.0, 0.28)], "#E8B36A", sides=7,
              colours=["#E8B36A", "#E8B36A", "#F48FB1", "#F48FB1", "#F48FB1", "#F8BBD0", "#F8BBD0"])
    m.node("form_raw", root, parts=[(paint, raw)])
    m.node("form_finished", root, parts=[(paint, food)])
    packed = Part()
    box(packed, (0, 0.08, 0), (0.22, 0.16, 0.22), CARDBOARD, faces=("+y", "-z", "+z", "+x", "-x"),
        colours={"+y": shade(CARDBOARD, 1.08)})
    box(packed, (0, 0.161, 0), (0.23, 0.004, 0.05), KETCHUP, faces=("+y", "-z", "+z"))
    m.node("form_packed", root, parts=[(paint, packed)])
    return m


# ---------------------------------------------------------------------------- output


def all_models():
    default_body, default_press, default_raw = KINDS[DEFAULT_MACHINE]
    models = [production_machine("machine_production", DEFAULT_MACHINE, default_raw)]
    for stage, kind in sorted(STAGE_MACHINES.items()):
        models.append(production_machine("machine_" + stage, kind, KINDS[kind][2]))
    models += [transport_machine(), warehouse_machine(), floor_slot(), ground(), barrier(),
               figure("worker"), figure("lift_operator"), figure("cart_driver"), figure("manager"),
               lift_cabin(), cart(), truck(), storage_pile(), skill_button()]
    models += [product(look) for look in PRODUCTS]
    return models


def outputs():
    files = {}
    for model in all_models():
        files[model.name + ".gltf"] = model.gltf()
    for texture, colours in OUTFITS.items():
        files["Textures/" + texture + ".png"] = outfit_picture(*colours)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="exit 1 when a file would change")
    parser.add_argument("--out", default=OUT, help="output folder (default data/Models)")
    parser.add_argument("--triangles", action="store_true", help="print each model's triangle count")
    args = parser.parse_args()
    if args.triangles:
        for model in all_models():
            print("%-28s %6d" % (model.name, model.triangles()))
        return 0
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
