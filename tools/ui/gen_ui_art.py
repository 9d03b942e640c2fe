#!/usr/bin/env python3
"""Draws the game's UI art as SVG and renders it into the sprite atlases.

Every sprite is an SVG document written to tools/ui/svg/<atlas>/<name>.svg (the sources,
committed). A hand-drawn file placed at tools/ui/override/<atlas>/<name>.svg replaces the
drawn one. Each atlas is composed as one SVG of its sprites side by side and rendered once
with rsvg-convert (Debian package librsvg2-bin); the JSON index next to it gives every
sprite's rectangle (the format engine/ui/SpriteAtlas.h reads). The output is deterministic:

    python3 tools/ui/gen_ui_art.py            # writes resources/UI/Atlas/*.png|json
"""

import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shop_art  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "tools", "ui", "svg")
OVERRIDE = os.path.join(ROOT, "tools", "ui", "override")
OUT = os.path.join(ROOT, "resources", "UI", "Atlas")

# The palette: olive drab, sand, gunmetal, signal colours.
OLIVE, OLIVE_D, OLIVE_L = "#4b5a2e", "#2f3a1c", "#6f8043"
SAND, SAND_D = "#c8b27a", "#8f7a4a"
METAL, METAL_D, METAL_L = "#30363b", "#1b1f22", "#59636b"
INK = "#111417"
GOLD, GOLD_D, GOLD_L = "#f2b826", "#b07a10", "#ffe07a"
RED, RED_D = "#d8322a", "#8e1a14"
GREEN, GREEN_D = "#5fa83a", "#386b1f"
WHITE = "#f4f1e8"


def doc(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (w, h, w, h, body))


# ---------------------------------------------------------------- panels and buttons

def plate(w, h, fill, edge, light, r=10, inset=4):
    """A chamfered military plate with a light top edge and rivets: nine-sliceable."""
    c = r
    pts = "%d,0 %d,0 %d,%d %d,%d %d,%d %d,%d 0,%d 0,%d" % (c, w - c, w, c, w, h - c, w - c, h, c, h, h - c, c)
    c2 = max(2, r - inset // 2)
    i = inset
    ipts = "%d,%d %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d" % (
        i + c2, i, w - i - c2, i, w - i, i + c2, w - i, h - i - c2, w - i - c2, h - i, i + c2, h - i, i, h - i - c2, i, i + c2)
    rivets = "".join('<circle cx="%d" cy="%d" r="2" fill="%s" opacity="0.8"/>' % (x, y, light)
                     for x, y in ((i + 6, i + 6), (w - i - 6, i + 6), (i + 6, h - i - 6), (w - i - 6, h - i - 6)))
    return ('<polygon points="%s" fill="%s"/><polygon points="%s" fill="%s"/>'
            '<rect x="%d" y="%d" width="%d" height="3" fill="%s" opacity="0.55"/>%s'
            % (pts, edge, ipts, fill, i + c2, i + 1, w - 2 * (i + c2), light, rivets))


def button(fill, edge, light):
    w, h = 96, 64
    return doc(w, h, plate(w, h, fill, edge, light, r=12, inset=5) +
               '<rect x="14" y="%d" width="%d" height="8" fill="#000" opacity="0.18"/>' % (h - 16, w - 28))


def bar(fill, edge):
    return doc(48, 20, '<rect x="0" y="0" width="48" height="20" rx="6" fill="%s"/>'
                       '<rect x="2" y="2" width="44" height="16" rx="5" fill="%s"/>'
                       '<rect x="4" y="4" width="40" height="4" rx="2" fill="#fff" opacity="0.25"/>' % (edge, fill))


def frame():
    w = h = 96
    return doc(w, h, '<rect x="2" y="2" width="92" height="92" rx="10" fill="none" stroke="%s" stroke-width="4"/>'
                     '<path d="M2 24 V12 A10 10 0 0 1 12 2 H24 M72 2 H84 A10 10 0 0 1 94 12 V24 M94 72 V84 A10 10 0 0 1 84 94 H72 '
                     'M24 94 H12 A10 10 0 0 1 2 84 V72" fill="none" stroke="%s" stroke-width="6"/>' % (SAND_D, GOLD))


# ---------------------------------------------------------------- icons

def coin(size=64):
    s = size / 64.0
    return doc(size, size, '<g transform="scale(%g)"><circle cx="32" cy="33" r="29" fill="%s"/>'
                           '<circle cx="32" cy="31" r="29" fill="%s"/><circle cx="32" cy="31" r="22" fill="%s"/>'
                           '<circle cx="32" cy="31" r="22" fill="none" stroke="%s" stroke-width="3"/>'
                           '<path d="M32 16 l4.4 9 9.8 1.4 -7.1 6.9 1.7 9.8 -8.8 -4.6 -8.8 4.6 1.7 -9.8 -7.1 -6.9 9.8 -1.4z" fill="%s"/>'
                           '<path d="M14 20 A22 22 0 0 1 30 9" stroke="#fff" stroke-width="3" fill="none" opacity="0.7"/></g>'
               % (s, GOLD_D, GOLD, GOLD_L, GOLD_D, GOLD_D))


def helmet():
    return doc(64, 64, '<path d="M6 42 C6 16 22 8 32 8 C42 8 58 16 58 42 Z" fill="%s"/>'
                       '<path d="M2 42 H62 V48 H2 Z" fill="%s"/>'
                       '<path d="M14 22 C20 14 28 13 32 13" stroke="%s" stroke-width="4" fill="none"/>'
                       '<path d="M12 36 H52" stroke="%s" stroke-width="2" stroke-dasharray="4 3"/>' % (OLIVE, OLIVE_D, OLIVE_L, OLIVE_D))


def armour():
    return doc(64, 64, '<path d="M14 6 L24 6 C26 12 38 12 40 6 L50 6 L58 18 L54 58 L10 58 L6 18 Z" fill="%s"/>'
                       '<rect x="16" y="26" width="32" height="10" rx="2" fill="%s"/>'
                       '<rect x="16" y="40" width="14" height="12" rx="2" fill="%s"/><rect x="34" y="40" width="14" height="12" rx="2" fill="%s"/>'
                       '<path d="M14 6 L24 6 C26 12 38 12 40 6 L50 6" stroke="%s" stroke-width="3" fill="none"/>'
               % (OLIVE, OLIVE_D, OLIVE_D, OLIVE_D, OLIVE_L))


def health():
    return doc(64, 64, '<rect x="4" y="4" width="56" height="56" rx="12" fill="%s"/><rect x="7" y="7" width="50" height="50" rx="10" fill="%s"/>'
                       '<path d="M25 14 H39 V25 H50 V39 H39 V50 H25 V39 H14 V25 H25 Z" fill="%s"/>' % (RED_D, WHITE, RED))


def key():
    return doc(64, 64, '<circle cx="20" cy="32" r="14" fill="%s"/><circle cx="20" cy="32" r="6" fill="%s"/>'
                       '<rect x="30" y="28" width="30" height="8" fill="%s"/><rect x="48" y="36" width="6" height="10" fill="%s"/>'
                       '<rect x="40" y="36" width="5" height="7" fill="%s"/>' % (GOLD, METAL_D, GOLD, GOLD, GOLD))


def lock():
    return doc(64, 64, '<path d="M18 28 V20 A14 14 0 0 1 46 20 V28" stroke="%s" stroke-width="7" fill="none"/>'
                       '<rect x="10" y="28" width="44" height="32" rx="6" fill="%s"/><rect x="10" y="28" width="44" height="6" rx="3" fill="%s"/>'
                       '<circle cx="32" cy="42" r="5" fill="%s"/><rect x="30" y="44" width="4" height="9" fill="%s"/>'
               % (METAL_L, GOLD, GOLD_L, INK, INK))


def video():
    return doc(64, 64, '<rect x="2" y="12" width="60" height="40" rx="9" fill="%s"/><rect x="5" y="15" width="54" height="34" rx="7" fill="%s"/>'
                       '<path d="M26 22 L42 32 L26 42 Z" fill="%s"/>' % (GREEN_D, GREEN, WHITE))


def bullet_hole():
    """A bullet hole punched in a plate: dark core, torn light rim, cracks."""
    return doc(64, 64, '<circle cx="32" cy="32" r="20" fill="%s" opacity="0.55"/>'
                       '<path d="M32 6 L35 24 M58 30 L40 33 M30 58 L31 40 M8 36 L24 32 M48 12 L37 26 M14 52 L26 38" '
                       'stroke="%s" stroke-width="2.5" opacity="0.8"/>'
                       '<circle cx="32" cy="32" r="11" fill="%s"/><circle cx="32" cy="32" r="11" fill="none" stroke="%s" '
                       'stroke-width="3"/><circle cx="29" cy="29" r="4" fill="#000"/>' % (METAL_D, SAND_D, INK, METAL_L))


def glow():
    return doc(64, 64, '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/>'
                       '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
                       '<circle cx="32" cy="32" r="32" fill="url(#g)"/>')


def switch(on):
    fill, edge, knob_x = (GREEN, GREEN_D, 62) if on else (METAL_L, METAL_D, 26)
    return doc(88, 48, '<rect x="0" y="0" width="88" height="48" rx="24" fill="%s"/><rect x="3" y="3" width="82" height="42" '
                       'rx="21" fill="%s"/><circle cx="%d" cy="24" r="17" fill="%s"/>' % (edge, fill, knob_x, WHITE))


def notice():
    return doc(32, 32, '<circle cx="16" cy="16" r="15" fill="%s"/><circle cx="16" cy="16" r="12" fill="%s"/>'
                       '<rect x="14" y="7" width="4" height="12" rx="2" fill="#fff"/><circle cx="16" cy="23.5" r="2.3" fill="#fff"/>' % (WHITE, RED))


def icon_setting():
    teeth = "".join('<rect x="28" y="2" width="8" height="14" rx="2" fill="%s" transform="rotate(%d 32 32)"/>' % (WHITE, a)
                    for a in range(0, 360, 45))
    return doc(64, 64, teeth + '<circle cx="32" cy="32" r="19" fill="%s"/><circle cx="32" cy="32" r="8" fill="%s"/>' % (WHITE, METAL))


def icon_back():
    return doc(64, 64, '<path d="M28 12 L8 32 L28 52 V40 H56 V24 H28 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (WHITE, METAL_D))


def icon_pause():
    return doc(64, 64, '<rect x="14" y="10" width="13" height="44" rx="3" fill="%s"/><rect x="37" y="10" width="13" height="44" rx="3" fill="%s"/>' % (WHITE, WHITE))


def crosshair(size, ring):
    c = size / 2
    r = c - 6
    body = '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="3"/>' % (c, c, r, WHITE) if ring else ""
    g = size * 0.14
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        body += '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="4"/>' % (
            c + dx * g, c + dy * g, c + dx * (r + 4), c + dy * (r + 4), WHITE)
    body += '<circle cx="%g" cy="%g" r="2.5" fill="%s"/>' % (c, c, RED)
    return doc(size, size, body)


def ring():
    return doc(96, 96, '<circle cx="48" cy="48" r="42" fill="none" stroke="%s" stroke-width="10"/>' % WHITE)


def arrow():
    return doc(48, 48, '<path d="M24 2 L46 40 L24 32 L2 40 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (RED, WHITE))


def boss_marker():
    return doc(48, 48, '<circle cx="24" cy="24" r="22" fill="%s"/><circle cx="24" cy="24" r="19" fill="%s"/>'
                       '<path d="M12 22 C12 12 36 12 36 22 V30 H31 V34 H17 V30 H12 Z" fill="%s"/>'
                       '<circle cx="19" cy="23" r="3.5" fill="%s"/><circle cx="29" cy="23" r="3.5" fill="%s"/>' % (GOLD, RED_D, WHITE, RED_D, RED_D))


def dot(fill):
    return doc(24, 24, '<circle cx="12" cy="12" r="10" fill="%s" stroke="%s" stroke-width="2"/>' % (fill, METAL_D))


def hit_info():
    return doc(128, 64, '<path d="M4 60 Q64 -10 124 60 Q64 18 4 60 Z" fill="%s" opacity="0.9"/>' % RED)


def headshot():
    return doc(192, 64, plate(192, 64, RED_D, INK, "#ff8a7a", r=14, inset=4) +
               '<circle cx="34" cy="32" r="14" fill="none" stroke="%s" stroke-width="4"/><circle cx="34" cy="32" r="4" fill="%s"/>' % (WHITE, WHITE))


def card():
    return doc(128, 160, plate(128, 160, OLIVE, OLIVE_D, OLIVE_L, r=16, inset=6) +
               '<path d="M64 40 l8 16 18 3 -13 12 3 18 -16 -8 -16 8 3 -18 -13 -12 18 -3z" fill="%s"/>' % GOLD)


def white():
    return doc(8, 8, '<rect width="8" height="8" fill="#fff"/>')


# ---------------------------------------------------------------- level themes (scene types)

THEMES = {  # sceneType -> (sky, far, near, accent)
    0: ("#6b7b8c", "#4d5a66", "#39424a", SAND),
    1: ("#e9b86a", "#c99a5a", "#a67b42", "#f6e2a8"),  # desert outpost
    2: ("#9fb6cf", "#dfe8f1", "#b9c7d6", WHITE),      # snow base
    3: ("#3b3658", "#2a2a40", "#1c1c2a", "#f29f4b"),  # harbour city at dusk
}


def theme(t):
    sky, far, near, accent = THEMES.get(t, THEMES[0])
    s = 96
    body = '<defs><clipPath id="c"><rect x="3" y="3" width="90" height="90" rx="12"/></clipPath></defs>'
    body += '<rect width="96" height="96" rx="14" fill="%s"/><g clip-path="url(#c)"><rect width="96" height="96" fill="%s"/>' % (METAL_D, sky)
    if t == 3:
        body += '<circle cx="70" cy="30" r="10" fill="%s"/>' % accent
        for i, (x, h) in enumerate(((6, 40), (20, 56), (34, 34), (48, 62), (62, 44), (76, 52))):
            body += '<rect x="%d" y="%d" width="13" height="%d" fill="%s"/>' % (x, 96 - h, h, far)
            body += '<rect x="%d" y="%d" width="3" height="3" fill="%s"/>' % (x + 4, 100 - h, accent)
        body += '<rect x="0" y="78" width="96" height="18" fill="%s"/>' % near
    elif t == 2:
        body += '<path d="M0 70 L24 34 L40 54 L58 24 L96 70 V96 H0Z" fill="%s"/>' % far
        body += '<path d="M24 34 L30 43 L20 42Z M58 24 L66 36 L52 36Z" fill="#fff"/>'
        body += '<path d="M0 80 Q48 66 96 80 V96 H0Z" fill="%s"/>' % near
    else:
        body += '<circle cx="72" cy="26" r="11" fill="#fff3c4"/>'
        body += '<path d="M0 68 Q30 52 56 64 T96 60 V96 H0Z" fill="%s"/>' % far
        body += '<path d="M0 82 Q40 70 96 84 V96 H0Z" fill="%s"/>' % near
        body += '<rect x="14" y="52" width="4" height="20" fill="%s"/><path d="M18 52 h12 l-3 4 3 4 h-12z" fill="%s"/>' % (METAL_D, RED)
    body += '</g><rect x="3" y="3" width="90" height="90" rx="12" fill="none" stroke="%s" stroke-width="3"/>' % SAND_D
    return doc(s, s, body)


# ---------------------------------------------------------------- role portraits

ROLES = {  # id -> (skin, uniform, headgear kind, headgear colour, extra)
    1: ("#e0b48a", OLIVE, "helmet", OLIVE_D, ""),           # rifleman
    2: ("#c98f5e", SAND, "cap", SAND_D, "scarf"),           # desert ranger
    3: ("#e8c3a0", "#dfe6ec", "hood", "#ffffff", "goggles"),  # arctic trooper
    4: ("#b77b52", OLIVE_D, "beret", RED_D, "moustache"),    # veteran sergeant
    5: ("#d8a67c", "#55633a", "boonie", "#5b6b3a", "paint"),  # recon scout
    6: ("#8d5a3b", METAL, "helmet", "#3c4349", "visor"),      # demolition expert
    7: ("#e5bc95", "#2b2f36", "cap", "#20252b", "headset"),  # urban commando
    8: ("#c7906a", "#4a4030", "helmet", "#54492f", "beard"),  # heavy gunner
    9: ("#dcae86", INK, "balaclava", "#16191c", "redglow"),  # special forces
    10: ("#dcae86", OLIVE, "helmet", OLIVE_D, ""),
}


def portrait(rid):
    skin, uniform, gear, gear_c, extra = ROLES[rid]
    b = '<defs><clipPath id="p"><rect x="3" y="3" width="90" height="90" rx="14"/></clipPath></defs>'
    b += '<rect width="96" height="96" rx="16" fill="%s"/><g clip-path="url(#p)">' % METAL_D
    b += '<rect width="96" height="96" fill="%s"/>' % ("#4a2020" if extra == "redglow" else "#3c4a52")
    b += '<path d="M8 96 C10 72 26 66 48 66 C70 66 86 72 88 96Z" fill="%s"/>' % uniform
    b += '<path d="M40 66 L48 78 L56 66Z" fill="%s"/>' % skin
    b += '<rect x="40" y="54" width="16" height="14" fill="%s"/>' % skin
    b += '<ellipse cx="48" cy="42" rx="18" ry="21" fill="%s"/>' % skin
    b += '<circle cx="41" cy="42" r="2.2" fill="%s"/><circle cx="55" cy="42" r="2.2" fill="%s"/>' % (INK, INK)
    b += '<path d="M42 53 Q48 56 54 53" stroke="%s" stroke-width="2" fill="none"/>' % "#6b3a2a"
    if extra == "moustache":
        b += '<path d="M40 51 Q48 46 56 51 Q48 49 40 51Z" fill="#3a2a1a"/>'
    if extra == "beard":
        b += '<path d="M30 44 Q32 66 48 66 Q64 66 66 44 Q60 58 48 58 Q36 58 30 44Z" fill="#3a2a1a"/>'
    if extra == "paint":
        b += '<path d="M32 40 L64 46 L64 49 L32 43Z" fill="#2f3a1c" opacity="0.8"/>'
    if extra == "scarf":
        b += '<path d="M30 60 Q48 72 66 60 L70 70 Q48 82 26 70Z" fill="%s"/>' % "#b8563a"
    if gear == "helmet":
        b += '<path d="M27 40 C27 16 69 16 69 40 L73 42 H23Z" fill="%s"/>' % gear_c
        b += '<path d="M32 28 C38 20 52 19 60 24" stroke="#fff" stroke-width="2" opacity="0.25" fill="none"/>'
    elif gear == "cap":
        b += '<path d="M29 34 C29 18 67 18 67 34Z" fill="%s"/><path d="M44 33 H76 L72 38 H44Z" fill="%s"/>' % (gear_c, gear_c)
    elif gear == "beret":
        b += '<path d="M28 33 C26 20 58 14 70 26 L66 33Z" fill="%s"/><circle cx="36" cy="28" r="3" fill="%s"/>' % (gear_c, GOLD)
    elif gear == "boonie":
        b += '<ellipse cx="48" cy="30" rx="30" ry="6" fill="%s"/><path d="M32 30 C32 16 64 16 64 30Z" fill="%s"/>' % (gear_c, gear_c)
    elif gear == "hood":
        b += '<path d="M26 60 C20 20 76 20 70 60 C66 40 30 40 26 60Z" fill="%s"/>' % gear_c
        b += '<path d="M27 34 C27 20 69 20 69 34" stroke="#c9d4de" stroke-width="6" fill="none"/>'
    elif gear == "balaclava":
        b += '<path d="M29 46 C26 14 70 14 67 46 C67 64 29 64 29 46Z" fill="%s"/>' % gear_c
        b += '<rect x="34" y="37" width="28" height="10" rx="4" fill="%s"/>' % skin
        b += '<circle cx="41" cy="42" r="2.2" fill="%s"/><circle cx="55" cy="42" r="2.2" fill="%s"/>' % (RED, RED)
    if extra == "goggles":
        b += '<rect x="32" y="34" width="32" height="12" rx="6" fill="#2a6f8f" stroke="%s" stroke-width="2"/>' % METAL_D
    if extra == "visor":
        b += '<rect x="30" y="36" width="36" height="9" rx="3" fill="#1f2a30" opacity="0.85"/>'
    if extra == "headset":
        b += '<rect x="26" y="38" width="6" height="12" rx="2" fill="%s"/><path d="M29 50 Q34 58 42 56" stroke="%s" stroke-width="2" fill="none"/>' % (METAL_L, METAL_L)
    b += '</g><rect x="3" y="3" width="90" height="90" rx="14" fill="none" stroke="%s" stroke-width="3"/>' % SAND_D
    return doc(96, 96, b)


# ---------------------------------------------------------------- gun silhouettes

def rect(x, y, w, h, fill, rx=1):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' % (x, y, w, h, rx, fill)


def gun(kind, fill=METAL, detail=METAL_L):
    """A side-on silhouette drawn from parts on a 160 x 64 board, muzzle to the right."""
    p = []
    E = INK
    if kind == "pistol":
        p += [rect(44, 18, 64, 14, fill, 2), rect(108, 21, 8, 7, E), rect(50, 30, 18, 26, fill, 3),
              rect(66, 32, 12, 8, E, 3), rect(48, 16, 56, 3, detail)]
    elif kind in ("rifle", "carbine", "battle"):
        body = 68 if kind != "carbine" else 62
        p += [rect(8, 22, 34, 12, fill, 3), rect(8, 30, 14, 12, fill, 2), rect(40, 20, body, 14, fill, 2),
              rect(40 + body, 24, 42 if kind != "carbine" else 40, 5, fill), rect(148, 22, 8, 9, E),
              rect(70, 32, 12, 22, E, 2), rect(56, 32, 10, 16, fill, 3), rect(56, 14, 30, 6, E)]
        if kind == "battle":
            p += [rect(90, 31, 30, 6, detail)]
    elif kind in ("smg", "vector", "twin"):
        p += [rect(20, 22, 26, 10, fill, 3), rect(44, 18, 56, 18, fill, 3), rect(100, 23, 24, 6, fill),
              rect(124, 22, 8, 8, E), rect(62, 34, 10, 24, E, 2), rect(50, 34, 10, 14, fill, 3), rect(56, 14, 28, 5, E)]
        if kind == "vector":
            p += [rect(76, 34, 16, 10, fill, 4)]
        if kind == "twin":
            p = [rect(28, 16, 50, 12, fill, 2), rect(78, 19, 12, 6, E), rect(36, 26, 12, 24, fill, 3),
                 rect(80, 34, 50, 12, fill, 2), rect(130, 37, 12, 6, E), rect(88, 44, 12, 18, fill, 3)]
    elif kind in ("lmg", "hmg", "pkp"):
        p += [rect(6, 24, 30, 12, fill, 3), rect(34, 18, 70, 18, fill, 2), rect(104, 24, 48, 6, fill),
              rect(150, 22, 8, 10, E), rect(60, 34, 30, 18, E, 4), rect(46, 34, 10, 14, fill, 3),
              rect(118, 30, 3, 20, detail), rect(112, 48, 16, 3, detail), rect(40, 12, 40, 6, E)]
        if kind == "hmg":
            p += [rect(104, 20, 48, 14, fill, 2), rect(14, 16, 12, 24, E, 3)]
    elif kind == "gatling":
        p += [rect(20, 18, 60, 26, fill, 5), rect(80, 20, 70, 5, fill), rect(80, 27, 70, 5, detail),
              rect(80, 34, 70, 5, fill), rect(146, 18, 8, 24, E, 2), rect(36, 42, 24, 16, E, 3), rect(8, 22, 14, 16, fill, 3)]
    elif kind == "shotgun":
        p += [rect(6, 22, 40, 13, fill, 4), rect(44, 20, 48, 14, fill, 2), rect(92, 22, 60, 6, fill),
              rect(92, 30, 46, 6, detail, 2), rect(150, 21, 6, 8, E), rect(56, 32, 10, 16, fill, 3)]
    elif kind in ("marksman", "sniper", "rail"):
        p += [rect(4, 24, 40, 12, fill, 3), rect(4, 32, 16, 12, fill, 2), rect(42, 22, 54, 12, fill, 2),
              rect(96, 25, 58, 4, fill), rect(152, 23, 6, 8, E), rect(64, 32, 10, 16, E, 2), rect(52, 32, 8, 14, fill, 3),
              rect(50, 10, 40, 9, E, 4), rect(56, 18, 4, 5, E), rect(80, 18, 4, 5, E)]
        if kind == "rail":
            p += [rect(96, 22, 56, 10, detail, 2), rect(100, 24, 48, 2, "#7fd6ff")]
    elif kind in ("launcher", "incendiary"):
        p += [rect(10, 22, 36, 14, fill, 4), rect(44, 16, 70, 24, fill, 5), rect(112, 18, 30, 20, detail, 4),
              rect(62, 38, 12, 18, E, 2), rect(54, 8, 30, 8, E, 3)]
        if kind == "incendiary":
            p += [rect(118, 22, 18, 12, "#d8542a", 3)]
    elif kind == "rpg":
        p += [rect(6, 26, 120, 12, fill, 4), rect(124, 18, 16, 28, fill, 3), rect(140, 24, 16, 16, detail, 8),
              rect(44, 36, 10, 18, E, 2), rect(70, 36, 10, 14, E, 2), rect(50, 14, 22, 12, E, 3)]
    elif kind == "grenade":
        p += ['<ellipse cx="80" cy="38" rx="20" ry="22" fill="%s"/>' % fill, rect(72, 10, 16, 10, E, 2),
              rect(86, 14, 18, 5, detail, 2), '<circle cx="66" cy="14" r="6" fill="none" stroke="%s" stroke-width="3"/>' % detail,
              rect(62, 30, 36, 2, E), rect(62, 42, 36, 2, E), rect(79, 18, 2, 40, E)]
    elif kind in ("mounted", "cannon", "heavy"):
        p += [rect(30, 26, 60, 18, fill, 3), rect(90, 28, 56, 8 if kind != "cannon" else 12, fill),
              rect(144, 26, 10, 12 if kind != "cannon" else 16, E), rect(48, 44, 22, 14, E, 2),
              rect(22, 22, 10, 26, detail, 3), rect(40, 18, 40, 8, E, 2)]
        if kind == "heavy":
            p += [rect(90, 38, 56, 6, detail)]
    else:
        p += [rect(20, 24, 120, 16, fill, 4)]
    # Outline drawn first (a fattened copy) so the silhouette reads on any panel.
    inner = "".join(p)
    return doc(160, 64, '<g transform="translate(0 0)" stroke="%s" stroke-width="4" stroke-linejoin="round">%s</g>%s'
               % (WHITE, inner, inner))


GUNS = {  # gun id (every Gun row) -> silhouette kind
    101: "rifle", 102: "smg", 103: "pistol", 201: "battle", 202: "vector", 203: "lmg",
    301: "carbine", 302: "twin", 303: "rail", 304: "launcher", 305: "incendiary", 401: "sniper",
    501: "hmg", 502: "pkp", 503: "gatling", 601: "shotgun", 701: "rpg", 801: "grenade",
    901: "mounted", 902: "cannon", 903: "heavy",
}


def small_bullet(fill):
    return doc(32, 32, '<path d="M12 30 V12 C12 5 16 2 16 2 C16 2 20 5 20 12 V30Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                       '<rect x="11" y="24" width="10" height="6" fill="%s"/>' % (fill, INK, GOLD_D))


def start_background():
    w, h = 360, 640
    b = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#23303a"/>'
         '<stop offset="0.55" stop-color="#7c6a4a"/><stop offset="0.7" stop-color="#d9a55a"/><stop offset="1" stop-color="#3a2f22"/></linearGradient></defs>')
    b += '<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)
    b += '<circle cx="250" cy="400" r="46" fill="#f3c46e" opacity="0.85"/>'
    b += '<path d="M0 430 L40 400 L70 420 L120 370 L160 410 L210 380 L260 420 L300 390 L360 425 V640 H0Z" fill="#4a3f2c"/>'
    b += '<path d="M0 470 Q90 440 180 465 T360 455 V640 H0Z" fill="#2f281d"/>'
    # A watch tower and sandbags in silhouette.
    b += '<path d="M60 470 L72 380 H104 L116 470Z" fill="#1e1a14"/><rect x="64" y="368" width="48" height="14" fill="#1e1a14"/>'
    b += '<path d="M68 368 L88 350 L108 368Z" fill="#1e1a14"/><path d="M74 400 L102 440 M102 400 L74 440" stroke="#3a2f22" stroke-width="3"/>'
    for i in range(7):
        b += '<ellipse cx="%d" cy="520" rx="26" ry="12" fill="#241e16"/>' % (170 + i * 30)
    for i in range(6):
        b += '<ellipse cx="%d" cy="500" rx="26" ry="12" fill="#2b241a"/>' % (185 + i * 30)
    b += '<path d="M0 560 Q180 530 360 560 V640 H0Z" fill="#17130e"/>'
    # Searchlight beams from the tower and a few stars give the title area some depth.
    b += '<path d="M88 362 L10 120 L70 110Z" fill="#fff6d8" opacity="0.10"/>'
    b += '<path d="M88 362 L250 90 L300 120Z" fill="#fff6d8" opacity="0.08"/>'
    for x, y in ((30, 40), (120, 24), (210, 60), (300, 30), (340, 110), (160, 140), (60, 190), (280, 200)):
        b += '<circle cx="%d" cy="%d" r="1.4" fill="#fff" opacity="0.6"/>' % (x, y)
    return doc(w, h, b)


def title_plate():
    w, h = 128, 48
    return doc(w, h, '<path d="M12 0 H116 L128 24 L116 48 H12 L0 24Z" fill="%s"/><path d="M16 4 H112 L122 24 L112 44 H16 L6 24Z" fill="%s"/>'
                     '<rect x="16" y="6" width="96" height="3" fill="#fff" opacity="0.3"/>' % (INK, OLIVE))


def atlases():
    game = [
        ("white", white(), 0),
        ("panel", doc(64, 64, plate(64, 64, "#263026", INK, OLIVE_L, r=10, inset=4)), 18),
        # The plain button is light steel so a tint gives it any colour; the others come coloured.
        ("button", button("#dfe2dc", "#7d847c", "#ffffff"), 22),
        ("button_olive", button(OLIVE, OLIVE_D, OLIVE_L), 22),
        ("button_green", button(GREEN, GREEN_D, "#b6e68f"), 22),
        ("button_gray", button(METAL_L, METAL_D, "#9aa4ab"), 22),
        ("button_yellow", button(GOLD, GOLD_D, GOLD_L), 22),
        ("button_red", button(RED, RED_D, "#ff9a8f"), 22),
        ("bar_bg", bar(METAL_D, INK), 7),
        ("bar_fill", bar(GOLD, GOLD_D), 7),
        ("bar_hp", bar(RED, RED_D), 7),
        ("frame", frame(), 24),
        ("title_bg", title_plate(), 18),
        ("win_coin", coin(64), 0),
        ("game_helmet_s", helmet(), 0),
        ("game_armor_s", armour(), 0),
        ("icon_health", health(), 0),
        ("icon_lock", lock(), 0),
        ("icon_notice", notice(), 0),
        ("shop_yuan0", dot("#6b7278"), 0),
        ("shop_yuan1", dot(WHITE), 0),
        ("level_dot", dot(WHITE), 0),
        ("UI_jindu_boss_01", dot(METAL_L), 0),
        ("UI_jindu_boss_02", boss_marker(), 0),
        ("aim", crosshair(96, False), 0),
        ("aim_sp", crosshair(128, True), 0),
        ("ring", ring(), 0),
        ("arrow", arrow(), 0),
        ("key", key(), 0),
        ("card", card(), 30),
        ("icon_pause", icon_pause(), 0),
        ("icon_setting", icon_setting(), 0),
        ("icon_back", icon_back(), 0),
        ("icon_video", video(), 0),
        ("hit_info", hit_info(), 0),
        ("headshot", headshot(), 20),
        ("bullet_hole", bullet_hole(), 0),
        ("glow", glow(), 0),
        ("switch_on", switch(True), 0),
        ("switch_off", switch(False), 0),
    ]
    game += [("UI_zhuti_0%d" % t, theme(t), 0) for t in range(10)]
    game += [("shop_icon_ren%d" % i, portrait(i), 0) for i in range(1, 11)]
    new = [("gun%d_s" % gid, gun(kind), 0) for gid, kind in sorted(GUNS.items())]
    # The win dialog's picture when the next reward gun is owned already (coins instead).
    new += [("reward_coins", coin(96), 0)]
    # The sheet of the rich-text "<sprite=N>" tags: the order is the index.
    icons = [("bullet", small_bullet(GOLD), 0), ("bullet_supply", small_bullet(RED), 0), ("coin", coin(32), 0)]
    menu = [("start_bg", start_background(), 0)]
    return {"game": (512, game), "new": (512, new), "icons": (128, icons), "menu": (512, menu),
            "shop": (512, shop_art.sprites())}


SIZE_RE = re.compile(r'<svg[^>]*width="(\d+)" height="(\d+)"')
PAD = 2


def source(atlas, name, drawn):
    over = os.path.join(OVERRIDE, atlas, name + ".svg")
    if os.path.exists(over):
        with open(over) as f:
            return f.read()
    return drawn


def pack(items, width):
    x = y = row = 0
    out = []
    for name, svg, border in items:
        w, h = (int(v) for v in SIZE_RE.search(svg).groups())
        if x + w + PAD > width:
            x, y, row = 0, y + row + PAD, 0
        out.append((name, svg, border, x, y, w, h))
        x += w + PAD
        row = max(row, h)
    height = 1
    while height < y + row:
        height *= 2
    return out, height


# Plain fills stretched over the whole screen (the dialogs' dim layer) would fade out over
# their last half texel, where the filter reaches the transparent gap next to them: at 8 px
# stretched to a phone's width that is a visible light strip along the edge. Their sprite is
# the middle of the block, so every sample stays inside the fill.
SOLID_FILLS = {"white"}


def sprite_rect(name, x, y, w, h):
    if name in SOLID_FILLS:
        return [x + 2, y + 2, w - 4, h - 4]
    return [x, y, w, h]


def inner(svg):
    return svg[svg.index(">") + 1: svg.rindex("</svg>")]


def build(name, width, items):
    srcdir = os.path.join(SRC, name)
    os.makedirs(srcdir, exist_ok=True)
    items = [(n, source(name, n, s), b) for n, s, b in items]
    for n, s, _ in items:
        with open(os.path.join(srcdir, n + ".svg"), "w") as f:
            f.write(s)
    placed, height = pack(items, width)
    parts = []
    for n, s, _, x, y, w, h in placed:
        vb = re.search(r'viewBox="([^"]+)"', s).group(1)
        # Ids are made unique per sprite, since the sprites share one document.
        body = re.sub(r'(id="|url\(#)([A-Za-z0-9_]+)', lambda m: m.group(1) + n + "_" + m.group(2), inner(s))
        parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%s">%s</svg>' % (x, y, w, h, vb, body))
    sheet = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (width, height, "".join(parts))
    png = os.path.join(OUT, name + ".png")
    subprocess.run(["rsvg-convert", "--format=png", "-o", png], input=sheet.encode(), check=True)
    index = {"name": name, "image": name + ".png", "width": width, "height": height,
             "sprites": [{"name": n, "rect": sprite_rect(n, x, y, w, h), "border": [b, b, b, b]}
                         for n, _, b, x, y, w, h in placed]}
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(index, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (width, items) in atlases().items():
        build(name, width, items)
    return 0


if __name__ == "__main__":
    sys.exit(main())
