#!/usr/bin/env python3
"""Writes the game's screen templates (content/GUI/<Class>.json).

The screens share one look: a dimmed backdrop, a white card that springs in, a coloured ribbon
with the title, big rounded buttons (green goes on, orange is a reward for an ad, blue is
neutral, red declines or warns) and white text on dark chips over the 3-D view. Describing them
here keeps those rules in one place; the JSON it writes is what the game loads and is committed,
so a clone plays without running this.

    python3 tools/screengen/screengen.py            # rewrites every screen template
    python3 tools/screengen/screengen.py --check    # exit 1 if a committed template differs

Layout rules (canvas units; the canvas is 720 wide and 1280 to 1600 tall from 16:9 to 20:9):
- nothing the player touches lies in the bottom BANNER units, where the banner ad sits;
- touch targets are at least 100 units (about 50 dp) on their short side;
- popups are centred a little above the middle, so they clear the banner on every shape;
- HUD texts sit on dark chips, readable over any sky.
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "GUI")
PREFABS_OUT = os.path.join(ROOT, "content", "Prefabs")

BANNER = 120  # bottom strip kept free for the banner ad
TOP = 36  # status bar / notch margin at the top

# Colours
DIM = "#0A0F1EB4"
CARD = "#FFFFFF"
CARD_INSET = "#EEF1F8"
INK = "#2B3147"
SUB = "#6B7290"
WHITE = "#FFFFFF"
GREEN = "#2FBF5B"
ORANGE = "#FF9F1C"
BLUE = "#3A86FF"
RED = "#E84855"
GOLD = "#FFC533"
PURPLE = "#8A5CF6"
CHIP = "#0E1526B0"
TRACK = "#D9DEEA"
SPRITE = "UI/Sprites/"


# -- Building blocks -------------------------------------------------------------------------


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None, cid=None):
    r = {"type": "RectTransform"}
    if cid:
        r["id"] = cid
    r.update({"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor)})
    r["pivot"] = list(pivot if pivot is not None else anchor if anchor_max is None else (0.5, 0.5))
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


def stretch(inset=(0, 0, 0, 0), cid=None):
    """Fills the parent, less `inset` (left, bottom, right, top)."""
    left, bottom, right, top = inset
    r = {"type": "RectTransform"}
    if cid:
        r["id"] = cid
    return r | {
        "anchorMin": [0, 0],
        "anchorMax": [1, 1],
        "pivot": [0.5, 0.5],
        "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
        "sizeDelta": [-(left + right), -(bottom + top)],
    }


def node(name, rt, *components, children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [rt] + [c for c in components if c]
    if children:
        n["children"] = [c for c in children if c]
    return n


def image(sprite=None, color=WHITE, sliced=False, raycast=False, cid=None, **fields):
    c = {"type": "Image"}
    if cid:
        c["id"] = cid
    # Plain colour rectangles use the atlas' white patch rather than no picture, so they share
    # the icons' texture and batch into the same draws.
    c["sprite"] = SPRITE + (sprite or "white")
    if sliced:
        c["imageType"] = "Sliced"
    c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(fields)
    return c


def filled(sprite, color, method="Horizontal", origin=0, amount=1.0, cid=None):
    return image(sprite, color, cid=cid, imageType="Filled", fillMethod=method, fillOrigin=origin,
                 fillAmount=amount)


def text(value, size, color=WHITE, align="MiddleCenter", cid=None, best_fit=False, **fields):
    c = {"type": "Text"}
    if cid:
        c["id"] = cid
    c.update({"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False})
    if best_fit:
        c.update({"resizeTextForBestFit": True, "resizeTextMinSize": max(12, size // 2),
                  "resizeTextMaxSize": size})
    c.update(fields)
    return c


def fade(visible=1.0, hidden=0.0, t_in=0.25, t_out=0.2):
    return {"type": "GraphicFade",
            "visibleConfigs": {"Alpha": visible, "TimeDo": t_in},
            "hiddenConfigs": {"Alpha": hidden, "TimeDo": t_out}}


def pop(t_in=0.35, t_out=0.2, delay=0.0):
    c = {"type": "GraphicScale",
         "visibleConfigs": {"Scale": [1, 1, 1], "TimeDo": t_in, "Ease": "OutBack"},
         "hiddenConfigs": {"Scale": [0.6, 0.6, 1], "TimeDo": t_out, "Ease": "InBack"}}
    if delay:
        c["delayPlay"] = delay
    return c


def slide(visible, hidden, t_in=0.3, t_out=0.2):
    return {"type": "GraphicMove",
            "visibleConfigs": {"AnchorPosition": list(visible), "TimeDo": t_in, "Ease": "OutCubic"},
            "hiddenConfigs": {"AnchorPosition": list(hidden), "TimeDo": t_out, "Ease": "InCubic"}}


def label(name, rt, value, size, color=WHITE, align="MiddleCenter", cid=None, **fields):
    return node(name, rt, text(value, size, color, align, cid=cid, **fields))


def icon(name, sprite, size, pos=(0, 0), color=WHITE, anchor=(0.5, 0.5), cid=None):
    return node(name, rect(anchor, pos, (size, size)), image(sprite, color, cid=cid, preserveAspect=True))


def button(name, rt, caption, color, cid, sprite_icon=None, caption_size=40, caption_id=None,
           children=(), active=True, extra=()):
    """A rounded button that shrinks while pressed; with an icon, the icon leads the caption."""
    kids = []
    if sprite_icon and caption:
        kids.append(node("Icon", rect((0, 0.5), (28, 0), (60, 60), pivot=(0, 0.5)),
                         image(sprite_icon, WHITE, preserveAspect=True)))
        kids.append(label("Caption", stretch((96, 0, 24, 0)), caption, caption_size, cid=caption_id,
                          best_fit=True))
    elif sprite_icon:
        kids.append(node("Icon", stretch((22, 22, 22, 22)), image(sprite_icon, WHITE, preserveAspect=True)))
    elif caption:
        kids.append(label("Caption", stretch((20, 0, 20, 0)), caption, caption_size, cid=caption_id,
                          best_fit=True))
    return node(name, rt, image("rounded", color, sliced=True, raycast=True),
                {"type": "ButtonScale", "id": cid}, *extra, children=kids + list(children), active=active)


def round_button(name, rt, sprite_icon, color, cid, children=(), active=True, extra=(), input_id=None,
                 icon_rotation=None):
    """A round button; with `input_id`, an input button of the character ("Jump", "Up", "Down")."""
    press = {"type": "ButtonScale", "id": cid}
    if input_id:
        press = {"type": "InputButtonC2", "id": cid, "ID": input_id}
    icon_node = node("Icon", stretch((24, 24, 24, 24)), image(sprite_icon, WHITE, preserveAspect=True))
    if icon_rotation:
        icon_node["transform"] = {"rotation": [0, 0, icon_rotation]}
    return node(name, rt, image("circle", color, raycast=True), press, *extra,
                children=[icon_node] + list(children), active=active)


def chip(name, rt, children=(), color=CHIP):
    """A dark translucent pill that keeps white text readable over any sky."""
    return node(name, rt, image("rounded", color, sliced=True), children=children)


def bar(name, rt, fill_id, fill_color, track=TRACK, amount=1.0):
    """A rounded track with a horizontally filled bar inside."""
    return node(name, rt, image("rounded_small", track, sliced=True),
                children=[node("Fill", stretch((6, 6, 6, 6)),
                               filled("rounded_small", fill_color, amount=amount, cid=fill_id))])


def screen(cls, fields, children, anim_fields=None, group=True):
    comps = [stretch(), {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [720, 1280]},
             {"type": "AutoMatchCanvas"}]
    if group:
        comps.append({"type": "CanvasGroup"})
    g = {"type": "GUIAnim"}
    g.update(anim_fields or {"animatingInteractable": False})
    comps.append(g)
    c = {"type": cls}
    c.update(fields)
    comps.append(c)
    return {"name": cls, "components": comps, "children": children}


def popup(cls, fields, title, ribbon, body_height, body, width=640, y=40, close=True, below=()):
    """A dimmed backdrop and a card with a ribbon title; `body` is laid out from the card's top."""
    card_height = body_height + 130
    kids = []
    if close:
        kids.append(round_button("Close", rect((1, 1), (18, 18), (96, 96), pivot=(1, 1)), "close", RED,
                                 "closeButton"))
    card = node("Card", rect((0.5, 0.5), (0, y), (width, card_height)),
                image("rounded", CARD, sliced=True, raycast=True), pop(),
                children=[
                    node("Ribbon", rect((0.5, 1), (0, 0), (width, 116), pivot=(0.5, 1)),
                         image("rounded", ribbon, sliced=True),
                         children=[label("Title", stretch((110, 0, 110, 0)), title, 46, cid="title",
                                         best_fit=True)]),
                    node("Body", rect((0.5, 1), (0, -130), (width, body_height), pivot=(0.5, 1)),
                         children=body),
                ] + kids + list(below))
    f = dict(fields)
    if close:
        f.setdefault("closeButtons", ["#closeButton"])
    dim = node("Dim", stretch(), image(None, DIM, raycast=True), fade())
    return screen(cls, f, [dim, card])


def top(y, height):
    """Rect arguments for a full-width row `y` units below the top of the body."""
    return dict(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, -y), size=(-64, height))


def row(y, height, width=None, x=0):
    if width is None:
        return rect(**top(y, height))
    return rect((0.5, 1), (x, -y), (width, height), pivot=(0.5, 1))


# -- The screens -----------------------------------------------------------------------------


def slomo_button(rt):
    """Slow motion: a blue ring at normal speed, a filled gold one while slow."""
    b = round_button("SlomoButton", rt, "ring", BLUE, "slomoButton")
    b["children"][0]["components"][1]["id"] = "slomoIcon"
    b["components"].append({"type": "SlomoButtonC2", "graphicImage": "#slomoIcon",
                            "activeSprite": SPRITE + "star", "disableSprite": SPRITE + "ring"})
    return b


BOOSTERS = [("DoubleJump", "booster_double_jump"), ("HighJump", "booster_high_jump"), ("Shield", "booster_shield")]


def booster_button(name, record, rt):
    """A booster: its avatar on a round button; a price chip (free, coins or an ad) while idle, a
    draining ring with the seconds left while it runs."""
    ids = name[0].lower() + name[1:]
    price_chip = node("Price", rect((0.5, 0), (0, -14), (96, 40), pivot=(0.5, 0)), children=[
        node("Free", stretch(cid=ids + "FreeRect"), image("rounded", GREEN, sliced=True),
             children=[label("Text", stretch(), "FREE", 22)]),
        node("Buy", stretch(), image("rounded", CHIP, sliced=True), children=[
            icon("Coin", "coin", 26, pos=(8, 0), color=GOLD, anchor=(0, 0.5)),
            label("Text", stretch((34, 0, 6, 0)), "0", 24, cid=ids + "PriceText")]),
        node("Ads", stretch(), image("rounded", ORANGE, sliced=True), children=[
            icon("Ad", "ad", 30, pos=(0, 0), color=WHITE)]),
    ])
    with_ids(price_chip, {"Free": ids + "Free", "Buy": ids + "Buy", "Ads": ids + "Ads"})
    unuse = node("Idle", stretch(), children=[price_chip])
    use = node("Running", stretch(), active=False, children=[
        node("Ring", stretch((-8, -8, -8, -8)), filled("ring", GOLD, method="Radial360", origin=2, cid=ids + "Fill")),
        chip("Time", rect((0.5, 0), (0, -14), (80, 40), pivot=(0.5, 0)), children=[
            label("Text", stretch(), "0", 26, cid=ids + "Time")]),
    ])
    with_ids(unuse, {"Idle": ids + "Idle"})
    with_ids(use, {"Running": ids + "Running"})
    b = node(name, rt, image("circle", BLUE, raycast=True, cid=ids + "Bg"), {"type": "ButtonScale", "id": ids + "Button"},
             {"type": "RewardButtonC2", "id": ids + "Reward", "freeGroup": "#" + ids + "Free",
              "buyGroup": "#" + ids + "Buy", "adsGroup": "#" + ids + "Ads", "priceText": "#" + ids + "PriceText"},
             {"type": "CountDownGroupC2", "id": ids + "CountDown", "progressImage": "#" + ids + "Fill",
              "timeText": "#" + ids + "Time"},
             {"type": "BoosterButtonC2", "booster": "Datas/Boosters/" + name, "rewardButton": "#" + ids + "Reward",
              "bgImage": "#" + ids + "Bg", "avatarImage": "#" + ids + "Avatar", "countDown": "#" + ids + "CountDown",
              "useGroup": "#" + ids + "Running", "unuseGroup": "#" + ids + "Idle",
              "useBG": SPRITE + "circle", "normalBG": SPRITE + "circle"},
             children=[node("Avatar", stretch((22, 22, 22, 22)), image("star", WHITE, cid=ids + "Avatar",
                                                                      preserveAspect=True)), unuse, use])
    return b


def play_gui():
    hud_bottom = BANNER + 40
    # The boosters stand in a column over the joystick area, in both control sets.
    boosters = node("Boosters", stretch(), children=[
        booster_button(name, record, rect((0, 0), (28, hud_bottom + 470 + 124 * i), (110, 110), pivot=(0, 0)))
        for i, (name, record) in enumerate(BOOSTERS)])
    normal = node("NormalGroup", stretch(), children=[
        round_button("JumpButton", rect((1, 0), (-44, hud_bottom), (200, 200), pivot=(1, 0)), "arrow",
                     GREEN, "jumpButton", input_id="Jump", icon_rotation=90),
        round_button("VehicleButton", rect((1, 0), (-262, hud_bottom + 10), (116, 116), pivot=(1, 0)),
                     "rocket", PURPLE, "vehicleButton",
                     extra=({"type": "VehicleButton", "wingData": "Datas/Vehicles/Jetpack"},)),
        slomo_button(rect((1, 0), (-262, hud_bottom + 144), (116, 116), pivot=(1, 0))),
    ])
    fly = node("FlyGroup", stretch(), active=False, children=[
        round_button("UpButton", rect((1, 0), (-44, hud_bottom + 170), (160, 160), pivot=(1, 0)), "arrow",
                     GREEN, "upButton", input_id="Up", icon_rotation=90),
        round_button("DownButton", rect((1, 0), (-44, hud_bottom), (160, 160), pivot=(1, 0)), "arrow",
                     BLUE, "downButton", input_id="Down", icon_rotation=-90),
    ])
    # The joystick appears where the thumb lands inside the area (the character's joystick area
    # drives it); it rests at the area's lower left.
    stick = node("Joystick", rect((0, 0), (60, 40), (240, 240), pivot=(0, 0)),
                 {"type": "CustomDynamicJoystick", "id": "joystick", "background": "#stickBase", "handle": "#stickKnob",
                  "deadZone": 0.1},
                 children=[node("Base", stretch(cid="stickBase"), image("ring", "#FFFFFFA0"),
                                children=[node("Knob", rect((0.5, 0.5), (0, 0), (110, 110), cid="stickKnob"),
                                               image("circle", "#FFFFFFD0"))])])
    hand = node("MoveHint", rect((0, 0), (0, 0), (340, 340), pivot=(0, 0)), {"type": "MovingTutorial",
                "time": 2.4, "hand": "#handObject", "paths": ["#p0", "#p1", "#p2", "#p3", "#p0"]},
                children=[
                    node("P0", rect((0, 0), (180, 160), (10, 10))), node("P1", rect((0, 0), (250, 220), (10, 10))),
                    node("P2", rect((0, 0), (180, 280), (10, 10))), node("P3", rect((0, 0), (110, 220), (10, 10))),
                    node("Hand", rect((0, 0), (180, 160), (90, 90)), image("circle", "#FFFFFFE6"),
                         children=[label("Text", stretch(), "MOVE", 22, INK)]),
                ])
    guide = node("Guide", rect((0, 0), (60, 40), (240, 240), pivot=(0, 0)), image("ring", "#FFFFFF55"))
    joystick = node("JoystickArea", rect((0, 0), (0, hud_bottom - 40), (400, 460), pivot=(0, 0)),
                    image(None, "#FFFFFF00", raycast=True),
                    {"type": "ControlPositionJoyStick", "_mJoyStick": "#joystick"}, children=[guide, stick, hand])
    touch = node("CameraPanel", stretch(), image(None, "#FFFFFF00", raycast=True), {"type": "UITouchPanelC2"})
    stage = chip("StageProgress", rect((0.5, 1), (0, -TOP), (236, 92), pivot=(0.5, 1)), children=[
        node("Widget", stretch(), {"type": "StageProgressUI", "percentText": "#stageText",
                                   "progressFill": "#stageFill"}),
        label("Text", rect((0.5, 1), (0, -8), (216, 44), pivot=(0.5, 1)), "Stage 1/1", 32, cid="stageText",
              best_fit=True),
        bar("Bar", rect((0.5, 0), (0, 12), (200, 22), pivot=(0.5, 0)), "stageFill", GOLD, track="#FFFFFF40"),
    ])
    time_chip = chip("PlayTime", rect((0, 1), (24, -TOP - 96), (170, 64), pivot=(0, 1)), children=[
        node("Widget", stretch(), {"type": "TimeDisplayC2", "timeText": "#timeText"}),
        label("Text", stretch((12, 0, 12, 0)), "00:00", 32, cid="timeText"),
    ])
    height_chip = chip("Height", rect((0, 1), (24, -TOP - 172), (170, 64), pivot=(0, 1)), children=[
        node("Widget", stretch(), {"type": "PlayerHeightDisplayC2", "heightText": "#heightText"}),
        with_rotation(node("Icon", rect((0, 0.5), (32, 0), (36, 36), pivot=(0.5, 0.5)),
                           image("arrow", WHITE, preserveAspect=True)), 90),
        label("Text", stretch((56, 0, 12, 0)), "0m", 32, cid="heightText"),
    ])
    side = node("SideButtons", stretch(), children=[
        round_button("PauseButton", rect((1, 1), (-24, -TOP), (104, 104), pivot=(1, 1)), "settings", CHIP,
                     "pauseButton"),
        round_button("ShopButton", rect((1, 1), (-24, -TOP - 120), (104, 104), pivot=(1, 1)), "skin", PURPLE,
                     "shopButton"),
        round_button("FullShopButton", rect((1, 1), (-24, -TOP - 240), (104, 104), pivot=(1, 1)), "cart", GOLD,
                     "fullShopButton"),
        node("HideButton", rect((1, 1), (-24, -TOP - 360), (104, 104), pivot=(1, 1)),
             image("circle", CHIP, raycast=True), {"type": "ButtonScale", "id": "toggleAlphaButton"},
             children=[label("Caption", stretch((8, 0, 8, 0)), "HIDE", 26)]),
    ])
    # The camera hint sits on the right, over the free strip between the side buttons and the
    # jump column, where the thumb drags to look around: it points there without covering the
    # character in the middle. The HUD hides it after the first look-around drag.
    hint = node("CameraTutorial", rect((1, 0), (-24, hud_bottom + 300), (220, 96), pivot=(1, 0)), children=[
        chip("Chip", stretch(), children=[
            label("Text", stretch((14, 0, 14, 0)), "Drag here to look around", 24)])], active=True)
    content = node("Content", stretch(), {"type": "CanvasGroup"}, fade(t_in=0.3, t_out=0.2),
                   children=[touch, stage, time_chip, height_chip, side, hint, joystick, normal, fly, boosters])
    return screen("PlayGUIParkour", {
        "pauseButton": "#pauseButton", "shopButton": "#shopButton", "fullShopButton": "#fullShopButton",
        "toggleAlphaButton": "#toggleAlphaButton",
        "flyGroup": "#flyGroup", "normalGroup": "#normalGroup", "cameraTutorial": "#cameraTutorial",
    }, [content], anim_fields={"animatingInteractable": True})


def with_rotation(n, degrees):
    n["transform"] = {"rotation": [0, 0, degrees]}
    return n


def with_ids(tree, ids):
    """Gives objects found by name the ids that fields refer to (object references)."""
    def walk(n):
        if n.get("name") in ids:
            n["id"] = ids[n["name"]]
        for c in n.get("children", []):
            walk(c)
    walk(tree)
    return tree


def currency_gui():
    coin_icon = icon("CoinIcon", "coin", 60, pos=(12, 0), color=GOLD, anchor=(0, 0.5), cid="coinIcon")
    coin_icon["components"][0]["id"] = "coinIconRect"
    coin_bar = chip("CoinBar", rect((0, 1), (24, -TOP), (200, 80), pivot=(0, 1)), children=[
        coin_icon,
        label("Coins", stretch((86, 0, 16, 0)), "0", 40, cid="coinText", align="MiddleLeft"),
    ])
    coin_bar["components"] += [
        {"type": "GetPointBar", "id": "getPoint", "destination": "#coinIconRect", "icon": SPRITE + "coin"},
        {"type": "CoinBarC2", "coinText": "#coinText", "getPoint": "#getPoint", "getCoinPosition": "#coinSource"},
    ]
    # Gained coins fly in from the middle of the screen, where the popups that grant them sit.
    source = node("CoinSource", rect((0.5, 0.5), (0, 0), (10, 10), cid="coinSource"))
    content = node("Content", stretch(), slide((0, 0), (0, 160)), children=[source, coin_bar])
    return screen("CurrencyGUI", {}, [content], anim_fields={"animatingInteractable": True})


def load_world_gui():
    bg = node("Backdrop", stretch(), image(None, "#16204A", raycast=True), fade(t_in=0.25, t_out=0.3))
    panel = node("Panel", rect((0.5, 0.5), (0, 60), (600, 420)), fade(t_in=0.3, t_out=0.25),
                 {"type": "CanvasGroup"}, children=[
                     icon("Icon", "trophy", 160, pos=(0, 120), color=GOLD),
                     label("Title", rect((0.5, 0.5), (0, -10), (600, 70)), "Next world", 52),
                     bar("Bar", rect((0.5, 0.5), (0, -100), (520, 44)), "progress", GREEN, track="#FFFFFF33",
                         amount=0.0),
                     label("Percent", rect((0.5, 0.5), (0, -164), (520, 50)), "LOADING: 0%", 34, cid="percent"),
                 ])
    return screen("LoadWorldGUI", {"loadingPercent": "#percent", "progressImage": "#progress", "updateSpeed": 5},
                  [bg, panel])


def clear_stage_gui():
    skin = node("SkinGroup", row(0, 420), children=[
        node("AvatarBack", rect((0.5, 1), (0, -10), (220, 220), pivot=(0.5, 1)), image("circle", CARD_INSET),
             children=[icon("Avatar", "skin", 170, color=PURPLE, cid="skinAvatar")]),
        label("Caption", rect((0.5, 1), (0, -244), (560, 48), pivot=(0.5, 1)), "New skin progress", 32, SUB),
        bar("Bar", rect((0.5, 1), (0, -300), (520, 48), pivot=(0.5, 1)), "skinFill", PURPLE, amount=0.0),
        label("Percent", rect((0.5, 1), (0, -300), (520, 48), pivot=(0.5, 1)), "0%", 32, cid="skinPercent"),
        button("GetSkinButton", rect((0.5, 1), (0, -364), (460, 100), pivot=(0.5, 1)), "GET SKIN", ORANGE,
               "getSkinButton", sprite_icon="ad", active=False),
    ])
    no_skin = node("NoSkinGroup", row(0, 420), active=False, children=[
        icon("Trophy", "trophy", 200, pos=(0, -40), color=GOLD, anchor=(0.5, 1)),
        label("Caption", rect((0.5, 1), (0, -260), (560, 100), pivot=(0.5, 1)), "Every skin is yours!", 40, INK),
    ])
    reward = node("Reward", row(480, 90, width=300), image("rounded", CARD_INSET, sliced=True), children=[
        icon("Coin", "coin", 64, pos=(56, 0), color=GOLD, anchor=(0, 0.5)),
        label("Coins", stretch((136, 0, 20, 0)), "+100", 48, GOLD, cid="coinText", align="MiddleLeft"),
    ])
    nxt = button("NextButton", row(610, 116, width=460), "NEXT", GREEN, "nextButton", caption_size=48)
    tree = popup("ClearStageGUI", {
        "nextButton": "#nextButton", "getSkinButton": "#getSkinButton", "skinGroup": "#skinGroup",
        "noSkinGroup": "#noSkinGroup", "skinImages": ["#skinAvatar"], "skinProgressImage": "#skinFill",
        "skinProgressText": "#skinPercent", "coinText": "#coinText",
    }, "STAGE CLEAR!", GREEN, 740, [skin, no_skin, reward, nxt], close=False)
    return with_ids(tree, {"SkinGroup": "skinGroup", "NoSkinGroup": "noSkinGroup"})


def rip_gui():
    body = [
        icon("Heart", "heart", 150, pos=(0, -10), color=RED, anchor=(0.5, 1)),
        label("Message", rect((0.5, 1), (0, -170), (560, 60), pivot=(0.5, 1)), "Ouch! Keep going?", 36, INK),
        button("ReviveButton", row(250, 116, width=500), "REVIVE HERE", ORANGE, "reviveButton", sprite_icon="ad"),
        button("SkipButton", row(250, 116, width=500), "SKIP STAGE", ORANGE, "skipButton", sprite_icon="ad",
               active=False),
        button("ReplayButton", row(390, 116, width=500), "TRY AGAIN", BLUE, "replayButton",
               sprite_icon="restart"),
    ]
    return popup("RipGUI", {"replayButton": "#replayButton", "skipButton": "#skipButton",
                            "reviveButton": "#reviveButton"}, "OOPS!", RED, 530, body, close=False)


def restart_gui():
    body = [
        icon("Icon", "restart", 140, pos=(0, -10), color=RED, anchor=(0.5, 1)),
        label("Message", rect((0.5, 1), (0, -170), (560, 110), pivot=(0.5, 1)),
              "Start the whole course again from the first stage?", 34, INK),
        button("RestartButton", row(310, 116, width=460), "RESTART", RED, "restartGameButton",
               sprite_icon="restart"),
    ]
    return popup("RestartGameGUIParkour", {"restartGameButton": "#restartGameButton"}, "RESTART?", RED, 450,
                 body)


def gift_gui():
    body = [
        label("Name", rect((0.5, 1), (0, 0), (560, 56), pivot=(0.5, 1)), "A gift for you", 38, INK, cid="nameText"),
        node("AvatarBack", rect((0.5, 1), (0, -66), (230, 230), pivot=(0.5, 1)), image("circle", CARD_INSET),
             children=[icon("Avatar", "gift", 180, color=ORANGE, cid="avatar")]),
        label("Desc", rect((0.5, 1), (0, -310), (560, 90), pivot=(0.5, 1)), "", 32, SUB, cid="descText"),
        button("GetButton", row(420, 116, width=480), "GET IT FREE", ORANGE, "getButton", sprite_icon="ad"),
        button("BuyButton", row(552, 100, width=480), "0", GOLD, "buyButtonObject", sprite_icon="coin",
               caption_id="buyPrice", active=False, extra=({"type": "BuyButtonC2", "priceText": "#buyPrice"},)),
        node("Decline", row(552, 100, width=480), children=[
            button("NoThanks", stretch(), "No, thanks", "#FFFFFF00", "closeButton", caption_size=34,
                   caption_id="noThanks")]),
    ]
    tree = popup("GiftGUIParkour", {
        "nameText": "#nameText", "descText": "#descText", "avatarImage": "#avatar", "getButton": "#getButton",
        "closeButton": "#closeButton", "buyButton": "#buyButton", "closeButtons": [],
    }, "FREE GIFT", ORANGE, 660, body, close=False)
    with_ids(tree, {"BuyButton": "buyButton"})
    # The decline caption is a text button: dark text on the card.
    for n in walk_nodes(tree):
        for c in n["components"]:
            if c.get("id") == "noThanks":
                c["color"] = SUB
    return tree


def walk_nodes(n):
    yield n
    for c in n.get("children", []):
        yield from walk_nodes(c)


def wait_ads_gui():
    body = [
        label("Message", rect((0.5, 1), (0, 0), (560, 56), pivot=(0.5, 1)), "An ad starts in", 38, INK),
        node("Ring", rect((0.5, 1), (0, -70), (230, 230), pivot=(0.5, 1)), image("circle", CARD_INSET), children=[
            node("Fill", stretch(), filled("ring", ORANGE, method="Radial360", origin=2, cid="progress")),
            label("Time", stretch(), "3", 96, INK, cid="timeText"),
        ]),
        label("Thanks", rect((0.5, 1), (0, -320), (560, 50), pivot=(0.5, 1)), "Thanks for playing for free!", 30,
              SUB),
    ]
    return popup("WaitAdsGUIC2", {"timeText": "#timeText", "timeWait": 3, "progressImage": "#progress"},
                 "AD BREAK", ORANGE, 390, body, close=False)


def new_land_gui():
    body = [
        node("AvatarBack", rect((0.5, 1), (0, 0), (250, 250), pivot=(0.5, 1)), image("circle", CARD_INSET),
             children=[icon("Avatar", "trophy", 190, color=GOLD, cid="avatar")]),
        label("Name", rect((0.5, 1), (0, -266), (560, 64), pivot=(0.5, 1)), "New world", 44, INK, cid="nameText"),
        label("Time", rect((0.5, 1), (0, -336), (560, 50), pivot=(0.5, 1)), "Total time: 00:00", 34, SUB,
              cid="timeText"),
        node("Reward", row(402, 80, width=220), image("rounded", CARD_INSET, sliced=True), children=[
            icon("Coin", "coin", 56, pos=(40, 0), color=GOLD, anchor=(0, 0.5)),
            label("Coins", stretch((112, 0, 16, 0)), "+1", 44, GOLD, align="MiddleLeft")]),
        button("ContinueButton", row(510, 116, width=460), "CONTINUE", GREEN, "continueButton", caption_size=46),
    ]
    return popup("NewLandGUIParkour", {"avatarImage": "#avatar", "nameText": "#nameText", "timeText": "#timeText",
                                       "closeButtons": ["#continueButton"]},
                 "NEW WORLD!", BLUE, 640, body, close=False)


def toggle_tile(name, x, title_on, title_off, sprite_on, sprite_off, component):
    ids = name.lower()
    return node(name, rect((0.5, 1), (x, 0), (180, 150), pivot=(0.5, 1)),
                image("rounded", BLUE, sliced=True, raycast=True), {"type": "Button"},
                {"type": "ToggleButton", "configs": [{
                    "MainImage": "#" + ids + "Icon", "SetNativeSize": False, "ActiveSprite": SPRITE + sprite_on,
                    "DisableSprite": SPRITE + sprite_off, "HasTitle": True, "TitleText": "#" + ids + "Title",
                    "ActiveTitle": title_on, "DisableTitle": title_off}], "isActive": True},
                component,
                children=[
                    node("Icon", rect((0.5, 1), (0, -14), (76, 76), pivot=(0.5, 1)),
                         image(sprite_on, WHITE, cid=ids + "Icon", preserveAspect=True)),
                    label("Title", rect((0, 0), (0, 12), (0, 40), pivot=(0.5, 0), anchor_max=(1, 0)), title_on, 26,
                          cid=ids + "Title"),
                ])


def slider(name, y, caption, cid):
    return node(name, row(y, 110), children=[
        label("Caption", rect((0, 1), (0, 0), (600, 44), pivot=(0, 1)), caption, 32, INK, align="MiddleLeft"),
        # The slider takes touches over 96 units of height (the bar is thinner), reaching a little
        # below its row.
        node("Slider", rect((0, 0), (0, -18), (0, 96), pivot=(0.5, 0), anchor_max=(1, 0)),
             image(None, "#FFFFFF00", raycast=True),
             {"type": "Slider", "id": cid, "fillRect": "#" + cid + "Fill", "handleRect": "#" + cid + "Handle",
              "minValue": 0, "maxValue": 1, "value": 0.5},
             children=[
                 node("Track", rect((0, 0.5), (0, 0), (0, 20), pivot=(0.5, 0.5), anchor_max=(1, 0.5)),
                      image("rounded_small", TRACK, sliced=True)),
                 node("FillArea", rect((0, 0.5), (0, 0), (-60, 20), pivot=(0.5, 0.5), anchor_max=(1, 0.5)),
                      children=[
                          # Reaches back to the track's left end, so the blue runs from the start
                          # of the bar to the handle's centre.
                          node("Fill", stretch((-30, 0, 0, 0), cid=cid + "Fill"),
                               image("rounded_small", BLUE, sliced=True))]),
                 node("HandleArea", stretch((30, 0, 30, 0)), children=[
                     node("Handle", rect((0, 0.5), (0, 0), (60, 60), pivot=(0.5, 0.5), cid=cid + "Handle"),
                          image("circle", WHITE),
                          children=[node("Dot", rect((0.5, 0.5), (0, 0), (36, 36)), image("circle", BLUE))])]),
             ]),
    ])


def setting_gui():
    sliders = node("Sliders", row(0, 250), {"type": "SettingGroupC2", "fovSetting": "#fovSlider",
                                            "sensitiveSetting": "#sensSlider"}, children=[
        slider("Fov", 0, "Field of view", "fovSlider"),
        slider("Sensitivity", 130, "Camera speed", "sensSlider"),
    ])
    toggles = node("Toggles", row(270, 150), children=[
        toggle_tile("Music", -200, "Music on", "Music off", "sound_on", "sound_off",
                    {"type": "AudioToggle", "mixerType": "BgMusic"}),
        toggle_tile("Sound", 0, "Sound on", "Sound off", "sound_on", "sound_off",
                    {"type": "AudioToggle", "mixerType": "SFX"}),
        toggle_tile("Vibration", 200, "Vibrate on", "Vibrate off", "vibration_on", "vibration_off",
                    {"type": "VibrateToggler"}),
    ])
    restart = button("RestartButton", row(450, 110, width=460), "RESTART GAME", RED, "restartGameButton",
                     sprite_icon="restart")
    # Development builds only (the panel hides itself otherwise): jump to any stage.
    cheat = node("StageJump", rect((0.5, 0), (0, -24), (640, 120), pivot=(0.5, 1)),
                 image("rounded", CARD, sliced=True, raycast=True),
                 {"type": "CheatingGroup", "nextButton": "#cheatNext", "prevButton": "#cheatPrev",
                  "goButton": "#cheatGo", "levelInput": "#cheatInput"},
                 children=[
                     round_button("Prev", rect((0, 0.5), (8, 0), (96, 96), pivot=(0, 0.5)), "arrow", BLUE,
                                  "cheatPrev", icon_rotation=180),
                     node("Input", rect((0.5, 0.5), (-60, 0), (200, 86)), image("rounded_small", WHITE, sliced=True,
                                                                            raycast=True),
                          {"type": "InputField", "id": "cheatInput", "textComponent": "#cheatText",
                           "contentType": "IntegerNumber", "characterLimit": 6},
                          children=[label("Text", stretch((12, 0, 12, 0)), "0", 40, INK, cid="cheatText")]),
                     button("Go", rect((0.5, 0.5), (100, 0), (110, 86)), "GO", GREEN, "cheatGo", caption_size=36),
                     round_button("Next", rect((1, 0.5), (-8, 0), (96, 96), pivot=(1, 0.5)), "arrow", BLUE,
                                  "cheatNext"),
                 ])
    # Below the card, so the card has no gap where the hidden panel would be.
    tree = popup("SettingGUIC2", {"restartGameButton": "#restartGameButton"}, "SETTINGS", BLUE, 580,
                 [sliders, toggles, restart], below=[cheat])
    return tree


def record_avatar(record):
    """The avatar sprite a data record names (its "Avatar": a sprite path under content/)."""
    with open(os.path.join(ROOT, "content", record + ".json")) as f:
        return json.load(f)["Avatar"]


def select_role_gui():
    # The skin each role puts on (a record under content/Datas/Skins); its card shows that skin's
    # own avatar, untinted.
    skins = {"Male": "Datas/Skins/SkinClassic", "Female": "Datas/Skins/SkinPrincess"}

    def card(name, x, caption, color, cid):
        avatar = node("Avatar", rect((0.5, 0.5), (0, 0), (180, 180)),
                      {"type": "Image", "sprite": record_avatar(skins[name]), "color": WHITE,
                       "raycastTarget": False, "preserveAspect": True})
        return node(name, rect((0.5, 1), (x, 0), (270, 380), pivot=(0.5, 1)),
                    image("rounded", color, sliced=True, raycast=True), {"type": "ButtonScale", "id": cid},
                    children=[
                        node("AvatarBack", rect((0.5, 1), (0, -24), (210, 210), pivot=(0.5, 1)),
                             image("circle", "#FFFFFF40"), children=[avatar]),
                        label("Caption", rect((0.5, 0), (0, 30), (250, 70), pivot=(0.5, 0)), caption, 44),
                    ])
    body = [
        label("Message", rect((0.5, 1), (0, 0), (580, 56), pivot=(0.5, 1)), "Who will climb the course?", 34, SUB),
        node("Cards", row(80, 380), children=[
            card("Male", -145, "BOY", BLUE, "maleBTN"),
            card("Female", 145, "GIRL", "#F25C9A", "femaleBTN"),
        ]),
    ]
    fields = {"maleBTN": "#maleBTN", "femaleBTN": "#femaleBTN",
              "skinMale": skins["Male"], "skinFemale": skins["Female"]}
    return popup("SelectRoleGUIW", fields, "YOUR HERO", PURPLE,
                 490, body, close=False)


def click_tutorial():
    """The overlay of OrvikEManager::ShowClickTutorial: dark everywhere but the hole over the button."""
    # Under the hole, pointing up at it (ClickTutorial moves it above a hole low on the screen).
    hand = node("Hand", rect((0.5, 0), (0, -80), (110, 110), pivot=(0.5, 0.5), cid="handRect"),
                image("arrow", WHITE, preserveAspect=True),
                {"type": "YoYoAnimation", "distance": 30, "timeDo": 0.45, "autoPlay": True})
    hand["transform"] = {"rotation": [0, 0, 90]}
    ring = node("Ring", stretch((-14, -14, -14, -14)),
                image("rounded_outline", GOLD, sliced=True),
                {"type": "ScaleAnim", "originalScale": [1, 1, 1], "targetScale": [1.08, 1.08, 1], "time": 0.4,
                 "time2": 0.4, "autoPlay": True})
    mask = node("Mask", rect((0.5, 0.5), (0, 0), (100, 100), cid="maskRect"), children=[ring, hand])
    # The overlay darkens everything but the hole, which it leaves clear (drawn as bands around
    # it); touches in the hole pass to the button below, everywhere else the overlay takes them.
    overlay = node("Overlay", stretch(cid="overlayRect"),
                   {"type": "HoleImage", "id": "overlayImage", "color": "#050812B8", "hole": "#maskRect"},
                   {"type": "TutorialHoleController", "m_RectTransform": "#maskRect"})
    return {"name": "ClickTutorial",
            "components": [stretch(cid="rootRect"), {"type": "ClickTutorial", "root": "#rootRect", "mask": "#maskRect",
                                       "hand": "#handRect", "poolName": "ClickTutorial"}],
            "children": [overlay, mask]}


def price_groups(ids, free_id, buy_id, ads_id, price_id, size=(180, 64)):
    """The three faces of a pay-or-watch button: free, a coin price, an ad."""
    return [
        node("Free", stretch(), image("rounded", GREEN, sliced=True), children=[
            label("Text", stretch(), "FREE", 30)]),
        node("Buy", stretch(), image("rounded", GOLD, sliced=True), children=[
            icon("Coin", "coin", 40, pos=(14, 0), color=WHITE, anchor=(0, 0.5)),
            label("Text", stretch((58, 0, 10, 0)), "0", 30, cid=price_id)]),
        node("Ads", stretch(), image("rounded", ORANGE, sliced=True), children=[
            icon("Ad", "ad", 40, pos=(14, 0), color=WHITE, anchor=(0, 0.5)),
            label("Text", stretch((58, 0, 10, 0)), "WATCH", 26)]),
    ]


def skin_cell():
    """A cell of the skin screen: avatar, name, locked or unlocked mark, pay-or-watch, use, worn."""
    groups = price_groups("cell", "free", "buy", "ads", "priceText")
    reward = node("RewardButton", rect((0.5, 0), (0, 14), (180, 64), pivot=(0.5, 0)),
                  image(None, "#FFFFFF00", raycast=True), {"type": "ButtonScale"},
                  {"type": "RewardButtonC2", "id": "reward", "freeGroup": "#freeGroup", "buyGroup": "#buyGroup",
                   "adsGroup": "#adsGroup", "priceText": "#priceText"}, children=groups)
    with_ids(reward, {"Free": "freeGroup", "Buy": "buyGroup", "Ads": "adsGroup"})
    use = button("UseButton", rect((0.5, 0), (0, 14), (180, 64), pivot=(0.5, 0)), "USE", BLUE, "useButton",
                 caption_size=30)
    using = node("Using", rect((0.5, 0), (0, 14), (180, 64), pivot=(0.5, 0)), image("rounded", GREEN, sliced=True),
                 children=[icon("Check", "check", 40, pos=(14, 0), color=WHITE, anchor=(0, 0.5)),
                           label("Text", stretch((58, 0, 10, 0)), "WORN", 28)])
    locked = node("Locked", rect((1, 1), (-10, -10), (44, 44), pivot=(1, 1)), image("lock", SUB, preserveAspect=True))
    unlocked = node("Unlocked", rect((1, 1), (-10, -10), (44, 44), pivot=(1, 1)),
                    image("star", GOLD, preserveAspect=True))
    tree = node("SkinCell", {"type": "RectTransform", "sizeDelta": [200, 280]},
                image("rounded", CARD_INSET, sliced=True),
                {"type": "SkinItemC2", "avatarImage": "#avatar", "nameText": "#name", "lockedGroup": "#locked",
                 "unlockedGroup": "#unlocked", "usingGroup": "#using", "useButton": "#useButton",
                 "rewardButton": "#reward"},
                children=[
                    node("AvatarBack", rect((0.5, 1), (0, -14), (140, 140), pivot=(0.5, 1)), image("circle", WHITE),
                         children=[icon("Avatar", "skin", 110, color=PURPLE, cid="avatar")]),
                    label("Name", rect((0.5, 1), (0, -160), (190, 40), pivot=(0.5, 1)), "Skin", 28, INK, cid="name",
                          best_fit=True),
                    locked, unlocked, reward, use, using,
                ])
    return with_ids(tree, {"Locked": "locked", "Unlocked": "unlocked", "Using": "using"})


def scroll_grid(name, rt, content_id, cell, columns, list_component=None, active=True, cid=None):
    """A masked vertical scroll view whose content is a grid that grows with its cells."""
    content = node("Content", {"type": "RectTransform", "id": content_id, "anchorMin": [0, 1], "anchorMax": [1, 1],
                               "pivot": [0.5, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                   {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": [14, 14],
                    "padding": {"left": 12, "right": 12, "top": 12, "bottom": 12},
                    "constraint": "FixedColumnCount", "constraintCount": columns, "childAlignment": "UpperCenter"},
                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})
    comps = [image("rounded", "#E3E7F1", sliced=True, raycast=True), {"type": "RectMask2D"},
             {"type": "ScrollRect", "id": content_id + "View", "content": "#" + content_id, "horizontal": False}]
    if list_component:
        comps.append(list_component)
    n = node(name, rt, *comps, children=[content], active=active)
    if cid:
        n["id"] = cid
    return n


def skin_gui():
    grid = scroll_grid("SkinScroll", row(0, 900), "skinContent", (200, 280), 3,
                       {"type": "SelectSkinListC2", "id": "skinList", "prefab": "Prefabs/Shop/SkinCell",
                        "itemParent": "#skinContent", "scrollView": "#skinContentView"})
    return popup("SkinGUIC2", {"list": "#skinList"}, "SKINS", PURPLE, 900, [grid], width=680, y=30)


def shop_cell():
    """A cell of the full shop: avatar, price and buy / watch, equip, selected and worn marks."""
    # A small coin before the price, so four digits fit the cell's narrow button.
    buy = button("BuyButton", rect((0.5, 0), (0, 10), (160, 56), pivot=(0.5, 0)), None, GOLD, "buyButton",
                 children=[icon("Coin", "coin", 36, pos=(12, 0), color=WHITE, anchor=(0, 0.5)),
                           label("Caption", stretch((54, 0, 10, 0)), "0", 28, cid="priceText", best_fit=True)])
    watch = button("WatchButton", rect((0.5, 0), (0, 10), (160, 56), pivot=(0.5, 0)), "FREE", ORANGE, "watchButton",
                   sprite_icon="ad", caption_size=26, active=False)
    equip = button("EquipButton", rect((0.5, 0), (0, 10), (160, 56), pivot=(0.5, 0)), "WEAR", BLUE, "equipButton",
                   caption_size=28)
    using = node("Using", rect((0.5, 0), (0, 10), (160, 56), pivot=(0.5, 0)), image("rounded", GREEN, sliced=True),
                 children=[label("Text", stretch(), "WORN", 28)])
    selected = node("Selected", stretch((-6, -6, -6, -6)), image("rounded_outline", GOLD, sliced=True))
    tree = node("ShopCell", {"type": "RectTransform", "sizeDelta": [180, 220]},
                image("rounded", CARD_INSET, sliced=True, raycast=True), {"type": "ButtonScale"},
                {"type": "ShopItemC2", "poolName": "ShopCell", "avatarImage": "#avatar", "watchButton": "#watchButton",
                 "buyButton": "#buyButton", "equipButton": "#equipButton", "priceText": "#priceText",
                 "selectedGroup": "#selected", "usingGroup": "#using"},
                children=[
                    selected,
                    node("AvatarBack", rect((0.5, 1), (0, -12), (130, 130), pivot=(0.5, 1)), image("circle", WHITE),
                         children=[icon("Avatar", "skin", 100, color=PURPLE, cid="avatar")]),
                    buy, watch, equip, using,
                ])
    return with_ids(tree, {"Selected": "selected", "Using": "using"})


def shop_gui():
    preview = node("Preview", row(0, 380, width=420), image("rounded", "#DDE6FF", sliced=True), children=[
        node("Picture", stretch((10, 10, 10, 10)), {"type": "RawImage", "id": "previewImage", "raycastTarget": False}),
    ])

    def tab(name, x, title, list_id, tab_id, on):
        return node(name, rect((0.5, 1), (x, -396), (300, 90), pivot=(0.5, 1)),
                    image("rounded", BLUE, sliced=True, raycast=True, cid=tab_id + "Bg"),
                    {"type": "Toggle", "group": "#tabGroup", "isOn": on, "targetGraphic": "#" + tab_id + "Bg",
                     "graphic": "#" + tab_id + "On"},
                    {"type": "TabC2", "id": tab_id, "bgImage": "#" + tab_id + "Bg", "titleText": "#" + tab_id + "Title",
                     "bgSprites": [SPRITE + "rounded_small", SPRITE + "rounded"], "title": title,
                     "listItem": "#" + list_id},
                    children=[label("Title", stretch(), title, 36, cid=tab_id + "Title"),
                              node("On", rect((0.5, 0), (0, 8), (120, 10), pivot=(0.5, 0)),
                                   image("rounded_small", GOLD, sliced=True, cid=tab_id + "On"))])
    tabs = node("Tabs", row(0, 0), {"type": "ToggleGroup", "id": "tabGroup"}, children=[
        tab("SkinsTab", -155, "SKINS", "skinShopList", "skinTab", True),
        tab("HatsTab", 155, "HATS", "hatShopList", "hatTab", False),
    ])
    skins = scroll_grid("SkinGrid", row(500, 500), "skinShopContent", (180, 220), 3,
                        {"type": "ListSkinItemC2", "id": "skinShopList", "itemPrefab": "Prefabs/Shop/ShopCell",
                         "itemParent": "#skinShopContent"})
    hats = scroll_grid("HatGrid", row(500, 500), "hatShopContent", (180, 220), 3,
                       {"type": "ListHatItemC2", "id": "hatShopList", "itemPrefab": "Prefabs/Shop/ShopCell",
                        "itemParent": "#hatShopContent"}, active=False)
    tree = popup("ShopGUIC2", {"listSkin": "#skinShopList", "listHat": "#hatShopList", "tabs": ["#skinTab", "#hatTab"],
                               "previewRig": "Prefabs/Shop/ShopPreview", "previewImage": "#previewImage"},
                 "SHOP", PURPLE, 1010, [preview, tabs, skins, hats], width=680, y=20)
    return tree


PREFABS = {
    "ClickTutorial": click_tutorial,
    "Shop/SkinCell": skin_cell,
    "Shop/ShopCell": shop_cell,
}

SCREENS = {
    "PlayGUIParkour": lambda: with_ids(play_gui(), {"FlyGroup": "flyGroup", "NormalGroup": "normalGroup",
                                                     "CameraTutorial": "cameraTutorial", "P0": "p0", "P1": "p1",
                                                     "P2": "p2", "P3": "p3", "Hand": "handObject"}),
    "CurrencyGUI": currency_gui,
    "LoadWorldGUI": load_world_gui,
    "ClearStageGUI": clear_stage_gui,
    "RipGUI": rip_gui,
    "RestartGameGUIParkour": restart_gui,
    "GiftGUIParkour": gift_gui,
    "WaitAdsGUIC2": wait_ads_gui,
    "NewLandGUIParkour": new_land_gui,
    "SettingGUIC2": setting_gui,
    "SelectRoleGUIW": select_role_gui,
    "SkinGUIC2": skin_gui,
    "ShopGUIC2": shop_gui,
}


def main(argv):
    check = "--check" in argv
    stale = []
    jobs = [(os.path.join(OUT, name + ".json"), build) for name, build in SCREENS.items()]
    jobs += [(os.path.join(PREFABS_OUT, name + ".json"), build) for name, build in PREFABS.items()]
    for path, build in jobs:
        data = json.dumps(build(), indent=2) + "\n"
        if check:
            if not os.path.exists(path) or open(path).read() != data:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(data)
    if stale:
        print("screen templates differ from tools/screengen/screengen.py:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
