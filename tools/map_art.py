"""The map page's art, drawn by draw_icons.py into data/UI/Icons/Map: one island per continent of
the world, the sea they lie in and a drifting cloud. Flat and two-tone with the icons' outline,
and the same byte for byte on every run."""
import json
import math
import os

import svg_art as art
from svg_art import OUTLINE, WHITE, circle, ellipse, fill, line, part, rect

# The island's picture fills the map's island card: the page's width by the card's height.
ISLAND = (672, 336)
SEA = (360, 640)
CLOUD = (256, 128)
SAND, SAND_SHADE = "#F3D9A4", "#DDB46E"
SHALLOW = "#B3E5FC"
SEA_TOP, SEA_BOTTOM = "#4FC3F7", "#81D4FA"
# Each continent in the world's order: its grass and what grows or stands on its shore.
LOOKS = [
    {"grass": (art.LEAF, art.LEAF_SHADE), "trees": "round", "pier": False},
    {"grass": ("#9CCC65", "#689F38"), "trees": "palm", "pier": True},
    {"grass": ("#AED581", "#7CB342"), "trees": "round", "pier": True},
]


def world_continents():
    """The continent ids of the normal world, in its order (the root, then each first child)."""
    atlas_dir = os.path.join(art.DATA, "GameData", "Atlases")
    with open(os.path.join(atlas_dir, "normal_atlas.json"), encoding="utf-8") as f:
        atlas = json.load(f)
    order, node = [], atlas["rootNode"]
    while node:
        order.append(node)
        children = atlas["nodes"][node].get("children", [])
        node = children[0]["node"] if children else None
    return order


def blob(cx, cy, rx, ry, wobble, count=14, turn=0.0):
    """A smooth closed outline around an ellipse, its radius swinging by `wobble` (deterministic)."""
    points = []
    for i in range(count):
        a = 2 * math.pi * i / count + turn
        k = 1 + wobble * math.sin(3 * a + 0.7) * math.cos(2 * a - 0.3)
        points.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    mids = [((points[i][0] + points[(i + 1) % count][0]) / 2, (points[i][1] + points[(i + 1) % count][1]) / 2)
            for i in range(count)]
    d = "M%s %s" % (art.num(mids[-1][0]), art.num(mids[-1][1]))
    for i in range(count):
        d += "Q%s %s %s %s" % (art.num(points[i][0]), art.num(points[i][1]), art.num(mids[i][0]), art.num(mids[i][1]))
    return d + "Z"


def round_tree(svg, x, y, s):
    part(svg, rect(x - 4 * s, y - 10 * s, 8 * s, 18 * s, 2 * s), art.WOOD, art.WOOD_SHADE)
    part(svg, circle(x, y - 22 * s, 16 * s), art.LETTUCE, art.LETTUCE_LIP, circle(x + 6 * s, y - 16 * s, 14 * s),
         ellipse(x - 6 * s, y - 30 * s, 5 * s, 3 * s))


def palm(svg, x, y, s):
    trunk = "M%s %sQ%s %s %s %s" % (art.num(x), art.num(y), art.num(x + 8 * s), art.num(y - 20 * s),
                                   art.num(x + 4 * s), art.num(y - 40 * s))
    line(svg, trunk, art.WOOD_SHADE, 12 * s)
    line(svg, trunk, art.WOOD, 7 * s)
    for dx, dy in [(-22, -4), (22, -2), (-14, 10), (16, 12)]:
        tip = (x + 4 * s + dx * s, y - 40 * s + dy * s)
        leaf = "M%s %sQ%s %s %s %s" % (art.num(x + 4 * s), art.num(y - 40 * s), art.num((x + 4 * s + tip[0]) / 2),
                                      art.num(y - 52 * s), art.num(tip[0]), art.num(tip[1]))
        line(svg, leaf, OUTLINE, 9 * s)
        line(svg, leaf, art.LETTUCE, 6 * s)


def pier(svg, x, y, s):
    part(svg, rect(x, y, 70 * s, 14 * s, 3 * s), art.WOOD, art.WOOD_SHADE, rect(x, y + 9 * s, 70 * s, 5 * s))
    for post in (8, 34, 60):
        part(svg, rect(x + post * s, y + 12 * s, 6 * s, 14 * s, 2 * s), art.WOOD_SHADE)


def island(svg, look):
    w, h = ISLAND
    cx, cy = w / 2, h / 2 + 6
    fill(svg, blob(cx, cy, w / 2 - 6, h / 2 - 8, 0.05, 16), SHALLOW, opacity=0.8)
    beach = blob(cx, cy, w / 2 - 22, h / 2 - 24, 0.06, 16, 0.2)
    part(svg, beach, SAND, SAND_SHADE, "M0 %s L%s %s L%s %s L0 %sZ" % (cy + 60, w, cy + 60, w, h, h))
    grass = blob(cx, cy - 8, w / 2 - 48, h / 2 - 48, 0.07, 16, 0.5)
    base, shade = look["grass"]
    part(svg, grass, base, shade, "M0 %s L%s %s L%s %s L0 %sZ" % (cy + 44, w, cy + 44, w, h, h),
         ellipse(cx - w / 4, cy - h / 4, 70, 10))
    # Trees at the shore's ends, clear of the stage buttons in the middle.
    grow = round_tree if look["trees"] == "round" else palm
    for x, y, s in [(58, cy + 24, 1.1), (90, cy + 70, 0.9), (w - 62, cy + 30, 1.1), (w - 96, cy + 74, 0.85)]:
        grow(svg, x, y, s)
    if look["pier"]:
        pier(svg, w - 100, cy + 10, 1.1)


def sea(svg):
    w, h = SEA
    fill(svg, rect(0, 0, w, h), svg.linear([(0, SEA_TOP, 1), (1, SEA_BOTTOM, 1)]))
    # Calm wave marks on a fixed grid.
    for row in range(9):
        for col in range(4):
            x = 30 + col * 92 + (row % 2) * 46
            y = 40 + row * 70
            line(svg, "M%s %sq8 -6 16 0t16 0" % (x, y), WHITE, 3, opacity=0.45)


def cloud(svg):
    w, h = CLOUD
    body = ("M40 104C14 104 10 72 34 66C30 40 62 30 80 46C90 18 140 14 152 44C170 30 206 38 204 64"
            "C232 64 240 104 210 104Z")
    part(svg, body, WHITE, "#E1F5FE", "M0 88L%s 88L%s %sL0 %sZ" % (w, w, h, h), ellipse(96, 50, 22, 7))


def catalogue(add):
    """Adds the map's pictures through draw_icons' add(folder, name, draw, width, height)."""
    for index, continent in enumerate(world_continents()):
        look = LOOKS[index % len(LOOKS)]
        add("Map", "island_" + continent, lambda s, look=look: island(s, look), *ISLAND)
    add("Map", "sea", sea, *SEA)
    add("Map", "cloud", cloud, *CLOUD)
