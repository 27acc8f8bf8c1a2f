#!/usr/bin/env python3
"""Draws the story intro's panel pieces as PNG files under data/UI/Intro.

Each piece is one sprite of the intro scene: the characters, the box that becomes a machine,
the ingredients, bubbles, coins and the factories. Every picture is made here from shapes, with
the shape helpers of pixel_shapes.py: nothing is downloaded. Run from anywhere:
python3 tools/draw_intro.py. Standard library only; the output is rewritten byte for byte.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel_shapes import (BROWN, BROWN_DARK, DATA, GOLD, GOLD_DARK, GRAY, GRAY_DARK, GREEN,  # noqa: E402
                        GREEN_DARK, OUTLINE, RED, RED_DARK, SHADOW, SIZE, WHITE, Canvas, burger, capsule,
                        circle, coin, machine, person, polygon, rgb, rounded_box, star)

OUT = os.path.join(DATA, "UI", "Intro")
SKIN = rgb("f2c49b")
YELLOW, YELLOW_DARK = rgb("ffe066"), rgb("d9a400")
BONE = rgb("f4ecd8")


def sky():
    c = Canvas(128, 128)
    for i in range(8):  # bands from light to deep blue
        t = i / 7
        c.fill(*rounded_box(0, i * 12, 128, i * 12 + 13, 0), (0.55 + 0.3 * t, 0.78 + 0.15 * t, 0.98, 1.0))
    c.fill(*circle(98, 30, 14), rgb("fff3b0"))
    c.fill(*rounded_box(0, 96, 128, 128, 0), rgb("8fd16a"))
    c.fill(*rounded_box(0, 96, 128, 101, 0), rgb("5fa843"))
    return c


def bubble(kind):
    c = Canvas(SIZE, SIZE)
    if kind == "speech":
        c.fill(*polygon([(30, 62), (46, 66), (22, 86)]), OUTLINE)
        c.fill(*rounded_box(8, 10, SIZE - 8, 68, 22), OUTLINE)
        c.fill(*rounded_box(12, 14, SIZE - 12, 64, 19), WHITE)
        c.fill(*polygon([(32, 60), (43, 63), (27, 79)]), WHITE)
        for i in range(3):
            c.fill(*circle(32 + i * 16, 39, 4.5), OUTLINE)
    elif kind == "thought":
        for cx, cy, r in ((30, 40, 18), (50, 32, 20), (68, 42, 17), (48, 52, 18)):
            c.fill(*circle(cx, cy, r + 3), OUTLINE)
        for cx, cy, r in ((30, 40, 18), (50, 32, 20), (68, 42, 17), (48, 52, 18)):
            c.fill(*circle(cx, cy, r), WHITE)
        c.fill(*circle(24, 76, 6), OUTLINE)
        c.fill(*circle(24, 76, 4), WHITE)
        c.fill(*circle(14, 88, 4), OUTLINE)
        c.fill(*circle(14, 88, 2.5), WHITE)
    else:  # price: a green tag with a dollar sign
        c.fill(*circle(SIZE / 2, SIZE / 2, 30), OUTLINE)
        c.fill(*circle(SIZE / 2, SIZE / 2, 26), GREEN_DARK)
        c.fill(*circle(SIZE / 2, SIZE / 2 - 2, 23), GREEN)
        c.fill(*capsule(SIZE / 2, 28, SIZE / 2, 68, 4), WHITE)
        for y0, y1, x0, x1 in ((38, 48, 58, 38), (48, 58, 38, 58)):
            c.fill(*capsule(x0, y0, x1, y1, 5), WHITE)
        c.fill(*capsule(40, 38, 56, 38, 5), WHITE)
        c.fill(*capsule(40, 58, 56, 58, 5), WHITE)
    return c


def chef():
    c = Canvas(SIZE, SIZE)
    person(c, RED, RED_DARK, "chef")
    return c


def smoke():
    c = Canvas(128, 64)
    for cx, cy, r in ((22, 40, 16), (46, 30, 20), (74, 34, 18), (100, 40, 15), (60, 46, 16)):
        c.fill(*circle(cx, cy, r), rgb("d8d8d8", 0.85))
    for cx, cy, r in ((46, 27, 12), (74, 31, 10)):
        c.fill(*circle(cx, cy, r), rgb("f4f4f4", 0.9))
    return c


def burst():
    c = Canvas(SIZE, SIZE)
    c.fill(*star(SIZE / 2, SIZE / 2, 44, 22, 8), OUTLINE)
    c.fill(*star(SIZE / 2, SIZE / 2, 38, 18, 8), YELLOW)
    c.fill(*star(SIZE / 2, SIZE / 2, 20, 10, 8), WHITE)
    return c


def shine():
    c = Canvas(SIZE, SIZE)
    for i in range(12):
        a = i * math.pi / 6
        c.fill(*capsule(SIZE / 2 + 14 * math.cos(a), SIZE / 2 + 14 * math.sin(a),
                        SIZE / 2 + 44 * math.cos(a), SIZE / 2 + 44 * math.sin(a), 5), rgb("fff3b0", 0.8))
    return c


def box():
    c = Canvas(SIZE, SIZE)
    c.fill(*polygon([(14, 34), (48, 20), (82, 34), (48, 48)]), OUTLINE)
    c.fill(*rounded_box(14, 34, 82, 86, 3), OUTLINE)
    c.fill(*rounded_box(18, 38, 78, 82, 2), BROWN)
    c.fill(*polygon([(19, 35), (48, 24), (77, 35), (48, 45)]), rgb("e0a868"))
    c.fill(*capsule(48, 46, 48, 82, 4), BROWN_DARK)
    c.fill(*rounded_box(40, 56, 56, 66, 2), rgb("f4e2c4"))
    return c


def box_shadow():
    c = Canvas(SIZE, 32)
    c.fill(lambda x, y: math.hypot((x - SIZE / 2) / 44, (y - 16) / 12) * 12 - 12, (0, 0, SIZE, 32), SHADOW)
    return c


def grill():
    c = Canvas(SIZE, SIZE)
    machine(c, "mine", GRAY, GRAY_DARK)
    return c


def face():
    c = Canvas(64, 32)
    c.fill(*circle(18, 12, 6), WHITE)
    c.fill(*circle(46, 12, 6), WHITE)
    c.fill(*circle(19, 13, 3), OUTLINE)
    c.fill(*circle(47, 13, 3), OUTLINE)
    c.fill(*capsule(24, 24, 40, 24, 3), OUTLINE)
    return c


def shoes():
    c = Canvas(SIZE, 48)
    for x in (10, 52):
        c.fill(*rounded_box(x, 12, x + 36, 40, 10), OUTLINE)
        c.fill(*rounded_box(x + 3, 15, x + 33, 36, 8), RED)
        c.fill(*rounded_box(x + 3, 31, x + 33, 37, 3), WHITE)
    return c


def glow():
    c = Canvas(SIZE, SIZE)
    for r, a in ((42, 0.15), (34, 0.25), (26, 0.35)):
        c.fill(*circle(SIZE / 2, SIZE / 2, r), rgb("fff3b0", a))
    return c


def hand():
    c = Canvas(48, 48)
    c.fill(*circle(24, 24, 16), OUTLINE)
    c.fill(*circle(24, 24, 13), SKIN)
    return c


def ingredient(kind):
    c = Canvas(SIZE, SIZE)
    if kind == "banana":
        c.fill(*capsule(24, 30, 70, 66, 22), OUTLINE)
        c.fill(*capsule(26, 32, 68, 64, 16), YELLOW)
        c.fill(*capsule(30, 40, 62, 64, 5), YELLOW_DARK)
        c.fill(*capsule(20, 26, 26, 32, 6), BROWN_DARK)
    elif kind in ("fish_bone", "cow_bone"):
        if kind == "fish_bone":
            c.fill(*capsule(16, 48, 72, 48, 6), OUTLINE)
            for x in (28, 40, 52, 64):
                c.fill(*capsule(x, 32, x, 64, 5), OUTLINE)
            c.fill(*polygon([(72, 48), (88, 34), (88, 62)]), OUTLINE)
            c.fill(*circle(16, 48, 10), OUTLINE)
            c.fill(*circle(16, 48, 7), BONE)
            c.fill(*capsule(16, 48, 72, 48, 3), BONE)
            for x in (28, 40, 52, 64):
                c.fill(*capsule(x, 34, x, 62, 2), BONE)
        else:
            c.fill(*capsule(26, 48, 70, 48, 16), OUTLINE)
            for cx, cy in ((22, 38), (22, 58), (74, 38), (74, 58)):
                c.fill(*circle(cx, cy, 12), OUTLINE)
            for cx, cy in ((22, 38), (22, 58), (74, 38), (74, 58)):
                c.fill(*circle(cx, cy, 9), BONE)
            c.fill(*capsule(26, 48, 70, 48, 11), BONE)
    elif kind == "cactus":
        for s in (capsule(48, 20, 48, 80, 22), capsule(28, 40, 28, 56, 14), capsule(68, 34, 68, 52, 14),
                  capsule(28, 56, 48, 56, 14), capsule(48, 52, 68, 52, 14)):
            c.fill(*s, OUTLINE)
        for s in (capsule(48, 22, 48, 78, 16), capsule(28, 42, 28, 56, 8), capsule(68, 36, 68, 52, 8),
                  capsule(28, 56, 48, 56, 8), capsule(48, 52, 68, 52, 8)):
            c.fill(*s, GREEN)
        c.fill(*rounded_box(30, 76, 66, 88, 3), BROWN)
    elif kind == "cookie":
        c.fill(*circle(48, 48, 32), OUTLINE)
        c.fill(*circle(48, 48, 28), rgb("e0a868"))
        for cx, cy in ((38, 38), (58, 42), (44, 58), (60, 60), (32, 52)):
            c.fill(*circle(cx, cy, 4), BROWN_DARK)
    else:  # hot pepper
        c.fill(*capsule(30, 34, 66, 70, 24), OUTLINE)
        c.fill(*capsule(32, 36, 64, 68, 18), RED)
        c.fill(*capsule(36, 40, 50, 50, 5), rgb("ff9a8a"))
        c.fill(*capsule(28, 32, 20, 18, 7), GREEN_DARK)
    return c


def factories():
    c = Canvas(192, 96)
    for i, (x, h, colour) in enumerate(((8, 52, RED), (64, 70, GOLD), (126, 58, RED))):
        c.fill(*rounded_box(x, 90 - h, x + 56, 90, 3), OUTLINE)
        c.fill(*rounded_box(x + 4, 94 - h, x + 52, 86, 2), colour)
        c.fill(*rounded_box(x + 40, 70 - h, x + 50, 94 - h, 2), OUTLINE)
        for wx in (x + 10, x + 30):
            c.fill(*rounded_box(wx, 100 - h, wx + 12, 112 - h, 2), rgb("fff3b0"))
        burger(c, x + 28, 78, 7)
    return c


def coins():
    c = Canvas(SIZE, SIZE)
    for i, (cx, cy) in enumerate(((30, 70), (66, 70), (48, 62), (40, 46), (58, 46), (48, 30))):
        coin(c, GOLD, GOLD_DARK, "burger", cx, cy, 17)
    return c


PIECES = {
    "sky": sky, "bubble_speech": lambda: bubble("speech"), "bubble_thought": lambda: bubble("thought"),
    "bubble_price": lambda: bubble("price"), "chef": chef, "smoke": smoke, "burst": burst, "shine": shine,
    "box": box, "box_shadow": box_shadow, "machine": grill, "machine_face": face, "shoes": shoes,
    "shoes_glow": glow, "hand": hand, "banana": lambda: ingredient("banana"),
    "fish_bone": lambda: ingredient("fish_bone"), "cow_bone": lambda: ingredient("cow_bone"),
    "cactus": lambda: ingredient("cactus"), "cookie": lambda: ingredient("cookie"),
    "hot_pepper": lambda: ingredient("hot_pepper"), "factories": factories, "coins": coins,
}


def main():
    for name, draw in sorted(PIECES.items()):
        draw().save(os.path.join(OUT, name + ".png"))
    print("wrote %d pictures under %s" % (len(PIECES), OUT))


if __name__ == "__main__":
    main()
