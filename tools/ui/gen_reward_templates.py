#!/usr/bin/env python3
"""Draws the art of the reward, card and supply dialogs into their own atlas ("reward") and
writes their templates: UI/Dialog/DialogReward (the video chest), UI/Dialog/DialogRewardGet
(a prize shown), UI/Dialog/DialogOpenCard (nine cards), UI/Dialog/DialogSupply (three
supplies), UI/Item/cardItem, UI/Item/cardTs and the animator states of the chest and the
cards (UI/Anim/chest: "idle", "open"; UI/Anim/cardItem: "idle", "idle1", "huangdong").

Same palette and helpers as tools/ui/gen_ui_art.py and tools/ui/gen_ui_templates.py (720 x
1280 portrait reference). The SVG sources land in tools/ui/svg/reward/. Deterministic; run
after editing:

    python3 tools/ui/gen_reward_templates.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_ui_art as art  # noqa: E402
from gen_ui_art import (GOLD, GOLD_D, GOLD_L, GREEN, GREEN_D, INK, METAL, METAL_D, METAL_L, OLIVE,  # noqa: E402
                        OLIVE_D, OLIVE_L, RED, RED_D, SAND, SAND_D, WHITE, doc, plate)
from gen_ui_templates import (GOLD as T_GOLD, SAND as T_SAND, WHITE as T_WHITE, button, dialog_root,  # noqa: E402
                              glow_fx, image, label, money_group, node, rect, stretch, text, write)

ROOT = art.ROOT
T_GREEN = [0.55, 0.85, 0.35, 1]


# ---------------------------------------------------------------- art

def chest_body():
    """The chest's lower half: an olive ammunition crate with gold bands and a lock plate."""
    w, h = 200, 120
    b = plate(w, h, OLIVE, OLIVE_D, OLIVE_L, r=12, inset=5)
    for x in (34, w - 46):
        b += '<rect x="%d" y="4" width="12" height="%d" fill="%s"/><rect x="%d" y="4" width="4" height="%d" fill="%s"/>' % (
            x, h - 8, GOLD_D, x + 2, h - 8, GOLD_L)
    b += '<rect x="84" y="8" width="32" height="40" rx="5" fill="%s"/><rect x="88" y="12" width="24" height="32" rx="4" fill="%s"/>' % (
        INK, GOLD)
    b += '<circle cx="100" cy="25" r="5" fill="%s"/><rect x="98" y="27" width="4" height="10" fill="%s"/>' % (INK, INK)
    b += '<rect x="12" y="%d" width="%d" height="10" fill="#000" opacity="0.2"/>' % (h - 22, w - 24)
    return doc(w, h, b)


def chest_lid():
    """The lid: a rounded top with the same bands, hinged at its lower edge."""
    w, h = 200, 80
    b = '<path d="M6 80 V34 C6 12 28 4 100 4 C172 4 194 12 194 34 V80 Z" fill="%s"/>' % OLIVE_D
    b += '<path d="M11 80 V36 C11 17 31 9 100 9 C169 9 189 17 189 36 V80 Z" fill="%s"/>' % OLIVE
    b += '<path d="M24 22 C44 13 80 12 110 12" stroke="%s" stroke-width="4" fill="none" opacity="0.7"/>' % OLIVE_L
    for x in (34, w - 46):
        b += '<rect x="%d" y="8" width="12" height="72" fill="%s"/><rect x="%d" y="8" width="4" height="72" fill="%s"/>' % (
            x, GOLD_D, x + 2, GOLD_L)
    b += '<rect x="84" y="56" width="32" height="24" rx="4" fill="%s"/>' % GOLD
    return doc(w, h, b)


def rays():
    """A sunburst behind a prize."""
    b = '<defs><radialGradient id="f"><stop offset="0" stop-color="#fff6c8" stop-opacity="0.95"/>' \
        '<stop offset="1" stop-color="#f2b826" stop-opacity="0"/></radialGradient></defs>'
    for a in range(0, 360, 30):
        b += '<path d="M128 128 L118 0 H138 Z" fill="%s" opacity="0.45" transform="rotate(%d 128 128)"/>' % (GOLD_L, a)
    b += '<circle cx="128" cy="128" r="128" fill="url(#f)"/>'
    return doc(256, 256, b)


def card_back():
    """A face-down card: an olive plate with a gold star seal."""
    w, h = 128, 160
    b = plate(w, h, OLIVE, OLIVE_D, OLIVE_L, r=16, inset=6)
    b += '<rect x="16" y="18" width="96" height="124" rx="10" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="6 5"/>' % SAND_D
    b += '<circle cx="64" cy="80" r="30" fill="%s"/><circle cx="64" cy="80" r="25" fill="%s"/>' % (GOLD_D, GOLD)
    b += '<path d="M64 60 l6 12 13 2 -9.5 9 2.3 13 -11.8 -6.2 -11.8 6.2 2.3 -13 -9.5 -9 13 -2z" fill="%s"/>' % OLIVE_D
    return doc(w, h, b)


def card_face():
    """An opened card: a light sand plate the prize shows on."""
    w, h = 128, 160
    b = plate(w, h, "#e9dcb2", SAND_D, "#fff8e0", r=16, inset=6)
    b += '<rect x="16" y="18" width="96" height="124" rx="10" fill="%s" opacity="0.35"/>' % SAND
    return doc(w, h, b)


def supply_plate(fill, edge, light):
    """A supply item's card: a tinted plate with a darker window the picture sits in."""
    w, h = 160, 200
    b = plate(w, h, fill, edge, light, r=16, inset=6)
    b += '<rect x="14" y="20" width="132" height="120" rx="10" fill="#fff" opacity="0.16"/>'
    b += '<rect x="14" y="150" width="132" height="34" rx="8" fill="#000" opacity="0.35"/>'
    return doc(w, h, b)


def medkit(crosses):
    """A health pack; one, two or three crosses for a small, a middle or a large pack."""
    w, h = 96, 80
    b = '<rect x="4" y="14" width="88" height="62" rx="10" fill="%s"/><rect x="7" y="17" width="82" height="56" rx="8" fill="%s"/>' % (
        RED_D, WHITE)
    b += '<rect x="34" y="4" width="28" height="14" rx="4" fill="none" stroke="%s" stroke-width="5"/>' % RED_D
    xs = {1: [48], 2: [32, 64], 3: [22, 48, 74]}[crosses]
    s = {1: 16, 2: 12, 3: 10}[crosses]
    for x in xs:
        b += '<path d="M%g %g h%g v%g h%g v%g h%g v%g h%g v%g h%g v%g h%g z" fill="%s"/>' % (
            x - s / 3, 45 - s, 2 * s / 3, s * 2 / 3, s * 2 / 3, 2 * s / 3, -s * 2 / 3, s * 2 / 3, -2 * s / 3,
            -s * 2 / 3, -s * 2 / 3, -2 * s / 3, s * 2 / 3, RED)
    return doc(w, h, b)


def coin_pile(n):
    """A stack of coins: the more coins, the higher the pile."""
    w, h = 96, 96
    b = ""
    spots = [(48, 78), (30, 80), (66, 80), (48, 64), (34, 66), (62, 66), (48, 50)][:n]
    for x, y in spots:
        b += '<ellipse cx="%d" cy="%d" rx="18" ry="8" fill="%s"/>' % (x, y + 3, GOLD_D)
        b += '<ellipse cx="%d" cy="%d" rx="18" ry="8" fill="%s"/>' % (x, y, GOLD)
        b += '<ellipse cx="%d" cy="%d" rx="11" ry="4" fill="none" stroke="%s" stroke-width="2"/>' % (x, y, GOLD_L)
    # One coin standing on the pile, face on.
    top = spots[-1][1] - 20
    b += '<circle cx="48" cy="%d" r="16" fill="%s"/><circle cx="48" cy="%d" r="16" fill="%s"/>' % (top + 1, GOLD_D, top - 1, GOLD)
    b += '<circle cx="48" cy="%d" r="10" fill="none" stroke="%s" stroke-width="3"/>' % (top - 1, GOLD_D)
    return doc(w, h, b)


def infinity():
    return doc(96, 48, '<path d="M48 24 C38 8 12 8 12 24 C12 40 38 40 48 24 C58 8 84 8 84 24 C84 40 58 40 48 24 Z" '
                       'fill="none" stroke="%s" stroke-width="9"/><path d="M48 24 C38 8 12 8 12 24 C12 40 38 40 48 24 '
                       'C58 8 84 8 84 24 C84 40 58 40 48 24 Z" fill="none" stroke="%s" stroke-width="5"/>' % (INK, GOLD_L))


def video_badge():
    """The small video tag on a supply that costs a video."""
    return doc(64, 40, '<rect x="1" y="1" width="62" height="38" rx="10" fill="%s"/><rect x="4" y="4" width="56" height="32" '
                       'rx="8" fill="%s"/><path d="M25 11 L41 20 L25 29 Z" fill="%s"/>' % (GREEN_D, GREEN, WHITE))


def stamp():
    """The "unlocked" stamp under the prize: a tilted red frame (the word is a label)."""
    return doc(160, 64, '<rect x="4" y="4" width="152" height="56" rx="8" fill="none" stroke="%s" stroke-width="6"/>'
                        '<rect x="12" y="12" width="136" height="40" rx="4" fill="none" stroke="%s" stroke-width="2"/>' % (RED, RED))


def sprites():
    return [
        ("chest_body", chest_body(), 0),
        ("chest_lid", chest_lid(), 0),
        ("reward_rays", rays(), 0),
        ("best_reward_btm0", card_face(), 30),
        ("best_reward_btm1", card_back(), 30),
        ("supply_bg_gun", supply_plate(METAL, METAL_D, METAL_L), 24),
        ("supply_bg_hp", supply_plate("#7a3029", RED_D, "#e08a7a"), 24),
        ("supply_bg_helmet", supply_plate("#55616b", METAL_D, "#a9b6c0"), 24),
        ("supply_bg_armor", supply_plate("#3f5a4f", "#1f2f28", "#8fb8a6"), 24),
        ("supply_bg_coin", supply_plate("#8a6a1c", GOLD_D, GOLD_L), 24),
        ("supply_hp0", medkit(1), 0),
        ("supply_hp1", medkit(2), 0),
        ("supply_hp2", medkit(3), 0),
        ("supply_coin0", coin_pile(3), 0),
        ("supply_coin1", coin_pile(5), 0),
        ("supply_coin2", coin_pile(7), 0),
        ("supply_inf", infinity(), 0),
        ("supply_video", video_badge(), 0),
        ("reward_stamp", stamp(), 0),
    ]


def draw_atlas():
    art.build("reward", 512, sprites())


# ---------------------------------------------------------------- animations

def anim(name, default, clips):
    return {"name": name, "defaultState": default, "clips": clips}


def clip(name, length, tracks, loop=False):
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def write_anim(path, data):
    full = os.path.join(art.ROOT, "resources", path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def card_anim():
    """Cards wait still ("idle"), wobble now and then ("idle1"), and shake and flip over when
    opened ("huangdong": the shake, then edge-on at 1 s when the prize is put on, then face up)."""
    idle = clip("idle", 0.1, [{"path": "", "euler": [[0, 0, 0, 0], [0.1, 0, 0, 0]],
                               "scale": [[0, 1, 1, 1], [0.1, 1, 1, 1]]}])
    idle1 = clip("idle1", 0.6, [{"path": "", "euler": [[0, 0, 0, 0], [0.15, 0, 0, 5], [0.3, 0, 0, -5], [0.45, 0, 0, 3],
                                                      [0.6, 0, 0, 0]],
                                 "scale": [[0, 1, 1, 1], [0.3, 1.06, 1.06, 1], [0.6, 1, 1, 1]]}])
    shake = clip("huangdong", 1.25, [{"path": "", "euler": [[0, 0, 0, 0], [0.1, 0, 0, -9], [0.2, 0, 0, 9], [0.3, 0, 0, -7],
                                                           [0.4, 0, 0, 7], [0.5, 0, 0, -3], [0.6, 0, 0, 0],
                                                           [1.25, 0, 0, 0]],
                                      "scale": [[0, 1, 1, 1], [0.6, 1.12, 1.12, 1], [1.0, 0, 1.12, 1], [1.25, 1, 1, 1]]}])
    return anim("cardItem", "idle", [idle, idle1, shake])


def chest_anim():
    idle = clip("idle", 1.6, [{"path": "chest", "scale": [[0, 1, 1, 1], [0.8, 1.04, 0.97, 1], [1.6, 1, 1, 1]]},
                              {"path": "chest/lid", "position": [[0, 0, 58, 0], [1.6, 0, 58, 0]],
                               "euler": [[0, 0, 0, 0], [1.6, 0, 0, 0]]}], loop=True)
    open_ = clip("open", 0.8, [{"path": "chest", "scale": [[0, 1, 1, 1], [0.15, 1.15, 0.85, 1], [0.35, 0.95, 1.08, 1],
                                                           [0.8, 1, 1, 1]]},
                               {"path": "chest/lid", "position": [[0, 0, 58, 0], [0.35, 0, 58, 0], [0.8, 30, 150, 0]],
                                "euler": [[0, 0, 0, 0], [0.35, 0, 0, 0], [0.8, 0, 0, -28]]}])
    return anim("chest", "idle", [idle, open_])


# ---------------------------------------------------------------- templates

def video_button(name, pos, size, method, caption, caption_size=64):
    return button(name, "button_green", pos, size, method, caption="    " + caption, caption_size=caption_size,
                  children=[node("icon", rect((0, 0.5), pos=(70, 0), size=(80, 80)), [image("icon_video")])])


def no_video(name, pos, size):
    return node(name, rect(pos=pos, size=size), [image("button_gray", sliced=True)],
                [node("caption", stretch(), [text("NO VIDEO", 56, [0.75, 0.75, 0.75, 1], "display")])])


def plain_button(name, pos, caption, method, size=(320, 70)):
    return node(name, rect(pos=pos, size=size),
                [image("white", color=[0, 0, 0, 0], touch=True), {"type": "Button", "onClick": [method]}],
                [node("caption", stretch(), [text(caption, 46, T_SAND, "display")])])


def title_plate(title, y, size=96):
    return node("title", rect(pos=(0, y), size=(560, 140)), [],
                [node("plate", stretch(), [image("title_bg", sliced=True)])] +
                label("label", title, size, (0, 0), (540, 120), T_GOLD))


def reward_dialog():
    chest = node("chest", rect(pos=(0, 80), size=(300, 300)), [],
                 [node("rays", rect(pos=(0, 40), size=(460, 460)), [image("reward_rays", atlas="reward")]),
                  node("body", rect(pos=(0, -40), size=(280, 168)), [image("chest_body", atlas="reward")]),
                  node("lid", rect(pos=(0, 58), size=(280, 112)), [image("chest_lid", atlas="reward")])])
    kids = [title_plate("BONUS CHEST", 440),
            node("hint", rect(pos=(0, 320), size=(620, 60)), [text("WATCH A VIDEO TO OPEN IT", 44, T_SAND, "display")]),
            chest, money_group("money", (0, -170))]
    down = node("down", rect(pos=(0, -380), size=(600, 300)), [],
                [video_button("buttonAd", (0, 0), (440, 130), "AdAction", "OPEN", 76), no_video("buttonNoAd", (0, 0), (440, 130)),
                 plain_button("buttonNo", (0, -130), "NO, THANKS", "CloseAction")])
    kids.append(down)
    refs = {"type": "DialogReward", "labelMoney": "money/label", "buttonAd": "down/buttonAd", "buttonNo": "down/buttonNo",
            "buttonNoAd": "down/buttonNoAd", "animator": ""}
    root = dialog_root("DialogReward", refs, kids)
    root["components"].insert(1, {"type": "Animator", "controller": "UI/Anim/chest", "unscaledTime": True})
    return root


def reward_get_dialog():
    fx = node("fx", rect(pos=(0, 120), size=(520, 520)), [image("reward_rays", atlas="reward")], active=False)
    fx_gun = node("fxGun", rect(pos=(0, 120), size=(640, 420)), [image("glow", color=[1, 0.85, 0.3, 0.6])], active=False)
    role = node("role", rect(pos=(0, 120), size=(300, 300)), [], [node("icon", stretch(), [image("shop_icon_ren1")])],
                active=False)
    gun = node("gun", rect(pos=(0, 120), size=(520, 208)), [],
               [node("icon", stretch(), [image("gun101_s", atlas="new")]), node("gunTs", stretch())], active=False)
    coins = node("coins", rect(pos=(0, 120), size=(300, 300)), [],
                 [node("pile", rect(pos=(0, 20), size=(240, 240)), [image("supply_coin2", atlas="reward")])] +
                 label("amount", "+250", 88, (0, -130), (300, 100), T_GOLD), active=False)
    unlock = node("unlock", rect(pos=(0, -60), size=(320, 110)), [image("reward_stamp", atlas="reward")],
                  [node("label", stretch(), [text("UNLOCKED", 60, [0.9, 0.25, 0.2, 1], "display")])], active=False)
    unlock["transform"] = {"euler": [0, 0, 8]}
    money = money_group("money", (0, -180))
    down = node("down", rect(pos=(0, -400), size=(600, 300)), [],
                [video_button("buttonAd", (0, 0), (440, 130), "AdAction", "UNLOCK", 72),
                 no_video("buttonNoAd", (0, 0), (440, 130)),
                 button("buttonContinue", "button_yellow", (0, 0), (440, 130), "CloseAction", caption="CONTINUE",
                        caption_size=72),
                 plain_button("buttonNo", (0, -130), "NO, THANKS", "CloseAction")])
    kids = [title_plate("REWARD", 440), fx, fx_gun, role, gun, coins, unlock, money, down]
    refs = {"type": "DialogRewardGet", "buttonAd": "down/buttonAd", "buttonNo": "down/buttonNo",
            "buttonNoAd": "down/buttonNoAd", "buttonContinue": "down/buttonContinue", "labelMoney": "money/label",
            "roleRoot": "role", "gunRoot": "gun", "moneyRoot": "coins", "gunTs": "gun/gunTs", "imageRole": "role/icon",
            "imageGun": "gun/icon", "fxObj": "fx", "fxGunObj": "fxGun", "moneyObj": "money", "unlockObj": "unlock"}
    return dialog_root("DialogRewardGet", refs, kids)


def card_item():
    kids = [node("fx", rect(size=(230, 270)), [image("glow", color=[1, 0.85, 0.3, 0.8])], active=False),
            node("bg", stretch(), [image("best_reward_btm1", atlas="reward", sliced=True, touch=True),
                                   {"type": "Button", "onClick": ["Show"]}]),
            node("gun", rect(pos=(0, 20), size=(130, 52)), [image("gun101_s", atlas="new")], active=False),
            node("role", rect(pos=(0, 20), size=(100, 100)), [image("shop_icon_ren1")], active=False),
            node("coin", rect(pos=(0, 20), size=(96, 96)), [image("supply_coin1", atlas="reward")], active=False),
            node("num", rect(pos=(0, -52), size=(140, 50)), [text("0", 46, [0.55, 0.35, 0.05, 1], "display")],
                 active=False)]
    refs = {"type": "CardItem", "bg": "bg", "gunImage": "gun", "roleImage": "role", "coinObj": "coin",
            "labelNum": "num", "fxObj": "fx", "animator": ""}
    return node("cardItem", rect(size=(140, 170)),
                [{"type": "Animator", "controller": "UI/Anim/cardItem", "unscaledTime": True}, refs], kids)


def card_anchor():
    return node("cardTs", rect(size=(10, 10)))


def open_card_dialog():
    preview = node("prize", rect(pos=(0, 330), size=(520, 150)), [image("panel", sliced=True)],
                   [node("caption", rect((0, 0.5), pos=(140, 0), size=(260, 60)),
                         [text("GRAND PRIZE", 44, T_SAND, "display")]),
                    node("gun", rect(pos=(120, 0), size=(220, 88)), [image("gun101_s", atlas="new")]),
                    node("role", rect(pos=(120, 0), size=(120, 120)), [image("shop_icon_ren1")]),
                    node("coin", rect(pos=(120, 0), size=(200, 120)), [],
                         [node("icon", rect(pos=(-50, 0), size=(100, 100)), [image("supply_coin2", atlas="reward")]),
                          node("label", rect(pos=(45, 0), size=(110, 80)), [text("250", 56, T_GOLD, "display")])])])
    money = money_group("money", (0, 470))
    cards = node("cards", rect(pos=(0, -30), size=(480, 540)), [])
    anchors = node("anchors", rect(pos=(0, -30), size=(480, 540)), [])
    keys = []
    for i in range(3):
        x = -70 + 70 * i
        keys.append(node("slot%d" % i, rect(pos=(x, -40), size=(64, 64)), [image("key", color=[0.2, 0.22, 0.24, 0.8])]))
        keys.append(node("key%d" % i, rect(pos=(x, -40), size=(64, 64)), [image("key")], active=False))
    choose = node("choose", rect(pos=(0, -380), size=(600, 140)), [],
                  [node("caption", rect(pos=(0, 30), size=(600, 60)), [text("CHOOSE A CARD", 56, T_WHITE, "display")])] +
                  keys)
    down = node("down", rect(pos=(0, -420), size=(600, 300)), [],
                [video_button("buttonAd", (0, 0), (440, 130), "AdAction", "3 MORE", 72),
                 no_video("buttonNoAd", (0, 0), (440, 130)),
                 plain_button("buttonContinue", (0, -130), "CONTINUE", "CloseAction"),
                 button("buttonFinalContinue", "button_yellow", (0, 0), (440, 130), "CloseAction", caption="CONTINUE",
                        caption_size=72)])
    kids = [money, preview, cards, anchors, choose, down]
    refs = {"type": "DialogOpenCard", "labelMoney": "money/label", "spriteMoney": "money/coin", "cardRoot": "cards",
            "cardTsRoot": "anchors", "buttonAd": "down/buttonAd", "buttonNoAd": "down/buttonNoAd",
            "buttonContinue": "down/buttonContinue", "buttonFinalContinue": "down/buttonFinalContinue",
            "chooseObj": "choose", "cardArry": ["choose/key%d" % i for i in range(3)], "roleImage": "prize/role",
            "gunImage": "prize/gun", "coinObj": "prize/coin"}
    return dialog_root("DialogOpenCard", refs, kids)


SUPPLY_BG = ["supply_bg_gun", "supply_bg_hp", "supply_bg_helmet", "supply_bg_armor", "supply_bg_coin"]


def supply_item(i):
    x = -200 + 200 * i
    p = "bg/item%d/" % i
    coin_kids = []
    for k, amount in enumerate((50, 75, 100)):
        coin_kids.append(node("coin%d" % k, rect(pos=(0, 40), size=(150, 150)),
                              [image("supply_coin%d" % k, atlas="reward")],
                              label("label", "+%d" % amount, 52, (0, -70), (150, 60), T_GOLD), active=False))
    kids = [node("plate", stretch(), [image("supply_bg_gun", atlas="reward", sliced=True, touch=True),
                                      {"type": "Button", "onClick": ["Selet"]}]),
            node("gun", rect(pos=(0, 40), size=(180, 72)), [image("gun301_s", atlas="new")], active=False),
            node("hp0", rect(pos=(0, 40), size=(120, 100)), [image("supply_hp0", atlas="reward")], active=False),
            node("hp1", rect(pos=(0, 40), size=(120, 100)), [image("supply_hp1", atlas="reward")], active=False),
            node("hp2", rect(pos=(0, 40), size=(120, 100)), [image("supply_hp2", atlas="reward")], active=False),
            node("def0", rect(pos=(0, 40), size=(120, 120)), [image("game_helmet_s")], active=False),
            node("def1", rect(pos=(0, 40), size=(120, 120)), [image("game_armor_s")], active=False),
            node("coin", rect(pos=(0, 40), size=(140, 140)), [image("supply_coin1", atlas="reward")], active=False),
            node("bullet", rect(pos=(0, -80), size=(180, 46)), [text("0", 42, T_WHITE, "display")], active=False),
            node("inf", rect(pos=(0, -80), size=(84, 42)), [image("supply_inf", atlas="reward")], active=False),
            node("name", rect(pos=(0, 118), size=(200, 40)), [text("", 30, T_SAND, "display")], active=False),
            node("caption", rect(pos=(0, -80), size=(170, 46)), [text("", 34, T_WHITE, "display")]),
            node("video", rect((1, 1), pos=(-30, -24), size=(76, 48)), [image("supply_video", atlas="reward")],
                 active=False),
            node("anchor", rect(pos=(0, 40), size=(10, 10)))] + coin_kids
    refs = {"type": "SupplyItem", "_id": i, "label": p + "name", "button": p + "video", "gunImg": p + "gun",
            "hpArry": [p + "hp%d" % k for k in range(3)], "defArry": [p + "def0", p + "def1"], "coinObj": p + "coin",
            "labelBullet": p + "bullet", "bgImage": p + "plate", "bg": SUPPLY_BG,
            "coinArry": [p + "coin%d" % k for k in range(3)], "infBulletObj": p + "inf", "caption": p + "caption"}
    return node("item%d" % i, rect(pos=(x, -30), size=(180, 230)), [refs], kids)


def supply_dialog():
    panel = node("bg", rect(pos=(0, 75), size=(640, 520)), [],
                 [node("panel", stretch(), [image("panel", sliced=True, touch=True)]),
                  node("title", rect(pos=(0, 210), size=(560, 110)), [],
                       [node("plate", stretch(), [image("title_bg", sliced=True)])] +
                       label("label", "SUPPLY DROP", 80, (0, 0), (540, 100), T_GOLD)),
                  node("hint", rect(pos=(0, 130), size=(620, 50)), [text("PICK ONE FOR FREE", 40, T_SAND, "display")]),
                  node("money", rect(pos=(210, -225), size=(220, 64)), [image("bar_bg", sliced=True)],
                       [node("coin", rect((0, 0.5), pos=(34, 0), size=(56, 56)), [image("win_coin")]),
                        node("label", rect((0, 0), (1, 1), pos=(28, 0), size=(-70, 0)),
                             [text("0", 46, T_GOLD, "display", "MiddleLeft")])]),
                  plain_button("close", (-190, -225), "CLOSE", "CloseAction", size=(240, 64))] +
                 [supply_item(i) for i in range(3)])
    panel["children"][-4]["active"] = False  # the close button comes after the first pick
    refs = {"type": "DialogSupply", "items": ["bg/item%d" % i for i in range(3)], "labelMoney": "bg/money/label",
            "image": "bg/money/coin", "tsArry": ["bg/item%d/anchor" % i for i in range(3)], "bg": "bg",
            "buttonClose": "bg/close", "hint": "bg/hint", "noBack": True}
    return dialog_root("DialogSupply", refs, [panel])


def main():
    draw_atlas()
    write_anim("UI/Anim/cardItem", card_anim())
    write_anim("UI/Anim/chest", chest_anim())
    write("Dialog/DialogReward", reward_dialog())
    write("Dialog/DialogRewardGet", reward_get_dialog())
    write("Dialog/DialogOpenCard", open_card_dialog())
    write("Dialog/DialogSupply", supply_dialog())
    write("Item/cardItem", card_item())
    write("Item/cardTs", card_anchor())


if __name__ == "__main__":
    main()
