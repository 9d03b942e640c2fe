#!/usr/bin/env python3
"""Generates the placeholder sprite atlases shipped under resources/UI/Atlas/.

Each atlas is a PNG plus a JSON index (the format engine/ui/SpriteAtlas.h reads). Sprites are
simple flat shapes in a colour derived from their name, so every icon the menus ask for
exists and is told apart on screen until real art replaces it. Only the standard library is
used (PNG through zlib). The output is deterministic; run it again after editing ATLASES:

    python3 tools/atlas/make_atlas.py [--out resources/UI/Atlas]
"""

import argparse
import hashlib
import json
import os
import struct
import zlib

# name -> list of (sprite name, width, height, shape, border). Shapes: "rect", "circle",
# "panel" (a framed rectangle, nine-sliced with the given border), "ring".
def _game_sprites():
    s = [
        ("white", 8, 8, "white", 0),
        ("panel", 64, 64, "panel", 16),
        ("button", 64, 64, "panel", 20),
        ("button_green", 64, 64, "panel", 20),
        ("button_gray", 64, 64, "panel", 20),
        ("button_yellow", 64, 64, "panel", 20),
        ("bar_bg", 32, 16, "panel", 6),
        ("bar_fill", 32, 16, "panel", 6),
        ("win_coin", 64, 64, "circle", 0),
        ("game_helmet_s", 48, 48, "circle", 0),
        ("game_armor_s", 48, 48, "rect", 0),
        ("shop_yuan0", 24, 24, "circle", 0),
        ("shop_yuan1", 24, 24, "circle", 0),
        ("UI_jindu_boss_02", 48, 48, "circle", 0),
        ("aim", 96, 96, "ring", 0),
        ("aim_sp", 128, 128, "ring", 0),
        ("ring", 96, 96, "ring", 0),
        ("arrow", 48, 48, "rect", 0),
        ("key", 48, 48, "rect", 0),
        ("card", 128, 160, "panel", 24),
        ("icon_pause", 64, 64, "rect", 0),
        ("icon_setting", 64, 64, "circle", 0),
        ("icon_back", 64, 64, "rect", 0),
        ("icon_video", 64, 64, "rect", 0),
        ("hit_info", 128, 64, "rect", 0),
        ("headshot", 192, 64, "panel", 16),
    ]
    s += [("UI_zhuti_0%d" % i, 96, 96, "rect", 0) for i in range(10)]
    s += [("shop_icon_ren%d" % i, 96, 96, "circle", 0) for i in range(1, 11)]
    return s


def _gun_ids():
    ids = []
    for base, count in ((100, 12), (200, 6), (300, 12), (400, 6), (500, 6), (600, 6), (700, 6), (800, 6), (900, 6)):
        ids += [base + i for i in range(count)]
    return ids


ATLASES = {
    "game": _game_sprites(),
    "new": [("gun%d_s" % i, 128, 64, "rect", 0) for i in _gun_ids()],
    # The sheet of the rich-text "<sprite=N>" tags: the order is the index.
    "icons": [("bullet", 32, 32, "rect", 0), ("bullet_supply", 32, 32, "rect", 0), ("coin", 32, 32, "circle", 0)],
}

PAD = 2  # transparent pixels between sprites


# A few sprites read better in their real colour.
COLOURS = {"win_coin": (250, 200, 40), "coin": (250, 200, 40), "shop_yuan1": (250, 250, 250), "shop_yuan0": (120, 120, 120)}


def colour_of(name):
    if name in COLOURS:
        return COLOURS[name]
    h = hashlib.sha1(name.encode()).digest()
    # Keep the colours bright enough to read against a dark background.
    return tuple(96 + (b % 160) for b in h[:3])


def shape_pixel(shape, x, y, w, h, rgb, border):
    """RGBA of one pixel of a sprite (origin top-left)."""
    r, g, b = rgb
    dark = (r * 3 // 5, g * 3 // 5, b * 3 // 5, 255)
    if shape == "white":
        return (255, 255, 255, 255)
    if shape in ("circle", "ring"):
        cx, cy = (w - 1) / 2.0, (h - 1) / 2.0
        d = (((x - cx) / (w / 2.0)) ** 2 + ((y - cy) / (h / 2.0)) ** 2) ** 0.5
        if d > 1.0:
            return (0, 0, 0, 0)
        if shape == "ring":
            return (r, g, b, 255) if d > 0.78 else (0, 0, 0, 0)
        return dark if d > 0.85 else (r, g, b, 255)
    edge = max(2, border // 4) if shape == "panel" else 3
    if x < edge or y < edge or x >= w - edge or y >= h - edge:
        return dark
    return (r, g, b, 255)


def pack(sprites, width):
    """Shelf packing, tallest first; returns {name: (x, y)} and the used height."""
    order = sorted(sprites, key=lambda s: (-s[2], s[0]))
    x = y = shelf = 0
    places = {}
    for name, w, h, _, _ in order:
        if x + w + PAD > width:
            x, y, shelf = 0, y + shelf + PAD, 0
        places[name] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    return places, y + shelf


def png_bytes(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def build(name, sprites, out_dir):
    width = 512
    places, used = pack(sprites, width)
    height = 64
    while height < used:
        height *= 2
    pixels = [[0] * (width * 4) for _ in range(height)]
    index = []
    for sprite_name, w, h, shape, border in sprites:
        px, py = places[sprite_name]
        rgb = colour_of(sprite_name)
        for y in range(h):
            row = pixels[py + y]
            for x in range(w):
                row[(px + x) * 4:(px + x) * 4 + 4] = shape_pixel(shape, x, y, w, h, rgb, border)
        entry = {"name": sprite_name, "rect": [px, py, w, h]}
        if border:
            entry["border"] = [border, border, border, border]
        index.append(entry)
    with open(os.path.join(out_dir, name + ".png"), "wb") as f:
        f.write(png_bytes(width, height, pixels))
    doc = {"name": name, "image": name + ".png", "width": width, "height": height, "sprites": index}
    with open(os.path.join(out_dir, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources", "UI", "Atlas"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, sprites in ATLASES.items():
        build(name, sprites, args.out)
        print("%s: %d sprites" % (name, len(sprites)))


if __name__ == "__main__":
    main()
