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
                         [dict(text(t, size, SHADOW, font, align), shadowOf=name)]))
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


def game_item(i):
    """A weapon slot: normal and selected plates, the gun, its ammunition (bullets left for a
    supply gun, the endless mark for a base gun) and the reload ring of a spent supply gun."""
    x = 0
    y = 150 + 150 * i
    path = "items/item%d/" % i
    up = path + "yes/upgrade/"
    upgrade = node("upgrade", stretch(), [{"type": "GunUpgradeItem", "labelBullet": up + "labelBullet",
                                           "bulletObj": up + "bulletObj"}],
                   [node("labelBullet", rect((0, 0), (1, 0), pos=(0, 22), size=(-14, 40)),
                         [text("0<sprite=1>", 36, WHITE, "display", "MiddleRight")], active=False),
                    node("bulletObj", rect((1, 0), pos=(-40, 24), size=(56, 42)), [image("shop_infinite",
                                                                                           atlas="shop")],
                         active=False)])
    yes = node("yes", stretch(), [],
               [node("gun", rect(size=(150, 75)), [image("gun101_s", atlas="new")]), upgrade,
                node("cool", rect(size=(120, 120)), [dict(image("ring", color=[0, 0, 0, 0.6]), imageType="Filled",
                                                          fillMethod="Radial360")], active=False)])
    no = node("no", stretch(), [], [node("lock", rect(size=(56, 56)), [image("icon_lock", color=[1, 1, 1, 0.6])])],
              active=False)
    return node("item%d" % i, rect((1, 0), pos=(-110 + x, y), size=(180, 130)),
                [{"type": "GameItem", "upgradeItem": path + "yes/upgrade", "bgNormal": path + "normal",
                  "bgSelect": path + "select", "gunImg": path + "yes/gun", "NoObj": path + "no", "YesObj": path + "yes",
                  "coolBg": path + "yes/cool", "_id": i},
                 image("white", color=[0, 0, 0, 0], touch=True), {"type": "Button", "onClick": ["Select"]}],
                [node("normal", stretch(), [image("frame", sliced=True, color=[1, 1, 1, 0.55])]),
                 node("select", stretch(), [image("frame", sliced=True, color=GOLD)], active=False), yes, no],
                active=False)


def game_menu():
    """The HUD: top bar (pause, level, coins, wave markers, enemies left), the protection pips
    at the top left, the keys under the coins and the weapon slots up the right edge. Numbers
    are in the display face with a dark shadow so they read over sand and snow."""
    # Each marker's ring fills with the wave's kills around a dot that shows the marker is there.
    waves = [node("wave%d" % i, rect(pos=(-90 + 60 * i, 0), size=(48, 48)),
                  [dict(image("ring", color=[1, 0.3, 0.2, 1]), imageType="Filled", fillMethod="Radial360",
                        fillAmount=0)], [node("dot", rect(size=(20, 20)), [image("level_dot", color=SAND)])],
                  active=False) for i in range(4)]
    pause = button("pause", "button_gray", (60, -60), (88, 88), "PauseAction", anchor=(0, 1),
                   children=[node("icon", stretch(14), [image("icon_pause")])])
    money = node("money", rect((1, 1), pos=(-150, -60), size=(240, 70)), [image("bar_bg", sliced=True,
                                                                                color=[1, 1, 1, 0.85])],
                 [node("coin", rect((0, 0.5), pos=(34, 0), size=(60, 60)), [image("win_coin")])] +
                 label("label", "0", 52, (30, 0), (160, 70), GOLD, align="MiddleLeft"))
    enemy = node("enemy", rect((0.5, 1), pos=(0, -150), size=(200, 60)), [],
                 label("label", "0", 48, (0, 0), (200, 60), WHITE))
    waves_row = node("waves", rect((0.5, 1), pos=(0, -100), size=(300, 60)), [], waves)
    level = node("level", rect((0.5, 1), pos=(0, -50), size=(400, 60)), [],
                 label("label", "LEVEL 1", 52, (0, 0), (400, 60), SAND))
    up = node("up", stretch(), [], [pause, money, level, waves_row, enemy])
    pips = [node("pip%d" % i, rect((0, 1), pos=(200 + 34 * i, -130), size=(26, 26)), [image("level_dot", color=GOLD)],
                 active=False) for i in range(3)]
    icons = [node("icon%d" % i, rect((0, 1), pos=(60 + 70 * i, -150), size=(64, 64)), [image("game_helmet_s")],
                  active=False) for i in range(2)]
    hp = node("hp", rect((0, 1), pos=(220, -60), size=(200, 26)), [image("bar_bg", sliced=True)],
              [node("fill", stretch(3), [dict(image("bar_hp"), imageType="Filled", fillMethod="Horizontal")])],
              active=False)
    # The key panel pops in while a key comes in: the new key flies from where it was picked
    # up (in keyRoot, laid over the panel so both share their coordinates) into its slot.
    key_bg = [node("keyBg%d" % i, rect(pos=(-60 + 60 * i, 0), size=(56, 56)), [image("key", color=[0, 0, 0, 0.35])])
              for i in range(3)]
    keys = [node("key%d" % i, rect(pos=(-60 + 60 * i, 0), size=(56, 56)), [image("key")], active=False)
            for i in range(3)]
    panel = node("keys", rect((1, 1), pos=(-170, -130), size=(200, 70)),
                 [image("bar_bg", sliced=True, color=[1, 1, 1, 0.75]),
                  {"type": "TweenAnimation", "animation": "scale", "to": [1, 1, 1], "duration": 0.3, "ease": "OutBack",
                   "autoPlay": False}], key_bg + keys)
    sparkle = node("keyFx", rect(size=(110, 110)), [image("glow", color=[1, 0.85, 0.3, 0.8]), {"type": "MyKeyFx"}],
                   active=False)
    key_root = node("keyRoot", rect((1, 1), pos=(-170, -130), size=(200, 70)))
    box = node("box", stretch(), [], [panel, sparkle, key_root])
    items = node("items", stretch(), [], [game_item(i) for i in range(4)])
    # First-level hints over the lower screen, each a caption on a dark plate, clear of the
    # weapon slots up the right edge.
    hints = [node(n, rect((0.5, 0), pos=(-90, 330), size=(480, 90)), [image("panel", sliced=True,
                                                                             color=[1, 1, 1, 0.8])],
                  label("label", t, 44, (0, 0), (460, 80), WHITE), active=False)
             for n, t in (("tutorShoot", "HOLD TO AIM AND SHOOT"), ("tutorSlide", "DRAG TO LOOK AROUND"),
                          ("tutorHide", "LET GO TO TAKE COVER"))]
    # The idle prompt: group 0 pops it up and lets it fade after a while, group 2 pulses it
    # while it is held (the third animation, paused when the hold ends), group 1 fades it out.
    info = node("info", rect((0.5, 0), pos=(-90, 330), size=(480, 90)),
                [{"type": "CanvasGroup"}, image("panel", sliced=True, color=[1, 1, 1, 0.8], touch=True),
                 {"type": "TweenAnimation", "id": 0, "animation": "scale", "to": [1, 1, 1], "duration": 0.35,
                  "ease": "OutBack", "autoPlay": False},
                 {"type": "TweenAnimation", "id": 0, "animation": "fade", "toFloat": 0, "duration": 0.5, "delay": 4,
                  "autoPlay": False},
                 {"type": "TweenAnimation", "id": 2, "animation": "scale", "to": [1.08, 1.08, 1], "duration": 0.3,
                  "loops": -1, "loopType": "yoyo", "autoPlay": False},
                 {"type": "TweenAnimation", "id": 1, "animation": "fade", "toFloat": 0, "duration": 0.3,
                  "autoPlay": False},
                 {"type": "EventTrigger", "pointerDown": ["TapIdle"], "pointerHold": ["TapIdleUpdate"]}],
                label("label", "HOLD TO AIM, LET GO TO HIDE", 40, (0, 0), (460, 80), GOLD), active=False)
    hand = node("tutorHand", rect((0.5, 0), pos=(0, 220), size=(120, 120)),
                [image("glow", color=[1, 0.9, 0.5, 0.7]),
                 {"type": "TweenAnimation", "animation": "scale", "to": [1.3, 1.3, 1.3], "duration": 0.6, "loops": -1,
                  "loopType": "yoyo", "autoPlay": True}], active=False)
    # The HUD comes and goes at once (no animation), but through its controller like every
    # menu, so it is hidden whenever another menu is up. The controller leaves the animations
    # of the HUD's parts (the idle prompt's groups) alone.
    refs = {"type": "GameMenu", "dontSlide": True, "mainController": "", "upObj": "up", "boxObj": "box", "itemObj": "items",
            "hpImage": "hp/fill", "items": ["items/item%d" % i for i in range(4)],
            "waveImages": ["up/waves/wave%d" % i for i in range(4)], "labelLevel": "up/level/label",
            "labelMoney": "up/money/label", "labelEnemy": "up/enemy/label", "imageMoney": "up/money/coin",
            "moneyRoot": "up", "keyArry": ["box/keys/key%d" % i for i in range(3)],
            "keyBg": ["box/keys/keyBg%d" % i for i in range(3)], "keyRoot": "box/keyRoot", "keyTweener": "box/keys",
            "keyObj": "box/keyFx",
            "helmetObj": ["pip%d" % i for i in range(3)], "helmetImage": ["icon0", "icon1"], "pauseObj": "up/pause",
            "tutorShoot": "tutorShoot", "tutorSlide": "tutorSlide", "tutorHide": "tutorHide", "tutorHand": "tutorHand",
            "infoObj": "info"}
    return node("GameMenu", stretch(), [refs, {"type": "ControlStateController", "findTweenersInChildren": False}],
                [hp] + pips + icons + [box, items, up] + hints + [info, hand])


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


def view_control():
    # The full-screen drag surface that aims the gun; first child, so menus and dialogs lie above it.
    aim = node("AimPoint", rect(size=(64, 64)), [dict(image("aim"), raycastTarget=False)], active=False)
    return node("ViewCtl", stretch(), [image("white", color=[1, 1, 1, 0], touch=True),
                                       {"type": "MyViewCtl", "aimMark": "ViewCtl/AimPoint"}], [aim])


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
                [view_control(),
                 node("UI3DRoot", stretch()),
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
    """The banner fades up (its first animation, played forward) and fades away again (the
    same played backwards). The canvas group comes first so that the fade takes it (and the
    caption with it) rather than the plate alone."""
    return node("HeadShotItem", rect(pos=(0, 260), size=(384, 128)),
                [{"type": "CanvasGroup"}, image("headshot", sliced=True), {"type": "HeadShotItem"},
                 {"type": "TweenAnimation", "animation": "fade", "toFloat": 0, "from": True, "duration": 0.2,
                  "autoPlay": False, "unscaledTime": True}],
                [node("label", rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)),
                      [text("HEADSHOT", 64, WHITE, "display")])])


def arrow_item():
    ring = node("shot", rect(size=(80, 80)), [dict(image("ring", color=[1, 0.25, 0.15, 0.9]), imageType="Filled",
                                                   fillMethod="Radial360", fillAmount=0)])
    arrow = node("arrow", rect(pos=(55, 0), size=(56, 56)), [image("arrow", color=[1, 0.3, 0.2, 1])])
    return node("ArrowItem", rect(size=(64, 64)), [{"type": "ArrowItem", "shotImage": "shot", "arrowObj": "arrow"}],
                [ring, arrow], active=False)


# ---------------------------------------------------------------- dialogs

RED = [0.9, 0.25, 0.2, 1]
GREEN = [0.55, 0.85, 0.35, 1]


def dialog_root(name, comp, kids):
    """A dialog: a dimmed screen that swallows taps, then its content; fades in and out."""
    dim = node("dim", stretch(), [image("white", color=[0, 0, 0, 0.75], touch=True)])
    return node(name, stretch(), [comp] + fades(), [dim] + kids, active=False)


def glow_fx(name, pos, size, color=(1, 0.85, 0.3, 0.55)):
    return node(name, rect(pos=pos, size=size), [image("glow", color=list(color))], active=False)


def keys_row(pos):
    slots = []
    for i in range(3):
        x = -110 + 110 * i
        slots.append(node("slot%d" % i, rect(pos=(pos[0] + x, pos[1]), size=(96, 96)),
                          [image("key", color=[0.2, 0.22, 0.24, 0.8])]))
        slots.append(node("key%d" % i, rect(pos=(pos[0] + x, pos[1]), size=(96, 96)), [image("key")], active=False))
    return slots


def money_group(name, pos):
    return node(name, rect(pos=pos, size=(380, 96)), [image("bar_bg", sliced=True)],
                [node("coin", rect((0, 0.5), pos=(48, 0), size=(84, 84)), [image("win_coin")]),
                 node("label", rect((0, 0), (1, 1), pos=(40, 0), size=(-100, 0)),
                      [text("0", 64, GOLD, "display", "MiddleLeft")])])


def win_dialog():
    guns = [s["name"] for s in json.load(open(os.path.join(OUT, "Atlas", "new.json")))["sprites"]]
    guns = [g for g in guns if g != "reward_coins"] + ["reward_coins"]
    compete = node("compete", rect(pos=(0, 420), size=(560, 150)), [],
                   [node("plate", stretch(), [image("title_bg", sliced=True)])] +
                   label("title", "VICTORY", 110, (0, 0), (540, 130), GOLD))
    level = label("level", "LEVEL 1", 56, (0, 300), (500, 70), SAND)
    money = money_group("money", (0, 80))
    coin_bg = node("coinBg", rect(pos=(0, -30), size=(300, 80)), [],
                   label("add", "+0", 72, (0, 0), (300, 80), GOLD))
    progress = node("progress", rect(pos=(0, -200), size=(600, 200)), [image("panel", sliced=True)],
                    [node("gunBg", rect(pos=(-90, 0), size=(330, 165)),
                          [dict(image(guns[0], atlas="new", color=[0.1, 0.1, 0.1, 0.75]))]),
                     node("gun", rect(pos=(-90, 0), size=(330, 165)),
                          [dict(image(guns[0], atlas="new"), imageType="Filled", fillMethod="Horizontal")]),
                     node("labelProgress", rect(pos=(190, 0), size=(200, 100)),
                          [text("0%", 80, WHITE, "display")]),
                     glow_fx("fxGun", (-90, 0), (380, 240)), glow_fx("fxGun1", (-90, 0), (460, 300))])
    ad = button("buttonAd", "button_green", (0, 0), (440, 130), "Adaction", caption="    X5",
                caption_size=80, children=[node("icon", rect((0, 0.5), pos=(110, 0), size=(90, 90)),
                                                [image("icon_video")])])
    no_ad = node("buttonNoAd", rect(pos=(0, 0), size=(440, 130)), [image("button_gray", sliced=True)],
                 [node("caption", stretch(), [text("NO VIDEO", 60, [0.75, 0.75, 0.75, 1], "display")])])
    cont = button("buttonContinue", "button_yellow", (0, 0), (440, 130), "CloseAction", caption="CONTINUE",
                  caption_size=72)
    no = node("buttonNo", rect(pos=(0, -130), size=(320, 70)),
              [image("white", color=[0, 0, 0, 0], touch=True), {"type": "Button", "onClick": ["CloseAction"]}],
              [node("caption", stretch(), [text("NO, THANKS", 44, SAND, "display")])])
    down = node("down", rect(pos=(0, -440), size=(600, 300)), [], [ad, no_ad, cont, no])
    kids = [compete] + level + keys_row((0, 190)) + [money, coin_bg, progress, down,
                                                     glow_fx("fx", (0, 80), (600, 300))]
    refs = {"type": "DialogWin", "labelMoney": "money/label", "labelLevel": "level", "labelAdd": "coinBg/add",
            "labelProgress": "progress/labelProgress", "buttonContinue": "down/buttonContinue",
            "buttonAd": "down/buttonAd", "buttonNo": "down/buttonNo", "buttonNoAd": "down/buttonNoAd",
            "coinSprite": "money/coin", "moneyTs": "money", "coinBg": "coinBg",
            "cardObj": ["key0", "key1", "key2"], "spirteGun": "progress/gun", "spriteGunBg": "progress/gunBg",
            "gunImage": guns, "fxObj": "fx", "fxGunObj": "progress/fxGun", "fxGunObj1": "progress/fxGun1",
            "progressObj": "progress", "competeObj": "compete", "downObj": "down", "competeImage": "compete/plate"}
    return dialog_root("DialogWin", refs, kids)


def lose_dialog():
    lose = node("lose", rect(pos=(-700, 400), size=(600, 130)), [], label("t", "MISSION", 120, (0, 0), (600, 130),
                                                                          SAND))
    fail = node("fail", rect(pos=(700, 270), size=(600, 130)), [], label("t", "FAILED", 130, (0, 0), (600, 130),
                                                                         RED))
    holes = [node("hole%d" % i, rect(pos=(x, y), size=(110, 110)), [image("bullet_hole")], active=False)
             for i, (x, y) in enumerate(((-230, 380), (210, 300), (-40, 240)))]
    level = label("level", "LEVEL 1", 56, (0, 150), (500, 70), SAND)
    money = money_group("money", (0, -90))
    ad = button("buttonAd", "button_green", (0, 0), (460, 130), "RetryAction", caption="    REVIVE",
                caption_size=72, children=[node("icon", rect((0, 0.5), pos=(80, 0), size=(90, 90)),
                                                [image("icon_video")])])
    no_ad = node("buttonNoAd", rect(pos=(0, 0), size=(460, 130)), [image("button_gray", sliced=True)],
                 [node("caption", stretch(), [text("NO VIDEO", 60, [0.75, 0.75, 0.75, 1], "display")])])
    cont = node("buttonContinue", rect(pos=(0, -130), size=(320, 70)),
                [image("white", color=[0, 0, 0, 0], touch=True), {"type": "Button", "onClick": ["CloseAction"]}],
                [node("caption", stretch(), [text("GIVE UP", 48, SAND, "display")])])
    down = node("down", rect(pos=(0, -360), size=(600, 300)), [], [ad, no_ad, cont])
    kids = [lose, fail] + holes + level + keys_row((0, 40)) + [money, down, glow_fx("fx", (0, 330), (700, 360),
                                                                                    (1, 0.3, 0.2, 0.45))]
    refs = {"type": "DialogLose", "buttonAd": "down/buttonAd", "buttonNoAd": "down/buttonNoAd",
            "buttonContinue": "down/buttonContinue", "labelMoney": "money/label", "labelLevel": "level",
            "cardObj": ["key0", "key1", "key2"], "loseObj": "lose", "failObj": "fail",
            "hole": ["hole0", "hole1", "hole2"], "downObj": "down", "fxObj": "fx"}
    return dialog_root("DialogLose", refs, kids)


def setting_item(y):
    rows = []
    refs = {"type": "SettingItem"}
    for i, (key, caption, on, off) in enumerate((("sound", "SOUND", "UnSoundAction", "SoundAction"),
                                                 ("vibrate", "VIBRATION", "UnVibrateAction", "VibrateAction"),
                                                 ("notification", "NOTIFICATIONS", "UnNotiAction", "NotiAction"))):
        row_y = 110 - 110 * i
        sw = []
        for state, sprite, method in ((0, "switch_on", on), (1, "switch_off", off)):
            sw.append(node("%s%d" % (key, state), rect(pos=(170, 0), size=(132, 72)),
                           [image(sprite, touch=True), {"type": "Button", "onClick": [method]}]))
            refs["%s%d" % (key, state)] = "settings/%s/%s%d" % (key, key, state)
        rows.append(node(key, rect(pos=(0, row_y), size=(520, 90)), [],
                         [node("caption", rect((0, 0.5), pos=(150, 0), size=(300, 80)),
                               [text(caption, 52, SAND, "display", "MiddleLeft")])] + sw))
    return node("settings", rect(pos=(0, y), size=(540, 340)), [refs], rows)


def panel_with_title(title, size, pos=(0, 0)):
    return [node("panel", rect(pos=pos, size=size), [image("panel", sliced=True, touch=True)])] + \
        label("title", title, 96, (0, pos[1] + size[1] / 2 - 80), (560, 110), GOLD)


def pause_dialog():
    kids = panel_with_title("PAUSED", (620, 760)) + [setting_item(60)]
    kids += [button("resume", "button_green", (0, -220), (420, 120), "CloseAction", caption="RESUME", caption_size=68),
             button("quit", "button_red", (0, -330), (300, 84), "QuitGame", caption="QUIT", caption_size=52)]
    return dialog_root("DialogPause", {"type": "DialogPause", "settingItem": "settings"}, kids)


def setting_dialog():
    kids = panel_with_title("SETTINGS", (620, 640)) + [setting_item(20)]
    kids += [button("close", "button_yellow", (0, -220), (360, 110), "CloseAction", caption="OK", caption_size=68)]
    return dialog_root("DialogSetting", {"type": "DialogSetting", "settingItem": "settings"}, kids)


QUERIES = {  # template -> (type, title, question, yes caption or None for a single OK)
    "DialogRate": (0, "RATE US", "ENJOYING THE FIGHT? GIVE US FIVE STARS!", "RATE"),
    "DialogExit": (1, "QUIT", "LEAVE THE OUTPOST?", "YES"),
    "DialogLikeGame": (2, "OUTPOST", "DO YOU LIKE THE GAME?", "YES"),
    "DialogThanks": (3, "THANKS", "THANK YOU, SOLDIER!", None),
}


def query_dialog(name):
    kind, title, question, yes = QUERIES[name]
    kids = panel_with_title(title, (620, 520))
    kids += [node("question", rect(pos=(0, 20), size=(540, 160)), [text(question, 48, WHITE, "display")])]
    if yes:
        kids += [button("yes", "button_green", (-140, -150), (250, 110), "YesAction", caption=yes, caption_size=60),
                 button("no", "button_gray", (140, -150), (250, 110), "NoAction", caption="NO", caption_size=60)]
    else:
        kids += [button("yes", "button_yellow", (0, -150), (300, 110), "YesAction", caption="OK", caption_size=60)]
    return dialog_root(name, {"type": "DialogQuery", "queryType": kind}, kids)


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
    write("Dialog/DialogWin", win_dialog())
    write("Dialog/DialogLose", lose_dialog())
    write("Dialog/DialogPause", pause_dialog())
    write("Dialog/DialogSetting", setting_dialog())
    for name in QUERIES:
        write("Dialog/" + name, query_dialog(name))


if __name__ == "__main__":
    main()
