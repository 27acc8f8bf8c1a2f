"""Pixel shape helpers for the story intro's pictures (tools/draw_intro.py).

Shapes are signed distance functions filled into a straight-alpha canvas and written as PNG with
the standard library only, so the output is the same byte for byte on every run.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "data"))
SIZE = 96


def write_png(path, width, height, pixels):
    """pixels: bytearray of RGBA rows, top row first."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    image = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
             chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(image)


class Canvas:
    """Straight-alpha RGBA, shapes given as signed distance functions (negative inside) in pixels."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, sdf, box, color):
        r, g, b, a = color
        x0, y0, x1, y1 = box
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                cover = 0.5 - d
                if cover <= 0:
                    continue
                alpha = a * min(1.0, cover)
                p = self.px[y * self.w + x]
                out = alpha + p[3] * (1 - alpha)
                if out > 0:
                    for i, c in enumerate((r, g, b)):
                        p[i] = (c * alpha + p[i] * p[3] * (1 - alpha)) / out
                p[3] = out

    def save(self, path):
        data = bytearray()
        for p in self.px:
            data += bytes((round(p[0] * 255), round(p[1] * 255), round(p[2] * 255), round(p[3] * 255)))
        write_png(path, self.w, self.h, data)


# Shapes ------------------------------------------------------------------------------------

def circle(cx, cy, radius):
    return (lambda x, y: math.hypot(x - cx, y - cy) - radius), (cx - radius, cy - radius, cx + radius, cy + radius)


def ring(cx, cy, radius, width):
    return (lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2), \
        (cx - radius - width, cy - radius - width, cx + radius + width, cy + radius + width)


def rounded_box(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return sdf, (x0, y0, x1, y1)


def capsule(ax, ay, bx, by, width):
    def sdf(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return sdf, (min(ax, bx) - width, min(ay, by) - width, max(ax, bx) + width, max(ay, by) + width)


def polygon(points):
    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1)))
            d = min(d, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -d if inside else d
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return sdf, (min(xs), min(ys), max(xs), max(ys))


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# Seven-segment glyphs for the numbers on boosts and stages, and a few letters.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
            "7": "abc", "8": "abcdefg", "9": "abcdfg", "x": "", "h": "fegc", "m": "egc", "d": "bcdeg", "+": ""}


def draw_text(canvas, text, cx, cy, height, color, width=None, max_width=None):
    w = height * 0.5
    stroke = width or max(2.0, height * 0.16)
    total = (w + stroke * 1.6) * len(text) - stroke * 1.6
    if max_width and total > max_width:  # shrink to fit, strokes too
        shrink = max_width / total
        height, w, stroke = height * shrink, w * shrink, max(1.5, stroke * shrink)
    advance = w + stroke * 1.6
    x = cx - (advance * len(text) - stroke * 1.6) / 2
    top, mid, bottom = cy - height / 2, cy, cy + height / 2
    for ch in text:
        if ch == "x":
            for s, b in ((capsule(x, mid - w * 0.45, x + w * 0.8, mid + w * 0.55, stroke)),
                         (capsule(x + w * 0.8, mid - w * 0.45, x, mid + w * 0.55, stroke))):
                canvas.fill(s, b, color)
        elif ch == "+":
            for s, b in (capsule(x, mid, x + w, mid, stroke), capsule(x + w / 2, mid - w / 2, x + w / 2, mid + w / 2, stroke)):
                canvas.fill(s, b, color)
        else:
            ends = {"a": ((x, top), (x + w, top)), "b": ((x + w, top), (x + w, mid)), "c": ((x + w, mid), (x + w, bottom)),
                    "d": ((x, bottom), (x + w, bottom)), "e": ((x, mid), (x, bottom)), "f": ((x, top), (x, mid)),
                    "g": ((x, mid), (x + w, mid))}
            for seg in SEGMENTS.get(ch, ""):
                (ax, ay), (bx, by) = ends[seg]
                s, b = capsule(ax, ay, bx, by, stroke)
                canvas.fill(s, b, color)
        x += advance


# Colours -----------------------------------------------------------------------------------

def rgb(hex_colour, alpha=1.0):
    return (int(hex_colour[0:2], 16) / 255, int(hex_colour[2:4], 16) / 255, int(hex_colour[4:6], 16) / 255, alpha)


OUTLINE = rgb("3b2416")
SHADOW = rgb("000000", 0.25)
WHITE = rgb("ffffff")
GOLD, GOLD_DARK = rgb("ffc83d"), rgb("d98e04")
GREEN, GREEN_DARK = rgb("5fcf4a"), rgb("2f8f2a")
RED, RED_DARK = rgb("ef5a45"), rgb("a8281b")
BLUE, BLUE_DARK = rgb("4aa3ef"), rgb("1f5fa8")
PURPLE, PURPLE_DARK = rgb("a36cf0"), rgb("5e2fa8")
GRAY, GRAY_DARK = rgb("b8b8b8"), rgb("6d6d6d")
BROWN, BROWN_DARK = rgb("c98a4b"), rgb("7d4e22")
BLACK = rgb("2b2b2b")


# Emblems -----------------------------------------------------------------------------------

def coin(c, light, dark, mark="burger", cx=None, cy=None, r=None):
    cx, cy, r = cx or SIZE / 2, cy or SIZE / 2, r or SIZE * 0.40
    c.fill(*circle(cx + 2, cy + 3, r), SHADOW)
    c.fill(*circle(cx, cy, r), OUTLINE)
    c.fill(*circle(cx, cy, r * 0.9), dark)
    c.fill(*circle(cx, cy - r * 0.06, r * 0.8), light)
    c.fill(*ring(cx, cy - r * 0.06, r * 0.62, r * 0.07), dark)
    if mark == "burger":
        burger(c, cx, cy - r * 0.06, r * 0.45)
    elif mark == "star":
        c.fill(*star(cx, cy - r * 0.06, r * 0.45, r * 0.2), dark)
    else:
        draw_text(c, mark, cx, cy - r * 0.06, r * 0.55, dark)


def burger(c, cx, cy, r):
    c.fill(*rounded_box(cx - r, cy - r * 0.75, cx + r, cy - r * 0.05, r * 0.35), rgb("e8a54b"))
    c.fill(*rounded_box(cx - r * 1.05, cy - r * 0.05, cx + r * 1.05, cy + r * 0.2, r * 0.12), rgb("5fbf3a"))
    c.fill(*rounded_box(cx - r, cy + r * 0.15, cx + r, cy + r * 0.45, r * 0.12), rgb("7a3e1d"))
    c.fill(*rounded_box(cx - r, cy + r * 0.45, cx + r, cy + r * 0.8, r * 0.2), rgb("e8a54b"))


def person(c, light, dark, hat=None):
    s = SIZE
    c.fill(*rounded_box(22, 56, s - 22, s - 10, 16), OUTLINE)
    c.fill(*rounded_box(26, 60, s - 26, s - 14, 13), dark)
    c.fill(*circle(s / 2, 40, 19), OUTLINE)
    c.fill(*circle(s / 2, 40, 15.5), rgb("f2c49b"))
    c.fill(*circle(s / 2 - 6, 40, 2.2), OUTLINE)
    c.fill(*circle(s / 2 + 6, 40, 2.2), OUTLINE)
    c.fill(*capsule(s / 2 - 5, 48, s / 2 + 5, 48, 2.2), OUTLINE)
    if hat == "chef":
        c.fill(*rounded_box(s / 2 - 16, 14, s / 2 + 16, 28, 7), WHITE)
    elif hat:
        c.fill(*rounded_box(s / 2 - 17, 18, s / 2 + 17, 27, 4), light)
        c.fill(*rounded_box(s / 2 - 20, 25, s / 2 + 20, 29, 2), dark)


def machine(c, kind, light, dark):
    s = SIZE
    if kind == "mine":  # the kitchen floor's grill
        c.fill(*rounded_box(18, 36, s - 18, s - 18, 6), OUTLINE)
        c.fill(*rounded_box(22, 40, s - 22, s - 22, 4), GRAY_DARK)
        for i in range(4):
            c.fill(*capsule(28, 46 + i * 7, s - 28, 46 + i * 7, 2.5), GRAY)
        for i in range(3):
            c.fill(*capsule(34 + i * 14, 32, 30 + i * 14, 16, 3), rgb("ff8a3d", 0.8))
    elif kind == "elevator":
        c.fill(*rounded_box(24, 14, s - 24, s - 14, 6), OUTLINE)
        c.fill(*rounded_box(28, 18, s - 28, s - 18, 4), light)
        c.fill(*capsule(s / 2, 22, s / 2, s - 22, 2.5), dark)
        c.fill(*polygon([(s / 2 - 8, 34), (s / 2 + 8, 34), (s / 2, 24)]), dark)
        c.fill(*polygon([(s / 2 - 8, s - 34), (s / 2 + 8, s - 34), (s / 2, s - 24)]), dark)
    else:  # warehouse
        c.fill(*polygon([(14, 44), (s / 2, 18), (s - 14, 44)]), OUTLINE)
        c.fill(*polygon([(20, 42), (s / 2, 24), (s - 20, 42)]), RED)
        c.fill(*rounded_box(20, 40, s - 20, s - 16, 3), OUTLINE)
        c.fill(*rounded_box(24, 44, s - 24, s - 20, 2), BROWN)
        c.fill(*rounded_box(38, 56, s - 38, s - 20, 2), BROWN_DARK)




