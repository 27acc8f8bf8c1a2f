#!/usr/bin/env python3
"""Draws the game's icons and button sprites as PNG files under data/UI.

The names come from the content set in data/GameData (currencies, boosts, shop items, chests,
stages, managers, skills), so a new item gets an icon on the next run. Every picture is made
here from shapes: nothing is downloaded. Run from anywhere: python3 tools/draw_icons.py.
Standard library only; the output is committed and rewritten the same byte for byte.
"""
import glob
import hashlib
import json
import math
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "data"))
ICONS = os.path.join(DATA, "UI", "Icons")
BUTTONS = os.path.join(DATA, "UI", "Buttons")
SIZE = 96

# Boost icons by the multiplier they stand for; the last is for anything larger.
BOOST_ICONS = ["boost2", "boost4", "boost5", "boost10", "boost20", "boost50", "boost100", "boost500",
               "boost1000", "boost_black"]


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
RARITY = [(GRAY, GRAY_DARK), (GREEN, GREEN_DARK), (BLUE, BLUE_DARK), (PURPLE, PURPLE_DARK), (GOLD, GOLD_DARK)]


def tone(name):
    """A stable colour pair for a name."""
    pairs = [(RED, RED_DARK), (GREEN, GREEN_DARK), (BLUE, BLUE_DARK), (PURPLE, PURPLE_DARK), (GOLD, GOLD_DARK),
             (BROWN, BROWN_DARK)]
    return pairs[hashlib.sha1(name.encode()).digest()[0] % len(pairs)]


def badge(c, light, dark, shape="circle"):
    """The common backdrop: a shadowed disc or tile with an outline."""
    s = SIZE
    if shape == "circle":
        c.fill(*circle(s / 2 + 2, s / 2 + 3, s * 0.44), SHADOW)
        c.fill(*circle(s / 2, s / 2, s * 0.44), OUTLINE)
        c.fill(*circle(s / 2, s / 2, s * 0.40), dark)
        c.fill(*circle(s / 2, s / 2 - 3, s * 0.36), light)
    else:
        c.fill(*rounded_box(6, 8, s - 2, s - 2, 14), SHADOW)
        c.fill(*rounded_box(4, 4, s - 4, s - 4, 14), OUTLINE)
        c.fill(*rounded_box(8, 8, s - 8, s - 8, 11), dark)
        c.fill(*rounded_box(8, 8, s - 8, s - 12, 11), light)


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


def gem(c, cx, cy, r, light, dark):
    top = [(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8), (cx + r, cy - r * 0.3),
           (cx, cy + r)]
    c.fill(*polygon([(x + 2, y + 3) for x, y in top]), SHADOW)
    c.fill(*polygon(top), dark)
    c.fill(*polygon([(cx - r * 0.75, cy - r * 0.3), (cx - r * 0.4, cy - r * 0.65), (cx + r * 0.4, cy - r * 0.65),
                     (cx + r * 0.75, cy - r * 0.3), (cx, cy + r * 0.7)]), light)
    c.fill(*polygon([(cx - r * 0.4, cy - r * 0.3), (cx + r * 0.4, cy - r * 0.3), (cx, cy + r * 0.5)]), WHITE[:3] + (0.35,))


def chest(c, light, dark, opened):
    s = SIZE
    c.fill(*rounded_box(14, 44, s - 10, s - 10, 6), SHADOW)
    c.fill(*rounded_box(12, 40, s - 12, s - 14, 6), OUTLINE)
    c.fill(*rounded_box(16, 44, s - 16, s - 18, 4), BROWN)
    c.fill(*rounded_box(16, 44, s - 16, 52, 2), light)
    if opened:
        c.fill(*polygon([(14, 40), (s - 14, 40), (s - 22, 16), (22, 16)]), OUTLINE)
        c.fill(*polygon([(18, 38), (s - 18, 38), (s - 25, 20), (25, 20)]), BROWN_DARK)
        for i in range(3):
            c.fill(*star(30 + i * 18, 40 - (i % 2) * 8, 8, 3.5), GOLD)
    else:
        c.fill(*rounded_box(12, 22, s - 12, 46, 10), OUTLINE)
        c.fill(*rounded_box(16, 26, s - 16, 42, 7), BROWN)
        c.fill(*rounded_box(16, 34, s - 16, 42, 3), light)
    c.fill(*rounded_box(s / 2 - 7, 38, s / 2 + 7, 56, 3), OUTLINE)
    c.fill(*rounded_box(s / 2 - 4, 41, s / 2 + 4, 53, 2), GOLD)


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


def skill(c, kind):
    s = SIZE
    badge(c, BLUE, BLUE_DARK)
    if kind == "speed":
        c.fill(*polygon([(52, 16), (28, 52), (46, 52), (40, 80), (68, 40), (50, 40)]), GOLD)
    elif kind == "load":
        c.fill(*rounded_box(28, 40, s - 28, s - 22, 4), BROWN)
        c.fill(*polygon([(s / 2, 16), (s / 2 - 14, 34), (s / 2 + 14, 34)]), WHITE)
    else:  # capacity
        for i in range(3):
            c.fill(*rounded_box(26, 62 - i * 16, s - 26, 74 - i * 16, 3), (BROWN, GOLD, BROWN)[i])


def clock(c, cx, cy, r, label):
    c.fill(*circle(cx, cy, r), OUTLINE)
    c.fill(*circle(cx, cy, r * 0.82), WHITE)
    c.fill(*capsule(cx, cy, cx, cy - r * 0.55, 3), OUTLINE)
    c.fill(*capsule(cx, cy, cx + r * 0.4, cy, 3), OUTLINE)
    if label:
        c.fill(*rounded_box(cx - r * 1.1, cy + r * 0.55, cx + r * 1.1, cy + r * 1.3, 5), OUTLINE)
        draw_text(c, label, cx, cy + r * 0.92, r * 0.45, WHITE)


def boost(c, label, light, dark, corner=None):
    badge(c, light, dark)
    draw_text(c, label, SIZE / 2, SIZE / 2 - 3, SIZE * 0.3, WHITE, width=6, max_width=SIZE * 0.64)
    if corner:
        clock(c, SIZE - 22, 24, 14, None)
        c.fill(*rounded_box(SIZE - 46, 4, SIZE - 4, 18, 6), OUTLINE)
        draw_text(c, corner, SIZE - 25, 11, 7, WHITE, width=2.4)


# What each name draws ----------------------------------------------------------------------

def multiplier(name):
    m = re.search(r"x(\d+)", name)
    return m.group(1) if m else None


def duration(name):
    m = re.search(r"_(\d+[hmd])(?:_|$)", name)
    return m.group(1) if m else None


def draw_named(name):
    """The picture for an item, chosen by the words in its name."""
    c = Canvas(SIZE, SIZE)
    light, dark = tone(name)
    words = name.lower()
    if "permanent" in words or "doubler" in words:
        boost(c, "x2", GOLD, GOLD_DARK, "+")
    elif "boost" in words and multiplier(words):
        boost(c, "x" + multiplier(words), RED, RED_DARK, duration(words))
    elif "boost" in words:  # the advertised and mystery boosts
        badge(c, PURPLE, PURPLE_DARK)
        c.fill(*polygon([(52, 16), (28, 52), (46, 52), (40, 80), (68, 40), (50, 40)]), GOLD)
    elif "instant_cash" in words:
        coin(c, GREEN, GREEN_DARK, "burger", SIZE / 2 - 8, SIZE / 2 + 4, SIZE * 0.32)
        clock(c, SIZE - 24, 26, 16, duration(words))
    elif "chest" in words:
        rarity = 2 if "rare" in words else 3 if "epic" in words else 1
        chest(c, *RARITY[rarity], "opened" in words)
    elif "super" in words and "manager" not in words:
        badge(c, PURPLE, PURPLE_DARK)
        gem(c, SIZE / 2, SIZE / 2, SIZE * 0.3, PURPLE, PURPLE_DARK)
        digits = re.search(r"(\d+)", words)
        if digits:
            c.fill(*rounded_box(10, SIZE - 26, SIZE - 10, SIZE - 6, 8), OUTLINE)
            draw_text(c, digits.group(1), SIZE / 2, SIZE - 16, 11, WHITE, width=3)
    elif "ticket" in words:
        badge(c, GOLD, GOLD_DARK, "tile")
        c.fill(*rounded_box(20, 32, SIZE - 20, SIZE - 32, 4), WHITE)
        c.fill(*star(SIZE / 2, SIZE / 2, 12, 5), RED)
    elif "card" in words or "outfit" in words or "fragment" in words:
        rarity = int(words[-1]) if words[-1].isdigit() else 1
        badge(c, *RARITY[min(rarity + 1, 4)], "tile")
        c.fill(*rounded_box(28, 18, SIZE - 28, SIZE - 18, 6), OUTLINE)
        c.fill(*rounded_box(32, 22, SIZE - 32, SIZE - 22, 4), WHITE)
        c.fill(*star(SIZE / 2, SIZE / 2, 13, 6), RARITY[min(rarity + 1, 4)][1])
    elif "hire" in words or "manager" in words or "gacha" in words:
        badge(c, light, dark)
        person(c, light, dark, "cap")
    elif "stage" in words:
        badge(c, light, dark, "tile")
        digits = re.search(r"(\d+)", words)
        burger(c, SIZE / 2, SIZE / 2 - 6, 22)
        if digits:
            c.fill(*circle(SIZE - 22, SIZE - 22, 14), OUTLINE)
            draw_text(c, digits.group(1), SIZE - 22, SIZE - 22, 12, WHITE, width=3)
    else:
        badge(c, light, dark)
        c.fill(*star(SIZE / 2, SIZE / 2, 28, 12), WHITE)
    return c


def draw_pack_background(name):
    """A shop package's backdrop: a wide striped card."""
    w, h = 192, 96
    c = Canvas(w, h)
    light, dark = tone(name)
    c.fill(*rounded_box(2, 4, w - 2, h - 2, 14), SHADOW)
    c.fill(*rounded_box(2, 2, w - 4, h - 4, 14), OUTLINE)
    c.fill(*rounded_box(6, 6, w - 8, h - 8, 11), dark)
    for i in range(-2, 8):
        sdf, box = capsule(i * 30, h, i * 30 + 40, 0, 10)
        inner, _ = rounded_box(6, 6, w - 8, h - 8, 11)
        c.fill(lambda x, y, sdf=sdf, inner=inner: max(sdf(x, y), inner(x, y)), box, light[:3] + (0.5,))
    return c


def draw_currency(currency):
    c = Canvas(SIZE, SIZE)
    if currency == "super":
        gem(c, SIZE / 2, SIZE / 2, SIZE * 0.4, PURPLE, PURPLE_DARK)
    elif "event" in currency:
        coin(c, RED, RED_DARK, "star")
    elif currency.endswith("map2"):
        coin(c, rgb("dfe6ee"), rgb("8c9aab"), "burger")
    else:
        coin(c, GOLD, GOLD_DARK, "burger")
    return c


def draw_label(currency):
    """The pill a currency's amount sits on, sliceable by its rounded ends."""
    w, h = 128, 40
    c = Canvas(w, h)
    c.fill(*rounded_box(2, 4, w - 2, h - 1, 17), SHADOW)
    c.fill(*rounded_box(2, 2, w - 3, h - 3, 17), OUTLINE)
    c.fill(*rounded_box(5, 5, w - 6, h - 6, 14), rgb("4a2f1f") if currency != "super" else PURPLE_DARK)
    return c


def draw_button(light, dark):
    """A 9-sliceable button face: 16 pixels of border on every side."""
    w, h = 64, 64
    c = Canvas(w, h)
    c.fill(*rounded_box(1, 3, w - 1, h - 1, 14), SHADOW)
    c.fill(*rounded_box(1, 1, w - 1, h - 3, 14), OUTLINE)
    c.fill(*rounded_box(4, 4, w - 4, h - 6, 11), dark)
    c.fill(*rounded_box(4, 4, w - 4, h - 11, 11), light)
    c.fill(*rounded_box(10, 7, w - 10, 14, 3.5), WHITE[:3] + (0.35,))
    return c


def draw_symbol(kind):
    c = Canvas(SIZE, SIZE)
    s = SIZE
    if kind == "close":
        badge(c, RED, RED_DARK)
        c.fill(*capsule(32, 32, s - 32, s - 32, 9), WHITE)
        c.fill(*capsule(s - 32, 32, 32, s - 32, 9), WHITE)
    elif kind == "back":
        badge(c, BLUE, BLUE_DARK)
        c.fill(*polygon([(26, s / 2), (48, 26), (48, 40), (70, 40), (70, 56), (48, 56), (48, 70)]), WHITE)
    elif kind == "settings":
        badge(c, GRAY, GRAY_DARK)
        for i in range(8):
            a = i * math.pi / 4
            c.fill(*capsule(s / 2, s / 2, s / 2 + 24 * math.cos(a), s / 2 + 24 * math.sin(a), 10), WHITE)
        c.fill(*circle(s / 2, s / 2, 17), WHITE)
        c.fill(*circle(s / 2, s / 2, 8), GRAY_DARK)
    elif kind == "plus":
        badge(c, GREEN, GREEN_DARK)
        c.fill(*capsule(s / 2, 28, s / 2, s - 28, 11), WHITE)
        c.fill(*capsule(28, s / 2, s - 28, s / 2, 11), WHITE)
    elif kind == "ad":
        badge(c, PURPLE, PURPLE_DARK, "tile")
        c.fill(*polygon([(38, 28), (38, s - 28), (s - 28, s / 2)]), WHITE)
    return c


# The content set ---------------------------------------------------------------------------

def content():
    """The named things of the design data: {(folder, name): kind}."""
    wanted = {}
    for path in sorted(glob.glob(os.path.join(DATA, "GameData", "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            try:
                doc = json.load(f)
            except ValueError:
                continue
        folder = os.path.relpath(path, os.path.join(DATA, "GameData")).split(os.sep)[0]

        def walk(node):
            if isinstance(node, dict):
                for key, value in node.items():
                    if isinstance(value, str) and value:
                        if key in ("currency", "unlockCurrency"):
                            wanted[("Cashes", value)] = "currency"
                        elif key == "iconId":
                            wanted[("Stages", value)] = "item"
                        elif key == "bgSprite":
                            wanted[("Shop", value)] = "pack"
                        elif key in ("closedSprite", "openedSprite"):
                            wanted[("Chests", value)] = "item"
                        elif key == "sprite":
                            wanted[("Shop", value)] = "item"
                        elif key == "icon" and folder == "ManagerVisuals":
                            wanted[(os.path.join("Managers", "Icons"), value)] = "manager"
                        elif key == "statue" and folder == "ManagerVisuals":
                            wanted[(os.path.join("Managers", "Statues"), value)] = "statue"
                        elif key == "icon" and folder == "Abilities":
                            wanted[(os.path.join("Managers", "Skills"), value)] = "skill"
                        elif key == "icon":
                            wanted[("Boost" if folder == "Boosts" else "Shop", value)] = "item"
                    else:
                        walk(value)
            elif isinstance(node, list):
                for value in node:
                    walk(value)
        walk(doc)
    return wanted


def main():
    wanted = content()
    if not wanted:
        sys.exit("no design data under " + os.path.join(DATA, "GameData") + ": run tools/generate_content.py first")
    written = []

    def save(canvas, *parts):
        path = os.path.join(*parts) + ".png"
        canvas.save(path)
        written.append(path)

    for (folder, name), kind in sorted(wanted.items()):
        if kind == "currency":
            save(draw_currency(name), ICONS, folder, name)
            save(draw_label(name), ICONS, folder, "label_" + name)
        elif kind == "pack":
            save(draw_pack_background(name), ICONS, folder, name)
        elif kind in ("manager", "statue"):
            c = Canvas(SIZE, SIZE)
            light, dark = tone(name)
            if kind == "manager":
                badge(c, light, dark)
            machine_kind = next((k for k in ("mine", "elevator", "warehouse") if k in name), "mine")
            if kind == "statue":
                c.fill(*rounded_box(16, SIZE - 22, SIZE - 16, SIZE - 6, 4), GRAY_DARK)
                machine(c, machine_kind, GRAY, GRAY_DARK)
            else:
                person(c, light, dark, {"mine": "chef", "elevator": "cap", "warehouse": "cap"}[machine_kind])
            save(c, ICONS, folder, name)
        elif kind == "skill":
            c = Canvas(SIZE, SIZE)
            skill(c, name.split("_")[-1])
            save(c, ICONS, folder, name)
        else:
            save(draw_named(name), ICONS, folder, name)
    # The default manager icon, the boost icons by multiplier and the buttons every screen uses.
    c = Canvas(SIZE, SIZE)
    badge(c, GRAY, GRAY_DARK)
    person(c, GRAY, GRAY_DARK)
    save(c, ICONS, "Managers", "Icons", "m_t0_s")
    for name in BOOST_ICONS:
        c = Canvas(SIZE, SIZE)
        digits = re.search(r"(\d+)", name)
        if digits:
            boost(c, "x" + digits.group(1), *RARITY[min(4, len(digits.group(1)))])
        else:
            boost(c, "x", BLACK, rgb("000000"))
        save(c, ICONS, "Boost", name)
    # The markers of the three node kinds: warehouse, elevator and production machine posts.
    for kind, name in (("warehouse", "ico_post_warehouse"), ("elevator", "ico_post_elevator"),
                       ("mine", "ico_post_machine")):
        c = Canvas(SIZE, SIZE)
        badge(c, BLUE, BLUE_DARK, "tile")
        machine(c, kind, GRAY, GRAY_DARK)
        save(c, ICONS, "NodeTypes", name)
    for name, (light, dark) in (("button_green", (GREEN, GREEN_DARK)), ("button_blue", (BLUE, BLUE_DARK)),
                                ("button_yellow", (GOLD, GOLD_DARK)), ("button_red", (RED, RED_DARK)),
                                ("button_gray", (GRAY, GRAY_DARK))):
        save(draw_button(light, dark), BUTTONS, name)
    for kind in ("close", "back", "settings", "plus", "ad"):
        save(draw_symbol(kind), BUTTONS, "icon_" + kind)
    print("wrote %d pictures under %s" % (len(written), os.path.join(DATA, "UI")))


if __name__ == "__main__":
    main()
