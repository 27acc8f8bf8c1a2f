#!/usr/bin/env python3
"""Draws the screen kit's nine-slice art (panels, buttons, pills, bars, rows) under data/UI/Icons/Kit.

Each piece is an SVG written here and rasterised by rsvg-convert at the reference width of 720:
one picture pixel is one layout unit there. A sliced piece carries its border in the PNG's text
chunk "slice", which the game's image loader reads. The tool also checks that every text colour
of the kit meets a contrast of 4.5:1 on the faces it sits on, and stops when one does not.

    python3 tools/draw_kit.py           # write the pictures
    python3 tools/draw_kit.py --check   # exit 1 when the files differ from what it writes

Needs rsvg-convert (Debian's librsvg2-bin); the build does not.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg_art as art  # noqa: E402
from svg_art import Svg, element, fill, rect, rect_top  # noqa: E402

FOLDER = "Kit"
MIN_CONTRAST = 4.5

# Button faces: the face, the lip under it and the text written on it. Red and green are a shade
# deeper than the look's ketchup and lettuce so that white text keeps 4.5:1 on them.
FACES = {
    "red": ("#E22521", art.KETCHUP_LIP, art.WHITE),
    "mustard": (art.MUSTARD, art.MUSTARD_DEEP, art.CHARCOAL),
    "green": ("#37833A", "#1F5C22", art.WHITE),
    "grape": (art.GRAPE, art.GRAPE_LIP, art.WHITE),
    "light": (art.WHITE, "#D7BE96", art.CHARCOAL),
}
DISABLED_FACE, DISABLED_TEXT = art.MUTED_FILL, "#455A64"
# Secondary lines on cream and white: the look's muted grey is too light there.
SECONDARY_TEXT = "#546E7A"
TAB_NORMAL = "#F1E2C4"
ROW_BORDER = "#EADFC8"
ICON_BOX, ICON_BOX_BORDER = "#FFF3D6", art.CREAM_BORDER
BADGE_FACE, BADGE_ALPHA = art.OUTLINE, 0.85
HEADER_EDGE = "#6D3F17"

LIP = 6            # a standing button's lip
PRESSED_DOWN = 4   # how far a pressed face moves down; its lip is LIP - PRESSED_DOWN
BUTTON_RADIUS = 14
PANEL_RADIUS = 20
PANEL_BORDER = 3
SHADOW_Y, SHADOW_BLUR, SHADOW_ALPHA = 8, 16, 0.25
PILL_HEIGHT = 48
BADGE_HEIGHT = 44
BAR_HEIGHT = 32


def face_box(state, width, height):
    """(top, face height) of a button's face in a picture `height` tall, lip included."""
    face = height - LIP
    return {"normal": 0, "pressed": PRESSED_DOWN, "disabled": LIP}[state], face


def button(colour, state, width=48, height=48 + LIP, round_face=False):
    """A button face standing on its lip: pressed, the face moves down and the lip shrinks;
    disabled, it lies flat with no lip and a muted fill."""
    face, lip, _ = FACES[colour]
    top, face_height = face_box(state, width, height)
    radius = face_height / 2 if round_face else BUTTON_RADIUS
    svg = Svg(width, height)
    if state == "disabled":
        face = DISABLED_FACE
    else:
        fill(svg, rect(0, LIP, width, face_height, radius), lip)
    fill(svg, rect(0, top, width, face_height, radius), face)
    # One soft highlight along the top of the face.
    if round_face:
        fill(svg, art.ellipse(width / 2, top + 11, radius * 0.45, 4), art.WHITE, opacity=0.3)
    else:
        fill(svg, rect(7, top + 3, width - 14, 5, 2.5), art.WHITE, opacity=0.3)
    return svg


def close_button(state):
    svg = button("red", state, 72, 72 + LIP, round_face=True)
    top, face = face_box(state, 72, 72 + LIP)
    cx, cy, arm = 36, top + face / 2, 13
    cross = "M%d %sL%d %sM%d %sL%d %s" % (cx - arm, art.num(cy - arm), cx + arm, art.num(cy + arm),
                                          cx + arm, art.num(cy - arm), cx - arm, art.num(cy + arm))
    art.line(svg, cross, "#000000", 13, opacity=0.4)
    art.line(svg, cross, art.WHITE if state != "disabled" else DISABLED_TEXT, 9)
    return svg


def panel():
    """The cream card: radius 20 with its border inside the picture's edge."""
    svg = Svg(64, 64)
    half = PANEL_BORDER / 2
    svg.add(element("path", d=rect(half, half, 64 - PANEL_BORDER, 64 - PANEL_BORDER, PANEL_RADIUS - half),
                    fill=art.CREAM, stroke=art.CREAM_BORDER, stroke_width=PANEL_BORDER))
    return svg


def panel_header():
    """The crust band across a panel's top, its top corners as round as the panel's."""
    svg = Svg(64, 48)
    fill(svg, rect_top(0, 0, 64, 48, PANEL_RADIUS), art.CRUST)
    fill(svg, rect(0, 45, 64, 3), HEADER_EDGE)
    return svg


# The shadow picture reaches past the card by the blur, and further down by the offset.
SHADOW_REACH = SHADOW_BLUR + SHADOW_BLUR // 2
SHADOW_OUTSET = (SHADOW_REACH, SHADOW_REACH - SHADOW_Y, SHADOW_REACH, SHADOW_REACH + SHADOW_Y)  # l, t, r, b


def panel_shadow():
    card = 96
    left, top, right, bottom = SHADOW_OUTSET
    svg = Svg(left + card + right, top + card + bottom)
    blur = svg.blur(SHADOW_BLUR / 2)
    svg.add(element("path", d=rect(left, top + SHADOW_Y, card, card, PANEL_RADIUS), fill="#000000",
                    fill_opacity=SHADOW_ALPHA, filter=blur))
    return svg


def pill(colour, height=PILL_HEIGHT, opacity=None, outline=None, border=None):
    """A pill whose ends are half circles; `outline` is a colour drawn 3 pixels wide inside it."""
    width = height + 16
    svg = Svg(width, height)
    if outline or border:
        stroke, stroke_width = (outline, 3) if outline else (border, 2)
        half = stroke_width / 2
        fill(svg, rect(0, 0, width, height, height / 2), colour, opacity=opacity)
        svg.add(element("path", d=rect(half, half, width - stroke_width, height - stroke_width, (height - stroke_width) / 2),
                        fill="none", stroke=stroke, stroke_width=stroke_width))
    else:
        fill(svg, rect(0, 0, width, height, height / 2), colour, opacity=opacity)
    return svg


def bar(kind):
    height = BAR_HEIGHT
    svg = Svg(48, height)
    if kind == "track":
        fill(svg, rect(0, 0, 48, height, height / 2), "#000000", opacity=0x22 / 255)
    else:
        colour = art.MUSTARD if kind == "fill_mustard" else FACES["green"][0]
        fill(svg, rect(0, 0, 48, height, height / 2), colour)
        fill(svg, rect(8, 4, 32, 6, 3), art.WHITE, opacity=0.35)
    return svg


def card(face, border, size=48, radius=BUTTON_RADIUS, border_width=2):
    svg = Svg(size, size)
    half = border_width / 2
    svg.add(element("path", d=rect(half, half, size - border_width, size - border_width, radius - half),
                    fill=face, stroke=border, stroke_width=border_width))
    return svg


def toggle(on):
    """A settings switch: a green track with its knob right when on, a muted one left when off."""
    svg = Svg(88, 48)
    fill(svg, rect(0, 0, 88, 48, 24), FACES["green"][0] if on else DISABLED_FACE)
    fill(svg, rect(8, 6, 72, 6, 3), art.WHITE, opacity=0.25)
    knob = 64 if on else 24
    fill(svg, art.circle(knob, 26, 18), "#000000", opacity=0.18)
    fill(svg, art.circle(knob, 24, 18), art.WHITE)
    return svg


# Tintable skins: white shapes at two picture pixels a layout unit, for surfaces whose colour is
# given where they are drawn.
SKIN_SIZE, SKIN_SCALE = 128, 2


def skin(radius, top_only=False):
    svg = Svg(SKIN_SIZE, SKIN_SIZE)
    r = min(radius * SKIN_SCALE, SKIN_SIZE / 2)
    fill(svg, rect_top(0, 0, SKIN_SIZE, SKIN_SIZE, r) if top_only else rect(0, 0, SKIN_SIZE, SKIN_SIZE, r), art.WHITE)
    return svg


def skin_slice(radius, top_only=False):
    r = min(radius * SKIN_SCALE, SKIN_SIZE // 2 - 1)
    return (r, r, r, 0 if top_only else r)


def dim():
    svg = Svg(8, 8)
    fill(svg, rect(0, 0, 8, 8), "#000000", opacity=0.55)
    return svg


def pill_slice(height):
    """A pill's border: its round ends whole, and two rows between them to stretch."""
    half = height // 2
    return (half, half - 1, half, half - 1)


def pieces():
    """(name, picture, slice border as left, top, right, bottom or None), in a fixed order."""
    button_border = (16, 20, 16, 22)
    out = [("panel", panel(), (24, 24, 24, 24)),
           ("panel_header", panel_header(), (24, 22, 24, 4)),
           ("panel_shadow", panel_shadow(), (68, 68, 68, 68))]
    for colour in FACES:
        for state in ("normal", "pressed", "disabled"):
            out.append(("button_%s_%s" % (colour, state), button(colour, state), button_border))
            out.append(("round_%s_%s" % (colour, state), button(colour, state, 72, 72 + LIP, True), None))
    for state in ("normal", "pressed", "disabled"):
        out.append(("close_" + state, close_button(state), None))
    pill_border = pill_slice(PILL_HEIGHT)
    out += [("pill_dark", pill(BADGE_FACE, opacity=BADGE_ALPHA), pill_border),
            ("pill_light", pill(art.CREAM, border=art.CREAM_BORDER), pill_border),
            ("pill_grape", pill(art.GRAPE), pill_border),
            ("tab_selected", pill(art.MUSTARD), pill_border),
            ("tab_normal", pill(TAB_NORMAL, border=art.CREAM_BORDER), pill_border)]
    badge_border = pill_slice(BADGE_HEIGHT)
    out += [("badge", pill(BADGE_FACE, BADGE_HEIGHT, opacity=BADGE_ALPHA), badge_border),
            ("badge_tap", pill(BADGE_FACE, BADGE_HEIGHT, opacity=BADGE_ALPHA, outline=art.MUSTARD), badge_border)]
    for kind in ("track", "fill_mustard", "fill_green"):
        out.append(("bar_" + kind, bar(kind), pill_slice(BAR_HEIGHT)))
    out += [("row", card(art.WHITE, ROW_BORDER), (16, 16, 16, 16)),
            ("icon_box", card(ICON_BOX, ICON_BOX_BORDER), (16, 16, 16, 16)),
            ("dim", dim(), None),
            ("toggle_on", toggle(True), None),
            ("toggle_off", toggle(False), None)]
    out += [("card", skin(PANEL_RADIUS), skin_slice(PANEL_RADIUS)),
            ("card_header", skin(PANEL_RADIUS, True), skin_slice(PANEL_RADIUS, True)),
            ("button", skin(BUTTON_RADIUS), skin_slice(BUTTON_RADIUS)),
            ("pill", skin(SKIN_SIZE / 2 / SKIN_SCALE), skin_slice(SKIN_SIZE / 2 / SKIN_SCALE))]
    return out


def contrast_pairs():
    """(where, text colour, background) of every text the kit's faces carry."""
    pairs = []
    for colour, (face, _, text) in FACES.items():
        pairs.append(("button %s" % colour, text, face))
    pairs += [("button disabled", DISABLED_TEXT, DISABLED_FACE),
              ("panel body", art.CHARCOAL, art.CREAM),
              ("panel secondary", SECONDARY_TEXT, art.CREAM),
              ("row body", art.CHARCOAL, art.WHITE),
              ("row secondary", SECONDARY_TEXT, art.WHITE),
              ("panel title on crust", art.WHITE, art.CRUST),
              ("pill or badge", art.WHITE, art.over(BADGE_FACE, BADGE_ALPHA, art.WHITE)),
              ("grape pill", art.WHITE, art.GRAPE),
              ("tab selected", art.CHARCOAL, art.MUSTARD),
              ("tab normal", art.CHARCOAL, TAB_NORMAL),
              ("toggle on", art.WHITE, FACES["green"][0]),
              ("bar label on mustard", art.CHARCOAL, art.MUSTARD),
              ("bar label on green", art.WHITE, FACES["green"][0]),
              ("bar label on the track", art.CHARCOAL, art.over("#000000", 0x22 / 255, art.CREAM))]
    return pairs


def check_contrast():
    failed = []
    for where, text, background in contrast_pairs():
        ratio = art.contrast(text, background)
        print("  %-24s %s on %s  %.2f:1" % (where, text, background, ratio))
        if ratio < MIN_CONTRAST:
            failed.append(where)
    if failed:
        sys.exit("below %.1f:1: %s" % (MIN_CONTRAST, ", ".join(failed)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = parser.parse_args()
    print("text contrast of the kit:")
    check_contrast()
    out = art.Output(args.check, [FOLDER])
    for name, svg, border in pieces():
        out.picture(FOLDER, name, svg, border)
    out.finish("kit art under " + os.path.relpath(os.path.join(art.ICONS, FOLDER), art.DATA))


if __name__ == "__main__":
    main()
