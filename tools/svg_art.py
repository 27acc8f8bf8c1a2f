"""Shared parts of the picture tools that author SVG and rasterise it with rsvg-convert.

The palette of the game's look, an SVG writer whose text is the same on every run (attributes in
the order given, numbers rounded to two decimals, ids counted per picture), the outlined two-tone
shapes the icons are made of, PNG output with an optional nine-slice text chunk, and contrast
ratios. Used by tools/draw_icons.py and tools/draw_kit.py; run those, not this.
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "data"))
ICONS = os.path.join(DATA, "UI", "Icons")

# The look's palette -------------------------------------------------------------------------

OUTLINE = "#3E2723"
WHITE = "#FFFFFF"
CHARCOAL = "#263238"
KETCHUP, KETCHUP_LIP = "#E53935", "#B71C1C"
MUSTARD, MUSTARD_DEEP = "#FFC107", "#FF8F00"
LETTUCE, LETTUCE_LIP = "#43A047", "#2E7D32"
GRAPE, GRAPE_LIP = "#8E24AA", "#5E1380"
CREAM, CREAM_BORDER, CRUST = "#FFF8E7", "#E0C9A6", "#8D5524"
MUTED_TEXT, MUTED_FILL = "#78909C", "#CFD8DC"
SKY_TOP, SKY_BOTTOM = "#8FD3F4", "#E0F7FA"
# Icon colours beyond the palette: each a base and its shade.
BUN, BUN_SHADE = "#F2A93B", "#C97A1E"
PATTY, PATTY_SHADE = "#7B3F1E", "#5A2C14"
LEAF, LEAF_SHADE = "#7CC644", "#4E9A2A"
CHEESE = "#FFD54F"
TOMATO = "#E53935"
SKY, SKY_SHADE = "#4FC3F7", "#0288D1"
STEEL, STEEL_SHADE = "#B0BEC5", "#78909C"
WOOD, WOOD_SHADE = "#B9773F", "#8A5228"
SKIN, SKIN_SHADE = "#F6C9A0", "#DDA57A"
GEM, GEM_SHADE, GEM_LIGHT = "#AB47BC", "#6A1B9A", "#E1BEE7"
ORANGE, ORANGE_SHADE = "#FF9800", "#E65100"
PINK, PINK_SHADE = "#F48FB1", "#D81B60"
TEAL, TEAL_SHADE = "#4DB6AC", "#00897B"
BLUE, BLUE_SHADE = "#42A5F5", "#1565C0"
GOLD, GOLD_SHADE = MUSTARD, MUSTARD_DEEP
SILVER, SILVER_SHADE = "#CFD8DC", "#90A4AE"

STROKE = 3  # the icons' outline, in pixels of the 128-pixel drawing


def mix(a, b, t):
    """Colour a moved t of the way to colour b."""
    ca, cb = rgb(a), rgb(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


# Contrast -----------------------------------------------------------------------------------

def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb(colour))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def over(colour, alpha, backdrop):
    """A colour at alpha laid over an opaque backdrop."""
    return mix(backdrop, colour, alpha)


# SVG text -----------------------------------------------------------------------------------

def num(value):
    if isinstance(value, int):
        return str(value)
    text = ("%.2f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(pairs):
    out = []
    for key, value in pairs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (name, num(value) if isinstance(value, (int, float)) else value))
    return " ".join(out)


def element(tag, body=None, **pairs):
    head = "<%s %s" % (tag, attrs(pairs)) if pairs else "<" + tag
    if body is None:
        return head + "/>"
    return head + ">" + body + "</%s>" % tag


class Svg:
    """One picture: its definitions and its drawing, in the order they are added."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.items = [], []
        self.count = 0
        self.scale = 1.0  # of the group being drawn into: outlines keep their width in the picture

    def uid(self, prefix):
        self.count += 1
        return "%s%d" % (prefix, self.count)

    def add(self, text):
        self.items.append(text)

    def placed(self, x, y, scale):
        """Draws what follows moved to x, y and scaled, until the returned group is left."""
        return _Placed(self, x, y, scale)

    def clip(self, d):
        name = self.uid("clip")
        self.defs.append(element("clipPath", element("path", d=d), id=name))
        return "url(#%s)" % name

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        name = self.uid("grad")
        body = "".join(element("stop", offset=num(o), stop_color=c, stop_opacity=a if a != 1 else None)
                       for o, c, a in stops)
        self.defs.append(element("linearGradient", body, id=name, x1=x1, y1=y1, x2=x2, y2=y2))
        return "url(#%s)" % name

    def blur(self, deviation):
        name = self.uid("blur")
        self.defs.append(element("filter", element("feGaussianBlur", stdDeviation=deviation), id=name,
                                 x="-50%", y="-50%", width="200%", height="200%"))
        return "url(#%s)" % name

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.width, self.height, self.width, self.height)
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + "\n" + defs + "\n".join(self.items) + "\n</svg>\n"


class _Placed:
    def __init__(self, svg, x, y, scale):
        self.svg, self.x, self.y, self.factor = svg, x, y, scale

    def __enter__(self):
        self.svg.add('<g transform="translate(%s %s) scale(%s)">' % (num(self.x), num(self.y), num(self.factor)))
        self.svg.scale *= self.factor
        return self.svg

    def __exit__(self, *_):
        self.svg.scale /= self.factor
        self.svg.add("</g>")


# Path shapes --------------------------------------------------------------------------------

def circle(cx, cy, r):
    return "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (
        num(cx - r), num(cy), num(r), num(r), num(2 * r), num(r), num(r), num(-2 * r))


def ellipse(cx, cy, rx, ry):
    return "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (
        num(cx - rx), num(cy), num(rx), num(ry), num(2 * rx), num(rx), num(ry), num(-2 * rx))


def rect(x, y, w, h, r=0):
    r = max(0, min(r, w / 2, h / 2))
    if r == 0:
        return "M%s %sh%sv%sh%sZ" % (num(x), num(y), num(w), num(h), num(-w))
    return ("M%s %sh%sa%s %s 0 0 1 %s %sv%sa%s %s 0 0 1 %s %sh%sa%s %s 0 0 1 %s %sv%sa%s %s 0 0 1 %s %sZ" % (
        num(x + r), num(y), num(w - 2 * r), num(r), num(r), num(r), num(r), num(h - 2 * r), num(r), num(r),
        num(-r), num(r), num(-(w - 2 * r)), num(r), num(r), num(-r), num(-r), num(-(h - 2 * r)), num(r), num(r),
        num(r), num(-r)))


def rect_top(x, y, w, h, r):
    """A rectangle with only its top corners rounded."""
    return "M%s %sv%sa%s %s 0 0 1 %s %sh%sa%s %s 0 0 1 %s %sv%sZ" % (
        num(x), num(y + h), num(-(h - r)), num(r), num(r), num(r), num(-r), num(w - 2 * r), num(r), num(r), num(r),
        num(r), num(h - r))


def polygon(points):
    return "M" + "L".join("%s %s" % (num(x), num(y)) for x, y in points) + "Z"


def polyline(points):
    return "M" + "L".join("%s %s" % (num(x), num(y)) for x, y in points)


def star(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn) + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def rounded_polygon(points, r):
    """A polygon whose corners are rounded by quadratic curves r pixels from each corner."""
    out = []
    n = len(points)
    for i in range(n):
        (px, py), (x, y), (nx, ny) = points[i - 1], points[i], points[(i + 1) % n]
        d1, d2 = math.hypot(px - x, py - y), math.hypot(nx - x, ny - y)
        k1, k2 = min(r, d1 / 2) / d1, min(r, d2 / 2) / d2
        a = (x + (px - x) * k1, y + (py - y) * k1)
        b = (x + (nx - x) * k2, y + (ny - y) * k2)
        out.append(("M" if i == 0 else "L") + "%s %sQ%s %s %s %s" % (num(a[0]), num(a[1]), num(x), num(y),
                                                                    num(b[0]), num(b[1])))
    return "".join(out) + "Z"


def arc(cx, cy, r, start, end):
    """An open arc from angle start to end, in degrees, clockwise on screen."""
    a0, a1 = math.radians(start), math.radians(end)
    large = 1 if (end - start) % 360 > 180 else 0
    return "M%s %sA%s %s 0 %d 1 %s %s" % (num(cx + r * math.cos(a0)), num(cy + r * math.sin(a0)), num(r), num(r),
                                          large, num(cx + r * math.cos(a1)), num(cy + r * math.sin(a1)))


def translate(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


# Drawing ------------------------------------------------------------------------------------

def fill(svg, d, colour, opacity=None, clip=None):
    svg.add(element("path", d=d, fill=colour, fill_opacity=opacity, clip_path=clip))


def line(svg, d, colour=OUTLINE, width=STROKE, opacity=None, cap="round"):
    svg.add(element("path", d=d, fill="none", stroke=colour, stroke_width=width / svg.scale, stroke_opacity=opacity,
                    stroke_linecap=cap, stroke_linejoin="round"))


def part(svg, d, base, shade=None, shade_d=None, light_d=None, outline=OUTLINE, width=STROKE):
    """One outlined piece of an icon: its base colour, a shade region and a highlight, both kept
    inside the piece, and the outline over all of it."""
    fill(svg, d, base)
    if (shade and shade_d) or light_d:
        inside = svg.clip(d)
        if shade and shade_d:
            fill(svg, shade_d, shade, clip=inside)
        if light_d:
            fill(svg, light_d, WHITE, opacity=0.55, clip=inside)
    if outline:
        line(svg, d, outline, width)


def label(svg, text, x, y, size, colour=WHITE, outline=OUTLINE, width=6, anchor="middle", weight="bold"):
    """A bold number or word with a sticker outline drawn under its fill."""
    svg.add(element("text", text, x=x, y=y, font_family="Noto Sans", font_weight=weight, font_size=size,
                    text_anchor=anchor, fill=colour, stroke=outline, stroke_width=width / svg.scale,
                    stroke_linejoin="round",
                    paint_order="stroke"))


# Output -------------------------------------------------------------------------------------

def png_with_text(png, keyword, text):
    """The PNG with a tEXt chunk right after its header."""
    body = keyword.encode("latin-1") + b"\0" + text.encode("latin-1")
    chunk = struct.pack(">I", len(body)) + b"tEXt" + body + struct.pack(">I", zlib.crc32(b"tEXt" + body) & 0xFFFFFFFF)
    after_header = 8 + 8 + 13 + 4
    return png[:after_header] + chunk + png[after_header:]


def rasterise(svg_text, width, height):
    if shutil.which("rsvg-convert") is None:
        sys.exit("rsvg-convert is missing: apt-get install librsvg2-bin")
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "picture.svg")
        with open(source, "w", encoding="utf-8") as f:
            f.write(svg_text)
        return subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), source], check=True,
                              stdout=subprocess.PIPE).stdout


def slice_text(left, top, right, bottom):
    return "left=%d top=%d right=%d bottom=%d" % (left, top, right, bottom)


class Output:
    """Writes pictures (the SVG source and its PNG) under folders it owns, or with check set only
    compares them with the files there. Files it did not make in those folders are stale."""

    def __init__(self, check, owned):
        self.check = check
        self.owned = [os.path.join(ICONS, folder) for folder in owned]
        self.made = set()
        self.differ = []

    def picture(self, folder, name, svg, slice_border=None):
        base = os.path.join(ICONS, folder, name)
        if base + ".png" in self.made:
            sys.exit("two pictures named " + os.path.relpath(base, ICONS))
        text = svg.text()
        png = rasterise(text, svg.width, svg.height)
        if slice_border:
            png = png_with_text(png, "slice", slice_text(*slice_border))
        self.put(base + ".svg", text.encode("utf-8"))
        self.put(base + ".png", png)

    def put(self, path, data):
        self.made.add(path)
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    return
        except OSError:
            pass
        self.differ.append(path)
        if not self.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)

    def finish(self, what):
        stale = []
        for root in self.owned:
            for folder, _, files in os.walk(root):
                for name in sorted(files):
                    path = os.path.join(folder, name)
                    if path not in self.made and name.endswith((".png", ".svg")):
                        stale.append(path)
        if self.check:
            for path in self.differ + stale:
                print("differs: " + os.path.relpath(path, DATA))
            if self.differ or stale:
                sys.exit(1)
            print("%s: %d files as the tool writes them" % (what, len(self.made)))
            return
        for path in stale:
            os.remove(path)
        print("%s: %d files, %d rewritten, %d stale removed" % (what, len(self.made), len(self.differ), len(stale)))
