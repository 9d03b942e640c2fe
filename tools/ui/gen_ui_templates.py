#!/usr/bin/env python3
"""Writes the UI shell's templates: the shell itself (UI/Shell, included by the game scene),
the menus (UI/Menu/<E_MenuType name>; the shop's comes from gen_shop_templates.py) and the pooled overlay items (UI/Item/...).

Layout is in canvas units of the 720 x 1280 portrait reference. Sprites come from the atlases
tools/ui/gen_ui_art.py draws; texts set in code (money, level) start with a stand-in. Run
after editing; the output is deterministic:

    python3 tools/ui/gen_ui_templates.py
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "UI")

GOLD = [0.95, 0.72, 0.15, 1]
SAND = [0.93, 0.88, 0.74, 1]
WHITE = [1, 1, 1, 1]
SHADOW = [0, 0, 0, 0.55]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [inset, inset],
            "offsetMax": [-inset, -inset]}


def node(name, rt, components=(), children=(), active=None):
    o = {"name": name, "layer": 5, "components": [rt] + list(components)}
    if children:
        o["children"] = list(children)
    if active is not None:
        o["active"] = active
    return o


def image(sprite, atlas="game", color=None, sliced=False, touch=False):
    c = {"type": "Image", "atlas": atlas, "sprite": sprite, "raycastTarget": touch}
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    return c


def text(t, size, color=WHITE, font="", align="MiddleCenter"):
    c = {"type": "RichText", "text": t, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if font:
        c["font"] = font
    return c


def label(name, t, size, pos, box, color=WHITE, font="display", align="MiddleCenter", shadow=True, anchor=(0.5, 0.5)):
    """A label with a drop shadow underneath for legibility over pictures."""
    kids = []
    if shadow:
        kids.append(node(name + "Shadow", rect(anchor, pos=(pos[0] + 3, pos[1] - 3), size=box),
                         [text(t, size, SHADOW, font, align)]))
    kids.append(node(name, rect(anchor, pos=pos, size=box), [text(t, size, color, font, align)]))
    return kids


def button(name, sprite, pos, size, method, anchor=(0.5, 0.5), caption=None, caption_size=56, children=()):
    kids = list(children)
    if caption:
        kids += [node("caption", stretch(), [text(caption, caption_size, WHITE, "display")])]
    return node(name, rect(anchor, pos=pos, size=size),
                [image(sprite, sliced=True, touch=True), {"type": "Button", "onClick": [method]}], kids)


def fades():
    """The menu's bring-in (group 2: fade up from clear) and dismiss (group 1: fade out)."""
    return [{"type": "CanvasGroup"},
            {"type": "TweenAnimation", "id": 2, "animation": "fade", "toFloat": 0, "from": True, "duration": 0.25,
             "autoPlay": False, "unscaledTime": True},
            {"type": "TweenAnimation", "id": 1, "animation": "fade", "toFloat": 0, "duration": 0.2, "autoPlay": False,
             "unscaledTime": True},
            {"type": "ControlStateController"}]


def start_menu():
    kids = [node("bg", stretch(), [image("start_bg", atlas="menu")])]
    kids += label("title", "OUTPOST", 150, (0, -250), (680, 170), GOLD, anchor=(0.5, 1))
    kids += label("subtitle", "FRONT LINE DEFENCE", 40, (0, -345), (680, 50), SAND, anchor=(0.5, 1))
    play = button("play", "button_yellow", (0, 330), (420, 140), "PlayAction", anchor=(0.5, 0), caption="PLAY",
                  caption_size=84)
    glow = node("fx", rect((0.5, 0), pos=(0, 180), size=(340, 130)), [image("white", color=[1, 0.85, 0.3, 0.25])],
                active=False)
    shop = button("shop", "button_olive", (0, 180), (320, 104), "ShopAction", anchor=(0.5, 0), caption="SHOP",
                  caption_size=60,
                  children=[node("redPoint", rect((1, 1), pos=(-6, -6), size=(44, 44)), [image("icon_notice")],
                                 active=False)])
    kids += [glow, shop, play]
    return node("StartMenu", stretch(), [{"type": "StartMenu", "mainController": "", "redPoint": "shop/redPoint",
                                          "fx": "fx"}] + fades(), kids)


def top_menu():
    bar = node("bar", rect((0, 1), (1, 1), pos=(0, -55), size=(0, 110)), [image("panel", sliced=True,
                                                                                color=[1, 1, 1, 0.92])])
    money = node("money", rect((0, 1), pos=(190, -55), size=(300, 76)), [image("bar_bg", sliced=True)],
                 [node("coin", rect((0, 0.5), pos=(8, 0), size=(70, 70)), [image("win_coin")]),
                  node("label", rect((0, 0), (1, 1), pos=(30, 0), size=(-80, 0)),
                       [text("0", 52, GOLD, "display", "MiddleLeft")])])
    setting = button("settting", "button_gray", (-70, -55), (88, 88), "SettingAction", anchor=(1, 1),
                     children=[node("icon", stretch(14), [image("icon_setting")])])
    back = button("back", "button_gray", (-70, -55), (88, 88), "BackAction", anchor=(1, 1),
                  children=[node("icon", stretch(14), [image("icon_back")])])
    return node("TopMenu", stretch(), [{"type": "TopMenu", "mainController": "", "label": "money/label",
                                        "coinImage": "money/coin", "back": "back", "settting": "settting"}] + fades(),
                [bar, money, setting, back])


def game_menu():
    # The HUD's widgets come with their own work; until then the menu is an empty layer.
    return node("GameMenu", stretch(), [{"type": "GameMenu", "dontSlide": True}])


def level_item():
    dots = [node("dot%d" % i, rect(pos=(-135 + 30 * i, -118), size=(22, 22)), [image("level_dot")]) for i in range(10)]
    kids = [node("plate", stretch(), [image("panel", sliced=True, color=[1, 1, 1, 0.9])])]
    kids += label("label", "LEVEL 1", 76, (0, 96), (560, 90), GOLD, anchor=(0.5, 0.5))
    kids += [node("icon0", rect(pos=(-170, -8), size=(150, 150)), [image("UI_zhuti_01")]),
             node("next", rect(pos=(0, -8), size=(60, 60)), [image("arrow", color=SAND)]),
             node("icon1", rect(pos=(170, -8), size=(150, 150)), [image("UI_zhuti_02")])]
    kids[-2]["transform"] = {"euler": [0, 0, -90]}
    kids += dots
    kids += [node("boss", rect(pos=(180, -118), size=(44, 44)), [image("UI_jindu_boss_01")])]
    return node("levelItem", rect(pos=(0, 30), size=(620, 330)),
                [{"type": "CanvasGroup"},
                 {"type": "TweenAnimation", "id": 0, "animation": "fade", "toFloat": 0, "duration": 0.6, "delay": 1.2,
                  "autoPlay": False, "onComplete": "TweenEnd"},
                 # References are paths from the template's root, the shell.
                 {"type": "LevelItem", "label": "levelItem/label", "icon": ["levelItem/icon0", "levelItem/icon1"],
                  "bullet": ["levelItem/dot%d" % i for i in range(10)], "boss": ["levelItem/boss"],
                  "tween": "levelItem"}], kids)


def shell():
    black = node("black", stretch(), [image("white", color=[0, 0, 0, 1]),
                                      {"type": "TweenAnimation", "animation": "fade", "toFloat": 0, "duration": 1,
                                       "autoPlay": False, "unscaledTime": True}], active=False)
    panel = [0.08, 0.1, 0.07, 1]
    change = node("changeUI", stretch(), [{"type": "ChangeUI", "bg01": "changeUI/bg01", "bg02": "changeUI/bg02"}],
                  [node("bg01", rect(size=(1500, 1500)), [image("white", color=panel, touch=True)]),
                   node("bg02", rect(size=(1500, 1500)), [image("white", color=panel, touch=True)])], active=False)
    return node("UI", {"type": "RectTransform"},
                [{"type": "Canvas", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5},
                 {"type": "UIUtils"},
                 {"type": "ShellManager", "levelItem": "levelItem", "damageRoot": "damageRoot", "FxObj": "FxObj",
                  "aimBg": "aimBg", "aimSp": "aimSp", "aimSpImage": "aimSp/ring", "bannerBg": "bannerBg",
                  "infoRoot": "infoRoot", "infoTween": "infoRoot/mark", "tween": "black", "changeUI": "changeUI",
                  "UI3DRoot": "UI3DRoot"}],
                [node("UI3DRoot", stretch()),
                 node("aimBg", rect(size=(96, 96)), [image("aim")], active=False),
                 node("aimSp", rect(size=(256, 256)), [image("aim_sp")],
                      [node("ring", rect(size=(200, 200)), [dict(image("ring", color=[1, 1, 1, 0.6]),
                                                                 imageType="Filled", fillMethod="Radial360")])],
                      active=False),
                 node("infoRoot", rect(size=(10, 10)), [],
                      [node("mark", rect(pos=(0, 300), size=(256, 128)), [image("hit_info", color=[1, 1, 1, 0])])]),
                 node("damageRoot", stretch()),
                 level_item(),
                 node("FxObj", stretch(), [image("white", color=[1, 0.9, 0.4, 0.12])], active=False),
                 node("bannerBg", rect((0, 0), (1, 0), size=(0, 100)), [image("white", color=[0, 0, 0, 1])],
                      active=False),
                 node("popup", stretch()),
                 black,
                 change])


def damage_item(head):
    color = [1, 0.35, 0.25, 1] if head else [1, 1, 1, 1]
    return node("DamageHeadShotItem" if head else "DamageItem", rect(size=(200, 70)),
                [{"type": "DamageItem"}], [node("label", stretch(), [text("0", 54 if head else 44, color, "display")])])


def headshot_item():
    return node("HeadShotItem", rect(pos=(0, 260), size=(384, 128)), [image("headshot", sliced=True),
                                                                       {"type": "HeadShotItem"}],
                [node("label", rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)),
                      [text("HEADSHOT", 64, WHITE, "display")])])


def arrow_item():
    return node("ArrowItem", rect(size=(64, 64)), [image("arrow")], active=False)


def write(path, tree):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    write("Shell", shell())
    write("Menu/StartMenu", start_menu())
    write("Menu/GameMenu", game_menu())
    write("Menu/TopMenu", top_menu())
    write("Item/DamageItem", damage_item(False))
    write("Item/DamageHeadShotItem", damage_item(True))
    write("Item/HeadShotItem", headshot_item())
    write("Item/ArrowItem", arrow_item())


if __name__ == "__main__":
    main()
