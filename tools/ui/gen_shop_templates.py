#!/usr/bin/env python3
"""Writes the shop's templates: UI/Stage/ShopStage, the 3-D stage the shop camera frames, and
UI/Menu/ShopMenu: the preview window, the three tabs with
their paged lists of items, the page dots and arrows, the three buttons under the list and
the input blocker of the random unlock.

Same units and helpers as tools/ui/gen_ui_templates.py (720 x 1280 portrait reference); the
page sizes follow the shop slots of the Player and Gun tables (3 characters a page, 6 guns a
page). References are paths from the menu's root. Deterministic; run after editing:

    python3 tools/ui/gen_shop_templates.py
"""

import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import (GOLD, SAND, WHITE, button, fades, image, label, node, rect,  # noqa: E402
                              stretch, text, write)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "resources", "data")

PAGE_W, PAGE_H = 660, 330
DARK = [0.16, 0.19, 0.15, 1]
TAB_NAMES = ["SOLDIERS", "RIFLES", "HEAVY"]


def rows(name):
    with open(os.path.join(DATA, name + ".csv")) as f:
        r = list(csv.reader(f))
    head = r[0]
    return [dict(zip(head, line)) for line in r[3:] if line]


def pages_of(items):
    """{page number: number of items} from (shopTag, shopTagSort) pairs."""
    out = {}
    for tag, sort in items:
        out[tag] = max(out.get(tag, 0), sort)
    return out


def grid_pages():
    roles = pages_of((int(p["shopTag"]), int(p["shopTagSort"])) for p in rows("Player"))
    guns = pages_of((int(g["shopTag"]), int(g["shopTagSort"])) for g in rows("Gun") if int(g["shopTag"]) > 0)
    base = [guns.get(1, 0)]
    level = [guns[t] for t in sorted(guns) if t >= 2]
    return [[roles[t] for t in sorted(roles)], base, level]


def gun_ids():
    return [int(g["id"]) for g in rows("Gun") if int(g["shopTag"]) > 0]


def caption(t, size, color=WHITE):
    return node("caption", stretch(), [text(t, size, color, "display")])


def select_frame():
    return node("select", stretch(-6), [image("frame", sliced=True, color=GOLD)], active=False)


def role_item(path, i):
    """A character: owned (tap to equip), or locked (won by the random button)."""
    x = -215 + 215 * i
    owned = node("button", stretch(), [image("shop_item", atlas="shop", sliced=True, touch=True), {"type": "Button",
                                                                                  "onClick": ["ClickAction"]},
                                       {"type": "ShopPress"}],
                 [node("icon", rect(pos=(0, 10), size=(180, 240)), [image("shop_icon_ren1")])])
    locked = node("unlock", stretch(), [image("shop_item_locked", atlas="shop", sliced=True)],
                  [node("icon", rect(pos=(0, 10), size=(180, 240)), [image("shop_icon_ren1", color=[0.2, 0.2, 0.2, 1])]),
                   node("lock", rect(pos=(0, 0), size=(90, 90)), [image("icon_lock")])], active=False)
    comp = {"type": "ShopItem", "Type": 0, "selectObj": path + "/button/select", "buttonObj": path + "/button",
            "buttonImage": path + "/button/icon", "unlockObj": path + "/unlock", "unlockImage": path + "/unlock/icon"}
    owned["children"].append(select_frame())
    return node("item%d" % i, rect(pos=(x, 0), size=(200, 300)), [comp], [owned, locked])


def upgrade_panel(path):
    """The level gun's bullets, next gain and price; plain buttons for the gun on the stage,
    'New' ones (olive) for the others."""
    def buy(name, sprite, price_name, method):
        return node(name, rect((0.5, 0), pos=(30, 22), size=(130, 40)),
                    [image(sprite, sliced=True, touch=True), {"type": "Button", "onClick": [method]},
                     {"type": "ShopPress"}],
                    [node("coin", rect((0, 0.5), pos=(20, 0), size=(30, 30)), [image("win_coin")]),
                     node(price_name, rect((0, 0), (1, 1), pos=(16, 0), size=(-36, 0)), [text("0", 26, WHITE,
                                                                                             "display")])],
                    active=False)

    def video(name, sprite):
        return node(name, rect((0.5, 0), pos=(30, 22), size=(130, 40)),
                    [image(sprite, sliced=True, touch=True), {"type": "Button", "onClick": ["AdAction"]}],
                    [node("icon", rect(size=(36, 30)), [image("icon_video")])], active=False)

    kids = [node("labelBullet", rect((0, 0), pos=(50, 22), size=(90, 40)), [text("0<sprite=0>", 26, SAND, "display")],
                 active=False),
            node("labelInfo", rect((0.5, 0), pos=(30, 22), size=(140, 40)), [text("MAX LEVEL", 24, GOLD, "display")],
                 active=False),
            node("bulletUpgrade", rect((0.5, 1), pos=(60, -20), size=(70, 30)), [],
                 [node("labelBulletUpgrade", stretch(), [text("+0", 26, [0.55, 0.95, 0.4, 1], "display")])],
                 active=False),
            buy("buttonUpgrade", "button_yellow", "labelPrice", "UpgadeAction"),
            buy("buttonNoMoney", "button_gray", "labelNoMoneyPrice", "UpgadeAction"),
            video("buttonAd", "button_green"),
            buy("buttonUpgradeNew", "button_olive", "labelPriceNew", "UpgadeAction"),
            buy("buttonNoMoneyNew", "button_gray", "labelNoMoneyPriceNew", "UpgadeAction"),
            video("buttonAdNew", "button_olive"),
            node("fxObj", stretch(), [image("white", color=[1, 0.9, 0.4, 0.35])], active=False)]
    p = path + "/upgrade/"
    comp = {"type": "GunUpgradeItem", "labelBullet": p + "labelBullet", "labelInfo": p + "labelInfo",
            "bulletUpgrade": p + "bulletUpgrade", "labelBulletUpgrade": p + "bulletUpgrade/labelBulletUpgrade",
            "fxObj": p + "fxObj"}
    for b in ("buttonUpgrade", "buttonNoMoney", "buttonUpgradeNew", "buttonNoMoneyNew"):
        comp[b] = p + b
    comp["labelPrice"] = p + "buttonUpgrade/labelPrice"
    comp["labelNoMoneyPrice"] = p + "buttonNoMoney/labelNoMoneyPrice"
    comp["labelPriceNew"] = p + "buttonUpgradeNew/labelPriceNew"
    comp["labelNoMoneyPriceNew"] = p + "buttonNoMoneyNew/labelNoMoneyPriceNew"
    comp["buttonAd"] = p + "buttonAd"
    comp["buttonAdNew"] = p + "buttonAdNew"
    return node("upgrade", stretch(), [comp], kids)


def gun_item(path, i, kind):
    """A gun: owned (tap to show, base guns also equip), unlockable by video, or locked with
    the level that gives it."""
    x, y = -215 + 215 * (i % 3), 82 - 164 * (i // 3)
    icon = lambda col=None: node("icon", rect((0.5, 1), pos=(0, -50), size=(170, 68)), [image("gun101_s", atlas="new",
                                                                                             color=col)])
    owned = node("button", stretch(), [image("shop_item", atlas="shop", sliced=True, touch=True), {"type": "Button",
                                                                                  "onClick": ["ClickAction"]},
                                       {"type": "ShopPress"}], [icon(), select_frame()])
    ad = node("ad", stretch(), [image("shop_item_video", atlas="shop", sliced=True, touch=True),
                                {"type": "Button", "onClick": ["AdAction"]}, {"type": "ShopPress"}],
              [icon(), node("video", rect((0.5, 0), pos=(0, 26), size=(48, 40)), [image("icon_video")])], active=False)
    locked = node("unlock", stretch(), [image("shop_item_locked", atlas="shop", sliced=True, touch=True),
                                        {"type": "Button", "onClick": ["ClickAction"]}],
                  [icon([0.15, 0.15, 0.15, 1]),
                   node("lock", rect((0, 1), pos=(26, -26), size=(40, 40)), [image("icon_lock")]),
                   node("labelInfo", rect((0.5, 0), pos=(0, 24), size=(196, 36)),
                        [text("Unlock as play", 20, SAND, "display")])], active=False)
    kids = [owned, ad, locked,
            node("equip", rect((1, 1), pos=(-22, -22), size=(34, 34)), [image("icon_notice", color=[0.5, 1, 0.4, 1])],
                 active=False)]
    comp = {"type": "ShopItem", "Type": kind, "selectObj": path + "/button/select", "equipObj": path + "/equip",
            "buttonObj": path + "/button", "buttonImage": path + "/button/icon", "unlockObj": path + "/unlock",
            "unlockImage": path + "/unlock/icon", "labelInfo": path + "/unlock/labelInfo", "buttonAd": path + "/ad",
            "adImage": path + "/ad/icon"}
    if kind == 2:
        kids.append(upgrade_panel(path))
        comp["upgradeItem"] = path + "/upgrade"
    return node("item%d" % i, rect(pos=(x, y), size=(205, 156)), [comp], kids)


def tab_list(t, counts):
    base = "lists/list%d" % t
    pages = []
    for p, n in enumerate(counts):
        path = base + "/grid/page%d" % p
        items = [role_item(path + "/item%d" % i, i) if t == 0 else gun_item(path + "/item%d" % i, i, t)
                 for i in range(n)]
        pages.append(node("page%d" % p, rect((0, 0.5), pos=(PAGE_W * p + PAGE_W / 2, 0), size=(PAGE_W, PAGE_H)),
                          [{"type": "GroupItem", "index": p, "shopArry": [path + "/item%d" % i for i in range(n)]}],
                          items))
    grid = node("grid", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                         "anchoredPosition": [0, 0], "sizeDelta": [PAGE_W * len(counts), 0]}, [], pages)
    return node("list%d" % t, rect((0.5, 0), pos=(0, 430), size=(PAGE_W, PAGE_H)),
                [image("white", color=[0, 0, 0, 0.01], touch=True), {"type": "RectMask2D"},
                 {"type": "ScrollRect", "horizontal": True, "vertical": False, "content": base + "/grid",
                  "viewport": base},
                 {"type": "UICenterOnChild", "UIGrid": base + "/grid"}], [grid], active=t == 0)


def dots(t, n):
    kids = [node("point%d" % i, rect(pos=(36 * i - 18 * (n - 1), 0), size=(22, 22)),
                 [image("shop_yuan1" if i == 0 else "shop_yuan0")]) for i in range(n)]
    return node("points%d" % t, rect((0.5, 0), pos=(0, 240), size=(300, 30)), [], kids, active=t == 0)


def tab_button(t):
    x = -220 + 220 * t
    on = node("on", stretch(), [image("button_yellow", sliced=True)], [caption(TAB_NAMES[t], 40)], active=t == 0)
    off = node("off", stretch(), [image("button_gray", sliced=True)], [caption(TAB_NAMES[t], 40, SAND)],
               active=t != 0)
    return node("tab%d" % t, rect((0.5, 0), pos=(x, 650), size=(205, 80)),
                [image("white", color=[0, 0, 0, 0], touch=True), {"type": "Button", "onClick": ["Tab%dClick" % t]},
                 {"type": "ShopPress"}], [on, off])


def pictures():
    """What the stage shows of each id until the shop camera frames the 3-D previews."""
    roles = [int(p["id"]) for p in rows("Player")]
    kids = [node(str(r), rect(pos=(0, 20), size=(270, 360)), [image("shop_icon_ren%d" % r)], active=False)
            for r in roles]
    kids += [node(str(g), rect(pos=(0, 40), size=(480, 192)), [image("gun%d_s" % g, atlas="new")], active=False)
             for g in gun_ids()]
    return node("pictures", stretch(), [], kids)


def burst(i):
    """A decorative burst at a corner of the stage window: a ring that spreads and fades
    over a flash, replayed (group 0) each time the shop shows it for its 2 s."""
    ring = node("ring", rect(size=(90, 90)),
                [image("ring", color=[1, 0.8, 0.3, 0.9]), {"type": "CanvasGroup"},
                 {"type": "TweenAnimation", "id": 0, "animation": "scale", "to": [1.6, 1.6, 1], "duration": 0.7,
                  "ease": "OutQuad", "loops": 3, "autoPlay": False},
                 {"type": "TweenAnimation", "id": 0, "animation": "fade", "toFloat": 0, "duration": 0.7,
                  "ease": "InQuad", "loops": 3, "autoPlay": False}])
    flash = node("flash", rect(size=(120, 120)),
                 [image("glow", color=[1, 0.9, 0.5, 0.8]),
                  {"type": "TweenAnimation", "id": 0, "animation": "punchScale", "to": [0.4, 0.4, 0], "duration": 0.6,
                   "vibrato": 2, "elasticity": 0.5, "autoPlay": False}])
    return node("fx%d" % i, rect(pos=(-250 + 500 * i, 150 - 210 * i), size=(90, 90)), [{"type": "BulletHole"}],
                [flash, ring], active=False)


def stage():
    """The preview window: a frame over the hole the shop's backdrop leaves, through which
    the shop camera shows the 3-D stage (UI/Stage/ShopStage). The pictures stand in for any
    character or gun without a model."""
    return node("stage", rect((0.5, 1), pos=(0, -440), size=(660, 420)), [image("shop_window", atlas="shop",
                                                                                 sliced=True)],
                [pictures(), burst(0), burst(1)])


# The window's place on the 720 x 1280 reference: its top and bottom measured from the top.
WIN_TOP, WIN_BOTTOM, WIN_W = 230, 650, 660


def backdrop():
    """The shop's background in four pieces round the preview window."""
    fill = [image("panel", sliced=True, color=[0.62, 0.68, 0.6, 1], touch=True)]
    side = (720 - WIN_W) // 2
    mid = (WIN_TOP + WIN_BOTTOM) / 2
    return [node("bgTop", rect((0, 1), (1, 1), pos=(0, -WIN_TOP / 2), size=(0, WIN_TOP)), fill),
            node("bgBottom", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                              "offsetMin": [0, 0], "offsetMax": [0, -WIN_BOTTOM]}, fill),
            node("bgLeft", rect((0, 1), pos=(side / 2, -mid), size=(side, WIN_BOTTOM - WIN_TOP)), fill),
            node("bgRight", rect((1, 1), pos=(-side / 2, -mid), size=(side, WIN_BOTTOM - WIN_TOP)), fill)]


def box(name, pos, scale, color, mesh="box", euler=None, active=None):
    t = {"position": list(pos), "scale": list(scale)}
    if euler:
        t["euler"] = list(euler)
    o = {"name": name, "transform": t, "components": [{"type": "MeshRenderer", "mesh": mesh, "color": list(color),
                                                       "castShadows": False, "receiveShadows": False}]}
    if active is not None:
        o["active"] = active
    return o


# The stage stands high above the levels, out of every level camera's sight, and shows only
# while the shop is open. The shop camera looks along +z from "pos" to "dir": at 7.4 units
# with the game's 60-degree view, the band of the screen the window leaves open (from under
# the title to the tab row) spans from just under the plinth's top to over a soldier's head.
# The floor lies lower than the plinth's top so that the camera, level with the band's
# middle less its offset, stays above it.
STAGE_AT = [0, 60, 0]
EYE = -0.34
DISTANCE = 7.4
FLOOR = -0.9


def shop_stage(guns):
    """The 3-D stage of the previews: a hangar corner with a round plinth. Characters stand
    under roleRoot facing the camera; each gun lies side-on, muzzle right, under its own
    child of gunRoot."""
    wall = [0.6, 0.62, 0.5]
    rib = [0.42, 0.45, 0.35]
    kids = [box("floor", (0, FLOOR - 0.05, 3), (20, 0.1, 16), [0.5, 0.5, 0.45]),
            box("wall", (0, 4, 5), (20, 11, 0.2), wall),
            box("stripe", (0, FLOOR + 0.8, 4.85), (20, 0.14, 0.05), [0.78, 0.62, 0.2])]
    kids += [box("rib%d" % i, (-7.5 + 3 * i, 4, 4.85), (0.3, 11, 0.1), rib) for i in range(6)]
    # A round pedestal from the floor up to the plinth's top at 0.2.
    kids += [box("plinth", (0, (FLOOR + 0.2) / 2, 0), (2.4, (0.2 - FLOOR) / 2, 2.4), [0.7, 0.72, 0.68],
                 mesh="cylinder"),
             box("plinthTop", (0, 0.205, 0), (2.1, 0.01, 2.1), [0.62, 0.68, 0.4], mesh="cylinder"),
             {"name": "roleRoot", "transform": {"position": [0, 0.21, 0], "euler": [0, 200, 0]}},
             {"name": "gunRoot", "transform": {"position": [0, 1.2, 0]},
              "children": [{"name": str(g), "transform": {"position": [-0.45, 0, 0], "euler": [270, 0, 90],
                                                          "scale": [2.2, 2.2, 2.2]}} for g in guns]},
             box("fxHongyang", (0, 0, 0), (0.22, 0.22, 0.22), [1, 0.35, 0.2], mesh="sphere", active=False),
             {"name": "pos", "transform": {"position": [0, EYE, -DISTANCE]}},
             {"name": "dir", "transform": {"position": [0, EYE, 0]}}]
    return {"name": "ShopStage", "transform": {"position": STAGE_AT}, "children": kids, "active": False}


def shop_menu():
    counts = grid_pages()
    kids = backdrop()
    kids += label("title", "ARMORY", 84, (0, -170), (600, 100), GOLD, anchor=(0.5, 1))
    kids.append(stage())
    kids += [tab_button(t) for t in range(3)]
    kids += [tab_list(t, counts[t]) for t in range(3)]
    kids += [dots(t, len(counts[t])) for t in range(3)]
    left = node("leftObj", rect((0.5, 0), pos=(-334, 430), size=(44, 80)),
                [image("arrow", color=SAND, touch=True), {"type": "Button", "onClick": ["LeftAction"]}])
    left["transform"] = {"euler": [0, 0, 90]}
    right = node("rightObj", rect((0.5, 0), pos=(334, 430), size=(44, 80)),
                 [image("arrow", color=SAND, touch=True), {"type": "Button", "onClick": ["RightAction"]}])
    right["transform"] = {"euler": [0, 0, -90]}
    kids += [left, right]

    def big(name, sprite, x, method, cap, icon=None, price=None, active=True):
        inner = []
        if icon:
            inner.append(node("icon", rect((0, 0.5), pos=(42, 0), size=(50, 44)), [image(icon)]))
        inner.append(node("caption", rect((0, 0), (1, 1), pos=(20, 0), size=(-40, 0)),
                          [text(cap, 36, WHITE, "display")]))
        return node(name, rect((0.5, 0), pos=(x, 120), size=(250, 96)),
                    [image(sprite, sliced=True, touch=True), {"type": "Button", "onClick": [method]},
                     {"type": "ShopPress"}], inner, active=active)

    kids.append(node("fx", rect((0.5, 0), pos=(0, 120), size=(290, 130)), [image("white", color=[1, 0.85, 0.3, 0.3])],
                     active=False))
    kids += [big("buttonWhiteLeft", "button_green", -190, "AdAction", "+250", "icon_video"),
             big("buttonGrayLeft", "button_gray", -190, "AdAction", "+250", "icon_video", active=False),
             big("buttonWhiteRight", "button_yellow", 190, "UnlockRandom", "RANDOM 500"),
             big("buttonGrayRight", "button_gray", 190, "UnlockRandom", "RANDOM 500", active=False),
             big("buttonWhiteMid", "button_green", 0, "AdActionUnlock", "UNLOCK", "icon_video", active=False),
             big("buttonGrayMid", "button_gray", 0, "AdActionUnlock", "UNLOCK", "icon_video", active=False)]
    kids.append(node("boxObj", stretch(), [image("white", color=[0, 0, 0, 0], touch=True)], active=False))
    comp = {"type": "ShopMenu", "mainController": "", "boxObj": "boxObj",
            "groupArry0": ["lists/list0/grid/page%d" % p for p in range(len(counts[0]))],
            "groupArry1": ["lists/list1/grid/page%d" % p for p in range(len(counts[1]))],
            "groupArry2": ["lists/list2/grid/page%d" % p for p in range(len(counts[2]))],
            "scrollObj": ["lists/list%d" % t for t in range(3)],
            "tab": ["tab%d/on" % t for t in range(3)], "untab": ["tab%d/off" % t for t in range(3)],
            "point": ["points%d" % t for t in range(3)], "leftObj": "leftObj", "rightObj": "rightObj",
            "pictureRoot": "stage/pictures",
            "buttonWhiteLeft": "buttonWhiteLeft", "buttonGrayLeft": "buttonGrayLeft",
            "buttonWhiteRight": "buttonWhiteRight", "buttonGrayRight": "buttonGrayRight",
            "buttonWhiteMid": "buttonWhiteMid", "buttonGrayMid": "buttonGrayMid", "fx": "fx",
            "fxArry": ["stage/fx0", "stage/fx1"]}
    # The lists sit under one holder so the tab buttons stay above their neighbours' pages.
    lists = node("lists", stretch(), [], [k for k in kids if k["name"].startswith("list")])
    kids = [k for k in kids if not k["name"].startswith("list")]
    after_tabs = max(i for i, k in enumerate(kids) if k["name"].startswith("tab")) + 1
    kids.insert(after_tabs, lists)
    return node("ShopMenu", stretch(), [comp] + fades(), kids)


def main():
    write("Menu/ShopMenu", shop_menu())
    write("Stage/ShopStage", shop_stage(gun_ids()))


if __name__ == "__main__":
    main()
