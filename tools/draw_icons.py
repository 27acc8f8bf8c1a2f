#!/usr/bin/env python3
"""Draws the game's icons under data/UI/Icons: SVG written here, rasterised by rsvg-convert.

Every currency, boost, shop item, chest, stage, manager, skill and outfit the design data in
data/GameData names gets an icon under the folder and name the screens look it up by, and every
button gets one in GameButton. Icons are flat and two-tone with a 3-pixel outline and one
highlight, drawn at 128 x 128. Nothing is downloaded and nothing is random: the SVG text and the
PNG are the same byte for byte on every run.

    python3 tools/draw_icons.py           # write the icons (after the design data names a new thing)
    python3 tools/draw_icons.py --check   # exit 1 when the files differ from what it writes

Needs rsvg-convert (Debian's librsvg2-bin); the build does not.
"""
import argparse
import glob
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_kit  # noqa: E402
import map_art  # noqa: E402
import svg_art as art  # noqa: E402
from svg_art import (OUTLINE, WHITE, Svg, circle, ellipse, fill, label, line, part, polygon,  # noqa: E402
                     polyline, rect, rect_top, rounded_polygon, star)

SIZE = 128
GAME_DATA = os.path.join(art.DATA, "GameData")
# The folders this tool owns below data/UI/Icons; the kit's art is draw_kit.py's.
FOLDERS = ["Attributes", "Boost", "Cashes", "Chests", "DailyReward", "GameButton", "Headers", "ManagerRarity",
           "Managers", "Map", "NodeTypes", "Outfits", "Shop", "ShopBackground", "ShopCategory", "Stages",
           "super_manager"]
# The boost icons by multiplier that the icon manager's table names, besides those the boosts use.
BOOST_TABLE = [2, 4, 5, 10, 20, 50, 100, 500, 1000]
RESEARCH_POINTS = ["researchpoint1", "researchpoint2", "researchpoint3", "researchpoint4", "researchpoint5"]
# The research lists' colours, in their order: yellow, blue, orange, green, purple.
# The research page's columns, left to right: the k-th research currency is the k-th tree's.
RESEARCH_COLOURS = [(art.MUSTARD, art.MUSTARD_DEEP), (art.ORANGE, art.ORANGE_SHADE), (art.BLUE, art.BLUE_SHADE),
                    (art.GEM, art.GEM_SHADE), (art.LETTUCE, art.LETTUCE_LIP)]
RARITY_WORDS = ["Common", "Rare", "Epic", "Legendary"]
# Rarity colours, common first.
RARITY = [(art.STEEL, art.STEEL_SHADE), (art.BLUE, art.BLUE_SHADE), (art.GEM, art.GEM_SHADE),
          (art.MUSTARD, art.MUSTARD_DEEP)]
# Each map's coin: its colours; each stage look's product draws the coin's mark.
MAP_COINS = [(art.GOLD, art.GOLD_SHADE), ("#B2EBF2", "#4DB6AC"), ("#C5E1A5", "#689F38")]
EVENT_COIN = ("#F8BBD0", "#D81B60")
PRODUCTS = {"visual_map1": "burger", "visual_map2": "pizza", "visual_event_map1": "donut"}
# A stage's own product, by its number within the game.
STAGE_PRODUCTS = ["burger", "fries", "drink", "pizza", "hotdog", "icecream"]


def new():
    return Svg(SIZE, SIZE)


# Food ---------------------------------------------------------------------------------------

def burger(svg):
    part(svg, rect(22, 86, 84, 20, 10), art.BUN, art.BUN_SHADE, rect(22, 97, 84, 12))
    part(svg, rect(16, 72, 96, 16, 8), art.PATTY, art.PATTY_SHADE, rect(16, 81, 96, 8))
    part(svg, polygon([(20, 66), (108, 66), (100, 78), (88, 70), (74, 80), (62, 70), (46, 80), (34, 70), (26, 76)]),
         art.CHEESE)
    waves = "M16 66" + "".join("q6 -10 12 0" for _ in range(8)) + "v6h-96Z"
    part(svg, waves, art.LEAF, art.LEAF_SHADE, rect(16, 68, 96, 6))
    dome = "M18 62C18 30 38 20 64 20S110 30 110 62Z"
    part(svg, dome, art.BUN, art.BUN_SHADE, "M18 62C30 52 98 52 110 62Z", ellipse(46, 34, 14, 6))
    for x, y, turn in ((50, 44, -20), (66, 36, 10), (80, 46, 30), (60, 52, 0), (40, 54, -10), (90, 56, 20)):
        svg.add(art.element("ellipse", cx=x, cy=y, rx=4, ry=2.2, fill="#FFF3D6",
                            transform="rotate(%d %d %d)" % (turn, x, y)))


def fries(svg):
    for i, (x, top, turn) in enumerate(((38, 26, -12), (50, 16, -6), (62, 22, 0), (74, 14, 6), (86, 24, 12),
                                        (56, 30, -3), (70, 30, 4))):
        d = rect(x - 6, top, 12, 58, 3)
        svg.add('<g transform="rotate(%d %d 80)">' % (turn, x))
        part(svg, d, art.CHEESE, "#F2B705", rect(x + 1, top, 6, 58))
        svg.add("</g>")
    carton = "M28 56L100 56L90 112Q64 118 38 112Z"
    part(svg, carton, art.KETCHUP, art.KETCHUP_LIP, "M72 56L100 56L90 112Q80 114 70 114Z", rect(30, 58, 70, 6))
    part(svg, star(64, 86, 12, 5), art.CHEESE)


def drink(svg):
    part(svg, rect(64, 6, 9, 40, 4), WHITE, art.KETCHUP, rect(64, 14, 9, 6))
    cup = "M34 44L94 44L86 114Q64 120 42 114Z"
    part(svg, cup, art.KETCHUP, art.KETCHUP_LIP, "M74 44L94 44L86 114Q80 116 72 116Z")
    part(svg, "M38 66L90 66L88 82L40 82Z", WHITE, art.SILVER, "M74 66L90 66L88 82L72 82Z")
    part(svg, rect(28, 34, 72, 14, 7), WHITE, art.SILVER, rect(28, 42, 72, 6), rect(34, 36, 30, 4, 2))


def pizza(svg):
    slice_d = rounded_polygon([(18, 34), (110, 34), (64, 116)], 8)
    part(svg, slice_d, art.CHEESE, "#F2B705", polygon([(64, 34), (110, 34), (64, 116)]))
    part(svg, rect(14, 22, 100, 20, 10), art.BUN, art.BUN_SHADE, rect(14, 34, 100, 8), ellipse(40, 28, 14, 3))
    for x, y in ((46, 56), (76, 54), (62, 80), (64, 100)):
        part(svg, circle(x, y, 8 if y < 90 else 6), art.KETCHUP, art.KETCHUP_LIP, circle(x + 3, y + 3, 7))


def hotdog(svg):
    svg.add('<g transform="rotate(-20 64 64)">')
    part(svg, rect(10, 58, 108, 30, 15), art.BUN, art.BUN_SHADE, rect(10, 76, 108, 12))
    part(svg, rect(4, 48, 120, 20, 10), "#D9573B", "#A93A24", rect(4, 60, 120, 8), rect(16, 51, 40, 4, 2))
    line(svg, "M18 58" + "".join("l8 -5l8 5" for _ in range(11)), art.CHEESE, 4.5)
    part(svg, rect(14, 62, 100, 20, 10), art.BUN, art.BUN_SHADE, rect(14, 74, 100, 8), None)
    svg.add("</g>")


def icecream(svg):
    cone = "M40 62L88 62L64 120Z"
    part(svg, cone, art.BUN, art.BUN_SHADE, "M64 62L88 62L64 120Z")
    for i in range(3):
        line(svg, "M%d 62L%d 100" % (48 + i * 14, 74 + i * 0), art.BUN_SHADE, 2)
    part(svg, circle(64, 44, 26), art.PINK, art.PINK_SHADE, circle(74, 54, 24), ellipse(54, 32, 9, 5))
    part(svg, rect(36, 56, 56, 12, 6), "#FFF3D6", "#E0C9A6", rect(36, 63, 56, 5))
    part(svg, circle(64, 14, 7), art.KETCHUP, art.KETCHUP_LIP, circle(67, 17, 6))


def donut(svg):
    ring = circle(64, 64, 50) + circle(64, 64, 16)
    svg.add(art.element("path", d=ring, fill=art.BUN, fill_rule="evenodd"))
    glaze = "M22 60Q18 30 50 20Q80 12 100 30Q114 44 108 66Q100 64 96 74Q88 66 80 76Q70 66 60 74Q50 64 40 72Q34 60 22 60Z"
    inside = svg.clip(ring)
    svg.add(art.element("path", d=glaze, fill=art.PINK, clip_path=inside, fill_rule="evenodd"))
    fill(svg, circle(78, 86, 44), art.BUN_SHADE, opacity=0.45, clip=inside)
    fill(svg, ellipse(44, 34, 12, 6), WHITE, opacity=0.55, clip=inside)
    svg.add(art.element("path", d=ring, fill="none", stroke=OUTLINE, stroke_width=art.STROKE / svg.scale,
                        fill_rule="evenodd"))
    for i, (x, y, colour) in enumerate(((40, 36, art.SKY), (62, 26, art.CHEESE), (86, 34, WHITE), (92, 52, art.SKY),
                                        (34, 52, WHITE), (74, 44, art.LEAF))):
        svg.add(art.element("rect", x=x - 5, y=y - 1.5, width=10, height=3, rx=1.5, fill=colour,
                            transform="rotate(%d %d %d)" % ((i * 47) % 180 - 90, x, y)))


FOOD = {"burger": burger, "fries": fries, "drink": drink, "pizza": pizza, "hotdog": hotdog, "icecream": icecream,
        "donut": donut}


# Money and gems -----------------------------------------------------------------------------

def crescent(cx, cy, r, dx=-0.1, dy=-0.12):
    """The lower right of a disc: the disc less itself moved up and left."""
    return circle(cx, cy, r) + circle(cx + dx * r, cy + dy * r, r)


def coin(svg, colours, mark="burger", cx=64, cy=64, r=52):
    base, shade = colours
    fill(svg, circle(cx, cy, r), base)
    inside = svg.clip(circle(cx, cy, r))
    svg.add(art.element("path", d=crescent(cx, cy, r), fill=shade, fill_rule="evenodd", clip_path=inside))
    line(svg, circle(cx, cy, r * 0.74), shade, 4)
    line(svg, art.arc(cx, cy, r * 0.87, 195, 255), WHITE, 5, opacity=0.75)
    line(svg, circle(cx, cy, r))
    if mark in FOOD:
        s = r * 1.15 / SIZE
        with svg.placed(cx - SIZE * s / 2, cy - SIZE * s / 2, s):
            FOOD[mark](svg)
    elif mark == "star":
        part(svg, star(cx, cy, r * 0.5, r * 0.22), WHITE, shade)


def gem(svg, cx=64, cy=66, r=50):
    k = r / 50
    pts = lambda ps: [(cx + x * k, cy + y * k) for x, y in ps]  # noqa: E731
    outline = pts([(-30, -34), (30, -34), (50, -12), (0, 44), (-50, -12)])
    part(svg, polygon(outline), art.GEM, art.GEM_SHADE, polygon(pts([(0, 44), (50, -12), (18, -12)])))
    fill(svg, polygon(pts([(-30, -34), (-14, -12), (-50, -12)])), art.GEM_LIGHT)
    fill(svg, polygon(pts([(-14, -12), (14, -12), (0, 44)])), "#C158D6")
    line(svg, polyline(pts([(-50, -12), (50, -12)])), OUTLINE, 2)
    line(svg, polyline(pts([(-30, -34), (-14, -12), (0, 44), (14, -12), (30, -34)])), OUTLINE, 2)
    line(svg, polyline(pts([(-14, -12), (0, -34), (14, -12)])), OUTLINE, 2)
    line(svg, polygon(outline))
    fill(svg, polygon(pts([(-24, -30), (-10, -30), (-22, -16)])), WHITE, opacity=0.85)


def gem_pile(svg, count):
    """One gem, or a pile of them for the larger amounts."""
    if count <= 1:
        gem(svg)
        return
    spots = [(40, 78, 28), (88, 78, 28), (64, 56, 34)] if count < 4 else \
        [(30, 86, 22), (98, 86, 22), (64, 90, 24), (44, 58, 26), (84, 58, 26), (64, 40, 30)]
    for x, y, r in spots:
        gem(svg, x, y, r)


def coin_stack(svg, colours, cx=64, bottom=112, count=4, r=34):
    base, shade = colours
    for i in range(count):
        y = bottom - i * 14
        part(svg, ellipse(cx, y, r, 12), shade)
        part(svg, ellipse(cx, y - 6, r, 12), base, shade, ellipse(cx + 6, y, r, 12))
    line(svg, art.arc(cx, bottom - (count - 1) * 14 - 6, r * 0.7, 200, 250), WHITE, 4, opacity=0.75)


def flask(svg, colours):
    base, shade = colours
    body = "M52 14L76 14L76 48L106 100Q110 112 98 112L30 112Q18 112 22 100L52 48Z"
    fill(svg, body, "#E3F2FD")
    inside = svg.clip(body)
    fill(svg, rect(0, 70, 128, 60), base, clip=inside)
    fill(svg, polygon([(64, 70), (128, 70), (128, 128), (90, 128)]), shade, clip=inside)
    fill(svg, rect(40, 52, 8, 40, 4), WHITE, opacity=0.55, clip=inside)
    line(svg, body)
    part(svg, rect(48, 6, 32, 14, 5), art.WOOD, art.WOOD_SHADE, rect(66, 6, 14, 14))
    for x, y, r in ((56, 86, 5), (70, 96, 4), (80, 82, 3)):
        line(svg, circle(x, y, r), WHITE, 2.5)


def clock(svg, cx=64, cy=68, r=44, rim=(art.SKY, art.SKY_SHADE)):
    part(svg, rect(cx - 8, cy - r - 16, 16, 14, 4), rim[0], rim[1])
    part(svg, rect(cx + r * 0.62, cy - r * 0.92, 14, 10, 4), rim[0], rim[1])
    fill(svg, circle(cx, cy, r), rim[0])
    inside = svg.clip(circle(cx, cy, r))
    svg.add(art.element("path", d=crescent(cx, cy, r), fill=rim[1], fill_rule="evenodd", clip_path=inside))
    line(svg, circle(cx, cy, r))
    part(svg, circle(cx, cy, r * 0.76), WHITE, art.SILVER, crescent(cx, cy, r * 0.76, 0.08, 0.1))
    for i in range(12):
        a = math.radians(i * 30)
        inner = r * (0.58 if i % 3 == 0 else 0.64)
        line(svg, "M%s %sL%s %s" % tuple(art.num(v) for v in (
            cx + inner * math.sin(a), cy - inner * math.cos(a), cx + r * 0.7 * math.sin(a),
            cy - r * 0.7 * math.cos(a))), OUTLINE, 2.5 if i % 3 == 0 else 1.5)
    line(svg, "M%s %sL%s %sL%s %s" % tuple(art.num(v) for v in (cx, cy - r * 0.5, cx, cy, cx + r * 0.36, cy + r * 0.1)),
         OUTLINE, 5)
    fill(svg, circle(cx, cy, 4), art.KETCHUP)
    line(svg, art.arc(cx, cy, r * 0.88, 200, 250), WHITE, 4, opacity=0.7)


def bolt(svg, cx=64, cy=64, s=1.0, colours=(art.MUSTARD, art.MUSTARD_DEEP)):
    pts = [(8, -54), (-30, 6), (-4, 6), (-14, 54), (30, -8), (4, -8), (16, -54)]
    d = polygon([(cx + x * s, cy + y * s) for x, y in pts])
    part(svg, d, colours[0], colours[1], polygon([(cx + x * s, cy + y * s) for x, y in
                                                   [(0, 6), (-4, 6), (-14, 54), (30, -8), (10, -8)]]),
         polygon([(cx + x * s, cy + y * s) for x, y in [(8, -50), (-22, 2), (-14, 2), (12, -50)]]))


def moon(svg, cx=60, cy=60, r=40):
    d = circle(cx, cy, r) + circle(cx + r * 0.55, cy - r * 0.35, r * 0.85)
    svg.add(art.element("path", d=d, fill=art.CHEESE, fill_rule="evenodd"))
    inside = svg.clip(circle(cx, cy, r))
    fill(svg, circle(cx + r * 0.25, cy + r * 0.35, r * 0.7), "#F2B705", clip=inside)
    svg.add(art.element("path", d=d, fill="none", fill_rule="evenodd", stroke=OUTLINE,
                        stroke_width=art.STROKE / svg.scale, stroke_linejoin="round"))


def badge_disc(svg, colours, r=52, cx=64, cy=64):
    """The round sticker behind a boost's number."""
    base, shade = colours
    fill(svg, circle(cx, cy, r), base)
    inside = svg.clip(circle(cx, cy, r))
    svg.add(art.element("path", d=crescent(cx, cy, r), fill=shade, fill_rule="evenodd", clip_path=inside))
    line(svg, art.arc(cx, cy, r * 0.86, 195, 255), WHITE, 5, opacity=0.7)
    line(svg, circle(cx, cy, r))


def corner_tag(svg, text, colour=OUTLINE):
    """A small pill at the bottom with a duration or an amount."""
    width = max(44, 14 + 15 * len(text))
    part(svg, rect(64 - width / 2, 92, width, 30, 15), colour, None, None, None, WHITE, 3)
    label(svg, text, 64, 115, 22, WHITE, colour, 0)


# Boosts -------------------------------------------------------------------------------------

def boost_colours(multiplier):
    if multiplier is None:
        return (art.GEM, art.GEM_SHADE)
    tiers = [(3, (art.ORANGE, art.ORANGE_SHADE)), (5, (art.KETCHUP, art.KETCHUP_LIP)),
             (20, (art.PINK, art.PINK_SHADE)), (100, (art.GEM, art.GEM_SHADE)),
             (float("inf"), (art.BLUE, art.BLUE_SHADE))]
    return next(c for bound, c in tiers if multiplier <= bound)


def boost(svg, multiplier, duration=None, permanent=False):
    colours = (art.MUSTARD, art.MUSTARD_DEEP) if permanent else boost_colours(multiplier)
    badge_disc(svg, colours)
    with svg.placed(4, 2, 0.42):
        bolt(svg, colours=(WHITE, art.SILVER) if permanent else (art.MUSTARD, art.MUSTARD_DEEP))
    text = "x%d" % multiplier if multiplier is not None else "?"
    size = 52 if len(text) <= 2 else 44 if len(text) == 3 else 36 if len(text) == 4 else 30
    label(svg, text, 64, 64 + size * 0.36 - (6 if duration or permanent else 0), size)
    if permanent:
        corner_tag(svg, "\u221e", art.MUSTARD_DEEP)
    elif duration:
        corner_tag(svg, duration)


def boost_black(svg):
    badge_disc(svg, ("#455A64", "#263238"))
    with svg.placed(24, 20, 0.7):
        bolt(svg, colours=(art.SILVER, art.STEEL_SHADE))


def video(svg, cx=64, cy=64, s=1.0):
    with svg.placed(cx - 64 * s, cy - 64 * s, s):
        part(svg, rect(14, 26, 100, 76, 18), art.KETCHUP, art.KETCHUP_LIP, rect(14, 80, 100, 22),
             rect(24, 32, 40, 6, 3))
        part(svg, rounded_polygon([(52, 44), (86, 64), (52, 84)], 5), WHITE, art.SILVER,
             polygon([(52, 66), (86, 64), (52, 84)]))


def ad_boost(svg):
    badge_disc(svg, (art.GEM, art.GEM_SHADE))
    video(svg, 56, 62, 0.72)
    with svg.placed(66, 58, 0.5):
        bolt(svg)


# Things -------------------------------------------------------------------------------------

def chest(svg, rarity, opened):
    wood, wood_shade = (art.GEM, art.GEM_SHADE) if rarity >= 2 else (art.WOOD, art.WOOD_SHADE)
    trim, trim_shade = [(art.STEEL, art.STEEL_SHADE), (art.BLUE, art.BLUE_SHADE), (art.MUSTARD, art.MUSTARD_DEEP),
                        (art.MUSTARD, art.MUSTARD_DEEP)][rarity]
    if opened:
        lid = "M20 54L28 18Q30 12 36 12L92 12Q98 12 100 18L108 54Z"
        part(svg, lid, wood, wood_shade, rect(20, 40, 88, 16))
        fill(svg, rect(22, 50, 84, 12, 4), "#3E2723")
        for x, y in ((42, 50), (64, 44), (86, 50)):
            part(svg, circle(x, y, 11), art.MUSTARD, art.MUSTARD_DEEP, circle(x + 3, y + 3, 10))
        fill(svg, ellipse(64, 30, 40, 14), "#FFF59D", opacity=0.5)
    body = rect(16, 56, 96, 58, 8)
    part(svg, body, wood, wood_shade, rect(16, 96, 96, 18))
    for x in (30, 90):
        part(svg, rect(x - 5, 56, 10, 58), trim, trim_shade, rect(x, 56, 5, 58))
    if not opened:
        lid = "M16 60L16 40Q16 20 40 20L88 20Q112 20 112 40L112 60Z"
        part(svg, lid, wood, wood_shade, rect(16, 48, 96, 12), rect(30, 26, 40, 6, 3))
        for x in (30, 90):
            part(svg, rect(x - 5, 21, 10, 39), trim, trim_shade, rect(x, 21, 5, 39))
    part(svg, rect(54, 52, 20, 24, 5), trim, trim_shade, rect(64, 52, 10, 24))
    fill(svg, rect(61, 60, 6, 9, 3), OUTLINE)


def card(svg, rarity, turn=-8, cx=64, cy=64, s=1.0):
    base, shade = RARITY[min(rarity, 3)]
    svg.add('<g transform="rotate(%d %s %s)">' % (turn, art.num(cx), art.num(cy)))
    with svg.placed(cx - 64 * s, cy - 64 * s, s):
        part(svg, rect(26, 12, 76, 104, 10), base, shade, rect(70, 12, 32, 104), rect(32, 18, 24, 6, 3))
        part(svg, rect(34, 22, 60, 84, 6), art.CREAM, art.CREAM_BORDER, rect(34, 90, 60, 16))
        shirt(svg, (base, shade), 64, 62, 0.42)
        for i in range(min(rarity, 3) + 1):
            part(svg, star(64 + (i - min(rarity, 3) / 2) * 14, 96, 7, 3), art.MUSTARD, None)
    svg.add("</g>")


def shirt(svg, colours, cx=64, cy=64, s=1.0, trim=None, pattern=None):
    base, shade = colours
    with svg.placed(cx - 64 * s, cy - 64 * s, s):
        d = "M40 18L54 12Q64 22 74 12L88 18L114 40L100 58L90 50L90 114L38 114L38 50L28 58L14 40Z"
        part(svg, d, base, shade, "M74 12L88 18L114 40L100 58L90 50L90 114L70 114Z", None)
        if pattern == "stripes":
            inside = svg.clip(d)
            for x in range(44, 90, 14):
                fill(svg, rect(x, 10, 6, 110), trim, clip=inside)
        elif pattern == "check":
            inside = svg.clip(d)
            for x in range(30, 110, 16):
                fill(svg, rect(x, 10, 8, 110), trim, opacity=0.5, clip=inside)
            for y in range(20, 120, 16):
                fill(svg, rect(10, y, 110, 8), trim, opacity=0.5, clip=inside)
        elif pattern == "star":
            part(svg, star(64, 60, 14, 6), trim)
        if trim:
            line(svg, "M54 12Q64 22 74 12", trim, 6)
            line(svg, "M16 42L28 54", trim, 6)
            line(svg, "M112 42L100 54", trim, 6)
        line(svg, d)
        line(svg, art.arc(64, 60, 30, 200, 240), WHITE, 5, opacity=0.55)


def person(svg, shirt_colours, hat=None, tie=None, cx=64, cy=64, s=1.0):
    """A smiling head and shoulders; hat is "chef", "cap", "hard" or none."""
    base, shade = shirt_colours
    with svg.placed(cx - 64 * s, cy - 64 * s, s):
        shoulders = "M18 122Q18 82 64 82Q110 82 110 122Z"
        part(svg, shoulders, base, shade, "M70 82Q110 82 110 122L70 122Z")
        part(svg, "M52 84L64 100L76 84Z", WHITE)
        if tie:
            part(svg, "M60 92L68 92L72 116L64 122L56 116Z", tie, None)
        part(svg, circle(64, 56, 30), art.SKIN, art.SKIN_SHADE, crescent(64, 56, 30, -0.12, -0.14),
             ellipse(52, 42, 8, 4))
        fill(svg, circle(53, 56, 3.6), OUTLINE)
        fill(svg, circle(75, 56, 3.6), OUTLINE)
        line(svg, "M54 68Q64 76 74 68", OUTLINE, 3)
        fill(svg, circle(47, 64, 4), art.PINK, opacity=0.6)
        fill(svg, circle(81, 64, 4), art.PINK, opacity=0.6)
        if hat == "chef":
            d = "M40 38Q26 34 30 20Q34 8 48 12Q54 0 68 4Q80 0 86 12Q100 10 100 24Q100 36 88 38Z"
            part(svg, d, WHITE, art.SILVER, "M70 4Q80 0 86 12Q100 10 100 24Q100 36 88 38L70 38Z")
            part(svg, rect(40, 30, 48, 12, 4), WHITE, art.SILVER, rect(40, 37, 48, 5))
        elif hat == "cap":
            part(svg, "M34 40Q34 16 64 16Q94 16 94 40Z", base, shade, "M70 16Q94 16 94 40L70 40Z",
                 ellipse(54, 24, 8, 4))
            part(svg, rect(58, 34, 50, 9, 4.5), shade)
        elif hat == "hard":
            part(svg, "M32 42Q32 14 64 14Q96 14 96 42Z", art.MUSTARD, art.MUSTARD_DEEP, "M70 14Q96 14 96 42L70 42Z",
                 ellipse(52, 24, 8, 4))
            part(svg, rect(26, 38, 76, 9, 4.5), art.MUSTARD, art.MUSTARD_DEEP)
            part(svg, rect(60, 14, 8, 26, 3), art.MUSTARD_DEEP)


def ticket(svg, colours, mark="?"):
    base, shade = colours
    d = rect(10, 30, 108, 68, 10) + circle(10, 64, 12) + circle(118, 64, 12)
    svg.add(art.element("path", d=d, fill=base, fill_rule="evenodd"))
    inside = svg.clip(rect(10, 30, 108, 68, 10))
    fill(svg, rect(10, 80, 108, 20), shade, clip=inside)
    fill(svg, rect(22, 36, 40, 6, 3), WHITE, opacity=0.55, clip=inside)
    line(svg, "M84 36L84 92", WHITE, 3, opacity=0.8)
    svg.add(art.element("path", d=d, fill="none", fill_rule="evenodd", stroke=OUTLINE,
                        stroke_width=art.STROKE / svg.scale, stroke_linejoin="round"))
    if mark == "?":
        label(svg, "?", 50, 80, 44)
    else:
        part(svg, star(50, 64, 20, 9), WHITE)


def gift(svg):
    part(svg, rect(20, 54, 88, 58, 8), art.KETCHUP, art.KETCHUP_LIP, rect(64, 54, 44, 58))
    part(svg, rect(14, 40, 100, 22, 8), art.KETCHUP, art.KETCHUP_LIP, rect(64, 40, 50, 22), rect(22, 44, 30, 5, 2.5))
    part(svg, rect(56, 40, 16, 72), art.MUSTARD, art.MUSTARD_DEEP, rect(64, 40, 8, 72))
    part(svg, "M64 40Q40 14 34 30Q30 42 64 40Z", art.MUSTARD, art.MUSTARD_DEEP)
    part(svg, "M64 40Q88 14 94 30Q98 42 64 40Z", art.MUSTARD, art.MUSTARD_DEEP)


def podium(svg, colours, stars):
    base, shade = colours
    part(svg, rect(16, 70, 96, 44, 8), base, shade, rect(16, 98, 96, 16), rect(24, 76, 40, 6, 3))
    part(svg, ellipse(64, 70, 48, 14), mix_light(base), base)
    for i in range(stars):
        part(svg, star(64 + (i - (stars - 1) / 2) * 22, 36, 12, 5), art.MUSTARD, art.MUSTARD_DEEP)


def mix_light(colour):
    return art.mix(colour, WHITE, 0.35)


def machine(svg, kind):
    """The markers of the three machine kinds: the warehouse, the lift and a production line."""
    if kind == "warehouse":
        part(svg, polygon([(10, 54), (64, 18), (118, 54)]), art.KETCHUP, art.KETCHUP_LIP,
             polygon([(64, 18), (118, 54), (64, 54)]))
        part(svg, rect(18, 52, 92, 60, 4), art.WOOD, art.WOOD_SHADE, rect(64, 52, 46, 60))
        part(svg, rect(40, 70, 48, 42, 3), art.STEEL, art.STEEL_SHADE, rect(64, 70, 24, 42))
        for y in (80, 90, 100):
            line(svg, "M40 %dL88 %d" % (y, y), OUTLINE, 2)
    elif kind == "elevator":
        line(svg, "M44 6L44 26M84 6L84 26", OUTLINE, 3)
        part(svg, rect(26, 24, 76, 94, 8), art.STEEL, art.STEEL_SHADE, rect(64, 24, 38, 94), rect(32, 30, 24, 5, 2.5))
        part(svg, rect(36, 36, 56, 70, 4), art.SKY, art.SKY_SHADE, rect(64, 36, 28, 70))
        part(svg, polygon([(64, 44), (78, 62), (50, 62)]), WHITE)
        part(svg, polygon([(64, 98), (78, 80), (50, 80)]), WHITE)
    else:
        part(svg, rect(14, 54, 100, 58, 8), art.STEEL, art.STEEL_SHADE, rect(64, 54, 50, 58), rect(22, 60, 30, 5, 2.5))
        part(svg, rect(22, 44, 84, 14, 4), "#455A64", "#263238")
        for x in (38, 56, 74, 92):
            line(svg, "M%d 44L%d 58" % (x, x), art.STEEL_SHADE, 3)
        for x in (40, 64, 88):
            line(svg, "M%d 38Q%d 28 %d 20Q%d 12 %d 6" % (x, x - 6, x, x + 6, x), art.ORANGE, 5)
        part(svg, circle(40, 84, 10), art.KETCHUP, art.KETCHUP_LIP)
        part(svg, rect(62, 76, 40, 16, 4), "#263238")


# Button glyphs ------------------------------------------------------------------------------

def glyph(svg, d, width=16, colour=WHITE):
    """A fat white stroke glyph with the dark outline round it."""
    line(svg, d, OUTLINE, width + 2 * art.STROKE)
    line(svg, d, colour, width)


def arrow(svg, direction):
    pts = [(64, 16), (110, 62), (82, 62), (82, 110), (46, 110), (46, 62), (18, 62)]
    turn = {"up": 0, "right": 90, "down": 180, "left": 270}[direction]
    svg.add('<g transform="rotate(%d 64 64)">' % turn)
    part(svg, rounded_polygon(pts, 6), WHITE, art.SILVER, polygon([(64, 16), (110, 62), (82, 62), (82, 110), (64, 110)]))
    svg.add("</g>")


def gear(svg, colours=(art.STEEL, art.STEEL_SHADE), cx=64, cy=64, r=48):
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32 - 90 + 360 / 64)
        rr = r if (i // 2) % 2 == 0 else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = rounded_polygon(pts, 3) + circle(cx, cy, r * 0.32)
    svg.add(art.element("path", d=d, fill=colours[0], fill_rule="evenodd"))
    inside = svg.clip(rounded_polygon(pts, 3))
    svg.add(art.element("path", d=crescent(cx, cy, r), fill=colours[1], fill_rule="evenodd", clip_path=inside))
    svg.add(art.element("path", d=d, fill="none", fill_rule="evenodd", stroke=OUTLINE,
                        stroke_width=art.STROKE / svg.scale, stroke_linejoin="round"))
    line(svg, art.arc(cx, cy, r * 0.58, 200, 250), WHITE, 5, opacity=0.7)


def magnifier(svg, sign):
    line(svg, "M84 84L110 110", OUTLINE, 20)
    line(svg, "M84 84L110 110", art.WOOD, 13)
    part(svg, circle(54, 54, 38), art.STEEL, art.STEEL_SHADE, crescent(54, 54, 38))
    part(svg, circle(54, 54, 28), "#E1F5FE", "#B3E5FC", crescent(54, 54, 28, 0.1, 0.12), ellipse(44, 42, 9, 5))
    line(svg, "M38 54L70 54", OUTLINE, 9)
    if sign == "+":
        line(svg, "M54 38L54 70", OUTLINE, 9)


def padlock(svg):
    line(svg, "M40 56L40 40Q40 16 64 16Q88 16 88 40L88 56", OUTLINE, 18)
    line(svg, "M40 56L40 40Q40 16 64 16Q88 16 88 40L88 56", art.STEEL, 11)
    part(svg, rect(22, 52, 84, 64, 12), art.MUSTARD, art.MUSTARD_DEEP, rect(64, 52, 42, 64), rect(30, 58, 30, 6, 3))
    fill(svg, circle(64, 78, 8), OUTLINE)
    fill(svg, rect(60, 80, 8, 18, 3), OUTLINE)


def storefront(svg):
    part(svg, rect(18, 50, 92, 64, 4), art.CREAM, art.CREAM_BORDER, rect(64, 50, 46, 64))
    part(svg, rect(30, 70, 30, 44, 3), art.SKY, art.SKY_SHADE, rect(46, 70, 14, 44))
    part(svg, rect(70, 70, 28, 26, 3), art.SKY, art.SKY_SHADE, rect(84, 70, 14, 26))
    awning = "M10 30L118 30L118 52Q109 62 100 52Q91 62 82 52Q73 62 64 52Q55 62 46 52Q37 62 28 52Q19 62 10 52Z"
    fill(svg, awning, WHITE)
    inside = svg.clip(awning)
    for x in (10, 46, 82):
        fill(svg, rect(x, 20, 18, 50), art.KETCHUP, clip=inside)
    fill(svg, rect(0, 48, 128, 20), "#000000", opacity=0.15, clip=inside)
    line(svg, awning)
    part(svg, rect(14, 14, 100, 18, 6), art.KETCHUP, art.KETCHUP_LIP, rect(14, 24, 100, 8), rect(22, 17, 30, 4, 2))


def bag(svg):
    line(svg, "M46 44Q46 14 64 14Q82 14 82 44", OUTLINE, 14)
    line(svg, "M46 44Q46 14 64 14Q82 14 82 44", art.WOOD, 7)
    part(svg, "M24 40L104 40L112 112Q112 118 106 118L22 118Q16 118 16 112Z", art.BUN, art.BUN_SHADE,
         "M64 40L104 40L112 112Q112 118 106 118L64 118Z", rect(28, 46, 30, 6, 3))
    with svg.placed(40, 56, 0.38):
        burger(svg)


def folded_map(svg):
    panels = [[(12, 26), (46, 16), (46, 104), (12, 114)], [(46, 16), (82, 26), (82, 114), (46, 104)],
              [(82, 26), (116, 16), (116, 104), (82, 114)]]
    for i, pts in enumerate(panels):
        part(svg, polygon(pts), art.LEAF if i != 1 else "#A5D6A7", art.LEAF_SHADE if i != 1 else art.LEAF)
    line(svg, "M22 70Q40 50 58 74T100 58", WHITE, 4)
    line(svg, polygon([p for panel in panels for p in panel[:2]] + [(116, 104), (82, 114), (46, 104), (12, 114)]))
    part(svg, "M88 62Q72 44 72 34Q72 18 88 18Q104 18 104 34Q104 44 88 62Z", art.KETCHUP, art.KETCHUP_LIP,
         "M88 18Q104 18 104 34Q104 44 88 62Z", ellipse(82, 26, 4, 3))
    fill(svg, circle(88, 34, 6), WHITE)


def clipboard(svg, marks="chart"):
    part(svg, rect(22, 18, 84, 100, 10), art.WOOD, art.WOOD_SHADE, rect(64, 18, 42, 100))
    part(svg, rect(32, 30, 64, 80, 4), WHITE, art.SILVER, rect(32, 98, 64, 12))
    part(svg, rect(46, 10, 36, 16, 5), art.STEEL, art.STEEL_SHADE, rect(64, 10, 18, 16))
    if marks == "chart":
        for i, h in enumerate((20, 34, 48)):
            part(svg, rect(42 + i * 16, 98 - h, 11, h, 2), [art.LETTUCE, art.MUSTARD, art.KETCHUP][i])
        line(svg, "M40 58L56 50L70 54L88 40", art.BLUE_SHADE, 4)
    else:
        for i in range(3):
            y = 48 + i * 20
            line(svg, "M40 %dL46 %dL54 %d" % (y, y + 6, y - 6), art.LETTUCE_LIP, 5)
            line(svg, "M62 %dL86 %d" % (y, y), art.STEEL_SHADE, 5)


def target(svg):
    part(svg, circle(60, 68, 48), art.KETCHUP, art.KETCHUP_LIP, crescent(60, 68, 48))
    part(svg, circle(60, 68, 34), WHITE, art.SILVER, crescent(60, 68, 34))
    part(svg, circle(60, 68, 20), art.KETCHUP, art.KETCHUP_LIP, crescent(60, 68, 20))
    line(svg, "M60 68L104 24", OUTLINE, 9)
    line(svg, "M60 68L104 24", art.WOOD, 4)
    part(svg, polygon([(100, 14), (114, 28), (104, 30), (98, 24)]), art.LETTUCE, art.LETTUCE_LIP)


def speaker(svg, muted=False):
    part(svg, polygon([(18, 48), (40, 48), (66, 24), (66, 104), (40, 80), (18, 80)]), art.STEEL, art.STEEL_SHADE,
         polygon([(40, 64), (66, 64), (66, 104), (40, 80)]))
    if muted:
        glyph(svg, "M82 50L110 78M110 50L82 78", 8, art.KETCHUP)
    else:
        line(svg, art.arc(66, 64, 22, -45, 45), OUTLINE, 7)
        line(svg, art.arc(66, 64, 40, -45, 45), OUTLINE, 7)


def note(svg):
    line(svg, "M50 96L50 26L102 16L102 82", OUTLINE, 9)
    part(svg, ellipse(38, 96, 16, 12), art.GEM, art.GEM_SHADE)
    part(svg, ellipse(90, 84, 16, 12), art.GEM, art.GEM_SHADE)
    part(svg, polygon([(50, 26), (102, 16), (102, 32), (50, 42)]), art.GEM, art.GEM_SHADE)


def globe(svg):
    part(svg, circle(64, 64, 50), art.SKY, art.SKY_SHADE, crescent(64, 64, 50))
    inside = svg.clip(circle(64, 64, 50))
    fill(svg, "M30 30Q50 24 56 40Q60 52 46 58Q40 70 30 64Q18 56 22 44Z", art.LEAF, clip=inside)
    fill(svg, "M72 62Q90 56 100 70Q104 86 88 98Q78 104 74 90Q66 76 72 62Z", art.LEAF, clip=inside)
    line(svg, ellipse(64, 64, 22, 50), OUTLINE, 2)
    line(svg, "M14 64L114 64", OUTLINE, 2)
    line(svg, art.arc(64, 64, 42, 200, 250), WHITE, 5, opacity=0.7)
    line(svg, circle(64, 64, 50))


def hanger(svg):
    line(svg, "M64 34Q62 14 74 14Q86 16 80 28", OUTLINE, 6)
    line(svg, "M64 34L18 56L110 56Z", OUTLINE, 9)
    line(svg, "M64 34L18 56L110 56Z", art.WOOD, 4)
    shirt(svg, (art.KETCHUP, art.KETCHUP_LIP), 64, 82, 0.72, WHITE)


def people(svg):
    person(svg, (art.BLUE, art.BLUE_SHADE), None, None, 42, 70, 0.66)
    person(svg, (art.LETTUCE, art.LETTUCE_LIP), "cap", None, 84, 66, 0.7)


def swap(svg):
    glyph(svg, "M22 44L98 44M82 28L98 44L82 60", 11)
    glyph(svg, "M106 86L30 86M46 70L30 86L46 102", 11)


def reset_star(svg):
    part(svg, circle(64, 64, 52), art.GEM, art.GEM_SHADE, crescent(64, 64, 52))
    line(svg, art.arc(64, 64, 36, 130, 400), WHITE, 9)
    part(svg, polygon([(38, 76), (26, 98), (50, 92)]), WHITE)
    part(svg, star(64, 64, 20, 9), art.MUSTARD, art.MUSTARD_DEEP)


def info(svg):
    part(svg, circle(64, 64, 50), art.BLUE, art.BLUE_SHADE, crescent(64, 64, 50))
    fill(svg, circle(64, 36, 8), WHITE)
    line(svg, "M64 56L64 92", WHITE, 14)
    line(svg, art.arc(64, 64, 42, 200, 250), WHITE, 5, opacity=0.7)


def warning(svg):
    part(svg, rounded_polygon([(64, 12), (118, 108), (10, 108)], 10), art.MUSTARD, art.MUSTARD_DEEP,
         polygon([(64, 12), (118, 108), (64, 108)]))
    line(svg, "M64 46L64 76", OUTLINE, 12)
    fill(svg, circle(64, 94, 7), OUTLINE)


def worker_plus(svg):
    person(svg, (art.LETTUCE, art.LETTUCE_LIP), "cap", None, 58, 68, 0.9)
    part(svg, circle(98, 96, 22), art.LETTUCE, art.LETTUCE_LIP)
    glyph(svg, "M98 84L98 108M86 96L110 96", 7)


def stars_banner(svg, count):
    part(svg, rect(6, 40, 116, 48, 10), art.CRUST, "#6D3F17", rect(6, 72, 116, 16))
    for i in range(count):
        part(svg, star(64 + (i - (count - 1) / 2) * 26, 64, 13, 5.5), art.MUSTARD, art.MUSTARD_DEEP)


BUTTONS = {
    "map": folded_map, "shop": storefront, "bag": bag, "ads": ad_boost,
    "status": clipboard, "objectives": target, "idle": lambda s: idle(s), "managers":
        lambda s: person(s, (art.BLUE, art.BLUE_SHADE), None, art.KETCHUP), "prestige": reset_star,
    "friends": people, "settings": gear, "zoom_in": lambda s: magnifier(s, "+"),
    "zoom_out": lambda s: magnifier(s, "-"), "close": lambda s: glyph(s, "M32 32L96 96M96 32L32 96", 22),
    "back": lambda s: arrow(s, "left"), "arrow_left": lambda s: arrow(s, "left"),
    "arrow_right": lambda s: arrow(s, "right"), "arrow_up": lambda s: arrow(s, "up"),
    "arrow_down": lambda s: arrow(s, "down"),
    "level_up": lambda s: (badge_disc(s, (art.LETTUCE, art.LETTUCE_LIP)), arrow_small(s)),
    "up_mark": lambda s: glyph(s, "M24 88L64 44L104 88", 26, art.LETTUCE), "skill": lambda s: bolt(s),
    "hire": worker_plus, "assign": swap, "lock": padlock, "timer": lambda s: clock(s), "video": video,
    "plus": lambda s: glyph(s, "M64 24L64 104M24 64L104 64", 22), "minus": lambda s: glyph(s, "M24 64L104 64", 22),
    "check": lambda s: glyph(s, "M24 66L52 94L104 36", 22, art.LETTUCE), "info": info,
    "research": lambda s: flask(s, RESEARCH_COLOURS[2]), "outfits": hanger, "boost": lambda s: (
        badge_disc(s, (art.ORANGE, art.ORANGE_SHADE)), bolt(s, 64, 66, 0.8)),
    "chest": lambda s: chest(s, 0, False), "gift": gift, "sound": speaker, "sound_off": lambda s: speaker(s, True),
    "music": note, "language": globe, "warning": warning,
    "performance": lambda s: (badge_disc(s, (art.LETTUCE, art.LETTUCE_LIP)), bolt(s, 64, 66, 0.8)),
    "star": lambda s: part(s, star(64, 66, 54, 24), art.MUSTARD, art.MUSTARD_DEEP, star(64, 66, 54, 24, turn=-54)),
    "collect": lambda s: coin_stack(s, MAP_COINS[0]),
}


def arrow_small(svg):
    with svg.placed(20, 18, 0.68):
        arrow(svg, "up")


def idle(svg):
    """Earnings while the game is closed: a coin with the night's moon over it."""
    with svg.placed(4, 16, 0.86):
        coin(svg, MAP_COINS[0], "burger")
    part(svg, circle(96, 30, 28), "#37474F", "#263238", crescent(96, 30, 28))
    with svg.placed(74, 8, 0.36):
        moon(svg)
    label(svg, "z", 108, 30, 20, WHITE, OUTLINE, 4)


# What each name draws -----------------------------------------------------------------------

def multiplier_of(name):
    m = re.search(r"(?:^|_)x(\d+)(?:_|$)", name) or re.search(r"boost_?(\d+)", name)
    return int(m.group(1)) if m else None


def duration_of(name):
    m = re.search(r"_(\d+[hmd])(?:_|$)", name)
    return m.group(1) if m else None


def amount_of(name):
    m = re.search(r"(\d+)$", name)
    return int(m.group(1)) if m else None


def item(svg, name):
    """The picture of a shop item, a boost or a reward, chosen by the words in its name."""
    words = name.lower()
    if "permanent" in words or "doubler" in words:
        boost(svg, 2, permanent=True)
    elif words.endswith("boost_ad") or words == "ad_boost":
        ad_boost(svg)
    elif "ticket" in words:
        ticket(svg, (art.GEM, art.GEM_SHADE) if "mystery" in words else (art.MUSTARD, art.MUSTARD_DEEP),
               "?" if "mystery" in words else "star")
    elif "mystery_boost" in words:
        boost(svg, None)
    elif "boost" in words:
        boost(svg, multiplier_of(words), duration_of(words))
    elif "instant_cash" in words:
        coin_stack(svg, MAP_COINS[0], 54, 114, 3, 34)
        with svg.placed(56, 4, 0.55):
            clock(svg)
        tag = duration_of(words)
        if tag:
            part(svg, rect(70, 74, 52, 28, 14), OUTLINE, None, None, None, WHITE, 3)
            label(svg, tag, 96, 96, 20, WHITE, OUTLINE, 0)
    elif "chest" in words:
        rarity = 2 if "epic" in words else 1 if "rare" in words else 0
        chest(svg, rarity, "opened" in words)
    elif "super" in words and "manager" not in words:
        amount = amount_of(words) or 1
        gem_pile(svg, 1 if amount < 200 else 3 if amount < 1000 else 6)
        if "bonus" in words:
            part(svg, circle(100, 28, 20), art.KETCHUP, art.KETCHUP_LIP)
            label(svg, "+", 100, 39, 32)
    elif "card" in words or "outfit" in words or "fragment" in words:
        m = re.search(r"r(\d)", words)
        rarity = int(m.group(1)) - 1 if m else 0
        if "fragment" in words:
            card(svg, 0, -12, 54, 64, 0.8)
            part(svg, polygon([(84, 40), (118, 52), (104, 96), (76, 84)]), art.STEEL, art.STEEL_SHADE)
        elif "cards" in words:
            card(svg, rarity, -16, 50, 66, 0.86)
            card(svg, rarity, 10, 78, 62, 0.86)
        else:
            card(svg, rarity)
    elif "gacha" in words or "hire" in words or "manager" in words:
        kind = next((k for k in ("mine", "elevator", "warehouse") if k in words), None)
        hat = {"mine": "chef", "elevator": "cap", "warehouse": "hard", None: None}[kind]
        person(svg, (art.BLUE, art.BLUE_SHADE), hat, art.KETCHUP)
        if "gacha" in words:
            part(svg, circle(98, 30, 22), art.GEM, art.GEM_SHADE)
            label(svg, "?", 98, 41, 30)
        else:
            tier = amount_of(words)
            if tier is not None:
                for i in range(tier + 1):
                    part(svg, star(22 + i * 18, 24, 9, 4), art.MUSTARD, art.MUSTARD_DEEP)
    elif words == "super":
        gem(svg)
    elif "stage" in words:
        stage(svg, words)
    else:
        part(svg, star(64, 66, 50, 22), art.MUSTARD, art.MUSTARD_DEEP)


def stage(svg, name):
    number = amount_of(name) or 1
    product = "donut" if "event" in name else STAGE_PRODUCTS[(number - 1) % len(STAGE_PRODUCTS)]
    colours = EVENT_COIN if "event" in name else MAP_COINS[((number - 1) // 3) % len(MAP_COINS)]
    badge_disc(svg, colours, 52)
    with svg.placed(16, 12, 0.75):
        FOOD[product](svg)
    part(svg, circle(100, 100, 20), art.CRUST, "#6D3F17")
    label(svg, str(number), 100, 110, 28, WHITE, OUTLINE, 0)


def package(svg, pack, content):
    """A package's icon: its one item's picture, or a gift for a bundle of several."""
    items = pack.get("items", [])
    if len(items) != 1:
        gift(svg)
        return
    first = content.items.get(items[0]["id"], {})
    item(svg, first.get("sprite") or first.get("refId") or pack["id"])


def pack_background(svg, name, width=192, height=96):
    words = name.lower()
    colours = ((art.BLUE, art.BLUE_SHADE) if "research" in words else
               (art.GEM, art.GEM_SHADE) if "super" in words or "mystery" in words else
               (art.ORANGE, art.ORANGE_SHADE) if "boost" in words else
               (art.WOOD, art.WOOD_SHADE) if "chest" in words else
               (art.LETTUCE, art.LETTUCE_LIP) if "instant" in words else
               (art.BLUE, art.BLUE_SHADE) if "manager" in words else
               (art.MUSTARD, art.MUSTARD_DEEP) if "ticket" in words or "doubler" in words else
               (art.KETCHUP, art.KETCHUP_LIP))
    base, shade = colours
    card_d = rect(2, 2, width - 4, height - 4, 14)
    fill(svg, card_d, base)
    inside = svg.clip(card_d)
    for i in range(-2, width // 24 + 2):
        fill(svg, polygon([(i * 32, height), (i * 32 + 16, height), (i * 32 + 16 + height * 0.6, 0),
                           (i * 32 + height * 0.6, 0)]), WHITE, opacity=0.14, clip=inside)
    fill(svg, rect(0, height - 22, width, 22), shade, clip=inside)
    fill(svg, rect(14, 8, width * 0.4, 6, 3), WHITE, opacity=0.45, clip=inside)
    line(svg, card_d)


def ribbon(svg, colours, width=256, height=64):
    base, shade = colours
    fill(svg, polygon([(2, 18), (30, 18), (30, height - 4), (2, height - 4), (14, (height + 14) / 2)]), shade)
    fill(svg, polygon([(width - 2, 18), (width - 30, 18), (width - 30, height - 4), (width - 2, height - 4),
                       (width - 14, (height + 14) / 2)]), shade)
    line(svg, polygon([(2, 18), (30, 18), (30, height - 4), (2, height - 4), (14, (height + 14) / 2)]))
    line(svg, polygon([(width - 2, 18), (width - 30, 18), (width - 30, height - 4), (width - 2, height - 4),
                       (width - 14, (height + 14) / 2)]))
    part(svg, rect(18, 4, width - 36, height - 16, 10), base, shade, rect(18, height - 26, width - 36, 14),
         rect(30, 9, width * 0.35, 5, 2.5))


def map_header(svg, look, width=256, height=96):
    product = PRODUCTS.get(look, "burger")
    sky = svg.linear([(0, art.SKY_TOP, 1), (1, art.SKY_BOTTOM, 1)])
    card_d = rect(2, 2, width - 4, height - 4, 16)
    fill(svg, card_d, sky)
    inside = svg.clip(card_d)
    fill(svg, "M0 70Q40 44 90 66T190 60T260 62L260 100L0 100Z", art.LEAF, clip=inside)
    fill(svg, "M0 82Q60 66 120 80T260 76L260 100L0 100Z", art.LEAF_SHADE, clip=inside)
    fill(svg, circle(width - 40, 24, 12), "#FFF59D", clip=inside)
    line(svg, card_d)
    with svg.placed(width / 2 - 40, 6, 0.62):
        storefront(svg)
    with svg.placed(width / 2 + 20, 34, 0.42):
        FOOD[product](svg)


def reset_header(svg, currency, content, width=256, height=64):
    card_d = rect(2, 2, width - 4, height - 4, 14)
    part(svg, card_d, art.CRUST, "#6D3F17", rect(2, height - 18, width - 4, 16), rect(60, 8, 80, 5, 2.5))
    with svg.placed(8, 4, 0.44):
        currency_icon(svg, currency, content)
    with svg.placed(width - 62, 4, 0.44):
        reset_star(svg)


# The content set ----------------------------------------------------------------------------

def load(path):
    with open(os.path.join(art.DATA, path + ".json"), encoding="utf-8") as f:
        return json.load(f)


def listed(kind_folder, asset):
    return [load(path) for path in load("GameData/%s/%s" % (kind_folder, asset))["data"]]


def name_of(path):
    return path.rsplit("/", 1)[-1]


class Content:
    """The names the design data gives to things that have icons."""

    def __init__(self):
        if not os.path.isdir(GAME_DATA):
            sys.exit("no design data under %s: run tools/generate_content.py first" % GAME_DATA)
        self.maps = {name_of(p): load(p) for p in load("GameData/Maps/MapDataAsset")["data"]}
        self.stages = {name_of(p): load(p) for p in load("GameData/Stages/StageDataAsset")["data"]}
        self.boosts = {name_of(p): load(p) for p in load("GameData/Boosts/BoostDataAsset")["data"]}
        self.instant = [load(p) for p in load("GameData/InstantCash/InstantCashDataAsset")["data"]]
        self.chests = {name_of(p): load(p) for p in load("GameData/Chests/ChestDataAsset")["data"]}
        self.items = {name_of(p): load(p) for p in load("GameData/Shop/ShopPackageItem/ShopPackageItemDataAsset")["data"]}
        self.packages = [load(p) for p in load("GameData/Shop/ShopPackage/ShopPackageDataAsset")["data"]]
        self.groups = [load(p) for p in load("GameData/Shop/ShopPackageGroup/ShopPackageGroupDataAsset")["data"]]
        self.daily = [load(p) for p in load("GameData/DailyReward/DailyRewardDataAsset")["data"]]
        self.managers = [load(p) for p in load("GameData/Managers/ManagerDataAsset")["data"]]
        self.visuals = [load(p) for p in load("GameData/ManagerVisuals/ManagerVisualDataAsset")["data"]]
        self.outfits = [load(p) for p in load("GameData/Outfits/OutfitDataAsset")["data"]]
        self.abilities = [load(p) for p in load("GameData/Abilities/AbilityDataAsset")["data"]]
        self.research = [load(p) for p in load("GameData/Research/ResearchDataAsset")["data"]]
        self.defaults = self.config("defaults")

    def config(self, name):
        table = load("GameData/Configs/" + name)
        return dict(zip(table.get("keys", []), table.get("values", [])))

    def map_of_currency(self):
        """Each map currency with the map's place in the atlas order and its stage look."""
        out = {}
        for index, (name, m) in enumerate(sorted(self.maps.items(), key=lambda kv: (kv[0].startswith("event"), kv[0]))):
            stage = self.stages.get(m["rootNode"]) or next(iter(self.stages.values()))
            out[m["currency"]] = (name, index, stage.get("visualSettingsId", ""))
        return out


def currency_icon(svg, currency, content=None):
    maps = content.map_of_currency() if content else {}
    if currency == "super":
        gem(svg)
    elif currency == "idle":
        idle(svg)
    elif currency in RESEARCH_POINTS:
        flask(svg, RESEARCH_COLOURS[RESEARCH_POINTS.index(currency)])
    elif currency in maps:
        name, index, look = maps[currency]
        colours = EVENT_COIN if name.startswith("event") else MAP_COINS[index % len(MAP_COINS)]
        coin(svg, colours, PRODUCTS.get(look, "star"))
    elif re.fullmatch(r"cash(\d)", currency):
        index = int(currency[4:]) - 1
        coin(svg, MAP_COINS[index % len(MAP_COINS)], ["burger", "pizza", "drink"][index % 3])
    elif currency == "clock":
        clock(svg)
    elif currency == "VideoAd":
        video(svg)
    elif "ticket" in currency:
        item(svg, currency)
    else:
        coin(svg, MAP_COINS[0], "star")


def catalogue(content):
    """(folder, name, drawing, width, height, slice border) of every icon, in a fixed order."""
    out = []

    def add(folder, name, draw, width=SIZE, height=SIZE, border=None):
        out.append((folder, name, draw, width, height, border))

    super_key = content.defaults.get("SUPER_CASH_KEY", "super")
    currencies = sorted({m["currency"] for m in content.maps.values()} | {s["currency"] for s in content.stages.values()})
    header = currencies + [super_key, "idle"] + RESEARCH_POINTS
    cost_names = sorted({c["name"] for p in content.packages for c in p.get("costs", []) if c.get("type") == "Currency"})
    for name in sorted(set(header) | set(cost_names) | {"cash1", "cash2", "cash3", "clock", "VideoAd"}):
        add("Cashes", name, lambda s, n=name: currency_icon(s, n, content))
    pill = draw_kit.pill(draw_kit.BADGE_FACE, opacity=draw_kit.BADGE_ALPHA)
    for name in sorted(set(header)):
        add("Cashes", "label_" + name, pill, pill.width, pill.height, draw_kit.pill_slice(draw_kit.PILL_HEIGHT))

    multipliers = sorted(set(BOOST_TABLE) | {m for m in (multiplier_of(b) for b in content.boosts) if m})
    for folder in ("Boost", "Cashes"):
        for name, b in sorted(content.boosts.items()):
            if b.get("icon"):
                add(folder, b["icon"], lambda s, n=b["icon"]: item(s, n))
        for m in multipliers:
            add(folder, "boost%d" % m, lambda s, m=m: boost(s, m))
        add(folder, "boost_black", boost_black)

    shop = {}
    for i in content.items.values():
        if i.get("sprite"):
            shop[i["sprite"]] = i["sprite"]
    # A purchase's result popup shows what an item grants by the granted thing's name.
    for i in content.items.values():
        if i.get("refId") and i.get("type") in ("Currency", "InstantCash", "InstantCashItem"):
            shop.setdefault(i["refId"], i.get("sprite") or i["refId"])
    for i in content.instant:
        if i.get("icon"):
            shop[i["icon"]] = i["icon"]
    for name in sorted(shop):
        add("Shop", name, lambda s, n=shop[name]: item(s, n))
    for p in sorted(content.packages, key=lambda p: p["id"]):
        add("Shop", p["id"], lambda s, p=p: package(s, p, content))
    for p in sorted(content.packages, key=lambda p: p["id"]):
        if p.get("bgSprite"):
            add("Shop", p["bgSprite"], lambda s, n=p["bgSprite"]: pack_background(s, n), 192, 96)
    for name in ("Chests", "ResearchPoints"):
        add("ShopBackground", name, lambda s, n=name: pack_background(s, n), 192, 96)
    for i, word in enumerate(RARITY_WORDS):
        add("ShopBackground", "title_" + word, lambda s, i=i: ribbon(s, RARITY[i]), 256, 64)
    for g in sorted(content.groups, key=lambda g: g["id"]):
        add("ShopCategory", "title_" + g["displayName"], lambda s: ribbon(s, (art.KETCHUP, art.KETCHUP_LIP)), 256, 64)

    for cid, c in sorted(content.chests.items()):
        for key in ("closedSprite", "openedSprite"):
            if c.get(key):
                add("Chests", c[key], lambda s, n=c[key]: item(s, n))
        # The shop shows a chest by its id (its package and its bundle share it), closed.
        if c.get("closedSprite"):
            add("Chests", cid, lambda s, n=c["closedSprite"]: item(s, n))
    add("Chests", "CommonCard", lambda s: card(s, 0))

    rewards = sorted({content.items[d["reward"]]["refId"] for d in content.daily if d.get("reward") in content.items})
    for name in rewards:
        add("DailyReward", name, lambda s, n=name: item(s, n) if n != super_key else gem(s))

    for s in sorted(content.stages.values(), key=lambda s: s.get("iconId", "")):
        if s.get("iconId"):
            add("Stages", s["iconId"], lambda svg, n=s["iconId"]: stage(svg, n))
    for kind, name in (("warehouse", "ico_post_warehouse"), ("elevator", "ico_post_elevator"),
                       ("mine", "ico_post_machine")):
        add("NodeTypes", name, lambda s, k=kind: machine(s, k))

    hats = {"mine": "chef", "elevator": "cap", "warehouse": "hard"}
    # An ordinary manager's shirt by its look.
    shirts = [(art.KETCHUP, art.KETCHUP_LIP), (art.TEAL, art.TEAL_SHADE), (art.ORANGE, art.ORANGE_SHADE)]
    # Super managers of one line kind share their portrait and statue.
    drawn = set()
    for v in content.visuals:
        kind = next((k for k in hats if k in v.get("icon", "")), "mine")
        if v.get("icon", "").startswith("m_"):
            look = int(v["icon"].rsplit("_", 1)[1])
            add("Managers/Icons", v["icon"], lambda s, k=kind, n=look: person(s, shirts[n % 3], hats[k], None))
        elif v.get("icon") and v["icon"] not in drawn:
            add("Managers/Icons", v["icon"], lambda s, k=kind: super_portrait(s, hats[k]))
        if v.get("statue") and v["statue"] not in drawn:
            add("Managers/Statues", v["statue"], lambda s, k=kind: statue(s, k))
        drawn.update({v.get("icon"), v.get("statue")})
    add("Managers/Icons", "m_t0_s", lambda s: person(s, (art.STEEL, art.STEEL_SHADE)))
    skills = sorted({a["icon"] for a in content.abilities if a.get("icon")} | {"m_super_m", "all_a"})
    for name in skills:
        add("Managers/Skills", name, lambda s, n=name: skill(s, n))
    for rarity in range(1, 5):
        add("ManagerRarity", "rarityText_%d" % rarity, lambda s, r=rarity: stars_banner(s, r))
        add("ManagerRarity", "stand_%d" % rarity, lambda s, r=rarity: podium(s, RARITY[r - 1], r))
    for m in content.managers:
        visual = m.get("visualId", "")
        if "/" in visual and m.get("rarity", 0) > 0:
            kind = next((k for k in hats if k in visual), "mine")
            add("super_manager", visual.split("/")[1], lambda s, k=kind: super_portrait(s, hats[k]))

    looks = {name: look for name, _, look in content.map_of_currency().values()}
    for name in sorted(content.maps):
        add("Map", name + "_header", lambda s, n=looks.get(name, ""): map_header(s, n), 256, 96)
    map_art.catalogue(add)
    reset_currencies = sorted({n.get("currency") for tree in content.research for n in tree.get("nodes", {}).values()
                               if n.get("currency")})
    for currency in reset_currencies:
        add("Headers", "reset_" + currency, lambda s, c=currency: reset_header(s, c, content), 256, 64)

    # The research page: each node's picture by what it raises, and each tree's backdrop.
    for tree in content.research:
        for name in sorted(tree.get("nodes", {})):
            add("Research", name, lambda s, n=name: research_node(s, n))
    for name, colours in sorted(RESEARCH_BACKDROPS.items()):
        add("Research", "bg_" + name, lambda s, c=colours: research_backdrop(s, c))

    outfit_colours = outfit_palette()
    for o in sorted(content.outfits, key=lambda o: o.get("image", "")):
        if o.get("image"):
            top, bottom, trim, pattern = outfit_colours.get(o.get("texture", ""), ("B0BEC5", "78909C", "FFFFFF", "plain"))
            add("Outfits", o["image"], lambda s, t=top, b=bottom, tr=trim, p=pattern: shirt(
                s, ("#" + t.upper(), art.mix("#" + t.upper(), "#000000", 0.25)), trim="#" + tr.upper(),
                pattern=p if p != "plain" else None))

    for name, draw in ATTRIBUTES.items():
        add("Attributes", name, draw)
    for name in sorted(BUTTONS):
        add("GameButton", name, BUTTONS[name])
    return out


# The backdrops of the research trees, by the colour the page gives each tree.
RESEARCH_BACKDROPS = {"yellow": (art.MUSTARD, art.MUSTARD_DEEP), "orange": (art.ORANGE, art.ORANGE_SHADE),
                      "blue": (art.BLUE, art.BLUE_SHADE), "purple": (art.GEM, art.GEM_SHADE),
                      "green": (art.LETTUCE, art.LETTUCE_LIP)}


def research_backdrop(svg, colours):
    base, shade = colours
    box = rect(4, 4, 120, 120, 20)
    part(svg, box, base, shade, rect(4, 92, 120, 32, 20), rect(20, 14, 48, 8, 4))


def research_node(svg, name):
    """What a research node raises, in the words of its name."""
    words = name.lower()
    if "prestige" in words:
        reset_star(svg)
    elif "cooldown" in words:
        clock(svg)
    elif "skill" in words:
        bolt(svg)
    elif "idle" in words:
        idle(svg)
    elif "ad_boost" in words:
        video(svg)
    elif "hire" in words:
        worker_plus(svg)
    elif "speed" in words:
        attribute_speed(svg)
    elif "capacity" in words:
        ATTRIBUTES["capacity"](svg)
    else:
        coin_stack(svg, MAP_COINS[0])


def outfit_palette():
    """The outfit colours the model tool dresses the figures in, by texture id."""
    try:
        import make_models
    except ImportError:
        return {}
    return getattr(make_models, "OUTFITS", {})


def super_portrait(svg, hat):
    """A super manager: the portrait framed by a golden disc that cuts its shoulders."""
    badge_disc(svg, (art.MUSTARD, art.MUSTARD_DEEP), 56)
    svg.add('<g clip-path="%s">' % svg.clip(circle(64, 64, 56)))
    person(svg, (art.GEM, art.GEM_SHADE), hat, art.MUSTARD, 64, 70, 0.9)
    svg.add("</g>")
    line(svg, circle(64, 64, 56))


def statue(svg, kind):
    podium(svg, (art.STEEL, art.STEEL_SHADE), 0)
    with svg.placed(24, -4, 0.62):
        machine(svg, kind)


def skill(svg, name):
    if name == "all_a":
        badge_disc(svg, (art.LETTUCE, art.LETTUCE_LIP))
        part(svg, star(64, 66, 36, 16), art.MUSTARD, art.MUSTARD_DEEP)
        return
    if name == "m_super_m":
        badge_disc(svg, (art.GEM, art.GEM_SHADE))
        with svg.placed(22, 20, 0.66):
            gem(svg)
        return
    badge_disc(svg, (art.BLUE, art.BLUE_SHADE))
    kind = name.split("_")[-1]
    if kind == "speed":
        bolt(svg, 64, 64, 0.78)
    elif kind == "load":
        part(svg, rect(34, 60, 60, 42, 6), art.WOOD, art.WOOD_SHADE, rect(64, 60, 30, 42))
        glyph(svg, "M64 54L64 22M50 36L64 22L78 36", 8)
    else:
        for i in range(3):
            part(svg, rect(32, 82 - i * 20, 64, 18, 4), (art.WOOD, art.MUSTARD, art.WOOD)[i], art.WOOD_SHADE)


def attribute_speed(svg):
    part(svg, circle(64, 64, 50), art.SKY, art.SKY_SHADE, crescent(64, 64, 50))
    line(svg, art.arc(64, 70, 32, 180, 360), WHITE, 8)
    line(svg, "M64 70L86 48", OUTLINE, 7)
    fill(svg, circle(64, 70, 7), OUTLINE)


ATTRIBUTES = {
    "capacity": lambda s: (part(s, rect(24, 60, 80, 50, 6), art.WOOD, art.WOOD_SHADE, rect(64, 60, 40, 50)),
                           part(s, rect(36, 28, 56, 36, 5), art.BUN, art.BUN_SHADE, rect(64, 28, 28, 36)),
                           line(s, "M24 84L104 84", art.WOOD_SHADE, 3)),
    "loading_speed": lambda s: (part(s, rect(20, 64, 64, 44, 6), art.WOOD, art.WOOD_SHADE, rect(52, 64, 32, 44)),
                                arrow_at(s, 84, 44, 0.5, "up")),
    "unloading_speed": lambda s: (part(s, rect(20, 64, 64, 44, 6), art.WOOD, art.WOOD_SHADE, rect(52, 64, 32, 44)),
                                  arrow_at(s, 84, 44, 0.5, "down")),
    "movement_speed": attribute_speed,
    "worker_count": people,
    "income": lambda s: coin_stack(s, MAP_COINS[0]),
}
# The level-up page names the statistic of each kind of line: the pictures above under its names.
ATTRIBUTES.update({name: ATTRIBUTES[drawn] for name, drawn in [
    ("m_total_p", "income"), ("m_row_product", "worker_count"), ("m_belt_speed", "movement_speed"),
    ("m_prod_speed", "loading_speed"), ("m_total_p_value", "capacity"),
    ("ele_total_t", "income"), ("ele_speed", "movement_speed"), ("ele_load_speed", "loading_speed"),
    ("ele_load", "capacity"),
    ("wh_total", "income"), ("wh_transporter", "worker_count"), ("wh_walk_speed", "movement_speed"),
    ("wh_load_speed", "loading_speed"), ("wh_load_per", "capacity"),
]})


def arrow_at(svg, cx, cy, scale, direction):
    with svg.placed(cx - 64 * scale, cy - 64 * scale, scale):
        arrow(svg, direction)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = parser.parse_args()
    content = Content()
    out = art.Output(args.check, FOLDERS)
    for folder, name, draw, width, height, border in catalogue(content):
        if isinstance(draw, Svg):
            svg = draw
        else:
            svg = Svg(width, height)
            draw(svg)
        out.picture(folder, name, svg, border)
    out.finish("icons under " + os.path.relpath(art.ICONS, art.DATA))


if __name__ == "__main__":
    main()
